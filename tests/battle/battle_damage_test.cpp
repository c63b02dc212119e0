// Damage and its consequences: beams and rays, the credit for damage, the
// radiation ticks, explosions' reach over crates, heat haze, tank explosions.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "battle/float_to_int.h"
#include "battle_fixture.h"
#include "battle_probe.h"

namespace battle_test {
namespace {

struct SegmentCase {
  Vec2 p, a, b;
  bool ok;
  float d2;
};

TEST(SegmentDistance, MeasuresToTheFootOfThePerpendicularOnly) {
  const SegmentCase cases[] = {
      {{5, 3}, {0, 0}, {10, 0}, true, 9.0f},
      {{5, -4}, {0, 0}, {10, 0}, true, 16.0f},
      {{0, 2}, {0, 0}, {10, 0}, true, 4.0f},     // the foot at a
      {{-1, 2}, {0, 0}, {10, 0}, false, 0.0f},   // t < 0
      {{11, 2}, {0, 0}, {10, 0}, false, 0.0f},   // t > 1
      {{3, 3}, {2, 2}, {2, 2}, false, 0.0f},     // a = b
      {{3, 3}, {2, 2}, {2.05f, 2}, false, 0.0f}, // shorter than 0.1
      {{0, 0}, {-3, 3}, {3, 3}, true, 9.0f},
  };
  for (const SegmentCase& c : cases) {
    float d2 = -1.0f;
    EXPECT_EQ(SegmentDistanceSquared(c.p, c.a, c.b, d2), c.ok);
    if (c.ok) {
      EXPECT_FLOAT_EQ(d2, c.d2);
    }
  }
}

class Damage : public BattleFixture {
 protected:
  Tank* m_a = nullptr;
  Tank* m_b = nullptr;

