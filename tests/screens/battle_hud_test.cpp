// The battle HUD: direct aim and the move band, the minimap's drag, the tank
// labels, the wind indicator, the status bars and the battle information.
#include <cmath>
#include <string>

#include "battle/float_to_int.h"
#include "battle/tank.h"
#include "engine/base/fast_math.h"
#include "game/screen_fixture.h"
#include "screens/battle_fixture.h"
#include "screens/battle_panel_layout.h"
#include "screens/minimap_layout.h"
#include "battle/battle_probe.h"

namespace {

using namespace battle_fixture;

using screen_fixture::ScreenTest;

class HudTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ASSERT_TRUE(StartBattle(320, 240, 1, 1)) << Error();
    tank = Current();
    ASSERT_NE(tank, nullptr);
    tank->m_relativeAim = 0;
    game->m_relativeTurrets = 0;
  }
  // The screen point of a world point.
  POINT Screen(const Vec2& world) const {
    return POINT{TruncToInt(world.x - Probe(game->m_battle).m_cameraX), TruncToInt(world.y - Probe(game->m_battle).m_cameraY)};
  }
  // The current tank stands in the middle of the screen, the other far off.
  void StandInView() {
    Battle& b = TheBattle();
    Probe(b).m_cameraX = 100.0f;
    Probe(b).m_cameraTargetX.x = 100.0f;
    Probe(b).m_cameraManual = 1;
    tank->m_pos = Vec2(260.0f, static_cast<float>(Probe(b).m_landscape.GetHeight(260)));
    tank->UpdateTurretPivot();
    Tank* other = Probe(b).m_tanks.m_data[1];
    const i32 far = Probe(b).m_landscape.Width() - 20;
    other->m_pos = Vec2(static_cast<float>(far), static_cast<float>(Probe(b).m_landscape.GetHeight(far)));
  }
  Tank* tank = nullptr;
};

TEST_F(HudTest, DirectAimSetsPowerAndAngleFromTheDragWithoutUsingIt) {
  StandInView();
  const Vec2 c = tank->GetCenterF();
  const Vec2 m = tank->ComputeMuzzlePos();
  const float r0 = ApproxDistance(m.x - c.x, m.y - c.y);
  const float reach = static_cast<float>(game->m_directAimReach);
  tank->m_power = 123.0f;
  tank->m_angle = 45.0f;

  // Within the barrel's length nothing happens.
  const POINT near = Screen(Vec2(c.x + r0 * 0.5f, c.y));
  Press(near.x, near.y);
  Release(near.x, near.y);
  EXPECT_FLOAT_EQ(tank->m_power, 123.0f);
  EXPECT_FLOAT_EQ(tank->m_angle, 45.0f);
  // That tap was on the hull: it showed the statistics (and clicked). Hide
  // them, and let the click's replay gap pass.
  EXPECT_EQ(HudOf(*game).m_statsTableShown, 1);
  HudOf(*game).m_statsTableShown = 0;
  AdvanceMs(100);

  // Straight up, half the reach beyond the barrel: 270 degrees, power 500.
  const POINT up = Screen(Vec2(c.x, c.y - r0 - reach * 0.5f));
  sounds.Clear();
  Press(up.x, up.y);
  EXPECT_EQ(HudOf(*game).m_pointerDragMode, 1);
  EXPECT_NEAR(tank->m_angle, 270.0f, 0.5f);
  EXPECT_NEAR(tank->m_power, 500.0f, 25.0f);
  // Beyond the reach the power stays at 1000.
  const POINT right = Screen(Vec2(c.x + r0 + reach + 40.0f, c.y));
  Drag(right.x, right.y);
  EXPECT_FLOAT_EQ(tank->m_power, 1000.0f);
  EXPECT_NEAR(tank->m_angle, 0.0f, 0.5f);
  // The arrow is drawn while the drag lasts.
  HudOf(*game).Update();
  EXPECT_EQ(HudOf(*game).m_aimArrowShown, 1);
  // The events were not used: no click, and a release on the weapon cell
  // still reaches the panel.
  const BattlePanelLayout l = PanelOf(*game).Layout();
  Release(l.weaponCell.left + 5, l.weaponCell.top + 5);
  EXPECT_EQ(HudOf(*game).m_pointerDragMode, 0);
  EXPECT_EQ(PanelOf(*game).m_weaponListOpen, 1);
  EXPECT_EQ(sounds.Count("click.wav"), 1) << "only the panel's release clicked";

  // "Relative Turrets" takes the hull's lean off.
  PanelOf(*game).ClosePopups();
  game->m_relativeTurrets = 1;
  tank->m_hullAngle = 280.0f;
  Press(up.x, up.y);
  EXPECT_NEAR(tank->m_angle, 270.0f - 370.0f + 360.0f, 0.5f);
  Release(up.x, up.y);
}

