// Shots: the launch and its fan, timed children and clusters, motion, hits on
// tanks, damage and its credit, trails and drawing.
#include <vector>

#include <gtest/gtest.h>

#include "battle/projectile.h"
#include "battle/random_draws.h"
#include "battle/weapon_def.h"
#include "engine/base/fast_math.h"
#include "tank_fixture.h"

namespace tank_test {
namespace {

// The shots a test launched; they are deleted with the list.
struct Shots {
  // The list owns every Projectile added to it, including those a test creates with new and hands
  // to Launch, and the destructor deletes them.
  GrowArray<Projectile*> list;
  ~Shots() {
    for (i32 i = 0; i < list.m_count; ++i) delete list.m_data[i];
  }
  i32 Count() const { return list.m_count; }
  Projectile& operator[](i32 i) { return *list.m_data[i]; }
};

// Two tanks on the flat land of TankFixture: the owner (team 1) at x 16 and
// an enemy (team 2) at x 48, both upright on the ground, hit radius 4; and a
// hand-made weapon.
class ShotFixture : public TankFixture {
 protected:
  Tank m_enemy;
  WeaponDef m_weapon;
  WeaponDef m_child;
  // A fixed seed makes every draw repeatable, so tests can replay a copy of the generator.
  plat::Random m_draws{99};
  Shots m_shots;

  void SetUp() override {
    TankFixture::SetUp();
    m_enemy.Init(&m_bodySprite, &m_turretSprite, &m_wreckSprite, 0x001F, 1.0f);
    m_tank.m_team = 1;
    m_enemy.m_team = 2;
    Stand(16.0f, 30.0f);
    m_enemy.m_pos = Vec2(48.0f, 30.0f);
    m_enemy.m_hullAngle = 270.0f;
    // The turret pivot is recomputed after moving the enemy and turning its hull, so it matches
    // the new position.
    m_enemy.UpdateTurretPivot();
    m_weapon.name = "Test Shell";
    m_child.name = "Test Bomblet";
  }

  // A shot of m_weapon at rest at (x, y), owned by m_tank, not in any list.
  Projectile* Loose(float x, float y) {
    Projectile* shot = new Projectile;
    shot->m_weapon = &m_weapon;
    shot->m_owner = &m_tank;
    shot->m_pos = Vec2(x, y);
    m_shots.list.Add(shot);
    return shot;
  }

  // The jitter a launch draws: angle + (2j U - j) for the next draw of a copy
  // of the generator.
  static float Jitter(plat::Random& copy, float j) {
    // Maps a unit draw u in [0, 1] to [-j, j]: for j = 5 and u = 0.25 this gives -2.5.
    const float u = UnitDraw(copy);
    return 2.0f * j * u - j;
  }
};

// ---- Launch and fan ---------------------------------------------------------------------

using ShotLaunch = ShotFixture;

TEST_F(ShotLaunch, MainShotLeavesAlongTheAimAtATenthOfThePower) {
  m_tank.m_angle = 0.0f;
  m_tank.m_power = 500.0f;
  Projectile* shot = new Projectile;
  // The arguments after the list are the shot scale (0.75), the variance setting, the power scale
  // and the generator. Velocity is power / 10 × power scale along the aim, so 500 gives 50 along
  // +x at angle 0.
  ASSERT_TRUE(shot->LaunchFromTank(&m_tank, &m_weapon, m_shots.list, 0.75f, false, 1.0f, m_draws));
  ASSERT_EQ(m_shots.Count(), 1);
  EXPECT_EQ(&m_shots[0], shot);
  EXPECT_EQ(shot->m_vel.x, 50.0f);
  EXPECT_EQ(shot->m_vel.y, 0.0f);
  EXPECT_EQ(shot->m_scale, 0.75f);
  EXPECT_EQ(shot->m_owner, &m_tank);
  EXPECT_EQ(shot->m_weapon, &m_weapon);
  EXPECT_EQ(shot->m_generation, 0);
  EXPECT_EQ(shot->m_pos.x, m_tank.m_muzzle.x);
  EXPECT_EQ(shot->m_pos.y, m_tank.m_muzzle.y);
  EXPECT_EQ(shot->m_launchPoint.x, shot->m_pos.x);
  // Each launch from a tank adds one to the owner's shot count.
  EXPECT_EQ(m_tank.m_shots, 1);
  // Power scale and a downward aim.
  m_tank.m_angle = 90.0f;
  Projectile* second = new Projectile;
  ASSERT_TRUE(second->LaunchFromTank(&m_tank, &m_weapon, m_shots.list, 1.0f, false, 2.0f, m_draws));
  EXPECT_NEAR(second->m_vel.x, 0.0f, 1e-4f);
  // At 90 degrees the shot goes along +y, and power scale 2 doubles 50 to 100.
  EXPECT_EQ(second->m_vel.y, 100.0f);
  EXPECT_EQ(m_tank.m_shots, 2);
}

// Fan shots go into the list before the main shot, at multiples of the spread that skip zero, and
// an even count puts its extra shot on the positive side. A fan shot's m_launchAngle keeps only
// its offset from the aim, while the main shot's keeps the full aim.
TEST_F(ShotLaunch, FanShotsPrecedeTheMainShotAtSpreadSteps) {
  struct Case {
    float spawn;
    std::vector<float> offsets;  // from the aim, in list order; the last is the main shot
  };
  const Case cases[] = {
      {1, {0}}, {2, {10, 0}}, {3, {-10, 10, 0}}, {4, {-10, 10, 20, 0}}, {5, {-20, -10, 10, 20, 0}},
  };
  const float aim = 30.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spawn);
    Shots shots;
    m_weapon.spawn = c.spawn;
    m_weapon.spread = 10.0f;
    m_weapon.variance = 5.0f;  // the "Variance" setting is off
    m_tank.m_shots = 0;
    Projectile* main = new Projectile;
    // Launch takes the start x and y, the aim, the power, the owner, the weapon, the list, the
    // variance setting, the power scale and the generator. The owner's shot count rises by one
    // however many fan shots come along.
    ASSERT_TRUE(main->Launch(3.0f, 4.0f, aim, 500.0f, &m_tank, &m_weapon, shots.list, false, 1.0f, m_draws));
    ASSERT_EQ(shots.Count(), static_cast<i32>(c.offsets.size()));
    EXPECT_EQ(&shots[shots.Count() - 1], main);
    EXPECT_EQ(m_tank.m_shots, 1);
    for (i32 i = 0; i < shots.Count(); ++i) {
      const float offset = c.offsets[i];
      const bool isMain = i == shots.Count() - 1;
      const float a = aim + offset;
      EXPECT_FLOAT_EQ(shots[i].m_launchAngle, isMain ? aim : offset) << i;
      EXPECT_FLOAT_EQ(shots[i].m_vel.x, SineTable::CosF(a) * 500.0f * 0.1f) << i;
      EXPECT_FLOAT_EQ(shots[i].m_vel.y, SineTable::SinF(a) * 500.0f * 0.1f) << i;
      EXPECT_EQ(shots[i].m_pos.x, 3.0f);
      EXPECT_EQ(shots[i].m_owner, &m_tank);
      EXPECT_EQ(shots[i].m_weapon, &m_weapon);
    }
  }
}

