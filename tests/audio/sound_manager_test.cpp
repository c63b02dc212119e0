/*
 * Exercises the global SoundManager over the recording backend. It covers the start-up search over
 * output rates with retries, sleeps and registry overrides, as well as shutdown, the effects
 * cache, music from files and from a pak, pause and resume, tagged instances and the playlist.
 * Music and effects go through SoundClip, so the expected calls are the clip's own. Tests that
 * play first call Start, so that the log holds only what follows start-up.
 */
#include "audio/sound_manager.h"

#include <climits>

#include "audio_test_support.h"

namespace {

using testing_support::Calls;

class SoundManagerTest : public testing_support::SoundTest {
 protected:
  SoundManager& m = g_soundManager;

  // The FSOUND_Init calls made, in order.
  Calls InitCalls() const { return backend.CallsStartingWith("FSOUND_Init("); }
  // The counter is divided by 1,000,000 and compared with exact totals of 100 ms sleeps, so in
  // these tests it moves only when the manager sleeps.
  u64 SleptMs() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<u64>(now.QuadPart) / 1000000;
  }
  void Start() {
    ASSERT_EQ(m.Init(true, 22050, true), S_OK);
    backend.calls.clear();
  }
};

// The requested rate fails three times, with two sleeps between the tries. The search then moves
// without a sleep to the list's first rate, also 22050, which starts. Memory stats are read only
// after a start.
TEST_F(SoundManagerTest, MonoMixerAndTheRequestedRateTriedFirstThenTheList) {
  for (int i = 0; i < 3; ++i) backend.QueueResult("FSOUND_Init", 0);
  ASSERT_EQ(m.Init(true, 22050, false), S_OK);
  EXPECT_TRUE(m.IsInitialised());
  EXPECT_EQ(backend.calls, (Calls{"FSOUND_GetVersion()", "FSOUND_SetMixer(8)", "FSOUND_Init(22050, 36, 0)",
                                  "FSOUND_Init(22050, 36, 0)", "FSOUND_Init(22050, 36, 0)",
                                  "FSOUND_Init(22050, 36, 0)", "FSOUND_GetMemoryStats()"}));
  EXPECT_EQ(SleptMs(), 200u) << "two sleeps between the three tries of the first rate";
}

// After two queued failures the third try at 11025 starts, so no other rate is tried.
TEST_F(SoundManagerTest, ARateThatStartsOnItsThirdTryEndsTheSearch) {
  backend.QueueResult("FSOUND_Init", 0);
  backend.QueueResult("FSOUND_Init", 0);
  ASSERT_EQ(m.Init(false, 11025, true), S_OK);
  EXPECT_EQ(backend.CallsStartingWith("FSOUND_SetOutput"), (Calls{"FSOUND_SetOutput(1)"}));
  EXPECT_TRUE(backend.CallsStartingWith("FSOUND_SetMixer").empty());
  EXPECT_EQ(InitCalls(), (Calls(3, "FSOUND_Init(11025, 36, 0)")));
}

// The requested rate and the seven listed ones each fail three times, 24 tries in all. Two sleeps
// per rate make 16 sleeps, and nothing is read once every rate has failed.
TEST_F(SoundManagerTest, WithoutAnyOutputEveryRateIsTriedThreeTimesAndStartUpFails) {
  for (int i = 0; i < 24; ++i) backend.QueueResult("FSOUND_Init", 0);
  EXPECT_EQ(m.Init(true, 32000, true), E_FAIL);
  EXPECT_FALSE(m.IsInitialised());
  Calls expected;
  for (int rate : {32000, 22050, 16000, 11025, 8000, 44100, 48000, 32000})
    for (int i = 0; i < 3; ++i) expected.push_back("FSOUND_Init(" + std::to_string(rate) + ", 36, 0)");
  EXPECT_EQ(InitCalls(), expected);
  EXPECT_EQ(SleptMs(), 1600u) << "16 sleeps of 100 ms";
  EXPECT_TRUE(backend.CallsStartingWith("FSOUND_GetMemoryStats").empty());
}

