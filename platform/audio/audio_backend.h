// The audio library the game talks to: samples, music modules, streams and
// the channels they play on, behind one abstract interface.
//
// The operations carry the names, argument order and values of the handheld's
// audio library calls, so the game's sound code reads like the calls it makes.
// Two implementations exist: SdlAudioBackend (the real one: SDL2 output,
// libopenmpt modules, libmpg123 streams) and RecordingAudioBackend (tests).
//
// Handles are opaque: a backend hands out values of its own and checks every
// handle it is given, so a freed or foreign handle makes a call do nothing.
// Channel handles are small non-negative ints; -1 means "no channel".
//
// Backend calls may throw C++ exceptions (an allocation that fails); callers
// make every call through GuardedAudioCall (audio_guard.h).
#pragma once

#include "platform/types.h"

namespace plat {

struct AudioSample;  // a loaded sound effect
struct AudioSong;    // a loaded music module
struct AudioStream;  // a music file decoded while it plays
struct AudioDspUnit;

// Channel argument: take the first idle channel.
constexpr int kAudioFreeChannel = -1;

// Mode bits of loads and loop settings.
constexpr unsigned kAudioLoopOff = 0x01;
constexpr unsigned kAudioLoopNormal = 0x02;
constexpr unsigned kAudio8Bits = 0x08;
constexpr unsigned kAudioMono = 0x20;
constexpr unsigned kAudioUnsigned = 0x80;
constexpr unsigned kAudioLoadMemory = 0x8000;

// Output and mixer choices.
constexpr int kAudioOutputDefault = 1;  // the system's normal output device
constexpr int kAudioMixerMono = 8;      // one output channel; pan is ignored

// Bands of the spectrum of the mixed output.
constexpr int kAudioSpectrumBands = 512;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // --- output ---
  virtual float FSOUND_GetVersion() = 0;
  // Take effect at the next FSOUND_Init; false while the output is running.
  virtual bool FSOUND_SetOutput(int output) = 0;
  virtual bool FSOUND_SetMixer(int mixer) = 0;
  virtual bool FSOUND_SetBufferSize(int milliseconds) = 0;
  // 1 when the output runs, else 0.
  virtual int FSOUND_Init(int rate, int channels, unsigned flags) = 0;
  virtual void FSOUND_Close() = 0;
  virtual bool FSOUND_GetMemoryStats(u32* currentBytes, u32* peakBytes) = 0;
  virtual int FSOUND_GetDriver() = 0;
  virtual const char* FSOUND_GetDriverName(int driver) = 0;
  virtual int FSOUND_GetOutputRate() = 0;
  virtual int FSOUND_GetMaxSamples() = 0;
  virtual int FSOUND_GetMaxChannels() = 0;
  // 0..255, applied to sample channels.
  virtual bool FSOUND_SetSFXMasterVolume(int volume) = 0;

  // --- samples and channels ---
  // data: the bytes of a sound file when mode holds kAudioLoadMemory (copied
  // at once), else a file path. Null when the data cannot be decoded.
  virtual AudioSample* FSOUND_Sample_Load(int index, const void* data, unsigned mode, int offset, int length) = 0;
  virtual void FSOUND_Sample_Free(AudioSample* sample) = 0;
  virtual bool FSOUND_Sample_SetMode(AudioSample* sample, unsigned mode) = 0;
  virtual int FSOUND_Sample_GetLength(AudioSample* sample) = 0;  // in sample frames
  // The channel the sample now plays on, or -1 when no channel is idle.
  virtual int FSOUND_PlaySound(int channel, AudioSample* sample) = 0;
  virtual bool FSOUND_SetLoopMode(int channel, unsigned mode) = 0;
  // The sample last started on the channel; null for a channel that has
  // since been given to another sound.
  virtual AudioSample* FSOUND_GetCurrentSample(int channel) = 0;
  // 1 while the channel's sound has not ended (paused included), else 0.
  virtual int FSOUND_IsPlaying(int channel) = 0;
  virtual bool FSOUND_SetVolume(int channel, int volume) = 0;  // 0..255
  virtual bool FSOUND_SetPan(int channel, int pan) = 0;        // 0 left, 255 right
  virtual bool FSOUND_SetPaused(int channel, bool paused) = 0;
  virtual bool FSOUND_StopSound(int channel) = 0;
  virtual u32 FSOUND_GetCurrentPosition(int channel) = 0;  // in sample frames

