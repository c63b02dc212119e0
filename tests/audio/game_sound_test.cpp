/*
 * Tests GameSound against the recording backend of the SoundTest fixture. FakeHost hands GameSound
 * its settings and collects the fatal errors it reports. The global log file is buffered so each
 * test can read back what was logged. The tests cover picking the output rate, starting up and
 * failing to start, the per-name limit on replaying an effect, preloading, running out of memory,
 * and opening music. Several tests clear backend.calls after InitSound so that only the calls of
 * the step under test are compared.
 */
#include "audio/game_sound.h"

#include <string>

#include "audio/sound_factory.h"
#include "audio_test_support.h"
#include "engine/base/log_file.h"
#include "support/sound_recorder.h"

namespace {

using testing_support::Calls;

// Settings that the tests change before or between calls; fatal errors are kept in the order they
// were reported.
class FakeHost : public GameSoundHost {
 public:
  const GameSoundSettings& SoundSettings() const override { return settings; }
  void ReportFatalError(const char* message) override { errors.push_back(message); }

  GameSoundSettings settings;
  std::vector<std::string> errors;
};

class GameSoundTest : public testing_support::SoundTest {
 protected:
  // g_logFile is global, so the log is pointed into the temporary folder and buffered here, and
  // the destructor undoes both for the next test.
  GameSoundTest() {
    host.settings.pakPath = "data.pak";
    m_logPath = dir.Host("log.txt");
    g_logFile.SetPath(m_logPath.c_str());
    g_logFile.SetBuffering(true);
  }
  ~GameSoundTest() override {
    g_logFile.SetPath(nullptr);
    g_logFile.SetBuffering(false);
  }

  std::string Log() const { return g_logFile.BufferedText(); }

  FakeHost host;
  // Declared after host because members are built in declaration order and GameSound is
  // constructed from a reference to host.
  GameSound sound{host};

