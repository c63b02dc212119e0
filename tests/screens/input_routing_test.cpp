// Input routing outside the battle: the hooks, the double tap, characters
// into the chat line and a player's name, the menus' Exit key, the keys of
// the small states, the dedicated host's drawing switch and the desktop
// window's full-screen key.
#include <string>

#include "game/control_actions.h"
#include "game/screen_fixture.h"
#include "screens/about_screen.h"
#include "screens/player_settings_screen.h"
#include "screens/server_browser_screen.h"

namespace {

using screen_fixture::kDown;
using screen_fixture::kF3;
using screen_fixture::kRight;
using screen_fixture::kUp;
using screen_fixture::ScreenTest;

constexpr i32 kF8 = 119;
constexpr i32 kEnter = 13;

// Fixture that starts a 320x240 game before each test and reaches the per-state screens by casting
// what ScreenFor returns, so those casts hold only while ScreenFor hands back an AboutScreen for
// StateAbout and a PlayerSettingsScreen for StatePlayerSettings.
class RoutingTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // ASSERT_TRUE inside SetUp stops the test when the game fails to start, so no test body runs
    // against a half-built game, and Error() puts the reason in the failure message.
    ASSERT_TRUE(StartGame(320, 240)) << Error();
    // The menu tree's fifteen pages, empty: the Exit key only moves between them.
    if (game->m_menu.PageCount() == 0)
      for (int i = 0; i < 15; ++i) game->m_menu.AddPage(("Page " + std::to_string(i)).c_str(), "");
  }
  AboutScreen& About() { return static_cast<AboutScreen&>(game->ScreenFor(StateAbout)); }
  PlayerSettingsScreen& PlayerSettings() {
    return static_cast<PlayerSettingsScreen&>(game->ScreenFor(StatePlayerSettings));
  }
};

// Each case first advances 1000 ms so the last case's second tap lies far outside the window; the
// gaps straddle the limit, and 250 ms counts as a double tap while 251 ms does not, so the limit
// is inclusive.
TEST_F(RoutingTest, ReleasesWithin250MillisecondsMakeADoubleTap) {
  const struct {
    u64 gap;
    u8 doubleTap;
  } cases[] = {{200, 1}, {300, 0}, {250, 1}, {251, 0}};
  for (const auto& c : cases) {
    AdvanceMs(1000);
    Tap(10, 10);
    AdvanceMs(c.gap);
    Tap(10, 10);
    EXPECT_EQ(game->m_doubleTap, c.doubleTap) << c.gap << " ms";
  }
}

// One pointer path: press at (30,40), drag to (35,38), release. The deltas are old minus new,
// 30-35 = -5 and 40-38 = 2, and the idle time set to 5 before the drag shows that a move resets it
// to zero.
TEST_F(RoutingTest, ThePointerStateFollowsEveryEvent) {
  Press(30, 40);
  EXPECT_EQ(game->m_pointerEvent, PointerLeftDown);
  EXPECT_EQ(game->m_pointer.left, 1);
  EXPECT_EQ(game->m_pointer.prevLeft, 0);
  game->m_pointerIdleTime = 5.0f;
  Drag(35, 38);
  EXPECT_EQ(game->m_pointerEvent, PointerMove);
  EXPECT_EQ(game->m_pointer.deltaX, -5);
  EXPECT_EQ(game->m_pointer.deltaY, 2);
  EXPECT_EQ(game->m_pointerIdleTime, 0.0f);
  Release(35, 38);
  EXPECT_EQ(game->m_pointerEvent, PointerLeftUp);
  EXPECT_EQ(game->m_pointer.left, 0);
  EXPECT_EQ(game->m_pointer.prevLeft, 1);
  // The right and middle buttons go straight to the hooks with an explicit button; a middle
  // release is reported even though no middle press came before it.
  game->OnButtonDown(1, 2, kMouseRight);
  EXPECT_EQ(game->m_pointerEvent, PointerRightDown);
  EXPECT_EQ(game->m_pointer.right, 1);
  game->OnButtonUp(1, 2, kMouseMiddle);
  EXPECT_EQ(game->m_pointerEvent, PointerMiddleUp);
}

