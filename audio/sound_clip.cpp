/*
 * Drives the audio library for one clip. Each load function calls Release first and then sets one
 * handle. Each play or control method acts on whichever of the song, sample or stream handles are
 * set. Samples and streams play on a free channel, and its number is kept so that pan, volume,
 * stop and pause can find it later; the channel check guards samples against that channel having
 * been reused. A stream's end shows only through QueryProgress, which records it in m_streamEnded
 * for IsPlaying to read.
 */
#include "audio/sound_clip.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/audio_guard.h"

using plat::Audio;
using plat::GuardedAudioCall;
using plat::kAudioFreeChannel;
using plat::kAudioLoopNormal;
using plat::kAudioLoopOff;

namespace {

// Samples: from memory; 8-bit unsigned mono is what raw data would be.
constexpr unsigned kSampleLoadMode = plat::kAudioLoadMemory | plat::kAudioUnsigned | plat::kAudioMono |
                                     plat::kAudio8Bits | kAudioLoopOff;
// Modules load with normal looping, from memory or from a file. Play and SetLooping then apply the
// looping the caller asks for.
constexpr unsigned kSongMemoryMode = plat::kAudioLoadMemory | kAudioLoopNormal;
constexpr unsigned kSongFileMode = kAudioLoopNormal;

unsigned LoopMode(bool loop) { return loop ? kAudioLoopNormal : kAudioLoopOff; }

// Percent to the library's 0..255, in single precision as the device did it:
// 100 % must give 255. Values outside the percent range (a settings file can
// hold anything) are held to its ends first: the library takes 0..255 only,
// and a huge value would overflow the arithmetic.
int VolumeByte(int volume) { return static_cast<int>(static_cast<float>(std::clamp(volume, 0, 100)) * 2.55f); }
// -100 gives 0 and 0 gives 127 (100 × 1.275 = 127.5, truncated). Out-of-range values are held to
// -100..100 first.
int PanByte(int pan) { return static_cast<int>(static_cast<float>(std::clamp(pan, -100, 100) + 100) * 1.275f); }

bool IsStreamPath(const char* path) {
  // A case-sensitive substring test anywhere in the path: "Theme.OGG" opens as a module, while
  // "a.mp3x" opens as a stream.
  return std::strstr(path, ".mp3") || std::strstr(path, ".ogg") || std::strstr(path, ".wma");
}

}  // namespace

bool SoundClip::ChannelCheckPasses() const {
  if (!m_sample || m_channel == -1) return false;
  const int channel = m_channel;
  plat::AudioSample* const none = nullptr;
  // A faulting query returns null, which never equals a loaded sample, so a fault fails the check.
  return GuardedAudioCall([&] { return Audio().FSOUND_GetCurrentSample(channel); }, none) == m_sample;
}

bool SoundClip::LoadSample(const void* data, u32 size) {
  Release();
  // The fallback is the current m_sample, which Release has just cleared for an unshared clip, so
  // a fault reads as a failed load.
  m_sample = GuardedAudioCall(
      [&] { return Audio().FSOUND_Sample_Load(kAudioFreeChannel, data, kSampleLoadMode, 0, static_cast<int>(size)); },
      m_sample);
  return m_sample != nullptr;
}

bool SoundClip::LoadSong(const void* data, u32 size) {
  Release();
  m_song = GuardedAudioCall(
      [&] { return Audio().FMUSIC_LoadSongEx(data, 0, static_cast<int>(size), kSongMemoryMode, nullptr, 0); }, m_song);
  return m_song != nullptr;
}

bool SoundClip::OpenFile(const char* path) {
  Release();
  if (!path) return false;
  if (IsStreamPath(path)) {
    m_stream = GuardedAudioCall([&] { return Audio().FSOUND_Stream_Open(path, 0, 0, 0); }, m_stream);
    return m_stream != nullptr;
  }
  m_song = GuardedAudioCall([&] { return Audio().FMUSIC_LoadSongEx(path, 0, 0, kSongFileMode, nullptr, 0); }, m_song);
  return m_song != nullptr;
}

// A shared clip frees nothing and keeps its handles, because the cached clip it copied owns them.
// A song is stopped before it is freed. The channel goes back to -1 because the library may hand
// that number to another sound.
void SoundClip::Release() {
  if (m_shared) return;
  if (m_song) {
    GuardedAudioCall([&] { Audio().FMUSIC_StopSong(m_song); });
    GuardedAudioCall([&] { Audio().FMUSIC_FreeSong(m_song); });
  }
  if (m_sample) {
    GuardedAudioCall([&] { Audio().FSOUND_Sample_Free(m_sample); });
    m_channel = -1;
  }
  if (m_stream) {
    GuardedAudioCall([&] { Audio().FSOUND_Stream_Close(m_stream); });
    m_channel = -1;
  }
  m_song = nullptr;
  m_sample = nullptr;
  m_stream = nullptr;
}

