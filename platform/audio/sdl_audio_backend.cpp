/*
 * Implements the audio backend on an SDL2 output device. FSOUND_Init checks that some sound output
 * may exist, opens the default device for 32-bit floats at the requested rate, starts the mixer
 * and then unpauses the device; from then on the device callback pulls mixed frames from the
 * mixer. Samples, songs and streams are decoded into objects the mixer owns. The handles given
 * back are the mixer's numeric ids cast to opaque pointers, and IdOf turns them back into ids on
 * each call. Every call that touches the mixer holds m_lock, the same lock the callback holds
 * while mixing. Output choices can change only while no device is open, and FSOUND_Close resets
 * them.
 */
#include "platform/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <libopenmpt/libopenmpt.h>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/host_path.h"

namespace plat {

namespace {

// An empty path counts as absent. F_OK tests only that the path exists, not that it can be read.
bool PathExists(const std::string& path) { return !path.empty() && access(path.c_str(), F_OK) == 0; }

// Whether this machine may have somewhere to play sound: a sound server or a
// sound card's playback device. Without either, SDL's last resort (ALSA)
// fills the terminal with errors before it fails; the game then runs silent.
bool SoundOutputMayExist() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver && *driver) return true;  // asked for by name: let SDL try it
  if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
  // A sound server's socket in the user's runtime directory, either PulseAudio's native socket or
  // PipeWire's, counts as a server that may be running.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    const std::string dir(runtime);
    if (PathExists(dir + "/pulse/native") || PathExists(dir + "/pipewire-0")) return true;
  }
  // Without a /dev/snd directory there is no sound card to fall back to, so the answer is no
  // output.
  DIR* snd = opendir("/dev/snd");
  if (!snd) return false;
  bool playback = false;
  while (const dirent* entry = readdir(snd)) {
    // Playback devices are pcmC<card>D<device>p.
    const size_t length = std::strlen(entry->d_name);
    // For example, pcmC0D0p matches, while a capture device such as pcmC0D0c and a control node
    // such as controlC0 do not.
    if (std::strncmp(entry->d_name, "pcmC", 4) == 0 && length > 4 && entry->d_name[length - 1] == 'p') playback = true;
  }
  closedir(snd);
  return playback;
}

// The version of the call set this layer offers.
constexpr float kLayerVersion = 3.75f;
// The inclusive range of rates that FSOUND_Init accepts.
constexpr int kMinRate = 4000;
constexpr int kMaxRate = 192000;
// Used when no buffer size was set or the rate is not positive.
constexpr int kDefaultBufferFrames = 1024;
// BufferFrames stops doubling here, which also keeps the value within the 16-bit sample count of
// SDL_AudioSpec.
constexpr int kMaxBufferFrames = 32768;
// Files larger than 256 MiB are refused before any byte is read, even when only part of the file
// is wanted.
constexpr size_t kMaxFileBytes = 256u << 20;

// Handles given to callers are mixer ids reinterpreted as pointers. They are never dereferenced
// here; they are only turned back into ids.
template <typename Handle>
uintptr_t IdOf(Handle* handle) {
  return reinterpret_cast<uintptr_t>(handle);
}
template <typename Handle>
Handle* HandleOf(uintptr_t id) {
  return reinterpret_cast<Handle*>(id);
}

// The single spectrum unit has the fixed id 1. It is compared by value only, and no other value is
// accepted as a DSP unit.
AudioDspUnit* FftUnit() { return HandleOf<AudioDspUnit>(1); }

