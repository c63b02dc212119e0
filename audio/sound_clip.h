// SoundClip: the program's handle on one piece of audio in the audio library
// (platform/audio): a sample (sound effect), a music module or a stream, and
// the channel it last played on.
//
// A plain record, copied freely (the instance list keeps clips by value): it
// owns its handles only until Release, which every owner calls before it lets
// a clip go; a clip marked shared (CopyShared) frees nothing. Every library
// call runs behind plat::GuardedAudioCall: a call that faults counts as one
// that returned nothing useful, and a field it would have set keeps its value.
//
// The channel check: the clip has a sample, its channel is not -1, and the
// library reports this sample on that channel (no other sound has taken the
// channel over). Pan, volume, stop and pause stop at once when it fails.
#pragma once

#include <type_traits>

#include "platform/audio/audio_backend.h"
#include "platform/types.h"

// Where a clip is in its playing, in the clip's own units: sample frames for
// a sample, orders for a module, milliseconds for a stream.
struct SoundClipProgress {
  float fraction = 0;  // position / length, 0 when the length is unknown
  int position = 0;
  int length = 0;
  int tempo = 0;  // beats per minute of a module, else 0
};

class SoundClip {
 public:
  SoundClip() = default;

  // Each releases what the clip held first; false when the library refused.
  // The bytes are copied by the library before these return.
  bool LoadSample(const void* data, u32 size);
  bool LoadSong(const void* data, u32 size);
  // A path containing ".mp3", ".ogg" or ".wma" (case-sensitive, anywhere)
  // opens as a stream, any other as a module file.
  bool OpenFile(const char* path);
  void Release();

  void Play(bool loop);
  void SetLooping(bool loop);
  void SetPan(int pan);                   // -100 left .. 100 right
  void SetVolume(int volume, bool master);  // 0..100; master: the effects master
  void Stop();
  void Pause();
  void Resume();
  bool IsPlaying() const;
  // This clip becomes a shared view of source's handles and channel.
  void CopyShared(const SoundClip& source);

  // For the playlist, instance and visualiser features.
  void JumpToFraction(float fraction);  // a module: to that part of its orders
  // kAudioSpectrumBands magnitudes of the output into bands (zeros when the
  // library has none); switches the spectrum on at the first call.
  bool GetSpectrum(float* bands) const;
  // Also notes the stream time and whether the stream has ended.
  SoundClipProgress QueryProgress();

  bool IsShared() const { return m_shared != 0; }

  plat::AudioSong* m_song = nullptr;
  plat::AudioSample* m_sample = nullptr;
  plat::AudioStream* m_stream = nullptr;
  i32 m_channel = -1;
  u8 m_streamEnded = 0;
  u8 m_shared = 0;
  u32 m_tag1 = 0;
  u32 m_tag2 = 0;
  float m_streamTime = 0;  // seconds, at the last progress query

 private:
  bool ChannelCheckPasses() const;
};

static_assert(std::is_trivially_copyable_v<SoundClip>, "the instance list copies clips as plain records");
