// Player Settings and the on-screen keyboard, driven by taps, keys and
// characters.
#include <cstring>
#include <string>

#include "game/control_actions.h"
#include "screens/player_settings_screen.h"
#include "screens/front_end_fixture.h"

namespace {

using front_end::FrontEndTest;

// The keyboard picture, 240 by 80, sits centred at the bottom of the 320 by 240 screen, so its
// top-left corner is at (40, 160).
constexpr int kKeyboardLeft = (320 - 240) / 2;
constexpr int kKeyboardTop = 240 - 80;
constexpr u16 kKeyGrey = 0x9492;  // the test keyboard's keys, 0x909090 in 5-6-5

// Each test starts on Player Settings with at least two roster players, so the arrow and key tests
// have a second player to reach.
class PlayerSettingsTest : public FrontEndTest {
 protected:
  // The cast holds only while ScreenFor(StatePlayerSettings) returns a PlayerSettingsScreen.
  PlayerSettingsScreen& PlayerSettings() {
    return static_cast<PlayerSettingsScreen&>(game->ScreenFor(StatePlayerSettings));
  }
  void SetUp() override {
    FrontEndTest::SetUp();
    ASSERT_TRUE(Start(320, 240)) << Error();
    ASSERT_GE(game->m_roster.GetCount(), 2);
    Enter(StatePlayerSettings);
  }
  // A tap on key k of a keyboard row (the test picture's geometry).
  void TapKey(int row, int key) { Tap(kKeyboardLeft + 16 * key + 8, kKeyboardTop + 17 * row + 8); }
  // The key of a row that types c on the layer, or -1.
  static int KeyFor(int layer, int row, char c) {
    // A key's index in its row string is its column, which TapKey expects; a character missing
    // from the row gives -1.
    const char* keys = KeyboardRows[layer][row];
    const char* at = std::strchr(keys, c);
    return at ? static_cast<int>(at - keys) : -1;
  }
};

TEST_F(PlayerSettingsTest, DrawsThePlayerAndTheButtons) {
  EXPECT_TRUE(texts.Has("Player Settings"));
  EXPECT_TRUE(texts.Has("Player 1: " + NameOf(0))) << texts.Dump();
  EXPECT_TRUE(texts.Has("<"));
  EXPECT_TRUE(texts.Has(">"));
  EXPECT_TRUE(texts.Has(TypeOf(0)));
  // The model's three pictures exist, so the preview and "Done" show.
  EXPECT_TRUE(texts.Has("Done"));
}

// The wrap cases show that Barrowgun steps back to MA1 and that Rover also steps to MA1; the click
// count is cleared and the clock moved on each round, so each tap's click is counted alone.
TEST_F(PlayerSettingsTest, TheTypeButtonCyclesTheModelsAndWraps) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {{"MA1", "Green"}, {"Green", "MSPO"}, {"Barrowgun", "MA1"}, {"Rover", "MA1"}};
  for (const auto& c : cases) {
    game->m_roster.SetTankType(0, c.before);
    Redraw();
    TapText(c.before);
    EXPECT_EQ(TypeOf(0), c.after) << c.before;
    EXPECT_EQ(sounds.Count("click.wav"), 1) << c.before;
    sounds.Clear();
    AdvanceMs(100);  // past the replay throttle of the click
  }
}

// "<" from player 0 wraps to the last player, and ">" from the last wraps back to 0.
TEST_F(PlayerSettingsTest, ArrowsStepThroughThePlayersAndWrap) {
  const int players = game->m_roster.GetCount();
  TapText("<");
  EXPECT_EQ(PlayerSettings().m_selectedPlayer, players - 1);
  Redraw();
  EXPECT_TRUE(texts.Has("Player " + std::to_string(players) + ": " + NameOf(players - 1))) << texts.Dump();
  TapText(">");
  EXPECT_EQ(PlayerSettings().m_selectedPlayer, 0);
  TapText(">");
  EXPECT_EQ(PlayerSettings().m_selectedPlayer, 1);
}

TEST_F(PlayerSettingsTest, DoneGoesToTheOptionsPage) {
  TapText("Done");
  EXPECT_EQ(game->m_state, StateMainMenu);
  EXPECT_EQ(game->m_menu.m_currentPage, 1);
  EXPECT_EQ(sounds.Count("click.wav"), 1);
}

