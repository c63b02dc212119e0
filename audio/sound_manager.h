// SoundManager: the one object through which the game plays sound effects and
// music (g_soundManager).
//
// Owns a cache of effect clips (keys "sound\<file>", loaded from data.pak), a
// cache of music modules loaded by name from a pak (the game's own music
// never uses it), and one clip for music opened from a file (all of the
// game's music). It starts and stops the audio output, keeps the effects and
// music volumes (0..100), and pauses everything while the window is inactive.
// Only one piece of music plays at a time. Single-threaded: the game's thread
// makes every call.
//
// The playlist and instance operations at the end are complete but nothing in
// the game calls them.
#pragma once

#include "audio/sound_clip.h"
#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "engine/resources/resource_cache.h"

class SoundManager {
 public:
  static constexpr float kMinVersion = 3.72f;
  static constexpr int kChannels = 36;
  static constexpr int kRetriesPerRate = 3;
  static constexpr u32 kRetrySleepMs = 100;
  static constexpr int kRateCount = 8;

  SoundManager();
  ~SoundManager();
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  // 0, or E_FAIL when no output could be started.
  HRESULT Init(bool keepOutput, int rate, bool keepMixer);
  // 1 when not initialised, else 0.
  HRESULT Shutdown();
  bool IsInitialised() const { return m_initialised != 0; }

  HRESULT PreloadSound(const String& name, const char* pakPath);
  // 0 newly loaded, 1 cached, or the load's failure. volume 100 means the
  // effects volume.
  HRESULT PlaySample(const String& name, const char* pakPath, bool loop, int pan, int volume);
  bool IsSoundPlaying(const String& key);
  HRESULT StopSound(const String& key);
  HRESULT StopAllSounds();
  // 1 when that music already plays (and force is off), 0 when it started.
  HRESULT PlayMusic(const char* name, const char* pakPath, bool loop, bool force);
  HRESULT PauseAll();
  HRESULT ResumeAll();
  HRESULT SetSoundVolume(int volume);
  HRESULT SetMusicVolume(int volume);

  // --- operations the game does not call ---
  HRESULT ReleaseSound(const String& name);
  // Plays a cached sample as a shared copy in the instance list, tagged.
  HRESULT PlayInstance(const String& name, const char* pakPath, bool loop, int pan, int volume, u32 tag1, u32 tag2,
                       int* channel);
  // Channel -1 and tags 0 match every instance. 0 when one matched, else 1.
  HRESULT SetInstanceVolumeAndPan(int channel, u32 tag1, u32 tag2, int volume, int pan);
  HRESULT StopInstances(int channel, u32 tag1, u32 tag2);
  // A null name stops the current music.
  HRESULT StopMusic(const char* name);
  HRESULT JumpMusic(float fraction);
  bool GetSpectrum(float* bands);
  HRESULT AddTrack(const char* name, const char* pakPath, bool loop);
  HRESULT PlayTrack(i32 index);
  HRESULT StopPlaylist();
  // Moves on when the current track has finished; 1 when nothing changed.
  HRESULT UpdatePlaylist();
  HRESULT NextTrack();
  bool IsMusicFinished();
  i32 CurrentTrack() const { return m_currentTrack; }
  i32 TrackCount() const { return m_playlistNames.m_count; }
  String CurrentTrackName() const;

  ResourceCache m_sampleCache;
  ResourceCache m_musicCache;
  GrowArray<String> m_playlistNames;
  GrowArray<String> m_playlistPakPaths;
  i32 m_playlistActive = 0;
  i32 m_currentTrack = 0;
  u8 m_initialised = 0;
  i32 m_effectsVolume = 100;
  i32 m_musicVolume = 100;
  String m_currentMusic;
  i32 m_paused = 0;
  SoundClip* m_fileMusic = nullptr;
  u8 m_trackEnded = 0;
  u8 m_playlistLooping = 0;
  GrowArray<SoundClip> m_instances;

 private:
  // Both live in sound_manager.cpp with the music operations that use them.
  void DeleteFileMusic();
  SoundClip* CurrentMusicClip();
};

extern SoundManager g_soundManager;

// Calls fn(SoundClip&) for every clip a cache holds.
template <typename Fn>
void ForEachClip(ResourceCache& cache, Fn&& fn) {
  const i32 count = cache.Count();
  for (i32 i = 0; i < count; ++i)
    if (auto* clip = static_cast<SoundClip*>(cache.HandleAt(i))) fn(*clip);
}
