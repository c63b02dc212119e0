// The computer player: its search finds shots the real projectile step then
// lands on the target; the windows it searches; the angle error of each
// level; its choice of weapon, item and target; sentries; moving; the shot
// prediction and the aim preview.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "battle_probe.h"

namespace battle_test {
namespace {

constexpr float kScale = 8.0f;

class ComputerPlayer : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    m_settings.m_variance = 0;
    m_settings.m_matchState.m_gameType = GameDeathmatch;
    m_settings.m_matchState.m_currentRound = 2;  // no first-round care
    Probe(m_battle).m_windVector = Vec2();
  }

  // A land `width` wide with its surface at kGround, and a screen over it
  // (a shot may climb four screen heights above it).
  void Widen(i32 width, i32 screenHeight = kLandH + 16) {
    tank_test::MakeLand(Probe(m_battle).m_landscape, width, kLandH, kGround);
    m_battle.SetScreenLayout(320, screenHeight, 16);
  }

  // Flies every shot through the real projectile step, frames of dt at the
  // scale, until none is left (or a minute of game time).
  void FlyShots() {
    const float T = kDt * kScale;
    for (i32 frame = 0; frame < 60 * 30 && Probe(m_battle).m_shots.m_count > 0; ++frame)
      for (i32 step = 0; step < 20; ++step) m_battle.StepProjectiles(T * 0.05f);
  }

  // Runs the computer's turn with the tank current and everything at rest.
  void Think(Tank* t) {
    Probe(m_battle).m_currentTank = Probe(m_battle).m_tanks.Find(t);
    Match().m_turnPhase = TurnAiming;
    m_battle.UpdateComputerPlayer();
  }
};

// Far targets too: the steep windows carry 1,400 px at most, and a land
// three wide screens across puts tanks 2,000 px apart and more; the search
// tried no flatter full-power shot and settled for its nearest miss.
TEST_F(ComputerPlayer, TheShotItFindsHitsThroughTheRealProjectileStep) {
  WeaponDef& shell = *m_shell;
  shell.radius = 2.0f;  // barely more than the hit itself
  struct Case {
    const char* what;
    float shooterX, targetX;
    bool relative;
    float hull;
    i32 landWidth;
  };
  const Case cases[] = {
      {"target right", 90.0f, 390.0f, false, 270.0f, 480},
      {"target left", 390.0f, 90.0f, false, 270.0f, 480},
      {"target right, relative turrets", 90.0f, 390.0f, true, 270.0f, 480},
      {"target left, relative turrets on a slope", 390.0f, 90.0f, true, 262.0f, 480},
      {"target far right, beyond the steep windows", 60.0f, 1760.0f, false, 270.0f, 1900},
      {"target far left, relative turrets", 1840.0f, 140.0f, true, 270.0f, 1900},
      {"target far right, power 1,000 nearly flat out", 30.0f, 1980.0f, false, 270.0f, 2040},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Widen(c.landWidth, 240);
    m_battle.DeleteAllTanks();
    m_battle.ClearShots();
    Tank* shooter = AddTank(1, c.shooterX, 0.0f, 10);
    Tank* target = AddTank(2, c.targetX, 0.0f, 10);
    shooter->SetRelativeAim(c.relative);
    shooter->m_hullAngle = c.hull;
    shooter->UpdateTurretPivot();
    shooter->m_angle = c.relative ? 0.0f : 270.0f;
    shooter->m_power = 100.0f;
    ASSERT_TRUE(m_battle.SearchShot(shooter, target));
    Match().m_turnPhase = TurnFiring;
    ASSERT_NE(m_battle.FireWeapon(shooter, &shell, true), nullptr);
    FlyShots();
    EXPECT_LT(target->m_life, target->m_maxLife) << "angle " << shooter->m_angle << " power " << shooter->m_power;
  }
}

TEST_F(ComputerPlayer, AnAimThatHitsAlreadyIsKeptWithoutASearch) {
  Widen(480);
  Tank* shooter = AddTank(1, 90.0f, 0.0f, 10);
  Tank* target = AddTank(2, 390.0f, 0.0f, 10);
  shooter->m_angle = 270.0f;
  shooter->m_power = 100.0f;
  ASSERT_TRUE(m_battle.SearchShot(shooter, target));
  const float angle = shooter->m_angle;
  const float power = shooter->m_power;
  const u32 before = Probe(m_battle).m_shotSimulations;
  GrowArray<ShotCandidate> candidates;
  m_battle.BuildShotCandidates(shooter, target, candidates);
  EXPECT_EQ(Probe(m_battle).m_shotSimulations - before, 1u);
  ASSERT_EQ(candidates.m_count, 1);
  EXPECT_FLOAT_EQ(candidates.m_data[0].power, power);
  ASSERT_EQ(candidates.m_data[0].hits.m_count, 1);
  EXPECT_EQ(candidates.m_data[0].hits.m_data[0], static_cast<i32>(angle));
}