// The bytes a load names: `length` bytes at data + offset in memory, or the
// file at a program path (from `offset`, `length` bytes or to its end).
bool LoadBytes(const void* nameOrData, unsigned mode, int offset, int length, std::vector<unsigned char>* out) {
  // Negative offsets or lengths fail. In memory mode a zero length fails because there is no end
  // to read to, and the caller must supply at least offset plus length readable bytes.
  if (!nameOrData || offset < 0 || length < 0) return false;
  if (mode & kAudioLoadMemory) {
    if (length == 0) return false;
    const auto* p = static_cast<const unsigned char*>(nameOrData) + offset;
    out->assign(p, p + length);
    return true;
  }
  // File mode reads from offset to the end of the file when length is 0, and otherwise reads at
  // most length bytes.
  FILE* file = OpenFile(static_cast<const char*>(nameOrData), "rb");
  if (!file) return false;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(file) : -1;
  // The offset must lie within the file, and a failed ftell (-1) fails this check. Example: with
  // size 1000 and offset 200, a length of 0 reads 800 bytes and a length of 300 reads 300.
  ok = size >= offset && static_cast<size_t>(size) <= kMaxFileBytes && std::fseek(file, offset, SEEK_SET) == 0;
  if (ok) {
    size_t want = static_cast<size_t>(size - offset);
    if (length > 0) want = std::min(want, static_cast<size_t>(length));
    out->resize(want);
    // A short read fails the whole load.
    ok = std::fread(out->data(), 1, want, file) == want;
  }
  std::fclose(file);
  // An empty result also fails, so an offset exactly at the end of the file loads nothing.
  return ok && !out->empty();
}

}  // namespace

// Releases the device and SDL's audio subsystem if they are still open.
SdlAudioBackend::~SdlAudioBackend() { FSOUND_Close(); }

// --- output -----------------------------------------------------------------

int SdlAudioBackend::BufferFrames(int milliseconds, int rate) {
  // Example: 50 ms at 44100 Hz wants 2205 frames, and doubling from 1 gives 4096. A request above
  // 32768 frames still gets 32768.
  if (milliseconds <= 0 || rate <= 0) return kDefaultBufferFrames;
  // Computed in 64 bits so that a large milliseconds times rate does not overflow int. The
  // division truncates.
  const i64 wanted = static_cast<i64>(milliseconds) * rate / 1000;
  int frames = 1;
  while (frames < wanted && frames < kMaxBufferFrames) frames <<= 1;
  return frames;
}

float SdlAudioBackend::FSOUND_GetVersion() { return kLayerVersion; }

bool SdlAudioBackend::FSOUND_SetOutput(int output) {
  // Accepted only while no device is open. FSOUND_Close puts it back to the default.
  if (m_device) return false;
  m_output = output;
  return true;
}

bool SdlAudioBackend::FSOUND_SetMixer(int mixer) {
  // Read by FSOUND_Init, where kAudioMixerMono opens a one-channel device. Refused while a device
  // is open.
  if (m_device) return false;
  m_mixerMode = mixer;
  return true;
}

bool SdlAudioBackend::FSOUND_SetBufferSize(int milliseconds) {
  // Negative sizes are refused. A size of 0 means BufferFrames' default of 1024 frames.
  if (m_device || milliseconds < 0) return false;
  m_bufferMs = milliseconds;
  return true;
}

int SdlAudioBackend::FSOUND_Init(int rate, int channels, unsigned /*flags*/) {
  // An out-of-range rate or channel count returns 0 and leaves an open device alone. Reopening
  // first closes the current device, which resets the mixer mode and buffer size before they are
  // read below.
  if (rate < kMinRate || rate > kMaxRate || channels < 1 || channels > kMaxAudioChannels) return 0;
  if (m_device) FSOUND_Close();
  if (!SoundOutputMayExist()) return 0;
  // Each successful start is matched by the SDL_QuitSubSystem in FSOUND_Close or in the failure
  // path below, which keeps SDL's subsystem count balanced.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;

  const bool mono = m_mixerMode == kAudioMixerMono;
  SDL_AudioSpec want{};
  want.freq = rate;
  // The mixer writes native floats, which DeviceCallback casts from the stream. The device gets
  // one channel in mono mode and two otherwise, whatever the channels argument says; that argument
  // sets the mixer's channel count instead.
  want.format = AUDIO_F32SYS;
  want.channels = mono ? 1 : 2;
  // The min keeps the value inside Uint16, although BufferFrames already stops at 32768.
  want.samples = static_cast<Uint16>(std::min(BufferFrames(m_bufferMs, rate), 32768));
  want.callback = &SdlAudioBackend::DeviceCallback;
  // The callback gets this backend as userdata, so the object must outlive the open device. The
  // destructor closes the device.
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device takes.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  // On failure the audio subsystem started above is shut down again, and the mixer was never
  // started.
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  {
    // SDL opens devices paused, so no callback can run before the mixer starts here.
    std::lock_guard<std::mutex> lock(m_lock);
    m_mixer.Start(rate, channels, mono);
  }
  // m_device is set only after success, so the setters stay usable after a failed init.
  m_device = device;
  const char* driver = SDL_GetCurrentAudioDriver();
  m_driverName = driver ? driver : "";
  // Unpausing is the last step, so the first callback already finds the mixer running.
  SDL_PauseAudioDevice(device, 0);
  return 1;
}

