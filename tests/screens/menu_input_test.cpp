// Input in the menus: the stylus steps the entry under it (left half down,
// right half up), the keys bound to the control actions move and step, the
// digit keys of a keys-only device pick entries, and "Exit" goes back.
#include <gtest/gtest.h>

#include <string>

#include "game/control_actions.h"
#include "game/menu_page.h"
#include "game/screen_fixture.h"
#include "screens/menu_screen.h"

namespace {

using screen_fixture::ScreenTest;

class MenuInputTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ASSERT_TRUE(StartGame(320, 240)) << Error();
  }
  OptionsMenu& Menu() { return game->m_menu; }
  // The menu screen of the current state.
  MenuScreen& CurrentMenu() { return static_cast<MenuScreen&>(game->ScreenFor(game->m_state)); }
  // Where the entry was drawn this frame (its row's top), from the texts.
  int RowOf(const char* label) {
    texts.Clear();
    if (game->m_state == StateMainMenu)
      CurrentMenu().Draw(g_screen);
    else
      static_cast<GameMenuScreen&>(CurrentMenu()).DrawOverBattle(g_screen);
    const testing_support::CapturedText* drawn = texts.Find(label);
    EXPECT_NE(drawn, nullptr) << label << "\n" << texts.Dump();
    return drawn ? drawn->y : -1000;
  }
  // A press and a lift of the pen at one point.
  bool Tap(int x, int y) {
    CurrentMenu().HandlePointer(x, y, false);
    return CurrentMenu().HandlePointer(x, y, true);
  }
};

TEST_F(MenuInputTest, PenStepsTheEntryUnderItAndClicks) {
  Menu().GoToPage(MenuPageGameplay);
  const int y = RowOf("Crates") + 1;
  const struct {
    int x;
    i32 crates;
  } rows[] = {{299, 40}, {250, 50}, {20, 40}, {159, 30}, {160, 40}};
  for (const auto& row : rows) {
    sounds.Clear();
    AdvanceMs(100);
    EXPECT_TRUE(Tap(row.x, y)) << row.x;
    EXPECT_EQ(game->m_crateChance, row.crates) << "x " << row.x;
    EXPECT_EQ(sounds.Count("click.wav"), 1) << row.x;
  }
  // Outside the list: nothing selected, nothing stepped, no click.
  sounds.Clear();
  AdvanceMs(100);
  EXPECT_FALSE(Tap(160, 2));
  EXPECT_EQ(Menu().m_currentItem, -1);
  EXPECT_EQ(game->m_crateChance, 40);
  EXPECT_EQ(sounds.Count("click.wav"), 0);
}

TEST_F(MenuInputTest, TwoTapsFromTheTitleReachTheBattleSettings) {
  EXPECT_TRUE(Tap(160, RowOf("Play") + 1));
  ASSERT_EQ(Menu().m_currentPage, MenuPagePlay);
  EXPECT_TRUE(Tap(290, RowOf("Humans") + 1));
  EXPECT_EQ(game->m_numHumans, 2);
  EXPECT_TRUE(Tap(160, RowOf("Start Game") + 1));
  EXPECT_EQ(game->m_state, StateLoading);
}

TEST_F(MenuInputTest, KeysMoveTheSelectionAndStepTheEntry) {
  Menu().GoToPage(MenuPageGameplay);
  const i32 crates = Menu().FindItem(MenuPageGameplay, "Crates");
  const i32 last = Menu().ItemCount(MenuPageGameplay) - 1;
  const struct {
    i32 action;
    i32 item;   // selected afterwards
    i32 value;  // "Crates" afterwards
  } rows[] = {
      {ControlUp, last, 30},  // from none up to the last entry
      {ControlDown, -1, 30},  // down from the last: none
      {ControlDown, 0, 30},       {ControlUp, last, 30},           {ControlUp, last - 1, 30}, {ControlUp, crates, 30},
      {ControlRight, crates, 40}, {ControlFireCannon, crates, 50}, {ControlLeft, crates, 40},
  };
  for (const auto& row : rows) {
    sounds.Clear();
    AdvanceMs(100);
    CurrentMenu().HandleKey(KeyOf(row.action));
    EXPECT_EQ(Menu().m_currentItem, row.item) << "action " << row.action;
    EXPECT_EQ(game->m_crateChance, row.value) << "action " << row.action;
    EXPECT_EQ(sounds.Count("click.wav"), 1) << "action " << row.action;
  }
  // A key bound to nothing the menu knows does nothing, not even click.
  sounds.Clear();
  AdvanceMs(100);
  CurrentMenu().HandleKey('Q');
  EXPECT_EQ(Menu().m_currentItem, crates);
  EXPECT_EQ(sounds.Count("click.wav"), 0);
}

