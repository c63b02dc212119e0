// The battle's keys, stylus order and wheel, on a battle started as the
// menus start one, over the built data.
#include <string>

#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "game/control_actions.h"
#include "game/screen_fixture.h"
#include "screens/battle_fixture.h"
#include "battle/battle_probe.h"

namespace {

using namespace battle_fixture;

using screen_fixture::kDown;
using screen_fixture::kF3;  // Exit
using screen_fixture::kLeft;
using screen_fixture::kRight;
using screen_fixture::kUp;
using screen_fixture::ScreenTest;

constexpr i32 kTab = 9;   // Fire cannon
constexpr i32 kEsc = 27;  // Next weapon
constexpr i32 kF2 = 113;  // Show tutorial

class BattleInputTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ASSERT_TRUE(StartBattle(320, 240, 1, 1)) << Error();
    ASSERT_NE(Current(), nullptr);
    ASSERT_EQ(Current()->m_computerLevel, 0);
  }
  // A key held for `presses` auto-repeated key-downs, then let go.
  void Hold(i32 key, int presses) {
    for (int i = 0; i < presses; ++i) KeyDown(key);
    KeyUp(key);
  }
};

TEST_F(BattleInputTest, AHeldKeySpeedsUpAfterSixteenPresses) {
  Tank& tank = *Current();
  const struct {
    i32 key;
    int presses;
    float from, to;
  } powers[] = {
      {kUp, 20, 100.0f, 136.0f},     // 16 x 1 + 4 x 5
      {kUp, 16, 100.0f, 116.0f},     // all single steps
      {kDown, 17, 500.0f, 479.0f},   // 16 x 1 + 5
      {kUp, 30, 990.0f, 1000.0f},    // stops at 1000
      {kDown, 3, 1.0f, 0.0f},        // and at 0
  };
  for (const auto& c : powers) {
    tank.m_power = c.from;
    Hold(c.key, c.presses);
    EXPECT_FLOAT_EQ(tank.m_power, c.to) << c.presses << " presses of " << c.key;
    EXPECT_EQ(game->m_keyRepeat, 0) << "the release restarts the count";
  }
  tank.m_relativeAim = 0;
  const struct {
    i32 key;
    int presses;
    float from, to;
  } angles[] = {
      {kRight, 1, 359.0f, 0.0f},    // a whole turn is 0
      {kRight, 2, 359.0f, 1.0f},    // one more wraps
      {kLeft, 1, 0.0f, 359.0f},
      {kLeft, 18, 200.0f, 180.0f},  // 16 x 1 + 2 x 2
  };
  for (const auto& c : angles) {
    tank.m_angle = c.from;
    Hold(c.key, c.presses);
    EXPECT_FLOAT_EQ(tank.m_angle, c.to) << c.presses << " presses of " << c.key;
  }
}

TEST_F(BattleInputTest, TheStartCountdownShutsOutTapsAndBattleKeys) {
  Tank& tank = *Current();
  game->m_matchState.m_startCountdown = 2.0f;
  tank.m_power = 300.0f;
  KeyDown(kUp);
  Tap(10, 230);  // the weapon cell
  EXPECT_FLOAT_EQ(tank.m_power, 300.0f);
  EXPECT_EQ(PanelOf(*game).m_weaponListOpen, 0);
  game->m_matchState.m_startCountdown = 0.0f;
  KeyDown(kUp);
  Tap(10, 230);
  EXPECT_FLOAT_EQ(tank.m_power, 301.0f);
  EXPECT_EQ(PanelOf(*game).m_weaponListOpen, 1);
}

TEST_F(BattleInputTest, WeaponKeysAndTheWheelStepTheListAndTheTankFollows) {
  Tank& tank = *Current();
  const i32 count = game->m_weaponList.Count();
  ASSERT_GE(count, 2) << "the automatic buyer filled the inventory";
  tank.m_selected = 0;
  game->m_weaponList.SetSelection(0);
  Key(kEsc);  // Next weapon
  EXPECT_EQ(tank.m_selected, game->m_weaponList.m_values.m_data[1]);
  EXPECT_EQ(sounds.Count("click.wav"), 1);
  game->m_weaponList.SetSelection(count - 1);
  AdvanceMs(100);
  Key(kEsc);
  EXPECT_EQ(game->m_weaponList.GetSelection(), 0) << "next wraps to the first";
  Wheel(1);  // a notch up: the previous entry, wrapping
  EXPECT_EQ(game->m_weaponList.GetSelection(), count - 1);
  EXPECT_EQ(tank.m_selected, game->m_weaponList.m_values.m_data[count - 1]);
  Wheel(-2);
  EXPECT_EQ(game->m_weaponList.GetSelection(), 1);
}

// A weapon step clicks only when the battle took it: on a host in another
// player's turn its own tank may not choose, by key or by wheel.
TEST_F(BattleInputTest, AWeaponStepTheBattleRefusedIsSilent) {
  Tank& own = *Current();
  Tank& other = *Probe(TheBattle()).m_tanks.m_data[1];
  other.m_computerLevel = 0;  // another person's tank
  game->m_isNetworkGame = 1;
  game->m_isServer = 1;
  Probe(TheBattle()).m_localTank = &own;
  Probe(TheBattle()).m_currentTank = 1;
  const i32 ownSelected = own.m_selected, otherSelected = other.m_selected;
  sounds.Clear();
  Key(kEsc);  // Next weapon
  Wheel(1);
  EXPECT_EQ(own.m_selected, ownSelected);
  EXPECT_EQ(other.m_selected, otherSelected);
  EXPECT_EQ(sounds.Count("click.wav"), 0);
  game->m_isNetworkGame = 0;
  game->m_isServer = 0;
}