void SdlAudioBackend::FSOUND_Close() {
  // m_device is cleared first so that the setters accept changes again and a second Close does not
  // close the device twice.
  const u32 device = m_device;
  m_device = 0;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    m_mixer.Stop();
  }
  // Not under the audio lock: closing waits for a callback that may be
  // waiting for that lock.
  if (device) {
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // Output choices hold for one start only.
  m_output = kAudioOutputDefault;
  m_mixerMode = 0;
  m_bufferMs = 0;
  m_driverName.clear();
}

void SdlAudioBackend::DeviceCallback(void* self, unsigned char* stream, int bytes) {
  // Runs on SDL's audio thread. While the mixer is stopped, for example between Stop and the
  // device closing, the whole buffer is filled with silence.
  auto* backend = static_cast<SdlAudioBackend*>(self);
  try {
    std::lock_guard<std::mutex> lock(backend->m_lock);
    if (!backend->m_mixer.Running()) {
      std::memset(stream, 0, static_cast<size_t>(bytes));
      return;
    }
    const size_t channels = backend->m_mixer.Mono() ? 1 : 2;
    // Converts bytes to frames of float samples. Example: 8192 bytes in stereo are 8192 / (4 × 2)
    // = 1024 frames.
    const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * channels);
    backend->m_mixer.Mix(reinterpret_cast<float*>(stream), frames);
    // Counts only the frames the device pulled, not those pulled through MixForTesting.
    backend->m_framesMixed += frames;
  } catch (...) {
    std::memset(stream, 0, static_cast<size_t>(bytes));
  }
}

// Always succeeds, and a null out-pointer is simply skipped.
bool SdlAudioBackend::FSOUND_GetMemoryStats(u32* currentBytes, u32* peakBytes) {
  std::lock_guard<std::mutex> lock(m_lock);
  if (currentBytes) *currentBytes = m_mixer.BytesInUse();
  if (peakBytes) *peakBytes = m_mixer.PeakBytes();
  return true;
}

// Only driver 0 exists. Its name is SDL's current driver, which is empty before a successful init,
// and any other driver number gives null.
int SdlAudioBackend::FSOUND_GetDriver() { return 0; }

const char* SdlAudioBackend::FSOUND_GetDriverName(int driver) { return driver == 0 ? m_driverName.c_str() : nullptr; }

int SdlAudioBackend::FSOUND_GetOutputRate() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_mixer.Rate();
}

int SdlAudioBackend::FSOUND_GetMaxSamples() { return kMaxLoadedSamples; }

int SdlAudioBackend::FSOUND_GetMaxChannels() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_mixer.ChannelCount();
}

bool SdlAudioBackend::FSOUND_SetSFXMasterVolume(int volume) {
  std::lock_guard<std::mutex> lock(m_lock);
  // Out-of-range volumes are clamped to 0–255 rather than refused, as are the channel and song
  // volumes below.
  m_mixer.SetEffectsMaster(std::clamp(volume, 0, 255));
  return true;
}

// --- samples and channels -----------------------------------------------------

AudioSample* SdlAudioBackend::FSOUND_Sample_Load(int /*index*/, const void* data, unsigned mode, int offset,
                                                 int length) {
  // Every load takes a new slot; the index of an existing one is not reused.
  std::vector<unsigned char> bytes;
  // Reading and decoding happen before the lock is taken, so they do not hold up the audio
  // callback.
  if (!LoadBytes(data, mode, offset, length, &bytes)) return nullptr;
  auto sample = std::make_unique<MixSample>();
  if (!DecodeSoundFile(bytes.data(), bytes.size(), &sample->pcm)) return nullptr;
  // Only looping is taken from mode: kAudioLoopNormal makes the sample loop by default, and
  // anything else makes it play once.
  sample->defaultMode = (mode & kAudioLoopNormal) ? kAudioLoopNormal : kAudioLoopOff;
  std::lock_guard<std::mutex> lock(m_lock);
  // The limit is checked under the lock after decoding. When the table is full, the decoded sample
  // is dropped and the load returns null.
  if (m_mixer.SampleCount() >= static_cast<size_t>(kMaxLoadedSamples)) return nullptr;
  return HandleOf<AudioSample>(m_mixer.AddSample(std::move(sample)));
}