void SoundClip::Play(bool loop) {
  if (m_sample) {
    // If no channel is free, the library returns -1 and the sample branch stops before setting a
    // loop mode. A fault keeps the previous channel number.
    m_channel = GuardedAudioCall([&] { return Audio().FSOUND_PlaySound(kAudioFreeChannel, m_sample); }, m_channel);
    if (m_channel == -1) return;
    GuardedAudioCall([&] { Audio().FSOUND_SetLoopMode(m_channel, LoopMode(loop)); });
  }
  if (m_song) {
    GuardedAudioCall([&] { Audio().FMUSIC_PlaySong(m_song); });
    GuardedAudioCall([&] { Audio().FMUSIC_SetLooping(m_song, loop); });
  }
  if (m_stream) {
    // Resetting the time and the ended flag makes IsPlaying report true until a later
    // QueryProgress sees the channel stop.
    m_streamTime = 0;
    m_streamEnded = 0;
    m_channel = GuardedAudioCall([&] { return Audio().FSOUND_Stream_Play(kAudioFreeChannel, m_stream); }, m_channel);
    if (!loop) GuardedAudioCall([&] { Audio().FSOUND_Stream_SetLoopCount(m_stream, 0); });
  }
}

void SoundClip::SetLooping(bool loop) {
  // The mode is set on the sample itself, not on its channel, so it applies to later plays.
  if (m_sample) GuardedAudioCall([&] { Audio().FSOUND_Sample_SetMode(m_sample, LoopMode(loop)); });
  if (m_song) GuardedAudioCall([&] { Audio().FMUSIC_SetLooping(m_song, loop); });
  if (m_stream) {
    if (loop) {
      // Looping needs both an endless loop count (-1) and the normal loop mode. A count of 0 alone
      // is enough to stop looping.
      GuardedAudioCall([&] { Audio().FSOUND_Stream_SetLoopCount(m_stream, -1); });
      GuardedAudioCall([&] { Audio().FSOUND_Stream_SetMode(m_stream, kAudioLoopNormal); });
    } else {
      GuardedAudioCall([&] { Audio().FSOUND_Stream_SetLoopCount(m_stream, 0); });
    }
  }
}

void SoundClip::SetPan(int pan) {
  if (!ChannelCheckPasses()) return;
  GuardedAudioCall([&] { Audio().FSOUND_SetPan(m_channel, PanByte(pan)); });
}

void SoundClip::SetVolume(int volume, bool master) {
  const int v = VolumeByte(volume);
  if (master) {
    // Master changes only the library's effects master volume and leaves this clip's channel
    // alone.
    GuardedAudioCall([&] { Audio().FSOUND_SetSFXMasterVolume(v); });
    return;
  }
  if (m_sample) {
    if (!ChannelCheckPasses()) return;
    // A sample's volume is set only while it is still playing on its own channel. A stream's
    // volume goes to its channel without that check.
    if (GuardedAudioCall([&] { return Audio().FSOUND_IsPlaying(m_channel); }, 0) == 1)
      GuardedAudioCall([&] { Audio().FSOUND_SetVolume(m_channel, v); });
  }
  if (m_song) GuardedAudioCall([&] { Audio().FMUSIC_SetMasterVolume(m_song, v); });
  if (m_stream) GuardedAudioCall([&] { Audio().FSOUND_SetVolume(m_channel, v); });
}

void SoundClip::Stop() {
  if (m_song) GuardedAudioCall([&] { Audio().FMUSIC_StopSong(m_song); });
  if (m_sample) {
    if (!ChannelCheckPasses()) return;
    GuardedAudioCall([&] { Audio().FSOUND_StopSound(m_channel); });
  }
  if (m_stream) GuardedAudioCall([&] { Audio().FSOUND_Stream_Stop(m_stream); });
}

void SoundClip::Pause() {
  if (m_song) GuardedAudioCall([&] { Audio().FMUSIC_SetPaused(m_song, true); });
  if (m_sample) {
    if (!ChannelCheckPasses()) return;
    GuardedAudioCall([&] { Audio().FSOUND_SetPaused(m_channel, true); });
  }
  if (m_stream) GuardedAudioCall([&] { Audio().FSOUND_SetPaused(m_channel, true); });
}

void SoundClip::Resume() {
  if (m_song) GuardedAudioCall([&] { Audio().FMUSIC_SetPaused(m_song, false); });
  if (m_sample) {
    if (!ChannelCheckPasses()) return;
    GuardedAudioCall([&] { Audio().FSOUND_SetPaused(m_channel, false); });
  }
  if (m_stream) GuardedAudioCall([&] { Audio().FSOUND_SetPaused(m_channel, false); });
}