// With the variance setting on, each shot gets its own jitter, drawn first for the main shot and
// then for the fan shots from the most negative offset up.
TEST_F(ShotLaunch, VarianceDrawsOneJitterPerShotMainFirst) {
  m_weapon.spawn = 3.0f;
  m_weapon.spread = 10.0f;
  m_weapon.variance = 5.0f;
  plat::Random copy = m_draws;
  const float mainJitter = Jitter(copy, 5.0f);
  const float leftJitter = Jitter(copy, 5.0f);
  const float rightJitter = Jitter(copy, 5.0f);
  Projectile* main = new Projectile;
  ASSERT_TRUE(main->Launch(0.0f, 0.0f, 100.0f, 400.0f, &m_tank, &m_weapon, m_shots.list, true, 1.0f, m_draws));
  ASSERT_EQ(m_shots.Count(), 3);
  EXPECT_EQ(m_shots[2].m_launchAngle, 100.0f + mainJitter);
  // A fan shot's stored angle is its jittered absolute angle minus the aim: (100 + jitter - 10) -
  // 100.
  EXPECT_EQ(m_shots[0].m_launchAngle, (100.0f + leftJitter + -10.0f) - 100.0f);
  EXPECT_EQ(m_shots[1].m_launchAngle, (100.0f + rightJitter + 10.0f) - 100.0f);
  EXPECT_GE(mainJitter, -5.0f);
  EXPECT_LE(mainJitter, 5.0f);
  EXPECT_EQ(m_draws.State(), copy.State());  // three draws, no more
}

// With the setting off but the weapon's variance non-zero, one draw is still used up, so the
// generator's position does not depend on the setting. The angle stays exactly 45.
TEST_F(ShotLaunch, WithoutTheVarianceSettingTheDrawsStillHappen) {
  m_weapon.variance = 5.0f;
  plat::Random copy = m_draws;
  copy.Next();
  Projectile* shot = new Projectile;
  ASSERT_TRUE(shot->Launch(0.0f, 0.0f, 45.0f, 100.0f, &m_tank, &m_weapon, m_shots.list, false, 1.0f, m_draws));
  EXPECT_EQ(shot->m_launchAngle, 45.0f);
  EXPECT_EQ(m_draws.State(), copy.State());
}

// The list is filled to kMaxShots with placeholders and never handed to Shots, so nothing is
// deleted. Launch must refuse before adding anything, the fan shots included.
TEST_F(ShotLaunch, AFullListTakesNoMoreShots) {
  GrowArray<Projectile*> full;
  ASSERT_TRUE(full.SetCapacity(kMaxShots, false));
  full.m_count = kMaxShots;  // placeholders, owned by nobody
  m_weapon.spawn = 3.0f;
  Projectile shot;
  EXPECT_FALSE(shot.Launch(0.0f, 0.0f, 0.0f, 100.0f, &m_tank, &m_weapon, full, false, 1.0f, m_draws));
  EXPECT_EQ(full.m_count, kMaxShots);
}