// A version below the one the manager needs stops it before any other call.
TEST_F(SoundManagerTest, AnOldLibraryVersionFailsAtOnce) {
  backend.SetVersion(3.71f);
  EXPECT_EQ(m.Init(true, 22050, false), E_FAIL);
  EXPECT_EQ(backend.calls, (Calls{"FSOUND_GetVersion()"}));
}

// A frequency value under the current user's key replaces the requested rate, and a start on its
// first try ends the search.
TEST_F(SoundManagerTest, TheRegistryKeyWithOnlyAFrequencyStartsThere) {
  plat::RegistrySetDword(HKEY_CURRENT_USER, L"Software\\Marrowick Graphics\\fmod", L"frequency", 11025);
  ASSERT_EQ(m.Init(true, 22050, false), S_OK);
  EXPECT_EQ(backend.calls,
            (Calls{"FSOUND_GetVersion()", "FSOUND_SetOutput(1)", "FSOUND_Init(11025, 36, 0)"}));
}

// The buffer value is passed on before start-up, and the channels value replaces 36 in a first try
// at 44100. When that try fails, the search goes back to the requested rate with 36 channels.
TEST_F(SoundManagerTest, RegistryOverridesThatFailFallBackToTheRateList) {
  const wchar_t* key = L"Software\\Marrowick Graphics\\fmod";
  plat::RegistrySetDword(HKEY_CURRENT_USER, key, L"hardware", 1);
  plat::RegistrySetDword(HKEY_CURRENT_USER, key, L"buffer", 200);
  plat::RegistrySetDword(HKEY_CURRENT_USER, key, L"channels", 16);
  backend.QueueResult("FSOUND_Init", 0);
  ASSERT_EQ(m.Init(true, 8000, true), S_OK);
  EXPECT_EQ(backend.calls, (Calls{"FSOUND_GetVersion()", "FSOUND_SetBufferSize(200)", "FSOUND_Init(44100, 16, 0)",
                                  "FSOUND_Init(8000, 36, 0)", "FSOUND_GetMemoryStats()"}));
}

// Shutdown before a start returns S_FALSE. After a start it closes the file music, frees each
// cached effect, closes the library and forgets the current music name, so a second shutdown is
// S_FALSE again.
TEST_F(SoundManagerTest, ShutdownReleasesEverythingAndClosesOnce) {
  EXPECT_EQ(m.Shutdown(), S_FALSE);
  Start();
  AddFile("sound\\a.wav");
  AddFile("music\\t.mp3");
  ASSERT_EQ(m.PlaySample(String("sound\\a.wav"), nullptr, false, 0, 100), S_OK);
  ASSERT_EQ(m.PlayMusic(ProgramPath("music\\t.mp3").c_str(), nullptr, true, false), S_OK);
  backend.calls.clear();
  EXPECT_EQ(m.Shutdown(), S_OK);
  EXPECT_EQ(backend.calls, (Calls{"FSOUND_Stream_Close(stream1)", "FSOUND_Sample_Free(sample1)", "FSOUND_Close()"}));
  EXPECT_FALSE(m.IsInitialised());
  EXPECT_EQ(m.m_currentMusic.Length(), 0u);
  EXPECT_EQ(m.Shutdown(), S_FALSE);
}

// A play volume of 100 stands for the effects volume, so at 60 the first two rows both give 60 %
// of 255, which is 153; 30 gives 76. Each play takes the next channel and sets the pan last.
TEST_F(SoundManagerTest, PlaySampleUsesTheEffectsVolumeForOneHundred) {
  Start();
  AddFile("sound\\a.wav");
  m.SetSoundVolume(60);
  struct Case {
    int volume;
    const char* call;
  };
  const Case cases[] = {{100, "FSOUND_SetVolume(0, 153)"}, {60, "FSOUND_SetVolume(1, 153)"},
                        {30, "FSOUND_SetVolume(2, 76)"}};
  for (const Case& c : cases) {
    backend.calls.clear();
    EXPECT_GE(m.PlaySample(String("sound\\a.wav"), nullptr, false, 50, c.volume), 0);
    EXPECT_EQ(backend.CallsStartingWith("FSOUND_SetVolume"), (Calls{c.call}));
    EXPECT_EQ(backend.calls.back().substr(0, 14), "FSOUND_SetPan(");
  }
}

