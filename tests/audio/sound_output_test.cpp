// The sound code over the real SDL backend, end to end: SDL's dummy driver
// stands in for a sound card, an unknown driver for a machine without one.
#include <cstdlib>
#include <string>

#include "audio/game_sound.h"
#include "audio_test_support.h"
#include "engine/base/log_file.h"
#include "platform/audio/sdl_audio_backend.h"
#include "support/audio_fixtures.h"

namespace {

// A host that hands the sound code its settings and ignores fatal errors, so a failed start-up is
// checked through the log instead.
class OutputHost : public GameSoundHost {
 public:
  const GameSoundSettings& SoundSettings() const override { return settings; }
  void ReportFatalError(const char*) override {}
  GameSoundSettings settings;
};

class SoundOutputTest : public testing_support::SoundTest {
 protected:
  // The driver variable is saved here because each test sets it and the destructor puts it back.
  // The log is buffered so that Log can read what start-up wrote.
  SoundOutputTest() {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    m_hadDriver = before != nullptr;
    if (before) m_driverBefore = before;
    m_logPath = dir.Host("log.txt");
    g_logFile.SetPath(m_logPath.c_str());
    g_logFile.SetBuffering(true);
    host.settings.pakPath = "data.pak";
    host.settings.playbackRate = 1;
  }
  ~SoundOutputTest() override {
    ResetManager();  // while the SDL backend is still the one installed
    g_logFile.SetPath(nullptr);
    g_logFile.SetBuffering(false);
    if (m_hadDriver) setenv("SDL_AUDIODRIVER", m_driverBefore.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }

  // Tests print this on failure to show what start-up reported.
  std::string Log() const { return g_logFile.BufferedText(); }

  plat::SdlAudioBackend sdl;
  plat::ScopedAudioBackend useSdl{&sdl};
  OutputHost host;
  GameSound sound{host};

 private:
  bool m_hadDriver = false;
  std::string m_driverBefore;
  std::string m_logPath;
};

TEST_F(SoundOutputTest, OnTheDummyDriverEffectsLoadFromTheProgramFolderAndPlay) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::vector<uint8_t> wav =
      testing_support::MakeWav(11025, 1, 8, testing_support::Sine(11025, 11025, 440, 0.5));
  AddFile("sound\\boom.wav", std::string(wav.begin(), wav.end()));
  sound.InitSound();
  ASSERT_TRUE(g_soundManager.IsInitialised()) << Log();
  EXPECT_NE(Log().find("Driver: dummy\nFreq: 11025 Hz"), std::string::npos) << Log();
  sound.PlaySound("boom.wav", false, false);
  EXPECT_TRUE(g_soundManager.IsSoundPlaying(String("sound\\boom.wav")));
  sound.StopSoundByName("boom.wav");
  EXPECT_FALSE(g_soundManager.IsSoundPlaying(String("sound\\boom.wav")));
}

// An unknown driver makes every rate fail, so start-up writes one failure line showing mono as
// asked, and later calls stay silent.
TEST_F(SoundOutputTest, WithoutASoundDeviceTheGameStartsSilentAfterTheRetries) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  host.settings.stereo = false;
  sound.InitSound();
  EXPECT_FALSE(g_soundManager.IsInitialised());
  EXPECT_EQ(Log(), "Sound init failed.  Freq 11025  Stereo 0\n");
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  EXPECT_EQ(now.QuadPart / 1000000, 1600) << "8 rates, 3 tries each, 100 ms between tries";
  sound.PlaySound("boom.wav", false, false);  // silent, and no harm done
  EXPECT_FALSE(sound.PlayMusic("Rust.it", 0, true)) << "no module file there";
}

}  // namespace