TEST_F(BattleInputTest, FireKeyClosesThePopUpsAndStartsTheCountdown) {
  SelectShell(*Current());
  PanelOf(*game).m_powerSliderOpen = 1;
  Key(kTab);
  EXPECT_EQ(PanelOf(*game).m_powerSliderOpen, 0);
  EXPECT_EQ(game->m_matchState.m_turnPhase, TurnCountdown);
  // Out of phase the aim keys do nothing.
  Tank& tank = *Current();
  const float power = tank.m_power;
  KeyDown(kUp);
  EXPECT_FLOAT_EQ(tank.m_power, power);
}

TEST_F(BattleInputTest, AComputersTurnTakesNoBattleKeys) {
  Probe(TheBattle()).m_currentTank = 1;
  Tank& computer = *Current();
  ASSERT_NE(computer.m_computerLevel, 0);
  const float power = computer.m_power;
  KeyDown(kUp);
  Key(kTab);
  EXPECT_FLOAT_EQ(computer.m_power, power);
  EXPECT_EQ(game->m_matchState.m_turnPhase, TurnAiming);
}

TEST_F(BattleInputTest, ExitOpensTheGameMenuAndClearsHelpFirst) {
  game->m_helpPopups.Add(&g_screen, "help", -1, -1, 1, 0, -1, -1);
  Probe(TheBattle()).m_tutorialState = 2;
  Key(kF3);
  EXPECT_EQ(game->m_helpPopups.Count(), 0);
  EXPECT_EQ(Probe(TheBattle()).m_tutorialState, 0);
  EXPECT_EQ(game->m_state, StateBattle);
  Key(kF2);
  EXPECT_EQ(game->m_helpRequested, 1) << "Show tutorial asks for help";
  Key(kF3);
  EXPECT_EQ(game->m_state, StateGameMenu);
}

// The tutorial's last popup says how to see it again: asking (the key, or
// the in-game menu's "Show Help") after it ran shows it once more in this
// battle, and leaves no request over for the next one.
TEST_F(BattleInputTest, AskingForHelpAfterAFinishedTutorialShowsItAgain) {
  for (const bool byMenu : {false, true}) {
    SCOPED_TRACE(byMenu ? "menu" : "key");
    game->m_helpPopups.Clear();
    Probe(TheBattle()).m_tutorialState = 3;
    if (byMenu) {
      Key(kF3);
      ASSERT_EQ(game->m_state, StateGameMenu);
      game->RequestHelp();
      game->SetState(StateBattle);
    } else {
      Key(KeyOf(ControlShowTutorial));
    }
    Frame(3);
    EXPECT_GT(game->m_helpPopups.Count(), 0) << "the welcome popup again";
    EXPECT_EQ(game->m_helpRequested, 0) << "the request was taken";
    EXPECT_GE(Probe(TheBattle()).m_tutorialState, 1);
  }
}

TEST_F(BattleInputTest, AHelpPopupTakesTheTapThatClosesIt) {
  game->m_helpPopups.Add(&g_screen, "help", -1, -1, 1, 0, -1, -1);
  game->m_helpRequested = 1;
  const Popup& popup = *game->m_helpPopups.Front();
  Tap((popup.m_left + popup.m_right) / 2, (popup.m_top + popup.m_bottom) / 2);
  EXPECT_EQ(sounds.Count("click.wav"), 1) << "the tap was used";
}

TEST_F(BattleInputTest, AFinishedBattleGoesOnWithAnyKeyOrTap) {
  game->m_matchState.endGameEvent = 1;
  Key(kUp);
  EXPECT_EQ(game->m_matchState.endGameEvent, 0) << "ContinueAfterBattle ran";
}

TEST_F(BattleInputTest, ANewBattleKeepsALineBeingTypedAndClosesAnEmptyOne) {
  const struct {
    u8 open;
    const char* typed;
    u8 openAfter;
  } cases[] = {{1, "", 0}, {1, "good game", 1}, {0, "", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    game->m_chatActive = c.open;
    game->m_chatInput = String(c.typed);
    game->m_battle.ResetBattle();
    EXPECT_EQ(game->m_chatActive, c.openAfter);
    EXPECT_EQ(std::string(game->m_chatInput.CStr()), c.typed);
    if (c.openAfter) continue;
    // No line swallows the new battle's keys.
    const float power = Current()->m_power;
    Key(kUp);
    EXPECT_EQ(Current()->m_power, power + 1.0f);
  }
}

TEST_F(BattleInputTest, KeysOnlyDigitsAim) {
  game->m_keysOnly = 1;
  Tank& tank = *Current();
  tank.m_power = 200.0f;
  tank.m_relativeAim = 0;
  tank.m_angle = 90.0f;
  Hold('2', 2);
  Hold('5', 1);
  Hold('6', 3);
  Hold('3', 1);
  EXPECT_FLOAT_EQ(tank.m_power, 201.0f);
  EXPECT_FLOAT_EQ(tank.m_angle, 92.0f);
  KeyDown(119);  // '*': the stats table
  EXPECT_EQ(HudOf(*game).m_statsTableShown, 1);
  // The panel is only drawn on such a device: '8' is the way into the depot,
  // and '8' again the way out.
  Key('8');
  EXPECT_EQ(DepotOf(*game).m_open, 1);
  Key('8');
  EXPECT_EQ(DepotOf(*game).m_open, 0);
}

}  // namespace