void SdlAudioBackend::FSOUND_Sample_Free(AudioSample* sample) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_mixer.FreeSample(IdOf(sample));
}

bool SdlAudioBackend::FSOUND_Sample_SetMode(AudioSample* sample, unsigned mode) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixSample* s = m_mixer.FindSample(IdOf(sample));
  if (!s) return false;
  // When both bits are set, normal looping wins. When neither is set, the mode stays as it was.
  if (mode & kAudioLoopNormal) s->defaultMode = kAudioLoopNormal;
  else if (mode & kAudioLoopOff) s->defaultMode = kAudioLoopOff;
  return true;
}

int SdlAudioBackend::FSOUND_Sample_GetLength(AudioSample* sample) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixSample* s = m_mixer.FindSample(IdOf(sample));
  // The length is in frames, and an unknown handle gives 0.
  return s ? static_cast<int>(s->pcm.Frames()) : 0;
}

int SdlAudioBackend::FSOUND_PlaySound(int channel, AudioSample* sample) {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_mixer.StartSample(channel, IdOf(sample));
}

bool SdlAudioBackend::FSOUND_SetLoopMode(int channel, unsigned mode) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixChannel* ch = m_mixer.Channel(channel);
  // Fails for an unknown channel or for a channel with no sample attached. The same bit precedence
  // applies as in FSOUND_Sample_SetMode.
  if (!ch || !ch->sample) return false;
  if (mode & kAudioLoopNormal) ch->loopMode = kAudioLoopNormal;
  else if (mode & kAudioLoopOff) ch->loopMode = kAudioLoopOff;
  return true;
}

AudioSample* SdlAudioBackend::FSOUND_GetCurrentSample(int channel) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixChannel* ch = m_mixer.Channel(channel);
  // Only the channel's existence is checked, so the id of a sound that has ended is still
  // returned.
  return ch ? HandleOf<AudioSample>(ch->sampleId) : nullptr;
}

int SdlAudioBackend::FSOUND_IsPlaying(int channel) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixChannel* ch = m_mixer.Channel(channel);
  // A paused channel still counts as playing, because only active is read.
  return ch && ch->active ? 1 : 0;
}

bool SdlAudioBackend::FSOUND_SetVolume(int channel, int volume) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixChannel* ch = m_mixer.Channel(channel);
  if (!ch) return false;
  ch->volume = std::clamp(volume, 0, 255);
  return true;
}

bool SdlAudioBackend::FSOUND_SetPan(int channel, int pan) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixChannel* ch = m_mixer.Channel(channel);
  if (!ch) return false;
  ch->pan = std::clamp(pan, 0, 255);
  return true;
}

bool SdlAudioBackend::FSOUND_SetPaused(int channel, bool paused) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixChannel* ch = m_mixer.Channel(channel);
  if (!ch) return false;
  ch->paused = paused;  // an ended sound stays ended
  return true;
}

bool SdlAudioBackend::FSOUND_StopSound(int channel) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixChannel* ch = m_mixer.Channel(channel);
  if (!ch) return false;
  // Only active is cleared; the channel keeps its sample and position.
  ch->active = false;
  return true;
}

u32 SdlAudioBackend::FSOUND_GetCurrentPosition(int channel) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixChannel* ch = m_mixer.Channel(channel);
  // The channel's position is truncated to u32, and is 0 when the channel has no sample.
  return ch && ch->sample ? static_cast<u32>(ch->position) : 0;
}

// --- music modules ---------------------------------------------------------------