 private:
  std::string m_logPath;
};

// An effects factory that always runs out of memory.
class OutOfMemoryFactory : public ResourceFactory {
 public:
  HRESULT Create(const String&, void**, const char*) override { return E_OUTOFMEMORY; }
  HRESULT Destroy(const String&, void*) override { return S_OK; }
};

// Settings 0..5 index the rate table (3 gives 22050); 6 and -1 both fall back to 16000.
TEST(GameSoundRates, PlaybackRateSettingPicksTheOutputRate) {
  const int expected[] = {8000, 11025, 16000, 22050, 32000, 44100};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(GameSound::PlaybackRateHz(i), expected[i]);
  EXPECT_EQ(GameSound::PlaybackRateHz(6), 16000);
  EXPECT_EQ(GameSound::PlaybackRateHz(-1), 16000);
}

TEST_F(GameSoundTest, InitSoundStartsAtTheSettingsRateAndLogsTheOutput) {
  host.settings.playbackRate = 3;
  host.settings.stereo = false;
  host.settings.logOn = true;
  host.settings.soundVolume = 33;
  host.settings.musicVolume = 50;
  sound.InitSound();
  EXPECT_TRUE(g_soundManager.IsInitialised());
  EXPECT_EQ(backend.CallsStartingWith("FSOUND_SetMixer"), (Calls{"FSOUND_SetMixer(8)"}));
  // Setting 3 with stereo off reaches the backend as 22050 Hz with 36 channels.
  EXPECT_EQ(backend.CallsStartingWith("FSOUND_Init"), (Calls{"FSOUND_Init(22050, 36, 0)"}));
  EXPECT_EQ(backend.CallsStartingWith("FSOUND_SetSFXMasterVolume"), (Calls{"FSOUND_SetSFXMasterVolume(84)"}));
  EXPECT_EQ(g_soundManager.m_musicVolume, 50);
  const std::string log = Log();
  EXPECT_NE(log.find("FMOD 3.75\nDriver: recording\nFreq: 22050 Hz Samples: 256 Channels: 36\n"), std::string::npos)
      << log;
  EXPECT_NE(log.find("Sound 22050hz 36ch [recording]\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Initialized sound system 0.00s.\n"), std::string::npos) << log;
}

TEST_F(GameSoundTest, WithoutADeviceTheGameRunsSilentAfterOneLogLine) {
  host.settings.playbackRate = 3;
  host.settings.stereo = false;
  // Enough failed results are queued that every start attempt fails; the fake clock makes the
  // waits between retries free.
  for (int i = 0; i < 24; ++i) backend.QueueResult("FSOUND_Init", 0);
  sound.InitSound();
  EXPECT_FALSE(g_soundManager.IsInitialised());
  EXPECT_EQ(Log(), "Sound init failed.  Freq 22050  Stereo 0\n");
  EXPECT_TRUE(backend.CallsStartingWith("FSOUND_SetSFXMasterVolume").empty());
}

TEST_F(GameSoundTest, InitSoundWithSoundAndMusicOffOnlyShutsDown) {
  host.settings.soundOn = false;
  host.settings.musicOn = false;
  sound.InitSound();
  EXPECT_TRUE(backend.CallsStartingWith("FSOUND_Init").empty());
  EXPECT_FALSE(g_soundManager.IsInitialised());
}

// The "Sound ..." summary is logged only while logOn is set, but the output description beginning
// "FMOD 3.75" is logged either way.
TEST_F(GameSoundTest, DebugLinesNeedTheLogSwitch) {
  host.settings.logOn = false;
  sound.InitSound();
  EXPECT_EQ(Log().find("Sound "), std::string::npos);
  EXPECT_NE(Log().find("FMOD 3.75"), std::string::npos) << "the output line is not a debug line";
}

// Each case uses new names, so no case is throttled by the plays of an earlier case.
TEST_F(GameSoundTest, TheSameEffectStartsAtMostOncePer75Ms) {
  struct Case {
    const char* name;
    const char* first;
    const char* second;
    u64 gapMs;
    size_t plays;
  };
  const Case cases[] = {
      {"50 ms apart", "a.wav", "a.wav", 50, 1},
      {"80 ms apart", "b.wav", "b.wav", 80, 2},
      {"two names 10 ms apart", "d.wav", "e.wav", 10, 2},
  };
  sound.InitSound();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddFile(std::string("sound\\") + c.first);
    AddFile(std::string("sound\\") + c.second);
    backend.calls.clear();
    sound.PlaySound(c.first, false, false);
    clock.AdvanceMs(c.gapMs);
    sound.PlaySound(c.second, false, false);
    EXPECT_EQ(backend.CallsStartingWith("FSOUND_PlaySound").size(), c.plays);
  }
}

// Plays happen at 0, 80 and 130 ms; the third comes only 50 ms after the second allowed play, so
// it is refused even though it is 130 ms after the first.
TEST_F(GameSoundTest, AnAllowedPlayRestartsTheNamesClock) {
  sound.InitSound();
  AddFile("sound\\f.wav");
  sound.PlaySound("f.wav", false, false);
  clock.AdvanceMs(80);
  sound.PlaySound("f.wav", false, false);
  clock.AdvanceMs(50);
  sound.PlaySound("f.wav", false, false);
  EXPECT_EQ(backend.CallsStartingWith("FSOUND_PlaySound").size(), 2u);
}

TEST_F(GameSoundTest, EffectsPlayFromTheSoundFolderOfThePakCentredAtTheEffectsVolume) {
  host.settings.soundVolume = 60;
  sound.InitSound();
  AddFile("sound\\click.wav");
  backend.calls.clear();
  // The volume setting of 60 reaches SetVolume as 153, and the effect is panned to 127.
  sound.PlaySound("click.wav", false, true);
  EXPECT_EQ(backend.calls,
            (Calls{"FSOUND_Sample_Load(-1, <8 bytes>, 0x80A9, 0, 8)", "FSOUND_PlaySound(-1, sample1)",
                   "FSOUND_SetLoopMode(0, 0x2)", "FSOUND_GetCurrentSample(0)", "FSOUND_IsPlaying(0)",
                   "FSOUND_SetVolume(0, 153)", "FSOUND_GetCurrentSample(0)", "FSOUND_SetPan(0, 127)"}));
  EXPECT_TRUE(g_soundManager.IsSoundPlaying(String("sound\\click.wav")));
  sound.StopSoundByName("click.wav");
  EXPECT_EQ(backend.calls.back(), "FSOUND_StopSound(0)");
}

