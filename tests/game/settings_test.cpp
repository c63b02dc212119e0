// The game object's profile files, settings.dat and controls.dat, on a
// file system that does not let the user do everything: whatever can be
// read is used, and a file this run may not replace is never replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/framework/gx_display.h"
#include "game/control_actions.h"
#include "game/game_application.h"
#include "game/game_fixture.h"
#include "support/unprivileged_user.h"

namespace {

namespace fs = std::filesystem;
using game_fixture::GameTest;
using game_fixture::TestGame;
using testing_support::GiveToUnprivilegedUser;

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class ProfileFileTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    WritePak(game_fixture::FullPakMembers());
  }
  void TearDown() override {
    // The folder may have been closed; it must be removable again.
    fs::permissions(dir.Host(), fs::perms::owner_all);
    GameTest::TearDown();
  }

  // The game of this run: laid out, settings read, content initialised.
  void Start(TestGame& game) {
    game.m_soundOn = game.m_musicOn = 0;
    game.m_gx.m_keys = DefaultGxKeys();
    LayOut(game, 240, 320);
    ASSERT_TRUE(game.LoadData());
    ASSERT_TRUE(game.InitContent());
  }

  // A run before: Difficulty 9 and the screen shot on key 48, saved.
  void SaveAPlayersFiles() {
    {
      TestGame game;
      Start(game);
      game.m_difficulty = 9;
      game.m_controls.SetKey(ControlScreenShot, 48);
      ASSERT_TRUE(game.SerializeControls(true));
      game.SaveSettings();
    }
    game_fixture::ResetProgramState();
    HoldLog();
    settings = game_fixture::ReadFile(dir.Host("settings.dat"));
    controls = game_fixture::ReadFile(dir.Host("controls.dat"));
    ASSERT_FALSE(settings.empty());
    ASSERT_FALSE(controls.empty());
  }

  std::string settings;
  std::string controls;
};

// Each way a file can be out of the run's reach: read what can be read, run,
// change a setting and a binding, save as the exit and Customize Controls
// do, and find both files as they were, with one line in the log for each.
TEST_F(ProfileFileTest, FilesTheRunMayNotWriteAreReadAndNeverReplaced) {
  enum class Setup { ReadOnlyFiles, OtherOwnersFiles, ReadOnlyFolder };
  const struct {
    const char* name;
    Setup setup;
    bool readable;
    const char* why;
  } cases[] = {
      {"read-only files", Setup::ReadOnlyFiles, true, "is read-only; this run's changes to it are not saved"},
      {"another owner's files", Setup::OtherOwnersFiles, false, "cannot be opened; the defaults are used"},
      {"read-only folder", Setup::ReadOnlyFolder, true,
       "is in a folder that cannot be written; this run's changes to it are not saved"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.setup == Setup::OtherOwnersFiles && !testing_support::OtherOwnerPossible()) {
      std::printf("skipped \"%s\": only root can give a file to another owner\n", c.name);
      continue;
    }
    fs::permissions(dir.Host(), fs::perms::owner_all);
    fs::remove(dir.Host("settings.dat"));
    fs::remove(dir.Host("controls.dat"));
    SaveAPlayersFiles();
    // The log of this run: log.txt, which the run's user may write.
    game_fixture::WriteFile(dir.Host("log.txt"), "");
    GiveToUnprivilegedUser(dir.Host("log.txt"));
    GiveToUnprivilegedUser(dir.Host());
    for (const char* file : {"settings.dat", "controls.dat"}) {
      const std::string path = dir.Host(file);
      switch (c.setup) {
        case Setup::ReadOnlyFiles:
          GiveToUnprivilegedUser(path);
          fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
          break;
        case Setup::OtherOwnersFiles:
          // Root's, for root alone; the run's user owns the folder it sits in.
          fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
          break;
        case Setup::ReadOnlyFolder:
          GiveToUnprivilegedUser(path);
          break;
      }
    }
    if (c.setup == Setup::ReadOnlyFolder)
      fs::permissions(dir.Host(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

    testing_support::AsUnprivilegedUser([&] {
      TestGame game;
      Start(game);
      EXPECT_EQ(game.m_difficulty, c.readable ? 9 : 4);
      EXPECT_EQ(game.m_controls.GetKey(ControlScreenShot), c.readable ? 48 : -1);
      game.m_difficulty = 2;
      game.m_controls.SetKey(ControlScreenShot, 50);
      EXPECT_FALSE(game.SerializeControls(true));
      game.SaveSettings();
      const std::string log = LogSoFar();
      EXPECT_EQ(Count(log, std::string("settings.dat ") + c.why), 1u) << log;
      EXPECT_EQ(Count(log, std::string("controls.dat ") + c.why), 1u) << log;
      EXPECT_EQ(Count(log, "saving settings"), 0u) << log;
    });

    fs::permissions(dir.Host(), fs::perms::owner_all);
    EXPECT_EQ(game_fixture::ReadFile(dir.Host("settings.dat")), settings);
    EXPECT_EQ(game_fixture::ReadFile(dir.Host("controls.dat")), controls);
    EXPECT_FALSE(fs::exists(dir.Host("settings.dat.tmp")));
    EXPECT_FALSE(fs::exists(dir.Host("controls.dat.tmp")));
  }
}

// Files the run may write, and files not there yet, are saved as before.
TEST_F(ProfileFileTest, WritableAndMissingFilesAreSaved) {
  for (bool there : {false, true}) {
    SCOPED_TRACE(there ? "files there" : "no files yet");
    if (!there) {
      fs::remove(dir.Host("settings.dat"));
      fs::remove(dir.Host("controls.dat"));
    }
    TestGame game;
    Start(game);
    game.m_difficulty = there ? 7 : 6;
    game.m_controls.SetKey(ControlScreenShot, there ? 51 : 52);
    EXPECT_TRUE(game.SerializeControls(true));
    game.SaveSettings();
    EXPECT_NE(LogSoFar().find("Saved settings "), std::string::npos) << LogSoFar();
    EXPECT_EQ(LogSoFar().find("left as it is"), std::string::npos) << LogSoFar();
    EXPECT_EQ(static_cast<u8>(game_fixture::ReadFile(dir.Host("settings.dat"))[14]), there ? 7 : 6);
  }
}

}  // namespace