AudioSong* SdlAudioBackend::FMUSIC_LoadSongEx(const void* nameOrData, int offset, int length, unsigned mode,
                                              const int* /*sampleList*/, int /*sampleListCount*/) {
  // The sample list (load only some of a module's samples) is a memory
  // saving the desktop does not need: every sample is loaded.
  std::vector<unsigned char> bytes;
  // nameOrData is read as memory when mode has kAudioLoadMemory, and as a program path otherwise.
  if (!LoadBytes(nameOrData, mode, offset, length, &bytes)) return nullptr;
  auto song = std::make_unique<MixSong>();
  int error = 0;
  // libopenmpt's logging and errors are silenced. If a module cannot be parsed, the result is null
  // and the unique_ptr frees the song object.
  song->module = openmpt_module_create_from_memory2(bytes.data(), bytes.size(), openmpt_log_func_silent, nullptr,
                                                    openmpt_error_func_ignore, nullptr, &error, nullptr, nullptr);
  if (!song->module) return nullptr;
  song->bytes = bytes.size();
  song->looping = (mode & kAudioLoopNormal) != 0;
  // For libopenmpt a repeat count of -1 repeats forever and 0 plays once.
  openmpt_module_set_repeat_count(song->module, song->looping ? -1 : 0);
  std::lock_guard<std::mutex> lock(m_lock);
  return HandleOf<AudioSong>(m_mixer.AddSong(std::move(song)));
}

bool SdlAudioBackend::FMUSIC_FreeSong(AudioSong* song) {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_mixer.FreeSong(IdOf(song));
}

bool SdlAudioBackend::FMUSIC_PlaySong(AudioSong* song) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixSong* s = m_mixer.FindSong(IdOf(song));
  // A song can start only while the output runs. Each play rewinds to 0 seconds and clears paused
  // and finished.
  if (!s || !m_mixer.Running()) return false;
  openmpt_module_set_position_seconds(s->module, 0.0);
  s->playing = true;
  s->paused = false;
  s->finished = false;
  return true;
}

bool SdlAudioBackend::FMUSIC_StopSong(AudioSong* song) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixSong* s = m_mixer.FindSong(IdOf(song));
  if (!s) return false;
  s->playing = false;
  // Marking the song finished makes FMUSIC_IsFinished report true even if the module has not
  // ended.
  s->finished = true;
  return true;
}

bool SdlAudioBackend::FMUSIC_SetLooping(AudioSong* song, bool looping) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixSong* s = m_mixer.FindSong(IdOf(song));
  if (!s) return false;
  s->looping = looping;
  openmpt_module_set_repeat_count(s->module, looping ? -1 : 0);
  return true;
}

bool SdlAudioBackend::FMUSIC_SetMasterVolume(AudioSong* song, int volume) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixSong* s = m_mixer.FindSong(IdOf(song));
  if (!s) return false;
  s->volume = std::clamp(volume, 0, 255);
  return true;
}

bool SdlAudioBackend::FMUSIC_SetPaused(AudioSong* song, bool paused) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixSong* s = m_mixer.FindSong(IdOf(song));
  if (!s) return false;
  s->paused = paused;
  return true;
}

bool SdlAudioBackend::FMUSIC_IsFinished(AudioSong* song) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixSong* s = m_mixer.FindSong(IdOf(song));
  // Unknown handles and songs that were never started count as finished.
  return !s || !s->playing || s->finished;
}

int SdlAudioBackend::FMUSIC_GetNumOrders(AudioSong* song) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixSong* s = m_mixer.FindSong(IdOf(song));
  return s ? openmpt_module_get_num_orders(s->module) : 0;
}

int SdlAudioBackend::FMUSIC_GetOrder(AudioSong* song) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixSong* s = m_mixer.FindSong(IdOf(song));
  return s ? openmpt_module_get_current_order(s->module) : 0;
}

bool SdlAudioBackend::FMUSIC_SetOrder(AudioSong* song, int order) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixSong* s = m_mixer.FindSong(IdOf(song));
  // Orders outside the module's range are refused, and a valid order jumps to its first row.
  if (!s || order < 0 || order >= openmpt_module_get_num_orders(s->module)) return false;
  openmpt_module_set_position_order_row(s->module, order, 0);
  return true;
}

int SdlAudioBackend::FMUSIC_GetTime(AudioSong* song) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixSong* s = m_mixer.FindSong(IdOf(song));
  // libopenmpt's seconds are truncated to whole milliseconds. Example: 1.2345 s gives 1234.
  return s ? static_cast<int>(openmpt_module_get_position_seconds(s->module) * 1000.0) : 0;
}

int SdlAudioBackend::FMUSIC_GetBPM(AudioSong* song) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixSong* s = m_mixer.FindSong(IdOf(song));
  return s ? openmpt_module_get_current_tempo(s->module) : 0;
}

// --- streams ---------------------------------------------------------------------

