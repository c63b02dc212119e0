/*
 * Checks the global sound factory, which turns a file name into a clip handle and frees it again,
 * over the recording backend. The files AddFile places here are read as 8 bytes before any library
 * load.
 */
#include "audio/sound_factory.h"

#include "audio/sound_clip.h"
#include "audio_test_support.h"

namespace {

using testing_support::Calls;

class SoundFactoryTest : public testing_support::SoundTest {};

// Only .it and .xm names load as songs; every other suffix, in any case and including .mp3 and
// .ogg, loads from memory as a sample.
TEST_F(SoundFactoryTest, RoutesNamesBySuffixAnyCase) {
  struct Case {
    const char* name;
    const char* call;
  };
  const Case cases[] = {
      {"sound\\X.WAV", "FSOUND_Sample_Load(-1, <8 bytes>, 0x80A9, 0, 8)"},
      {"sound\\hit.wav", "FSOUND_Sample_Load(-1, <8 bytes>, 0x80A9, 0, 8)"},
      {"tune.Mp3", "FSOUND_Sample_Load(-1, <8 bytes>, 0x80A9, 0, 8)"},
      {"tune.ogg", "FSOUND_Sample_Load(-1, <8 bytes>, 0x80A9, 0, 8)"},
      {"Rust.it", "FMUSIC_LoadSongEx(<8 bytes>, 0, 8, 0x8002, null, 0)"},
      {"song.xm", "FMUSIC_LoadSongEx(<8 bytes>, 0, 8, 0x8002, null, 0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddFile(c.name);
    backend.calls.clear();
    void* handle = nullptr;
    ASSERT_EQ(g_soundFactory.Create(String(c.name), &handle, nullptr), S_OK);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(backend.calls, (Calls{c.call}));
    EXPECT_EQ(g_soundFactory.Destroy(String(c.name), handle), S_OK);
  }
}

// Too short a name fails before any library call and still clears the caller's handle, preset to 1
// here to show it.
TEST_F(SoundFactoryTest, ANameShorterThanThreeCharactersFailsWithoutALeak) {
  AddFile("ab");
  void* handle = reinterpret_cast<void*>(1);
  EXPECT_EQ(g_soundFactory.Create(String("ab"), &handle, nullptr), E_FAIL);
  EXPECT_EQ(handle, nullptr);
  EXPECT_TRUE(backend.calls.empty());
}

// A zero sample handle from the library counts as a failure too.
TEST_F(SoundFactoryTest, ALoadTheLibraryRefusesFailsAndLeavesNothing) {
  AddFile("sound\\bad.wav");
  backend.QueueResult("FSOUND_Sample_Load", 0);
  void* handle = nullptr;
  EXPECT_EQ(g_soundFactory.Create(String("sound\\bad.wav"), &handle, nullptr), E_FAIL);
  EXPECT_EQ(handle, nullptr);
}

TEST_F(SoundFactoryTest, AMissingFileGivesTheLoadersFailure) {
  void* handle = nullptr;
  EXPECT_EQ(g_soundFactory.Create(String("sound\\none.wav"), &handle, nullptr), E_FAIL);
  EXPECT_TRUE(backend.calls.empty());
}

// A null handle is accepted and frees nothing.
TEST_F(SoundFactoryTest, DestroyReleasesTheClipAndIgnoresNull) {
  AddFile("sound\\a.wav");
  void* handle = nullptr;
  ASSERT_EQ(g_soundFactory.Create(String("sound\\a.wav"), &handle, nullptr), S_OK);
  backend.calls.clear();
  EXPECT_EQ(g_soundFactory.Destroy(String("sound\\a.wav"), handle), S_OK);
  EXPECT_EQ(g_soundFactory.Destroy(String("sound\\a.wav"), nullptr), S_OK);
  EXPECT_EQ(backend.calls, (Calls{"FSOUND_Sample_Free(sample1)"}));
}

}  // namespace
