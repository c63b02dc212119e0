/*
 * Implements the audio backend as a recorder: each call appends a line of text to calls, may throw
 * when scripted to, and returns the next queued result for its name or a default. Loads hand out
 * fake pointers that the backend itself never reads through, spaced 16 bytes apart in a separate
 * range per kind. Each is given a name such as sample2, so later calls print readable handles.
 * Plays hand out channels from a shared counter. The little state kept (output rate and channel
 * count after init, sample per channel, FFT switch) feeds the matching queries.
 */
#include "platform/audio/recording_audio_backend.h"

#include <cstdio>
#include <stdexcept>

namespace plat {

namespace {

// Separate ranges keep the kinds apart: sample3 is kSampleBase + 48, and song1 is kSongBase + 16.
constexpr uintptr_t kSampleBase = 0x100000;
constexpr uintptr_t kSongBase = 0x200000;
constexpr uintptr_t kStreamBase = 0x300000;

uintptr_t BaseOf(const char* kind) {
  const std::string k(kind);
  // Any kind other than sample or song maps to the stream range.
  return k == "sample" ? kSampleBase : k == "song" ? kSongBase : kStreamBase;
}

// With numbers from 1, a made handle never sits on the base address itself.
const void* HandleAt(uintptr_t base, int number) { return reinterpret_cast<const void*>(base + 16u * number); }

std::string Hex(unsigned v) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", v);
  return text;
}

std::string Int(long long v) { return std::to_string(v); }

// The name or the text a load was given: a path, or the size of the bytes.
std::string Source(const void* nameOrData, unsigned mode, int length) {
  if (!nameOrData) return "null";
  // Memory loads print only their length, such as <512 bytes>, never the bytes.
  if (mode & kAudioLoadMemory) return "<" + Int(length) + " bytes>";
  // Without the memory flag, the pointer is read as a C string path.
  return "\"" + std::string(static_cast<const char*>(nameOrData)) + "\"";
}

}  // namespace

std::vector<std::string> RecordingAudioBackend::CallsStartingWith(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& call : calls)
    if (call.compare(0, prefix.size(), prefix) == 0) out.push_back(call);
  return out;
}

AudioSample* RecordingAudioBackend::SampleHandle(int number) const {
  // Gives the same address that NewHandle makes for sampleN, so tests can compare against it
  // before or after the load.
  return static_cast<AudioSample*>(const_cast<void*>(HandleAt(kSampleBase, number)));
}
AudioSong* RecordingAudioBackend::SongHandle(int number) const {
  return static_cast<AudioSong*>(const_cast<void*>(HandleAt(kSongBase, number)));
}
AudioStream* RecordingAudioBackend::StreamHandle(int number) const {
  return static_cast<AudioStream*>(const_cast<void*>(HandleAt(kStreamBase, number)));
}

void RecordingAudioBackend::Record(const char* name, const std::string& args) {
  // The call is written down before any scripted throw, so calls also lists the one that threw.
  calls.push_back(std::string(name) + "(" + args + ")");
  // m_throwing is keyed by the exact call name, and nothing here clears it.
  if (m_throwing.count(name)) throw std::runtime_error(std::string("scripted fault in ") + name);
}

long long RecordingAudioBackend::Result(const char* name, long long fallback) {
  auto it = m_queued.find(name);
  // Each name has its own FIFO queue; once it is empty, every call gets the fallback again.
  if (it == m_queued.end() || it->second.empty()) return fallback;
  const long long value = it->second.front();
  // Popping consumes the value, so each queued result answers exactly one call.
  it->second.pop_front();
  return value;
}

std::string RecordingAudioBackend::Name(const void* handle) const {
  if (!handle) return "null";
  auto it = m_names.find(handle);
  if (it != m_names.end()) return it->second;
  char text[32];
  // Handles this backend never made, such as ones a test builds itself, print as raw pointer text.
  std::snprintf(text, sizeof text, "%p", handle);
  return text;
}