// The first play loads and returns S_OK, and later plays use the cache and return S_FALSE. An
// empty name is invalid, and a name that failed to load keeps failing, for preloading too.
TEST_F(SoundManagerTest, PlaySampleLoadsOnceAndReportsCachedAfterwards) {
  Start();
  AddFile("sound\\a.wav");
  EXPECT_EQ(m.PlaySample(String("sound\\a.wav"), nullptr, true, 0, 100), S_OK);
  EXPECT_EQ(m.PlaySample(String("sound\\a.wav"), nullptr, true, 0, 100), S_FALSE);
  EXPECT_EQ(backend.CallsStartingWith("FSOUND_Sample_Load").size(), 1u);
  EXPECT_EQ(m.PlaySample(String(), nullptr, true, 0, 100), E_INVALIDARG);
  EXPECT_EQ(m.PlaySample(String("sound\\none.wav"), nullptr, true, 0, 100), E_FAIL);
  EXPECT_EQ(m.PreloadSound(String("sound\\none.wav"), nullptr), E_FAIL) << "a failed name stays failed";
}

// The stored volume keeps the value as given, even out of range, while the library gets it clamped
// to 0..255: 33 gives 84 and 50 gives 127.
TEST_F(SoundManagerTest, EffectsMasterVolumeIsAnIntegerShareOf255) {
  struct Case {
    int volume;
    const char* call;
  };
  // The last rows lie outside the percent range, as a damaged settings file may.
  const Case cases[] = {{33, "FSOUND_SetSFXMasterVolume(84)"},      {100, "FSOUND_SetSFXMasterVolume(255)"},
                        {50, "FSOUND_SetSFXMasterVolume(127)"},     {0, "FSOUND_SetSFXMasterVolume(0)"},
                        {INT_MAX, "FSOUND_SetSFXMasterVolume(255)"}, {-1, "FSOUND_SetSFXMasterVolume(0)"}};
  for (const Case& c : cases) {
    backend.calls.clear();
    EXPECT_EQ(m.SetSoundVolume(c.volume), S_OK);
    EXPECT_EQ(backend.calls, (Calls{c.call}));
    EXPECT_EQ(m.m_effectsVolume, c.volume);
  }
}

// Only effects already in the cache can be stopped or found playing. Stopping one never loaded
// succeeds with nothing to do, and stopping all makes each cached sample's channel check first.
TEST_F(SoundManagerTest, StopAndIsPlayingWorkOnCachedEffectsOnly) {
  Start();
  AddFile("sound\\a.wav");
  EXPECT_FALSE(m.IsSoundPlaying(String("sound\\a.wav")));
  EXPECT_EQ(m.StopSound(String()), E_INVALIDARG);
  EXPECT_EQ(m.StopSound(String("sound\\a.wav")), S_OK) << "nothing cached: nothing to stop";
  m.PlaySample(String("sound\\a.wav"), nullptr, false, 0, 100);
  EXPECT_TRUE(m.IsSoundPlaying(String("sound\\a.wav")));
  EXPECT_FALSE(m.IsSoundPlaying(String()));
  backend.calls.clear();
  m.StopAllSounds();
  EXPECT_EQ(backend.calls, (Calls{"FSOUND_GetCurrentSample(0)", "FSOUND_StopSound(0)"}));
}