// ---- Children ------------------------------------------------------------------------------

using ShotChildren = ShotFixture;

// A timed child drops only when the parent is descending, belongs to generation 0, has a positive
// batSec and a timer strictly above it. The rows break each condition in turn, including timer
// equal to batSec.
TEST_F(ShotChildren, ATimedChildDropsFromRestWhileAFirstShotDescends) {
  m_weapon.batSec = 2.0f;
  struct Case {
    u8 descending;
    i32 generation;
    float timer;
    float batSec;
    bool drops;
  };
  const Case cases[] = {
      {1, 0, 2.5f, 2.0f, true},  {0, 0, 2.5f, 2.0f, false}, {1, 1, 2.5f, 2.0f, false},
      {1, 0, 2.0f, 2.0f, false}, {1, 0, 2.5f, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << +c.descending << " " << c.generation << " " << c.timer << " " << c.batSec);
    Shots shots;
    m_weapon.batSec = c.batSec;
    Projectile parent;
    parent.m_weapon = &m_weapon;
    parent.m_owner = &m_tank;
    parent.m_pos = Vec2(20.0f, 8.0f);
    parent.m_descending = c.descending;
    parent.m_generation = c.generation;
    parent.m_timer = c.timer;
    m_tank.m_shots = 0;
    parent.SpawnTimedChild(&m_child, shots.list, false, 1.0f, m_draws);
    ASSERT_EQ(shots.Count(), c.drops ? 1 : 0);
    // Dropping a child resets the parent's timer to 0; otherwise the timer is left alone.
    EXPECT_EQ(parent.m_timer, c.drops ? 0.0f : c.timer);
    if (!c.drops) continue;
    EXPECT_EQ(shots[0].m_weapon, &m_child);
    EXPECT_EQ(shots[0].m_owner, &m_tank);
    EXPECT_EQ(shots[0].m_generation, c.generation + 1);
    EXPECT_EQ(shots[0].m_pos.x, 20.0f);
    EXPECT_EQ(shots[0].m_pos.y, 8.0f);
    EXPECT_EQ(shots[0].m_vel.x, 0.0f);
    EXPECT_EQ(shots[0].m_vel.y, 0.0f);
    // The child starts at rest from the parent's position with launch angle 90, the same direction
    // test 410 shows as +y, and counts as one shot of the owner.
    EXPECT_EQ(shots[0].m_launchAngle, 90.0f);
    EXPECT_EQ(m_tank.m_shots, 1);
  }
  // No child weapon: the shot's own.
  Projectile parent;
  parent.m_weapon = &m_weapon;
  parent.m_owner = &m_tank;
  parent.m_descending = 1;
  parent.m_timer = 3.0f;
  m_weapon.batSec = 2.0f;
  // A null child weapon makes the child use the parent's own weapon.
  parent.SpawnTimedChild(nullptr, m_shots.list, false, 1.0f, m_draws);
  ASSERT_EQ(m_shots.Count(), 1);
  EXPECT_EQ(m_shots[0].m_weapon, &m_weapon);
}

// Four children over 0 to 360 are spaced 90 apart and go down from the start angle: 0, -90, -180,
// -270. Each child is launched with its own fan shot (offset 5) ahead of it, so the list holds
// eight shots. Child speed is 500 / 10 / 2 = 25.
TEST_F(ShotChildren, AClusterGoesOutStepByStepDownFromItsStartAngle) {
  m_weapon.cluNum = 4.0f;
  m_weapon.cluStart = 0.0f;
  m_weapon.cluEnd = 360.0f;
  m_weapon.cluRecurse = 1.0f;
  m_weapon.spawn = 2.0f;  // every child brings a fan shot along
  m_weapon.spread = 5.0f;
  m_tank.m_power = 500.0f;
  m_tank.m_shots = 0;
  Projectile parent;
  parent.m_weapon = &m_weapon;
  parent.m_owner = &m_tank;
  parent.m_pos = Vec2(30.0f, 20.0f);
  parent.SpawnCluster(nullptr, m_shots.list, false, 1.0f, 0.0f, m_draws);
  ASSERT_EQ(m_shots.Count(), 8);
  const float angles[4] = {0.0f, -90.0f, -180.0f, -270.0f};
  for (i32 k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    Projectile& fan = m_shots[2 * k];
    Projectile& child = m_shots[2 * k + 1];
    EXPECT_EQ(child.m_launchAngle, angles[k]);
    EXPECT_EQ(fan.m_launchAngle, 5.0f);
    EXPECT_EQ(child.m_generation, 1);
    EXPECT_EQ(fan.m_generation, 1);
    EXPECT_EQ(child.m_weapon, &m_weapon);
    EXPECT_FLOAT_EQ(child.m_vel.x, SineTable::CosF(angles[k]) * 25.0f);  // half the owner's power
    EXPECT_FLOAT_EQ(child.m_vel.y, SineTable::SinF(angles[k]) * 25.0f);
    EXPECT_EQ(child.m_pos.x, 30.0f);
  }
  EXPECT_EQ(m_tank.m_shots, 4);  // one per child launch
  // Their own clusters stop at the recursion depth.
  const i32 before = m_shots.Count();
  // A generation-1 child with cluRecurse 1 adds nothing.
  m_shots[1].SpawnCluster(nullptr, m_shots.list, false, 1.0f, 0.0f, m_draws);
  EXPECT_EQ(m_shots.Count(), before);
}

