// The menu's change handler: which triggers it answers, what each command
// does from the main menu and from the in-game menu, the values that act
// beyond their member, and the way back from every page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "engine/framework/app_config.h"
#include "game/control_actions.h"
#include "game/menu_page.h"
#include "game/screen_fixture.h"
#include "battle/battle_probe.h"

namespace {

using screen_fixture::ScreenTest;

// Starts a game at 320 by 240 for each test and drives the menu as the player would, through the
// change handler the game itself installs.
class MenuCommandTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ASSERT_TRUE(StartGame(320, 240)) << Error();
    // What the framework knows of the screen, for the orientation changes.
    game->m_config.m_width = 320;
    game->m_config.m_height = 240;
  }

  OptionsMenu& Menu() { return game->m_menu; }

  // Selects the entry on the current page and steps it as `trigger` does
  // (increasing, unless trigger is the key bound to "Left").
  void Trigger(const char* label, i32 trigger = 1) {
    const i32 index = Menu().FindItem(Menu().m_currentPage, label);
    ASSERT_GE(index, 0) << label << " on page " << Menu().m_currentPage;
    Menu().SelectItem(index);
    // The handler steps down only when the trigger equals the key given as the second argument, so
    // a tap (1) steps up and the Left key steps down.
    Menu().ChangeCurrentItem(trigger, KeyOf(ControlLeft));
  }

  // The game in `state` (main menu or in-game menu) with `page` shown.
  void Open(i32 state, i32 page) {
    if (game->m_state != state) game->SetState(state);
    Menu().GoToPage(page);
  }

  // Seconds since the attract countdown last restarted; DoneAndCancelGoBackAPage reads under one
  // second as a restart.
  float IdleSeconds() { return game->m_menuIdleTimer.GetElapsedSeconds(); }
};

// A trigger is a tap or keypad press (1) or a key code; among the keys only Fire cannon, Right and
// Left act, while Up, Down and keys with no binding are ignored.
TEST_F(MenuCommandTest, OnlyTapsAndTheSteppingKeysAct) {
  const struct {
    const char* name;
    i32 trigger;
    bool acts;
  } rows[] = {
      {"tap or keypad", 1, true},           {"Fire cannon", KeyOf(ControlFireCannon), true},
      {"Right", KeyOf(ControlRight), true}, {"Left", KeyOf(ControlLeft), true},
      {"Up", KeyOf(ControlUp), false},      {"Down", KeyOf(ControlDown), false},
      {"unbound key", 'Q', false},
  };
  for (const auto& row : rows) {
    Open(StateMainMenu, MenuPageMain);
    // The Detail preset runs after every accepted trigger.
    game->m_detail = DetailOldSchool;
    game->m_weatherOn = 1;
    Trigger("Play", row.trigger);
    EXPECT_EQ(Menu().m_currentPage, row.acts ? MenuPagePlay : MenuPageMain) << row.name;
    EXPECT_EQ(game->m_weatherOn, row.acts ? 0 : 1) << row.name;
  }
}

