/*
 * Tests GameApplication piece by piece on fresh TestGames: the seed from the clock, layout values
 * and scales per screen size, device defaults, the low-memory prompts, data and start failures,
 * splash fitting, frame timing and pacing, background panels, the status box, detail presets, the
 * chat log and the window procedure. Most cases lay the game out through GameTest and read its
 * fields directly. The timing tests advance the fake clock by a set work time before each
 * UpdateFrame and read m_frameTime back; each frame adds about 0.1 ms of its own.
 */
#include "game/game_application.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/framework/gx_display.h"
#include "game/game_fixture.h"
#include "platform/text_convert.h"
#include "platform/message_box.h"
#include "platform/message_box_records.h"
#include "platform/module.h"
#include "platform/window.h"
#include "battle/battle_probe.h"

namespace {

using game_fixture::GameTest;
using game_fixture::TestGame;

using plat::Narrow;

// SYSTEMTIME fields run year, month, day of week, day, hour, minute, second, milliseconds. All
// three expectations fit (minute + 1) × (second + 1) + milliseconds: 8 × 10 + 250 = 330, 1 × 1 + 0
// = 1, 60 × 60 + 999 = 4599.
TEST(GameApplicationSeed, ComesFromMinuteSecondAndMilliseconds) {
  EXPECT_EQ(GameApplication::SeedFromTime(SYSTEMTIME{2024, 3, 2, 5, 14, 7, 9, 250}), 330u);
  EXPECT_EQ(GameApplication::SeedFromTime(SYSTEMTIME{2024, 3, 2, 5, 0, 0, 0, 0}), 1u);
  EXPECT_EQ(GameApplication::SeedFromTime(SYSTEMTIME{2024, 3, 2, 5, 23, 59, 59, 999}), 4599u);
}

// m_layoutFlag is cleared and m_highDetail set first, so each case shows that layout sets the flag
// and clears high detail from width 480 up. For sizes up to 800x600 the factor equals sqrt(width ×
// height) / 600, e.g. sqrt(240 × 320) = 277.1 gives 0.4619; the 1000 and 1024 cases do not follow
// it.
TEST_F(GameTest, LayoutFollowsTheScreenWidth) {
  const struct {
    int width, height;
    i32 panel;
    u8 doubleSize;
    i32 margin, reach, worldMargin, windRadius;
    float sizeFactor;
  } cases[] = {
      {176, 220, 32, 0, 0, 120, 50, 8, 0.3280f},  {240, 320, 32, 0, 0, 175, 50, 8, 0.4619f},
      {320, 240, 16, 0, 20, 175, 50, 8, 0.4619f}, {480, 640, 64, 1, 20, 350, 100, 12, 0.9238f},
      {640, 480, 32, 1, 50, 350, 100, 12, 0.9238f}, {800, 600, 32, 1, 50, 350, 100, 12, 1.1547f},
      {1000, 600, 32, 1, 150, 350, 100, 12, 0.8607f}, {1024, 768, 32, 1, 162, 350, 100, 12, 0.9853f},
  };
  for (const auto& c : cases) {
    TestGame game;
    game.m_layoutFlag = 0;
    game.m_highDetail = 1;
    LayOut(game, c.width, c.height);
    EXPECT_EQ(game.m_panelHeight, c.panel) << c.width << "x" << c.height;
    EXPECT_EQ(game.m_doubleSize, c.doubleSize) << c.width;
    EXPECT_EQ(game.m_menuMargin, c.margin) << c.width;
    EXPECT_EQ(game.m_directAimReach, c.reach) << c.width;
    // The aim reach is handed to the battle as a float, so the aim cursor follows each layout.
    EXPECT_EQ(Probe(game.m_battle).m_directAimReach, static_cast<float>(c.reach)) << "the battle's aim cursor, " << c.width;
    EXPECT_EQ(game.m_worldMargin, c.worldMargin) << c.width;
    EXPECT_EQ(game.m_windIndicatorRadius, c.windRadius) << c.width;
    EXPECT_NEAR(game.GetScreenSizeFactor(), c.sizeFactor, 0.0001f) << c.width;
    EXPECT_EQ(game.m_layoutFlag, 1);
    EXPECT_EQ(game.m_highDetail, c.width >= 480 ? 0 : 1) << c.width;
    EXPECT_EQ(g_screen.width, c.width);
  }
  // Turning a wide screen back to a narrow one brings the narrow reach back.
  TestGame game;
  // The second layout must overwrite the wide-screen reach, margin and radius, not keep them.
  LayOut(game, 480, 320);
  LayOut(game, 320, 480);
  EXPECT_EQ(game.m_directAimReach, 175);
  EXPECT_EQ(Probe(game.m_battle).m_directAimReach, 175.0f);
  EXPECT_EQ(game.m_worldMargin, 50);
  EXPECT_EQ(game.m_windIndicatorRadius, 8);
}

// The explosion scale is the table entry times the layout's size factor, e.g. 1.5 × 0.9238 at
// width 480. The object size is 0.25 × player size + 0.15, times 1 at 240, 0.85 at 176 and 2 at
// 480. So size 9 still gives 2.4, while shot, trail and explosion fall back to the size-1 entries.
TEST_F(GameTest, ScalesFollowSizeSettingsAndScreen) {
  const struct {
    int width;
    i32 playerSize, explosionSize;
    float object, shot, trail, explosion;
  } cases[] = {
      {240, 1, 1, 0.4f, 1.0f, 1.0f, 0.4619f},
      {176, 0, 0, 0.15f * 0.85f, 0.65f * 0.9f, 0.75f * 0.9f, 0.75f * 0.3280f},
      {480, 2, 3, 0.65f * 2.0f, 1.25f * 1.7f, 1.2f * 1.2f, 1.5f * 0.9238f},
      // Out-of-table sizes take the normal entry.
      {240, 9, -2, 9 * 0.25f + 0.15f, 1.0f, 1.0f, 0.4619f},
  };
  for (const auto& c : cases) {
    TestGame game;
    game.m_playerSize = c.playerSize;
    game.m_explosionSize = c.explosionSize;
    // Each width gets its portrait height: 640 for 480, 220 for 176, 320 otherwise.
    LayOut(game, c.width, c.width == 480 ? 640 : c.width == 176 ? 220 : 320);
    EXPECT_NEAR(game.m_matchState.m_objectSize, c.object, 1e-5f) << c.width;
    EXPECT_NEAR(game.m_matchState.m_shotScale, c.shot, 1e-5f) << c.width;
    EXPECT_NEAR(game.m_matchState.m_trailSize, c.trail, 1e-5f) << c.width;
    EXPECT_NEAR(game.m_matchState.m_explosionScale, c.explosion, 1e-4f) << c.width;
  }
}

// The raw frame buffer switch is cleared first, so the cases show which ones turn it on: all but
// "none". Small buy fonts follow keys-only. Rotation is 0 for keys-only or the second OEM string,
// 2 otherwise. Cached drawing is off only for the third OEM string.
TEST_F(GameTest, DeviceDefaultsByDeviceClass) {
  const struct {
    const char* name;
    u8 keysOnly;
    const wchar_t* oem;
    u8 smallBuyFonts;
    i32 screen;
    u8 raw, cached;
  } cases[] = {
      {"keys only", 1, L"Linux SDL", 1, 0, 1, 1},
      {"MotoQ", 0, L"MotoQ", 0, 0, 1, 1},
      {"Palm Treo 700w", 0, L"Palm Treo 700w", 0, 2, 1, 0},
      {"keys-only Treo", 1, L"Palm Treo 700w", 1, 0, 1, 0},
      {"none", 0, L"Linux SDL", 0, 2, 0, 1},
  };
  for (const auto& c : cases) {
    TestGame game;
    game.m_keysOnly = c.keysOnly;
    std::wcscpy(game.m_oemInfo, c.oem);
    game.m_config.m_allowRawFrameBuffer = 0;
    game.ApplyDeviceDefaults();
    EXPECT_EQ(game.m_smallBuyFonts, c.smallBuyFonts) << c.name;
    EXPECT_EQ(game.m_screenRotation, c.screen) << c.name;
    EXPECT_EQ(game.m_config.m_allowRawFrameBuffer, c.raw) << c.name;
    EXPECT_EQ(game.m_cachedDrawing, c.cached) << c.name;
  }
}

TEST_F(GameTest, LowMemoryAsksAndNoStopsTheStart) {
  MEMORYSTATUS memory{};
  memory.dwAvailPhys = 4718592;  // 4.5 MB
  plat::OverrideMemoryStatus(&memory);
  // Zero free bytes of disk together with 4.5 MB of memory makes the check ask.
  const u64 none = 0, total = 1ull << 30;
  plat::OverrideDiskSpace(&none, &total);
  TestGame game;
  plat::ScriptMessageBoxAnswer(IDNO);
  // Answering no stops the start, after exactly one box with these caption, text and style flags.
  EXPECT_FALSE(game.CheckFreeMemory());
  ASSERT_EQ(plat::MessageBoxRecords().size(), 1u);
  const plat::MessageBoxRecord& box = plat::MessageBoxRecords()[0];
  EXPECT_EQ(box.caption, L"Low Memory Warning");
  EXPECT_NE(box.text.find(L"You only have 4.50 MB of available memory!"), std::wstring::npos);
  EXPECT_EQ(box.type, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2 | MB_SETFOREGROUND | MB_TOPMOST);

  plat::ResetMessageBoxes();
  plat::ScriptMessageBoxAnswer(IDYES);
  // Answering yes lets the start go on, and two boxes are recorded, the second captioned
  // "Warning".
  EXPECT_TRUE(game.CheckFreeMemory());
  ASSERT_EQ(plat::MessageBoxRecords().size(), 2u);
  EXPECT_EQ(plat::MessageBoxRecords()[1].caption, L"Warning");

  // Disk space counts too.
  plat::ResetMessageBoxes();
  const u64 disk = 1u << 20;
  plat::OverrideDiskSpace(&disk, &total);
  // With 1 MB of disk free and the same memory, no box is shown at all.
  EXPECT_TRUE(game.CheckFreeMemory());
  EXPECT_TRUE(plat::MessageBoxRecords().empty());
}

TEST_F(GameTest, MissingDataFileFailsTheLoadWithItsMessage) {
  TestGame game;
  // The data path names data.pak in the profile directory, which this test never writes.
  GameApplication::GetProfilePath(game.m_dataPath, "data.pak");
  EXPECT_FALSE(game.LoadData());
  const std::string error = Narrow(game.m_errorText);
  EXPECT_EQ(error.rfind("Data file not found, please re-install.\n", 0), 0u) << error;
  EXPECT_NE(error.find("data.pak"), std::string::npos);
  // The failed load leaves the settings unread.
  EXPECT_EQ(game.m_settingsLoaded, 0);
}

// A start that fails before the settings were read leaves the stored ones.
TEST_F(GameTest, FailedStartDoesNotOverwriteTheSettings) {
  // With no pak, Run returns E_FAIL before reading settings, so these arbitrary bytes must survive
  // the teardown unchanged.
  game_fixture::WriteFile(dir.Host("settings.dat"), "precious bytes");
  TestGame game;
  AppConfig config{};
  config.m_instance = GetModuleHandleW(nullptr);
  config.m_title = L"Barrowgun";
  config.m_orientation = kOrientationNormal;
  EXPECT_EQ(game.Run(config), E_FAIL);
  EXPECT_TRUE(game.HasFailed());
  EXPECT_EQ(game_fixture::ReadFile(dir.Host("settings.dat")), "precious bytes");
  // The error box was shown while the start was torn down.
  ASSERT_FALSE(plat::MessageBoxRecords().empty());
  EXPECT_EQ(plat::MessageBoxRecords().back().caption, L"Barrowgun Error");
  EXPECT_NE(game_fixture::ReadFile(dir.Host("log.txt")).find("Barrowgun v3.0\n\nBuild Jan 10 2008\n"),
            std::string::npos);
}

// Each DrawFrame adds 2 to m_frameCount. The first, after the splash, leaves content pending with
// the first frame's 1/30 s. The second loads content and reaches the menu. The third brings the
// count to 6, with one launch counted.
TEST_F(GameTest, DrawFrameCountsTwicePerFrameAndInitialisesContentOnTheSecond) {
  WritePak(game_fixture::FullPakMembers());
  TestGame game;
  game.m_soundOn = game.m_musicOn = 0;
  LayOut(game, 240, 320);
  ASSERT_TRUE(game.ShowSplash());
  EXPECT_EQ(game.m_state, StateSplash);
  EXPECT_EQ(game.DrawFrame(), S_OK);
  EXPECT_EQ(game.m_frameCount, 2u);
  EXPECT_EQ(game.m_contentPending, 1);
  EXPECT_NEAR(game.m_frameTime, 1.0f / 30.0f, 1e-6f);
  EXPECT_EQ(game.DrawFrame(), S_OK);
  EXPECT_EQ(game.m_contentPending, 0);
  EXPECT_EQ(game.m_state, StateMainMenu) << "content ready moves on to the main menu in the same frame";
  EXPECT_EQ(game.DrawFrame(), S_OK);
  EXPECT_EQ(game.m_frameCount, 6u);
  EXPECT_EQ(game.m_state, StateMainMenu);
  EXPECT_EQ(game.m_launchCount, 1u);
}

// The splash (a portrait picture) is shown whole and as large as the screen
// allows, centred: fitted to the width on screens narrower than its shape,
// to the height on the others.
TEST_F(GameTest, TheSplashShowsWholeAtEveryScreenSize) {
  // The splash becomes a 240x320 solid picture. Every screen here is at least 3:4 wide, so the
  // height is fitted: 320x240 shows it 240 tall and 240 × 240 / 320 = 180 wide, and 176x220 shows
  // it 165 x 220.
  std::map<std::string, std::string> members = game_fixture::FullPakMembers();
  members["panels\\splash.bmp"] = game_fixture::Str(game_fixture::SolidBmp(240, 320, 0x204080));
  WritePak(members);
  const struct {
    i32 width, height, shownWidth, shownHeight;
  } cases[] = {{176, 220, 165, 220}, {240, 320, 240, 320}, {320, 240, 180, 240}, {480, 640, 480, 640},
               {640, 480, 360, 480}, {800, 600, 450, 600}, {1024, 768, 576, 768}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    TestGame game;
    LayOut(game, c.width, c.height);
    ASSERT_TRUE(game.ShowSplash());
    ASSERT_NE(game.m_panelImage, nullptr);
    EXPECT_EQ(game.m_panelImage->width, c.shownWidth);
    EXPECT_EQ(game.m_panelImage->height, c.shownHeight);
    // The panel is released before the next case builds its game.
    game.SetBackgroundPanel(nullptr, false);
  }
}

TEST_F(GameTest, AFixedFrameTimeStandsForTheClock) {
  TestGame game;
  LayOut(game, 240, 320);
  game.m_powerSave = 0;
  game.m_state = StateSteelPanel;
  game.m_fixedFrameTime = 0.05f;
  // Clock advances of 0, 20 and 600 ms all give the fixed 0.05 s.
  for (u64 ms : {0ull, 20ull, 600ull}) {
    plat::AdvanceFakeClock(ms * 1000000);
    game.UpdateFrame();
    EXPECT_FLOAT_EQ(game.m_frameTime, 0.05f) << ms << " ms";
  }
}

TEST_F(GameTest, FrameTimeIsClampedAndTheFirstFrameTakesAThirtieth) {
  TestGame game;
  LayOut(game, 240, 320);
  game.m_powerSave = 0;
  game.m_state = StateSteelPanel;  // a screen that loads nothing
  // 200 ms pass before the first frame, yet it counts 1/30 s.
  plat::AdvanceFakeClock(200000000);
  game.UpdateFrame();
  EXPECT_NEAR(game.m_frameTime, 1.0f / 30.0f, 1e-6f) << "first frame";
  const struct {
    u64 ms;
    float want;
  } cases[] = {{20, 0.0201f}, {600, 0.0f}, {499, 0.4991f}, {501, 0.0f}};
  for (const auto& c : cases) {
    plat::AdvanceFakeClock(c.ms * 1000000);
    game.UpdateFrame();
    EXPECT_NEAR(game.m_frameTime, c.want, 0.0002f) << c.ms << " ms";
  }
}

// Frame times of a run of frames that each work 1 ms, under the fake clock.
std::vector<float> RunFrames(TestGame& game, int frames, const std::function<void(int)>& before = nullptr) {
  std::vector<float> times;
  for (int i = 0; i < frames; ++i) {
    // before(i) runs ahead of each clock advance, so a caller can change state per frame; null
    // skips it.
    if (before) before(i);
    plat::AdvanceFakeClock(1000000);
    game.UpdateFrame();
    times.push_back(game.m_frameTime);
  }
  return times;
}

TEST_F(GameTest, PowerSavePacesIdleScreensAtFifteenThenTwo) {
  TestGame game;
  LayOut(game, 240, 320);
  game.m_state = StateSteelPanel;  // a screen that loads nothing
  game.UpdateFrame();
  game.m_idleTime = 0.0f;
  // Frames of 1.1 ms: the first second without input runs unpaced, then
  // 1/16 s a frame for a further second, then 1/3 s.
  std::string pattern;
  // Letters record each frame: u unpaced, s 1/16 s, t 1/3 s, ? anything else.
  for (float t : RunFrames(game, 1000)) {
    if (t < 0.0015f)
      pattern += 'u';
    else if (std::fabs(t - 1.0f / 16.0f) < 0.0002f)
      pattern += 's';
    else if (std::fabs(t - 1.0f / 3.0f) < 0.0002f)
      pattern += 't';
    else
      pattern += '?';
  }
  const size_t firstPaced = pattern.find_first_not_of('u');
  ASSERT_NE(firstPaced, std::string::npos);
  // At 1.1 ms a frame, about 909 unpaced frames make the first second without input.
  EXPECT_NEAR(static_cast<double>(firstPaced) * 0.0011, 1.0, 0.01);
  const size_t firstThird = pattern.find('t');
  ASSERT_NE(firstThird, std::string::npos);
  EXPECT_EQ(pattern.substr(firstPaced, firstThird - firstPaced), std::string(firstThird - firstPaced, 's'));
  // About one second of 1/16 s frames: 15 to 17 of them.
  EXPECT_GE(firstThird - firstPaced, 15u);
  EXPECT_LE(firstThird - firstPaced, 17u);
  EXPECT_EQ(pattern.substr(firstThird), std::string(pattern.size() - firstThird, 't'));
  // Deep idle leaves the net rate at 2, and 1 / (2 + 1) is the 1/3 s frame, the same rule
  // NetRatePacesFromTenFramesASecond shows.
  EXPECT_EQ(game.m_netRate, 2.0f);
  // A tap brings unpaced frames back.
  game.m_idleTime = 0.0f;
  for (float t : RunFrames(game, 5)) EXPECT_LT(t, 0.0015f);

  // The main menu never idles (nor, here, leaves for the attract battle).
  game.m_state = StateMainMenu;
  game.m_demoMode = 0;
  // This game has no data: its first menu frame looks for the title's
  // decorations (with the loader's retries) and remembers they are missing;
  // the frame after it measures that time.
  RunFrames(game, 2);
  game.m_idleTime = 5.0f;
  for (float t : RunFrames(game, 5)) EXPECT_LT(t, 0.0015f);
}

// Rates below 10 leave frames unpaced at about 1.1 ms. From 10 up a frame lasts 1 / (rate + 1): 19
// gives 1/20 = 0.05 and 10 gives 1/11.
TEST_F(GameTest, NetRatePacesFromTenFramesASecond) {
  const struct {
    float rate, want;
  } cases[] = {{0.0f, 0.0011f}, {9.0f, 0.0011f}, {19.0f, 0.05f}, {10.0f, 1.0f / 11.0f}};
  for (const auto& c : cases) {
    TestGame game;
    LayOut(game, 240, 320);
    game.m_powerSave = 0;
    game.m_netRate = c.rate;
    game.m_state = StateSteelPanel;  // a screen that loads nothing
    game.UpdateFrame();
    for (float t : RunFrames(game, 5)) EXPECT_NEAR(t, c.want, 0.00015f) << c.rate;
  }
}

// A frame that overran its length is not slept on.
TEST_F(GameTest, OverrunFramesAreNotMadeLonger) {
  // Net rate 19 asks for 50 ms frames; 80 ms of work gives an 80 ms frame with no sleep added.
  TestGame game;
  LayOut(game, 240, 320);
  game.m_powerSave = 0;
  game.m_netRate = 19.0f;
  game.m_state = StateSteelPanel;  // a screen that loads nothing
  game.UpdateFrame();
  plat::AdvanceFakeClock(80000000);  // 80 ms of work for a 50 ms frame
  game.UpdateFrame();
  EXPECT_NEAR(game.m_frameTime, 0.08f, 0.0002f);
}

// One game enters each state in turn at 320x240. Every state but the exit screen leaves a 320-wide
// panel.
TEST_F(GameTest, StatesSetTheirBackgroundPanels) {
  WritePak(game_fixture::FullPakMembers());
  TestGame game;
  game.m_soundOn = game.m_musicOn = 0;
  LayOut(game, 320, 240);
  const struct {
    i32 state;
    i32 width;  // of the panel after entering: 0 none
  } cases[] = {
      {StateMainMenu, 320},  {StateSteelPanel, 320}, {StateBattleHeroes, 320}, {StateAbout, 320},
      {StatePlayerSettings, 320}, {StateDefineWeapons, 320}, {StateTerrain, 320}, {StateExitScreen, 0},
  };
  for (const auto& c : cases) {
    game.SetState(c.state);
    EXPECT_EQ(game.m_state, c.state);
    EXPECT_EQ(game.m_panelImage ? game.m_panelImage->width : 0, c.width) << c.state;
  }
  // Without a panel the background is grey.
  game.DrawBackgroundPanel();
  // The exit screen left no panel, so the background fill is kPanelGrey, and no error text was
  // raised on the way.
  EXPECT_EQ(backBuffer[0], GameApplication::kPanelGrey);
  EXPECT_EQ(game.m_errorText[0], 0) << Narrow(game.m_errorText);
}

TEST_F(GameTest, BattleStateKeepsThePlayersUpdateScaleForTheMenu) {
  TestGame game;
  LayOut(game, 240, 320);
  game.m_matchState.m_updateScale = 12.0f;
  game.SetState(StateBattle);
  // Entering the battle state counts no frame.
  EXPECT_EQ(game.m_frameCount, 0u);
  game.m_matchState.m_updateScale = 3.0f;
  game.SetState(StateMainMenu);
  // The update scale of 12 held on entering the battle comes back on the way to the menu,
  // replacing the 3 set in between.
  EXPECT_EQ(game.m_matchState.m_updateScale, 12.0f);
  // The attract battle's own speed is not the one kept.
  game.m_demoMode = 2;
  game.StartAttractBattle();
  // The attract battle sets 100; the battle-to-menu round after it restores 12, not 100.
  EXPECT_EQ(game.m_matchState.m_updateScale, 100.0f);
  game.SetState(StateBattle);
  game.SetState(StateMainMenu);
  EXPECT_EQ(game.m_matchState.m_updateScale, 12.0f);
}

TEST_F(GameTest, StatusBoxDrawsNothingWhileDrawingIsOff) {
  WritePak(game_fixture::FullPakMembers());
  TestGame game;
  LayOut(game, 240, 320);
  ASSERT_TRUE(game.LoadFonts());
  const char* text = "Syncing server, please wait...";
  std::fill(backBuffer.begin(), backBuffer.end(), 0x1234);
  game.m_drawingOff = 1;
  EXPECT_EQ(game.ShowStatusBox(text, true), S_OK);
  // With drawing off, ShowStatusBox returns S_OK and leaves every back buffer pixel as filled.
  for (u16 p : backBuffer) ASSERT_EQ(p, 0x1234);

  game.m_drawingOff = 0;
  game.ShowStatusBox(text, false);
  const i32 m = game.m_fonts[2].GetLineHeight();
  const i32 w = game.m_fonts[2].GetTextWidth(text);
  // The box is centred on the 240x320 screen's middle (120, 160), with a margin of one font-2 line
  // height: left = 120 - w/2 - m, top = 160 - m/2.
  const i32 left = 120 - w / 2 - m, top = 160 - m / 2;
  EXPECT_EQ(backBuffer[static_cast<size_t>(top * 240 + left)], GameApplication::kPanelGrey) << "outlined in grey";
  EXPECT_EQ(backBuffer[static_cast<size_t>((top + 1) * 240 + left + 2)], 0) << "filled black";
  EXPECT_EQ(backBuffer[static_cast<size_t>((top - 1) * 240 + left)], 0x1234) << "nothing outside";
}

TEST_F(GameTest, DetailPresetsSetTheirSwitches) {
  const struct {
    i32 detail;
    u8 weather, particles, third, trails, smoke, flares, a, b, high;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 0, 1, 1, 1, 0, 0}, {2, 1, 1, 1, 1, 1, 1, 1, 1, 1},
      {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {4, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {-1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
  };
  // Presets 3 and 4 act like 0 and 2, and -1 like 2. Preset 1 turns on only particles, smoke,
  // flares and option A.
  for (const auto& c : cases) {
    TestGame game;
    game.m_drawSmoke = 1;  // "Draw Smoke" is left alone by Simple and High
    game.m_detail = c.detail;
    game.ApplyDetailLevel();
    EXPECT_EQ(game.m_weatherOn, c.weather) << c.detail;
    EXPECT_EQ(game.m_particlesOn, c.particles) << c.detail;
    EXPECT_EQ(game.m_thirdEffectsOn, c.third) << c.detail;
    EXPECT_EQ(game.m_trailsOn, c.trails) << c.detail;
    EXPECT_EQ(game.m_drawSmoke, c.smoke) << c.detail;
    EXPECT_EQ(game.m_flaresOn, c.flares) << c.detail;
    EXPECT_EQ(game.m_explosionOptionA, c.a) << c.detail;
    EXPECT_EQ(game.m_explosionOptionB, c.b) << c.detail;
    EXPECT_EQ(game.m_highDetail, c.high) << c.detail;
  }
}

TEST_F(GameTest, MessagesKeepOutsideTextAsDataAndLogEveryLine) {
  TestGame game;
  game.m_logOn = 0;  // messages reach the log whatever the switch
  // The name goes in as an argument, so its percent sequences are copied as plain text. The line
  // reaches the log even with logging switched off.
  game.AddMessage("%s joined.", "%n%s%x");
  ASSERT_EQ(game.m_chatLog.Count(), 1);
  EXPECT_STREQ(game.m_chatLog.Line(0)->m_text.CStr(), "%n%s%x joined.");
  EXPECT_NE(Log().find("%n%s%x joined."), std::string::npos);

  const std::string longest(2000, 'a');
  game.AddMessage("%s", longest.c_str());
  EXPECT_EQ(game.m_chatLog.Count(), 2);
  const std::string tooLongFormat(2001, 'b');
  const size_t logged = Log().size();
  // A 2001-character format is dropped whole: no chat line and nothing logged.
  game.AddMessage(tooLongFormat.c_str(), 0);
  EXPECT_EQ(game.m_chatLog.Count(), 2);
  EXPECT_EQ(Log().size(), logged);
  // A format of 2,000 characters is taken; its result is cut to 2,047.
  const std::string format2000 = std::string(1998, 'c') + "%s";
  game.AddMessage(format2000.c_str(), longest.c_str());
  ASSERT_EQ(game.m_chatLog.Count(), 3);
  // 1998 characters plus a 2000-character argument make 3998, cut to 2047.
  EXPECT_EQ(game.m_chatLog.Line(2)->m_text.Length(), 2047u);
}

TEST_F(GameTest, ClosingTheWindowEndsTheGameThroughItsQuitPath) {
  TestGame game;
  game.m_active = 1;
  // WM_CLOSE sets m_quit through the game's quit path; no window handle is needed.
  game.WindowProc(nullptr, WM_CLOSE, 0, 0);
  EXPECT_EQ(game.m_quit, 1);
  // Returning 1 for WM_ERASEBKGND reports the background as already erased.
  EXPECT_EQ(game.WindowProc(nullptr, WM_ERASEBKGND, 0, 0), 1);
}

}  // namespace
