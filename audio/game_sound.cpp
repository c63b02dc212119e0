/*
 * Connects the game object's audio settings and requests to the global sound manager. InitSound
 * restarts the output from the settings and logs what the library reports. PlaySound puts effect
 * names under the sound folder and passes them through the replay throttle to the sample cache.
 * PlayMusic opens files from the music folder beside the program, and StopSoundByName stops a
 * cached effect by the same key. Each method reads the settings from the host when it is called,
 * and every library query goes through GuardedAudioCall with a fallback value.
 */
#include "audio/game_sound.h"

#include <cstdio>

#include "audio/sound_manager.h"
#include "engine/base/debug_log.h"
#include "engine/base/log_file.h"
#include "engine/base/program_paths.h"
#include "engine/base/timer.h"
#include "engine/framework/error_report.h"
#include "engine/resources/resource_requests.h"
#include "platform/audio/audio_guard.h"

using plat::Audio;
using plat::GuardedAudioCall;

namespace {

// Builds the cache key for an effect: "hit.wav" becomes "sound\hit.wav". PlaySound, preloads and
// StopSoundByName therefore all reach the same cache entry.
String SoundKey(const char* name) {
  String key("sound\\");
  key.Append(name);
  return key;
}

const char* DriverName() {
  // A faulting query yields driver 0 and a null name. The null becomes an empty string, so the %s
  // in the log lines never receives a null pointer.
  const int driver = GuardedAudioCall([] { return Audio().FSOUND_GetDriver(); }, 0);
  const char* const none = nullptr;
  const char* name = GuardedAudioCall([&] { return Audio().FSOUND_GetDriverName(driver); }, none);
  return name ? name : "";
}

}  // namespace

int GameSound::PlaybackRateHz(i32 index) {
  static const int kRates[] = {8000, 11025, 16000, 22050, 32000, 44100};
  // Indices 0..5 pick from the table, so index 2 gives 16000. Any other index, such as -1 or 6,
  // falls back to 16000.
  return index >= 0 && index < 6 ? kRates[index] : 16000;
}

void GameSound::InitSound() {
  const GameSoundSettings& s = m_host.SoundSettings();
  // The output is shut down on every call, so a call after a settings change restarts it with the
  // new rate and stereo flag. When sound and music are both off, it stays down.
  g_soundManager.Shutdown();
  if (!s.soundOn && !s.musicOn) return;
  Timer timer;

  if (!g_soundManager.IsInitialised()) {
    const int rate = PlaybackRateHz(s.playbackRate);
    // On failure only the rate and stereo flag are logged, and the volumes below are never
    // applied.
    if (FAILED(g_soundManager.Init(true, rate, s.stereo))) {
      g_logFile.Printf("Sound init failed.  Freq %d  Stereo %d\n", rate, s.stereo ? 1 : 0);
      return;
    }
    const float version = GuardedAudioCall([] { return Audio().FSOUND_GetVersion(); }, 0.0f);
    const char* driver = DriverName();
    const int outputRate = GuardedAudioCall([] { return Audio().FSOUND_GetOutputRate(); }, 0);
    const int samples = GuardedAudioCall([] { return Audio().FSOUND_GetMaxSamples(); }, 0);
    const int channels = GuardedAudioCall([] { return Audio().FSOUND_GetMaxChannels(); }, 0);
    g_logFile.Printf("FMOD %.2f\nDriver: %s\nFreq: %d Hz Samples: %d Channels: %d\n", static_cast<double>(version),
                     driver, outputRate, samples, channels);
  }

  // Applied after every start, because the restart above loses whatever volumes were set earlier.
  g_soundManager.SetSoundVolume(s.soundVolume);
  g_soundManager.SetMusicVolume(s.musicVolume);

  const int outputRate = GuardedAudioCall([] { return Audio().FSOUND_GetOutputRate(); }, 0);
  const int channels = GuardedAudioCall([] { return Audio().FSOUND_GetMaxChannels(); }, 0);
  DebugLog(g_logFile, s.logOn, "Sound %dhz %dch [%s]\n", outputRate, channels, DriverName());
  DebugLog(g_logFile, s.logOn, "Initialized sound system %.2fs.\n", static_cast<double>(timer.GetElapsedSeconds()));
}

void GameSound::PlaySound(const char* name, bool preloadOnly, bool loop) {
  const GameSoundSettings& s = m_host.SoundSettings();
  if (!name || !s.soundOn) return;
  const String key = SoundKey(name);
  HRESULT hr;
  if (preloadOnly) {
    hr = g_soundManager.PreloadSound(key, s.pakPath);
  } else {
    // Only real plays are throttled; preloads go straight to the cache. The throttle is keyed by
    // the bare name, not by the cache key.
    if (!m_throttle.Allow(String(name))) return;
    // Pan 0 and volume 100; PlaySample replaces 100 with the effects volume set in InitSound.
    hr = g_soundManager.PlaySample(key, s.pakPath, loop, 0, 100);
  }
  // A preload that runs out of memory is as fatal as a play that does.
  if (hr == E_OUTOFMEMORY) {
    char message[64];
    std::snprintf(message, sizeof message, kOutOfMemoryFormat, static_cast<int>(OomSound));
    m_host.ReportFatalError(message);
  }
}

bool GameSound::PlayMusic(const char* name, int /*unused*/, bool loop) {
  const GameSoundSettings& s = m_host.SoundSettings();
  if (!s.musicOn || !name) return false;
  String relative("music\\");
  relative.Append(name);
  String path;
  MakeProgramPath(path, relative.CStr(), false);
  // No pak path is passed, so the manager opens the file directly. A name that is already playing
  // returns S_FALSE, which still counts as played.
  const bool played = SUCCEEDED(g_soundManager.PlayMusic(path.CStr(), nullptr, loop, false));
  ResourceRequests::Note(relative.CStr(), played);
  return played;
}

void GameSound::StopSoundByName(const char* name) {
  if (!name) return;
  g_soundManager.StopSound(SoundKey(name));
}