const void* RecordingAudioBackend::NewHandle(const char* kind, int* counter) {
  // Increments first, so each kind's first handle is number 1; counters never go back down, even
  // after a free.
  ++*counter;
  const void* handle = HandleAt(BaseOf(kind), *counter);
  // The name stays in the map after the handle is freed, so a freed handle still prints by name.
  m_names[handle] = std::string(kind) + Int(*counter);
  return handle;
}

// --- output ---------------------------------------------------------------

float RecordingAudioBackend::FSOUND_GetVersion() {
  Record("FSOUND_GetVersion", "");
  // Not scripted through the queue; SetVersion changes it.
  return m_version;
}

bool RecordingAudioBackend::FSOUND_SetOutput(int output) {
  Record("FSOUND_SetOutput", Int(output));
  // This and the other setter-style calls return true unless a 0 is queued for them.
  return Result("FSOUND_SetOutput", 1) != 0;
}

bool RecordingAudioBackend::FSOUND_SetMixer(int mixer) {
  Record("FSOUND_SetMixer", Int(mixer));
  return Result("FSOUND_SetMixer", 1) != 0;
}

bool RecordingAudioBackend::FSOUND_SetBufferSize(int milliseconds) {
  Record("FSOUND_SetBufferSize", Int(milliseconds));
  return Result("FSOUND_SetBufferSize", 1) != 0;
}

int RecordingAudioBackend::FSOUND_Init(int rate, int channels, unsigned flags) {
  Record("FSOUND_Init", Int(rate) + ", " + Int(channels) + ", " + Int(flags));
  // Rate and channel count are kept only on a result of 1, and they become the defaults of
  // FSOUND_GetOutputRate and FSOUND_GetMaxChannels.
  const int result = static_cast<int>(Result("FSOUND_Init", 1));
  if (result == 1) {
    m_rate = rate;
    m_channels = channels;
  }
  return result;
}

void RecordingAudioBackend::FSOUND_Close() {
  Record("FSOUND_Close", "");
  // Zeroing them makes those two queries default to 0 again.
  m_rate = m_channels = 0;
}

bool RecordingAudioBackend::FSOUND_GetMemoryStats(u32* currentBytes, u32* peakBytes) {
  Record("FSOUND_GetMemoryStats", "");
  // Reports zero use and ignores the queue.
  if (currentBytes) *currentBytes = 0;
  if (peakBytes) *peakBytes = 0;
  return true;
}

int RecordingAudioBackend::FSOUND_GetDriver() {
  Record("FSOUND_GetDriver", "");
  return static_cast<int>(Result("FSOUND_GetDriver", 0));
}

const char* RecordingAudioBackend::FSOUND_GetDriverName(int driver) {
  Record("FSOUND_GetDriverName", Int(driver));
  // A fixed name, not taken from the queue.
  return "recording";
}

int RecordingAudioBackend::FSOUND_GetOutputRate() {
  Record("FSOUND_GetOutputRate", "");
  return static_cast<int>(Result("FSOUND_GetOutputRate", m_rate));
}

int RecordingAudioBackend::FSOUND_GetMaxSamples() {
  Record("FSOUND_GetMaxSamples", "");
  // Reports 256 sample slots unless a value is queued.
  return static_cast<int>(Result("FSOUND_GetMaxSamples", 256));
}

int RecordingAudioBackend::FSOUND_GetMaxChannels() {
  Record("FSOUND_GetMaxChannels", "");
  return static_cast<int>(Result("FSOUND_GetMaxChannels", m_channels));
}

bool RecordingAudioBackend::FSOUND_SetSFXMasterVolume(int volume) {
  Record("FSOUND_SetSFXMasterVolume", Int(volume));
  return Result("FSOUND_SetSFXMasterVolume", 1) != 0;
}

// --- samples and channels ---------------------------------------------------

