// The sound effects a test's program plays, by file name: a recording audio
// backend stands in for the real one, and each sample it is asked to play is
// named after the sound manager's cache entry that holds it ("sound\click.wav"
// is reported as "click.wav"). Nothing is heard.
//
// The game plays effects only with its "Sound" setting on and after
// InitSound (which starts the output on this backend). Effects of the same
// name closer than 75 ms are dropped by the game's replay throttle: a test
// counting repeats advances the clock between them.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "audio/sound_clip.h"
#include "audio/sound_manager.h"
#include "platform/audio/recording_audio_backend.h"

namespace testing_support {

// The name of the sound manager's effect that holds the sample, without its
// "sound\" folder; "" when no cached effect holds it.
inline std::string EffectNameOfSample(const plat::AudioSample* sample) {
  ResourceCache& cache = g_soundManager.m_sampleCache;
  for (i32 i = 0; i < cache.Count(); ++i) {
    const auto* clip = static_cast<const SoundClip*>(cache.HandleAt(i));
    if (!clip || clip->m_sample != sample) continue;
    std::string name = cache.NameAt(i).CStr();
    const std::string prefix = "sound\\";
    return name.compare(0, prefix.size(), prefix) == 0 ? name.substr(prefix.size()) : name;
  }
  return std::string();
}

// Installs its backend for its lifetime (and the SDL backend after it):
// make it before the program starts its sound and let it outlive the
// program's sound shutdown.
class SoundRecorder {
 public:
  SoundRecorder() { backend.sampleLabeller = EffectNameOfSample; }
  SoundRecorder(const SoundRecorder&) = delete;
  SoundRecorder& operator=(const SoundRecorder&) = delete;

  // Every effect started since the last Clear, in order.
  const std::vector<std::string>& Played() const { return backend.played; }
  int Count(const std::string& name) const {
    return static_cast<int>(std::count(backend.played.begin(), backend.played.end(), name));
  }
  void Clear() { backend.played.clear(); }

  plat::RecordingAudioBackend backend;

 private:
  plat::ScopedAudioBackend m_installed{&backend};
};

}  // namespace testing_support