TEST_F(HudTest, ATapInTheMoveBandDrivesAndOneOutsideIsTakenWithoutMoving) {
  StandInView();
  const Vec2 c = tank->GetCenterF();
  game->m_matchState.m_moveRange = 50.0f;
  sounds.Clear();
  const POINT outside = Screen(Vec2(tank->m_pos.x + 80.0f, c.y));
  Tap(outside.x, outside.y);
  EXPECT_EQ(tank->m_moveTime, 0.0f);
  EXPECT_EQ(game->m_matchState.m_moveRange, 50.0f);
  EXPECT_EQ(sounds.Count("click.wav"), 1) << "taken";
  const POINT inside = Screen(Vec2(tank->m_pos.x + 40.0f, c.y));
  AdvanceMs(100);
  Tap(inside.x, inside.y);
  EXPECT_GT(tank->m_moveTime, 0.0f) << "the tank drives 40 pixels";
  EXPECT_EQ(game->m_matchState.m_moveRange, 0.0f) << "and the band closes";
}

TEST_F(HudTest, DraggingOnTheMinimapScrollsTheCamera) {
  Battle& b = TheBattle();
  const i32 worldWidth = Probe(b).m_landscape.Width();
  ASSERT_GT(worldWidth, 320) << "the land is wider than the screen";
  const MinimapLayout m = LayOutMinimap(320, false, worldWidth, Probe(b).m_landscape.Height(), Probe(b).m_cameraX);
  ASSERT_TRUE(m.shown);
  EXPECT_EQ(m.left, 3);
  EXPECT_EQ(m.width, 320 / 2 - 19);
  EXPECT_EQ(m.height, 29);
  Probe(b).m_cameraManual = 0;
  const i32 x = m.left + m.width / 2;
  Press(x, m.top + 5);
  EXPECT_EQ(HudOf(*game).m_pointerDragMode, 2);
  const float expected = static_cast<float>(x - m.viewWidth / 2 - m.left) / static_cast<float>(m.width) *
                         static_cast<float>(worldWidth);
  EXPECT_NEAR(Probe(b).m_cameraX, expected, 0.01f);
  EXPECT_EQ(Probe(b).m_cameraManual, 1);
  // Dragging past either end stops at the land's ends; the drag goes on
  // outside the map.
  Drag(300, 100);
  EXPECT_FLOAT_EQ(Probe(b).m_cameraX, static_cast<float>(worldWidth - 320));
  Drag(0, 100);
  EXPECT_FLOAT_EQ(Probe(b).m_cameraX, 0.0f);
  Release(0, 100);
  EXPECT_EQ(HudOf(*game).m_pointerDragMode, 0);
  Drag(300, 100);
  EXPECT_FLOAT_EQ(Probe(b).m_cameraX, 0.0f) << "no drag without a press";
}

TEST_F(HudTest, LabelsKeepTheNameOnTheLandAndRiseNearTheBand) {
  Battle& b = TheBattle();
  Probe(b).m_cameraX = 0.0f;
  game->m_showTeamColor = 1;
  tank->m_pos = Vec2(0.0f, 100.0f);
  HudOf(*game).DrawTankLabels(g_screen);
  const testing_support::CapturedText* name = texts.Find(tank->m_name.CStr());
  ASSERT_NE(name, nullptr) << texts.Dump();
  EXPECT_EQ(name->x, 2) << "the box starts at the land's left edge";
  const i32 highY = name->y;

  texts.Clear();
  tank->m_pos = Vec2(0.0f, 100.0f + (230.0f - 100.0f));
  HudOf(*game).DrawTankLabels(g_screen);
  name = texts.Find(tank->m_name.CStr());
  ASSERT_NE(name, nullptr);
  const i32 lowered = highY + 130;
  EXPECT_LT(name->y, lowered) << "near the band the label goes above the tank";

  // Pointing at a tank shows its details.
  texts.Clear();
  tank->m_pos = Vec2(150.0f, 150.0f);
  const POINT centre = tank->GetCenter();
  game->m_pointer.x = centre.x;
  game->m_pointer.y = centre.y;
  HudOf(*game).DrawTankLabels(g_screen);
  EXPECT_TRUE(texts.FindContaining("Team ")) << texts.Dump();
  EXPECT_TRUE(texts.FindContaining("Life "));
  EXPECT_TRUE(texts.FindContaining("Credits "));
}