TEST_F(ShotChildren, ClusterOffsetAndDeeperGenerations) {
  m_weapon.cluNum = 2.0f;
  m_weapon.cluStart = 45.0f;
  m_weapon.cluEnd = 135.0f;
  m_weapon.cluVariance = 20.0f;
  m_weapon.cluRecurse = 3.0f;
  Projectile parent;
  parent.m_weapon = &m_weapon;
  parent.m_owner = &m_tank;
  parent.m_generation = 2;
  parent.SpawnCluster(nullptr, m_shots.list, false, 1.0f, 0.5f, m_draws);
  ASSERT_EQ(m_shots.Count(), 2);
  // step 45: angles 45 and 0, each moved by 0.5 x 20.
  EXPECT_EQ(m_shots[0].m_launchAngle, 55.0f);
  EXPECT_EQ(m_shots[1].m_launchAngle, 10.0f);
  EXPECT_EQ(m_shots[0].m_generation, 3);
  EXPECT_EQ(m_shots[0].m_weapon, &m_weapon);
}

TEST_F(ShotChildren, NoClusterWithoutChildren) {
  m_weapon.cluNum = 0.0f;
  m_weapon.cluRecurse = 4.0f;
  Projectile parent;
  parent.m_weapon = &m_weapon;
  parent.m_owner = &m_tank;
  const u32 state = m_draws.State();
  parent.SpawnCluster(&m_child, m_shots.list, false, 1.0f, 0.0f, m_draws);
  EXPECT_EQ(m_shots.Count(), 0);
  // No children also means no draws are taken from the generator.
  EXPECT_EQ(m_draws.State(), state);
}

// ---- Motion ---------------------------------------------------------------------------------

using ShotMotion = ShotFixture;

// Update takes the time step, the wind and gravity. Gravity is added to vel.y, then wind × dt: x 5
// + 1 = 6, y 2 + 0.5 = 2.5. The position then moves by the new velocity: 10 + 6 × 0.5 = 13, 10 +
// 2.5 × 0.5 = 11.25. Age and timer both advance by the step.
TEST_F(ShotMotion, GravityThenWindThenPosition) {
  Projectile* shot = Loose(10.0f, 10.0f);
  shot->m_vel = Vec2(5.0f, 0.0f);
  shot->Update(0.5f, Vec2(2.0f, 1.0f), 4.0f);
  EXPECT_EQ(shot->m_vel.x, 6.0f);
  EXPECT_EQ(shot->m_vel.y, 2.5f);  // 0.5 x 4 + 0.5 x 1
  EXPECT_EQ(shot->m_pos.x, 13.0f);
  EXPECT_EQ(shot->m_pos.y, 11.25f);
  EXPECT_EQ(shot->m_prevPos.x, 10.0f);
  EXPECT_EQ(shot->m_descending, 1);
  EXPECT_EQ(shot->m_age, 0.5f);
  EXPECT_EQ(shot->m_timer, 0.5f);
  shot->m_vel = Vec2(0.0f, -20.0f);
  // An upward velocity of -20 is still -18 after gravity, so the shot is no longer descending.
  shot->Update(0.5f, Vec2(), 4.0f);
  EXPECT_EQ(shot->m_descending, 0);
}

TEST_F(ShotMotion, RaysAndBeamsStayButAge) {
  // The two kinds the test name calls rays and beams keep both position and velocity, and they age
  // and never count as descending.
  for (const float kind : {5.0f, 6.0f}) {
    m_weapon.extType = kind;
    Projectile* shot = Loose(10.0f, 10.0f);
    shot->m_vel = Vec2(5.0f, 5.0f);
    shot->Update(0.5f, Vec2(2.0f, 1.0f), 4.0f);
    EXPECT_EQ(shot->m_pos.x, 10.0f);
    EXPECT_EQ(shot->m_pos.y, 10.0f);
    EXPECT_EQ(shot->m_vel.y, 5.0f);
    EXPECT_EQ(shot->m_age, 0.5f);
    EXPECT_EQ(shot->m_descending, 0);
  }
}