TEST_F(GameSoundTest, NothingPlaysWithSoundOffOrWithoutAName) {
  sound.InitSound();
  AddFile("sound\\g.wav");
  backend.calls.clear();
  // A null name and both kinds of call made with sound off all return before anything reaches the
  // backend.
  sound.PlaySound(nullptr, false, false);
  host.settings.soundOn = false;
  sound.PlaySound("g.wav", false, false);
  sound.PlaySound("g.wav", true, false);
  EXPECT_TRUE(backend.calls.empty());
}

TEST_F(GameSoundTest, PreloadLoadsWithoutPlayingOrThrottling) {
  sound.InitSound();
  AddFile("sound\\h.wav");
  backend.calls.clear();
  // The preload loads the sample without playing it and does not start the throttle, so the play
  // straight after it is not refused.
  sound.PlaySound("h.wav", true, false);
  sound.PlaySound("h.wav", false, false);
  EXPECT_EQ(backend.CallsStartingWith("FSOUND_Sample_Load").size(), 1u);
  EXPECT_EQ(backend.CallsStartingWith("FSOUND_PlaySound").size(), 1u);
}

TEST_F(GameSoundTest, RunningOutOfMemoryForAnEffectIsFatalForPlayAndPreload) {
  sound.InitSound();
  OutOfMemoryFactory oom;
  g_soundManager.m_sampleCache.SetFactory(&oom);
  sound.PlaySound("big.wav", false, false);
  sound.PlaySound("huge.wav", true, false);
  // The factory is put back before checking, because ResetManager does not restore the global
  // cache's factory.
  g_soundManager.m_sampleCache.SetFactory(&g_soundFactory);
  EXPECT_EQ(host.errors,
            (std::vector<std::string>{"Out of memory.\r\nError code 0x21036.", "Out of memory.\r\nError code 0x21036."}));
}

TEST_F(GameSoundTest, MusicComesFromTheMusicFolderBesideTheProgram) {
  sound.InitSound();
  backend.calls.clear();
  EXPECT_TRUE(sound.PlayMusic("Rust.it", 0, true));
  const std::string path = plat::Narrow(dir.Program().c_str()) + "\\music\\Rust.it";
  EXPECT_EQ(backend.calls.front(), "FMUSIC_LoadSongEx(\"" + path + "\", 0, 0, 0x2, null, 0)");
  // A second request for the song already playing succeeds without opening it again.
  EXPECT_TRUE(sound.PlayMusic("Rust.it", 0, true)) << "already playing counts as success";
  // A queued zero makes the next stream open fail, so the mp3 request returns false.
  backend.QueueResult("FSOUND_Stream_Open", 0);
  EXPECT_FALSE(sound.PlayMusic("halvorin - tidewane - 07 - rust.mp3", 0, true));
  EXPECT_FALSE(sound.PlayMusic(nullptr, 0, true));
  host.settings.musicOn = false;
  EXPECT_FALSE(sound.PlayMusic("Rust.it", 0, true));
}

}  // namespace

TEST_F(GameSoundTest, TheRecordingBackendNamesPlayedSamplesAfterTheirCacheEntries) {
  sound.InitSound();
  AddFile("sound\\click.wav");
  AddFile("sound\\Panel1.wav");
  sound.PlaySound("click.wav", false, false);
  // The labeller is set only after the first click play, so that entry keeps its handle name
  // "sample1"; missing.wav has no file and so adds nothing to played.
  backend.sampleLabeller = testing_support::EffectNameOfSample;
  sound.PlaySound("Panel1.wav", false, false);
  clock.AdvanceMs(80);
  sound.PlaySound("click.wav", false, false);
  sound.PlaySound("missing.wav", false, false);
  // Before the labeller was set the handle's own name stands.
  EXPECT_EQ(backend.played, (std::vector<std::string>{"sample1", "Panel1.wav", "click.wav"}));
  EXPECT_EQ(testing_support::EffectNameOfSample(nullptr), "");
}
