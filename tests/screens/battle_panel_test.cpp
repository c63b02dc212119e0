// The control panel in a running battle: every control tapped at its centre
// on every screen size, the slider and the dial, the countdown lights, the
// weapon list, the held stylus's repeat, the captions and the text band.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "battle/tank.h"
#include "battle/weapon_catalogue.h"
#include "battle/weapon_def.h"
#include "game/screen_fixture.h"
#include "screens/battle_fixture.h"
#include "platform/random.h"
#include "screens/battle_panel_layout.h"
#include "battle/battle_probe.h"

namespace {

using namespace battle_fixture;

using screen_fixture::ScreenTest;

POINT Centre(const Rect& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class PanelTest : public ScreenTest {
 protected:
  void Start(int width, int height) {
    ASSERT_TRUE(StartBattle(width, height, 1, 1)) << Error();
    ASSERT_NE(Current(), nullptr);
    layout = PanelOf(*game).Layout();
  }
  void TapAt(const POINT& p) { Tap(p.x, p.y); }
  // The state a control's test starts from: aiming, nothing open.
  void Reset() {
    PanelOf(*game).ClosePopups();
    DepotOf(*game).m_open = 0;
    game->m_state = StateBattle;
    game->m_matchState.m_turnPhase = TurnAiming;
    Probe(TheBattle()).m_volleyTank = nullptr;
    AdvanceMs(500);  // no double tap, no throttled click
  }
  // Every tank to the far end of the land, away from the taps.
  void MoveTanksAway() {
    for (i32 i = 0; i < Probe(TheBattle()).m_tanks.m_count; ++i)
      Probe(TheBattle()).m_tanks.m_data[i]->m_pos.x = static_cast<float>(Probe(TheBattle()).m_landscape.Width() - 20 - 10 * i);
  }
  BattlePanelLayout layout;
};

class PanelSizeTest : public PanelTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(PanelSizeTest, EveryControlAnswersAtItsCentre) {
  Start(GetParam().first, GetParam().second);
  Current()->m_mayBuy = 1;

  Reset();
  TapAt(Centre(layout.weaponCell));
  EXPECT_EQ(PanelOf(*game).m_weaponListOpen, 1);
  AdvanceMs(500);
  TapAt(Centre(layout.weaponCell));
  EXPECT_EQ(PanelOf(*game).m_weaponListOpen, 0) << "a second tap closes it";

  Reset();
  TapAt(Centre(layout.powerCell));
  EXPECT_EQ(PanelOf(*game).m_powerSliderOpen, 1);

  Reset();
  TapAt(Centre(layout.anglePart));
  EXPECT_EQ(PanelOf(*game).m_angleDialOpen, 1);

  Reset();
  TapAt(Centre(layout.buyPart));
  EXPECT_EQ(DepotOf(*game).m_open, 1);

  Reset();
  sounds.Clear();
  SelectShell(*Current());
  PanelOf(*game).m_angleDialOpen = 1;
  TapAt(Centre(layout.fireOutline));
  EXPECT_EQ(PanelOf(*game).m_angleDialOpen, 0);
  EXPECT_EQ(game->m_matchState.m_turnPhase, TurnCountdown) << "FIRE started the countdown";
  EXPECT_EQ(sounds.Count("click.wav"), 1);

  Reset();
  TapAt(Centre(layout.menuHit));
  EXPECT_EQ(game->m_state, StateGameMenu);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, PanelSizeTest,
                         testing::Values(std::make_pair(240, 320), std::make_pair(320, 240), std::make_pair(480, 640),
                                         std::make_pair(640, 480), std::make_pair(1024, 768)),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

TEST_F(PanelTest, OutOfTheAimingPhaseOnlyTheMenuAnswers) {
  Start(320, 240);
  game->m_matchState.m_turnPhase = TurnFiring;
  TapAt(Centre(layout.weaponCell));
  TapAt(Centre(layout.fireHit));
  EXPECT_EQ(PanelOf(*game).m_weaponListOpen, 0);
  EXPECT_EQ(game->m_matchState.m_turnPhase, TurnFiring);
  Press(Centre(layout.menuHit).x, Centre(layout.menuHit).y);
  EXPECT_EQ(game->m_state, StateBattle) << "only a release";
  Release(Centre(layout.menuHit).x, Centre(layout.menuHit).y);
  EXPECT_EQ(game->m_state, StateGameMenu);
}

TEST_F(PanelTest, TheSliderSetsPowerFromTheBarAndStepsWithItsButtons) {
  Start(320, 240);
  Tank& tank = *Current();
  PanelOf(*game).m_powerSliderOpen = 1;
  const i32 x = layout.sliderBar.left + 10;
  const i32 ys = layout.slider.top;
  const struct {
    i32 y;
    float power;
  } presses[] = {{ys + 1, 1000.0f}, {ys + 40, 500.0f}, {ys + 78, 1000.0f / 78.0f}};
  for (const auto& p : presses) {
    Press(x, p.y);
    EXPECT_NEAR(tank.m_power, p.power, 0.01f) << p.y - ys;
    Drag(x, p.y);
    Release(x, p.y);
    EXPECT_EQ(PanelOf(*game).m_powerSliderOpen, 1) << "a release on the slider keeps it";
  }
  tank.m_power = 999.5f;
  TapAt(Centre(layout.sliderPlus));
  TapAt(Centre(layout.sliderPlus));
  EXPECT_FLOAT_EQ(tank.m_power, 1000.0f);
  tank.m_power = 0.5f;
  TapAt(Centre(layout.sliderMinus));
  EXPECT_FLOAT_EQ(tank.m_power, 0.0f);
  // A release off the pop-ups and the cells closes it.
  Tap(layout.width / 2, 20);
  EXPECT_EQ(PanelOf(*game).m_powerSliderOpen, 0);
}

TEST_F(PanelTest, TheDialTakesTouchesBetweenItsRingsOnly) {
  Start(320, 240);
  Tank& tank = *Current();
  tank.m_relativeAim = 0;
  game->m_relativeTurrets = 0;
  PanelOf(*game).m_angleDialOpen = 1;
  const POINT c = layout.dialCentre;
  // The ring is 21 < d < 38 as the game measures distance (ApproxDistance:
  // along an axis 246/256 of the true length, so 21 px measure 20.2, 39 px
  // 37.5 and 40 px 38.4).
  const struct {
    i32 dx, dy;
    bool sets;
    float angle;
  } touches[] = {
      {21, 0, false, 0.0f}, {-40, 0, false, 0.0f}, {-21, 0, false, 0.0f}, {22, 0, true, 0.0f},
      {39, 0, true, 0.0f},  {0, 30, true, 90.0f}, {-37, 0, true, 180.0f}, {0, -25, true, 270.0f},
  };
  for (const auto& t : touches) {
    tank.m_angle = 45.0f;
    Press(c.x + t.dx, c.y + t.dy);
    Release(c.x + t.dx, c.y + t.dy);
    EXPECT_NEAR(tank.m_angle, t.sets ? t.angle : 45.0f, 0.5f) << t.dx << "," << t.dy;
  }
  // With "Relative Turrets" the hull's angle plus 90 comes off.
  game->m_relativeTurrets = 1;
  tank.m_hullAngle = 260.0f;  // leaning 10 degrees to the left
  Press(c.x, c.y - 30);       // straight up: 270
  EXPECT_NEAR(tank.m_angle, 270.0f - 350.0f + 360.0f, 0.5f);
  Release(c.x, c.y - 30);
  // Reset and the +/- buttons.
  tank.m_lastPower = 444.0f;
  tank.m_lastAngle = 12.0f;
  TapAt(Centre(layout.dialReset));
  EXPECT_FLOAT_EQ(tank.m_power, 444.0f);
  EXPECT_FLOAT_EQ(tank.m_angle, 12.0f);
  TapAt(Centre(layout.dialPlus));
  EXPECT_FLOAT_EQ(tank.m_angle, 13.0f);
  tank.m_angle = 0.0f;
  TapAt(Centre(layout.dialMinus));
  EXPECT_FLOAT_EQ(tank.m_angle, 359.0f);
}

TEST_F(PanelTest, CountdownLightsAndLineFollowTheStep) {
  Start(320, 240);
  const i32 y = layout.countdownY;
  Probe(TheBattle()).m_countdownStep = 0;
  DrawPanel(*game);
  std::vector<u16> cell;
  for (i32 i = 0; i < 13; ++i) cell.push_back(Pixel(layout.countdownX + i, y));
  const struct {
    i32 step;
    bool aCovered, bCovered;
  } cases[] = {{0, true, true}, {1, false, true}, {2, true, true}, {3, false, true}, {4, false, false}};
  for (const auto& c : cases) {
    Probe(TheBattle()).m_countdownStep = c.step;
    DrawPanel(*game);
    const POINT a{layout.lightA.left + 1, layout.lightA.top + 1};
    const POINT b{layout.lightB.left + 1, layout.lightB.top + 1};
    EXPECT_EQ(Pixel(a.x, a.y) == 0x4208, c.aCovered) << "step " << c.step;
    EXPECT_EQ(Pixel(b.x, b.y) == 0x4208, c.bCovered) << "step " << c.step;
    // The line is 3 pixels a step long; past its end the cell shows.
    for (i32 i = 0; i < 13; ++i)
      EXPECT_EQ(Pixel(layout.countdownX + i, y), i < 3 * c.step ? 0x07E0 : cell[static_cast<size_t>(i)])
          << "step " << c.step << " pixel " << i;
  }
}

TEST_F(PanelTest, CaptionsShowTheShownTanksAim) {
  Start(320, 240);
  Tank& tank = *Current();
  tank.m_power = 512.7f;
  tank.m_relativeAim = 0;
  tank.m_angle = 400.0f;  // shown within 0..360
  DrawPanel(*game);
  EXPECT_TRUE(texts.Has("Power 512")) << texts.Dump();
  EXPECT_TRUE(texts.Has("Angle 40")) << texts.Dump();
  EXPECT_TRUE(texts.Has("FIRE"));
  EXPECT_TRUE(texts.Has("$"));
  const testing_support::CapturedText* power = texts.Find("Power 512");
  ASSERT_NE(power, nullptr);
  EXPECT_EQ(power->x, 80 + 40);
  EXPECT_EQ(power->flags, TextCenter);
  texts.Clear();
  tank.m_selected = -1;
  DrawPanel(*game);
  EXPECT_TRUE(texts.Has("Out of ammo"));
  // A computer's aim stays hidden unless "Show AI Stats" is on.
  Probe(TheBattle()).m_currentTank = 1;
  game->m_showAiStats = 0;
  texts.Clear();
  DrawPanel(*game);
  EXPECT_FALSE(texts.FindContaining("Power"));
}

TEST_F(PanelTest, TheSliderCoverFollowsThePower) {
  Start(320, 240);
  Tank& tank = *Current();
  PanelOf(*game).m_powerSliderOpen = 1;
  const struct {
    float power;
    i32 coverRows;  // rows of the bar covered from its top
  } cases[] = {{500.0f, 39}, {1000.0f, 0}, {-1.0f, 0}, {0.0f, 78}};
  for (const auto& c : cases) {
    tank.m_power = c.power;
    g_screen.Fill(0xFFFF);
    DrawPanel(*game);
    const i32 x = layout.sliderBar.left + 5, top = layout.sliderBar.top;
    if (c.coverRows > 0) {
      EXPECT_EQ(Pixel(x, top + c.coverRows - 1), 0x0100) << c.power;
    }
    EXPECT_NE(Pixel(x, top + c.coverRows), 0x0100) << c.power;
  }
}

TEST_F(PanelTest, TheWeaponListClosesOnOneTapWhenEverythingFitsElseOnASecond) {
  Start(320, 240);
  Tank& tank = *Current();
  MoveTanksAway();
  // A short inventory: every entry fits.
  PanelOf(*game).m_weaponListOpen = 1;
  Frame();
  ASSERT_LE(game->m_weaponList.Count(), 10);
  ASSERT_GE(game->m_weaponList.Count(), 2);
  const ListBox& list = game->m_weaponList;
  const i32 line = game->m_fonts[1].GetLineHeight();
  Tap(20, list.m_y + line + line / 2);  // the second row
  EXPECT_EQ(tank.m_selected, list.m_values.m_data[1]);
  EXPECT_EQ(PanelOf(*game).m_weaponListOpen, 0);

  // A long one: arrows, and a double tap to close.
  const WeaponCatalogue& arsenal = game->m_weaponCatalogue;
  for (i32 i = 0; i < arsenal.m_enabledWeapons.m_count && tank.m_inventory.m_count < 16; ++i)
    tank.m_inventory.Add(arsenal.m_enabledWeapons.m_data[i]);
  TheBattle().RefreshWeaponList();
  ASSERT_GT(list.Count(), 10);
  PanelOf(*game).m_weaponListOpen = 1;
  Frame();
  const i32 row = list.m_y + 2 * line + line / 2;  // the second item, below the up arrow
  AdvanceMs(500);
  Tap(20, row);
  EXPECT_EQ(PanelOf(*game).m_weaponListOpen, 1) << "one tap only selects";
  const i32 chosen = list.GetSelection();
  EXPECT_EQ(tank.m_selected, list.m_values.m_data[chosen]);
  AdvanceMs(200);
  Tap(20, row);
  EXPECT_EQ(PanelOf(*game).m_weaponListOpen, 0) << "the second tap within 250 ms closes";
}

TEST_F(PanelTest, AStylusHeldOnPlusRepeatsAboutTwelveTimesASecond) {
  Start(320, 240);
  Tank& tank = *Current();
  tank.m_power = 100.0f;
  PanelOf(*game).m_powerSliderOpen = 1;
  const POINT plus = Centre(layout.sliderPlus);
  Press(plus.x, plus.y);
  Frame(42, 33);  // 1.4 s: 0.4 s of waiting, then a second of repeats
  EXPECT_NEAR(tank.m_power, 112.0f, 1.0f);
  Release(plus.x, plus.y);
  EXPECT_NEAR(tank.m_power, 113.0f, 1.0f) << "the release steps once more";
  const float released = tank.m_power;
  Frame(10);
  EXPECT_FLOAT_EQ(tank.m_power, released);
}

// A narrow stylus screen has no room for the cells: the text band's own
// texts open the weapon list, the slider and the dial, its "$" the depot,
// its FIRE fires and its menu button opens the in-game menu; each pop-up is
// drawn above the band and on the screen.
TEST_F(PanelTest, ANarrowScreensTextBandOpensEveryPopUpFromItsTexts) {
  for (const auto& size : std::vector<std::pair<int, int>>{{176, 220}, {200, 300}}) {
    SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
    Start(size.first, size.second);
    ASSERT_TRUE(layout.textBand);
    ASSERT_TRUE(layout.textBandTaps);
    Tank& tank = *Current();
    tank.m_mayBuy = 1;
    tank.m_power = 321.0f;
    texts.Clear();
    DrawPanel(*game);
    const auto* power = texts.Find("PWR 321");
    ASSERT_NE(power, nullptr) << texts.Dump();
    EXPECT_TRUE(PointInRect(layout.powerCell, POINT{power->x, power->y})) << "PWR stands in its cell";
    ASSERT_NE(texts.Find("$"), nullptr) << texts.Dump();

    const struct {
      const Rect* cell;
      u8 BattlePanel::*open;
    } popups[] = {{&layout.weaponCell, &BattlePanel::m_weaponListOpen},
                  {&layout.powerCell, &BattlePanel::m_powerSliderOpen},
                  {&layout.anglePart, &BattlePanel::m_angleDialOpen}};
    for (const auto& popup : popups) {
      Reset();
      TapAt(Centre(*popup.cell));
      EXPECT_EQ(PanelOf(*game).*popup.open, 1);
      texts.Clear();
      DrawPanel(*game);
      AdvanceMs(500);
      TapAt(Centre(*popup.cell));
      EXPECT_EQ(PanelOf(*game).*popup.open, 0) << "a second tap closes it";
    }
    for (const Rect* r : {&layout.slider, &layout.dial}) {
      EXPECT_GE(r->left, 0);
      EXPECT_LE(r->right, size.first);
      EXPECT_LE(r->bottom, size.second - game->m_panelHeight);
    }
    Reset();
    TapAt(Centre(layout.buyPart));
    EXPECT_EQ(DepotOf(*game).m_open, 1);

    Reset();
    PanelOf(*game).m_powerSliderOpen = 1;
    Press(layout.sliderBar.left + 10, layout.slider.top + 40);
    EXPECT_NEAR(tank.m_power, 500.0f, 0.01f) << "the slider above the band sets the power";
    Release(layout.sliderBar.left + 10, layout.slider.top + 40);

    // FIRE and the menu have cells of their own on the band.
    Reset();
    SelectShell(tank);
    TapAt(Centre(layout.fireHit));
    EXPECT_NE(game->m_matchState.m_turnPhase, TurnAiming) << "FIRE fires from the band";
    Reset();
    TapAt(Centre(layout.menuHit));
    EXPECT_EQ(game->m_state, StateGameMenu);
  }
}

TEST_F(PanelTest, AKeysOnlyDevicesTextBandTakesNoTaps) {
  Start(320, 240);
  game->m_keysOnly = 1;
  layout = PanelOf(*game).Layout();
  ASSERT_TRUE(layout.textBand);
  ASSERT_FALSE(layout.textBandTaps);
  const i32 bandTop = game->m_screenHeight - game->m_panelHeight;
  for (i32 x = 2; x < game->m_screenWidth; x += 10) Tap(x, bandTop + 8);
  const BattlePanel& panel = PanelOf(*game);
  EXPECT_EQ(panel.m_weaponListOpen + panel.m_powerSliderOpen + panel.m_angleDialOpen + DepotOf(*game).m_open, 0);
  EXPECT_EQ(game->m_matchState.m_turnPhase, TurnAiming) << "nothing fired";
  EXPECT_EQ(game->m_state, StateBattle);
}

}  // namespace

namespace {

// FIRE clicks only when the battle took the command: an item it refused
// (a Fuel Can under the land) has the battle's refusal alone.
TEST_F(PanelTest, FireClicksOnlyWhenTheBattleTookIt) {
  Start(320, 240);
  Tank& tank = *Current();
  WeaponDef* fuel = TheBattle().FindWeapon(game->m_weaponCatalogue.m_weapons, nullptr, nullptr, nullptr, KindFuel);
  ASSERT_NE(fuel, nullptr);
  tank.m_inventory.Add(fuel);
  tank.m_selected = tank.m_inventory.m_count - 1;
  tank.m_pos.y = static_cast<float>(Probe(TheBattle()).m_landscape.GetHeight(static_cast<i32>(tank.m_pos.x)) + 20);
  Reset();
  sounds.Clear();
  TapAt(Centre(layout.fireOutline));
  EXPECT_EQ(game->m_matchState.m_turnPhase, TurnAiming);
  EXPECT_EQ(sounds.Played(), (std::vector<std::string>{"Panel3.wav"}));
}

TEST_F(PanelTest, AComputersTurnTakesOnlyTheMenuFromThePanel) {
  Start(320, 240);
  Probe(TheBattle()).m_currentTank = 1;
  Tank& computer = *Current();
  ASSERT_NE(computer.m_computerLevel, 0);
  computer.m_power = 300.0f;
  PanelOf(*game).m_powerSliderOpen = 1;
  Press(layout.sliderBar.left + 5, layout.sliderBar.top + 1);
  Release(layout.sliderBar.left + 5, layout.sliderBar.top + 1);
  TapAt(Centre(layout.fireHit));
  EXPECT_FLOAT_EQ(computer.m_power, 300.0f);
  EXPECT_EQ(game->m_matchState.m_turnPhase, TurnAiming) << "no shot fired for the computer";
  TapAt(Centre(layout.menuHit));
  EXPECT_EQ(game->m_state, StateGameMenu);
}

}  // namespace

namespace {

// White pixels in a 20 x 10 rectangle of a black screen, and their count.
i32 CountWhite(const Rect& r) {
  i32 n = 0;
  for (i32 y = r.top - 1; y <= r.bottom; ++y)
    for (i32 x = r.left - 1; x <= r.right; ++x) n += g_screen.GetPixel(x, y) == 0xFFFF;
  return n;
}

TEST_F(PanelTest, TextStaticShakesCaptionsOnlyJustAfterABlast) {
  Start(320, 240);
  const Rect caption{100, 100, 120, 110};
  auto paint = [&] {
    g_screen.Fill(0);
    for (i32 x = caption.left; x < caption.right; x += 2) g_screen.DrawVLine(x, caption.top, caption.bottom, 0xFFFF, 255);
  };
  plat::srand(7);
  Probe(TheBattle()).m_shakeAmount = 2.0f;
  Probe(TheBattle()).m_blastTimer = 0.6f;
  paint();
  std::vector<u16> before(g_screen.pixels, g_screen.pixels + g_screen.width * g_screen.height);
  PanelOf(*game).DrawTextStatic(g_screen, caption);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), g_screen.pixels)) << "half a second after the blast: calm";
  Probe(TheBattle()).m_blastTimer = 0.1f;
  PanelOf(*game).DrawTextStatic(g_screen, caption);
  EXPECT_FALSE(std::equal(before.begin(), before.end(), g_screen.pixels)) << "right after it: noise";
  // The noise moves white pixels; it makes none and loses none.
  EXPECT_EQ(CountWhite(caption), 100);
}

}  // namespace