TEST_F(MenuInputTest, MenuKeysHoldTheAttractModeBack) {
  Frame(250, 100);
  CurrentMenu().HandleKey(KeyOf(ControlDown));
  Frame(295, 100);
  EXPECT_EQ(game->m_state, StateMainMenu);
  Frame(1, 600);
  EXPECT_EQ(game->m_state, StateLoading);
}

TEST_F(MenuInputTest, DigitsPickEntriesOnlyOnAKeysOnlyDevice) {
  CurrentMenu().HandleKey('2');
  EXPECT_EQ(game->m_state, StateMainMenu) << "a device with a stylus has no digit keys in the menu";
  game->m_keysOnly = 1;
  CurrentMenu().HandleKey('1');
  EXPECT_EQ(Menu().m_currentPage, MenuPagePlay);
  CurrentMenu().HandleKey(119);  // '*' arrives as F8: entry 11, "Cancel"
  EXPECT_EQ(Menu().m_currentPage, MenuPageMain);
  CurrentMenu().HandleKey('2');
  EXPECT_EQ(game->m_state, StateLoading);
}

TEST_F(MenuInputTest, ExitGoesBackAPageOrIntoTheBattleOrQuits) {
  const struct {
    i32 state;
    i32 page;
    i32 expectState;
    i32 expectPage;  // -1: not looked at
    bool restartsIdle;
    bool quits;
  } rows[] = {
      {StateMainMenu, MenuPageMain, StateMainMenu, MenuPageMain, false, true},
      {StateMainMenu, MenuPageSettings, StateMainMenu, MenuPageMain, true, false},
      {StateGameMenu, MenuPageSettings, StateGameMenu, MenuPageGame, false, false},
      {StateGameMenu, MenuPageGame, StateBattle, -1, false, false},
      {StateMainMenu, MenuPageGraphics, StateMainMenu, MenuPageSettings, false, false},
      {StateMainMenu, MenuPageGameplay, StateMainMenu, MenuPageSettings, false, false},
      {StateMainMenu, MenuPageAudio, StateMainMenu, MenuPageSettings, false, false},
      {StateMainMenu, MenuPagePlay, StateMainMenu, MenuPageMain, true, false},
      {StateMainMenu, MenuPageMoreGraphics, StateMainMenu, MenuPageGraphics, false, false},
      {StateMainMenu, MenuPageContent, StateMainMenu, MenuPageMain, true, false},
      {StateMainMenu, MenuPageEconomy, StateMainMenu, MenuPageMain, true, false},
      {StateMainMenu, MenuPageTank, StateMainMenu, MenuPageMain, true, false},
      {StateMainMenu, MenuPageNetwork, StateMainMenu, MenuPageMain, true, false},
      {StateMainMenu, MenuPageHost, StateMainMenu, MenuPageNetwork, false, false},
      {StateGameMenu, MenuPageClient, StateGameMenu, MenuPageGame, false, false},
      {StateGameMenu, MenuPageQuitGame, StateGameMenu, MenuPageGame, false, false},
  };
  for (const auto& row : rows) {
    const std::string name = "page " + std::to_string(row.page) + " in state " + std::to_string(row.state);
    game->SetState(StateMainMenu);
    if (row.state != StateMainMenu) game->SetState(row.state);
    Menu().GoToPage(row.page);
    game->m_quit = 0;
    AdvanceMs(10000);
    sounds.Clear();
    CurrentMenu().ExitPage();
    EXPECT_EQ(game->m_state, row.expectState) << name;
    if (row.expectPage >= 0) {
      EXPECT_EQ(Menu().m_currentPage, row.expectPage) << name;
    }
    EXPECT_EQ(game->m_menuIdleTimer.GetElapsedSeconds() < 1.0f, row.restartsIdle) << name;
    EXPECT_EQ(game->m_quit, row.quits ? 1 : 0) << name;
    EXPECT_EQ(sounds.Count("click.wav"), 1) << name;
  }
}

// The same through the program's own hooks: the stylus and the keys reach
// the menu in both menu states, with one click per step.
class MenuRoutingTest : public MenuInputTest {};

TEST_F(MenuRoutingTest, TapsAndKeysThroughTheHooksStepTheMenu) {
  for (const GameState state : {StateMainMenu, StateGameMenu}) {
    game->SetState(state);
    Menu().GoToPage(MenuPageGameplay);
    game->m_crateChance = 40;
    const int y = RowOf("Crates") + 1;
    sounds.Clear();
    AdvanceMs(100);
    ScreenTest::Tap(299, y);  // the right half steps up
    EXPECT_EQ(game->m_crateChance, 50) << state;
    EXPECT_EQ(sounds.Count("click.wav"), 1) << state;
    AdvanceMs(100);
    Key(KeyOf(ControlLeft));  // the entry the pen picked steps down
    EXPECT_EQ(game->m_crateChance, 40) << state;
    const i32 item = Menu().m_currentItem;
    Key(KeyOf(ControlDown));
    EXPECT_EQ(Menu().m_currentItem, item + 1) << state;
  }
}

}  // namespace