// Backspace on an empty line leaves the length at zero; the tab, char 200 and char 127 are each
// dropped, so only "Hithere" remains; 300 more x's stop at 256 characters.
TEST_F(RoutingTest, TheChatLineTakesPrintableCharactersUpTo256) {
  game->m_chatActive = 1;
  Char(8);  // backspace on an empty line
  EXPECT_EQ(game->m_chatInput.Length(), 0u);
  Type("Hi\tthere");  // the tab is not printable
  Char(static_cast<char>(200));
  Char(127);
  EXPECT_STREQ(game->m_chatInput.CStr(), "Hithere");
  Char(8);
  EXPECT_STREQ(game->m_chatInput.CStr(), "Hither");
  Type(std::string(300, 'x'));
  EXPECT_EQ(game->m_chatInput.Length(), 256u);
  EXPECT_EQ(game->m_roster.GetCount(), 8) << "the name of nobody changed";
  // Exit closes the line; keys write nothing into it.
  KeyDown('A');
  EXPECT_EQ(game->m_chatInput.Length(), 256u);
  // kF3 serves as the Exit key throughout these tests; with the chat line open it closes the line
  // and leaves the state alone.
  Key(kF3);
  EXPECT_EQ(game->m_chatActive, 0);
  EXPECT_EQ(game->m_state, StateMainMenu) << "the Exit key only closed the line";
}

// Typing goes into the name of the player the screen has selected: "Commander Keen" is cut to its
// first eleven characters, two backspaces drop the "K" and the space, and the newline adds
// nothing. The typing sound plays only once m_noKeyboard is set.
TEST_F(RoutingTest, APlayersNameTakesElevenCharactersInPlayerSettings) {
  game->SetState(StatePlayerSettings);
  PlayerSettings().m_selectedPlayer = 2;
  game->m_roster.SetName(2, "");
  Type("Commander Keen");
  String name;
  EXPECT_STREQ(game->m_roster.GetName(name, 2).CStr(), "Commander K");
  Char(8);
  Char(8);
  Char('\n');
  EXPECT_STREQ(game->m_roster.GetName(name, 2).CStr(), "Commander");
  EXPECT_EQ(sounds.Count("typing.wav"), 0) << "a device with a keyboard types silently";
  game->m_noKeyboard = 1;
  Char('!');
  EXPECT_EQ(sounds.Count("typing.wav"), 1);
}

// Exit moves over the fifteen empty pages that SetUp adds. Page 2 of the game menu returns to the
// battle, so its page goes unchecked (toPage -1). Every step plays one click and none sets m_quit;
// only page 0 of the main menu quits.
TEST_F(RoutingTest, TheExitKeyGoesBackAPageOfTheMenu) {
  const struct {
    i32 state, page, toState, toPage;
  } cases[] = {
      {StateMainMenu, 1, StateMainMenu, 0}, {StateGameMenu, 1, StateGameMenu, 2},
      {StateGameMenu, 2, StateBattle, -1},  {StateMainMenu, 3, StateMainMenu, 1},
      {StateMainMenu, 4, StateMainMenu, 1}, {StateMainMenu, 5, StateMainMenu, 1},
      {StateMainMenu, 6, StateMainMenu, 0}, {StateMainMenu, 7, StateMainMenu, 3},
      {StateMainMenu, 8, StateMainMenu, 0}, {StateMainMenu, 9, StateMainMenu, 0},
      {StateMainMenu, 10, StateMainMenu, 0}, {StateMainMenu, 11, StateMainMenu, 0},
      {StateMainMenu, 12, StateMainMenu, 11}, {StateGameMenu, 13, StateGameMenu, 2},
      {StateGameMenu, 14, StateGameMenu, 2},
  };
  for (const auto& c : cases) {
    game->m_state = c.state;
    game->m_menu.m_currentPage = c.page;
    sounds.Clear();
    AdvanceMs(100);
    Key(kF3);
    EXPECT_EQ(game->m_state, c.toState) << "page " << c.page;
    if (c.toPage >= 0) {
      EXPECT_EQ(game->m_menu.m_currentPage, c.toPage) << "page " << c.page;
    }
    EXPECT_EQ(sounds.Count("click.wav"), 1) << "page " << c.page;
    EXPECT_EQ(game->m_quit, 0);
  }
  game->m_state = StateMainMenu;
  game->m_menu.m_currentPage = 0;
  Key(kF3);
  EXPECT_EQ(game->m_quit, 1) << "Exit on the main page quits";
}

TEST_F(RoutingTest, EnterOpensTheChatLineOnlyWhereThereIsSomebodyToChatWith) {
  // Checks that Enter is the key bound to ControlChatTaunt before the rest of the test relies on
  // it.
  EXPECT_EQ(KeyOf(ControlChatTaunt), kEnter);
  Key(kEnter);
  EXPECT_EQ(game->m_chatActive, 0) << "offline the menu keeps its keys";
  // With m_isNetworkGame set, Enter opens the line both in the main menu and in the lobby, and
  // Exit then takes the lobby back to the main menu.
  game->m_isNetworkGame = 1;
  Key(kEnter);
  EXPECT_EQ(game->m_chatActive, 1);
  game->m_chatActive = 0;
  game->SetState(StateLobby);
  Key(kEnter);
  EXPECT_EQ(game->m_chatActive, 1);
  game->m_chatActive = 0;
  Key(kF3);
  EXPECT_EQ(game->m_state, StateMainMenu);
}

