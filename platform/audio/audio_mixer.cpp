/*
 * Sums every active sample channel, stream channel and playing module into stereo float blocks,
 * then clamps them and writes them out as stereo or mono. Loaded objects live in three maps that
 * take ids from one shared counter. Channels hold raw pointers into those maps, so freeing a
 * sample or stream first clears every channel that uses it. Until Start runs, and after Stop,
 * TakeChannel refuses and Mix writes silence. While the spectrum is on, each output frame also
 * feeds a ring buffer that Spectrum turns into magnitudes.
 */
#include "platform/audio/audio_mixer.h"

#include <libopenmpt/libopenmpt.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/frequency_bands.h"

namespace plat {

namespace {
// Twelve index bits give 4096 slots; generations stay below 2^19, so generation << 12 stays below
// 2^31 and a handle never turns negative.
constexpr int kGenerationShift = 12;
constexpr u32 kGenerationLimit = 1u << 19;  // keeps handles positive
}  // namespace

MixSong::~MixSong() {
  if (module) openmpt_module_destroy(module);
}

// --- output ---------------------------------------------------------------

void AudioMixer::Start(int rate, int channelCount, bool mono) {
  Stop();
  m_rate = rate;
  m_mono = mono;
  // Fresh channels have generation 0, which Channel() never accepts, so no handle matches them
  // until TakeChannel gives them one.
  m_channels.assign(static_cast<size_t>(channelCount), MixChannel{});
}

void AudioMixer::Stop() {
  m_channels.clear();
  for (auto& [id, stream] : m_streams) stream->channel = -1;
  for (auto& [id, song] : m_songs) {
    song->playing = false;
    // Marked finished, a song is skipped by Mix until something clears the flag.
    song->finished = true;
  }
  m_rate = 0;
}

// --- objects ----------------------------------------------------------------

uintptr_t AudioMixer::AddSample(std::unique_ptr<MixSample> sample) {
  const uintptr_t id = m_nextId++;
  m_samples.emplace(id, std::move(sample));
  // The peak is sampled only when a sample or song is added, so freeing never lowers it.
  NoteBytes();
  return id;
}

uintptr_t AudioMixer::AddSong(std::unique_ptr<MixSong> song) {
  const uintptr_t id = m_nextId++;
  m_songs.emplace(id, std::move(song));
  NoteBytes();
  return id;
}

uintptr_t AudioMixer::AddStream(std::unique_ptr<MixStream> stream) {
  const uintptr_t id = m_nextId++;
  m_streams.emplace(id, std::move(stream));
  return id;
}

MixSample* AudioMixer::FindSample(uintptr_t id) {
  auto it = m_samples.find(id);
  return it == m_samples.end() ? nullptr : it->second.get();
}

MixSong* AudioMixer::FindSong(uintptr_t id) {
  auto it = m_songs.find(id);
  return it == m_songs.end() ? nullptr : it->second.get();
}

MixStream* AudioMixer::FindStream(uintptr_t id) {
  auto it = m_streams.find(id);
  return it == m_streams.end() ? nullptr : it->second.get();
}

bool AudioMixer::FreeSample(uintptr_t id) {
  auto it = m_samples.find(id);
  if (it == m_samples.end()) return false;
  // Channels hold raw pointers into the map, so they are cleared before the entry is destroyed.
  StopChannelsUsing(id, 0);
  m_samples.erase(it);
  return true;
}

// No channel points at a song, so erasing is enough; ~MixSong then destroys the openmpt module.
bool AudioMixer::FreeSong(uintptr_t id) { return m_songs.erase(id) != 0; }

bool AudioMixer::FreeStream(uintptr_t id) {
  auto it = m_streams.find(id);
  if (it == m_streams.end()) return false;
  StopChannelsUsing(0, id);
  m_streams.erase(it);
  return true;
}

void AudioMixer::StopChannelsUsing(uintptr_t sampleId, uintptr_t streamId) {
  for (MixChannel& ch : m_channels) {
    if ((sampleId && ch.sampleId == sampleId) || (streamId && ch.streamId == streamId)) {
      ch.active = false;
      ch.sampleId = ch.streamId = 0;
      ch.sample = nullptr;
      ch.stream = nullptr;
    }
  }
}

u32 AudioMixer::BytesInUse() const {
  u64 bytes = 0;
  for (const auto& [id, s] : m_samples) bytes += s->pcm.samples.size() * sizeof(float);
  for (const auto& [id, s] : m_songs) bytes += s->bytes;
  return static_cast<u32>(std::min<u64>(bytes, 0xFFFFFFFFu));
}

void AudioMixer::NoteBytes() { m_peakBytes = std::max(m_peakBytes, BytesInUse()); }

// --- channels ---------------------------------------------------------------

MixChannel* AudioMixer::Channel(int handle) {
  if (handle < 0) return nullptr;
  // Example: handle 20483 = 3 + (5 << 12) gives index 3 and generation 5; it matches only while
  // channel 3 still carries generation 5.
  const u32 index = static_cast<u32>(handle) & ((1u << kGenerationShift) - 1);
  const u32 generation = static_cast<u32>(handle) >> kGenerationShift;
  if (index >= m_channels.size() || generation == 0) return nullptr;
  MixChannel& ch = m_channels[index];
  return ch.generation == generation ? &ch : nullptr;
}

int AudioMixer::TakeChannel(int channelArg) {
  if (!Running()) return -1;
  int index = -1;
  if (channelArg == kAudioFreeChannel) {
    for (size_t i = 0; i < m_channels.size(); ++i)
      if (!m_channels[i].active) {
        index = static_cast<int>(i);
        break;
      }
  } else if (channelArg >= 0 && static_cast<size_t>(channelArg) < m_channels.size()) {
    index = channelArg;  // what played there ends
  }
  if (index < 0) return -1;
  MixChannel& ch = m_channels[static_cast<size_t>(index)];
  // A stream whose channel is taken over is told it no longer plays anywhere.
  if (ch.stream) ch.stream->channel = -1;
  ch = MixChannel{};
  ch.generation = m_nextGeneration;
  m_nextGeneration = m_nextGeneration + 1 < kGenerationLimit ? m_nextGeneration + 1 : 1;
  return index + static_cast<int>(ch.generation << kGenerationShift);
}

int AudioMixer::StartSample(int channelArg, uintptr_t sampleId) {
  MixSample* sample = FindSample(sampleId);
  if (!sample) return -1;
  const int handle = TakeChannel(channelArg);
  if (handle < 0) return -1;
  MixChannel& ch = *Channel(handle);
  // An empty sample still takes the channel and returns a handle, but the channel stays inactive
  // and silent.
  ch.active = sample->pcm.Frames() > 0;
  ch.sampleId = sampleId;
  ch.sample = sample;
  ch.loopMode = sample->defaultMode;
  return handle;
}

int AudioMixer::StartStream(int channelArg, uintptr_t streamId) {
  MixStream* stream = FindStream(streamId);
  if (!stream || !Running()) return -1;
  // A stream plays on one channel at a time: a second play starts it over.
  if (MixChannel* old = Channel(stream->channel)) {
    old->active = false;
    old->stream = nullptr;
    old->streamId = 0;
  }
  stream->channel = -1;
  // The decoder restarts at the output rate before a channel is taken, so a failed start disturbs
  // no channel.
  if (!stream->decoder->Start(m_rate)) return -1;
  const int handle = TakeChannel(channelArg);
  if (handle < 0) return -1;
  MixChannel& ch = *Channel(handle);
  ch.active = true;
  ch.streamId = streamId;
  ch.stream = stream;
  stream->channel = handle;
  return handle;
}

// --- mixing -----------------------------------------------------------------

void AudioMixer::Gains(int volume, int pan, float* left, float* right) const {
  // Stereo example: pan 64 gives left = min(1, 191/127) = 1 and right = 64/128 = 0.5; pan 128
  // leaves both sides at full gain.
  const float gain = static_cast<float>(volume) / 255.0f;
  if (m_mono) {
    *left = *right = gain;
    return;
  }
  *left = gain * std::min(1.0f, static_cast<float>(255 - pan) / 127.0f);
  *right = gain * std::min(1.0f, static_cast<float>(pan) / 128.0f);
}

void AudioMixer::MixSampleChannel(MixChannel& ch, float* stereo, size_t frames) {
  const PcmSound& pcm = ch.sample->pcm;
  const size_t length = pcm.Frames();
  // Source frames advanced per output frame: a 22050 Hz sample on a 44100 Hz output steps 0.5, so
  // each source frame spans two output frames.
  const double step = static_cast<double>(pcm.rate) / static_cast<double>(m_rate);
  const bool loop = (ch.loopMode & kAudioLoopNormal) != 0;
  float left = 0, right = 0;
  Gains(ch.volume, ch.pan, &left, &right);
  const float master = static_cast<float>(m_effectsMaster) / 255.0f;
  left *= master;
  right *= master;
  const float* s = pcm.samples.data();
  const size_t stride = static_cast<size_t>(pcm.channels);

  for (size_t f = 0; f < frames; ++f) {
    if (ch.position >= static_cast<double>(length)) {
      if (!loop) {
        ch.active = false;
        return;
      }
      ch.position = std::fmod(ch.position, static_cast<double>(length));
    }
    const size_t i = static_cast<size_t>(ch.position);
    const float frac = static_cast<float>(ch.position - static_cast<double>(i));
    // The last frame interpolates toward frame 0 when looping, else toward itself, so nothing past
    // the end is read.
    const size_t next = i + 1 < length ? i + 1 : (loop ? 0 : i);
    const float* a = s + i * stride;
    const float* b = s + next * stride;
    const float l = a[0] + (b[0] - a[0]) * frac;
    const float r = stride == 2 ? a[1] + (b[1] - a[1]) * frac : l;
    stereo[2 * f] += l * left;
    stereo[2 * f + 1] += r * right;
    ch.position += step;
  }
}

void AudioMixer::MixStreamChannel(MixChannel& ch, float* stereo, size_t frames) {
  // The frame count is at most kMixBlockFrames, which m_scratch holds as stereo pairs.
  const size_t got = ch.stream->decoder->Read(m_scratch.data(), frames);
  float left = 0, right = 0;
  Gains(ch.volume, ch.pan, &left, &right);
  for (size_t f = 0; f < got; ++f) {
    stereo[2 * f] += m_scratch[2 * f] * left;
    stereo[2 * f + 1] += m_scratch[2 * f + 1] * right;
  }
  // A short read means the stream has ended, so its channel stops.
  if (got < frames) ch.active = false;
}

void AudioMixer::MixModule(MixSong& song, float* stereo, size_t frames) {
  // Returns the frames rendered, fewer than asked once the module ends.
  const size_t got = openmpt_module_read_interleaved_float_stereo(song.module, m_rate, frames, m_scratch.data());
  const float gain = static_cast<float>(song.volume) / 255.0f;
  for (size_t i = 0; i < got * 2; ++i) stereo[i] += m_scratch[i] * gain;
  if (got < frames) song.finished = true;
}

void AudioMixer::Mix(float* out, size_t frames) {
  const size_t outChannels = m_mono ? 1 : 2;
  if (!Running()) {
    std::fill(out, out + frames * outChannels, 0.0f);
    return;
  }
  while (frames > 0) {
    const size_t n = std::min(frames, kMixBlockFrames);
    float* block = m_block.data();
    std::fill(block, block + n * 2, 0.0f);
    for (MixChannel& ch : m_channels) {
      if (!ch.active || ch.paused) continue;
      if (ch.sample) MixSampleChannel(ch, block, n);
      else if (ch.stream) MixStreamChannel(ch, block, n);
    }
    for (auto& [id, song] : m_songs)
      if (song->playing && !song->paused && !song->finished) MixModule(*song, block, n);

    for (size_t f = 0; f < n; ++f) {
      // Clamping after all sources are summed keeps loud overlaps inside the output range.
      const float l = std::clamp(block[2 * f], -1.0f, 1.0f);
      const float r = std::clamp(block[2 * f + 1], -1.0f, 1.0f);
      if (m_mono) {
        out[f] = (l + r) * 0.5f;
      } else {
        out[2 * f] = l;
        out[2 * f + 1] = r;
      }
      if (m_spectrumActive) {
        // The ring holds the last kSpectrumWindow mono frames, with m_historyPos at the oldest.
        m_history[m_historyPos] = (l + r) * 0.5f;
        m_historyPos = (m_historyPos + 1) % m_history.size();
      }
    }
    out += n * outChannels;
    frames -= n;
  }
}

// --- spectrum -----------------------------------------------------------------

void AudioMixer::SetSpectrumActive(bool active) {
  if (active && !m_spectrumActive) {
    // Clearing on the off-to-on edge keeps audio from before activation out of the next spectrum.
    m_history.fill(0.0f);
    m_historyPos = 0;
  }
  m_spectrumActive = active;
}

const float* AudioMixer::Spectrum() {
  if (!m_spectrumActive) return nullptr;
  std::array<float, kSpectrumWindow> window;
  // Starting at m_historyPos unrolls the ring oldest first into time order.
  for (size_t i = 0; i < window.size(); ++i) window[i] = m_history[(m_historyPos + i) % m_history.size()];
  MagnitudeSpectrum(window.data(), window.size(), m_spectrum.data());
  return m_spectrum.data();
}

}  // namespace plat
