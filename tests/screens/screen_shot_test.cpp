// Screen shots: the next free number, never a replaced file, the picture
// that decodes back to the screen, and failures reported.
#include <filesystem>
#include <string>

#include "engine/base/program_paths.h"
#include "engine/graphics/image_codecs.h"
#include "game/control_actions.h"
#include "game/screen_shot.h"
#include "platform/host_path.h"
#include "screens/front_end_fixture.h"

namespace {

using front_end::FrontEndTest;
namespace fs = std::filesystem;

// Existence probes for SaveScreenShot: the first makes every name look taken, the second makes
// none.
bool EverythingExists(const char*) { return true; }
bool NothingExists(const char*) { return false; }

class ScreenShotTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    // A 320 x 240 screen, matched by the decoded size checked in the first test.
    ASSERT_TRUE(Start(320, 240)) << Error();
    // A picture with something to find: a red block on blue.
    g_screen.Fill(0x001F);
    g_screen.FillRect(100, 60, 180, 120, 0xF800, 255);
  }
  // The profile folder given to SaveScreenShot in each test; Host maps a file name to the path the
  // test reads and writes.
  std::string Folder() const {
    String folder;
    GameApplication::GetProfilePath(folder, nullptr);
    return folder.CStr();
  }
  std::string Host(const std::string& name) const { return dir.Host(name); }
  void Put(const std::string& name, const std::string& bytes) { game_fixture::WriteFile(Host(name), bytes); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.Host()))
      if (e.path().filename().string().rfind("shot", 0) == 0) names.push_back(e.path().filename().string());
    // Sorted so that whole lists compare regardless of directory order.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(ScreenShotTest, TheFirstFreeNumberIsUsedAndTheJpegDecodesToTheScreen) {
  Put("shot0000.jpg", "zero");
  Put("shot0002.jpg", "two");
  // With shot0000 and shot0002 present, the real FileExists leaves the gap, shot0001, as the first
  // free name.
  const ScreenShotOutcome out = SaveScreenShot(Folder().c_str(), g_screen, &FileExists);
  ASSERT_EQ(out.result, ScreenShotResult::Saved);
  EXPECT_EQ(fs::path(plat::HostPathFromAnsi(out.path)).filename(), "shot0001.jpg");
  EXPECT_EQ(game_fixture::ReadFile(Host("shot0000.jpg")), "zero");
  EXPECT_EQ(game_fixture::ReadFile(Host("shot0002.jpg")), "two");
  EXPECT_EQ(Names(), (std::vector<std::string>{"shot0000.jpg", "shot0001.jpg", "shot0002.jpg"})) << "no temp file left";

  const std::string bytes = game_fixture::ReadFile(Host("shot0001.jpg"));
  u16* pixels = nullptr;
  i32 width = 0, height = 0;
  // DecodeJpeg allocates the pixel buffer, released with delete[] at the end.
  ASSERT_EQ(DecodeJpeg(reinterpret_cast<const u8*>(bytes.data()), static_cast<u32>(bytes.size()), &pixels, &width,
                       &height),
            S_OK);
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);
  const struct {
    int x, y;
    u16 expected;
  } probes[] = {{140, 90, 0xF800}, {20, 20, 0x001F}, {300, 200, 0x001F}};
  for (const auto& p : probes) {
    const u16 c = pixels[p.y * width + p.x];
    // JPEG is lossy, so each 5-6-5 channel may drift: 2 steps of 31 for red and blue, 4 of 63 for
    // green.
    EXPECT_NEAR(c >> 11, p.expected >> 11, 2) << p.x << "," << p.y;
    EXPECT_NEAR((c >> 5) & 63, (p.expected >> 5) & 63, 4) << p.x << "," << p.y;
    EXPECT_NEAR(c & 31, p.expected & 31, 2) << p.x << "," << p.y;
  }
  delete[] pixels;
}