AudioSample* RecordingAudioBackend::FSOUND_Sample_Load(int index, const void* data, unsigned mode, int offset,
                                                       int length) {
  Record("FSOUND_Sample_Load",
         Int(index) + ", " + Source(data, mode, length) + ", " + Hex(mode) + ", " + Int(offset) + ", " + Int(length));
  // A queued 0 makes the load fail with null and uses no handle number.
  if (Result("FSOUND_Sample_Load", 1) == 0) return nullptr;
  return static_cast<AudioSample*>(const_cast<void*>(NewHandle("sample", &m_samples)));
}

// Records only; m_channelSample may still hold the freed handle for its channel.
void RecordingAudioBackend::FSOUND_Sample_Free(AudioSample* sample) { Record("FSOUND_Sample_Free", Name(sample)); }

bool RecordingAudioBackend::FSOUND_Sample_SetMode(AudioSample* sample, unsigned mode) {
  Record("FSOUND_Sample_SetMode", Name(sample) + ", " + Hex(mode));
  return Result("FSOUND_Sample_SetMode", 1) != 0;
}

int RecordingAudioBackend::FSOUND_Sample_GetLength(AudioSample* sample) {
  Record("FSOUND_Sample_GetLength", Name(sample));
  // A length of 0 unless one is queued.
  return static_cast<int>(Result("FSOUND_Sample_GetLength", 0));
}

int RecordingAudioBackend::FSOUND_PlaySound(int channel, AudioSample* sample) {
  Record("FSOUND_PlaySound", Int(channel) + ", " + Name(sample));
  // A null sample is recorded in calls but adds nothing to played.
  if (sample) {
    std::string label = sampleLabeller ? sampleLabeller(sample) : std::string();
    played.push_back(label.empty() ? Name(sample) : label);
  }
  // By default the next free channel; a queued value picks another.
  const int result = static_cast<int>(Result("FSOUND_PlaySound", m_nextChannel));
  // A negative result stores nothing, so FSOUND_GetCurrentSample keeps its earlier answer.
  if (result >= 0) {
    // Only a default pick advances the counter: with 5 queued, the sample goes on channel 5 and
    // the next default stays what it was.
    if (result == m_nextChannel) ++m_nextChannel;
    m_channelSample[result] = sample;
  }
  return result;
}

bool RecordingAudioBackend::FSOUND_SetLoopMode(int channel, unsigned mode) {
  Record("FSOUND_SetLoopMode", Int(channel) + ", " + Hex(mode));
  return Result("FSOUND_SetLoopMode", 1) != 0;
}

AudioSample* RecordingAudioBackend::FSOUND_GetCurrentSample(int channel) {
  Record("FSOUND_GetCurrentSample", Int(channel));
  auto it = m_channelSample.find(channel);
  // Unknown channels give null; this query never reads the queue.
  return it == m_channelSample.end() ? nullptr : it->second;
}

int RecordingAudioBackend::FSOUND_IsPlaying(int channel) {
  Record("FSOUND_IsPlaying", Int(channel));
  return static_cast<int>(Result("FSOUND_IsPlaying", 1));
}

bool RecordingAudioBackend::FSOUND_SetVolume(int channel, int volume) {
  Record("FSOUND_SetVolume", Int(channel) + ", " + Int(volume));
  return Result("FSOUND_SetVolume", 1) != 0;
}

bool RecordingAudioBackend::FSOUND_SetPan(int channel, int pan) {
  Record("FSOUND_SetPan", Int(channel) + ", " + Int(pan));
  return Result("FSOUND_SetPan", 1) != 0;
}

bool RecordingAudioBackend::FSOUND_SetPaused(int channel, bool paused) {
  // bools print as 0 or 1 through Int.
  Record("FSOUND_SetPaused", Int(channel) + ", " + Int(paused));
  return Result("FSOUND_SetPaused", 1) != 0;
}

bool RecordingAudioBackend::FSOUND_StopSound(int channel) {
  Record("FSOUND_StopSound", Int(channel));
  return Result("FSOUND_StopSound", 1) != 0;
}

