// The battle view: camera, focus, shots and notches, turn arrow, aim cursor,
// flags, jet controls and the tutorial.
#include <string>
#include <vector>

#include "view_fixture.h"
#include "battle/float_to_int.h"
#include "engine/graphics/pixel565.h"
#include "platform/clock.h"
#include "tests/engine/graphics/surface_fixture.h"
#include "battle_probe.h"

namespace view_test {
namespace {

using Camera = ViewFixture;

// Exercises the battle's view code on a fixture-built battle, setting private fields through a
// probe and checking their visible effects. The camera tests call UpdateCamera and FocusCamera and
// read back the camera position, the target and the moving flag. The drawing tests give DrawShots,
// DrawTurnMarker, DrawAimCursor and DrawFlag small solid-colour surfaces, so that one pixel shows
// what was drawn and where. UpdateTankControls is checked for thrust, jet time, height limits and
// network updates. UpdateTutorial is checked for the help popups the host receives at each
// tutorial state. The case loops reuse one battle, so each case sets again the fields it varies.
TEST_F(Camera, ALandNarrowerThanTheScreenStandsCentredAndNeverMoves) {
  // A land 200 wide on a screen 240 wide: the camera sits at (200 - 240) / 2 = -20, and each
  // update leaves it there with the moving flag clear.
  tank_test::MakeLand(Probe(m_battle).m_landscape, 200, kLandH, kGround);
  m_battle.SetScreenLayout(240, 240, 40);
  AddTank(190);
  for (i32 i = 0; i < 5; ++i) {
    m_battle.UpdateCamera(1.0f);
    EXPECT_EQ(Probe(m_battle).m_cameraX, -20.0f);
    EXPECT_EQ(Probe(m_battle).m_cameraMoving, 0);
  }
}

TEST_F(Camera, StepsAtItsSpeedAndArrivesWithinOneStep) {
  AddTank(500);  // wants 340, held to 640 - 320
  // With one-second steps the camera moves 50 per update. From 300 only 20 remain, which is less
  // than one step, so the seventh update lands exactly on 320 and clears the moving flag instead
  // of overshooting.
  const float expected[] = {50, 100, 150, 200, 250, 300, 320, 320};
  const u8 moving[] = {1, 1, 1, 1, 1, 1, 0, 0};
  for (i32 i = 0; i < 8; ++i) {
    m_battle.UpdateCamera(1.0f);
    EXPECT_EQ(Probe(m_battle).m_cameraX, expected[i]) << i;
    EXPECT_EQ(Probe(m_battle).m_cameraMoving, moving[i]) << i;
  }
  EXPECT_EQ(Probe(m_battle).m_cameraTargetX.x, 320.0f);
  // The host was woken six times, the same count as the updates flagged as moving.
  EXPECT_EQ(m_host.awake, 6);
  // Back to a tank near the left edge: the target is held at 0.
  Probe(m_battle).m_tanks.m_data[0]->m_pos.x = 10;
  // 10 - 160 is held to 0, and ten steps of 50 are enough to cover the 320 back.
  for (i32 i = 0; i < 10; ++i) m_battle.UpdateCamera(1.0f);
  EXPECT_EQ(Probe(m_battle).m_cameraX, 0.0f);
  // No time passing, no step.
  Probe(m_battle).m_tanks.m_data[0]->m_pos.x = 400;
  // A zero time step moves nothing, even though the target has just changed.
  m_battle.UpdateCamera(0.0f);
  EXPECT_EQ(Probe(m_battle).m_cameraX, 0.0f);
}

TEST_F(Camera, LaterRulesOverrideTheFocus) {
  tank_test::MakeLand(Probe(m_battle).m_landscape, 2000, kLandH, kGround);
  // The current tank is the one the first case follows: 400 - 160 = 240.
  Tank* current = AddTank(400);
  Tank* winner = AddTank(700);
  Tank* deadA = AddTank(900);
  Tank* deadB = AddTank(1200);
  struct Case {
    bool firing, won, deadA, deadB, waitingB;
    float deadTimeB;
    float target;  // focus - 160
  };
  // Each row adds one condition to the row before it, so the expected target shows the priority:
  // the focus point while firing, then the winner, then a dead tank.
  const Case cases[] = {
      {false, false, false, false, false, 0, 240},   // the current tank
      {true, false, false, false, false, 0, 840},    // the shot being followed
      {true, true, false, false, false, 0, 540},     // the winner
      {true, true, true, false, false, 0, 740},      // a tank just dead
      {true, true, true, true, false, 19.9f, 1040},  // the later of two
      {true, true, true, true, false, 20.0f, 740},   // dead too long ago
      {true, true, true, true, true, 1.0f, 740},     // waiting tanks do not count
  };
  for (const Case& c : cases) {
    m_settings.m_matchState.m_turnPhase = c.firing ? TurnFiring : TurnAiming;
    Probe(m_battle).m_focusPoint = Vec2(1000, 0);
    Probe(m_battle).m_winner = c.won ? winner : nullptr;
    deadA->m_dead = c.deadA;
    deadA->m_deadTime = 3.0f;
    deadB->m_dead = c.deadB;
    // deadB counts while its dead time is under 20. At 19.9, deadB (added after deadA, and with
    // the larger dead time, against deadA's 3) wins. At 20 it gives way to deadA.
    deadB->m_deadTime = c.deadTimeB;
    deadB->m_playState = c.waitingB ? TankWaiting : TankInPlay;
    // A zero time step still recomputes the target, so each case is read without the camera
    // moving.
    m_battle.UpdateCamera(0.0f);
    EXPECT_EQ(Probe(m_battle).m_cameraTargetX.x, c.target) << c.firing << c.won << c.deadA << c.deadB << c.deadTimeB;
  }
  (void)current;
}

TEST_F(Camera, StandsStillWithoutAutoScrollOrAfterTheHandMovedIt) {
  AddTank(500);
  Probe(m_battle).m_cameraX = 30;
  m_settings.m_autoScroll = 0;
  m_battle.UpdateCamera(1.0f);
  EXPECT_EQ(Probe(m_battle).m_cameraX, 30.0f);
  m_settings.m_autoScroll = 1;
  // A manual move blocks auto-scroll even when auto-scroll is enabled, and it also leaves the
  // moving flag clear.
  Probe(m_battle).m_cameraManual = 1;
  m_battle.UpdateCamera(1.0f);
  EXPECT_EQ(Probe(m_battle).m_cameraX, 30.0f);
  EXPECT_EQ(Probe(m_battle).m_cameraMoving, 0);
  Probe(m_battle).m_cameraManual = 0;
  // Once the manual flag is cleared, one second moves the camera its 50 pixels, from 30 to 80.
  m_battle.UpdateCamera(1.0f);
  EXPECT_EQ(Probe(m_battle).m_cameraX, 80.0f);
}

TEST_F(Camera, FollowsTheShotNearestTheImpactThenStaysOnIt) {
  WeaponDef* w = AddWeapon("Shell", 1);
  Probe(m_battle).m_predictedImpact = Vec2(300, 150);
  // Squared distances to the impact: 40000 + 10000 for this shot, 5000 for each of the next two.
  // The tie goes to the shot added first.
  AddShot(w, 100, 50, 0, 0);
  AddShot(w, 350, 100, 0, 0);  // distance^2 2500 + 2500
  AddShot(w, 250, 200, 0, 0);  // the same distance: the earlier wins
  m_battle.FocusCamera();
  EXPECT_EQ(Probe(m_battle).m_focusPoint.x, 350.0f);
  EXPECT_EQ(Probe(m_battle).m_focusPoint.y, 100.0f);
  // After an explosion this turn, the followed shot at 350 lies within 160 (half of the 320 view)
  // of the impact, so the focus x moves to the impact's x while the focus y stays at 100.
  Probe(m_battle).m_explodedThisTurn = 1;
  m_battle.FocusCamera();
  EXPECT_EQ(Probe(m_battle).m_focusPoint.x, 300.0f);  // within half a screen of the impact
  EXPECT_EQ(Probe(m_battle).m_focusPoint.y, 100.0f);
  Probe(m_battle).m_predictedImpact = Vec2(520, 100);  // 170 away, more than 160
  m_battle.FocusCamera();
  // At 170 away, the focus goes back to the shot's own x.
  EXPECT_EQ(Probe(m_battle).m_focusPoint.x, 350.0f);
  // Without auto-scroll, FocusCamera leaves the focus where the test put it.
  m_settings.m_autoScroll = 0;
  Probe(m_battle).m_focusPoint = Vec2();
  m_battle.FocusCamera();
  EXPECT_EQ(Probe(m_battle).m_focusPoint.x, 0.0f);
}

class Shots : public ViewFixture {
 protected:
  // Each notch image has its own colour, so one pixel tells which notch was drawn. The rising and
  // falling notches are 9x7 and the side ones 7x9. A scroll of 100 turns world x into screen x -
  // 100.
  void SetUp() override {
    ViewFixture::SetUp();
    testing_raster::MakeFilled(m_screen, 320, 240, 0x0000);
    testing_raster::MakeFilled(m_rising, 9, 7, 0x0011);
    testing_raster::MakeFilled(m_falling, 9, 7, 0x0022);
    testing_raster::MakeFilled(m_left, 7, 9, 0x0033);
    testing_raster::MakeFilled(m_right, 7, 9, 0x0044);
    Probe(m_battle).m_notchRisingImage = &m_rising;
    Probe(m_battle).m_notchFallingImage = &m_falling;
    Probe(m_battle).m_notchLeftImage = &m_left;
    Probe(m_battle).m_notchRightImage = &m_right;
    Probe(m_battle).m_cameraX = 100;
    m_weapon = AddWeapon("Plain", 1);
  }
  Surface m_screen, m_rising, m_falling, m_left, m_right;
  WeaponDef* m_weapon = nullptr;
};

TEST_F(Shots, NotchesMarkShotsOutsideTheView) {
  struct Case {
    float x, y, vy;
    i32 px, py;  // a pixel of the notch expected
    u16 color;
  };
  // Worked values: 200 - 100 - 9/2 = 96 for the top notches. A falling notch is checked at row 6,
  // the bottom row of its 7-high image. The side notches' row 96 is 100 - 9/2. The right notch
  // starts at 320 - 7 = 313, and held to the last row it ends on 239.
  const Case cases[] = {
      {200, -20, -5, 96, 0, 0x0011},    // above, rising: at x - scroll - w/2, row 0
      {200, -20, 5, 96, 6, 0x0022},     // above, falling
      {50, 100, 0, 0, 96, 0x0033},      // left of the view, centred on its row
      {50, -20, -5, 6, 0, 0x0033},      // above and left: the left notch held at row 0
      {500, 100, 0, 313, 96, 0x0044},   // right, flush with the screen's edge
      {500, 300, 0, 319, 239, 0x0044},  // below and right: held to the last row
  };
  for (const Case& c : cases) {
    m_screen.Fill(0);
    // Shots are cleared between cases so that only one shot, and one notch, is on the screen at a
    // time.
    m_battle.ClearShots();
    AddShot(m_weapon, c.x, c.y, 0, c.vy);
    m_battle.DrawShots(m_screen);
    EXPECT_EQ(testing_raster::At(m_screen, c.px, c.py), c.color) << c.x << "," << c.y << " " << c.vy;
  }
  // A shot inside the view has no notch; without "Tracking" none has.
  m_screen.Fill(0);
  m_battle.ClearShots();
  AddShot(m_weapon, 200, 100, 0, 0);
  AddShot(m_weapon, 50, -20, 0, -5);
  m_settings.m_tracking = 0;
  m_battle.DrawShots(m_screen);
  // Every pixel stays black. With tracking off, the shot above the view gets no notch, and the
  // in-view plain shot leaves nothing either.
  EXPECT_EQ(testing_raster::Pixels(m_screen), std::vector<u16>(320 * 240, 0x0000));
}

TEST_F(Shots, TailGlowsWhileRisingOrAlwaysByFlareType) {
  Surface glow;
  testing_raster::MakeFilled(glow, 4, 4, 0x0841);
  m_weapon->flareBmpImage = &glow;
  m_weapon->flareSize = 1.0f;
  struct Case {
    float flareType;
    bool descending;
    bool flaresOn;
    bool glows;
  };
  // Flare type 1 glows only while the shot is not descending. Type 2 glows while descending too.
  // Type 3 shows no glow here. Turning flares off suppresses type 2.
  const Case cases[] = {{1, false, true, true}, {1, true, true, false}, {2, true, true, true},
                        {3, false, true, false}, {2, false, false, false}};
  for (const Case& c : cases) {
    m_screen.Fill(0);
    m_battle.ClearShots();
    m_weapon->flareType = c.flareType;
    m_settings.m_flaresOn = c.flaresOn;
    AddShot(m_weapon, 200, 100, 0, 0)->m_descending = c.descending;
    m_battle.DrawShots(m_screen);
    // The glow is read at the shot's screen position, 200 - 100 = 100.
    EXPECT_EQ(testing_raster::At(m_screen, 100, 100), c.glows ? 0x0841 : 0x0000) << c.flareType << c.descending;
  }
}

TEST_F(Shots, WargameShowsOnlyDashedPaths) {
  m_settings.m_detail = DetailWargame;
  Projectile* shot = AddShot(m_weapon, 150, 50, 0, 0);
  AddShot(m_weapon, 50, -20, 0, -5);  // would have notches
  // A trail point is kept every 6 pixels or more; dashes join points 0-1, 2-3...
  for (const Vec2& at : {Vec2(150, 50), Vec2(170, 60), Vec2(190, 70)}) {
    // The screen is not cleared between draws, so the trail adds up over the three passes. The
    // positions are about 22 pixels apart, above the 6-pixel spacing.
    shot->m_pos = at;
    m_battle.DrawShots(m_screen);
  }
  i32 path = 0;
  for (i32 i = 0; i < 320 * 240; ++i) {
    const u16 p = m_screen.pixels[i];
    EXPECT_TRUE(p != 0x0011 && p != 0x0022 && p != 0x0033 && p != 0x0044) << i;  // no notch
    // Pixels of colour 0x8E9D are counted as path. More than ten of them show that dashes were
    // drawn, while no notch colour appears for the shot above the view.
    path += p == 0x8E9D;
  }
  EXPECT_GT(path, 10);
}

TEST_F(ViewFixture, TheTurnArrowFadesOverAMinuteAtHigh) {
  Surface arrow, screen;
  testing_raster::MakeFilled(arrow, 13, 16, 0xFFFF);
  Probe(m_battle).m_arrowImage = &arrow;
  Tank* tank = AddTank(200);
  struct Case {
    i32 detail;
    float clock;
    u8 showTurn;
    i32 endGame;
    u16 pixel;  // at the arrow's top-left (194, 100)
  };
  // At high detail, the amount taken from 255 matches the clock times 255/60, truncated: 10 s
  // gives 42 and 59.9 s gives 254. The blend weight is the remaining alpha shifted right by 2,
  // giving a range of 0 to 63. Other details stay opaque until 60 s, when the arrow is gone.
  const Case cases[] = {
      {DetailHigh, 0.0f, 1, 0, 0xFFFF},  // alpha 255 is opaque
      {DetailHigh, 10.0f, 1, 0, Blend565(0, 0xFFFF, (255 - 42) >> 2)},
      {DetailHigh, 59.9f, 1, 0, Blend565(0, 0xFFFF, (255 - 254) >> 2)},
      {DetailSimple, 10.0f, 1, 0, 0xFFFF},
      {DetailOldSchool, 59.0f, 1, 0, 0xFFFF},
      {DetailSimple, 60.0f, 1, 0, 0x0000},
      {DetailSimple, 1.0f, 0, 0, 0x0000},
      {DetailSimple, 1.0f, 1, 1, 0x0000},
  };
  for (const Case& c : cases) {
    testing_raster::MakeFilled(screen, 320, 240, 0x0000);
    m_settings.m_detail = c.detail;
    m_settings.m_matchState.m_turnClock = c.clock;
    m_settings.m_showTurn = c.showTurn;
    // A nonzero end-game event hides the arrow, just as showTurn 0 does.
    m_settings.m_matchState.endGameEvent = c.endGame;
    m_battle.DrawTurnMarker(screen, *tank);
    // The arrow is centred on the tank, 200 - 13/2 = 194, so column 193 must stay black.
    EXPECT_EQ(testing_raster::At(screen, 194, 100), c.pixel) << c.detail << " " << c.clock;
    EXPECT_EQ(testing_raster::At(screen, 193, 100), 0x0000);
  }
}

TEST_F(ViewFixture, TheAimCursorStandsWhereThePowerReaches) {
  Surface cursor, screen;
  testing_raster::MakeFilled(cursor, 3, 3, 0xFFFF);
  Probe(m_battle).m_targetTurretImage = &cursor;
  Probe(m_battle).m_directAimReach = 100.0f;
  Tank* tank = AddTank(200);
  tank->m_angle = 0.0f;  // to the right
  tank->m_lastAngle = 180.0f;
  const Vec2 pivot = tank->m_turretPivot;
  struct Case {
    float power;
    bool last;
    float jet;
    bool network, local;
    i32 dx, dy;  // from the pivot, where the cursor's centre lies
    u16 pixel;
  };
  // The cursor's distance from the pivot is 6 plus the reach times power/1000, so 500 gives 6 + 50
  // = 56. The last aim uses m_lastAngle of 180, so it falls to the left at -56 and is blended at
  // weight 25.
  const Case cases[] = {
      {0, false, 0, false, false, 6, 0, 0xFFFF},          // one turret length out
      {1000, false, 0, false, false, 106, 0, 0xFFFF},     // plus the full reach
      {500, true, 0, false, false, -56, 0, Blend565(0, 0xFFFF, 25)},  // the last aim, faint
      {500, false, 1.0f, false, false, 56, 0, 0x0000},    // jetting: none
      {500, false, 0, true, false, 56, 0, 0x0000},        // someone else's tank in a network game
      {500, false, 0, true, true, 56, 0, 0xFFFF},         // this device's tank
  };
  for (const Case& c : cases) {
    testing_raster::MakeFilled(screen, 320, 240, 0x0000);
    tank->m_power = tank->m_lastPower = c.power;
    tank->m_jetTime = c.jet;
    m_host.networkGame = c.network;
    // In a network game, only the tank held in m_localTank shows a cursor.
    Probe(m_battle).m_localTank = c.local ? tank : nullptr;
    m_battle.DrawAimCursor(screen, *tank, c.last);
    // The pivot is truncated to whole pixels before the offset is added, giving the cursor's
    // centre pixel.
    const i32 x = TruncToInt(pivot.x) + c.dx;
    const i32 y = TruncToInt(pivot.y) + c.dy;
    EXPECT_EQ(testing_raster::At(screen, x, y), c.pixel) << c.power << " " << c.last;
  }
}

TEST_F(ViewFixture, JetKeysGiveThrustAndTheJetStopsAtTheCeiling) {
  Tank* tank = AddTank(200);
  m_settings.m_matchState.m_gravity = 5.0f;
  struct Case {
    std::vector<i32> held;  // 3 Left, 4 Up, 5 Right
    float tx, ty;
    bool jetting;
  };
  // With gravity 5, Up gives thrust y -6 and sets jetting. Right gives x 0.5 and wins when Left is
  // also held. Without Up, jetting stays false even with sideways thrust.
  const Case cases[] = {
      {{}, 0.0f, 0.0f, false},
      {{4}, 0.0f, -6.0f, true},
      {{4, 3}, -0.5f, -6.0f, true},
      {{3, 5}, 0.5f, 0.0f, false},
      {{5}, 0.5f, 0.0f, false},
  };
  for (const Case& c : cases) {
    m_host.heldActions = std::set<i32>(c.held.begin(), c.held.end());
    tank->m_jetTime = 5.0f;
    Vec2 thrust;
    bool jetting = false;
    m_battle.UpdateTankControls(0.5f, *tank, nullptr, thrust, jetting);
    EXPECT_FLOAT_EQ(thrust.x, c.tx);
    EXPECT_FLOAT_EQ(thrust.y, c.ty);
    EXPECT_EQ(jetting, c.jetting);
    // In every case, jet time drops by the 0.5 s step whether or not keys are held, and the focus
    // follows the tank's x.
    EXPECT_EQ(tank->m_jetTime, 4.5f);
    EXPECT_EQ(Probe(m_battle).m_focusPoint.x, 200.0f);
  }
  // Near the top and moving upward, the tank is held at height 8 and its vertical speed is zeroed.
  // Below the land, it is held at kLandH.
  tank->m_pos.y = 7.5f;
  tank->m_vel.y = -20.0f;
  Vec2 thrust;
  bool jetting = false;
  m_battle.UpdateTankControls(0.1f, *tank, nullptr, thrust, jetting);
  EXPECT_EQ(tank->m_pos.y, 8.0f);
  EXPECT_EQ(tank->m_vel.y, 0.0f);
  tank->m_pos.y = 250.0f;
  m_battle.UpdateTankControls(0.1f, *tank, nullptr, thrust, jetting);
  EXPECT_EQ(tank->m_pos.y, static_cast<float>(kLandH));
}

TEST_F(ViewFixture, AnotherDevicesJetKeysAndTheNetworkUpdate) {
  Tank* mine = AddTank(100);
  Tank* theirs = AddTank(300);
  m_host.networkGame = true;
  Probe(m_battle).m_localTank = mine;
  m_host.heldActions = {4};
  Probe(m_battle).m_jetKeys = 4;  // the last update received for their tank: right
  Vec2 thrust;
  bool jetting = false;
  // Their tank is steered by m_jetKeys, not by the Up key held on this device, so it gets
  // rightward thrust but no jetting.
  m_battle.UpdateTankControls(0.15f, *theirs, nullptr, thrust, jetting);
  EXPECT_FALSE(jetting);  // this device's keys do not steer it
  EXPECT_GT(thrust.x, 0.0f);
  m_battle.UpdateTankControls(0.1f, *theirs, nullptr, thrust, jetting);
  // No update goes out after moving their tank.
  EXPECT_TRUE(m_host.Taken().updatesSent.empty());  // the host sends only its own tank
  mine->m_jetTime = 5.0f;
  for (i32 i = 0; i < 6; ++i) m_battle.UpdateTankControls(0.1f, *mine, nullptr, thrust, jetting);
  // Six 0.1 s steps on this device's tank send two updates, and m_jetKeys ends at 1 with only Up
  // held.
  EXPECT_EQ(m_host.Taken().updatesSent, (std::vector<Tank*>{mine, mine}));
  EXPECT_EQ(Probe(m_battle).m_jetKeys, 1);
}

TEST_F(ViewFixture, FlagsRiseAtTheirOwnPaceAndWave) {
  plat::ScopedFakeClock clock(0);  // tick 0: the cloth's first columns stand level
  Surface screen;
  const u16 red = 0xF800;
  const u16 half = 0x7800;
  const u16 shaded = Pack565(31 * 54 / 64, 0, 0);
  struct Case {
    i32 index;
    float endTimer;
    i32 top;  // rows above the foot
  };
  // For index 0, the height is 15 plus 15 per second of end timer, truncated and capped at 60: 1.5
  // gives 37 and 2.99 gives 59. Index 10 rises later, reaching 53 at 3.0 and the cap by 3.5.
  const Case cases[] = {{0, 0.0f, 15}, {0, 1.5f, 37}, {0, 2.99f, 59}, {0, 3.0f, 60}, {10, 3.0f, 53}, {10, 3.5f, 60}};
  const i32 x = 100;
  const i32 y = 200;
  for (const Case& c : cases) {
    testing_raster::MakeFilled(screen, 320, 240, 0x0000);
    Probe(m_battle).m_endTimer = c.endTimer;
    m_battle.DrawFlag(screen, x, y, red, c.index);
    const i32 top = y - c.top;
    // The cloth's border is half red: its top row, the row 15 below it, and the free end at x +
    // 19. The black row above pins the height exactly.
    EXPECT_EQ(testing_raster::At(screen, x + 2, top), half) << c.index << " " << c.endTimer;
    EXPECT_EQ(testing_raster::At(screen, x + 2, top - 1), 0x0000);
    EXPECT_EQ(testing_raster::At(screen, x + 2, top + 15), half);
    EXPECT_EQ(testing_raster::At(screen, x + 19, top + 1), half);  // the free end
    if (c.index == 0) {
      // Inside the border, the cloth of index 0 is red scaled by 54/64.
      EXPECT_EQ(testing_raster::At(screen, x + 2, top + 1), shaded);
    }
  }
  // The pole, over the cloth's first column.
  EXPECT_EQ(testing_raster::At(screen, x - 2, y - 1), 0x2104);
  // These checks read the last case's screen. The pole mixes two greys and runs from one row above
  // the foot up to 60 rows, where its top widens from x - 3 to x + 1. The foot row itself stays
  // black.
  EXPECT_EQ(testing_raster::At(screen, x - 1, y - 30), 0x4208);
  EXPECT_EQ(testing_raster::At(screen, x, y - 59), 0x2104);
  EXPECT_EQ(testing_raster::At(screen, x - 3, y - 60), 0x4208);
  EXPECT_EQ(testing_raster::At(screen, x + 1, y - 60), 0x4208);
  EXPECT_EQ(testing_raster::At(screen, x, y), 0x0000);
}

using Tutorial = ViewFixture;

TEST_F(Tutorial, TheFirstGroupWaitsForASettledBattle) {
  Tank* human = AddTank(100, 1, 0);
  AddTank(250, 2, 5);
  m_settings.m_helpRequested = 1;
  // The battle is not settled, so nothing is shown and the request stays pending at state 0.
  m_battle.UpdateTutorial(false);
  EXPECT_TRUE(m_host.help.empty());
  EXPECT_EQ(Probe(m_battle).m_tutorialState, 0);
  Probe(m_battle).m_cameraX = 20;
  // Popup positions are screen coordinates, world x minus the scroll of 20. An x of -1 marks the
  // welcome popup, which belongs to no tank.
  m_battle.UpdateTutorial(true);
  EXPECT_EQ(Probe(m_battle).m_tutorialState, 1);
  EXPECT_EQ(m_settings.m_helpRequested, 0);
  ASSERT_EQ(m_host.help.size(), 3u);
  EXPECT_EQ(m_host.help[0].text,
            "Welcome!  This is a help message to introduce you to the game.  Click on this box to view the next "
            "help message.");
  EXPECT_EQ(m_host.help[0].x, -1);
  EXPECT_EQ(m_host.help[1].text,
            "This is your tank.  Your objective is to inflict more damage on your opponent than he inflicts on you.");
  EXPECT_EQ(m_host.help[1].x, 80);                                      // 100 - scroll
  EXPECT_EQ(m_host.help[1].y, kGround - TruncToInt(human->m_bodySize.x));  // above its body
  EXPECT_EQ(m_host.help[2].text, "This is your enemy, try to hit him to score more damage points.");
  EXPECT_EQ(m_host.help[2].x, 230);
  // Step 1 waits for the panel's tips.
  m_battle.UpdateTutorial(true);
  EXPECT_EQ(m_host.help.size(), 3u);
}

TEST_F(Tutorial, ATankOffTheScreenGetsACentredPopupAndKeysOnlyTextsDiffer) {
  AddTank(500, 1, 0);  // beyond the 320-wide view
  m_host.keysOnly = true;
  m_settings.m_helpRequested = 1;
  m_battle.UpdateTutorial(true);
  ASSERT_EQ(m_host.help.size(), 2u);  // no computer tank: no enemy popup
  EXPECT_EQ(m_host.help[0].text, "Welcome!  This is a help message to introduce you to the game.");
  // A tank off the screen gets -1 for both coordinates, which is the centred popup.
  EXPECT_EQ(m_host.help[1].x, -1);
  EXPECT_EQ(m_host.help[1].y, -1);

  m_host.help.clear();
  // Setting state 2 shows the second group. The state moves to 3 and five popups arrive, the first
  // at (160, 9).
  Probe(m_battle).m_tutorialState = 2;
  m_battle.UpdateTutorial(true);
  EXPECT_EQ(Probe(m_battle).m_tutorialState, 3);
  ASSERT_EQ(m_host.help.size(), 5u);
  EXPECT_EQ(m_host.help[0].x, 160);
  EXPECT_EQ(m_host.help[0].y, 9);
  // The keypad's '*' and '#' arrive as F8 and F9; the menu is on 9.
  EXPECT_EQ(m_host.help[1].text,
            "Use the F8 key to toggle the tank stats on.  The 0 and F9 keys will scroll the minimap.");
  EXPECT_EQ(m_host.help[1].x, -1);
  EXPECT_EQ(m_host.help[4].text,
            "If you want to see the tutorial again, simply press 9 (MENU) and select the 'Show Help' option.  Good "
            "luck!");
}

TEST_F(Tutorial, WithAStylusTheMinimapHintPointsAtTheTop) {
  Probe(m_battle).m_tutorialState = 2;
  m_battle.UpdateTutorial(false);  // the second group does not wait
  ASSERT_EQ(m_host.help.size(), 5u);
  EXPECT_EQ(m_host.help[1].text,
            "You can click in the minimap to scroll the view of the landscape.  You can click on any player's tank to "
            "view the current battle statistics.");
  // With a stylus, the minimap hint is anchored at (160, 9) instead of being centred.
  EXPECT_EQ(m_host.help[1].x, 160);
  EXPECT_EQ(m_host.help[1].y, 9);
  // The panel's menu button shows three bars.
  EXPECT_EQ(m_host.help[4].text,
            "If you want to see the tutorial again, simply click on the menu button (the three bars) in the lower "
            "right corner and select the 'Show Help' option.  Good luck!");
  // At state 3, a further settled update adds no popups.
  m_battle.UpdateTutorial(true);
  EXPECT_EQ(m_host.help.size(), 5u);
}

}  // namespace
}  // namespace view_test
