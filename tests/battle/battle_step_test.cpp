// The projectile step: what each kind of shot does when it meets the land or
// a tank, the spread of pushes and clusters, the order of the pass, and the
// world's side margins.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "battle/float_to_int.h"
#include "battle_fixture.h"
#include "battle_probe.h"

namespace battle_test {
namespace {

// The time slice each StepProjectiles call gets here, so 20 sub-steps make one game second; the
// age checks below turn a step count into game time by multiplying by it.
constexpr float kSubStep = 0.05f;

// Gives each test an owner tank at x 20 and a target at x 180. Variance and kickback are zeroed so
// a shot's path and a hit's effect depend only on what each test passes; a test that wants
// kickback sets it itself, as the push test does.
class Step : public BattleFixture {
 protected:
  // Filled in SetUp from AddTank; null until SetUp has run.
  Tank* m_owner = nullptr;
  Tank* m_target = nullptr;

  void SetUp() override {
    // The base setup runs first so the battle and settings it prepares exist before tanks are
    // added and settings changed.
    BattleFixture::SetUp();
    m_owner = AddTank(1, 20.0f);
    m_target = AddTank(2, 180.0f);
    m_settings.m_variance = 0;
    Match().m_kickback = 0;
  }

  void Steps(i32 n) {
    // Each call is one sub-step of kSubStep; an n of zero or less runs none.
    for (i32 i = 0; i < n; ++i) m_battle.StepProjectiles(kSubStep);
  }
  // Sub-steps until no shot is left, at most `max`; how many ran.
  i32 StepsUntilNoShot(i32 max) {
    i32 steps = 0;
    // The count is checked before each step, so with no shot it returns 0 at once. At max it stops
    // even if a shot is left, and the callers' own count assertions then fail.
    while (Probe(m_battle).m_shots.m_count > 0 && steps < max) {
      Steps(1);
      ++steps;
    }
    return steps;
  }
  // Reads the surface row of column x with no bounds check, so x must lie in 0..kLandW-1. Rows
  // grow downward, so a top above kGround means the surface was lowered there; that is how these
  // tests find a crater.
  i32 Top(i32 x) const { return Probe(m_battle).m_landscape.m_tops.m_data[x]; }
  // Replaces the whole surface, one row per column. Tests build a kLandW-long vector at kGround
  // and change a few columns.
  void SetTops(const std::vector<i32>& tops) { tank_test::SetTops(Probe(m_battle).m_landscape, tops); }
};

// Four sub-steps give the shot 0.2 game seconds to reach the land from just above it. The test
// then expects it gone, column 100 lowered, one explosion counted and the shake amount at 100/30.
TEST_F(Step, APlainShotExplodesInTheLandAndLeavesACrater) {
  WeaponDef& w = AddWeapon("Missile");
  AddShot(w, m_owner, 100.0f, 78.0f, 0.0f, 20.0f);
  Steps(4);
  EXPECT_EQ(Probe(m_battle).m_shots.m_count, 0);
  EXPECT_GT(Top(100), kGround);
  EXPECT_EQ(Probe(m_battle).m_explodedThisTurn, 1);
  EXPECT_FLOAT_EQ(Probe(m_battle).m_shakeAmount, 100.0f / 30.0f);
}

TEST_F(Step, AShotThatMeetsATankDamagesItAndPaysItsOwner) {
  WeaponDef& w = AddWeapon("Missile");
  const Vec2 c = m_target->GetCenterF();
  // The shot starts 20 rows above the target's centre, falling at 100 a second, so ten sub-steps
  // are enough to meet the tank.
  AddShot(w, m_owner, c.x, c.y - 20.0f, 0.0f, 100.0f);
  const float credits = m_owner->m_credits;
  Steps(10);
  EXPECT_EQ(Probe(m_battle).m_shots.m_count, 0);
  EXPECT_LT(m_target->m_life, 1000.0f);
  // The starting life is 1000, so the damage is 1000 minus what is left, truncated. The owner must
  // gain exactly that many points and credits.
  const i32 dealt = TruncToInt(1000.0f - m_target->m_life);
  EXPECT_EQ(m_owner->m_points, dealt);
  EXPECT_FLOAT_EQ(m_owner->m_credits, credits + static_cast<float>(dealt));
  const std::vector<BattleEvent> damage = m_host.EventsOf(EventDamage);
  ASSERT_FALSE(damage.empty());
  EXPECT_EQ(damage.back().other, m_target);
}

TEST_F(Step, ARollerInAOneColumnDipExplodesAtOnce) {
  std::vector<i32> tops(kLandW, kGround);
  // Column 100 lies ten rows below its neighbours. The roller lands one row deeper, at kGround+11,
  // which no neighbour reaches, so it cannot roll and explodes in its first sub-step.
  tops[100] = kGround + 10;
  SetTops(tops);
  WeaponDef& w = AddWeapon("Roller", KindRoller, "Roller");
  AddShot(w, m_owner, 100.5f, static_cast<float>(kGround + 11), 0.0f, 10.0f);
  Steps(1);
  EXPECT_EQ(Probe(m_battle).m_shots.m_count, 0);
  EXPECT_EQ(Probe(m_battle).m_explodedThisTurn, 1);
}

TEST_F(Step, ARollerRollsDownhillAndExplodesAtARise) {
  // Ground falling to the right from column 90 by a row every two columns, a
  // wall at column 120. It lands at column 95 one row deep: the column to
  // its right lies that low, so it rolls.
  std::vector<i32> tops(kLandW, kGround);
  // Integer division lowers the slope one row per two columns: column 95 is at kGround+2 and
  // column 96 at kGround+3. The shot lands at tops[95]+1, that is kGround+3, as low as column 96,
  // so it rolls right.
  for (i32 x = 90; x < 120; ++x) tops[x] = kGround + (x - 90) / 2;
  // From column 120 the land is back at kGround, 14 rows above column 119 at kGround+14, which
  // forms the wall the roller stops against.
  for (i32 x = 120; x < kLandW; ++x) tops[x] = kGround;
  SetTops(tops);
  WeaponDef& w = AddWeapon("Roller", KindRoller, "Roller");
  Projectile* shot = AddShot(w, m_owner, 95.5f, static_cast<float>(tops[95] + 1), 0.0f, 5.0f);
  Steps(1);
  ASSERT_EQ(Probe(m_battle).m_shots.m_count, 1);
  ASSERT_EQ(shot->m_rolling, 1);
  // The roll starts at speed 10 to the right with no vertical speed, the same size of roll speed
  // the landing table expects in every case.
  EXPECT_FLOAT_EQ(shot->m_vel.x, 10.0f);
  EXPECT_FLOAT_EQ(shot->m_vel.y, 0.0f);
  i32 steps = 1;
  // The cap of 2000 sub-steps ends the loop if the roller never stops; the count assertion after
  // it then fails.
  while (Probe(m_battle).m_shots.m_count == 1 && steps < 2000) {
    Steps(1);
    ++steps;
  }
  ASSERT_EQ(Probe(m_battle).m_shots.m_count, 0);
  EXPECT_GE(Top(119), kGround + 14);  // the crater at the foot of the wall
}

struct RollerLanding {
  const char* ground;
  // Rows count down from kGround, so a positive value lies lower than kGround and a negative one
  // higher.
  i32 left, here, right;  // surface rows of columns 99, 100 and 101, from kGround
  i32 depth;              // rows below the surface of column 100 the shot reaches
  float rollsAt;          // its speed when it rolls; 0: it explodes where it lands
};

// By the table, a neighbour counts when its surface is at least as low as the row the shot
// reached, here + depth. With one such neighbour it rolls that way. With two it rolls toward the
// lower one, and on a tie to the right, as the peak 5/5 goes right and 6/5 goes left.
TEST_F(Step, ALandingRollerExplodesUnlessANeighbourLiesAsLowAsItReached) {
  const RollerLanding cases[] = {
      {"level ground", 0, 0, 0, 1, 0.0f},
      {"half a row per column, falling to the right", -1, 0, 0, 1, 0.0f},
      {"down a row per column to the right", -1, 0, 1, 1, 10.0f},
      {"down a row per column to the left", 1, 0, -1, 1, -10.0f},
      {"a step down shallower than the landing", 0, 0, 2, 3, 0.0f},
      {"a step down as deep as the landing", 0, 0, 3, 3, 10.0f},
      {"a peak", 5, 0, 5, 1, 10.0f},
      {"a peak that falls further to the left", 6, 0, 5, 1, -10.0f},
  };
  WeaponDef& w = AddWeapon("Roller", KindRoller, "Roller");
  for (const RollerLanding& c : cases) {
    SCOPED_TRACE(c.ground);
    std::vector<i32> tops(kLandW, kGround);
    tops[99] = kGround + c.left;
    tops[100] = kGround + c.here;
    tops[101] = kGround + c.right;
    SetTops(tops);
    // The cases share one fixture, so the shots and the explosion counter are cleared for a fresh
    // start each time.
    m_battle.ClearShots();
    Probe(m_battle).m_explodedThisTurn = 0;
    // Slow enough to reach exactly that row in the sub-step it lands.
    Projectile* shot = AddShot(w, m_owner, 100.5f, static_cast<float>(tops[100] + c.depth), 0.0f, 5.0f);
    Steps(1);
    if (c.rollsAt == 0.0f) {
      EXPECT_EQ(Probe(m_battle).m_shots.m_count, 0);
      EXPECT_EQ(Probe(m_battle).m_explodedThisTurn, 1);
      continue;
    }
    ASSERT_EQ(Probe(m_battle).m_shots.m_count, 1);
    EXPECT_EQ(shot->m_rolling, 1);
    // A rolling shot is expected back on the surface row of column 100, lifted from the depth it
    // reached, and moving only sideways.
    EXPECT_FLOAT_EQ(shot->m_pos.y, static_cast<float>(tops[100]));
    EXPECT_FLOAT_EQ(shot->m_vel.x, c.rollsAt);
    EXPECT_FLOAT_EQ(shot->m_vel.y, 0.0f);
  }
}

struct DiggerCase {
  const char* name;
  WeaponKind kind;
  // The vertical start position and speed; a positive vy moves down.
  float y, vy;
  bool explodes;  // else it digs and flies on
};

// Per the table, a digger digs on while going down and explodes going up or at y 99.9. A burrower
// does the reverse. Both leave a hole, and one that digs on explodes nothing and harms no tank.
TEST_F(Step, DiggersAndBurrowersDigOneWayAndExplodeTheOther) {
  const DiggerCase cases[] = {
      {"digger descending in land", KindDigger, 85.0f, 30.0f, false},
      {"digger below the bottom row", KindDigger, 99.9f, 30.0f, true},
      {"digger rising in land", KindDigger, 90.0f, -30.0f, true},
      {"burrower descending in land", KindBurrower, 85.0f, 30.0f, true},
      {"burrower rising in land", KindBurrower, 90.0f, -30.0f, false},
  };
  // Each case adds 25, so the cases fall at columns 65, 90, 115, 140 and 165, each in ground no
  // earlier case has dug.
  float x = 40.0f;  // each case in untouched ground
  for (const DiggerCase& c : cases) {
    SCOPED_TRACE(c.name);
    x += 25.0f;
    Probe(m_battle).m_explodedThisTurn = 0;
    WeaponDef& w = AddWeapon(c.name, c.kind, "Digger");
    w.size = 6.0f;
    AddShot(w, m_owner, x, c.y, 0.0f, c.vy);
    const float life = m_target->m_life;
    Steps(1);
    EXPECT_EQ(Probe(m_battle).m_shots.m_count, c.explodes ? 0 : 1);
    EXPECT_GT(Top(TruncToInt(x)), kGround);  // a hole either way
    if (!c.explodes) {
      EXPECT_EQ(Probe(m_battle).m_explodedThisTurn, 0);  // no explosion
      EXPECT_FLOAT_EQ(m_target->m_life, life);
    }
    // Removes a digger that survived, so it cannot move on during the next case's sub-step.
    m_battle.ClearShots();
  }
}

TEST_F(Step, AMineLandsAsAMineCrateAndNeverHitsATankOnItsWay) {
  WeaponDef& w = AddWeapon("Mine", KindMine, "Mine");
  const Vec2 c = m_target->GetCenterF();
  // Ten rows above the target's centre and falling at 40 a second, the mine passes the tank within
  // its 40 sub-steps, two game seconds. The target must keep all 1000 life.
  AddShot(w, m_owner, c.x, c.y - 10.0f, 0.0f, 40.0f);  // straight through the tank
  Steps(40);
  EXPECT_EQ(Probe(m_battle).m_shots.m_count, 0);
  EXPECT_FLOAT_EQ(m_target->m_life, 1000.0f);
  ASSERT_EQ(Probe(m_battle).m_crates.m_count, 1);
  EXPECT_EQ(Probe(m_battle).m_crates.m_data[0].type, CrateMine);
  // The crate's value is the weapon's id, which ties the lying mine back to its definition.
  EXPECT_EQ(Probe(m_battle).m_crates.m_data[0].value, w.id);
}

TEST_F(Step, ASentryShotBecomesASentryOfItsOwnersTeam) {
  // Both names build a sentry; only "Sentry Minigun" is expected to give the minigun kind. The
  // sentry takes the weapon's damage as its life and max life, the owner's team, name and credits,
  // and computer level 10.
  for (const char* name : {"Sentry Gun", "Sentry Minigun"}) {
    SCOPED_TRACE(name);
    WeaponDef& w = AddWeapon(name, KindSentry, "Sentry");
    w.damage = 250.0f;
    m_owner->m_credits = 1234.0f;
    AddShot(w, m_owner, 100.0f, 79.0f, 0.0f, 30.0f);
    Steps(2);
    EXPECT_EQ(Probe(m_battle).m_shots.m_count, 0);
    // The new sentry is expected as the last entry of the tank list.
    Tank* sentry = Probe(m_battle).m_tanks.m_data[Probe(m_battle).m_tanks.m_count - 1];
    EXPECT_TRUE(sentry->IsSentry());
    EXPECT_EQ(sentry->m_computerLevel, 10);
    EXPECT_EQ(sentry->m_team, m_owner->m_team);
    EXPECT_TRUE(sentry->m_name.Equals(m_owner->m_name));
    EXPECT_FLOAT_EQ(sentry->m_life, 250.0f);
    EXPECT_FLOAT_EQ(sentry->m_maxLife, 250.0f);
    EXPECT_FLOAT_EQ(sentry->m_credits, 1234.0f);
    EXPECT_EQ(sentry->m_playState, TankInPlay);
    EXPECT_EQ(sentry->m_sentryKind, std::string(name) == "Sentry Minigun" ? SentryMinigun : SentryTurret);
    EXPECT_NEAR(sentry->m_pos.x, 100.0f, 0.01f);
  }
}

TEST_F(Step, ASentryWithoutItsPicturesIsJustGone) {
  // Without the body picture no sentry is placed: the shot still ends, and the list keeps its two
  // tanks.
  m_host.images.erase("tanks\\Sentry body.bmp");
  WeaponDef& w = AddWeapon("Sentry Gun", KindSentry, "Sentry");
  AddShot(w, m_owner, 100.0f, 79.0f, 0.0f, 30.0f);
  Steps(2);
  EXPECT_EQ(Probe(m_battle).m_shots.m_count, 0);
  EXPECT_EQ(Probe(m_battle).m_tanks.m_count, 2);
}

TEST_F(Step, NoSentryIsPlacedInABattleThatHoldsAllTheTanksItCan) {
  // Fills the list to kMaxTanks, asserting each creation, so the sentry shot must end without
  // adding a tank.
  while (Probe(m_battle).m_tanks.m_count < Battle::kMaxTanks)
    ASSERT_NE(m_battle.CreatePlayer(m_battle.FindFreeTeam(), 0, String("Filler"), String("Green"), 0), nullptr);
  WeaponDef& w = AddWeapon("Sentry Gun", KindSentry, "Sentry");
  AddShot(w, m_owner, 100.0f, 79.0f, 0.0f, 30.0f);
  Steps(2);
  EXPECT_EQ(Probe(m_battle).m_shots.m_count, 0);
  EXPECT_EQ(Probe(m_battle).m_tanks.m_count, Battle::kMaxTanks);
}

TEST_F(Step, ARiserThatNeverLandsExplodesWhenItGrowsTooOld) {
  WeaponDef& w = AddWeapon("Riser", KindRiser, "Escape");
  // Straight up and down through the surface, without wind: it would
  // oscillate for ever.
  AddShot(w, m_owner, 100.0f, static_cast<float>(kGround - 5), 0.0f, 0.0f);
  // The cap far exceeds the age limit and only guards the loop. The test expects one aged-out
  // shot, ending within two sub-steps of MaxShotAge.
  const i32 steps = StepsUntilNoShot(100000);
  EXPECT_EQ(Probe(m_battle).m_shots.m_count, 0);
  EXPECT_EQ(Probe(m_battle).m_shotsAgedOut, 1u);
  EXPECT_NEAR(static_cast<float>(steps) * kSubStep, m_battle.MaxShotAge(), 2.0f * kSubStep);
}

TEST_F(Step, AFullPowerShotStraightUpComesDownOnTheLandAtEveryPowerScale) {
  // The strongest wind blows upwards: the weakest pull the settings allow.
  m_settings.m_windStrength = 3;
  // The wind vector is set directly, with negative y, upward. Every power scale then faces the
  // same weakest pull.
  Probe(m_battle).m_windVector = Vec2(0.0f, -m_battle.WindBound() / 3.0f);
  WeaponDef& w = AddWeapon("Missile");
  // The shot leaves upward at kMaxTankPower × scale × 0.1, so scale 5 starts five times faster
  // than scale 1. It must still come down into the land before MaxShotAge and not age out.
  for (const float scale : {1.0f, 3.0f, 5.0f}) {
    SCOPED_TRACE(scale);
    Match().m_matchPowerScale = scale;
    Probe(m_battle).m_shotsAgedOut = 0;
    std::vector<i32> tops(kLandW, kGround);
    // The land is flattened again for each scale, so the previous scale's crater cannot change
    // where this shot lands.
    SetTops(tops);
    AddShot(w, m_owner, 100.5f, static_cast<float>(kGround - 1), 0.0f, -kMaxTankPower * scale * 0.1f);
    float lowest = 0.0f;
    i32 steps = 0;
    while (Probe(m_battle).m_shots.m_count > 0 && steps < 200000) {
      // Recorded before each step, so after the loop it holds the shot's last position before it
      // ended.
      lowest = Probe(m_battle).m_shots.m_data[0]->m_pos.y;
      Steps(1);
      ++steps;
    }
    ASSERT_EQ(Probe(m_battle).m_shots.m_count, 0);
    EXPECT_EQ(Probe(m_battle).m_shotsAgedOut, 0u);
    EXPECT_GT(lowest, static_cast<float>(kGround - 50));  // it ended on its way into the land
    EXPECT_GT(Top(100), kGround);
    EXPECT_LT(static_cast<float>(steps) * kSubStep, m_battle.MaxShotAge());
  }
}

TEST_F(Step, WithNothingPullingItDownAShotStillEndsInTime) {
  WeaponDef& w = AddWeapon("Missile");
  // A host's record may carry any gravity; a shot under none rises for ever.
  for (const float gravity : {0.0f, -1.0f}) {
    SCOPED_TRACE(gravity);
    // Zero and negative gravity both leave the shot rising; each must end by aging out, within two
    // sub-steps of MaxShotAge.
    Match().m_gravity = gravity;
    Probe(m_battle).m_shotsAgedOut = 0;
    AddShot(w, m_owner, 100.0f, 40.0f, 0.0f, -10.0f);
    const i32 steps = StepsUntilNoShot(100000);
    EXPECT_EQ(Probe(m_battle).m_shots.m_count, 0);
    EXPECT_EQ(Probe(m_battle).m_shotsAgedOut, 1u);
    EXPECT_NEAR(static_cast<float>(steps) * kSubStep, m_battle.MaxShotAge(), 2.0f * kSubStep);
  }
}

TEST_F(Step, AnApexBurstExplodesAtTheTopOfItsFlight) {
  WeaponDef& w = AddWeapon("Apex", KindApexBurst, "Airburst");
  Projectile* shot = AddShot(w, m_owner, 100.0f, 40.0f, 0.0f, -3.0f);
  Steps(1);
  ASSERT_EQ(Probe(m_battle).m_shots.m_count, 1);
  // After one sub-step the shot still rises at its start speed of 3 upward, so it is not yet
  // marked descending and still exists.
  EXPECT_EQ(shot->m_descending, 0);
  i32 steps = 1;
  while (Probe(m_battle).m_shots.m_count > 0 && steps < 1000) {
    Steps(1);
    ++steps;
  }
  EXPECT_EQ(Probe(m_battle).m_shots.m_count, 0);
  // gravity 4.9: vy reaches 0 after about 0.6 game seconds, 12 sub-steps.
  EXPECT_NEAR(steps, 13, 1);
}

TEST_F(Step, ShotsBeyondTheWorldMarginGo) {
  WeaponDef& w = AddWeapon("Missile");
  // One shot lies 51 columns left of the land and drifts further left; the other lies 49.5 columns
  // right of it, at rest. After one sub-step only the right one is expected to remain.
  AddShot(w, m_owner, -51.0f, 10.0f, -0.001f, 0.0f);
  AddShot(w, m_owner, static_cast<float>(kLandW + 49) + 0.5f, 10.0f, 0.0f, 0.0f);
  Steps(1);
  ASSERT_EQ(Probe(m_battle).m_shots.m_count, 1);
  EXPECT_GT(Probe(m_battle).m_shots.m_data[0]->m_pos.x, static_cast<float>(kLandW));
  // After this 480 by 320 layout the margin is expected to be 100.
  m_battle.SetScreenLayout(480, 320, 32);
  EXPECT_EQ(Probe(m_battle).m_worldMargin, 100);
}

// [A, B, C]: A explodes and spawns c1, c2; its removal swaps c2 into slot 0,
// so the pass steps A, c2, B, and C and c1 first move in the next sub-step.
TEST_F(Step, RemovalSwapsTheLastShotInAndTheListCountsOneLess) {
  WeaponDef& bomb = AddWeapon("Cluster");
  // Two clusters and one level of recursion, so A spawns two generation-1 shots when it explodes.
  bomb.cluNum = 2.0f;
  bomb.cluRecurse = 1.0f;
  WeaponDef& plain = AddWeapon("Missile");
  AddShot(bomb, m_owner, 100.0f, 85.0f, 0.0f, 0.0f);  // A, in the land
  Projectile* b = AddShot(plain, m_owner, 60.0f, 10.0f, 0.0f, 0.0f);
  Projectile* c = AddShot(plain, m_owner, 140.0f, 10.0f, 0.0f, 0.0f);
  // One pass: per the comment above, the list becomes [c2, B, C, c1].
  m_battle.StepProjectiles(kSubStep);
  ASSERT_EQ(Probe(m_battle).m_shots.m_count, 4);
  Projectile* c2 = Probe(m_battle).m_shots.m_data[0];
  Projectile* c1 = Probe(m_battle).m_shots.m_data[3];
  EXPECT_EQ(c2->m_generation, 1);
  EXPECT_EQ(c1->m_generation, 1);
  EXPECT_EQ(Probe(m_battle).m_shots.m_data[1], b);
  EXPECT_EQ(Probe(m_battle).m_shots.m_data[2], c);
  // Age shows which slots the pass reached. Slot 0, stepped again after c2 filled it, and slot 1
  // aged. The pass ran to the original count of three less the one removal, so C and the appended
  // c1 are still at age 0.
  EXPECT_GT(c2->m_age, 0.0f);
  EXPECT_GT(b->m_age, 0.0f);
  EXPECT_FLOAT_EQ(c->m_age, 0.0f);
  EXPECT_FLOAT_EQ(c1->m_age, 0.0f);
}

struct SpreadCase {
  i32 tankId, weaponId, turns;
  float spread;
};

// The push of a hit depends only on ids and the turn count:
// ((tank id + weapon id + turns) mod 32) x 0.0625 - 1.
TEST_F(Step, ThePushDirectionFollowsTheIdsAndTheTurnCount) {
  // Traced through the formula: 1+5+10 = 16 gives 16×0.0625−1 = 0; 32+32+0 = 64, which is 0 mod
  // 32, gives −1; 20+1+10 = 31 gives 0.9375; 3+3+3 = 9 gives −0.4375.
  const SpreadCase cases[] = {{1, 5, 10, 0.0f}, {32, 32, 0, -1.0f}, {20, 1, 10, 0.9375f}, {3, 3, 3, -0.4375f}};
  // Kickback is raised from the fixture's zero so the hit pushes at all; the push-time assertion
  // depends on it.
  Match().m_kickback = 3;
  for (const SpreadCase& c : cases) {
    SCOPED_TRACE(c.spread);
    WeaponDef& w = AddWeapon("Missile");
    w.id = static_cast<u16>(c.weaponId);
    m_target->m_id = c.tankId;
    Match().m_numTurns = c.turns;
    // Push time and life are reset so the previous case's hit cannot carry over.
    m_target->m_pushTime = 0.0f;
    m_target->m_life = m_target->m_maxLife = 1000.0f;
    Projectile* shot = AddShot(w, m_owner, m_target->GetCenterF().x, m_target->GetCenterF().y, 0.0f, 0.0f);
    // Calls the hit directly, with no flight, so only the ids and the turn count differ between
    // cases.
    m_battle.ShotHitsTank(*shot, *m_target, 1.0f);
    ASSERT_GT(m_target->m_pushTime, 0.0f);
    // The push goes along (spread, -1).
    EXPECT_NEAR(m_target->m_pushVel.x / -m_target->m_pushVel.y, c.spread, 1e-4f);
    m_battle.ClearShots();
  }
}

TEST_F(Step, AClientLeavesATankHitBeyondItsLifeAtOne) {
  m_host.networkClient = true;
  WeaponDef& w = AddWeapon("Missile");
  // 5000 damage against the target's 1000 life; on a client the tank is expected to keep 1 life,
  // not fall to 0 or below.
  w.damage = 5000.0f;
  Projectile* shot = AddShot(w, m_owner, m_target->GetCenterF().x, m_target->GetCenterF().y, 0.0f, 0.0f);
  m_battle.ShotHitsTank(*shot, *m_target, 0.0f);
  EXPECT_FLOAT_EQ(m_target->m_life, 1.0f);
}

TEST_F(Step, ATracerShowsItsLaunchAngleWhereItLands) {
  WeaponDef& w = AddWeapon("Tracer", KindTracer, "Tracer");
  Projectile* shot = AddShot(w, m_owner, 100.0f, 79.0f, 0.0f, 30.0f);
  // The expected 287 for 287.6 shows the angle is truncated, not rounded, when it is shown.
  shot->m_launchAngle = 287.6f;
  Steps(2);
  ASSERT_EQ(Probe(m_battle).m_floatingTexts.m_numbers.m_count, 1);
  EXPECT_EQ(Probe(m_battle).m_floatingTexts.m_numbers.m_data[0].value, 287);
  EXPECT_EQ(Probe(m_battle).m_floatingTexts.m_numbers.m_data[0].centred, 1);
}

TEST_F(Step, IrradiatingShotsLeaveGrainsOwnedByTheShooter) {
  WeaponDef& w = AddWeapon("Fallout");
  w.iradiate = 0.05f;
  w.irDmg = 8.0f;
  w.irTime = 3.0f;
  AddShot(w, m_owner, 100.0f, 81.0f, 0.0f, 0.0f);
  Steps(1);
  const GrowArray<HazardZone>& grains = Probe(m_battle).m_landscape.m_hazards;
  ASSERT_GT(grains.m_count, 0);
  EXPECT_EQ(grains.m_data[0].owner, m_owner);
  // The grain's damage rate is irDmg divided by the update scale and its life irTime times it, and
  // the shooter owns it.
  EXPECT_FLOAT_EQ(grains.m_data[0].damageRate, 8.0f / Match().m_updateScale);
  EXPECT_FLOAT_EQ(grains.m_data[0].life, 3.0f * Match().m_updateScale);
}

}  // namespace
}  // namespace battle_test
