// The Customize Controls overlay: the list, a full pass of rebinding, taps
// that unbind, the buttons, keys-only devices, and controls.dat.
#include <string>

#include "game/control_actions.h"
#include "game/menu_page.h"
#include "screens/player_settings_screen.h"
#include "screens/customize_controls.h"
#include "screens/front_end_fixture.h"

namespace {

using front_end::FrontEndTest;

// The key code this test sends as F9, which the overlay must treat like '#' on keys-only devices
// and use to unbind.
constexpr i32 kF9 = 120;

// Each test starts with the overlay open and idle over a 320x240 front end, with its texts already
// captured.
class CustomizeControlsTest : public FrontEndTest {
 protected:
  // The overlay is held through the game's generic pointer, so this cast relies on it being the
  // Customize Controls screen.
  CustomizeControlsScreen& Controls() { return static_cast<CustomizeControlsScreen&>(*game->m_controlsOverlay); }
  PlayerSettingsScreen& PlayerSettings() {
    return static_cast<PlayerSettingsScreen&>(game->ScreenFor(StatePlayerSettings));
  }
  void SetUp() override {
    FrontEndTest::SetUp();
    ASSERT_TRUE(Start(320, 240)) << Error();
    Open();
  }
  // Clearing the defining action makes the overlay idle rather than prompting, and the redraw
  // refreshes the captured texts that TapText and Has search.
  void Open() {
    game->m_controlsScreenOpen = 1;
    Controls().m_definingAction = -1;
    Redraw();
  }
  std::string ControlsFile() const { return game_fixture::ReadFile(dir.Host("controls.dat")); }
  bool ControlsFileExists() const { return game_fixture::Exists(dir.Host("controls.dat")); }
  // What the loaded controls.dat binds, action by action.
  std::vector<i32> SavedKeys() {
    // Starting from the defaults means an action the file leaves out reads back as its default,
    // not as zero. The result holds one key per action, indexed by action.
    ControlsTable table;
    SetDefaultControls(table, game->m_gx.GetKeyList());
    String path;
    GameApplication::GetProfilePath(path, "controls.dat");
    EXPECT_GT(table.Load(path.CStr()), 0);
    std::vector<i32> keys;
    for (i32 i = 0; i < table.ActionCount(); ++i) keys.push_back(table.GetKey(i));
    return keys;
  }
};

// Every action except the full-screen toggle has a row, and an idle overlay shows no prompt.
TEST_F(CustomizeControlsTest, ListsEveryActionButTheFixedOne) {
  EXPECT_TRUE(texts.Has("Customize Controls"));
  EXPECT_TRUE(texts.Has("Action"));
  EXPECT_TRUE(texts.Has("Button"));
  for (i32 action = 0; action < ControlActionCount; ++action) {
    const char* name = game->m_controls.GetActionName(action);
    EXPECT_EQ(texts.Has(name), action != ControlToggleFullScreen) << name;
  }
  EXPECT_TRUE(texts.Has("Customize"));
  EXPECT_TRUE(texts.Has("Done"));
  EXPECT_TRUE(texts.Has("Defaults"));
  EXPECT_FALSE(texts.FindContaining("Press a button"));
}

// Each key from 65 upward goes to whichever action is being asked for. The pass should end after
// twelve actions (65 to 76), so Fire cannon, the first asked, gets 65 and Chat Taunt, the last,
// gets 76.
TEST_F(CustomizeControlsTest, AFullPassAsksForTwelveKeysAndSavesThem) {
  TapText("Customize");
  EXPECT_EQ(Controls().m_definingAction, 0);
  std::vector<i32> asked;
  // The key < 100 bound stops the loop after 35 keys if the pass never returns to idle.
  for (i32 key = 65; Controls().m_definingAction >= 0 && key < 100; ++key) {
    asked.push_back(Controls().m_definingAction);
    Redraw();
    const std::string prompt =
        std::string("Press a button to define \"") + game->m_controls.GetActionName(Controls().m_definingAction) + "\".";
    EXPECT_TRUE(texts.Has(prompt)) << texts.Dump();
    EXPECT_TRUE(texts.Has("Or click screen to unassign."));
    KeyDown(key);
  }
  ASSERT_EQ(asked.size(), 12u);
  for (i32 action : asked) EXPECT_NE(action, ControlToggleFullScreen);
  EXPECT_EQ(Controls().m_definingAction, -1);
  EXPECT_EQ(game->m_controlsScreenOpen, 1) << "the overlay stays open, idle";
  EXPECT_EQ(game->m_controls.GetKey(ControlFireCannon), 65);
  EXPECT_EQ(game->m_controls.GetKey(ControlChatTaunt), 65 + 11);
  // The full-screen toggle is never asked for, so it keeps its fixed key.
  EXPECT_EQ(game->m_controls.GetKey(ControlToggleFullScreen), kToggleFullScreenKey);
  const std::vector<i32> saved = SavedKeys();
  ASSERT_EQ(saved.size(), static_cast<size_t>(ControlActionCount));
  for (i32 i = 0; i < ControlActionCount; ++i) EXPECT_EQ(saved[i], game->m_controls.GetKey(i)) << i;
}

// The first four keys bind Fire cannon, Previous weapon, Next weapon and Left, so 90 lands on Up.
// The rest take 'X' until the pass ends, and Z must then act at once on the Player Settings
// screen.
TEST_F(CustomizeControlsTest, ANewBindingTakesEffectAtOnce) {
  TapText("Customize");
  // Fire cannon, Previous weapon, Next weapon, then Left and Up.
  for (i32 key : {65, 66, 67, 68}) KeyDown(key);
  KeyDown(90);  // "Up" becomes Z
  while (Controls().m_definingAction >= 0) KeyDown('X');
  // The overlay is shut directly and the state switched, so the next key reaches Player Settings
  // and not the overlay.
  game->m_controlsScreenOpen = 0;
  game->SetState(StatePlayerSettings);
  KeyDown(90);
  EXPECT_EQ(PlayerSettings().m_selectedPlayer, 1) << "Z now selects the next player";
}

TEST_F(CustomizeControlsTest, ATapWhileDefiningUnbindsAndMovesOn) {
  TapText("Customize");
  KeyDown(65);
  KeyDown(66);
  KeyDown(67);
  // Three keys bind Fire cannon, Previous weapon and Next weapon, so Left is now being asked for.
  ASSERT_EQ(Controls().m_definingAction, ControlLeft);
  Tap(5, 100);
  EXPECT_EQ(game->m_controls.GetKey(ControlLeft), -1);
  EXPECT_EQ(Controls().m_definingAction, ControlUp);
  Redraw();
  EXPECT_TRUE(texts.Has("Unassigned")) << texts.Dump();
  // The dimmed Done counts as a tap on the screen.
  TapText("Done");
  EXPECT_EQ(game->m_controls.GetKey(ControlUp), -1);
  EXPECT_EQ(Controls().m_definingAction, ControlRight);
  EXPECT_EQ(game->m_controlsScreenOpen, 1);
}

// The file must not exist beforehand, so its presence afterwards proves that Defaults both
// restores the keys and writes them.
TEST_F(CustomizeControlsTest, DefaultsRestoreAndSaveAtOnce) {
  const i32 fire = game->m_controls.GetKey(ControlFireCannon);
  game->m_controls.SetKey(ControlFireCannon, 77);
  EXPECT_FALSE(ControlsFileExists());
  TapText("Defaults");
  EXPECT_EQ(game->m_controls.GetKey(ControlFireCannon), fire);
  ASSERT_TRUE(ControlsFileExists());
  EXPECT_EQ(SavedKeys()[ControlFireCannon], fire);
}

// While idle, Done closes the overlay back to the main menu. After reopening, a tap away from the
// buttons leaves it open, and only the Done tap plays a click.
TEST_F(CustomizeControlsTest, DoneClosesOnlyWhenIdleAndTheMenuIsBehind) {
  TapText("Done");
  EXPECT_EQ(game->m_controlsScreenOpen, 0);
  EXPECT_EQ(game->m_state, StateMainMenu);
  // Elsewhere the overlay takes no tap.
  Open();
  Tap(5, 100);
  EXPECT_EQ(game->m_controlsScreenOpen, 1);
  EXPECT_EQ(sounds.Count("click.wav"), 1);
}

TEST_F(CustomizeControlsTest, AnyKeyWhileIdleClosesTheOverlay) {
  KeyDown('Q');
  EXPECT_EQ(game->m_controlsScreenOpen, 0);
  EXPECT_EQ(game->m_state, StateMainMenu);
  EXPECT_EQ(game->m_menu.m_currentPage, 1);
  EXPECT_EQ(sounds.Count("click.wav"), 1);
}

// Over a battle, closing by key keeps the in-game menu and its Settings page, not the main menu.
TEST_F(CustomizeControlsTest, AKeyClosingItOverABattleKeepsTheInGameMenu) {
  game->SetState(StateGameMenu);
  game->m_menu.GoToPage(MenuPageSettings);
  Open();
  KeyDown('Q');
  EXPECT_EQ(game->m_controlsScreenOpen, 0);
  EXPECT_EQ(game->m_state, StateGameMenu) << "the battle is still behind it";
  EXPECT_EQ(game->m_menu.m_currentPage, MenuPageSettings);
}

// With keys only, the buttons are numbered 1 to 3 and '1' starts the pass. F9 and 35, the
// character code of '#', each unbind an action and move on. '3' then restores the defaults but
// leaves the overlay open.
TEST_F(CustomizeControlsTest, KeysOnlyDevicesUseDigitsAndTheHashKey) {
  game->m_keysOnly = 1;
  Redraw();
  EXPECT_TRUE(texts.Has("1. Customize"));
  EXPECT_TRUE(texts.Has("2. Done"));
  EXPECT_TRUE(texts.Has("3. Defaults"));
  KeyDown('1');
  EXPECT_EQ(Controls().m_definingAction, 0);
  Redraw();
  // The desktop never passes '#' on: the line names the key that arrives.
  EXPECT_TRUE(texts.Has("Or press F9 to unassign."));
  // '#' arrives as F9 or as its character code; either unbinds.
  game->OnKeyDown(kF9, 0);
  EXPECT_EQ(game->m_controls.GetKey(0), -1);
  game->OnKeyDown(35, 0);
  EXPECT_EQ(game->m_controls.GetKey(1), -1);
  EXPECT_EQ(Controls().m_definingAction, 2);
  while (Controls().m_definingAction >= 0) KeyDown('7');
  KeyDown('3');
  EXPECT_NE(game->m_controls.GetKey(0), -1) << "defaults back";
  EXPECT_EQ(game->m_controlsScreenOpen, 1);
}

// At 320 wide the prompt starts on the line just below the Chat Taunt row, and at 240 wide one
// line lower. Both checks measure with the same font's line height.
TEST_F(CustomizeControlsTest, OnANarrowScreenThePromptSitsOneLineLower) {
  TapText("Customize");
  Redraw();
  const BitmapFont* font = texts.Find("Chat Taunt")->font;
  const int rowsEnd = YOf("Chat Taunt") + font->GetLineHeight();
  const int prompt = YOf("Press a button to define \"Fire cannon\".");
  EXPECT_EQ(prompt, rowsEnd);
  // The same at 240 pixels wide.
  game->m_screenWidth = 240;
  Redraw();
  const int narrowRowsEnd = YOf("Chat Taunt") + texts.Find("Chat Taunt")->font->GetLineHeight();
  EXPECT_EQ(YOf("Press a button to define \"Fire cannon\"."), narrowRowsEnd + font->GetLineHeight());
}

}  // namespace
