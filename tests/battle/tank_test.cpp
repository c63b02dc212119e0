// The tank: recolouring, layout, damage intake, motion on the land, aim
// geometry and drawing.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "battle/float_to_int.h"
#include "battle/player_tables.h"
#include "engine/base/fast_math.h"
#include "tank_fixture.h"

namespace tank_test {
namespace {

// ---- Recolouring and layout ------------------------------------------------------

TEST(TankColors, HalfBrightHalvesEachChannel) {
  // Each RGB565 channel is shifted right by one: red 31 → 15 gives 0x7800, green 63 → 31 gives
  // 0x03E0, and white becomes 0x7BEF.
  EXPECT_EQ(HalfBright(0xF800), 0x7800);
  EXPECT_EQ(HalfBright(0x07E0), 0x03E0);
  EXPECT_EQ(HalfBright(0x001F), 0x000F);
  EXPECT_EQ(HalfBright(0xFFFF), 0x7BEF);
  EXPECT_EQ(HalfBright(0x0821), 0x0000);  // 1, 1, 1 round down
  EXPECT_EQ(HalfBright(0x0000), 0x0000);
}

// The copy must turn the team grey into the colour and the shade grey into its half-bright
// version, and leave wheels and key as they were. The all-shade barrel becomes fully half-bright.
TEST(TankColors, EveryTeamColourReplacesBothGreysAndNothingElse) {
  Surface body, turret;
  MakeBody(body);
  MakeTurret(turret);
  for (i32 team = 0; team < kTeamColorCount; ++team) {
    SCOPED_TRACE(team);
    const u16 color = TeamColor(team);
    Tank tank;
    tank.Recolor(&body, &turret, color);
    EXPECT_EQ(tank.m_teamColor, color);
    ASSERT_EQ(tank.m_body.width, body.width);
    ASSERT_EQ(tank.m_body.height, body.height);
    for (i32 i = 0; i < body.width * body.height; ++i) {
      const u16 in = body.pixels[i];
      const u16 want = in == kTeamColorPixel ? color : in == kTeamShadePixel ? HalfBright(color) : in;
      ASSERT_EQ(tank.m_body.pixels[i], want) << "pixel " << i;
    }
    for (i32 i = 0; i < turret.width * turret.height; ++i) ASSERT_EQ(tank.m_turret.pixels[i], HalfBright(color));
    // The sprites themselves are the image cache's and stay grey.
    EXPECT_EQ(body.pixels[body.width * 3 + 4], kTeamColorPixel);
  }
}

// A null turret still lets the body be copied and leaves m_turret without pixels.
TEST(TankColors, ANullSpriteLeavesItsCopyEmpty) {
  Surface body;
  MakeBody(body);
  Tank tank;
  tank.Recolor(&body, nullptr, 0x07E0);
  EXPECT_EQ(tank.m_body.width, 10);
  EXPECT_EQ(tank.m_turret.pixels, nullptr);
}

// Sizes are sprite sizes times the scale. The centre sits a quarter of the body height above the
// base, or half of it for "Sentry". Hit radius (4) and mount height (4.5) per unit of scale do not
// depend on the model. Init also clears the last attacker and death time.
TEST(TankLayout, ScaleSetsSizesHitCircleAndMount) {
  Surface body, turret, wreck;
  MakeBody(body);
  MakeTurret(turret);
  MakeWreck(wreck);
  struct Case {
    const char* model;
    float scale;
    float bw, bh, tw, th, centreY, hitRadius, mountY;
  };
  const Case cases[] = {
      {"Green", 1.0f, 10, 6, 6, 2, -1.5f, 4.0f, 4.5f},
      {"Green", 0.5f, 5, 3, 3, 1, -0.75f, 2.0f, 2.25f},
      {"Sentry", 1.0f, 10, 6, 6, 2, -3.0f, 4.0f, 4.5f},
      {"Sentry", 2.0f, 20, 12, 12, 4, -6.0f, 8.0f, 9.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    Tank tank;
    tank.m_model = c.model;
    tank.m_lastAttacker = &tank;
    tank.m_deadTime = 3.0f;
    tank.Init(&body, &turret, &wreck, 0x001F, c.scale);
    EXPECT_EQ(tank.m_scale, c.scale);
    EXPECT_EQ(tank.m_bodySize.x, c.bw);
    EXPECT_EQ(tank.m_bodySize.y, c.bh);
    EXPECT_EQ(tank.m_turretSize.x, c.tw);
    EXPECT_EQ(tank.m_turretSize.y, c.th);
    EXPECT_EQ(tank.m_centerOffset.x, 0.0f);
    EXPECT_FLOAT_EQ(tank.m_centerOffset.y, c.centreY);
    EXPECT_FLOAT_EQ(tank.m_hitRadius, c.hitRadius);
    EXPECT_FLOAT_EQ(tank.m_turretMount.y, c.mountY);
    EXPECT_EQ(tank.m_wreck, &wreck);
    EXPECT_EQ(tank.m_lastAttacker, nullptr);
    EXPECT_EQ(tank.m_deadTime, 0.0f);
  }
}

// The constructor's hull angle of -90 points the same way as the 270 that Stand uses for upright.
TEST(TankRecord, ConstructionDefaults) {
  Tank tank;
  EXPECT_EQ(tank.m_power, 10.0f);
  EXPECT_EQ(tank.m_maxLife, 1000.0f);
  EXPECT_EQ(tank.m_life, 1000.0f);
  EXPECT_EQ(tank.m_hullAngle, -90.0f);
  EXPECT_EQ(tank.m_selected, -1);
  EXPECT_EQ(tank.m_scale, 0.5f);
  EXPECT_EQ(tank.m_relativeAim, 1);
  EXPECT_EQ(tank.m_angle, 0.0f);
  EXPECT_EQ(tank.m_playState, TankOut);
  EXPECT_EQ(tank.m_sentryKind, SentryNone);
  EXPECT_EQ(tank.m_inventory.m_count, 0);
  EXPECT_EQ(tank.m_launchQueue.m_count, 0);
}

// ---- Damage ----------------------------------------------------------------------------

TEST(TankDamage, ShieldThenHazmatThenArmour) {
  // A hit no larger than the shield drains the shield only. A bigger hit empties it and passes
  // whole, so 400 at armour 0.5 costs 200. Over-time damage is scaled by hazmat, then by armour
  // (100 × 0.5 × 0.5 = 25). Life floors at 0, but the return value and m_damageAccum keep the full
  // amount.
  struct Case {
    float shield, hazmat, armor, amount;
    bool overTime;
    float lifeAfter, shieldAfter, taken;
  };
  const Case cases[] = {
      {300, 0.0f, 0.0f, 200, false, 1000, 100, 0},    // the shield holds
      {300, 0.0f, 0.5f, 400, false, 800, 0, 200},     // it breaks: the whole hit passes, less armour
      {300, 0.0f, 0.0f, 400, false, 600, 0, 400},
      {200, 0.0f, 0.0f, 200, false, 1000, 0, 0},      // an equal hit is held, and empties it
      {0, 0.5f, 0.5f, 100, true, 975, 0, 25},          // over time: hazmat and armour
      {0, 0.5f, 0.5f, 100, false, 950, 0, 50},         // direct: armour only
      {0, 0.0f, 0.0f, 1500, false, 0, 0, 1500},        // life stops at 0, the return does not
      {0, 0.0f, 1.0f, 300, false, 1000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shield << "/" << c.amount << (c.overTime ? " over time" : ""));
    Tank tank;
    tank.m_shield = c.shield;
    tank.m_hazmat = c.hazmat;
    tank.m_armor = c.armor;
    EXPECT_FLOAT_EQ(tank.TakeDamage(c.amount, c.overTime), c.taken);
    EXPECT_FLOAT_EQ(tank.m_life, c.lifeAfter);
    EXPECT_FLOAT_EQ(tank.m_shield, c.shieldAfter);
    EXPECT_FLOAT_EQ(tank.m_damageAccum, c.taken);
  }
}

// The whole part of m_damageAccum is handed out and the rest kept: 0.6 gives 0, 1.2 gives 1, and
// 0.2 + 12.5 = 12.7 gives 12.
TEST(TankDamage, WholePointsAreHandedOutAndTheFractionKept) {
  Tank tank;
  tank.TakeDamage(0.6f, false);
  EXPECT_EQ(tank.TakeDamagePoints(), 0);
  tank.TakeDamage(0.6f, false);
  EXPECT_EQ(tank.TakeDamagePoints(), 1);
  EXPECT_NEAR(tank.m_damageAccum, 0.2f, 1e-6f);
  tank.TakeDamage(12.5f, false);
  EXPECT_EQ(tank.TakeDamagePoints(), 12);
  EXPECT_NEAR(tank.m_damageAccum, 0.7f, 1e-5f);
}

// ---- Motion ------------------------------------------------------------------------------

using TankMotion = TankFixture;

TEST_F(TankMotion, GroundOffsetIsTheMeanTopUnderTheMiddleQuarterLessTheBase) {
  // bw 10: columns int(32 - 1.25) = 30 .. int(33.25) = 33.
  std::vector<i32> tops(kW, kGround);
  // Column 29 lies outside the quarter; set to 0, it would pull the mean far off if used.
  tops[29] = 0;  // outside the quarter
  tops[30] = 26;
  tops[33] = 28;
  tops[34] = 0;
  SetTops(m_land, tops);
  Stand(32.0f, 30.0f);
  EXPECT_FLOAT_EQ(m_tank.GroundOffset(m_land), (26.0f + 30 + 30 + 28) / 4 - 30);
}

TEST_F(TankMotion, CanMoveUnlessBuriedMoreThanFiveRows) {
  struct Case {
    float base;
    bool canMove;
  };
  // Ground at 30: the offset is 30 - base.
  const Case cases[] = {{36.0f, false}, {35.0f, false}, {34.5f, true}, {30.0f, true}, {20.0f, true}};
  for (const Case& c : cases) {
    Stand(32.0f, c.base);
    EXPECT_EQ(m_tank.CanMove(m_land), c.canMove) << c.base;
    EXPECT_EQ(m_tank.StartMove(m_land, Vec2(3.0f, 0.0f), 2.0f), c.canMove) << c.base;
    EXPECT_EQ(m_tank.m_moveTime, c.canMove ? 2.0f : 0.0f);
    m_tank.StopMove();
    EXPECT_EQ(m_tank.m_moveTime, 0.0f);
    EXPECT_EQ(m_tank.m_moveVel.x, 0.0f);
  }
}

// Update's arguments after the bury flag are dt, thrust x, thrust y and gravity. Dropped from row
// 5 with gravity 20, the tank must land exactly on row 30, upright and still.
TEST_F(TankMotion, ATankInTheAirFallsAndLandsUpright) {
  Stand(32.0f, 5.0f);
  i32 frames = 0;
  while (!m_tank.m_landed && frames < 200) {
    m_tank.Update(m_land, true, 0.1f, 0.0f, 0.0f, 20.0f);
    ++frames;
  }
  ASSERT_LT(frames, 200);
  EXPECT_GT(frames, 3);
  EXPECT_EQ(m_tank.m_pos.y, 30.0f);
  EXPECT_EQ(m_tank.m_hullAngle, 270.0f);
  EXPECT_EQ(m_tank.m_vel.y, 0.0f);
  // Resting: no more integration.
  m_tank.Update(m_land, true, 0.1f, 0.0f, 0.0f, 20.0f);
  EXPECT_EQ(m_tank.m_pos.y, 30.0f);
  EXPECT_EQ(m_tank.m_landed, 1);
}

// The ground is lowered after landing: the tank must notice it no longer rests, fall, and land on
// the mean of its four columns' tops with its hull along their mean normal.
TEST_F(TankMotion, GroundBlownAwayDropsTheTankOntoTheSlopeTilted) {
  Stand(32.0f, 30.0f);
  m_tank.Update(m_land, true, 0.1f, 0.0f, 0.0f, 20.0f);
  ASSERT_EQ(m_tank.m_landed, 1);
  std::vector<i32> slope(kW);
  for (i32 x = 0; x < kW; ++x) slope[x] = 32 + x / 4;  // lower to the right, under the old ground
  SetTops(m_land, slope);
  i32 frames = 0;
  do {
    m_tank.Update(m_land, true, 0.1f, 0.0f, 0.0f, 20.0f);
  } while (!m_tank.m_landed && ++frames < 200);
  ASSERT_LT(frames, 200);
  // Columns 30..33: tops 39, 39, 40, 40.
  EXPECT_EQ(m_tank.m_pos.y, 39.5f);
  Vec2 mean;
  for (i32 x = 30; x <= 33; ++x) {
    mean.x += m_land.GetNormal(x).x;
    mean.y += m_land.GetNormal(x).y;
  }
  mean = mean * 0.25f;
  EXPECT_EQ(m_tank.m_hullAngle, VectorAngle(mean.x, mean.y));
  // Leaning towards the lower side: just short of upright, measured from -90.
  EXPECT_LT(m_tank.m_hullAngle, 0.0f);
  EXPECT_GT(m_tank.m_hullAngle, -90.0f);
}

// When the land is raised to row 20, the bury flag decides between lifting the tank and leaving it
// 10 rows deep and stuck.
TEST_F(TankMotion, EarthRaisedOverTheTankLiftsItOnlyWithoutBuryTanks) {
  std::vector<i32> raised(kW, 20);
  for (const bool bury : {false, true}) {
    SCOPED_TRACE(bury);
    SetTops(m_land, std::vector<i32>(kW, kGround));
    Stand(32.0f, 30.0f);
    SetTops(m_land, raised);
    m_tank.Update(m_land, bury, 0.1f, 0.0f, 0.0f, 20.0f);
    EXPECT_EQ(m_tank.m_pos.y, bury ? 30.0f : 20.0f);
    EXPECT_EQ(m_tank.m_landed, 1);
    EXPECT_EQ(m_tank.CanMove(m_land), !bury);
  }
  // Buried three rows deep it can still drive, and driving settles it on top.
  SetTops(m_land, std::vector<i32>(kW, 27));
  ASSERT_TRUE(m_tank.StartMove(m_land, Vec2(4.0f, 0.0f), 1.0f));
  m_tank.Update(m_land, true, 0.25f, 0.0f, 0.0f, 20.0f);
  // Speed 4 × 0.25 moves one column, and the base settles on the top at 27.
  EXPECT_EQ(m_tank.m_pos.x, 33.0f);
  EXPECT_EQ(m_tank.m_pos.y, 27.0f);
  EXPECT_EQ(m_tank.m_landed, 1);  // set by the rest test; driving does not set it
  EXPECT_EQ(m_tank.m_moveTime, 0.75f);
  // The drive runs out: the time is counted down before each step, so the
  // last quarter second moves nothing.
  for (i32 i = 0; i < 4; ++i) m_tank.Update(m_land, true, 0.25f, 0.0f, 0.0f, 20.0f);
  // A one-second drive at 4 therefore covers three columns, 32 → 35.
  EXPECT_EQ(m_tank.m_moveTime, 0.0f);
  EXPECT_EQ(m_tank.m_pos.x, 35.0f);
}

// Push time is checked before it is counted down, so every frame begun with time left moves a full
// 0.5 s. At speed 10 for 1.7 s, that gives four moves of 5 (32 → 52) and ends at -0.3.
TEST_F(TankMotion, APushMovesTheTankOnlyForEachFramesTime) {
  Stand(32.0f, 30.0f);
  m_tank.Push(Vec2(10.0f, 0.0f), 1.7f);
  m_tank.Update(m_land, true, 0.5f, 0.0f, 0.0f, 20.0f);
  EXPECT_EQ(m_tank.m_pos.x, 37.0f);
  EXPECT_FLOAT_EQ(m_tank.m_pushTime, 1.2f);
  for (i32 i = 0; i < 5; ++i) m_tank.Update(m_land, true, 0.5f, 0.0f, 0.0f, 20.0f);
  EXPECT_EQ(m_tank.m_pos.x, 52.0f);  // four frames of 0.5 s while time was left
  EXPECT_LE(m_tank.m_pushTime, 0.0f);
}

// Only an airborne, jetting tank turns, 1.5 degrees towards 270 from either side. Within a degree
// of 270 it is left alone, -60 comes back as 298.5, and 30 is not turned.
TEST_F(TankMotion, SelfRightingTurnsAJettingTankInTheAirTowardsUpright) {
  struct Case {
    float hull;
    float jetTime;
    float baseY;  // 30: on the ground
    float hullAfter;
  };
  // dt 0.5: s = 1.5 degrees.
  const Case cases[] = {
      {120.0f, 1.0f, 5.0f, 121.5f}, {90.0f, 1.0f, 5.0f, 91.5f},    {269.0f, 1.0f, 5.0f, 269.0f},
      {300.0f, 1.0f, 5.0f, 298.5f}, {-60.0f, 1.0f, 5.0f, 298.5f},  {271.0f, 1.0f, 5.0f, 271.0f},
      {30.0f, 1.0f, 5.0f, 30.0f},   {120.0f, 0.0f, 5.0f, 120.0f},  {120.0f, 1.0f, 30.0f, 120.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hull << " jet " << c.jetTime << " y " << c.baseY);
    Stand(32.0f, c.baseY);
    m_tank.m_hullAngle = c.hull;
    m_tank.m_jetTime = c.jetTime;
    m_tank.Update(m_land, true, 0.5f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(m_tank.m_hullAngle, c.hullAfter);
  }
}

TEST_F(TankMotion, JetThrustLiftsARestingTank) {
  Stand(32.0f, 30.0f);
  // This gives vx = 0.5 × 2 = 1 and vy = 0.5 × 4 - 0.5 × 10 = -3. The new speed moves the base up
  // 1.5 in the same step.
  m_tank.Update(m_land, true, 0.5f, 2.0f, -10.0f, 4.0f);
  EXPECT_EQ(m_tank.m_landed, 0);
  EXPECT_FLOAT_EQ(m_tank.m_vel.x, 1.0f);
  EXPECT_FLOAT_EQ(m_tank.m_vel.y, 0.5f * 4.0f - 5.0f);
  EXPECT_FLOAT_EQ(m_tank.m_pos.y, 30.0f - 1.5f);
}

TEST_F(TankMotion, TheTankStaysInsideTheLandsSides) {
  // Half the body width (5) is kept from each edge: 1 becomes 5, and 63.5 becomes 64 - 5 = 59.
  Stand(1.0f, 30.0f);
  m_tank.Update(m_land, true, 0.1f, 0.0f, 0.0f, 20.0f);
  EXPECT_EQ(m_tank.m_pos.x, 5.0f);
  Stand(63.5f, 30.0f);
  m_tank.Update(m_land, true, 0.1f, 0.0f, 0.0f, 20.0f);
  EXPECT_EQ(m_tank.m_pos.x, 59.0f);
}

// At dt 0 nothing advances, not even an airborne tank; only the pivot is recomputed, 4.5 above the
// moved base.
TEST_F(TankMotion, ZeroTimeOnlyRefreshesTheTurretPivot) {
  Stand(32.0f, 5.0f);
  m_tank.m_dead = 1;
  m_tank.m_pushTime = 1.0f;
  m_tank.m_pushVel = Vec2(5.0f, 0.0f);
  m_tank.m_moveTime = 1.0f;
  m_tank.m_pos = Vec2(20.0f, 10.0f);
  m_tank.Update(m_land, false, 0.0f, 0.0f, 0.0f, 20.0f);
  EXPECT_EQ(m_tank.m_pos.x, 20.0f);
  EXPECT_EQ(m_tank.m_pos.y, 10.0f);
  EXPECT_EQ(m_tank.m_deadTime, 0.0f);
  EXPECT_EQ(m_tank.m_pushTime, 1.0f);
  EXPECT_EQ(m_tank.m_moveTime, 1.0f);
  EXPECT_NEAR(m_tank.m_turretPivot.x, 20.0f, 1e-4f);
  EXPECT_NEAR(m_tank.m_turretPivot.y, 10.0f - 4.5f, 1e-4f);
}

// Recoil time counts down and stops at 0: 0.3 - 0.25 = 0.05, then 0 rather than -0.2.
TEST_F(TankMotion, DeathClockAndRecoilRunDown) {
  Stand(32.0f, 30.0f);
  m_tank.m_dead = 1;
  m_tank.Recoil(5.0f, 0.3f);
  m_tank.Update(m_land, true, 0.25f, 0.0f, 0.0f, 20.0f);
  EXPECT_EQ(m_tank.m_deadTime, 0.25f);
  EXPECT_FLOAT_EQ(m_tank.m_recoilTime, 0.05f);
  m_tank.Update(m_land, true, 0.25f, 0.0f, 0.0f, 20.0f);
  EXPECT_EQ(m_tank.m_deadTime, 0.5f);
  EXPECT_EQ(m_tank.m_recoilTime, 0.0f);
}

// ---- Aim geometry ----------------------------------------------------------------------

using TankGeometry = TankFixture;

// Relative aim is hull + angle + 90 (270 + 30 + 90 = 390). In these cases the barrel's drawing
// angle is 360 - aim for absolute aim and 720 - aim for relative aim (720 - 10 = 710).
TEST_F(TankGeometry, AimAndBarrelAnglesWithAndWithoutRelativeAim) {
  struct Case {
    bool relative;
    float hull, angle, aim, barrel;
  };
  const Case cases[] = {
      {false, 270, 30, 30, 330},  {false, 250, 200, 200, 160},
      {true, 270, 30, 390, 330},  {true, 260, 30, 380, 340},
      {true, -80, 0, 10, 710},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.relative << " " << c.hull << " " << c.angle);
    m_tank.SetRelativeAim(c.relative);
    m_tank.m_hullAngle = c.hull;
    m_tank.m_angle = c.angle;
    m_tank.m_lastAngle = c.angle;
    EXPECT_FLOAT_EQ(m_tank.GetAimAngle(), c.aim);
    EXPECT_FLOAT_EQ(m_tank.GetLastShotAngle(), c.aim);
    EXPECT_FLOAT_EQ(m_tank.GetBarrelDrawAngle(), c.barrel);
  }
}

TEST_F(TankGeometry, MuzzleIsOneBarrelFromThePivotAlongTheAim) {
  // The pivot is at (32, 25.5), and the muzzle lies barrel length 6 along the aim: (38, 25.5) at 0
  // and (32, 19.5) at 270.
  Stand(32.0f, 30.0f);
  m_tank.m_angle = 0.0f;
  const Vec2 muzzle = m_tank.GetMuzzlePos();
  EXPECT_NEAR(muzzle.x, 38.0f, 1e-4f);
  EXPECT_NEAR(muzzle.y, 25.5f, 1e-4f);
  EXPECT_EQ(m_tank.m_muzzle.x, muzzle.x);
  m_tank.m_angle = 270.0f;  // straight up
  EXPECT_NEAR(m_tank.GetMuzzlePos().x, 32.0f, 1e-4f);
  EXPECT_NEAR(m_tank.GetMuzzlePos().y, 19.5f, 1e-4f);
}

// An angle of aim - 360 on a hull at 270 equals the absolute aim, so both modes must place the
// muzzle alike.
TEST_F(TankGeometry, RelativeAndAbsoluteAimAgreeOnAnUprightHull) {
  Stand(32.0f, 30.0f);
  for (const float aim : {0.0f, 45.0f, 200.0f, 300.0f}) {
    SCOPED_TRACE(aim);
    m_tank.SetRelativeAim(false);
    m_tank.m_angle = aim;
    const Vec2 absolute = m_tank.GetMuzzlePos();
    m_tank.SetRelativeAim(true);
    m_tank.m_angle = aim - 360.0f;  // hull 270 + angle + 90
    ASSERT_FLOAT_EQ(m_tank.GetAimAngle(), aim);
    const Vec2 relative = m_tank.GetMuzzlePos();
    EXPECT_NEAR(relative.x, absolute.x, 1e-4f);
    EXPECT_NEAR(relative.y, absolute.y, 1e-4f);
    EXPECT_EQ(m_tank.ComputeMuzzlePos().x, relative.x);
  }
}

// The pivot lies 4.5 from the base along the hull direction.
TEST_F(TankGeometry, TurretPivotFollowsTheHull) {
  Stand(32.0f, 30.0f);
  m_tank.m_hullAngle = 0.0f;  // lying on its side, roof to the right
  m_tank.UpdateTurretPivot();
  EXPECT_NEAR(m_tank.m_turretPivot.x, 36.5f, 1e-4f);
  EXPECT_NEAR(m_tank.m_turretPivot.y, 30.0f, 1e-4f);
}

// The parts are truncated separately: int(20.9) + int(-1.5) = 19, not int(19.4). The hit test is
// strict around (10, 19): distance 3 is in, exactly 4 is out, and 4 + 9 = 13 < 16 is in.
TEST_F(TankGeometry, CentreTruncatesEachPartAndTheHitCircleIsStrict) {
  m_tank.m_pos = Vec2(10.7f, 20.9f);  // centre offset (0, -1.5)
  const POINT c = m_tank.GetCenter();
  EXPECT_EQ(c.x, 10);
  EXPECT_EQ(c.y, 19);  // -1 + 20
  EXPECT_FLOAT_EQ(m_tank.GetCenterF().y, 19.4f);
  // Hit radius 4.
  EXPECT_TRUE(m_tank.ContainsPoint(POINT{13, 19}));
  EXPECT_FALSE(m_tank.ContainsPoint(POINT{14, 19}));
  EXPECT_TRUE(m_tank.ContainsPoint(POINT{12, 22}));
  EXPECT_FALSE(m_tank.ContainsPoint(POINT{-2147483647, 19}));  // far away, no overflow
}

// The sentry offset is half the 6-row body (3); other models use a quarter, 1.5, truncated to 1.
TEST_F(TankGeometry, ASentrysHitCircleSitsHalfABodyHigh) {
  m_tank.m_model = kSentryModel;
  m_tank.SetScale(1.0f);
  m_tank.m_pos = Vec2(10.0f, 20.0f);
  EXPECT_EQ(m_tank.GetCenter().y, 17);
  m_tank.m_model = "MSPO";
  m_tank.SetScale(1.0f);
  EXPECT_EQ(m_tank.GetCenter().y, 19);  // 20 - int(1.5)
}

// ---- Drawing ------------------------------------------------------------------------------

// The tank is drawn smoothed (bilinear, soft edges), so these tests look at
// where it is drawn and in which colours, not at exact pixel values; the
// outline drawing is unsmoothed and exact.
class TankDrawing : public TankFixture {
 protected:
  // Each drawing test starts on black with the tank upright at (32, 30), so any non-black pixel
  // was drawn.
  Surface m_target;
  void SetUp() override {
    TankFixture::SetUp();
    ASSERT_TRUE(m_target.Create(kW, kH));
    m_target.Fill(0x0000);
    Stand(32.0f, 30.0f);
  }
  u16 At(i32 x, i32 y) const { return m_target.GetPixel(x, y); }
  // The team colour 0xF800 and its shade, smoothed: red only.
  static bool Reddish(u16 p) { return Red565(p) >= 8 && Green565(p) < 8 && Blue565(p) < 4; }
  i32 CountReddish() const {
    i32 n = 0;
    for (i32 i = 0; i < m_target.width * m_target.height; ++i) n += Reddish(m_target.pixels[i]);
    return n;
  }
  // The bounding box of everything drawn: left, top, right, bottom (inclusive).
  std::vector<i32> Box() const {
    // The box starts inverted, so an empty target returns {kW, kH, -1, -1}.
    std::vector<i32> box = {kW, kH, -1, -1};
    for (i32 y = 0; y < kH; ++y)
      for (i32 x = 0; x < kW; ++x)
        if (At(x, y) != 0x0000) {
          box[0] = std::min(box[0], x);
          box[1] = std::min(box[1], y);
          box[2] = std::max(box[2], x);
          box[3] = std::max(box[3], y);
        }
    return box;
  }
};

// A 10-wide body centred on 32 spans columns 27..36, and its 6 rows end above row 30; offsets (10,
// 5) shift the box by -10 and -5. Aimed up, the 6-pixel barrel from 25.5 reaches about row 19.5.
TEST_F(TankDrawing, BodyStandsOnItsBaseAndTheBarrelLeavesThePivot) {
  m_tank.Draw(m_target, 0, 0, false);
  // Body 10 x 6 with its bottom centre at (32, 30): columns 27..36, rows
  // 24..29; the level barrel lies inside it.
  EXPECT_EQ(Box(), (std::vector<i32>{27, 24, 36, 29}));
  EXPECT_TRUE(Reddish(At(32, 27)));
  // Scrolled, the same picture moves.
  m_target.Fill(0x0000);
  m_tank.Draw(m_target, 10, 5, false);
  EXPECT_EQ(Box(), (std::vector<i32>{17, 19, 26, 24}));
  // Aimed up, the barrel rises from the turret pivot above the body.
  m_target.Fill(0x0000);
  m_tank.m_angle = 270.0f;
  m_tank.Draw(m_target, 0, 0, false);
  const std::vector<i32> box = Box();
  EXPECT_LE(box[1], 21);
  EXPECT_GE(box[1], 19);
  EXPECT_TRUE(Reddish(At(TruncToInt(m_tank.m_turretPivot.x), 22)));
}

// The body is drawn unsmoothed in the exact team colour, ringed one pixel in black, then white,
// with the background beyond.
TEST_F(TankDrawing, HighContrastOutlinesTheTankInBlackThenWhite) {
  m_target.Fill(0x1234);
  m_tank.Draw(m_target, 0, 0, true);
  EXPECT_EQ(At(32, 27), kTeam);
  EXPECT_EQ(At(32, 30), 0x0000);  // just under the base
  EXPECT_EQ(At(32, 31), 0xFFFF);
  EXPECT_EQ(At(26, 27), 0x0000);  // beside the body
  EXPECT_EQ(At(25, 27), 0xFFFF);
  EXPECT_EQ(At(32, 33), 0x1234);  // the keyed rest shows the background
  EXPECT_EQ(At(20, 27), 0x1234);
}

// Rings are probed left of and above the pivot: none at shield 0, one at 150, two at 300, three at
// 500 and five at 900.
TEST_F(TankDrawing, ShieldRingsGrowWithTheShield) {
  // Hit radius 4: base radius 10 around the turret pivot.
  const i32 cx = TruncToInt(m_tank.m_turretPivot.x);
  const i32 cy = TruncToInt(m_tank.m_turretPivot.y);
  struct Case {
    float shield;
    std::vector<i32> radii;
  };
  const Case cases[] = {
      {0.0f, {}}, {150.0f, {9}}, {300.0f, {9, 11}}, {500.0f, {9, 11, 13}}, {900.0f, {9, 11, 13, 15, 17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shield);
    m_target.Fill(0x0000);
    m_tank.m_shield = c.shield;
    m_tank.Draw(m_target, 0, 0, false);
    for (const i32 r : {9, 11, 13, 15, 17}) {
      const bool wanted = std::find(c.radii.begin(), c.radii.end(), r) != c.radii.end();
      // Faint rings on black: some red, nothing else.
      for (const u16 p : {At(cx - r, cy), At(cx, cy - r)})
        EXPECT_EQ(Red565(p) > 0 && Green565(p) == 0 && Blue565(p) == 0, wanted) << "radius " << r;
    }
  }
}

// Even with a shield, only the wreck is drawn in the body's box.
TEST_F(TankDrawing, ADeadTankIsItsWreckAlone) {
  m_tank.m_dead = 1;
  m_tank.m_shield = 900.0f;
  m_tank.Draw(m_target, 0, 0, false);
  EXPECT_EQ(Box(), (std::vector<i32>{27, 24, 36, 29}));
  EXPECT_EQ(CountReddish(), 0);
}

// A recoil angle of 90 stands the 10 × 6 body on its side until its time runs out.
TEST_F(TankDrawing, RecoilTiltsOnlyWhileItsTimeRuns) {
  m_tank.Recoil(90.0f, 1.0f);  // on its side while recoiling
  m_tank.Draw(m_target, 0, 0, false);
  const std::vector<i32> tilted = Box();
  EXPECT_GT(tilted[3] - tilted[1], tilted[2] - tilted[0]);  // taller than wide
  m_target.Fill(0x0000);
  m_tank.m_recoilTime = 0.0f;
  m_tank.Draw(m_target, 0, 0, false);
  EXPECT_EQ(Box(), (std::vector<i32>{27, 24, 36, 29}));
}

}  // namespace
}  // namespace tank_test