// The server browser opens the line without m_isNetworkGame being set; Exit closes the line and
// the browser stays.
TEST_F(RoutingTest, TheServerBrowsersChatLineOpensForTheConsole) {
  game->SetState(StateServerBrowser);
  Key(kEnter);
  EXPECT_EQ(game->m_chatActive, 1) << "to type the password of the server to join";
  Type("password x");
  Key(kF3);
  EXPECT_EQ(game->m_chatActive, 0);
  EXPECT_EQ(game->m_state, StateServerBrowser) << "Exit closed only the line";
}

// Each small state's way out: any key on the start picture; Down on the battle heroes, with one
// click; a digit on define weapons only while m_keysOnly is set, which is then reset for the later
// steps; Exit on define landscapes. Loading ignores both keys and taps while m_loadStep is 1.
TEST_F(RoutingTest, KeysOfTheSmallStates) {
  game->SetState(StateStartPicture);
  Key('Q');
  EXPECT_EQ(game->m_state, StateMainMenu);

  game->SetState(StateBattleHeroes);
  sounds.Clear();
  Key(kDown);
  EXPECT_EQ(game->m_state, StateMainMenu);
  EXPECT_EQ(sounds.Count("click.wav"), 1);

  game->SetState(StateDefineWeapons);
  Key('5');
  EXPECT_EQ(game->m_state, StateDefineWeapons) << "digits leave only on a keys-only device";
  game->m_keysOnly = 1;
  Key('5');
  EXPECT_EQ(game->m_state, StateMainMenu);
  game->m_keysOnly = 0;

  game->SetState(StateDefineLandscapes);
  Key(kF3);
  EXPECT_EQ(game->m_state, StateMainMenu);

  game->SetState(StateLoading);
  game->m_loadStep = 1;
  Key(kDown);
  Tap(5, 5);
  EXPECT_EQ(game->m_state, StateLoading) << "loading has not finished";
}

TEST_F(RoutingTest, AboutPagesTurnWithTheKeys) {
  game->SetState(StateAbout);
  About().m_pages.Add(String("one"));
  About().m_pages.Add(String("two"));
  // Pages: the maker's, the statistics, then the two of about.txt (0 .. 3).
  for (int i = 0; i < 6; ++i) Key(kDown);
  EXPECT_EQ(About().m_page, 3);
  Key(kUp);
  EXPECT_EQ(About().m_page, 2);
  // Four presses of key 37 from page 2 stop at page 0.
  for (int i = 0; i < 4; ++i) Key(37);
  EXPECT_EQ(About().m_page, 0);
  Key(kF3);
  EXPECT_EQ(game->m_state, StateMainMenu);
}

// Right steps the tank type through the model list: from "MSPO" to "Barrowgun", then it wraps to
// "MA1". Up from player 7 wraps to player 0, and Exit returns to page 1 of the main menu.
TEST_F(RoutingTest, PlayerSettingsKeysStepTheTankAndThePlayer) {
  game->SetState(StatePlayerSettings);
  PlayerSettings().m_selectedPlayer = 0;
  game->m_roster.SetTankType(0, "MSPO");
  Key(kRight);
  String type;
  EXPECT_STREQ(game->m_roster.GetTankType(type, 0).CStr(), "Barrowgun");
  Key(kRight);
  EXPECT_STREQ(game->m_roster.GetTankType(type, 0).CStr(), "MA1") << "the models wrap";
  PlayerSettings().m_selectedPlayer = 7;
  Key(kUp);
  EXPECT_EQ(PlayerSettings().m_selectedPlayer, 0) << "the players wrap";
  Key(kF3);
  EXPECT_EQ(game->m_state, StateMainMenu);
  EXPECT_EQ(game->m_menu.m_currentPage, 1);
}

// F8 toggles m_drawingOff only while both m_isNetworkGame and m_isServer are set and the chat line
// is closed; switching drawing off shows the "F8 DRAWING OFF" text.
TEST_F(RoutingTest, F8SwitchesDrawingOnlyOnADedicatedHost) {
  game->m_isNetworkGame = 1;
  game->m_isServer = 1;
  KeyDown(kF8);
  EXPECT_EQ(game->m_drawingOff, 1);
  EXPECT_TRUE(texts.Has("F8 DRAWING OFF"));
  KeyDown(kF8);
  EXPECT_EQ(game->m_drawingOff, 0);
  game->m_chatActive = 1;
  KeyDown(kF8);
  EXPECT_EQ(game->m_drawingOff, 0) << "not while chatting";
  game->m_chatActive = 0;
  game->m_isServer = 0;
  KeyDown(kF8);
  EXPECT_EQ(game->m_drawingOff, 0) << "a client draws";
}