TEST_F(ShotMotion, ARiserUndergroundFallsUpwards) {
  m_weapon.extType = static_cast<float>(KindRiser);
  Projectile* shot = Loose(10.0f, 10.0f);
  shot->m_underground = 1;
  // Underground, a riser's gravity is reversed: 0 - 4 × 0.5 = -2. Back above ground the same step
  // brings it to 0.
  shot->Update(0.5f, Vec2(), 4.0f);
  EXPECT_EQ(shot->m_vel.y, -2.0f);
  shot->m_underground = 0;
  shot->Update(0.5f, Vec2(), 4.0f);
  EXPECT_EQ(shot->m_vel.y, 0.0f);
  // Only risers: another kind underground falls as usual.
  m_weapon.extType = static_cast<float>(KindDigger);
  shot->m_underground = 1;
  shot->Update(0.5f, Vec2(), 4.0f);
  EXPECT_EQ(shot->m_vel.y, 2.0f);
}

// ---- Hits and damage ---------------------------------------------------------------------------

using ShotHits = ShotFixture;

// A shot cannot hit its owner while younger than 1 second, so 0.5 misses and 1.0 hits, but an
// enemy can be hit at age 0.
TEST_F(ShotHits, TheOwnTankIsSafeDuringTheFirstSecond) {
  const Vec2 own = m_tank.GetCenterF();
  const Vec2 enemy = m_enemy.GetCenterF();
  Projectile* shot = Loose(own.x, own.y);
  shot->m_age = 0.5f;
  EXPECT_FALSE(shot->HitsTank(m_tank));
  shot->m_age = 1.0f;
  EXPECT_TRUE(shot->HitsTank(m_tank));
  Projectile* young = Loose(enemy.x, enemy.y);
  EXPECT_TRUE(young->HitsTank(m_enemy));
  // Reach: size / 2 + hit radius = 0.5 + 4, strictly.
  young->m_pos = Vec2(enemy.x + 4.49f, enemy.y);
  EXPECT_TRUE(young->HitsTank(m_enemy));
  young->m_pos = Vec2(enemy.x + 4.5f, enemy.y);
  EXPECT_FALSE(young->HitsTank(m_enemy));
}

class ShotDamage : public ShotFixture {
 protected:
  void SetUp() override {
    ShotFixture::SetUp();
    m_weapon.damage = 100.0f;
    m_weapon.radius = 20.0f;
    m_weapon.size = 1.0f;
    // Direct hits reach size / 2 + hit radius = 5.5 from the centre.
    m_enemy.m_hitRadius = 5.0f;  // R = 20 + 5
  }
  // A shot d pixels right of the enemy's centre.
  Projectile* At(float d) {
    const Vec2 c = m_enemy.GetCenterF();
    return Loose(c.x + d, c.y);
  }
};