// Starting a module song loads it from the file, plays it, loops it, sets volume 255 and sets
// looping once more. The same path again gives S_FALSE with no calls, while forcing stops and
// frees song1 and loads song2.
TEST_F(SoundManagerTest, TheMusicThatIsPlayingIsNotRestartedUnlessForced) {
  Start();
  AddFile("music\\Rust.it");
  const std::string path = ProgramPath("music\\Rust.it");
  ASSERT_EQ(m.PlayMusic(path.c_str(), nullptr, true, false), S_OK);
  EXPECT_EQ(backend.calls, (Calls{"FMUSIC_LoadSongEx(\"" + path + "\", 0, 0, 0x2, null, 0)", "FMUSIC_PlaySong(song1)",
                                  "FMUSIC_SetLooping(song1, 1)", "FMUSIC_SetMasterVolume(song1, 255)",
                                  "FMUSIC_SetLooping(song1, 1)"}));
  backend.calls.clear();
  EXPECT_EQ(m.PlayMusic(path.c_str(), nullptr, true, false), S_FALSE);
  EXPECT_TRUE(backend.calls.empty());
  EXPECT_EQ(m.PlayMusic(path.c_str(), nullptr, true, true), S_OK);
  EXPECT_EQ(backend.calls.front(), "FMUSIC_StopSong(song1)");
  EXPECT_EQ(backend.calls[1], "FMUSIC_FreeSong(song1)");
  EXPECT_EQ(backend.calls[3], "FMUSIC_PlaySong(song2)");
}

// The old music is freed before the new one fails to load, so nothing is left as current and the
// first title counts as new music when asked for again.
TEST_F(SoundManagerTest, AFailedSwitchForgetsTheOldMusicSoItCanComeBack) {
  Start();
  const std::string title = ProgramPath("music\\Four Ages.it");
  const std::string missing = ProgramPath("music\\Anubis Claws.it");
  ASSERT_EQ(m.PlayMusic(title.c_str(), nullptr, true, false), S_OK);
  backend.QueueResult("FMUSIC_LoadSongEx", 0);
  EXPECT_EQ(m.PlayMusic(missing.c_str(), nullptr, true, false), E_FAIL);
  EXPECT_EQ(m.m_fileMusic, nullptr);
  backend.calls.clear();
  EXPECT_EQ(m.PlayMusic(title.c_str(), nullptr, true, false), S_OK) << "the title music was deleted: play it again";
  EXPECT_FALSE(backend.CallsStartingWith("FMUSIC_PlaySong").empty());
}

// Music from a pak is kept in a cache of one entry, so a second song frees the first. A null name
// is invalid even when forced.
TEST_F(SoundManagerTest, MusicFromAPakGoesThroughTheMusicCacheOneAtATime) {
  Start();
  AddFile("a.it");
  AddFile("b.it");
  ASSERT_EQ(m.PlayMusic("a.it", "data.pak", false, false), S_OK);
  ASSERT_EQ(m.PlayMusic("b.it", "data.pak", false, false), S_OK);
  EXPECT_EQ(m.m_musicCache.Count(), 1);
  EXPECT_EQ(backend.CallsStartingWith("FMUSIC_FreeSong"), (Calls{"FMUSIC_FreeSong(song1)"}));
  EXPECT_EQ(m.PlayMusic(nullptr, "data.pak", false, true), E_INVALIDARG);
}

// Pause reaches the cached effect on channel 0, the pak song, the instance on channel 1 and then
// the file stream on channel 2, which needs no channel check. The pause count goes to 1 and back
// to 0.
TEST_F(SoundManagerTest, PauseAndResumeReachEveryClipInOrder) {
  Start();
  AddFile("sound\\a.wav");
  AddFile("m.it");
  m.PlaySample(String("sound\\a.wav"), nullptr, false, 0, 100);
  int instanceChannel = -1;
  ASSERT_GE(m.PlayInstance(String("sound\\a.wav"), nullptr, false, 0, 100, 7, 0, &instanceChannel), 0);
  m.PlayMusic("m.it", "data.pak", true, false);
  const std::string stream = ProgramPath("music\\s.mp3");
  m.m_fileMusic = new SoundClip;
  ASSERT_TRUE(m.m_fileMusic->OpenFile(stream.c_str()));
  m.m_fileMusic->Play(true);
  backend.calls.clear();
  m.PauseAll();
  EXPECT_EQ(backend.calls, (Calls{"FSOUND_GetCurrentSample(0)", "FSOUND_SetPaused(0, 1)", "FMUSIC_SetPaused(song1, 1)",
                                  "FSOUND_GetCurrentSample(1)", "FSOUND_SetPaused(1, 1)", "FSOUND_SetPaused(2, 1)"}));
  EXPECT_EQ(m.m_paused, 1);
  backend.calls.clear();
  m.ResumeAll();
  EXPECT_EQ(backend.calls.back(), "FSOUND_SetPaused(2, 0)");
  EXPECT_EQ(m.m_paused, 0);
}