// Odd and tiny screens: the battle frame draws with every pop-up open and a
// tap anywhere on the screen finds its control or nothing, without a fault
// (the sanitizers watch the divisions and the pixel writes).
class OddSizeTest : public PanelTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(OddSizeTest, DrawsAndTakesTapsEverywhere) {
  const int w = GetParam().first, h = GetParam().second;
  Start(w, h);
  Current()->m_mayBuy = 1;
  for (int popup = 0; popup < 4; ++popup) {
    Reset();
    PanelOf(*game).m_weaponListOpen = popup == 0;
    PanelOf(*game).m_powerSliderOpen = popup == 1;
    PanelOf(*game).m_angleDialOpen = popup == 2;
    HudOf(*game).m_statsTableShown = popup == 3;
    Frame(2);
  }
  const int step = std::max(3, std::min(w, h) / 12);
  for (int y = 0; y < h; y += step) {
    for (int x = 0; x < w; x += step) {
      Reset();
      MoveTanksAway();
      TapAt(POINT{x, y});
      game->m_state = StateBattle;
      DepotOf(*game).m_open = 0;
      Frame();
      ASSERT_TRUE(std::isfinite(Current()->m_power) && Current()->m_power >= 0.0f && Current()->m_power <= 1000.0f)
          << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(OddSizes, OddSizeTest,
                         testing::Values(std::make_pair(120, 90), std::make_pair(176, 220), std::make_pair(239, 319),
                                         std::make_pair(321, 241), std::make_pair(481, 300), std::make_pair(800, 130)),
                         [](const testing::TestParamInfo<std::pair<int, int>>& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