// Past 5.5 the damage is damage × (1 - d / R) with R = 25, so d 6.25 gives 75 and 18.75 gives 25.
// The owner gets the dealt amount as points and as damage dealt. At exactly R the hit still counts
// and sets the last attacker, and beyond R the tank is not touched.
TEST_F(ShotDamage, FullInsideTheHitDistanceThenFallingToZeroAtTheRadius) {
  struct Case {
    float d;
    i32 dealt;
    bool touched;  // hit counted, last attacker set
  };
  const Case cases[] = {
      {0.0f, 100, true}, {5.5f, 100, true},   // size / 2 + r: still direct
      {6.25f, 75, true}, {12.5f, 50, true}, {18.75f, 25, true},
      {25.0f, 0, true},                       // exactly R: a hit for nothing
      {25.5f, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    m_enemy.m_life = 1000.0f;
    m_enemy.m_lastAttacker = nullptr;
    m_tank.m_hits = m_tank.m_points = m_tank.m_damageDealt = 0;
    EXPECT_EQ(At(c.d)->DamageTank(m_enemy, 1.0f, 0.0f, 0.0f), c.dealt);
    EXPECT_NEAR(m_enemy.m_life, 1000.0f - static_cast<float>(c.dealt), 1e-3f);
    EXPECT_EQ(m_tank.m_points, c.dealt);
    EXPECT_EQ(m_tank.m_damageDealt, c.dealt);
    EXPECT_EQ(m_tank.m_hits, c.touched ? 1 : 0);
    EXPECT_EQ(m_enemy.m_lastAttacker, c.touched ? &m_tank : nullptr);
  }
}

TEST_F(ShotDamage, ExplosionScaleWidensTheBlast) {
  // With scale 2 the expected value is 44.4 truncated to 44.
  EXPECT_EQ(At(25.0f)->DamageTank(m_enemy, 2.0f, 0.0f, 0.0f), 44);  // R 45: 100 x (1 - 25 / 45)
}

// A ray or a beam deals full damage at 200, far past R.
TEST_F(ShotDamage, RaysAndBeamsHitInFullAtAnyDistance) {
  m_weapon.extType = static_cast<float>(KindBeam);
  EXPECT_EQ(At(200.0f)->DamageTank(m_enemy, 1.0f, 0.0f, 0.0f), 100);
  m_weapon.extType = static_cast<float>(KindRay);
  EXPECT_EQ(At(200.0f)->DamageTank(m_enemy, 1.0f, 0.0f, 0.0f), 100);
}

TEST_F(ShotDamage, ATeamMateCostsTheOwnerPointsAndIsNotPushed) {
  m_enemy.m_team = m_tank.m_team;
  // Hurting a team mate returns negative credit and costs the owner points, while damage dealt
  // still rises by the full amount and no push is applied.
  EXPECT_EQ(At(0.0f)->DamageTank(m_enemy, 1.0f, 0.5f, 3.0f), -100);
  EXPECT_EQ(m_tank.m_points, -100);
  EXPECT_EQ(m_tank.m_damageDealt, 100);
  EXPECT_EQ(m_tank.m_hits, 1);
  EXPECT_EQ(m_enemy.m_pushVel.x, 0.0f);
  EXPECT_EQ(m_enemy.m_pushVel.y, 0.0f);
  // The owner's own tank counts as a team mate too.
  m_tank.m_hitRadius = 5.0f;
  const Vec2 own = m_tank.GetCenterF();
  EXPECT_EQ(Loose(own.x, own.y)->DamageTank(m_tank, 1.0f, 0.0f, 0.0f), -100);
}

TEST_F(ShotDamage, AnEnemyIsPushedAwayAndUpByTheCredit) {
  // The expected push fits a direction of (third argument, -1), normalised, times min(credit,
  // 1000) / 1000 × kickback × 60: here 100 / 1000 × 2 × 60 = 12.
  EXPECT_EQ(At(0.0f)->DamageTank(m_enemy, 1.0f, 0.5f, 2.0f), 100);
  Vec2 direction(0.5f, -1.0f);
  direction.Normalize();
  const float s = 0.1f * 2.0f * 60.0f;
  EXPECT_FLOAT_EQ(m_enemy.m_pushVel.x, direction.x * s);
  EXPECT_FLOAT_EQ(m_enemy.m_pushVel.y, direction.y * s);
  EXPECT_EQ(m_enemy.m_pushTime, kPushTime);
  // The push strength stops growing at 1000 points of credit.
  m_weapon.damage = 5000.0f;
  m_enemy.m_life = 10000.0f;
  At(0.0f)->DamageTank(m_enemy, 1.0f, 0.0f, 1.0f);
  Vec2 up(0.0f, -1.0f);
  up.Normalize();
  EXPECT_FLOAT_EQ(m_enemy.m_pushVel.y, up.y * 60.0f);
  // No kickback, no push.
  m_enemy.Push(Vec2(), 0.0f);
  At(0.0f)->DamageTank(m_enemy, 1.0f, 0.5f, 0.0f);
  EXPECT_EQ(m_enemy.m_pushTime, 0.0f);
}

TEST_F(ShotDamage, ShieldArmourAndHazmatStandBetween) {
  m_enemy.m_shield = 300.0f;
  // The shield absorbs the blow first, dropping from 300 to 200 and leaving life untouched. That
  // returns 0 but still counts as a hit.
  EXPECT_EQ(At(0.0f)->DamageTank(m_enemy, 1.0f, 0.0f, 0.0f), 0);
  EXPECT_EQ(m_enemy.m_shield, 200.0f);
  EXPECT_EQ(m_enemy.m_life, 1000.0f);
  EXPECT_EQ(m_tank.m_hits, 1);
  m_enemy.m_shield = 0.0f;
  m_enemy.m_armor = 0.5f;
  m_enemy.m_hazmat = 0.5f;
  // Armour 0.5 halves 100 to 50. Hazmat lowers the damage only once the weapon has irDmg, which
  // gives 100 × 0.5 × 0.5 = 25.
  EXPECT_EQ(At(0.0f)->DamageTank(m_enemy, 1.0f, 0.0f, 0.0f), 50);
  m_weapon.irDmg = 10.0f;  // damage over time
  EXPECT_EQ(At(0.0f)->DamageTank(m_enemy, 1.0f, 0.0f, 0.0f), 25);
}

// With R at zero or below, reached through zero sizes, a negative radius or explosion scale 0,
// nothing is dealt and no hit is counted.
TEST_F(ShotDamage, ABlastWithNoReachHarmsNobody) {
  m_weapon.radius = 0.0f;
  m_weapon.size = 0.0f;
  m_enemy.m_hitRadius = 0.0f;
  EXPECT_EQ(At(3.0f)->DamageTank(m_enemy, 1.0f, 0.0f, 0.0f), 0);
  EXPECT_EQ(m_enemy.m_life, 1000.0f);
  m_weapon.radius = -10.0f;
  EXPECT_EQ(At(1.0f)->DamageTank(m_enemy, 1.0f, 0.0f, 0.0f), 0);
  EXPECT_EQ(At(1.0f)->DamageTank(m_enemy, 0.0f, 0.0f, 0.0f), 0);
  EXPECT_EQ(m_enemy.m_life, 1000.0f);
  EXPECT_EQ(m_tank.m_hits, 0);
}

// ---- Trails and units -----------------------------------------------------------------------------

using ShotTrail = ShotFixture;

// Units add up and only whole ones are returned, keeping the fraction: 0.4, 0.8, then 1.2 gives 1
// and leaves 0.2, and 0.2 + 3.9 = 4.1 gives 4.
TEST_F(ShotTrail, WholeUnitsKeepTheirFraction) {
  Projectile* shot = Loose(0.0f, 0.0f);
  EXPECT_EQ(shot->TakeWholeUnits(0.4f), 0);
  EXPECT_EQ(shot->TakeWholeUnits(0.4f), 0);
  EXPECT_EQ(shot->TakeWholeUnits(0.4f), 1);
  EXPECT_NEAR(shot->m_accumulator, 0.2f, 1e-6f);
  EXPECT_EQ(shot->TakeWholeUnits(3.9f), 4);
}

// The first call only sets the reference point. A point is added only when strictly more than 6
// away; it is stored truncated (16.6 to 16, 20.7 to 20), and the reference becomes the exact
// position.
TEST_F(ShotTrail, PointsAreKeptMoreThanSixPixelsApart) {
  Projectile* shot = Loose(10.5f, 20.7f);
  shot->AddTrailPoint();
  EXPECT_EQ(shot->m_trail.m_count, 0);
  EXPECT_EQ(shot->m_lastTrailPoint.x, 10.5f);
  shot->m_pos = Vec2(16.5f, 20.7f);  // exactly 6
  shot->AddTrailPoint();
  EXPECT_EQ(shot->m_trail.m_count, 0);
  shot->m_pos = Vec2(16.6f, 20.7f);
  shot->AddTrailPoint();
  ASSERT_EQ(shot->m_trail.m_count, 1);
  EXPECT_EQ(shot->m_trail.m_data[0].x, 16);
  EXPECT_EQ(shot->m_trail.m_data[0].y, 20);
  EXPECT_EQ(shot->m_lastTrailPoint.x, 16.6f);
}

// With a bitmap the tail lies back along the velocity. Size 8 at scale 1 puts it 4 behind (16),
// and scale 2 puts it 8 behind (12).
TEST_F(ShotTrail, TailPointIsHalfTheDrawnLengthBehindTheFlight) {
  Surface sprite;
  ASSERT_TRUE(sprite.Create(8, 4));
  m_weapon.size = 8.0f;
  Projectile* shot = Loose(20.0f, 20.0f);
  EXPECT_EQ(shot->GetTailPoint().x, 20.0f);  // no bitmap: the position
  m_weapon.bitmapImage = &sprite;
  shot->m_vel = Vec2(10.0f, 0.0f);
  EXPECT_NEAR(shot->GetTailPoint().x, 16.0f, 1e-4f);
  EXPECT_NEAR(shot->GetTailPoint().y, 20.0f, 1e-4f);
  shot->m_vel = Vec2(0.0f, 10.0f);
  shot->m_scale = 2.0f;
  EXPECT_NEAR(shot->GetTailPoint().x, 20.0f, 1e-4f);
  EXPECT_NEAR(shot->GetTailPoint().y, 12.0f, 1e-4f);
  // Upright sprites: the length follows the longer side.
  ASSERT_TRUE(sprite.Create(4, 8));
  // The upright 4 × 8 sprite brings the tail back only 4, to y 16.
  EXPECT_NEAR(shot->GetTailPoint().y, 16.0f, 1e-4f);
}

// ---- Drawing ------------------------------------------------------------------------------------------

class ShotDrawing : public ShotFixture {
 protected:
  Surface m_target;
  Surface m_sprite;
  static constexpr u16 kSprite = 0x07E0;
  void SetUp() override {
    ShotFixture::SetUp();
    ASSERT_TRUE(m_target.Create(kW, kH));
    m_target.Fill(0x0000);
  }
  void UseSprite(i32 w, i32 h) {
    ASSERT_TRUE(m_sprite.Create(w, h));
    m_sprite.Fill(kSprite);
    m_weapon.bitmapImage = &m_sprite;
  }
  u16 At(i32 x, i32 y) const { return m_target.GetPixel(x, y); }
};

// These names draw a fixed 2 × 2 pattern at the position minus the offset, truncated (18.6 to 18,
// 7.2 to 7), and ignore the sprite. Pixels outside the pattern keep 0x1111.
TEST_F(ShotDrawing, CannonAndShotgunAreFourPixels) {
  for (const char* name : {"Cannon", "Shotgun"}) {
    m_target.Fill(0x1111);
    m_weapon.name = name;
    UseSprite(8, 4);  // not used
    Loose(20.6f, 10.2f)->Draw(m_target, 2, 3, false, false);
    EXPECT_EQ(At(18, 7), 0xC618);
    EXPECT_EQ(At(19, 7), 0x5ACB);
    EXPECT_EQ(At(18, 8), 0x5ACB);
    EXPECT_EQ(At(19, 8), 0x0000);
    EXPECT_EQ(At(20, 7), 0x1111);
    EXPECT_EQ(At(17, 7), 0x1111);
  }
}

// The sprite turns with the velocity: flying along x it reaches 3 right of the centre, and flying
// along y it reaches 3 below instead.
TEST_F(ShotDrawing, TheSpriteTurnsWithTheFlight) {
  UseSprite(8, 4);
  m_weapon.size = 8.0f;
  Projectile* shot = Loose(30.0f, 20.0f);
  shot->m_vel = Vec2(10.0f, 0.0f);
  shot->Draw(m_target, 0, 0, false, false);
  EXPECT_EQ(At(33, 20), kSprite);
  EXPECT_EQ(At(30, 23), 0x0000);
  m_target.Fill(0x0000);
  shot->m_vel = Vec2(0.0f, 10.0f);
  shot->Draw(m_target, 0, 0, false, false);
  EXPECT_EQ(At(30, 23), kSprite);
  EXPECT_EQ(At(33, 20), 0x0000);
  // Half the size, half the drawn length.
  m_target.Fill(0x0000);
  m_weapon.size = 4.0f;
  shot->m_vel = Vec2(10.0f, 0.0f);
  shot->Draw(m_target, 0, 0, false, false);
  EXPECT_EQ(At(33, 20), 0x0000);
  EXPECT_EQ(At(31, 20), kSprite);
}

// A 2 × 2 sprite covers (29, 19) to (30, 20) around the position.
TEST_F(ShotDrawing, ATinySpriteIsBlittedUnturned) {
  UseSprite(2, 2);
  Loose(30.0f, 20.0f)->Draw(m_target, 0, 0, false, false);
  EXPECT_EQ(At(29, 19), kSprite);
  EXPECT_EQ(At(30, 20), kSprite);
  EXPECT_EQ(At(31, 20), 0x0000);
}

// Without a bitmap the shot draws nothing unless the first flag is set. With it, a ring of radius
// 3 appears in black and one of radius 4 in white, and the centre keeps its colour.
TEST_F(ShotDrawing, NoBitmapDrawsOnlyTheRing) {
  m_weapon.size = 6.0f;
  Loose(30.0f, 20.0f)->Draw(m_target, 0, 0, false, false);
  for (i32 i = 0; i < m_target.width * m_target.height; ++i) ASSERT_EQ(m_target.pixels[i], 0x0000);
  m_target.Fill(0x1111);
  Loose(30.0f, 20.0f)->Draw(m_target, 0, 0, true, false);
  EXPECT_EQ(At(33, 20), 0x0000);  // radius 3 in black
  EXPECT_EQ(At(34, 20), 0xFFFF);  // radius 4 in white
  EXPECT_EQ(At(30, 20), 0x1111);
}

// Both kinds are drawn from the tank's muzzle along the barrel, whatever the shot's position, and
// drawing leaves m_pos unchanged. Only the ray repeats the sprite all the way to (63, 25).
TEST_F(ShotDrawing, BeamFollowsTheBarrelAndARayRepeatsToTheEdge) {
  UseSprite(8, 2);
  m_tank.m_angle = 0.0f;  // muzzle (22, 25.5), barrel to the right
  for (const WeaponKind kind : {KindBeam, KindRay}) {
    SCOPED_TRACE(kind);
    m_target.Fill(0x0000);
    m_weapon.extType = static_cast<float>(kind);
    Projectile* shot = Loose(5.0f, 5.0f);  // where the shot is does not matter
    shot->Draw(m_target, 0, 0, false, false);
    EXPECT_EQ(At(24, 25), kSprite);
    EXPECT_EQ(At(29, 25), kSprite);
    EXPECT_EQ(At(40, 25), kind == KindRay ? kSprite : 0x0000);
    EXPECT_EQ(At(63, 25), kind == KindRay ? kSprite : 0x0000);
    EXPECT_EQ(At(5, 5), 0x0000);
    EXPECT_EQ(shot->m_pos.x, 5.0f);
  }
}

// Consecutive trail points pair up into dashes (2 to 12, 22 to 32), with no line across the gap
// between pairs. The y offset of 2 moves them to row 8, and a glow of one in-between colour lies
// one row above and below, with nothing two rows away.
TEST_F(ShotDrawing, TrailsAreDashesWithAGlow) {
  Projectile* shot = Loose(0.0f, 0.0f);
  for (const i32 x : {2, 12, 22, 32}) shot->m_trail.Add(TrailPoint{x, 10});
  shot->DrawTrail(m_target, 0, 2, 0xFFFF);
  EXPECT_EQ(At(6, 8), 0xFFFF);    // first dash, 2..12
  EXPECT_EQ(At(26, 8), 0xFFFF);   // second dash, 22..32
  EXPECT_EQ(At(17, 8), 0x0000);   // the gap between them
  const u16 glow = At(6, 7);
  EXPECT_NE(glow, 0x0000);
  EXPECT_NE(glow, 0xFFFF);
  EXPECT_EQ(At(6, 9), glow);
  EXPECT_EQ(At(6, 6), 0x0000);
}

}  // namespace
}  // namespace tank_test