TEST_F(MenuCommandTest, CommandsGoWhereTheySay) {
  const struct {
    i32 state;  // where the command is given: main menu or in-game menu
    i32 page;
    const char* label;
    bool network;
    i32 expectState;
    i32 expectPage;  // -1: not looked at (the state moved on)
  } rows[] = {
      {StateMainMenu, MenuPageMain, "Play", false, StateMainMenu, MenuPagePlay},
      {StateMainMenu, MenuPageMain, "High Scores", false, StateBattleHeroes, -1},
      {StateMainMenu, MenuPageMain, "Settings", false, StateMainMenu, MenuPageSettings},
      {StateMainMenu, MenuPageMain, "About", false, StateAbout, -1},
      {StateMainMenu, MenuPageSettings, "Economy Options", false, StateMainMenu, MenuPageEconomy},
      {StateMainMenu, MenuPageSettings, "Tank Options", false, StateMainMenu, MenuPageTank},
      {StateMainMenu, MenuPageSettings, "Gameplay Options", false, StateMainMenu, MenuPageGameplay},
      {StateMainMenu, MenuPageSettings, "Graphics Options", false, StateMainMenu, MenuPageGraphics},
      {StateMainMenu, MenuPageSettings, "Audio Options", false, StateMainMenu, MenuPageAudio},
      {StateMainMenu, MenuPageSettings, "Game Content", false, StateMainMenu, MenuPageContent},
      {StateMainMenu, MenuPageSettings, "Customize Players", false, StatePlayerSettings, -1},
      {StateMainMenu, MenuPageSettings, "Network Game", false, StateMainMenu, MenuPageNetwork},
      {StateMainMenu, MenuPageGraphics, "More Graphics Options", false, StateMainMenu, MenuPageMoreGraphics},
      {StateMainMenu, MenuPageContent, "Weapons", false, StateDefineWeapons, -1},
      {StateMainMenu, MenuPageContent, "Landscapes", false, StateDefineLandscapes, -1},
      {StateMainMenu, MenuPageNetwork, "Host Game", false, StateMainMenu, MenuPageHost},
      {StateGameMenu, MenuPageGame, "Resume", false, StateBattle, -1},
      {StateGameMenu, MenuPageGame, "Settings", false, StateGameMenu, MenuPageSettings},
      {StateGameMenu, MenuPageGame, "Settings", true, StateGameMenu, MenuPageClient},
      {StateGameMenu, MenuPageGame, "Quit", false, StateGameMenu, MenuPageQuitGame},
      {StateGameMenu, MenuPageQuitGame, "NO", false, StateGameMenu, MenuPageGame},
      {StateGameMenu, MenuPageQuitGame, "YES", false, StateMainMenu, MenuPageMain},
  };
  for (const auto& row : rows) {
    const std::string name = std::to_string(row.page) + " " + row.label + (row.network ? " (network)" : "");
    // Each row starts from the main menu, so a row that left for another state, such as Resume
    // entering the battle, does not decide where the next row begins.
    game->SetState(StateMainMenu);
    Open(row.state, row.page);
    // The network flag is on only around the trigger and is cleared before the checks, so it
    // cannot leak into later rows; with it on, in-game Settings opens the client page.
    game->m_isNetworkGame = row.network ? 1 : 0;
    Trigger(row.label);
    game->m_isNetworkGame = 0;
    EXPECT_EQ(game->m_state, row.expectState) << name;
    if (row.expectPage >= 0) {
      EXPECT_EQ(Menu().m_currentPage, row.expectPage) << name;
    }
  }
}

TEST_F(MenuCommandTest, FlagsForTheFrameAndTheOverlays) {
  Open(StateMainMenu, MenuPageMain);
  Trigger("Exit");
  EXPECT_EQ(game->m_quit, 1);
  // These flags stay set until cleared by hand; clearing them keeps each check to its own command.
  game->m_quit = 0;

  Open(StateMainMenu, MenuPageSettings);
  Trigger("Customize Controls");
  EXPECT_EQ(game->m_controlsScreenOpen, 1);
  EXPECT_EQ(game->m_state, StateMainMenu) << "the overlay opens over the current screen";
  game->m_controlsScreenOpen = 0;

  Open(StateGameMenu, MenuPageGame);
  Trigger("Minimize");
  EXPECT_EQ(game->m_minimizeRequested, 1);
  EXPECT_EQ(game->m_state, StateGameMenu);

  // After a finished tutorial, asking again starts it over.
  Probe(game->m_battle).m_tutorialState = 3;
  Trigger("Show Help");
  EXPECT_EQ(game->m_helpRequested, 1);
  EXPECT_EQ(Probe(game->m_battle).m_tutorialState, 0);
  EXPECT_EQ(game->m_state, StateBattle);
}