AudioStream* SdlAudioBackend::FSOUND_Stream_Open(const char* path, unsigned mode, int /*offset*/, int /*length*/) {
  // Streams come from whole files only.
  if (!path || (mode & kAudioLoadMemory)) return nullptr;
  auto stream = std::make_unique<MixStream>();
  // The mode goes straight to the decoder. If the decoder fails to open, the stream object is
  // freed and null is returned.
  stream->decoder = Mp3Stream::Open(HostPathFromAnsi(path), mode);
  if (!stream->decoder) return nullptr;
  std::lock_guard<std::mutex> lock(m_lock);
  return HandleOf<AudioStream>(m_mixer.AddStream(std::move(stream)));
}

int SdlAudioBackend::FSOUND_Stream_Play(int channel, AudioStream* stream) {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_mixer.StartStream(channel, IdOf(stream));
}

bool SdlAudioBackend::FSOUND_Stream_Stop(AudioStream* stream) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixStream* s = m_mixer.FindStream(IdOf(stream));
  if (!s) return false;
  // Stops only the channel recorded in the stream and keeps the stream for a later Play. An
  // invalid channel is ignored and the call still succeeds.
  if (MixChannel* ch = m_mixer.Channel(s->channel)) ch->active = false;
  return true;
}

bool SdlAudioBackend::FSOUND_Stream_Close(AudioStream* stream) {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_mixer.FreeStream(IdOf(stream));
}

bool SdlAudioBackend::FSOUND_Stream_SetLoopCount(AudioStream* stream, int count) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixStream* s = m_mixer.FindStream(IdOf(stream));
  if (!s) return false;
  // decoder is not null here, because streams are added only after Mp3Stream::Open succeeded.
  s->decoder->SetLoopCount(count);
  return true;
}

bool SdlAudioBackend::FSOUND_Stream_SetMode(AudioStream* stream, unsigned mode) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixStream* s = m_mixer.FindStream(IdOf(stream));
  if (!s) return false;
  s->decoder->SetMode(mode);
  return true;
}

int SdlAudioBackend::FSOUND_Stream_GetTime(AudioStream* stream) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixStream* s = m_mixer.FindStream(IdOf(stream));
  return s ? s->decoder->TimeMs() : 0;
}

int SdlAudioBackend::FSOUND_Stream_GetLengthMs(AudioStream* stream) {
  std::lock_guard<std::mutex> lock(m_lock);
  MixStream* s = m_mixer.FindStream(IdOf(stream));
  return s ? s->decoder->LengthMs() : 0;
}

// --- spectrum ----------------------------------------------------------------------

AudioDspUnit* SdlAudioBackend::FSOUND_DSP_GetFFTUnit() { return FftUnit(); }

bool SdlAudioBackend::FSOUND_DSP_GetActive(AudioDspUnit* unit) {
  std::lock_guard<std::mutex> lock(m_lock);
  return unit == FftUnit() && m_mixer.SpectrumActive();
}

bool SdlAudioBackend::FSOUND_DSP_SetActive(AudioDspUnit* unit, bool active) {
  // Other units are refused before the lock is taken.
  if (unit != FftUnit()) return false;
  std::lock_guard<std::mutex> lock(m_lock);
  m_mixer.SetSpectrumActive(active);
  return true;
}

const float* SdlAudioBackend::FSOUND_DSP_GetSpectrum() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_mixer.Spectrum();
}

// --- tests -------------------------------------------------------------------------

void SdlAudioBackend::HoldDeviceForTesting(bool hold) {
  // Pausing the device stops its callbacks, so MixForTesting can pull frames without the device
  // also advancing the mixer.
  if (m_device) SDL_PauseAudioDevice(m_device, hold ? 1 : 0);
}

void SdlAudioBackend::MixForTesting(float* out, size_t frames) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_mixer.Mix(out, frames);
}

u64 SdlAudioBackend::FramesMixedByDevice() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_framesMixed;
}

int SdlAudioBackend::OutputChannelsForTesting() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_mixer.Mono() ? 1 : 2;
}

AudioBackend& SystemAudioBackend() {
  // Never destroyed: the sound manager's own teardown may run during static
  // destruction and must still find a backend.
  static SdlAudioBackend* sdl = new SdlAudioBackend;
  return *sdl;
}

}  // namespace plat
