// A test stand-in for the audio backend: it writes down every call with its
// arguments and answers with scripted results, playing nothing.
//
// Calls read like "FSOUND_PlaySound(-1, sample1)": ints in decimal, mode bits
// in hex ("0x80A9"), handles by kind and number in the order they were made
// ("sample1", "song2", "stream1"), null as "null". By default every load
// succeeds with a fresh handle, FSOUND_Init returns 1, plays take channels 0,
// 1, 2, ... in turn, FSOUND_GetCurrentSample returns what was last played on
// the channel, FSOUND_IsPlaying returns 1 and FMUSIC_IsFinished false.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace plat {

class RecordingAudioBackend : public AudioBackend {
 public:
  std::vector<std::string> calls;
  // One entry per sample started (FSOUND_PlaySound with a sample): its
  // label, or its handle's name ("sample3") when no labeller is set or the
  // labeller returns "". A test whose owner knows the samples by name (the
  // sound manager's cache does) sets the labeller to get names here.
  std::vector<std::string> played;
  std::function<std::string(const AudioSample*)> sampleLabeller;

  // The next call of that name returns `value` instead of its default
  // (handles: 0 gives null; bools: 0 false). Queued values are used in order.
  void QueueResult(const std::string& call, long long value) { m_queued[call].push_back(value); }
  // Every later call of that name throws std::runtime_error.
  void ThrowOn(const std::string& call) { m_throwing.insert(call); }
  void SetVersion(float version) { m_version = version; }
  // What FSOUND_GetCurrentSample reports for a channel from now on.
  void SetCurrentSample(int channel, AudioSample* sample) { m_channelSample[channel] = sample; }
  // The calls whose text starts with `prefix`.
  std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
  AudioSample* SampleHandle(int number) const;  // "sampleN"
  AudioSong* SongHandle(int number) const;
  AudioStream* StreamHandle(int number) const;

  float FSOUND_GetVersion() override;
  bool FSOUND_SetOutput(int output) override;
  bool FSOUND_SetMixer(int mixer) override;
  bool FSOUND_SetBufferSize(int milliseconds) override;
  int FSOUND_Init(int rate, int channels, unsigned flags) override;
  void FSOUND_Close() override;
  bool FSOUND_GetMemoryStats(u32* currentBytes, u32* peakBytes) override;
  int FSOUND_GetDriver() override;
  const char* FSOUND_GetDriverName(int driver) override;
  int FSOUND_GetOutputRate() override;
  int FSOUND_GetMaxSamples() override;
  int FSOUND_GetMaxChannels() override;
  bool FSOUND_SetSFXMasterVolume(int volume) override;

  AudioSample* FSOUND_Sample_Load(int index, const void* data, unsigned mode, int offset, int length) override;
  void FSOUND_Sample_Free(AudioSample* sample) override;
  bool FSOUND_Sample_SetMode(AudioSample* sample, unsigned mode) override;
  int FSOUND_Sample_GetLength(AudioSample* sample) override;
  int FSOUND_PlaySound(int channel, AudioSample* sample) override;
  bool FSOUND_SetLoopMode(int channel, unsigned mode) override;
  AudioSample* FSOUND_GetCurrentSample(int channel) override;
  int FSOUND_IsPlaying(int channel) override;
  bool FSOUND_SetVolume(int channel, int volume) override;
  bool FSOUND_SetPan(int channel, int pan) override;
  bool FSOUND_SetPaused(int channel, bool paused) override;
  bool FSOUND_StopSound(int channel) override;
  u32 FSOUND_GetCurrentPosition(int channel) override;

  AudioSong* FMUSIC_LoadSongEx(const void* nameOrData, int offset, int length, unsigned mode, const int* sampleList,
                               int sampleListCount) override;
  bool FMUSIC_FreeSong(AudioSong* song) override;
  bool FMUSIC_PlaySong(AudioSong* song) override;
  bool FMUSIC_StopSong(AudioSong* song) override;
  bool FMUSIC_SetLooping(AudioSong* song, bool looping) override;
  bool FMUSIC_SetMasterVolume(AudioSong* song, int volume) override;
  bool FMUSIC_SetPaused(AudioSong* song, bool paused) override;
  bool FMUSIC_IsFinished(AudioSong* song) override;
  int FMUSIC_GetNumOrders(AudioSong* song) override;
  int FMUSIC_GetOrder(AudioSong* song) override;
  bool FMUSIC_SetOrder(AudioSong* song, int order) override;
  int FMUSIC_GetTime(AudioSong* song) override;
  int FMUSIC_GetBPM(AudioSong* song) override;

  AudioStream* FSOUND_Stream_Open(const char* path, unsigned mode, int offset, int length) override;
  int FSOUND_Stream_Play(int channel, AudioStream* stream) override;
  bool FSOUND_Stream_Stop(AudioStream* stream) override;
  bool FSOUND_Stream_Close(AudioStream* stream) override;
  bool FSOUND_Stream_SetLoopCount(AudioStream* stream, int count) override;
  bool FSOUND_Stream_SetMode(AudioStream* stream, unsigned mode) override;
  int FSOUND_Stream_GetTime(AudioStream* stream) override;
  int FSOUND_Stream_GetLengthMs(AudioStream* stream) override;

  AudioDspUnit* FSOUND_DSP_GetFFTUnit() override;
  bool FSOUND_DSP_GetActive(AudioDspUnit* unit) override;
  bool FSOUND_DSP_SetActive(AudioDspUnit* unit, bool active) override;
  const float* FSOUND_DSP_GetSpectrum() override;

 private:
  void Record(const char* name, const std::string& args);
  long long Result(const char* name, long long fallback);
  std::string Name(const void* handle) const;
  const void* NewHandle(const char* kind, int* counter);

  std::map<std::string, std::deque<long long>> m_queued;
  std::set<std::string> m_throwing;
  std::map<int, AudioSample*> m_channelSample;
  std::map<const void*, std::string> m_names;
  float m_version = 3.75f;
  int m_samples = 0, m_songs = 0, m_streams = 0;
  int m_nextChannel = 0;
  int m_rate = 0, m_channels = 0;
  bool m_fftActive = false;
  float m_spectrum[kAudioSpectrumBands] = {};
};

}  // namespace plat