u32 RecordingAudioBackend::FSOUND_GetCurrentPosition(int channel) {
  Record("FSOUND_GetCurrentPosition", Int(channel));
  return static_cast<u32>(Result("FSOUND_GetCurrentPosition", 0));
}

// --- music modules ------------------------------------------------------------

AudioSong* RecordingAudioBackend::FMUSIC_LoadSongEx(const void* nameOrData, int offset, int length, unsigned mode,
                                                    const int* sampleList, int sampleListCount) {
  // Only whether a sample list was given is printed, not its contents.
  Record("FMUSIC_LoadSongEx", Source(nameOrData, mode, length) + ", " + Int(offset) + ", " + Int(length) + ", " +
                                  Hex(mode) + ", " + (sampleList ? "list" : "null") + ", " + Int(sampleListCount));
  if (Result("FMUSIC_LoadSongEx", 1) == 0) return nullptr;
  return static_cast<AudioSong*>(const_cast<void*>(NewHandle("song", &m_songs)));
}

bool RecordingAudioBackend::FMUSIC_FreeSong(AudioSong* song) {
  Record("FMUSIC_FreeSong", Name(song));
  return Result("FMUSIC_FreeSong", 1) != 0;
}

bool RecordingAudioBackend::FMUSIC_PlaySong(AudioSong* song) {
  Record("FMUSIC_PlaySong", Name(song));
  return Result("FMUSIC_PlaySong", 1) != 0;
}

bool RecordingAudioBackend::FMUSIC_StopSong(AudioSong* song) {
  Record("FMUSIC_StopSong", Name(song));
  return Result("FMUSIC_StopSong", 1) != 0;
}

bool RecordingAudioBackend::FMUSIC_SetLooping(AudioSong* song, bool looping) {
  Record("FMUSIC_SetLooping", Name(song) + ", " + Int(looping));
  return Result("FMUSIC_SetLooping", 1) != 0;
}

bool RecordingAudioBackend::FMUSIC_SetMasterVolume(AudioSong* song, int volume) {
  Record("FMUSIC_SetMasterVolume", Name(song) + ", " + Int(volume));
  return Result("FMUSIC_SetMasterVolume", 1) != 0;
}

bool RecordingAudioBackend::FMUSIC_SetPaused(AudioSong* song, bool paused) {
  Record("FMUSIC_SetPaused", Name(song) + ", " + Int(paused));
  return Result("FMUSIC_SetPaused", 1) != 0;
}

bool RecordingAudioBackend::FMUSIC_IsFinished(AudioSong* song) {
  Record("FMUSIC_IsFinished", Name(song));
  return Result("FMUSIC_IsFinished", 0) != 0;
}

int RecordingAudioBackend::FMUSIC_GetNumOrders(AudioSong* song) {
  Record("FMUSIC_GetNumOrders", Name(song));
  return static_cast<int>(Result("FMUSIC_GetNumOrders", 0));
}

int RecordingAudioBackend::FMUSIC_GetOrder(AudioSong* song) {
  Record("FMUSIC_GetOrder", Name(song));
  // Orders, time and tempo all default to 0, so tests must queue any value they check.
  return static_cast<int>(Result("FMUSIC_GetOrder", 0));
}

bool RecordingAudioBackend::FMUSIC_SetOrder(AudioSong* song, int order) {
  Record("FMUSIC_SetOrder", Name(song) + ", " + Int(order));
  return Result("FMUSIC_SetOrder", 1) != 0;
}

int RecordingAudioBackend::FMUSIC_GetTime(AudioSong* song) {
  Record("FMUSIC_GetTime", Name(song));
  return static_cast<int>(Result("FMUSIC_GetTime", 0));
}

int RecordingAudioBackend::FMUSIC_GetBPM(AudioSong* song) {
  Record("FMUSIC_GetBPM", Name(song));
  return static_cast<int>(Result("FMUSIC_GetBPM", 0));
}

// --- streams ------------------------------------------------------------------

