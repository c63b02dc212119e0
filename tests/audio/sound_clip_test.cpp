/*
 * Checks SoundClip against a recording backend that logs each library call as a line of text, so
 * every test compares the exact calls a clip makes and their order. The fixture installs the
 * recorder for the test's lifetime, and tests clear its log before the part they check. Clips come
 * from sample bytes, song bytes or a path. The cases cover percent-to-byte levels, the channel
 * check before sample calls, failing or throwing calls, release, shared copies, stream progress
 * and order jumps.
 */
#include "audio/sound_clip.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/audio/recording_audio_backend.h"

namespace {

using Calls = std::vector<std::string>;

class SoundClipTest : public ::testing::Test {
 protected:
  // A clip holding a sample that has played on channel 0.
  void LoadAndPlaySample(SoundClip& clip) {
    const unsigned char bytes[4] = {};
    ASSERT_TRUE(clip.LoadSample(bytes, sizeof bytes));
    clip.Play(false);
    ASSERT_EQ(clip.m_channel, 0);
    backend.calls.clear();
  }

  // Declared before the installer so it is built first and destroyed last: members are destroyed
  // in reverse order, so the installer, which points at this recorder, goes away while the
  // recorder still exists.
  plat::RecordingAudioBackend backend;
  plat::ScopedAudioBackend installed{&backend};
};

// Pan maps -100..100 onto 0..255 and volume maps 0..100 onto 0..255, cutting off the fraction: pan
// 0 gives 127 and 50 gives 191, while volume 33 gives 84 and 50 gives 127. Values past either end
// clamp to 0 or 255.
TEST_F(SoundClipTest, PanAndVolumeBecomeLibraryBytesInSinglePrecision) {
  struct Case {
    int percent;
    const char* call;
  };
  // The last rows lie outside the percent range, as a damaged settings file may.
  const Case pans[] = {{-100, "FSOUND_SetPan(0, 0)"}, {0, "FSOUND_SetPan(0, 127)"}, {100, "FSOUND_SetPan(0, 255)"},
                       {50, "FSOUND_SetPan(0, 191)"}, {INT_MAX, "FSOUND_SetPan(0, 255)"},
                       {INT_MIN, "FSOUND_SetPan(0, 0)"}};
  const Case volumes[] = {{100, "FSOUND_SetVolume(0, 255)"}, {50, "FSOUND_SetVolume(0, 127)"},
                          {33, "FSOUND_SetVolume(0, 84)"}, {60, "FSOUND_SetVolume(0, 153)"},
                          {0, "FSOUND_SetVolume(0, 0)"}, {INT_MAX, "FSOUND_SetVolume(0, 255)"},
                          {-40, "FSOUND_SetVolume(0, 0)"}};
  SoundClip clip;
  LoadAndPlaySample(clip);
  for (const Case& c : pans) {
    backend.calls.clear();
    clip.SetPan(c.percent);
    EXPECT_EQ(backend.calls.back(), c.call);
  }
  for (const Case& c : volumes) {
    backend.calls.clear();
    clip.SetVolume(c.percent, false);
    // A non-master volume first checks that channel 0 still holds this sample and is playing, and
    // only then sets the level.
    EXPECT_EQ(backend.calls, (Calls{"FSOUND_GetCurrentSample(0)", "FSOUND_IsPlaying(0)", c.call}));
  }
  backend.calls.clear();
  clip.SetVolume(33, true);
  EXPECT_EQ(backend.calls, (Calls{"FSOUND_SetSFXMasterVolume(84)"})) << "master touches nothing else";
}

// The recorder names handles by kind and count, so the first sample is sample1 and its first play
// lands on channel 0. Looping on play is set on the channel, while SetLooping changes the sample
// itself.
TEST_F(SoundClipTest, LoadsAndPlaysASampleWithTheFixedModes) {
  SoundClip clip;
  const unsigned char bytes[10] = {};
  ASSERT_TRUE(clip.LoadSample(bytes, sizeof bytes));
  clip.Play(true);
  clip.SetLooping(false);
  EXPECT_EQ(backend.calls, (Calls{"FSOUND_Sample_Load(-1, <10 bytes>, 0x80A9, 0, 10)", "FSOUND_PlaySound(-1, sample1)",
                                  "FSOUND_SetLoopMode(0, 0x2)", "FSOUND_Sample_SetMode(sample1, 0x1)"}));
}

// Sample 99 now sits on channel 0, so each call asks which sample the channel holds, finds another
// and goes no further; the clip then also reports that it is not playing.
TEST_F(SoundClipTest, ASampleWhoseChannelWasTakenOverIsLeftAlone) {
  SoundClip clip;
  LoadAndPlaySample(clip);
  backend.SetCurrentSample(0, backend.SampleHandle(99));
  clip.Stop();
  clip.SetPan(30);
  clip.SetVolume(80, false);
  clip.Pause();
  clip.Resume();
  EXPECT_FALSE(clip.IsPlaying());
  for (const std::string& call : backend.calls) EXPECT_EQ(call, "FSOUND_GetCurrentSample(0)");
}

// A start that returns channel -1 leaves the clip without a channel, and every later call returns
// before reaching the library.
TEST_F(SoundClipTest, ASampleThatFoundNoChannelDoesNothingLater) {
  SoundClip clip;
  const unsigned char bytes[4] = {};
  ASSERT_TRUE(clip.LoadSample(bytes, sizeof bytes));
  backend.QueueResult("FSOUND_PlaySound", -1);
  clip.Play(true);
  EXPECT_EQ(clip.m_channel, -1);
  EXPECT_TRUE(backend.CallsStartingWith("FSOUND_SetLoopMode").empty()) << "play ends at a failed start";
  backend.calls.clear();
  clip.Stop();
  clip.SetPan(0);
  clip.SetVolume(50, false);
  clip.Pause();
  EXPECT_FALSE(clip.IsPlaying());
  EXPECT_TRUE(backend.calls.empty());
}

// While the channel still holds the clip's own sample, each call costs one channel check followed
// by its own library call.
TEST_F(SoundClipTest, ChannelCheckPassesForItsOwnSample) {
  SoundClip clip;
  LoadAndPlaySample(clip);
  clip.Stop();
  clip.Pause();
  clip.Resume();
  EXPECT_TRUE(clip.IsPlaying());
  EXPECT_EQ(backend.calls, (Calls{"FSOUND_GetCurrentSample(0)", "FSOUND_StopSound(0)", "FSOUND_GetCurrentSample(0)",
                                  "FSOUND_SetPaused(0, 1)", "FSOUND_GetCurrentSample(0)", "FSOUND_SetPaused(0, 0)",
                                  "FSOUND_GetCurrentSample(0)", "FSOUND_IsPlaying(0)"}));
}

// A sample is freed, a song is stopped before it is freed, and a stream is closed; each clip then
// drops its handle and channel.
TEST_F(SoundClipTest, ReleaseFreesWhatTheClipHolds) {
  SoundClip sample, song, stream;
  const unsigned char bytes[4] = {};
  ASSERT_TRUE(sample.LoadSample(bytes, 4));
  sample.Play(false);
  ASSERT_TRUE(song.LoadSong(bytes, 4));
  ASSERT_TRUE(stream.OpenFile("\\music\\a.mp3"));
  stream.Play(true);
  backend.calls.clear();
  sample.Release();
  song.Release();
  stream.Release();
  EXPECT_EQ(backend.calls, (Calls{"FSOUND_Sample_Free(sample1)", "FMUSIC_StopSong(song1)", "FMUSIC_FreeSong(song1)",
                                  "FSOUND_Stream_Close(stream1)"}));
  EXPECT_EQ(sample.m_sample, nullptr);
  EXPECT_EQ(sample.m_channel, -1);
  EXPECT_EQ(stream.m_channel, -1);
  EXPECT_EQ(song.m_song, nullptr);
}

// A path streams when it contains .mp3, .ogg or .wma anywhere, so x.mp3.it streams too. The match
// is case sensitive, so A.MP3 loads as a song from the file, as does any other name.
TEST_F(SoundClipTest, OpenFileRoutesByTheStreamSuffixesAnywhereInThePath) {
  struct Case {
    const char* path;
    const char* call;
  };
  const Case cases[] = {
      {"\\game\\music\\a.mp3", "FSOUND_Stream_Open(\"\\game\\music\\a.mp3\", 0x0, 0, 0)"},
      {"x.mp3.it", "FSOUND_Stream_Open(\"x.mp3.it\", 0x0, 0, 0)"},
      {"tune.ogg", "FSOUND_Stream_Open(\"tune.ogg\", 0x0, 0, 0)"},
      {"tune.wma", "FSOUND_Stream_Open(\"tune.wma\", 0x0, 0, 0)"},
      {"A.MP3", "FMUSIC_LoadSongEx(\"A.MP3\", 0, 0, 0x2, null, 0)"},
      {"Rust.it", "FMUSIC_LoadSongEx(\"Rust.it\", 0, 0, 0x2, null, 0)"},
  };
  for (const Case& c : cases) {
    backend.calls.clear();
    SoundClip clip;
    EXPECT_TRUE(clip.OpenFile(c.path));
    EXPECT_EQ(backend.calls, (Calls{c.call}));
    clip.Release();
  }
}

// A song loaded from memory gets the byte count as its length, 7 here. Playing without looping
// turns looping off, and volume 100 becomes master volume 255.
TEST_F(SoundClipTest, LoadSongReadsFromMemoryAndLoops) {
  SoundClip clip;
  const unsigned char bytes[7] = {};
  ASSERT_TRUE(clip.LoadSong(bytes, sizeof bytes));
  clip.Play(false);
  clip.SetVolume(100, false);
  EXPECT_EQ(backend.calls, (Calls{"FMUSIC_LoadSongEx(<7 bytes>, 0, 7, 0x8002, null, 0)", "FMUSIC_PlaySong(song1)",
                                  "FMUSIC_SetLooping(song1, 0)", "FMUSIC_SetMasterVolume(song1, 255)"}));
  backend.QueueResult("FMUSIC_IsFinished", 1);
  EXPECT_FALSE(clip.IsPlaying());
  EXPECT_TRUE(clip.IsPlaying());
}

// Streams take no channel check. A stream that plays once gets loop count 0, set again by
// SetLooping(false); a looping one gets -1 and a mode change. The second stream plays on channel
// 1.
TEST_F(SoundClipTest, StreamPlaysOnceOrLoopsWithTheFixedSequences) {
  SoundClip once, looping;
  ASSERT_TRUE(once.OpenFile("a.mp3"));
  ASSERT_TRUE(looping.OpenFile("b.mp3"));
  backend.calls.clear();
  once.Play(false);
  once.SetLooping(false);
  looping.Play(true);
  looping.SetLooping(true);
  EXPECT_EQ(backend.calls,
            (Calls{"FSOUND_Stream_Play(-1, stream1)", "FSOUND_Stream_SetLoopCount(stream1, 0)",
                   "FSOUND_Stream_SetLoopCount(stream1, 0)", "FSOUND_Stream_Play(-1, stream2)",
                   "FSOUND_Stream_SetLoopCount(stream2, -1)", "FSOUND_Stream_SetMode(stream2, 0x2)"}));
  backend.calls.clear();
  looping.SetVolume(40, false);
  looping.Pause();
  looping.Stop();
  EXPECT_EQ(backend.calls, (Calls{"FSOUND_SetVolume(1, 102)", "FSOUND_SetPaused(1, 1)", "FSOUND_Stream_Stop(stream2)"}));
  EXPECT_TRUE(looping.IsPlaying()) << "until a progress query finds the end";
}

// The query divides time by length, 1500 / 3000 ms giving 0.5, and keeps the time in seconds, 1.5.
TEST_F(SoundClipTest, AProgressQueryNotesTheStreamTimeAndItsEnd) {
  SoundClip clip;
  ASSERT_TRUE(clip.OpenFile("a.mp3"));
  clip.Play(false);
  backend.QueueResult("FSOUND_Stream_GetTime", 1500);
  backend.QueueResult("FSOUND_Stream_GetLengthMs", 3000);
  SoundClipProgress p = clip.QueryProgress();
  EXPECT_FLOAT_EQ(p.fraction, 0.5f);
  EXPECT_FLOAT_EQ(clip.m_streamTime, 1.5f);
  EXPECT_TRUE(clip.IsPlaying());
  // A query that finds the channel no longer playing marks the stream as ended, and IsPlaying then
  // reports false.
  backend.QueueResult("FSOUND_IsPlaying", 0);
  clip.QueryProgress();
  EXPECT_FALSE(clip.IsPlaying());
  clip.Play(false);
  EXPECT_TRUE(clip.IsPlaying()) << "play clears the end";
  EXPECT_EQ(clip.m_streamTime, 0.0f);
}

// The copy shares the source's sample and channel without owning them, so releasing it makes no
// library call and the source keeps playing.
TEST_F(SoundClipTest, ASharedCopyFreesNothingAndTheSourcePlaysOn) {
  SoundClip source;
  LoadAndPlaySample(source);
  SoundClip copy;
  copy.CopyShared(source);
  EXPECT_EQ(copy.m_sample, source.m_sample);
  EXPECT_EQ(copy.m_channel, 0);
  copy.Release();
  EXPECT_TRUE(backend.calls.empty());
  EXPECT_TRUE(source.IsPlaying());
}

// ThrowOn makes the named recorded call throw; the clip absorbs the throw and keeps whatever that
// call would have replaced.
TEST_F(SoundClipTest, AFaultingCallKeepsTheFieldsItWouldHaveSet) {
  SoundClip clip;
  LoadAndPlaySample(clip);
  backend.ThrowOn("FSOUND_PlaySound");
  clip.Play(false);
  EXPECT_EQ(clip.m_channel, 0) << "the old channel stays";
  backend.ThrowOn("FSOUND_Sample_Load");
  const unsigned char bytes[4] = {};
  EXPECT_FALSE(clip.LoadSample(bytes, 4));
  EXPECT_EQ(clip.m_sample, nullptr) << "released before the faulting load";
  backend.ThrowOn("FSOUND_GetCurrentSample");
  SoundClip other;
  ASSERT_TRUE(other.OpenFile("x.it"));
  other.Stop();  // a song needs no channel check: the fault elsewhere does not matter
  EXPECT_EQ(backend.calls.back(), "FMUSIC_StopSong(song1)");
}

// The order is the fraction times the module's order count, cut to a whole number and kept below
// the count: 0.55 × 10 gives 5, and 1.0 × 10 gives 10, held at the last order, 9.
TEST_F(SoundClipTest, JumpsAModuleToAPartOfItsOrders) {
  SoundClip clip;
  ASSERT_TRUE(clip.OpenFile("x.it"));
  backend.calls.clear();
  backend.QueueResult("FMUSIC_GetNumOrders", 10);
  clip.JumpToFraction(0.55f);
  backend.QueueResult("FMUSIC_GetNumOrders", 10);
  clip.JumpToFraction(1.0f);
  EXPECT_EQ(backend.calls, (Calls{"FMUSIC_GetNumOrders(song1)", "FMUSIC_SetOrder(song1, 5)", "FMUSIC_GetNumOrders(song1)",
                                  "FMUSIC_SetOrder(song1, 9)"}));
}

// The analyser is switched on by the first call only. The buffer must hold kAudioSpectrumBands
// floats, and each call overwrites it, so the first band is no longer 7.
TEST_F(SoundClipTest, SpectrumSwitchesTheAnalyserOnOnce) {
  SoundClip clip;
  std::vector<float> bands(plat::kAudioSpectrumBands, 7.0f);
  EXPECT_TRUE(clip.GetSpectrum(bands.data()));
  EXPECT_TRUE(clip.GetSpectrum(bands.data()));
  EXPECT_EQ(bands[0], 0.0f);
  EXPECT_EQ(backend.CallsStartingWith("FSOUND_DSP_SetActive").size(), 1u);
}

}  // namespace