  void SetUp() override {
    BattleFixture::SetUp();
    m_a = AddTank(1, 30.0f, 0, "A");
    m_b = AddTank(2, 150.0f, 0, "B");
    Match().m_kickback = 0;
    m_settings.m_variance = 0;
  }
  Surface& Mask(i32 w, i32 h) {
    Surface& mask = m_host.AddImage("weapons\\mask.bmp", w, h, 0x0000);  // black cuts land
    return mask;
  }
};

TEST_F(Damage, ABeamHitsEachTankOnceAndNeverItsOwner) {
  WeaponDef& w = AddWeapon("Beam", KindBeam, "Beam");
  Projectile* shot = AddShot(w, m_a, 0.0f, 0.0f, 0.0f, 0.0f);
  GrowArray<Tank*> remaining;
  remaining.Add(m_a);
  remaining.Add(m_b);
  const Vec2 c = m_b->GetCenterF();
  const i32 y = TruncToInt(c.y);
  m_battle.BeamDamage(remaining, shot, 0, y, 200, y, 2);  // passes both tanks
  m_battle.BeamDamage(remaining, shot, 100, y, 200, y, 2);
  EXPECT_FLOAT_EQ(m_a->m_life, 1000.0f);
  EXPECT_FLOAT_EQ(m_b->m_life, 900.0f);  // full damage once
  ASSERT_EQ(remaining.m_count, 1);
  EXPECT_EQ(remaining.m_data[0], m_a);
  EXPECT_EQ(m_host.EventsOf(EventDamage).size(), 1u);
}

TEST_F(Damage, ARayCutsAlongTheBarrelUntilItLeavesTheLand) {
  WeaponDef& w = AddWeapon("Ray", KindRay, "Beam");
  Projectile* shot = AddShot(w, m_a, 0.0f, 0.0f, 0.0f, 0.0f);
  Surface& mask = Mask(10, 4);
  // Level with the ground's top rows, aimed right (barrel drawing angle 0).
  m_battle.FireBeam(shot, &mask, 40, kGround + 1, 0.0f, 2.0f, 0.0f, 1.0f, true);
  const Landscape& land = Probe(m_battle).m_landscape;
  for (i32 x = 45; x < kLandW; x += 10) EXPECT_GT(land.m_tops.m_data[x], kGround + 1) << x;
  EXPECT_EQ(land.m_tops.m_data[20], kGround);  // behind the muzzle
  EXPECT_LT(m_b->m_life, 1000.0f);
  EXPECT_FLOAT_EQ(m_a->m_life, 1000.0f);
}

// A ray hurts along the line it cuts, however shallow: its points were cut
// to whole pixels step after step, and a step of less than a pixel up or
// down was no step at all, so a ray aimed straight at a tank across a wide
// land kept its muzzle's row and passed above or below it.
TEST_F(Damage, AShallowRayHurtsAlongTheLineItCutsAcrossAWideLand) {
  constexpr i32 kWide = 1000;
  tank_test::MakeLand(Probe(m_battle).m_landscape, kWide, kLandH, kGround);
  WeaponDef& w = AddWeapon("Ray", KindRay, "Beam");
  Surface& mask = Mask(10, 4);
  struct Case {
    const char* what;
    float targetX;
    i32 startX;
    float rise;  // how far above the target's centre the ray starts
  };
  const Case cases[] = {
      {"right and down", 950.0f, 40, 20.0f},
      {"left and up", 50.0f, 960, -15.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_b->m_life = 1000.0f;
    m_b->m_pos.x = c.targetX;
    m_b->UpdateTurretPivot();
    m_a->m_pos.x = static_cast<float>(c.startX);
    Projectile* shot = AddShot(w, m_a, 0.0f, 0.0f, 0.0f, 0.0f);
    const Vec2 to = m_b->GetCenterF();
    const i32 y0 = TruncToInt(to.y - c.rise);
    // The barrel drawing angle counts up from the right, counter-clockwise.
    const float angle = std::atan2(-(to.y - static_cast<float>(y0)), to.x - static_cast<float>(c.startX)) * 57.29578f;
    m_battle.FireBeam(shot, &mask, c.startX, y0, 0.0f, 2.0f, angle, 1.0f, true);
    EXPECT_LT(m_b->m_life, 1000.0f) << "angle " << angle;
    m_battle.ClearShots();
  }
}

// A ray reaches every tank on its line across the land, wrecks too: they
// are hurt no more, and earn the shooter neither points nor hits. (They
// did, and rays measured most of their damage on wrecks.) A shell's blast
// on a wreck is the same.
TEST_F(Damage, WrecksOnTheLineOfFireScoreNothing) {
  WeaponDef& w = AddWeapon("Ray", KindRay, "Beam");
  Projectile* shot = AddShot(w, m_a, 0.0f, 0.0f, 0.0f, 0.0f);
  Tank* wreck = AddTank(3, 90.0f, 0, "Wreck");
  wreck->m_dead = 1;
  wreck->m_life = 0.0f;
  wreck->m_shield = 50.0f;
  GrowArray<Tank*> remaining;
  for (Tank* t : {m_a, wreck, m_b}) remaining.Add(t);
  const i32 y = TruncToInt(m_b->GetCenterF().y);
  m_battle.BeamDamage(remaining, shot, 0, y, 200, y, 40);  // wide enough for all three
  EXPECT_FLOAT_EQ(m_b->m_life, 900.0f);
  EXPECT_FLOAT_EQ(wreck->m_shield, 50.0f);
  EXPECT_EQ(wreck->m_lastAttacker, nullptr);
  EXPECT_EQ(m_a->m_points, 100);
  EXPECT_EQ(m_a->m_hits, 1);
  EXPECT_EQ(m_a->m_damageDealt, 100);
  EXPECT_EQ(m_host.EventsOf(EventDamage).size(), 1u);
  EXPECT_EQ(m_battle.ShotHitsTank(*shot, *wreck, 1.0f), 0);
  EXPECT_EQ(m_a->m_hits, 1);
}

TEST_F(Damage, ABeamCutsOneMaskLength) {
  WeaponDef& w = AddWeapon("Beam", KindBeam, "Beam");
  Projectile* shot = AddShot(w, m_a, 0.0f, 0.0f, 0.0f, 0.0f);
  Surface& mask = Mask(10, 4);
  m_battle.FireBeam(shot, &mask, 40, kGround + 1, 0.0f, 2.0f, 0.0f, 1.0f, false);
  const Landscape& land = Probe(m_battle).m_landscape;
  EXPECT_GT(land.m_tops.m_data[45], kGround + 1);
  EXPECT_EQ(land.m_tops.m_data[60], kGround);
  EXPECT_FLOAT_EQ(m_b->m_life, 1000.0f);
}

// A ray without a mask, or one too small to move a pixel per step, cuts
// and hits nothing and returns.
TEST_F(Damage, ARayWithoutAUsableMaskEnds) {
  WeaponDef& w = AddWeapon("Ray", KindRay, "Beam");
  Projectile* shot = AddShot(w, m_a, 0.0f, 0.0f, 0.0f, 0.0f);
  m_battle.FireBeam(shot, nullptr, 40, kGround + 1, 0.0f, 0.0f, 0.0f, 1.0f, true);
  Surface& tiny = Mask(1, 1);
  m_battle.FireBeam(shot, &tiny, 40, kGround + 1, 0.0f, 0.0f, 0.0f, 0.4f, true);
  EXPECT_FLOAT_EQ(m_b->m_life, 1000.0f);
  // A shot of that weapon explodes after its charge, as any other.
  w.rayMaskImage = nullptr;
  shot->m_age = 10.5f;
  m_battle.StepProjectiles(0.05f);
  EXPECT_EQ(Probe(m_battle).m_shots.m_count, 0);
}

struct CreditCase {
  const char* name;
  bool sameTeam;
  i32 dealt;
  float wantChange;
};

TEST_F(Damage, DamageEarnsCreditsOnlyAgainstAnotherTeam) {
  m_settings.m_creditDamage = 2.0f;
  Tank* mate = AddTank(1, 100.0f, 0, "Mate");
  const CreditCase cases[] = {
      {"enemy", false, 150, 300.0f},
      {"team mate (credited negative)", true, -150, 0.0f},
      {"team mate, positive", true, 150, -300.0f},
      {"nothing dealt", false, 0, 0.0f},
  };
  for (const CreditCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_a->m_credits = 1000.0f;
    m_battle.CreditDamage(m_a, c.sameTeam ? mate : m_b, c.dealt);
    EXPECT_FLOAT_EQ(m_a->m_credits, 1000.0f + c.wantChange);
  }
  m_battle.CreditDamage(nullptr, m_b, 100);  // no attacker: nothing
  const std::vector<BattleEvent> credits = m_host.EventsOf(EventCredits);
  ASSERT_EQ(credits.size(), 2u);
  EXPECT_EQ(credits[0].reason, CreditForDamage);
  EXPECT_FLOAT_EQ(credits[0].value, 300.0f);
}

class Hazards : public Damage {
 protected:
  // One grain of the owner's under the tank, 5 damage per game second.
  void Grain(Tank* owner, const Tank& under) {
    HazardZone grain;
    grain.x = under.m_pos.x;
    grain.y = under.m_pos.y;
    grain.life = 1000.0f;
    grain.damageRate = 5.0f;
    grain.owner = owner;
    Probe(m_battle).m_landscape.m_hazards.Add(grain);
  }
};

TEST_F(Hazards, TickOncePerRealSecond) {
  Grain(m_a, *m_b);
  const float scale = Match().m_updateScale;  // 8 game seconds per real second
  m_battle.TickHazards(scale * 0.5f);
  EXPECT_FLOAT_EQ(m_b->m_life, 1000.0f);
  m_battle.TickHazards(scale * 0.5f);
  EXPECT_FLOAT_EQ(m_b->m_life, 1000.0f - scale * 5.0f);
  EXPECT_EQ(m_b->m_lastAttacker, m_a);
  EXPECT_EQ(m_a->m_points, TruncToInt(scale * 5.0f));
  m_battle.TickHazards(scale * 0.99f);
  EXPECT_FLOAT_EQ(m_b->m_life, 1000.0f - scale * 5.0f);
}

TEST_F(Hazards, HazmatHalvesTheDamage) {
  Grain(m_a, *m_b);
  m_b->m_hazmat = 0.5f;
  m_battle.TickHazards(Match().m_updateScale);
  EXPECT_FLOAT_EQ(m_b->m_life, 1000.0f - Match().m_updateScale * 2.5f);
}

// A's direct hit of 300 is credited when it lands; B's grain then earns B
// the grain's damage alone, not A's hit as well.
TEST_F(Hazards, ATickCreditsOnlyTheDamageOfTheGrains) {
  WeaponDef& w = AddWeapon("Shell", KindPlain, "Shell");
  w.damage = 300.0f;
  Tank* c = AddTank(3, 100.0f, 0, "C");
  Projectile* shot = AddShot(w, m_a, c->GetCenterF().x, c->GetCenterF().y, 0.0f, 0.0f);
  m_battle.ShotHitsTank(*shot, *c, 0.0f);
  EXPECT_EQ(m_a->m_points, 300);
  Grain(m_b, *c);
  const float creditsB = m_b->m_credits;
  m_battle.TickHazards(Match().m_updateScale);
  const i32 grain = TruncToInt(Match().m_updateScale * 5.0f);
  EXPECT_EQ(m_b->m_points, grain);
  EXPECT_FLOAT_EQ(m_b->m_credits, creditsB + static_cast<float>(grain));
  EXPECT_EQ(m_a->m_points, 300);
  EXPECT_FLOAT_EQ(c->m_life, 1000.0f - 300.0f - static_cast<float>(grain));
}

TEST_F(Hazards, ATeamMatesGrainCostsPointsAndEarnsNothing) {
  Tank* mate = AddTank(1, 100.0f, 0, "Mate");
  Grain(m_a, *mate);
  const float credits = m_a->m_credits;
  m_battle.TickHazards(Match().m_updateScale);
  EXPECT_EQ(m_a->m_points, -TruncToInt(Match().m_updateScale * 5.0f));
  EXPECT_FLOAT_EQ(m_a->m_credits, credits);
}

TEST_F(Hazards, ShowPointsShowsTheTickAsANumber) {
  m_settings.m_showPoints = 1;
  Grain(m_a, *m_b);
  m_battle.TickHazards(Match().m_updateScale);
  ASSERT_EQ(Probe(m_battle).m_floatingTexts.m_numbers.m_count, 1);
  EXPECT_EQ(Probe(m_battle).m_floatingTexts.m_numbers.m_data[0].value, TruncToInt(Match().m_updateScale * 5.0f));
  EXPECT_EQ(m_b->m_pendingDamage, 0);
}

TEST_F(Hazards, NothingTicksOnceTheBattleHasEnded) {
  Grain(m_a, *m_b);
  Match().endGameEvent = 1;
  m_battle.TickHazards(Match().m_updateScale * 3.0f);
  EXPECT_FLOAT_EQ(m_b->m_life, 1000.0f);
}

TEST_F(Damage, AnExplosionTakesTheCratesWithinItsReach) {
  Match().m_objectSize = 10.0f;
  const float r = 20.0f;
  Crate inside;
  inside.x = 100.0f + r + 0.5f * 10.0f;
  inside.y = 50.0f;
  inside.id = 1;
  Crate outside = inside;
  outside.x = 100.0f - r - 0.7f * 10.0f;
  outside.id = 2;
  Probe(m_battle).m_crates.Add(inside);
  Probe(m_battle).m_crates.Add(outside);
  m_battle.ExplodeAt(100, 50, r, 0.0f, 0.0f, true);
  EXPECT_EQ(Probe(m_battle).m_crates.m_count, 2);  // kept while the crates are walked
  m_host.networkGame = true;
  m_battle.ExplodeAt(100, 50, r, 0.0f, 0.0f, false);
  ASSERT_EQ(Probe(m_battle).m_crates.m_count, 1);
  EXPECT_EQ(Probe(m_battle).m_crates.m_data[0].id, 2);
  ASSERT_EQ(m_host.Taken().items.size(), 1u);
  EXPECT_EQ(m_host.Taken().items[0].first, kItemRemove);
  EXPECT_EQ(m_host.Taken().items[0].second.id, 1);
}

TEST_F(Damage, ANukeLeavesAHeatHazeThatAgesWhateverTheSwitches) {
  m_host.AddImage("effects\\explosion1.bmp", 8, 8, 0x8410);
  WeaponDef& nuke = AddWeapon("Nuke", KindPlain, "NUKE");
  m_settings.m_overlayOn = 0;
  m_battle.AddExplosionEffects(Vec2(100.0f, 50.0f), &nuke);
  EXPECT_EQ(Probe(m_battle).m_explosionSprites.m_count, 0);
  m_settings.m_overlayOn = 1;
  m_battle.AddExplosionEffects(Vec2(100.0f, 50.0f), &nuke);
  ASSERT_EQ(Probe(m_battle).m_explosionSprites.m_count, 1);
  const FloatingSprite& sprite = *Probe(m_battle).m_explosionSprites.m_data[0];
  EXPECT_FLOAT_EQ(sprite.life, Match().m_updateScale * 2.5f);
  EXPECT_FLOAT_EQ(sprite.width, 80.0f);  // 200 x 0.15625 = 31, raised to 80
  EXPECT_NE(m_battle.UnsettledConditions() & SettleSprites, 0u);
  // The flares switch goes off while it lives: it still ages away.
  m_settings.m_flaresOn = 0;
  Probe(m_battle).m_currentTank = 0;
  const i32 frames = RunFrames(1.0f / 30.0f, 200, [&] { return Probe(m_battle).m_explosionSprites.m_count == 0; });
  EXPECT_NEAR(frames, 75, 1);  // 2.5 real seconds
}

TEST_F(Damage, ATankExplosionKillsAndStopsIt) {
  m_b->m_moveTime = 3.0f;
  m_b->m_lastAttacker = m_a;
  m_battle.ExplodeTank(m_b);
  EXPECT_EQ(m_b->m_dead, 1);
  EXPECT_FLOAT_EQ(m_b->m_moveTime, 0.0f);
  EXPECT_EQ(m_host.CountSound("tank explode.wav"), 1);
  const std::vector<BattleEvent> deaths = m_host.EventsOf(EventDeath);
  ASSERT_EQ(deaths.size(), 1u);
  EXPECT_EQ(deaths[0].tank, m_b);
  EXPECT_EQ(deaths[0].other, m_a);
}

TEST_F(Damage, TheLosersExplodeOncePerCall) {
  Tank* mate = AddTank(1, 60.0f, 0, "A2");
  Tank* c = AddTank(3, 100.0f, 0, "C");
  m_battle.ExplodeLosers();  // no winner: nothing
  EXPECT_EQ(m_b->m_dead, 0);
  Probe(m_battle).m_winner = m_a;
  m_battle.ExplodeLosers();
  m_battle.ExplodeLosers();
  EXPECT_EQ(m_a->m_dead, 0);
  EXPECT_EQ(mate->m_dead, 0);
  EXPECT_EQ(m_b->m_dead, 1);
  EXPECT_EQ(c->m_dead, 1);
  EXPECT_EQ(m_host.CountSound("tank explode.wav"), 2 + 2 * 2);
  EXPECT_EQ(m_host.EventsOf(EventDeath).size(), 2u);
}

}  // namespace
}  // namespace battle_test