TEST_F(ComputerPlayer, WithoutAHitEveryWindowIsSearchedTiltedTowardTheTarget) {
  Widen(480);
  struct Case {
    const char* what;
    float targetX;
    std::vector<i32> centres;  // the table's windows, after the one around the aim
  };
  const Case cases[] = {
      {"target left", 90.0f,
       {250, 250, 250, 240, 230, 225, 240, 250, 235, 255, 235, 235, 260, 255, 260, 255, 225, 225, 225, 225, 225,
        225}},
      {"target right", 390.0f,
       {290, 290, 290, 300, 310, 315, 300, 290, 305, 285, 305, 305, 280, 285, 280, 285, 315, 315, 315, 315, 315,
        315}},
  };
  // The steep windows, then powers 500 to 1,000 about the angle of longest carry.
  const std::vector<i32> windows = {20, 20, 20, 30, 40, 45, 30, 20, 35, 15, 35, 35, 10, 15, 10, 15,
                                    45, 45, 45, 45, 45, 45};
  const std::vector<float> reachPowers = {500.0f, 600.0f, 700.0f, 800.0f, 900.0f, 1000.0f};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_battle.DeleteAllTanks();
    Tank* shooter = AddTank(1, 240.0f, 0.0f, 10);
    Tank* target = AddTank(2, c.targetX, 0.0f, 10);
    target->m_pos.y = static_cast<float>(kGround + 30);  // buried deep: nothing reaches it
    shooter->m_angle = 200.5f;
    shooter->m_power = 321.0f;
    const u32 before = Probe(m_battle).m_shotSimulations;
    GrowArray<ShotCandidate> candidates;
    m_battle.BuildShotCandidates(shooter, target, candidates);
    ASSERT_EQ(candidates.m_count, 23);
    EXPECT_EQ(candidates.m_data[0].centre, 200);
    EXPECT_EQ(candidates.m_data[0].window, 45);
    EXPECT_FLOAT_EQ(candidates.m_data[0].power, 321.0f);
    std::vector<i32> centres, sizes;
    for (i32 i = 1; i < candidates.m_count; ++i) {
      centres.push_back(candidates.m_data[i].centre);
      sizes.push_back(candidates.m_data[i].window);
      EXPECT_EQ(candidates.m_data[i].hits.m_count, 0);
      EXPECT_TRUE(candidates.m_data[i].nearMiss);
    }
    EXPECT_EQ(centres, c.centres);
    EXPECT_EQ(sizes, windows);
    for (size_t i = 0; i < reachPowers.size(); ++i)
      EXPECT_FLOAT_EQ(candidates.m_data[17 + i].power, reachPowers[i]);
    // The current aim, then every whole angle of each window from
    // centre - w/2 up to but not including centre + w/2.
    EXPECT_EQ(Probe(m_battle).m_shotSimulations - before, 1u + 44u + 388u + 6u * 44u);
    // The tank's aim is given back.
    EXPECT_FLOAT_EQ(shooter->m_angle, 200.5f);
    EXPECT_FLOAT_EQ(shooter->m_power, 321.0f);
    // Without a hit, SearchShot takes the nearest miss.
    EXPECT_FALSE(m_battle.SearchShot(shooter, target));
    const ShotCandidate* nearest = &candidates.m_data[0];
    for (i32 i = 1; i < candidates.m_count; ++i)
      if (candidates.m_data[i].bestMissSquared < nearest->bestMissSquared) nearest = &candidates.m_data[i];
    EXPECT_FLOAT_EQ(shooter->m_angle, static_cast<float>(nearest->bestAngle));
    EXPECT_FLOAT_EQ(shooter->m_power, nearest->power);
  }
}

TEST_F(ComputerPlayer, TheSearchTakesTheLeastPowerThatHits) {
  Widen(480);
  Tank* shooter = AddTank(1, 90.0f, 0.0f, 10);
  Tank* target = AddTank(2, 250.0f, 0.0f, 10);
  shooter->m_angle = 180.0f;  // away from the target
  shooter->m_power = 900.0f;
  GrowArray<ShotCandidate> candidates;
  m_battle.BuildShotCandidates(shooter, target, candidates);
  ASSERT_GT(candidates.m_count, 1);
  const ShotCandidate& last = candidates.m_data[candidates.m_count - 1];
  ASSERT_GT(last.hits.m_count, 0);
  for (i32 i = 0; i + 1 < candidates.m_count; ++i) EXPECT_EQ(candidates.m_data[i].hits.m_count, 0);
  ASSERT_TRUE(m_battle.SearchShot(shooter, target));
  EXPECT_FLOAT_EQ(shooter->m_power, last.power);
  EXPECT_FLOAT_EQ(shooter->m_angle, static_cast<float>(last.hits.m_data[0]));
}