AudioStream* RecordingAudioBackend::FSOUND_Stream_Open(const char* path, unsigned mode, int offset, int length) {
  // Uses the same Source text as loads, so memory streams show their length.
  Record("FSOUND_Stream_Open", Source(path, mode, length) + ", " + Hex(mode) + ", " + Int(offset) + ", " + Int(length));
  if (Result("FSOUND_Stream_Open", 1) == 0) return nullptr;
  return static_cast<AudioStream*>(const_cast<void*>(NewHandle("stream", &m_streams)));
}

int RecordingAudioBackend::FSOUND_Stream_Play(int channel, AudioStream* stream) {
  Record("FSOUND_Stream_Play", Int(channel) + ", " + Name(stream));
  // Shares m_nextChannel with FSOUND_PlaySound, so sounds and streams draw from one channel
  // sequence, but no sample is stored for the channel.
  const int result = static_cast<int>(Result("FSOUND_Stream_Play", m_nextChannel));
  if (result >= 0 && result == m_nextChannel) ++m_nextChannel;
  return result;
}

bool RecordingAudioBackend::FSOUND_Stream_Stop(AudioStream* stream) {
  Record("FSOUND_Stream_Stop", Name(stream));
  return Result("FSOUND_Stream_Stop", 1) != 0;
}

bool RecordingAudioBackend::FSOUND_Stream_Close(AudioStream* stream) {
  Record("FSOUND_Stream_Close", Name(stream));
  return Result("FSOUND_Stream_Close", 1) != 0;
}

bool RecordingAudioBackend::FSOUND_Stream_SetLoopCount(AudioStream* stream, int count) {
  Record("FSOUND_Stream_SetLoopCount", Name(stream) + ", " + Int(count));
  return Result("FSOUND_Stream_SetLoopCount", 1) != 0;
}

bool RecordingAudioBackend::FSOUND_Stream_SetMode(AudioStream* stream, unsigned mode) {
  Record("FSOUND_Stream_SetMode", Name(stream) + ", " + Hex(mode));
  return Result("FSOUND_Stream_SetMode", 1) != 0;
}

int RecordingAudioBackend::FSOUND_Stream_GetTime(AudioStream* stream) {
  Record("FSOUND_Stream_GetTime", Name(stream));
  // Time and length default to 0 unless queued.
  return static_cast<int>(Result("FSOUND_Stream_GetTime", 0));
}

int RecordingAudioBackend::FSOUND_Stream_GetLengthMs(AudioStream* stream) {
  Record("FSOUND_Stream_GetLengthMs", Name(stream));
  return static_cast<int>(Result("FSOUND_Stream_GetLengthMs", 0));
}

// --- spectrum ---------------------------------------------------------------

AudioDspUnit* RecordingAudioBackend::FSOUND_DSP_GetFFTUnit() {
  Record("FSOUND_DSP_GetFFTUnit", "");
  // A fixed fake address outside the handle ranges; the DSP calls below ignore which unit they
  // get.
  return reinterpret_cast<AudioDspUnit*>(uintptr_t{0x400010});
}

bool RecordingAudioBackend::FSOUND_DSP_GetActive(AudioDspUnit* /*unit*/) {
  // Prints fft in place of the unit pointer.
  Record("FSOUND_DSP_GetActive", "fft");
  return m_fftActive;
}

bool RecordingAudioBackend::FSOUND_DSP_SetActive(AudioDspUnit* /*unit*/, bool active) {
  Record("FSOUND_DSP_SetActive", "fft, " + Int(active));
  // The switch is the only DSP state, and SetActive always reports success.
  m_fftActive = active;
  return true;
}

const float* RecordingAudioBackend::FSOUND_DSP_GetSpectrum() {
  Record("FSOUND_DSP_GetSpectrum", "");
  // Null while inactive; otherwise the band array, which starts all zero and is never written
  // here.
  return m_fftActive ? m_spectrum : nullptr;
}

}  // namespace plat
