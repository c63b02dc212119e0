// GameSound: the game object's side of sound: (re)starting the output from
// the audio settings, effects by file name with a replay throttle, and music
// files from the "music" folder beside the program.
//
// The game object owns one and forwards its InitSound, PlaySound, PlayMusic
// and StopSoundByName here; it supplies its settings and its fatal-error path
// through GameSoundHost. Effects are looked up as "sound\<name>" in data.pak.
#pragma once

#include "audio/replay_throttle.h"
#include "platform/types.h"

// The game object's audio settings, as the menus leave them.
struct GameSoundSettings {
  bool soundOn = true;
  bool musicOn = true;
  bool stereo = true;
  bool logOn = false;
  i32 playbackRate = 2;  // index into 8000, 11025, 16000, 22050, 32000, 44100 Hz
  i32 soundVolume = 100;
  i32 musicVolume = 100;
  const char* pakPath = nullptr;  // the game's data.pak
};

class GameSoundHost {
 public:
  virtual ~GameSoundHost() = default;
  virtual const GameSoundSettings& SoundSettings() const = 0;
  // Logs and keeps the error for the error box, and ends the game.
  virtual void ReportFatalError(const char* message) = 0;
};

class GameSound {
 public:
  explicit GameSound(GameSoundHost& host) : m_host(host) {}

  // Output rate for a "Playback Rate" setting; 16000 for an unknown index.
  static int PlaybackRateHz(i32 index);

  void InitSound();
  void PlaySound(const char* name, bool preloadOnly, bool loop);
  // True when the music plays (also when it already did).
  bool PlayMusic(const char* name, int unused, bool loop);
  void StopSoundByName(const char* name);

  ReplayThrottle m_throttle;

 private:
  GameSoundHost& m_host;
};