TEST_F(ScreenShotTest, WithEveryNameTakenNothingIsWritten) {
  const ScreenShotOutcome out = SaveScreenShot(Folder().c_str(), g_screen, &EverythingExists);
  // With every name reported taken, the result says so and no file, temporary or final, appears.
  EXPECT_EQ(out.result, ScreenShotResult::NoFreeName);
  EXPECT_TRUE(Names().empty());
}

TEST_F(ScreenShotTest, AFileThatAppearsAfterTheProbeIsNeverReplaced) {
  // The probe misses every file: the exclusive create still refuses them.
  Put("shot0000.jpg", "zero");
  Put("shot0001.jpg", "one");
  const ScreenShotOutcome out = SaveScreenShot(Folder().c_str(), g_screen, &NothingExists);
  ASSERT_EQ(out.result, ScreenShotResult::Saved);
  // Both names the probe missed are refused at creation, so the shot lands on the first new name,
  // 0002, and both files keep their contents.
  EXPECT_EQ(fs::path(plat::HostPathFromAnsi(out.path)).filename(), "shot0002.jpg");
  EXPECT_EQ(game_fixture::ReadFile(Host("shot0000.jpg")), "zero");
  EXPECT_EQ(game_fixture::ReadFile(Host("shot0001.jpg")), "one");
}

TEST_F(ScreenShotTest, AFailedWriteLeavesNothingAndTheNumberFree) {
  // The picture's temporary file cannot be made: a folder stands in its way.
  fs::create_directory(Host("shot0000.tmp"));
  const ScreenShotOutcome out = SaveScreenShot(Folder().c_str(), g_screen, &FileExists);
  // A blocked temporary file is a write failure, not a create failure, and no shot0000.jpg is left
  // behind.
  EXPECT_EQ(out.result, ScreenShotResult::WriteFailed);
  EXPECT_FALSE(fs::exists(Host("shot0000.jpg")));
  fs::remove(Host("shot0000.tmp"));
  // Once the folder is gone, number 0000 is still free and is used.
  EXPECT_EQ(SaveScreenShot(Folder().c_str(), g_screen, &FileExists).result, ScreenShotResult::Saved);
  EXPECT_TRUE(fs::exists(Host("shot0000.jpg")));
}

TEST_F(ScreenShotTest, AMissingFolderIsAFailureToCreate) {
  // A folder that does not exist gives CreateFailed, unlike the blocked temporary file above.
  const std::string folder = Folder() + "no such folder\\";
  EXPECT_EQ(SaveScreenShot(folder.c_str(), g_screen, &FileExists).result, ScreenShotResult::CreateFailed);
}

TEST_F(ScreenShotTest, TheScreenShotKeyTakesAShotInAnyState) {
  game->m_controls.SetKey(ControlScreenShot, 'P');
  // One shot per state, so three presses make shot0000 to shot0002 and each press plays one click.
  for (i32 state : {StateMainMenu, StateAbout, StateBattleHeroes}) {
    game->SetState(state);
    AdvanceMs(100);  // past the replay throttle of the click
    KeyDown('P');
    EXPECT_EQ(game->m_state, state) << "the key does nothing else";
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"shot0000.jpg", "shot0001.jpg", "shot0002.jpg"}));
  EXPECT_EQ(sounds.Count("click.wav"), 3);
}

TEST_F(ScreenShotTest, AFailedShotIsReportedInTheLogAndTheMessages) {
  game->m_controls.SetKey(ControlScreenShot, 'P');
  // The blocked temporary file makes this press fail.
  fs::create_directory(Host("shot0000.tmp"));
  KeyDown('P');
  EXPECT_NE(LogSoFar().find("Screen shot not saved: the disk is full or the folder cannot be written to."),
            std::string::npos)
      << LogSoFar();
  // The message's start also reaches the last chat line.
  ASSERT_GT(game->m_chatLog.Count(), 0);
  EXPECT_NE(std::string(game->m_chatLog.Line(game->m_chatLog.Count() - 1)->m_text.CStr()).find("Screen shot not saved"),
            std::string::npos);
}

}  // namespace
