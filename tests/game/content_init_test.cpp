/*
 * Tests content initialisation and the game's whole run over a fixture pak that each test writes,
 * sometimes minus named members. Each test lays a TestGame out at a screen size, then calls
 * InitContent or Run. It then checks the fonts, images, tables, controls, roster and error text,
 * plus the log and settings files left in the test directory. Tests that build several games call
 * game_fixture::ResetProgramState between them, so the next game starts from fresh program state.
 * RunTest bounds Run by a frame count and a fake sleep.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/program_paths.h"
#include "engine/framework/gx_display.h"
#include "game/control_actions.h"
#include "game/game_application.h"
#include "game/game_fixture.h"
#include "platform/text_convert.h"
#include "platform/message_box.h"
#include "platform/module.h"

namespace {

using game_fixture::GameTest;
using game_fixture::TestGame;

using plat::Narrow;

class ContentTest : public GameTest {
 protected:
  // The game laid out at that size over the full fixture pak (minus what a
  // test leaves out), content initialised.
  bool Init(TestGame& game, int width, int height, const std::vector<std::string>& leaveOut = {}) {
    // The pak is rewritten on every call, so leaveOut affects only this game; erasing a name the
    // map lacks does nothing.
    auto members = game_fixture::FullPakMembers();
    for (const std::string& name : leaveOut) members.erase(name);
    WritePak(members);
    game.m_soundOn = game.m_musicOn = 0;
    // The GX keys are set before layout and content, so the default control map built during
    // InitContent has keys to take: ControlLeft gets 37 in ImagesTextsAndTablesAreFilled.
    game.m_gx.m_keys = DefaultGxKeys();
    LayOut(game, width, height);
    // On false, m_errorText holds the message the tests print or match.
    return game.InitContent();
  }
};

// Font files and spacings are chosen per slot and screen width. At width 176, slots 0, 2 and 7
// share one file yet get line spacings 0, -1 and -2, so spacing belongs to the slot, not the file.
TEST_F(ContentTest, FontsAndSpacingsFollowTheScreenWidth) {
  const struct {
    int width, height, font;
    const char* file;
    i32 character, line;
  } cases[] = {
      {176, 220, 0, "fonts\\UPF Silkscreen ReMix 8 outlined.bmp", -1, 0},
      {176, 220, 2, "fonts\\UPF Silkscreen ReMix 8 outlined.bmp", -1, -1},
      {176, 220, 3, "fonts\\Trebuchet MS 9 bold.bmp", 1, -3},
      {176, 220, 7, "fonts\\UPF Silkscreen ReMix 8 outlined.bmp", -1, -2},
      {240, 320, 0, "fonts\\Arial Black 16 outlined.bmp", -1, 0},
      {240, 320, 1, "fonts\\Arial 14.bmp", 1, 0},
      {240, 320, 6, "fonts\\UPF Silkscreen ReMix 8.bmp", 1, 0},
      {480, 640, 0, "fonts\\BazoukSSK 28 bold outlined.bmp", 1, -2},
      {480, 640, 2, "fonts\\BeijingSSK 20 outlined.bmp", -1, -4},
      {480, 640, 4, "fonts\\Trebuchet MS 9 bold.bmp", 1, -10},
      {480, 640, 5, "fonts\\Trebuchet MS 18.bmp", 1, -3},
      {480, 640, 8, "fonts\\Verdana 10 bold outlined.bmp", 1, 0},
  };
  for (const auto& c : cases) {
    TestGame game;
    // The error text is printed on failure, so a missing pak member shows in the test output.
    ASSERT_TRUE(Init(game, c.width, c.height)) << Narrow(game.m_errorText);
    const BitmapFont& font = game.m_fonts[c.font];
    EXPECT_STREQ(font.GetName().CStr(), c.file) << c.width << " font " << c.font;
    EXPECT_EQ(font.GetCharSpacing(), c.character) << c.width << " font " << c.font;
    EXPECT_EQ(font.GetLineSpacing(), c.line) << c.width << " font " << c.font;
    EXPECT_EQ(font.GlyphCount(), 224);
    EXPECT_EQ(font.GetTarget(), &g_screen);
    // Each case builds a new game on the same program state, so it is reset before the next width.
    game_fixture::ResetProgramState();
  }
  // Slot 9 has no font name at width 240.
  EXPECT_EQ(GameApplication::FontName(9, 240), nullptr);
}

// A missing font or required bitmap makes Init fail and counts no launch. A missing chat text
// passes silently. A missing optional image or notch leaves an error text, yet Init succeeds and
// the state reaches StateContentReady.
TEST_F(ContentTest, FatalAndOptionalContent) {
  const struct {
    const char* name;
    std::vector<std::string> leaveOut;
    bool ok;
    const char* error;  // start of the error box text, "" none
  } cases[] = {
      {"everything there", {}, true, ""},
      {"a font", {"fonts\\Arial 14.bmp"}, false, "Could not load font file fonts\\Arial 14.bmp."},
      {"the rocket plume", {"gui\\rocket plume.bmp"}, false, "Could not load required bitmap file."},
      {"a chat text", {"chat taunt.txt"}, true, ""},
      {"an optional image", {"gui\\arrow.bmp"}, true, "Failed to acquire resource arrow."},
      {"a notch", {"gui\\notch left.bmp"}, true, "Failed to acquire resource notch left."},
  };
  for (const auto& c : cases) {
    TestGame game;
    EXPECT_EQ(Init(game, 240, 320, c.leaveOut), c.ok) << c.name;
    // rfind with position 0 matches only at the start, so this is a prefix test; the empty prefix
    // of the silent cases always matches.
    EXPECT_EQ(Narrow(game.m_errorText).rfind(c.error, 0), 0u) << c.name << ": " << Narrow(game.m_errorText);
    if (c.ok) {
      EXPECT_EQ(game.m_state, StateContentReady) << c.name;
      // The launch is counted once content has loaded: 1 on success, 0 on failure.
      EXPECT_EQ(game.m_launchCount, 1u) << c.name;
    } else {
      EXPECT_EQ(game.m_launchCount, 0u) << c.name;
    }
    game_fixture::ResetProgramState();
  }
}

TEST_F(ContentTest, ImagesTextsAndTablesAreFilled) {
  TestGame game;
  // With chat taunt.txt left out, the taunt tables still hold 2, 0 and 1 lines; leaving out
  // gui\jet.bmp nulls only m_jetImage.
  ASSERT_TRUE(Init(game, 240, 320, {"chat taunt.txt", "gui\\jet.bmp"}));
  EXPECT_EQ(game.m_deathTaunts.m_count, 2);
  EXPECT_STREQ(game.m_deathTaunts.m_data[1].CStr(), "Not again");
  EXPECT_EQ(game.m_idleTaunts.m_count, 0);
  EXPECT_EQ(game.m_turnTaunts.m_count, 1);
  EXPECT_NE(game.m_arrowImage, nullptr);
  EXPECT_NE(game.m_mineImage, nullptr);
  EXPECT_EQ(game.m_jetImage, nullptr);
  EXPECT_NE(game.m_muzzleFlashImage, nullptr);
  ASSERT_EQ(game.m_tankModels.m_count, 4);
  EXPECT_STREQ(game.m_tankModels.m_data[3].CStr(), "Barrowgun");
  EXPECT_EQ(game.m_noKeyboard, 0) << "the desktop registry says a keyboard is there";
  EXPECT_EQ(game.m_controls.ActionCount(), ControlActionCount);
  EXPECT_EQ(game.m_controls.GetKey(ControlLeft), 37);

  const std::string log = LogSoFar();
  // Each entry is matched as a substring; entries ending in a space match only up to the value
  // that follows them.
  for (const char* line : {"HasKeyboard 1\n", "Data integrity check ", "Initialized lookup tables ", "Loaded fonts ",
                           "Using default controls.\n", "Init total "})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  // The log reached its file at the end of the content initialisation.
  EXPECT_NE(game_fixture::ReadFile(dir.Host("log.txt")).find("Init total "), std::string::npos);
}

TEST_F(ContentTest, NotchImagesDoubleOnWideScreens) {
  TestGame game;
  // At width 480 the rising notch is 12 x 10; the right notch, left out of the pak, is not
  // replaced by anything.
  ASSERT_TRUE(Init(game, 480, 640, {"gui\\notch right.bmp"}));
  ASSERT_NE(game.m_notchRisingImage, nullptr);
  EXPECT_EQ(game.m_notchRisingImage->width, 12);
  EXPECT_EQ(game.m_notchRisingImage->height, 10);
  EXPECT_EQ(game.m_notchRightImage, nullptr) << "a missing one stays missing";
}

// The display's game keys are here a keyboard's Tab, F3, F2 and Escape:
// they are named as the keyboard names them, while the handheld's own
// buttons keep their names.
TEST_F(ContentTest, KeyNamesKeepTheFirstNameOfACodeAndAKeyboardKeyItsOwn) {
  TestGame game;
  ASSERT_TRUE(Init(game, 240, 320));
  const struct {
    i32 code;
    const char* name;
  } cases[] = {
      {-1, "Unassigned"}, {9, "Tab"},  // the gx start key
      {27, "Escape"},     {114, "F3"},      {113, "F2"},      {134, "Dir pad"},  {193, "Button 1"}, {197, "Button 5"},
      {46, "Delete"},     {32, "Space"},    {112, "F1"},      {123, "F12"},      {65, "A"},
  };
  // Code -1 names "Unassigned". Every other code gets exactly the name listed, whether it is a
  // display button or a keyboard key.
  for (const auto& c : cases) {
    String name;
    EXPECT_STREQ(game.m_controls.GetKeyName(name, c.code).CStr(), c.name) << c.code;
  }
}

TEST_F(ContentTest, DefaultPlayersFillTheRosterUpToEight) {
  TestGame game;
  // Three players are added with a limit of 8. Init appends five default players with fixed names,
  // models and colours, keeping the three already there in front.
  game.m_roster.AddPlayer("Ann", "MSPO", 1, 8);
  game.m_roster.AddPlayer("Bo", "Green", 2, 8);
  game.m_roster.AddPlayer("Cy", "MA1", 3, 8);
  ASSERT_TRUE(Init(game, 240, 320));
  ASSERT_EQ(game.m_roster.GetCount(), 8);
  const struct {
    const char* name;
    const char* model;
    i32 colour;
  } want[] = {{"Ann", "MSPO", 1},          {"Bo", "Green", 2},          {"Cy", "MA1", 3},
              {"Keen", "Green", 0xFFFF},   {"Rex", "MSPO", 0xFE40},     {"Flash", "Barrowgun", 0xBC28},
              {"Mavrick", "Green", 0xBDD8}, {"Bob", "MSPO", 0xF051}};
  for (i32 i = 0; i < 8; ++i) {
    String text;
    EXPECT_STREQ(game.m_roster.GetName(text, i).CStr(), want[i].name) << i;
    EXPECT_STREQ(game.m_roster.GetTankType(text, i).CStr(), want[i].model) << i;
    EXPECT_EQ(game.m_roster.GetColour(i), want[i].colour) << i;
  }
}

TEST_F(ContentTest, ControlsComeFromControlsDatWhenThere) {
  TestGame game;
  ASSERT_TRUE(Init(game, 240, 320));
  // The screen shot action is bound to 48 and written out. The reset leaves the controls file on
  // disk, so the second Init loads it instead of the defaults.
  game.m_controls.SetKey(ControlScreenShot, 48);
  ASSERT_TRUE(game.SerializeControls(true));
  game_fixture::ResetProgramState();
  HoldLog();

  TestGame next;
  ASSERT_TRUE(Init(next, 240, 320));
  EXPECT_EQ(next.m_controls.GetKey(ControlScreenShot), 48);
  // The log records the loaded map, where a first start logs "Using default controls.".
  EXPECT_NE(game_fixture::ReadFile(dir.Host("log.txt")).find("Loaded control map.\n"), std::string::npos);
}

TEST(ControlActions, DefaultsFollowTheGxKeyListWithFullScreenFixed) {
  ControlsTable table;
  // The defaults give one key per action, in action order, taken from DefaultGxKeys; -1 leaves an
  // action unbound.
  ASSERT_TRUE(SetDefaultControls(table, DefaultGxKeys()));
  ASSERT_EQ(table.ActionCount(), ControlActionCount);
  // "Chat Taunt" sits on Enter, so a keyboard opens and sends the chat line.
  const i32 keys[] = {9, -1, 27, 37, 38, 39, 40, 114, -1, -1, 113, 122, 13};
  for (i32 i = 0; i < ControlActionCount; ++i) {
    EXPECT_EQ(table.GetKey(i), keys[i]) << i;
    EXPECT_EQ(table.GetActionFlags(i), i == ControlToggleFullScreen ? KeyBindingFixed : 0) << i;
  }
  EXPECT_STREQ(table.GetActionName(ControlFireCannon), "Fire cannon");
  EXPECT_STREQ(table.GetActionName(ControlToggleFullScreen), "Toggle full screen");
  EXPECT_STREQ(table.GetActionName(ControlChatTaunt), "Chat Taunt");
  // Asking for the name one past the last action returns null.
  EXPECT_EQ(table.GetActionName(ControlActionCount), nullptr);

  // Without GX every GX-default action sits on key 0; setting the defaults
  // again replaces the actions rather than adding to them.
  ASSERT_TRUE(SetDefaultControls(table, GXKeyList{}));
  ASSERT_EQ(table.ActionCount(), ControlActionCount);
  EXPECT_EQ(table.GetKey(ControlLeft), 0);
  // With an empty GX list, actions whose default is -1 stay -1, and key 0 is found as fire cannon.
  EXPECT_EQ(table.GetKey(ControlPreviousWeapon), -1);
  EXPECT_EQ(table.FindActionByKey(0), ControlFireCannon);
}

// The whole life of the program in this process: start-up, splash, content,
// the main menu, the exit save.
class RunTest : public GameTest {
 protected:
  // Runs the full start-up path for a fixed number of frames, with the fake sleep and audio off,
  // so the log and settings files reflect a complete start and exit.
  HRESULT RunGame(TestGame& game, u32 frames) {
    game.m_quitAfterFrames = frames;
    game.m_sleep = game_fixture::FakeSleep;
    game.m_soundOn = game.m_musicOn = 0;
    AppConfig config{};
    config.m_instance = GetModuleHandleW(nullptr);
    config.m_title = L"Barrowgun";
    config.m_orientation = kOrientationNormal;
    config.m_iconId = 104;
    config.m_allowRawFrameBuffer = 1;
    return game.Run(config);
  }
};

TEST_F(RunTest, StartsReachesTheMenuAndSavesOnExit) {
  WritePak(game_fixture::FullPakMembers());
  {
    TestGame game;
    // Four frames get a 240-wide screen to the main menu. Leaving the scope ends the game before
    // its files are read below.
    EXPECT_EQ(RunGame(game, 4), S_OK);
    EXPECT_FALSE(game.HasFailed()) << Narrow(game.m_errorText);
    EXPECT_EQ(game.m_state, StateMainMenu);
    EXPECT_EQ(game.m_screenWidth, 240);
  }
  const std::string log = game_fixture::ReadFile(dir.Host("log.txt"));
  // The version header, timestamp, date and seed come from the test build and the fake clock; seed
  // 330 is what SeedFromTime gives for 14:07:09.250.
  for (const char* line : {"Barrowgun v3.0\n\nBuild Jan 10 2008\n", "Timestamp Tue Dec 11 13:52:27 2007\n",
                           "Date 2024 03 05 14:07\n\n", "Using default settings.\n", "Using seed 330.\n",
                           "Framebuffer 240x320\n", "Using GDI.\n", "Loaded splash screen ", "Init total ",
                           "Saved settings 511.\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n---\n" << log;
  const std::string settings = game_fixture::ReadFile(dir.Host("settings.dat"));
  // 8 default players, empty tables, 25 landscapes and two weapons, in name
  // order: the shell enabled, the organic row not.
  ASSERT_EQ(settings.size(), 511u);
  EXPECT_EQ(settings.substr(505, 6), std::string("\x02\0\0\0\x01\x00", 6));
  EXPECT_EQ(settings.substr(0, 4), std::string("\x22\0\0\0", 4));
  EXPECT_EQ(static_cast<u8>(settings[109]), 1) << "one launch counted";

  // The second start reads them back and counts its own launch.
  {
    TestGame game;
    EXPECT_EQ(RunGame(game, 3), S_OK);
    // The second start reads the saved count of 1 and raises it to 2.
    EXPECT_EQ(game.m_launchCount, 2u);
  }
  EXPECT_NE(game_fixture::ReadFile(dir.Host("log.txt")).find("Loaded settings 511.\n"), std::string::npos);
}

TEST_F(RunTest, MotoQWithoutSettingsOpensTurnedAQuarter) {
  WritePak(game_fixture::FullPakMembers());
  // The OEM info is overridden and no settings file exists; the game opens with rotation 0 and the
  // GX orientation flag set in its config.
  plat::OverrideSetting(plat::Setting::OemInfo, "MotoQ");
  TestGame game;
  game.m_quitAfterFrames = 1;
  RunGame(game, 1);
  EXPECT_EQ(game.m_screenRotation, 0);
  EXPECT_TRUE(game.m_config.m_flags & kAppGxOrientation32);
}

TEST_F(RunTest, MissingSplashEndsTheStartWithItsMessage) {
  auto members = game_fixture::FullPakMembers();
  members.erase("panels\\splash.bmp");
  WritePak(members);
  TestGame game;
  RunGame(game, 10);
  EXPECT_TRUE(game.HasFailed());
  EXPECT_EQ(Narrow(game.m_errorText).rfind("Failed to acquire resource splash.", 0), 0u) << Narrow(game.m_errorText);
  // The start fails on the splash before any frame is counted.
  EXPECT_EQ(game.m_frameCount, 0u);
}

TEST_F(RunTest, DamagedDataFileEndsTheStartAtTheWeaponsTable) {
  // A 25-byte file whose bytes are no archive: the first load to fail is the weapons table, with
  // code -1, and the same line reaches the log.
  game_fixture::WriteFile(dir.Host("data.pak"), std::string("\x05\0\0\0\x01 this is no archive", 25));
  TestGame game;
  RunGame(game, 10);
  EXPECT_TRUE(game.HasFailed());
  EXPECT_EQ(Narrow(game.m_errorText).rfind("Failed to load weapons definitions -1.", 0), 0u) << Narrow(game.m_errorText);
  EXPECT_NE(game_fixture::ReadFile(dir.Host("log.txt")).find("Failed to load weapons definitions -1.\n"),
            std::string::npos);
}

TEST_F(RunTest, PasswordIsStoredSealedAndReadBack) {
  WritePak(game_fixture::FullPakMembers());
  {
    TestGame game;
    // After the first run, the settings file holds the password only in an "enc1:" form, and a
    // settings.key file is written beside it.
    game.m_password = String("open sesame");
    RunGame(game, 3);
  }
  const std::string settings = game_fixture::ReadFile(dir.Host("settings.dat"));
  EXPECT_EQ(settings.find("open sesame"), std::string::npos);
  EXPECT_NE(settings.find("enc1:"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(dir.Host("settings.key")));
  {
    TestGame game;
    RunGame(game, 3);
    EXPECT_STREQ(game.m_password.CStr(), "open sesame");
  }
  // Neither run writes the plain password to the log.
  EXPECT_EQ(game_fixture::ReadFile(dir.Host("log.txt")).find("open sesame"), std::string::npos);

  // Without its key the stored password is dropped, and the log says so
  // without saying what it was.
  std::filesystem::remove(dir.Host("settings.key"));
  {
    TestGame game;
    RunGame(game, 3);
    // Without settings.key the password comes back empty instead of failing the start.
    EXPECT_EQ(game.m_password.Length(), 0u);
  }
  const std::string log = game_fixture::ReadFile(dir.Host("log.txt"));
  EXPECT_NE(log.find("Stored password unreadable.\n"), std::string::npos);
  // The log omits the stored "enc1:" form as well.
  EXPECT_EQ(log.find("enc1:"), std::string::npos);
}

}  // namespace