// Twenty backspaces first empty the name; the \x01 and \x7f characters are dropped, and typing
// stops at "MajorTom of", which is 11 characters.
TEST_F(PlayerSettingsTest, TypedNamesAreCutToElevenPrintableCharacters) {
  for (int i = 0; i < 20; ++i) Char(8);
  Type("Major\x01Tom of \x7fGround Control");
  EXPECT_EQ(NameOf(0), "MajorTom of");
  Char(8);
  EXPECT_EQ(NameOf(0), "MajorTom o");
  Redraw();
  EXPECT_TRUE(texts.Has("Player 1: MajorTom o"));
}

// A name set directly is only cut and cleaned for display: the tab shows as '?', and "Very?long s"
// keeps 11 characters.
TEST_F(PlayerSettingsTest, ANameFromTheSettingsFileIsShownBoundedAndPrintable) {
  game->m_roster.SetName(0, "Very\tlong stored name");
  Redraw();
  EXPECT_TRUE(texts.Has("Player 1: Very?long s")) << texts.Dump();
}

// The caps key only flips the layer and types nothing, so q is looked up on whichever layer is now
// active.
TEST_F(PlayerSettingsTest, TheOnScreenKeyboardTypesAndTurnsItsLayer) {
  game->m_noKeyboard = 1;
  Redraw();
  for (int i = 0; i < 20; ++i) Char(8);
  const u8 layer = game->m_keyboard.m_shift;
  TapKey(2, 0);  // caps
  EXPECT_EQ(game->m_keyboard.m_shift, layer ? 0 : 1);
  EXPECT_EQ(NameOf(0), "");
  const int q = KeyFor(game->m_keyboard.m_shift, 1, game->m_keyboard.m_shift ? 'Q' : 'q');
  ASSERT_GE(q, 0);
  TapKey(1, q);
  EXPECT_EQ(NameOf(0), game->m_keyboard.m_shift ? "Q" : "q");
  EXPECT_EQ(sounds.Count("typing.wav"), 1);
  TapKey(0, 13);  // backspace
  EXPECT_EQ(NameOf(0), "");
  // A separator is no key.
  Tap(kKeyboardLeft + 16 * 3, kKeyboardTop + 17 + 8);
  EXPECT_EQ(NameOf(0), "");
}

TEST_F(PlayerSettingsTest, WithAKeyboardTheOnScreenKeyboardIsNeitherDrawnNorTapped) {
  game->m_noKeyboard = 0;
  Redraw();
  EXPECT_NE(Pixel(kKeyboardLeft + 8, kKeyboardTop + 8), kKeyGrey);
  EXPECT_NE(Pixel(kKeyboardLeft + 8, kKeyboardTop + 9), kKeyGrey);
  const std::string before = NameOf(0);
  const u8 layer = game->m_keyboard.m_shift;
  TapKey(2, 0);
  TapKey(1, 1);
  EXPECT_EQ(NameOf(0), before);
  EXPECT_EQ(game->m_keyboard.m_shift, layer);
}

TEST_F(PlayerSettingsTest, TheKeyboardPictureIsDrawnWhereItIsTapped) {
  game->m_noKeyboard = 1;
  Redraw();
  // Grey keys and the black separators of row 1 (scan line 18).
  EXPECT_EQ(Pixel(kKeyboardLeft + 16, kKeyboardTop + kKeyboardScanLines[1]), 0x0000);
  EXPECT_EQ(Pixel(kKeyboardLeft + 8, kKeyboardTop + kKeyboardScanLines[1]), kKeyGrey);
}

// The name and model are saved, then overwritten in memory; Load must bring back "Ann" and the
// model that the tap stepped MSPO to.
TEST_F(PlayerSettingsTest, EditedNamesAndModelsReachTheSettingsFile) {
  for (int i = 0; i < 20; ++i) Char(8);
  Type("Ann");
  game->m_roster.SetTankType(0, "MSPO");
  Redraw();
  TapText("MSPO");
  game->SaveSettings();
  game->m_roster.SetName(0, "Bob");
  game->m_roster.SetTankType(0, "MA1");
  ASSERT_GT(game->Load(SettingsPath().c_str()), 0);
  EXPECT_EQ(NameOf(0), "Ann");
  EXPECT_EQ(TypeOf(0), "Barrowgun");
}

TEST_F(PlayerSettingsTest, KeysEditTheSelectedPlayer) {
  // "Up" selects the next player; "Right" steps the model.
  game->m_roster.SetTankType(1, "MA1");
  // Up raises the selection from player 0 to 1, and Right then steps that player's model from MA1
  // to Green.
  KeyDown(KeyOf(ControlUp));
  EXPECT_EQ(PlayerSettings().m_selectedPlayer, 1);
  KeyDown(KeyOf(ControlRight));
  EXPECT_EQ(TypeOf(1), "Green");
}

}  // namespace