TEST_F(HudTest, TheWindIndicatorTurnsRedForTheFrameTheSpeedChanges) {
  game->m_windStrength = 1;
  Battle& b = TheBattle();
  const i32 r = game->m_windIndicatorRadius;
  const i32 cx = 320 - 3 * r, cy = 2 * r;
  Probe(b).m_windVector = Vec2(0.0f, 0.0f);
  HudOf(*game).m_lastWindSpeed = 0.0f;
  ASSERT_TRUE(DrawWind(*game));
  EXPECT_EQ(Pixel(cx - r, cy - r), 0x07E0) << "calm: a green square";
  const testing_support::CapturedText* speed = texts.Find("0");
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->x, cx);
  EXPECT_EQ(speed->flags, TextCenter);

  Probe(b).m_windVector = Vec2(1.58f, 0.0f);  // measured as 1.518
  texts.Clear();
  DrawWind(*game);
  EXPECT_TRUE(texts.Has("15")) << texts.Dump();
  // The arrow's tip lies 2r along the wind.
  EXPECT_EQ(Pixel(cx + 2 * r, cy), 0xF800) << "the frame of the change is red";
  g_screen.Fill(0);
  DrawWind(*game);
  EXPECT_EQ(Pixel(cx + 2 * r, cy), 0x07E0) << "the next is green";

  game->m_windStrength = 0;
  EXPECT_FALSE(DrawWind(*game));
}

TEST_F(HudTest, StatusBarsFillTheirShareAndShadeAtHighDetail) {
  g_screen.Fill(0x1234);
  game->m_detail = DetailHigh;
  HudOf(*game).DrawStatusBar(g_screen, 100, 50, 10, 4, 0.5f, 0x07E0, 0xF800);
  // Black frame 90..109 x 46..53; the fill 91 .. 90 + trunc(19 x 0.5) = 98
  // over rows 47..52, its edges shaded.
  EXPECT_EQ(Pixel(90, 50), 0x0000);
  EXPECT_EQ(Pixel(95, 50), 0x07E0);
  EXPECT_EQ(Pixel(97, 50), 0x07E0);
  EXPECT_NE(Pixel(98, 50), 0x07E0) << "the right column is shaded";
  EXPECT_NE(Pixel(95, 47), 0x07E0) << "the top row is shaded";
  EXPECT_EQ(Pixel(99, 50), 0xF800) << "the rest in the back colour";
  EXPECT_EQ(Pixel(108, 50), 0xF800);
  EXPECT_EQ(Pixel(109, 50), 0x0000);
  g_screen.Fill(0x1234);
  game->m_detail = DetailSimple;
  HudOf(*game).DrawStatusBar(g_screen, 100, 50, 10, 4, 2.0f, 0x07E0, 0xF800);
  EXPECT_EQ(Pixel(108, 50), 0x07E0) << "a full bar";
  EXPECT_EQ(Pixel(109, 50), 0x0000);
  HudOf(*game).DrawStatusBar(g_screen, 100, 50, 10, 4, std::nanf(""), 0x07E0, 0xF800);
  EXPECT_EQ(Pixel(95, 50), 0x0000) << "no share at all";
}

