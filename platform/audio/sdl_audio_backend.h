// The real audio backend: an SDL2 output device whose callback runs the
// mixer (audio_mixer.h).
//
// Every entry takes the audio lock that the device callback also takes, so
// freeing a sound never races the mixing of it. Loads work before the output
// starts (decoding needs no device); plays then return -1. The output is what
// SDL opens by default (SDL_AUDIODRIVER picks the driver); output number 1
// and any other all mean that device. Mixer 8 opens it with one channel.
// Without a device FSOUND_Init returns 0 and the program stays silent.
#pragma once

#include <mutex>
#include <string>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_mixer.h"

namespace plat {

class SdlAudioBackend : public AudioBackend {
 public:
  SdlAudioBackend() = default;
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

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

  // Tests: stop (or let again) the device pulling frames, pull them by hand
  // (frames x output channels values), and count what the device pulled.
  void HoldDeviceForTesting(bool hold);
  void MixForTesting(float* out, size_t frames);
  u64 FramesMixedByDevice();
  int OutputChannelsForTesting();

  // The buffer the device asks for: the next power of two at or above
  // milliseconds x rate / 1000 (1024 frames when no size was set).
  static int BufferFrames(int milliseconds, int rate);

 private:
  static void DeviceCallback(void* self, unsigned char* stream, int bytes);
  void CloseLocked(std::unique_lock<std::mutex>& lock);

  std::mutex m_lock;
  AudioMixer m_mixer;
  u32 m_device = 0;
  int m_output = kAudioOutputDefault;
  int m_mixerMode = 0;
  int m_bufferMs = 0;
  std::string m_driverName;
  u64 m_framesMixed = 0;
};

}  // namespace plat