bool SoundClip::IsPlaying() const {
  bool playing = false;
  if (m_sample && m_channel != -1)
    playing = ChannelCheckPasses() && GuardedAudioCall([&] { return Audio().FSOUND_IsPlaying(m_channel); }, 0) == 1;
  // Later branches overwrite earlier ones, so a stream's flag wins over a song's. A faulting
  // FMUSIC_IsFinished counts as finished.
  if (m_song) playing = !GuardedAudioCall([&] { return Audio().FMUSIC_IsFinished(m_song); }, true);
  if (m_stream) playing = !m_streamEnded;
  return playing;
}

void SoundClip::CopyShared(const SoundClip& source) {
  m_song = source.m_song;
  m_sample = source.m_sample;
  m_stream = source.m_stream;
  m_channel = source.m_channel;
  m_streamTime = source.m_streamTime;
  m_streamEnded = source.m_streamEnded;
  // The tags are not copied, so callers set their own. m_shared turns Release into a no-op for
  // this copy.
  m_shared = 1;
}

void SoundClip::JumpToFraction(float fraction) {
  if (!m_song) return;
  const int orders = GuardedAudioCall([&] { return Audio().FMUSIC_GetNumOrders(m_song); }, 0);
  if (orders <= 0) return;
  // With 40 orders, a fraction of 0.5 gives order 20. A fraction of 1.0 gives 40, which is held to
  // 39, and a negative fraction gives 0.
  int order = static_cast<int>(fraction * static_cast<float>(orders));
  if (order < 0) order = 0;
  if (order >= orders) order = orders - 1;
  GuardedAudioCall([&] { Audio().FMUSIC_SetOrder(m_song, order); });
}

bool SoundClip::GetSpectrum(float* bands) const {
  if (!bands) return false;
  // bands must hold kAudioSpectrumBands floats. Zeroing them first means every false return leaves
  // zeros behind.
  std::memset(bands, 0, sizeof(float) * plat::kAudioSpectrumBands);
  plat::AudioDspUnit* const none = nullptr;
  plat::AudioDspUnit* unit = GuardedAudioCall([] { return Audio().FSOUND_DSP_GetFFTUnit(); }, none);
  if (!unit) return false;
  if (!GuardedAudioCall([&] { return Audio().FSOUND_DSP_GetActive(unit); }, false))
    GuardedAudioCall([&] { Audio().FSOUND_DSP_SetActive(unit, true); });
  const float* const noBands = nullptr;
  const float* spectrum = GuardedAudioCall([] { return Audio().FSOUND_DSP_GetSpectrum(); }, noBands);
  if (!spectrum) return false;
  std::memcpy(bands, spectrum, sizeof(float) * plat::kAudioSpectrumBands);
  return true;
}

SoundClipProgress SoundClip::QueryProgress() {
  SoundClipProgress p;
  if (m_sample && ChannelCheckPasses()) {
    p.position = static_cast<int>(GuardedAudioCall([&] { return Audio().FSOUND_GetCurrentPosition(m_channel); }, 0u));
    p.length = GuardedAudioCall([&] { return Audio().FSOUND_Sample_GetLength(m_sample); }, 0);
  }
  if (m_song) {
    p.position = GuardedAudioCall([&] { return Audio().FMUSIC_GetOrder(m_song); }, 0);
    p.length = GuardedAudioCall([&] { return Audio().FMUSIC_GetNumOrders(m_song); }, 0);
    p.tempo = GuardedAudioCall([&] { return Audio().FMUSIC_GetBPM(m_song); }, 0);
  }
  if (m_stream) {
    p.position = GuardedAudioCall([&] { return Audio().FSOUND_Stream_GetTime(m_stream); }, 0);
    p.length = GuardedAudioCall([&] { return Audio().FSOUND_Stream_GetLengthMs(m_stream); }, 0);
    m_streamTime = static_cast<float>(p.position) / 1000.0f;
    // A channel of -1 counts as ended, while a faulting IsPlaying query counts as still playing
    // (fallback 1).
    const int playing = m_channel == -1 ? 0 : GuardedAudioCall([&] { return Audio().FSOUND_IsPlaying(m_channel); }, 1);
    m_streamEnded = playing == 1 ? 0 : 1;
  }
  // For a stream at 1500 ms of 3000 ms, the fraction is 0.5 and m_streamTime is 1.5. With an
  // unknown length of 0, the fraction stays 0.
  if (p.length > 0) p.fraction = static_cast<float>(p.position) / static_cast<float>(p.length);
  return p;
}