TEST_F(HudTest, BattleInformationAndTheStatsTable) {
  DrawInfo(*game, BattleHud::kInfoTop);
  EXPECT_TRUE(texts.FindContaining("% life")) << texts.Dump();
  EXPECT_TRUE(texts.FindContaining("Battle 1 of ")) << texts.Dump();
  EXPECT_GT(HudOf(*game).m_textBottom, BattleHud::kInfoTop);

  // A tap on a tank shows the table, another hides it.
  StandInView();
  const POINT centre = Screen(tank->GetCenterF());
  Tap(centre.x, centre.y);
  EXPECT_EQ(HudOf(*game).m_statsTableShown, 1);
  texts.Clear();
  DrawInfo(*game, BattleHud::kInfoTop);
  for (const char* title : {"Name", "Kills", "Deaths", "Life", "Acc", "Dmg/hit"}) EXPECT_TRUE(texts.Has(title)) << title;
  EXPECT_TRUE(texts.Has("The team with the most kills or life wins."));
  AdvanceMs(500);
  Tap(centre.x, centre.y);
  EXPECT_EQ(HudOf(*game).m_statsTableShown, 0);

  // Rounds, and the move band's hint.
  game->m_matchState.m_gameType = GameRounds;
  game->m_matchState.m_moveRange = 30.0f;
  texts.Clear();
  DrawInfo(*game, BattleHud::kInfoTop);
  EXPECT_TRUE(texts.FindContaining(" points")) << texts.Dump();
  EXPECT_TRUE(texts.FindContaining("Round 1 of ")) << texts.Dump();
  EXPECT_TRUE(texts.Has("Click in the green area to move.")) << texts.Dump();
}

TEST_F(HudTest, TheResultsShowTheStatsTableUnderTheWinner) {
  ASSERT_EQ(HudOf(*game).m_statsTableShown, 0);
  Probe(TheBattle()).m_tanks.m_data[1]->m_life = 0.0f;
  for (int i = 0; i < 10 && game->m_matchState.endGameEvent == 0; ++i) Frame();
  ASSERT_EQ(game->m_matchState.endGameEvent, 1);
  texts.Clear();
  Frame();
  EXPECT_EQ(HudOf(*game).m_statsTableShown, 1);
  const testing_support::CapturedText* winner = texts.FindContaining(" is winning the war.");
  const testing_support::CapturedText* table = texts.Find("Name");
  ASSERT_NE(winner, nullptr) << texts.Dump();
  ASSERT_NE(table, nullptr) << texts.Dump();
  EXPECT_GT(table->y, winner->y);
  EXPECT_TRUE(texts.Has("Kills"));
}

// The results switch the teams' table on; the next battle starts without
// it, and its key still shows and hides it there.
TEST_F(HudTest, TheTeamsTableBelongsToTheResultsNotToTheNextBattle) {
  game->m_matchState.m_numBattles = 2;
  game->m_matchState.m_currentBattle = 1;
  Probe(TheBattle()).m_tanks.m_data[1]->m_life = 0.0f;
  for (int i = 0; i < 10 && game->m_matchState.endGameEvent == 0; ++i) Frame();
  ASSERT_EQ(game->m_matchState.endGameEvent, 1);
  texts.Clear();
  Frame();
  ASSERT_TRUE(texts.Has("Name")) << texts.Dump();

  Tap(10, 10);  // "Click anywhere to continue."
  for (int i = 0; i < 10 && (game->m_matchState.m_currentBattle != 2 || game->m_state != StateBattle); ++i) Frame();
  ASSERT_EQ(game->m_matchState.m_currentBattle, 2);
  ASSERT_EQ(game->m_state, StateBattle);
  ASSERT_EQ(game->m_matchState.endGameEvent, 0);
  game->m_matchState.m_startCountdown = 0.0f;
  texts.Clear();
  Frame();
  EXPECT_EQ(HudOf(*game).m_statsTableShown, 0);
  EXPECT_FALSE(texts.Has("Name")) << texts.Dump();

  game->m_keysOnly = 1;
  for (const bool shown : {true, false}) {
    Key(0x77);  // F8
    texts.Clear();
    Frame();
    EXPECT_EQ(texts.Has("Name"), shown) << texts.Dump();
  }
}

