// The mixer: every loaded sound, the channels they play on, and the sum of
// them all into stereo float frames.
//
// Owns decoded samples, music modules (libopenmpt) and MP3 streams, keyed by
// ids that are never reused, and a fixed row of channels. Channel handles are
// index + (generation << 12): starting a sound on a channel gives it a new
// generation, so a handle from an earlier sound no longer matches and every
// call with it does nothing. Not thread-safe: SdlAudioBackend holds its audio
// lock around every call, the mixing included.
//
// Volumes are linear 0..255. A sample channel sounds at channel volume x
// effects master / 255^2; modules and streams at their own volume / 255 (the
// effects master leaves music alone). Pan 0..255 is a balance: the far side
// fades out, the near side stays full; the mono output ignores it.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/mp3_stream.h"
#include "platform/audio/pcm_sound.h"

struct openmpt_module;

namespace plat {

constexpr int kMaxAudioChannels = 4095;  // channel index must fit in 12 bits
constexpr int kMaxLoadedSamples = 4096;
constexpr size_t kMixBlockFrames = 1024;
constexpr int kSpectrumWindow = 2 * kAudioSpectrumBands;

struct MixSample {
  PcmSound pcm;
  unsigned defaultMode = kAudioLoopOff;
};

struct MixSong {
  MixSong() = default;
  ~MixSong();
  MixSong(const MixSong&) = delete;
  MixSong& operator=(const MixSong&) = delete;

  openmpt_module* module = nullptr;
  size_t bytes = 0;
  bool playing = false;
  bool paused = false;
  bool finished = true;
  bool looping = false;
  int volume = 255;
};

struct MixStream {
  std::unique_ptr<Mp3Stream> decoder;
  int channel = -1;  // handle of the channel it plays on
};

struct MixChannel {
  u32 generation = 0;  // 0: never used since the output started
  bool active = false;  // a sound is on it and has not ended
  bool paused = false;
  uintptr_t sampleId = 0;  // the sample last started here
  uintptr_t streamId = 0;  // or the stream
  MixSample* sample = nullptr;
  MixStream* stream = nullptr;
  double position = 0;  // in sample frames
  unsigned loopMode = kAudioLoopOff;
  int volume = 255;
  int pan = 128;
};

class AudioMixer {
 public:
  // Output ------------------------------------------------------------------
  void Start(int rate, int channelCount, bool mono);
  void Stop();  // every channel and song ends; loaded sounds stay
  bool Running() const { return m_rate > 0; }
  int Rate() const { return m_rate; }
  int ChannelCount() const { return static_cast<int>(m_channels.size()); }
  bool Mono() const { return m_mono; }
  void SetEffectsMaster(int volume) { m_effectsMaster = volume; }

  // Fills frames x (1 or 2) output values; silence while not running.
  void Mix(float* out, size_t frames);

  // Objects: ids are the handles the backend gives out ---------------------
  uintptr_t AddSample(std::unique_ptr<MixSample> sample);
  uintptr_t AddSong(std::unique_ptr<MixSong> song);
  uintptr_t AddStream(std::unique_ptr<MixStream> stream);
  MixSample* FindSample(uintptr_t id);
  MixSong* FindSong(uintptr_t id);
  MixStream* FindStream(uintptr_t id);
  // Each stops every channel using the object before freeing it.
  bool FreeSample(uintptr_t id);
  bool FreeSong(uintptr_t id);
  bool FreeStream(uintptr_t id);
  size_t SampleCount() const { return m_samples.size(); }
  u32 BytesInUse() const;
  u32 PeakBytes() const { return m_peakBytes; }

  // Channels -----------------------------------------------------------------
  // The channel behind a handle, or null when the handle is stale or wrong.
  MixChannel* Channel(int handle);
  // Starts the sample / stream on the first idle channel (kAudioFreeChannel)
  // or on the channel with that index; the new handle, or -1.
  int StartSample(int channelArg, uintptr_t sampleId);
  int StartStream(int channelArg, uintptr_t streamId);

  // Spectrum of the output -----------------------------------------------------
  void SetSpectrumActive(bool active);
  bool SpectrumActive() const { return m_spectrumActive; }
  // Magnitudes of the last kSpectrumWindow output frames (mono sum).
  const float* Spectrum();

 private:
  int TakeChannel(int channelArg);
  void StopChannelsUsing(uintptr_t sampleId, uintptr_t streamId);
  void NoteBytes();
  void MixSampleChannel(MixChannel& ch, float* stereo, size_t frames);
  void MixStreamChannel(MixChannel& ch, float* stereo, size_t frames);
  void MixModule(MixSong& song, float* stereo, size_t frames);
  void Gains(int volume, int pan, float* left, float* right) const;

  int m_rate = 0;
  bool m_mono = false;
  int m_effectsMaster = 255;
  std::vector<MixChannel> m_channels;
  u32 m_nextGeneration = 1;
  uintptr_t m_nextId = 1;
  std::map<uintptr_t, std::unique_ptr<MixSample>> m_samples;
  std::map<uintptr_t, std::unique_ptr<MixSong>> m_songs;
  std::map<uintptr_t, std::unique_ptr<MixStream>> m_streams;
  u32 m_peakBytes = 0;

  std::array<float, kMixBlockFrames * 2> m_block{};
  std::array<float, kMixBlockFrames * 2> m_scratch{};

  bool m_spectrumActive = false;
  std::array<float, kSpectrumWindow> m_history{};
  size_t m_historyPos = 0;
  std::array<float, kAudioSpectrumBands> m_spectrum{};
};

}  // namespace plat