TEST_F(ComputerPlayer, TheAngleErrorShrinksWithTheLevel) {
  // Alone on its team and with no enemy the tank keeps its aim: what moves
  // it is the error alone.
  struct Case {
    i32 level;
    float low, high;
  };
  const Case cases[] = {{1, 1.8f, 7.2f}, {5, 1.0f, 4.0f}, {9, 0.2f, 0.8f}, {10, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    m_battle.DeleteAllTanks();
    m_settings.m_difficulty = c.level;
    Tank* t = AddTank(1, 100.0f, 0.0f, c.level);
    t->m_inventory.Add(m_shell);
    float least = 1000.0f, most = 0.0f;
    i32 negative = 0;
    for (i32 i = 0; i < 1000; ++i) {
      t->m_angle = 300.0f;
      Think(t);
      ASSERT_EQ(Match().m_turnPhase, TurnCountdown);
      const float error = t->m_angle - 300.0f;
      least = std::min(least, std::fabs(error));
      most = std::max(most, std::fabs(error));
      negative += error < 0.0f ? 1 : 0;
    }
    EXPECT_GE(least, c.low - 1e-4f);
    EXPECT_LE(most, c.high + 1e-4f);
    if (c.level < 10) {
      EXPECT_LT(least, c.low + 0.05f * (c.high - c.low));
      EXPECT_GT(most, c.high - 0.05f * (c.high - c.low));
      EXPECT_NEAR(negative, 500, 60);
    }
  }
}

TEST_F(ComputerPlayer, WeaponChoiceFollowsTheRules) {
  WeaponDef& gun = Add("Gun", 100.0f);
  WeaponDef& doom = Add("Doom", 100.0f, KindDeath, "Death");
  WeaponDef& repair = Add("Repair", 100.0f, KindRepair, "Utility", 300.0f);
  m_settings.m_difficulty = 5;
  struct Case {
    const char* what;
    std::vector<WeaponDef*> items;
    float life;
    const WeaponDef* want;
  };
  const Case cases[] = {
      {"only the Shell", {m_shell}, 1000.0f, m_shell},
      {"a death weapon is never taken", {m_shell, &doom}, 1000.0f, m_shell},
      {"the other weapon", {m_shell, &gun}, 1000.0f, &gun},
      {"repair below max - 0.7 x its amount", {&repair, &gun}, 789.0f, &repair},
      {"no repair at max - 0.7 x its amount", {&repair, &gun}, 790.0f, &gun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (i32 run = 0; run < 20; ++run) {
      m_battle.DeleteAllTanks();
      Tank* t = AddTank(1, 100.0f, 0.0f, 5);
      for (WeaponDef* w : c.items) t->m_inventory.Add(w);
      t->m_life = c.life;
      Think(t);
      ASSERT_GE(t->m_selected, 0);
      EXPECT_EQ(t->m_inventory.m_data[t->m_selected], c.want);
    }
  }
}

TEST_F(ComputerPlayer, AboveLevelEightTheBestRatedWeaponComesUpMostTurns) {
  WeaponDef& a = Add("A", 10.0f);
  WeaponDef& b = Add("B", 10.0f);
  WeaponDef& best = Add("Best", 10.0f);
  WeaponDef& doom = Add("Doom", 10.0f, KindDeath, "Death");
  a.damageRating = 20.0f;
  b.damageRating = 30.0f;
  best.damageRating = 100.0f;
  doom.damageRating = 1000.0f;  // never chosen, however rated
  m_shell->damageRating = 10.0f;
  for (i32 level : {8, 9}) {
    SCOPED_TRACE(level);
    m_settings.m_difficulty = level;
    i32 bestCount = 0;
    const i32 turns = 1000;
    for (i32 i = 0; i < turns; ++i) {
      m_battle.DeleteAllTanks();
      Tank* t = AddTank(1, 100.0f, 0.0f, level);
      for (WeaponDef* w : {m_shell, &a, &doom, &b, &best}) t->m_inventory.Add(w);
      Think(t);
      ASSERT_NE(t->m_inventory.m_data[t->m_selected], &doom);
      bestCount += t->m_inventory.m_data[t->m_selected] == &best ? 1 : 0;
    }
    // The random pick is one of 4 entries redrawn off the death weapon: the
    // best a third of the time; at level 9, 70 % of the turns take the best.
    const double share = static_cast<double>(bestCount) / turns;
    EXPECT_NEAR(share, level == 9 ? 0.7 + 0.3 / 3.0 : 1.0 / 3.0, 0.05);
  }
}

TEST_F(ComputerPlayer, AnUndergroundTankDigsOutOrAtLeastNeverDrives) {
  WeaponDef& fuel = Add("Fuel", 10.0f, KindFuel, "Utility", 25.0f);
  WeaponDef& burrower = Add("Burrower", 10.0f, KindBurrower, "Digger");
  WeaponDef& cleaner = Add("Cleaner", 10.0f, KindPlain, "Cleaner");
  WeaponDef& riser = Add("Riser", 10.0f, KindRiser, "Escape");
  struct Case {
    const char* what;
    i32 level;
    std::vector<WeaponDef*> items;
    const WeaponDef* want;
  };
  const Case cases[] = {
      {"fuel gives way to the first entry", 4, {m_shell, &fuel}, m_shell},
      {"a burrower first", 5, {m_shell, &riser, &cleaner, &burrower, &fuel}, &burrower},
      {"then a cleaner", 5, {m_shell, &riser, &cleaner, &fuel}, &cleaner},
      {"then a riser", 5, {m_shell, &riser, &fuel}, &riser},
      {"then a shell", 5, {&fuel, m_shell}, m_shell},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_settings.m_difficulty = c.level;
    for (i32 run = 0; run < 10; ++run) {
      m_battle.DeleteAllTanks();
      Tank* t = AddTank(1, 100.0f, 0.0f, c.level);
      t->m_pos.y = static_cast<float>(kGround + 6);  // buried
      for (WeaponDef* w : c.items) t->m_inventory.Add(w);
      Think(t);
      EXPECT_EQ(t->m_inventory.m_data[t->m_selected], c.want);
    }
  }
}

TEST_F(ComputerPlayer, DefensiveItemsWinInTheirOrder) {
  WeaponDef& shield = Add("Shield", 10.0f, KindShield, "Utility", 300.0f);
  WeaponDef& armour = Add("Armour", 10.0f, KindArmour, "Utility", 30.0f);
  WeaponDef& hazmat = Add("Hazmat", 10.0f, KindHazmat, "Utility", 50.0f);
  WeaponDef& repair = Add("Repair", 10.0f, KindRepair, "Utility", 300.0f);
  struct Case {
    const char* what;
    float shield, armour, hazmat, life;
    const WeaponDef* want;
  };
  const Case cases[] = {
      {"shield below 1000 - 300", 699.0f, 1.0f, 1.0f, 1000.0f, &shield},
      {"armour below 0.3", 700.0f, 0.29f, 1.0f, 1000.0f, &armour},
      {"hazmat below 0.5 after armour", 0.0f, 0.0f, 0.4f, 1000.0f, &hazmat},
      {"repair last of all", 0.0f, 0.0f, 0.0f, 789.0f, &repair},
  };
  m_settings.m_utilityTurn = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_battle.DeleteAllTanks();
    Tank* t = AddTank(1, 100.0f, 0.0f, 4);
    for (WeaponDef* w : {m_shell, &shield, &armour, &hazmat, &repair}) t->m_inventory.Add(w);
    t->m_shield = c.shield;
    t->m_armor = c.armour;
    t->m_hazmat = c.hazmat;
    t->m_life = c.life;
    Think(t);
    EXPECT_EQ(t->m_inventory.m_data[t->m_selected], c.want);
    EXPECT_EQ(Match().m_turnPhase, TurnFiring);  // the item is used at once
  }
}

TEST_F(ComputerPlayer, TargetsAreEnemiesInPlayAndAliveInADeathmatch) {
  Tank* me = AddTank(1, 100.0f, 0.0f, 5);
  AddTank(1, 120.0f, 0.0f, 5);  // a team mate
  Tank* enemy = AddTank(2, 60.0f, 0.0f, 5);
  Tank* waiting = AddTank(3, 0.0f, 0.0f, 5);
  waiting->m_playState = TankWaiting;
  Tank* out = AddTank(4, 150.0f, 0.0f, 5);
  out->m_playState = TankOut;
  Tank* dead = AddTank(5, 180.0f, 0.0f, 5);
  dead->m_dead = 1;
  m_settings.m_difficulty = 5;
  std::set<const Tank*> deathmatch, rounds;
  for (i32 i = 0; i < 200; ++i) deathmatch.insert(m_battle.ChooseTarget(me));
  Match().m_gameType = GameRounds;
  for (i32 i = 0; i < 200; ++i) rounds.insert(m_battle.ChooseTarget(me));
  EXPECT_EQ(deathmatch, (std::set<const Tank*>{enemy}));
  EXPECT_EQ(rounds, (std::set<const Tank*>{enemy, dead}));
  // No enemy at all: no target and no draw.
  enemy->m_team = 1;
  dead->m_team = 1;
  const u32 state = Probe(m_battle).m_random.State();
  EXPECT_EQ(m_battle.ChooseTarget(me), nullptr);
  EXPECT_EQ(Probe(m_battle).m_random.State(), state);
}

TEST_F(ComputerPlayer, AboveLevelSevenADeathmatchTargetIsTheWeakestOrTheNearestMostOfTheTime) {
  Tank* me = AddTank(1, 100.0f, 0.0f, 8);
  Tank* near = AddTank(2, 120.0f, 0.0f, 8);
  Tank* weak = AddTank(3, 190.0f, 0.0f, 8);
  Tank* other = AddTank(4, 10.0f, 0.0f, 8);
  weak->m_life = 100.0f;
  other->m_life = 500.0f;
  m_settings.m_difficulty = 8;
  i32 nearCount = 0, weakCount = 0, otherCount = 0;
  const i32 runs = 2000;
  for (i32 i = 0; i < runs; ++i) {
    const Tank* t = m_battle.ChooseTarget(me);
    nearCount += t == near ? 1 : 0;
    weakCount += t == weak ? 1 : 0;
    otherCount += t == other ? 1 : 0;
  }
  EXPECT_NEAR(static_cast<double>(weakCount) / runs, 0.4 + 0.2 / 3.0, 0.04);
  EXPECT_NEAR(static_cast<double>(nearCount) / runs, 0.4 + 0.2 / 3.0, 0.04);
  EXPECT_NEAR(static_cast<double>(otherCount) / runs, 0.2 / 3.0, 0.03);
  // At level 7, or in a Rounds battle, every target is equally likely.
  m_settings.m_difficulty = 7;
  weakCount = 0;
  for (i32 i = 0; i < runs; ++i) weakCount += m_battle.ChooseTarget(me) == weak ? 1 : 0;
  EXPECT_NEAR(static_cast<double>(weakCount) / runs, 1.0 / 3.0, 0.04);
}

TEST_F(ComputerPlayer, EachTankPlaysItsOwnLevelOnlyWhenAskedTo) {
  Tank* t = AddTank(1, 100.0f, 0.0f, 9);
  Tank* person = AddTank(2, 150.0f, 0.0f, 0);
  m_settings.m_difficulty = 3;
  EXPECT_EQ(m_battle.AiLevel(*t), 3);
  Probe(m_battle).m_perTankLevels = true;
  EXPECT_EQ(m_battle.AiLevel(*t), 9);
  EXPECT_EQ(m_battle.AiLevel(*person), 3);  // a person's automatic buying
}

TEST_F(ComputerPlayer, ASentryAimsStraightAtTheNearestEnemyAtFullPower) {
  WeaponDef& gun = Add("Sentry Gun", 10.0f, KindPlain, "Sentry");
  WeaponDef& minigun = Add("Machine Gun", 10.0f, KindPlain, "Sentry");
  Tank* sentry = m_battle.CreatePlayer(1, 10, String("S"), String("Sentry"), 0);
  ASSERT_NE(sentry, nullptr);
  sentry->SetScale(1.0f);
  sentry->SetRelativeAim(false);
  sentry->m_pos = Vec2(100.0f, static_cast<float>(kGround));
  sentry->m_hullAngle = 270.0f;
  sentry->m_landed = 1;
  sentry->UpdateTurretPivot();
  for (WeaponDef* w : {&gun, &minigun}) sentry->m_inventory.Add(w);
  Tank* far = AddTank(2, 190.0f);
  Tank* near = AddTank(3, 40.0f);
  far->m_pos.y = near->m_pos.y = static_cast<float>(kGround);
  const u32 state = Probe(m_battle).m_random.State();
  Think(sentry);
  const Vec2 from = sentry->GetCenterF();
  const Vec2 to = near->GetCenterF();
  const float want = std::fmod(std::atan2(to.y - from.y, to.x - from.x) * 57.29578f + 360.0f, 360.0f);
  EXPECT_NEAR(sentry->m_angle, want, 0.01f);
  EXPECT_FLOAT_EQ(sentry->m_power, 1000.0f);
  EXPECT_EQ(sentry->m_selected, 0);
  EXPECT_EQ(Match().m_turnPhase, TurnCountdown);
  EXPECT_EQ(Probe(m_battle).m_random.State(), state);  // a sentry draws nothing

  sentry->m_sentryKind = SentryMinigun;
  Think(sentry);
  EXPECT_EQ(sentry->m_selected, 1);
}

TEST_F(ComputerPlayer, RaysAimStraightAndSentryItemsScatter) {
  WeaponDef& ray = Add("Ray", 10.0f, KindRay, "Beam");
  WeaponDef& turret = Add("Turret", 10.0f, KindSentry, "Sentry");
  m_settings.m_difficulty = 10;
  Tank* t = AddTank(1, 50.0f, 0.0f, 10);
  Tank* enemy = AddTank(2, 150.0f, 0.0f, 10);
  enemy->m_pos.y = 60.0f;  // up on a ledge: straight at it is not level
  t->m_inventory.Add(m_shell);
  t->m_inventory.Add(&ray);
  Think(t);
  ASSERT_EQ(t->m_inventory.m_data[t->m_selected], &ray);
  const Vec2 from = t->GetCenterF();
  const Vec2 to = enemy->GetCenterF();
  EXPECT_NEAR(t->m_angle, std::atan2(to.y - from.y, to.x - from.x) * 57.29578f + 360.0f, 0.01f);

  t->m_inventory.m_data[1] = &turret;
  std::set<i32> offsets;
  for (i32 i = 0; i < 800; ++i) {
    t->m_angle = 300.0f;
    t->m_power = 300.0f;
    Probe(m_battle).m_currentTank = 0;
    Match().m_turnPhase = TurnAiming;
    // Searching would move the aim; without an enemy only the scatter does.
    enemy->m_team = 1;
    m_battle.UpdateComputerPlayer();
    ASSERT_EQ(t->m_inventory.m_data[t->m_selected], &turret);
    const i32 offset = static_cast<i32>(std::lround(t->m_angle - 300.0f));
    EXPECT_GE(offset, -20);
    EXPECT_LE(offset, 19);
    offsets.insert(offset);
  }
  EXPECT_EQ(offsets.size(), 40u);
}

TEST_F(ComputerPlayer, ItActsOnlyInItsOwnSettledTurn) {
  Tank* person = AddTank(1, 50.0f);
  Tank* computer = AddTank(2, 150.0f, 0.0f, 5);
  person->m_inventory.Add(m_shell);
  computer->m_inventory.Add(m_shell);
  Probe(m_battle).m_currentTank = 0;
  m_battle.UpdateComputerPlayer();
  EXPECT_EQ(Match().m_turnPhase, TurnAiming);  // a person's turn

  Probe(m_battle).m_currentTank = 1;
  computer->m_landed = 0;  // still falling
  m_battle.UpdateComputerPlayer();
  EXPECT_EQ(Match().m_turnPhase, TurnAiming);
  computer->m_landed = 1;
  Match().endGameEvent = 1;
  m_battle.UpdateComputerPlayer();
  EXPECT_EQ(Match().m_turnPhase, TurnAiming);
  Match().endGameEvent = 0;

  // A dead computer passes its turn.
  computer->m_dead = 1;
  const i32 turns = Match().m_numTurns;
  m_battle.UpdateComputerPlayer();
  EXPECT_EQ(Match().m_numTurns, turns + 1);
  EXPECT_EQ(Probe(m_battle).m_currentTank, 0);
}

TEST_F(ComputerPlayer, ANothingButADeathWeaponPassesTheTurn) {
  WeaponDef& doom = Add("Doom", 10.0f, KindDeath, "Death");
  Tank* computer = AddTank(1, 150.0f, 0.0f, 5);
  Tank* other = AddTank(2, 50.0f, 0.0f, 5);
  computer->m_inventory.Add(&doom);
  other->m_inventory.Add(m_shell);
  const i32 turns = Match().m_numTurns;
  Think(computer);
  EXPECT_EQ(Match().m_numTurns, turns + 1);
  EXPECT_EQ(m_battle.CurrentTank(), other);
}

TEST_F(ComputerPlayer, TheThinkTimeIsMeasured) {
  Tank* t = AddTank(1, 50.0f, 0.0f, 10);
  AddTank(2, 150.0f, 0.0f, 10);
  t->m_inventory.Add(m_shell);
  m_settings.m_difficulty = 10;
  Think(t);
  EXPECT_GE(Probe(m_battle).m_aiThinkTime, 0.0f);
  EXPECT_GE(Probe(m_battle).m_aiThinkMax, Probe(m_battle).m_aiThinkMin);
}

// Both ways: a computer that only ever drove right (or not at all) could
// never set off a mine lying left of it.
TEST_F(ComputerPlayer, AMoveRangeIsDrivenEitherWayWithinTheLandAndCloses) {
  Tank* t = AddTank(1, 50.0f, 0.0f, 5);
  Probe(m_battle).m_currentTank = 0;
  EXPECT_FALSE(m_battle.SpendMoveRange());  // no range
  for (const float x : {50.0f, 10.0f}) {
    SCOPED_TRACE(x);
    t->m_pos.x = x;
    i32 left = 0;
    for (i32 i = 0; i < 200; ++i) {
      Match().m_moveRange = 40.0f;
      t->StopMove();
      ASSERT_TRUE(m_battle.SpendMoveRange());
      EXPECT_FLOAT_EQ(Match().m_moveRange, 0.0f);
      // distance = 80 U - 40, kept on the land: at most 40 either way, and
      // from x 10 at most 10 to the left.
      const float distance = t->m_moveTime * t->m_moveVel.x;
      EXPECT_LE(std::fabs(distance), 40.0f + 1e-3f);
      EXPECT_GE(x + distance, -1e-3f);
      left += distance < 0.0f ? 1 : 0;
    }
    EXPECT_NEAR(left, 100, 30);
  }
  Probe(m_battle).m_currentTank = 3;
  Match().m_moveRange = 40.0f;
  EXPECT_FALSE(m_battle.SpendMoveRange());
}

// A target farther than any shot carries: a computer that holds fuel uses
// it, and drives its whole range toward the target. (Fuel came up only at
// random and drove either way, so two tanks that started out of each
// other's reach on a wide land stayed there.) A drive toward a target goes
// no more than half the way, so it never passes it.
TEST_F(ComputerPlayer, ATargetOutOfReachIsDrivenTowardWithFuel) {
  Widen(3000, 240);
  m_settings.m_difficulty = 10;  // always aims with care, no error
  WeaponDef& fuel = Add("Fuel", 10.0f, KindFuel, "Utility", 10.0f);  // range: 10 % of the land
  std::vector<WeaponDef*> guns;
  for (const char* name : {"Gun A", "Gun B", "Gun C", "Gun D"}) guns.push_back(&Add(name, 10.0f));
  struct Case {
    const char* what;
    float shooterX, targetX;
    float drive;  // signed
  };
  const Case cases[] = {
      {"target right", 50.0f, 2900.0f, 300.0f},
      {"target left", 2950.0f, 60.0f, -300.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (i32 run = 0; run < 10; ++run) {
      m_battle.DeleteAllTanks();
      Tank* t = AddTank(1, c.shooterX, 0.0f, 10);
      AddTank(2, c.targetX, 0.0f, 10);
      t->m_inventory.Add(m_shell);
      for (WeaponDef* g : guns) t->m_inventory.Add(g);
      t->m_inventory.Add(&fuel);
      Think(t);
      ASSERT_GE(t->m_selected, 0);
      ASSERT_EQ(t->m_inventory.m_data[t->m_selected], &fuel);
      EXPECT_FLOAT_EQ(Match().m_moveRange, 300.0f);
      ASSERT_TRUE(m_battle.SpendMoveRange());
      EXPECT_NEAR(t->m_moveTime * t->m_moveVel.x, c.drive, 1e-2f);
    }
  }

  // Half the way at most.
  m_battle.DeleteAllTanks();
  Tank* t = AddTank(1, 1000.0f, 0.0f, 10);
  Probe(m_battle).m_currentTank = 0;
  for (const float goal : {1100.0f, 900.0f}) {
    SCOPED_TRACE(goal);
    t->StopMove();
    Match().m_moveRange = 300.0f;
    Probe(m_battle).m_hasDriveGoal = true;
    Probe(m_battle).m_driveGoalX = goal;
    ASSERT_TRUE(m_battle.SpendMoveRange());
    EXPECT_NEAR(t->m_moveTime * t->m_moveVel.x, (goal - 1000.0f) / 2.0f, 1e-2f);
    EXPECT_FALSE(Probe(m_battle).m_hasDriveGoal);
  }
}

// Out of reach, a stronger computer acts as a player would: a ray it holds
// cuts across the land to the target; holding neither a ray nor fuel, it
// buys fuel and drives toward the target. (It fired its nearest miss turn
// after turn instead, and lost wars on a land three screens wide to a level
// 1 whose random weapons sometimes carried.) Up to the reach level only fuel
// already held is used, and nothing is bought.
TEST_F(ComputerPlayer, AboveTheReachLevelATargetOutOfReachIsCutWithARayOrReachedWithBoughtFuel) {
  Widen(3000, 240);
  Match().m_currentRound = 1;  // level 5 aims with care too
  WeaponDef& fuel = Add("Fuel", 200.0f, KindFuel, "Utility", 10.0f);  // range: 10 % of the land
  WeaponDef& ray = Add("Ray", 2000.0f, KindRay, "Beam", 500.0f);
  std::vector<WeaponDef*> guns;
  for (const char* name : {"Gun A", "Gun B", "Gun C", "Gun D"}) guns.push_back(&Add(name, 10.0f));
  struct Case {
    const char* what;
    i32 level;
    std::vector<WeaponDef*> extra;  // held beside the Shell and the guns
    float credits;
    const WeaponDef* want;  // null: one of the guns
    float spent;
  };
  const Case cases[] = {
      {"level 10 fires its ray before its fuel", 10, {&fuel, &ray}, 0.0f, &ray, 0.0f},
      {"level 10 buys fuel", 10, {}, 500.0f, &fuel, 200.0f},
      {"level 10 cannot pay for fuel", 10, {}, 199.0f, nullptr, 0.0f},
      {"level 10 holding fuel buys none", 10, {&fuel}, 500.0f, &fuel, 0.0f},
      {"level 10 holding a ray buys no fuel", 10, {&ray}, 500.0f, &ray, 0.0f},
      {"level 6 buys fuel", 6, {}, 500.0f, &fuel, 200.0f},
      {"level 5 uses its fuel, not its ray", 5, {&ray, &fuel}, 0.0f, &fuel, 0.0f},
      {"level 5 buys nothing", 5, {}, 500.0f, nullptr, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_settings.m_difficulty = c.level;
    for (i32 run = 0; run < 10; ++run) {
      m_battle.DeleteAllTanks();
      m_host.events.clear();
      Match().m_moveRange = 0.0f;
      Tank* t = AddTank(1, 50.0f, c.credits, c.level);
      Tank* target = AddTank(2, 2900.0f, 0.0f, c.level);
      t->m_inventory.Add(m_shell);
      for (WeaponDef* g : guns) t->m_inventory.Add(g);
      for (WeaponDef* w : c.extra) t->m_inventory.Add(w);
      Think(t);
      ASSERT_GE(t->m_selected, 0);
      const WeaponDef* chosen = t->m_inventory.m_data[t->m_selected];
      if (c.want)
        EXPECT_EQ(chosen, c.want);
      else
        EXPECT_NE(std::find(guns.begin(), guns.end(), chosen), guns.end()) << chosen->name.CStr();
      EXPECT_FLOAT_EQ(-Reported(t, CreditPurchase), c.spent);
      if (chosen == &fuel) {
        ASSERT_TRUE(m_battle.SpendMoveRange());
        EXPECT_NEAR(t->m_moveTime * t->m_moveVel.x, 300.0f, 1e-2f);
      }
      if (chosen == &ray) {
        const Vec2 from = t->GetCenterF();
        const Vec2 to = target->GetCenterF();
        const float straight = std::atan2(to.y - from.y, to.x - from.x) * 57.29578f;
        EXPECT_NEAR(std::remainder(t->m_angle - straight, 360.0f), 0.0f, 0.01f);
      }
    }
  }
}

// A host's computer that buys fuel in its turn tells the clients at once:
// the turn's records went out before it bought.
TEST_F(ComputerPlayer, AHostsComputerThatBuysFuelInItsTurnSendsItsPurseAndWeapons) {
  Widen(3000, 240);
  Probe(m_battle).m_landscape.m_unsettled = false;  // a host waits for still land
  m_host.networkGame = true;
  m_settings.m_difficulty = 10;
  WeaponDef& fuel = Add("Fuel", 200.0f, KindFuel, "Utility", 10.0f);
  Tank* t = AddTank(1, 50.0f, 500.0f, 10);
  Tank* target = AddTank(2, 2900.0f, 0.0f, 10);
  t->m_playState = target->m_playState = TankInPlay;  // a host's tanks wait until a battle starts
  t->m_inventory.Add(m_shell);
  m_host.Taken();
  m_host.players.clear();
  Think(t);
  ASSERT_FLOAT_EQ(-Reported(t, CreditPurchase), fuel.cost);
  RecordingHost& sent = m_host.Taken();
  ASSERT_FALSE(sent.players.empty());
  EXPECT_EQ(sent.players[0].tank, t);
  EXPECT_EQ(sent.players[0].id, kPacketUpdatePlayer);
  EXPECT_EQ(sent.weaponLists, std::vector<const Tank*>{t});
}

TEST_F(ComputerPlayer, TheImpactIsPredictedWhereTheShotLands) {
  Widen(480);
  Tank* t = AddTank(1, 90.0f);
  t->m_angle = 300.0f;
  t->m_power = 150.0f;
  Probe(m_battle).m_predictedImpact = Vec2(-1.0f, -1.0f);
  m_settings.m_autoScroll = 0;
  m_battle.PredictImpact(*t);
  EXPECT_FLOAT_EQ(Probe(m_battle).m_predictedImpact.x, -1.0f);
  m_settings.m_autoScroll = 1;
  // The launch predicts too.
  Match().m_turnPhase = TurnFiring;
  Projectile* shot = m_battle.FireWeapon(t, m_shell, true);
  ASSERT_NE(shot, nullptr);
  const Vec2 predicted = Probe(m_battle).m_predictedImpact;
  Vec2 last = shot->m_pos;
  const float T = kDt * kScale;
  for (i32 frame = 0; frame < 2000 && Probe(m_battle).m_shots.m_count > 0; ++frame)
    for (i32 step = 0; step < 20 && Probe(m_battle).m_shots.m_count > 0; ++step) {
      last = Probe(m_battle).m_shots.m_data[0]->m_pos;
      m_battle.StepProjectiles(T * 0.05f);
    }
  // The prediction steps a hit radius (10) at a time, the shot a twentieth
  // of a frame: they part by at most one prediction step.
  EXPECT_NEAR(predicted.x, last.x, 10.0f);
  EXPECT_GE(predicted.y, static_cast<float>(kGround));
  EXPECT_LE(predicted.y, static_cast<float>(kGround + 10));
}

TEST_F(ComputerPlayer, TheAimPreviewFollowsTheShotFromTheMuzzleToTheLand) {
  Widen(480);
  Tank* t = AddTank(1, 90.0f);
  t->m_angle = 300.0f;
  t->m_power = 400.0f;  // fast enough that gravity hardly bends the first step
  GrowArray<Vec2> points;
  m_battle.ComputeAimPreview(*t, points);
  ASSERT_GT(points.m_count, 10);
  ASSERT_LE(points.m_count, 1000);
  const Vec2 muzzle = t->ComputeMuzzlePos();
  // The first point is one step out: the tank's hit radius along the barrel.
  EXPECT_NEAR(std::sqrt(points.m_data[0].DistanceSquared(muzzle)), t->m_hitRadius, 0.5f);
  const Vec2 end = points.m_data[points.m_count - 1];
  EXPECT_GT(end.y, static_cast<float>(kGround));
  for (i32 i = 0; i + 1 < points.m_count; ++i)
    EXPECT_LE(points.m_data[i].y, static_cast<float>(kGround + 1)) << i;
  // Pointed at the sky it stops at the top of the battle area.
  t->m_angle = 270.0f;
  t->m_power = 1000.0f;
  m_battle.ComputeAimPreview(*t, points);
  EXPECT_LT(points.m_data[points.m_count - 1].y, -4.0f * static_cast<float>(kLandH + 16));
}


TEST_F(ComputerPlayer, AComputerWithNothingToFirePassesItsTurnAndGetsTheShellBack) {
  Tank* computer = AddTank(1, 150.0f, 0.0f, 5);
  Tank* other = AddTank(2, 50.0f, 0.0f, 5);
  other->m_inventory.Add(m_shell);
  Probe(m_battle).m_currentTank = 0;
  m_battle.UpdateTurn(kDt * kScale);
  EXPECT_EQ(m_battle.CurrentTank(), other);
  EXPECT_EQ(Items(*computer), std::vector<const WeaponDef*>{m_shell});
}

TEST_F(ComputerPlayer, TwoComputersPlayADeathmatchToItsEnd) {
  Widen(480);
  m_settings.m_hitpoints = 200;
  m_settings.m_crateChance = 0;
  m_settings.m_difficulty = 10;
  Match().m_currentRound = 1;
  Match().m_numBattles = 1;
  Probe(m_battle).m_baseUpdateScale = kScale;
  Tank* a = AddTank(1, 60.0f, 0.0f, 10);
  Tank* b = AddTank(2, 420.0f, 0.0f, 10);
  for (Tank* t : {a, b}) t->m_maxLife = t->m_life = 200.0f;
  m_battle.GiveStartingWeapons();
  i32 frames = 0;
  while (frames < 20000 && Match().endGameEvent == 0) {
    Probe(m_battle).m_frameCount += 2;
    m_battle.UpdateBattleScreen(kDt);
    ++frames;
  }
  ASSERT_NE(Match().endGameEvent, 0) << "unsettled " << m_battle.UnsettledConditions();
  ASSERT_NE(Probe(m_battle).m_winner, nullptr);
  const Tank* loser = Probe(m_battle).m_winner == a ? b : a;
  EXPECT_TRUE(loser->m_dead);
  EXPECT_GT(Probe(m_battle).m_winner->m_hits, 0);
}

}  // namespace
}  // namespace battle_test