// F11 switches the desktop window between full screen and its window, on
// any screen and with the chat line open; a key file that left the action
// unbound leaves the key to the screens.
TEST_F(RoutingTest, TheFullScreenKeySwitchesTheDesktopWindow) {
  // A real window is registered and created so the platform call can query and switch its
  // full-screen state; DefWindowProcW serves as the window procedure, so the window needs no
  // handler of its own.
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = L"Routing WndCls";
  ASSERT_NE(RegisterClassW(&wc), 0);
  const HWND hwnd =
      CreateWindowExW(0, L"Routing WndCls", L"Routing", WS_VISIBLE, 0, 0, 320, 240, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  game->m_hwnd = hwnd;
  KeyDown(kToggleFullScreenKey);
  EXPECT_TRUE(plat::IsDesktopFullScreen(hwnd));
  // With the chat line open and holding "hi", the key still switches back to windowed and leaves
  // both the line and its text untouched.
  game->m_chatActive = 1;
  game->m_chatInput = String("hi");
  KeyDown(kToggleFullScreenKey);
  EXPECT_FALSE(plat::IsDesktopFullScreen(hwnd));
  EXPECT_EQ(game->m_chatActive, 1);
  EXPECT_STREQ(game->m_chatInput.CStr(), "hi");
  game->m_chatActive = 0;
  // Binding the action to -1 unbinds it, so the key no longer switches and the window stays
  // windowed.
  game->m_controls.SetKey(ControlToggleFullScreen, -1);
  KeyDown(kToggleFullScreenKey);
  EXPECT_FALSE(plat::IsDesktopFullScreen(hwnd)) << "unbound";
}

TEST_F(RoutingTest, KeysMarkTheirStateAndAnyReleaseEndsTheRun) {
  // Key down sets m_keyDown at the key's code; key up clears that entry and also zeroes
  // m_keyRepeat and m_idleTime.
  game->m_keyRepeat = 7;
  KeyDown('W');
  EXPECT_EQ(game->m_keyDown['W'], 1);
  game->m_idleTime = 3.0f;
  KeyUp('W');
  EXPECT_EQ(game->m_keyDown['W'], 0);
  EXPECT_EQ(game->m_keyRepeat, 0);
  EXPECT_EQ(game->m_idleTime, 0.0f);
  // Codes outside 0..255 touch no state (the layer may hand them out).
  game->OnKeyDown(-3, 0);
  game->OnKeyDown(300, 0);
  game->OnKeyUp(-3, 0);
  // A key the framework filters never arrives.
  KeyDown(123);  // F12
  EXPECT_EQ(game->m_keyDown[123], 0);
}

// In each case Enter with the line open empties it; the line stays open only in the lobby with
// m_noKeyboard set.
TEST_F(RoutingTest, ChatTauntSendsTheLineAndClosesItButNotTheLobbysOnScreenKeyboard) {
  const struct {
    GameState state;
    u8 noKeyboard;
    u8 staysOpen;
  } cases[] = {{StateLobby, 0, 0}, {StateLobby, 1, 1}, {StateMainMenu, 1, 0}};
  for (const auto& c : cases) {
    game->SetState(c.state);
    game->m_isNetworkGame = 1;
    game->m_noKeyboard = c.noKeyboard;
    game->m_chatActive = 1;
    Type("gg");
    Key(kEnter);
    EXPECT_EQ(game->m_chatInput.Length(), 0u) << c.state << " " << int(c.noKeyboard);
    EXPECT_EQ(game->m_chatActive, c.staysOpen) << c.state << " " << int(c.noKeyboard);
  }
}

// Five rows at two per page give pages 0 to 2, with row r on page r/2. Up at row 0 stays at 0; the
// wheel at -9 notches stops at row 4 on page 2; one notch up goes to row 3 on page 1; Down at row
// 4 stays at 4.
TEST_F(RoutingTest, TheServerBrowsersKeysAndWheelMoveTheSelectionWithinTheRows) {
  game->SetState(StateServerBrowser);
  PagedTable& table = static_cast<ServerBrowserScreen&>(game->ScreenFor(StateServerBrowser)).m_table;
  table.rowCount = 5;
  table.rowsPerPage = 2;
  table.selectedRow = 0;
  const struct {
    i32 key;   // 0: the wheel by `notches`
    int notches;
    i32 row, page;
  } steps[] = {{kUp, 0, 0, 0}, {kDown, 0, 1, 0}, {kDown, 0, 2, 1}, {0, -9, 4, 2}, {0, 1, 3, 1}, {kDown, 0, 4, 2}};
  for (const auto& s : steps) {
    if (s.key)
      Key(s.key);
    else
      Wheel(s.notches);
    EXPECT_EQ(table.selectedRow, s.row);
    EXPECT_EQ(table.page, s.page);
  }
  Key(kF3);
  EXPECT_EQ(game->m_state, StateMainMenu);
}

}  // namespace