// All three commands end in StateLoading with the match reset; only the two on the Play page play
// Mechanismus4.wav, and only Start Draft turns drafting on.
TEST_F(MenuCommandTest, QuickPlayStartGameAndStartDraftLoadABattle) {
  const struct {
    const char* label;
    i32 page;
    int sounds;  // "Mechanismus4.wav"
    u8 draft;    // the weapons are drafted before the battle
  } rows[] = {
      {"Quick Play", MenuPageMain, 0, 0},
      {"Start Game", MenuPagePlay, 1, 0},
      {"Start Draft", MenuPagePlay, 1, 1},
  };
  for (const auto& row : rows) {
    game->SetState(StateMainMenu);
    Menu().GoToPage(row.page);
    // Each value below is set to something a load must reset, and the draft flag to the opposite
    // of the expected one, so every check proves the command wrote it.
    game->m_matchState.m_turnClock = 7.0f;
    game->m_loadStep = 3;
    game->m_attractRunning = 1;
    game->m_draftBeforeBattle = row.draft ? 0 : 1;
    game->AddMessage("%s", "an old line");
    // Only the sounds played by this row's command are counted.
    sounds.Clear();
    AdvanceMs(100);
    Trigger(row.label);
    EXPECT_EQ(game->m_state, StateLoading) << row.label;
    EXPECT_EQ(game->m_loadStep, 0) << row.label;
    EXPECT_EQ(game->m_matchState.m_turnClock, 0.0f) << row.label;
    EXPECT_EQ(game->m_attractRunning, 0) << row.label;
    EXPECT_EQ(game->m_draftBeforeBattle, row.draft) << row.label;
    EXPECT_EQ(game->m_chatLog.Count(), 0) << row.label;
    EXPECT_EQ(sounds.Count("Mechanismus4.wav"), row.sounds) << row.label;
  }
}

TEST_F(MenuCommandTest, DoneAndCancelGoBackAPage) {
  const struct {
    i32 state;
    i32 page;
    const char* label;
    i32 expectPage;
    bool restartsIdle;  // the attract countdown starts again
  } rows[] = {
      {StateMainMenu, MenuPageSettings, "Done", MenuPageMain, true},
      {StateGameMenu, MenuPageSettings, "Done", MenuPageGame, false},
      {StateMainMenu, MenuPageGraphics, "Done", MenuPageSettings, false},
      {StateMainMenu, MenuPageGameplay, "Done", MenuPageSettings, false},
      {StateMainMenu, MenuPageAudio, "Done", MenuPageSettings, false},
      {StateMainMenu, MenuPageContent, "Done", MenuPageSettings, false},
      {StateMainMenu, MenuPageEconomy, "Done", MenuPageSettings, false},
      {StateMainMenu, MenuPageTank, "Done", MenuPageSettings, false},
      {StateMainMenu, MenuPagePlay, "Cancel", MenuPageMain, true},
      {StateMainMenu, MenuPageMoreGraphics, "Done", MenuPageGraphics, false},
      {StateMainMenu, MenuPageNetwork, "Cancel", MenuPageMain, false},
      {StateMainMenu, MenuPageHost, "Cancel", MenuPageNetwork, false},
      {StateGameMenu, MenuPageClient, "Done", MenuPageGame, false},
  };
  for (const auto& row : rows) {
    const std::string name = std::to_string(row.page) + " " + row.label + " in state " + std::to_string(row.state);
    game->SetState(StateMainMenu);
    Open(row.state, row.page);
    // Ten seconds put the idle timer far past one second, so a reading under one second afterwards
    // means the command restarted it; this happens only on going back to the main page from the
    // main menu's Settings and Play pages.
    AdvanceMs(10000);
    Trigger(row.label);
    EXPECT_EQ(game->m_state, row.state) << name;
    EXPECT_EQ(Menu().m_currentPage, row.expectPage) << name;
    EXPECT_EQ(Menu().m_currentItem, -1) << name << ": a new page opens with nothing selected";
    EXPECT_EQ(IdleSeconds() < 1.0f, row.restartsIdle) << name;
  }
}