  // --- music modules ---
  // nameOrData: the module file's bytes when mode holds kAudioLoadMemory,
  // else its path. length: the byte count in memory (0 for a whole file).
  virtual AudioSong* FMUSIC_LoadSongEx(const void* nameOrData, int offset, int length, unsigned mode,
                                       const int* sampleList, int sampleListCount) = 0;
  virtual bool FMUSIC_FreeSong(AudioSong* song) = 0;
  virtual bool FMUSIC_PlaySong(AudioSong* song) = 0;
  virtual bool FMUSIC_StopSong(AudioSong* song) = 0;
  virtual bool FMUSIC_SetLooping(AudioSong* song, bool looping) = 0;
  virtual bool FMUSIC_SetMasterVolume(AudioSong* song, int volume) = 0;  // 0..255
  virtual bool FMUSIC_SetPaused(AudioSong* song, bool paused) = 0;
  virtual bool FMUSIC_IsFinished(AudioSong* song) = 0;
  virtual int FMUSIC_GetNumOrders(AudioSong* song) = 0;
  virtual int FMUSIC_GetOrder(AudioSong* song) = 0;
  virtual bool FMUSIC_SetOrder(AudioSong* song, int order) = 0;
  virtual int FMUSIC_GetTime(AudioSong* song) = 0;  // milliseconds played
  virtual int FMUSIC_GetBPM(AudioSong* song) = 0;

  // --- streams ---
  virtual AudioStream* FSOUND_Stream_Open(const char* path, unsigned mode, int offset, int length) = 0;
  virtual int FSOUND_Stream_Play(int channel, AudioStream* stream) = 0;
  virtual bool FSOUND_Stream_Stop(AudioStream* stream) = 0;
  virtual bool FSOUND_Stream_Close(AudioStream* stream) = 0;
  // 0 plays once, -1 loops for ever, n > 0 loops n more times; a stream
  // loops only while its mode holds kAudioLoopNormal.
  virtual bool FSOUND_Stream_SetLoopCount(AudioStream* stream, int count) = 0;
  virtual bool FSOUND_Stream_SetMode(AudioStream* stream, unsigned mode) = 0;
  virtual int FSOUND_Stream_GetTime(AudioStream* stream) = 0;      // milliseconds
  virtual int FSOUND_Stream_GetLengthMs(AudioStream* stream) = 0;

  // --- spectrum of the mixed output ---
  virtual AudioDspUnit* FSOUND_DSP_GetFFTUnit() = 0;
  virtual bool FSOUND_DSP_GetActive(AudioDspUnit* unit) = 0;
  virtual bool FSOUND_DSP_SetActive(AudioDspUnit* unit, bool active) = 0;
  // kAudioSpectrumBands magnitudes 0..1, valid until the next call; null
  // while the FFT unit is inactive.
  virtual const float* FSOUND_DSP_GetSpectrum() = 0;
};

// The backend the game's sound code uses: the one installed last, else the
// system's.
AudioBackend& Audio();
void InstallAudioBackend(AudioBackend* backend);  // null: back to the system's backend
// The system's backend (the SDL one, defined with it): made on first use and
// kept until the program ends.
AudioBackend& SystemAudioBackend();

// Tests: installs a backend for one scope.
class ScopedAudioBackend {
 public:
  explicit ScopedAudioBackend(AudioBackend* backend) { InstallAudioBackend(backend); }
  ~ScopedAudioBackend() { InstallAudioBackend(nullptr); }
  ScopedAudioBackend(const ScopedAudioBackend&) = delete;
  ScopedAudioBackend& operator=(const ScopedAudioBackend&) = delete;
};

}  // namespace plat