// Music volume 50 becomes 127 on the stream's channel, and the percent is stored.
TEST_F(SoundManagerTest, MusicVolumeReachesTheFileMusic) {
  Start();
  m.PlayMusic(ProgramPath("music\\t.mp3").c_str(), nullptr, false, false);
  backend.calls.clear();
  m.SetMusicVolume(50);
  EXPECT_EQ(backend.calls, (Calls{"FSOUND_SetVolume(0, 127)"}));
  EXPECT_EQ(m.m_musicVolume, 50);
}

// Tags select instances: matching on tag 3 picks only the second, whose channel gets volume 127,
// while tag 9 picks none and gives S_FALSE. Stopping by the first one's channel leaves one
// instance.
TEST_F(SoundManagerTest, InstancesAreTaggedAdjustedAndStopped) {
  Start();
  AddFile("sound\\a.wav");
  int first = -1, second = -1;
  ASSERT_GE(m.PlayInstance(String("sound\\a.wav"), nullptr, true, 0, 100, 1, 2, &first), 0);
  ASSERT_GE(m.PlayInstance(String("sound\\a.wav"), nullptr, true, 0, 100, 3, 4, &second), 0);
  EXPECT_EQ(m.m_instances.m_count, 2);
  EXPECT_NE(first, second);
  backend.calls.clear();
  EXPECT_EQ(m.SetInstanceVolumeAndPan(-1, 3, 0, 50, 100), S_OK);
  EXPECT_EQ(backend.CallsStartingWith("FSOUND_SetVolume"), (Calls{"FSOUND_SetVolume(" + std::to_string(second) + ", 127)"}));
  EXPECT_EQ(m.SetInstanceVolumeAndPan(-1, 9, 0, 50, 100), S_FALSE);
  EXPECT_EQ(m.StopInstances(first, 0, 0), S_OK);
  EXPECT_EQ(m.m_instances.m_count, 1);
  EXPECT_EQ(m.m_instances.m_data[0].m_tag1, 3u);
  // A play that does not loop takes over an idle instance of the same sample.
  ASSERT_GE(m.PlayInstance(String("sound\\a.wav"), nullptr, false, 0, 100, 5, 6, nullptr), 0);
  EXPECT_EQ(m.m_instances.m_count, 1);
  EXPECT_EQ(m.m_instances.m_data[0].m_tag1, 5u);
}

// An index past the end, 5 of 2, wraps to the first track. An update while the track plays returns
// S_FALSE, and one that finds it finished moves on. After the last track of a list that does not
// loop, the playlist stops and the file music is freed.
TEST_F(SoundManagerTest, APlaylistMovesOnWhenATrackEnds) {
  Start();
  const std::string one = ProgramPath("music\\1.it"), two = ProgramPath("music\\2.it");
  ASSERT_EQ(m.AddTrack(one.c_str(), nullptr, false), S_OK);
  ASSERT_EQ(m.AddTrack(two.c_str(), nullptr, false), S_OK);
  EXPECT_EQ(m.TrackCount(), 2);
  ASSERT_EQ(m.PlayTrack(5), S_OK) << "out of range wraps to the first";
  EXPECT_EQ(m.CurrentTrack(), 0);
  EXPECT_EQ(m.UpdatePlaylist(), S_FALSE) << "still playing";
  backend.QueueResult("FMUSIC_IsFinished", 1);
  EXPECT_EQ(m.UpdatePlaylist(), S_OK);
  EXPECT_EQ(m.CurrentTrack(), 1);
  EXPECT_TRUE(m.CurrentTrackName().Equals(two.c_str()));
  backend.QueueResult("FMUSIC_IsFinished", 1);
  m.UpdatePlaylist();
  EXPECT_EQ(m.m_playlistActive, 0) << "the end of a list that does not loop";
  EXPECT_EQ(m.m_fileMusic, nullptr);
}

}  // namespace