// A sentry bears its owner's name and is no part of its team's life: the
// table gives it a line of its own under its team's, with its own points
// and life, so that a destroyed sentry is not read in its owner's line.
TEST_F(HudTest, ASentryHasALineOfItsOwnUnderItsTeam) {
  Battle& b = TheBattle();
  Tank* owner = Probe(b).m_tanks.m_data[0];
  Tank* sentry = b.CreatePlayer(owner->m_team, 1, owner->m_name, owner->m_model, 0);
  ASSERT_NE(sentry, nullptr);
  sentry->m_model = kSentryModel;
  sentry->m_playState = TankInPlay;
  sentry->m_maxLife = 550.0f;
  sentry->m_life = 0.0f;
  sentry->m_points = 106;
  game->m_matchState.m_gameType = GameRounds;
  HudOf(*game).m_statsTableShown = 1;
  texts.Clear();
  DrawInfo(*game, BattleHud::kInfoTop);
  const testing_support::CapturedText* points = texts.Find("Points");
  ASSERT_NE(points, nullptr) << texts.Dump();
  // The texts of the table's line at y, in the order drawn.
  auto line = [&](int y) {
    std::string out;
    for (const auto& t : texts.Texts())
      if (t.y == y && t.y > points->y) out += t.text + "|";
    return out;
  };
  const testing_support::CapturedText* name = nullptr;
  for (const auto& t : texts.Texts())
    if (t.text == owner->m_name.CStr() && t.y > points->y) name = &t;
  ASSERT_NE(name, nullptr) << texts.Dump();
  const int h = name->font->GetLineHeight();
  // Name, points, life, accuracy, damage per hit.
  EXPECT_EQ(line(name->y), std::string(owner->m_name.CStr()) + "|106|100%|0%|0|") << texts.Dump();
  EXPECT_EQ(line(name->y + h), "  sentry|106|0%|0%|0|") << texts.Dump();
}

// The lifetime record goes under the statistics only when a human wins the
// last battle of the war.
TEST_F(HudTest, TheResultsOfAWarAHumanWonShowTheLifetimeRecord) {
  struct Case {
    const char* what;
    int loser;        // the tank whose death ends the battle
    bool lastBattle;  // the battle is the war's last
    bool shown;
  };
  const Case cases[] = {
      {"a human wins the war", 1, true, true},
      {"a human wins a battle before the last", 1, false, false},
      {"a computer wins the war", 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(StartBattle(320, 240, 1, 1)) << Error();
    ASSERT_EQ(Probe(TheBattle()).m_tanks.m_data[0]->m_computerLevel, 0);
    ASSERT_NE(Probe(TheBattle()).m_tanks.m_data[1]->m_computerLevel, 0);
    game->m_matchState.m_numBattles = 2;
    game->m_matchState.m_currentBattle = c.lastBattle ? 2 : 1;
    Probe(TheBattle()).m_tanks.m_data[c.loser]->m_life = 0.0f;
    for (int i = 0; i < 10 && game->m_matchState.endGameEvent == 0; ++i) Frame();
    ASSERT_EQ(game->m_matchState.endGameEvent, 1);
    texts.Clear();
    Frame();
    const testing_support::CapturedText* table = texts.Find("Name");
    const testing_support::CapturedText* record = texts.FindContaining(" Battles Won - ");
    ASSERT_NE(table, nullptr) << texts.Dump();
    EXPECT_EQ(record != nullptr, c.shown) << texts.Dump();
    if (record) {
      EXPECT_GT(record->y, table->y);
    }
  }
}

TEST_F(HudTest, ADepotTooltipZoomsOpenWithTheBattleFrames) {
  DepotOf(*game).m_open = 1;
  game->m_tooltipPopups.Add(&g_screen, "A tip", 100, 60, PopupPlain, 0, -1, -1);
  ASSERT_EQ(game->m_tooltipPopups.Count(), 1);
  const float openTime = game->m_tooltipPopups.m_openTime;
  Frame();
  const Popup* tip = game->m_tooltipPopups.Front();
  ASSERT_NE(tip, nullptr);
  EXPECT_GT(tip->m_openClock, 0.0f);
  EXPECT_LT(tip->m_openClock, openTime);
  Frame(static_cast<int>(openTime * 1000.0f) / static_cast<int>(kFrameMs) + 1);
  ASSERT_EQ(game->m_tooltipPopups.Front(), tip);
  EXPECT_GE(tip->m_openClock, openTime) << "it has zoomed open";
  // Paused behind the in-game menu, it waits as the other popups do.
  game->SetState(StateGameMenu);
  const float age = tip->m_age;
  Frame();
  EXPECT_EQ(tip->m_age, age);
}

}  // namespace