TEST_F(MenuCommandTest, SoundEntriesRestartTheSoundOnlyWhenTheyMust) {
  // Counts the FSOUND_Init calls the sound backend recorded, one for each restart of the sound
  // system.
  const auto inits = [&] { return sounds.backend.CallsStartingWith("FSOUND_Init(").size(); };
  Open(StateMainMenu, MenuPageAudio);
  // The four entries are stepped in turn on the same page, so Sound ends up toggled once from its
  // starting value.
  for (const char* label : {"Playback Rate", "Stereo", "Music", "Sound"}) {
    const size_t before = inits();
    Trigger(label);
    EXPECT_EQ(inits(), before + 1) << label << " restarts the sound system once";
  }
  // Sound back on for the volumes.
  Trigger("Sound");
  EXPECT_EQ(game->m_soundOn, 1);
  EXPECT_EQ(game->m_playbackRate, 0) << "44100 Hz steps round to 8000 Hz";

  const size_t before = inits();
  // Both volumes start at the top of their range, so one step up wraps each to 0, and the sound
  // manager's volumes follow at once.
  Trigger("Sound Volume");
  EXPECT_EQ(game->m_soundVolume, 0);
  EXPECT_EQ(g_soundManager.m_effectsVolume, 0);
  Trigger("Music Volume");
  EXPECT_EQ(g_soundManager.m_musicVolume, 0);
  Open(StateGameMenu, MenuPageClient);
  // The client page's Sound Volume entry steps the same setting, this time from 0, and the
  // manager's effects volume becomes 10.
  Trigger("Sound Volume");
  EXPECT_EQ(g_soundManager.m_effectsVolume, 10);
  EXPECT_EQ(inits(), before) << "volumes are set, the sound system stays";
}

// Each Screen step from the default Portrait (2) raises the rotation and wraps 3 to 0; quarter
// turns swap the screen width to 240, and the orientation is written to the framework config.
TEST_F(MenuCommandTest, ScreenTurnsTheDisplayAtOnce) {
  const struct {
    i32 rotation;  // the value the step leads to
    u32 orientation;
    i32 width;
  } rows[] = {
      {3, kOrientationHalf, 320},          // "Inverted"
      {0, kOrientationQuarter, 240},       // "Landscape1"
      {1, kOrientationThreeQuarter, 240},  // "Landscape2"
      {2, kOrientationNormal, 320},        // "Portrait"
  };
  Open(StateMainMenu, MenuPageGraphics);
  for (const auto& row : rows) {
    Trigger("Screen");
    EXPECT_EQ(game->m_screenRotation, row.rotation);
    EXPECT_EQ(game->m_config.m_orientation, row.orientation) << row.rotation;
    EXPECT_EQ(game->m_screenWidth, row.width) << row.rotation;
  }
  // No step may report an error while the display turns.
  EXPECT_EQ(Error(), "");
}

TEST_F(MenuCommandTest, SizesPowerSaveAndDetailActAtOnce) {
  Open(StateMainMenu, MenuPageTank);
  const float objectSize = game->m_matchState.m_objectSize;
  Trigger("Player Size");
  EXPECT_EQ(game->m_playerSize, 2);
  // Object size scales with size * 0.25 + 0.15 before and after, so going from 1 to 2 gives 0.65 /
  // 0.4 = 1.625 times the old size.
  EXPECT_FLOAT_EQ(game->m_matchState.m_objectSize, objectSize * (2 * 0.25f + 0.15f) / (1 * 0.25f + 0.15f));
  EXPECT_FLOAT_EQ(game->m_matchState.m_shotScale, 1.25f);

  Open(StateMainMenu, MenuPageGameplay);
  const float explosionScale = game->m_matchState.m_explosionScale;
  Trigger("Explosion Size");
  EXPECT_FLOAT_EQ(game->m_matchState.m_explosionScale, explosionScale * 1.25f);

  Open(StateMainMenu, MenuPageGraphics);
  // A rate set beforehand shows whether Power Save clears it.
  game->m_netRate = 15.0f;
  const u8 powerSave = game->m_powerSave;
  Trigger("Power Save");
  EXPECT_NE(game->m_powerSave, powerSave);
  EXPECT_EQ(game->m_netRate, 0.0f) << "the frame picks its rate anew";

  // "Detail" is applied by the preset that follows every command.
  Trigger("Detail");
  // Detail steps from High to Wargame, whose preset turns weather and flares off.
  EXPECT_EQ(game->m_detail, DetailWargame);
  EXPECT_EQ(game->m_weatherOn, 0);
  EXPECT_EQ(game->m_flaresOn, 0);
}

}  // namespace
