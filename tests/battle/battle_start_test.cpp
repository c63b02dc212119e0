// Between battles: ResetBattle, StartBattle, PlaceTanks and the turn order.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "battle/projectile.h"
#include "battle/weapon_def.h"
#include "players_fixture.h"

namespace players_test {
namespace {

class Placement : public PlayersFixture {
 protected:
  void SetUp() override {
    PlayersFixture::SetUp();
    m_settings.m_randomizeTurns = 0;
    m_settings.m_matchState.m_currentRound = 1;
    m_settings.m_matchState.m_currentBattle = 1;
  }
  void MakeTanks(i32 n) {
    for (i32 i = 0; i < n; ++i) Make(i + 1);
  }
  // Skips the two draws (angle, power) every tank takes first.
  static void SkipResets(plat::Random& copy, i32 tanks) {
    for (i32 i = 0; i < 2 * tanks; ++i) copy.Next();
  }
};

TEST_F(Placement, TwoTanksStandInTheOuterSixthsOfTheLand) {
  MakeTanks(2);
  Tank* a = m_battle.m_tanks.m_data[0];
  Tank* b = m_battle.m_tanks.m_data[1];
  for (u32 seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    m_battle.m_random.Seed(seed);
    plat::Random copy(seed);
    SkipResets(copy, 2);
    const bool swapped = copy.Next() % 2 == 0;
    const i32 x1 = copy.Next() % 160 + 12;
    const i32 x2 = copy.Next() % 160 + 788;
    m_battle.PlaceTanks();
    Tank* first = swapped ? b : a;
    Tank* second = swapped ? a : b;
    EXPECT_EQ(first->m_pos.x, static_cast<float>(x1));
    EXPECT_EQ(second->m_pos.x, static_cast<float>(x2));
    EXPECT_GE(x1, 12);
    EXPECT_LE(x1, 171);
    EXPECT_GE(x2, 788);
    EXPECT_LE(x2, 947);
    EXPECT_EQ(a->m_pos.y, static_cast<float>(kGround));  // settled on the flat land
    EXPECT_EQ(a->m_hullAngle, 270.0f);
    EXPECT_EQ(m_battle.m_random.State(), copy.State());
  }
}

TEST_F(Placement, MoreTanksAreDealtOneSlotEach) {
  MakeTanks(4);
  for (u32 seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    m_battle.m_random.Seed(seed);
    plat::Random copy(seed);
    SkipResets(copy, 4);
    std::vector<Tank*> pool = Tanks();
    std::vector<float> want(4);
    for (i32 i = 0; i < 4; ++i) {
      const i32 pick = copy.Next() % static_cast<i32>(pool.size());
      const i32 x = copy.Next() % 240 + i * 240;
      want[std::find(m_battle.m_tanks.m_data, m_battle.m_tanks.m_data + 4, pool[pick]) - m_battle.m_tanks.m_data] =
          static_cast<float>(x);
      pool.erase(pool.begin() + pick);
    }
    m_battle.PlaceTanks();
    std::vector<i32> perSlot(4, 0);
    for (i32 i = 0; i < 4; ++i) {
      const float x = m_battle.m_tanks.m_data[i]->m_pos.x;
      EXPECT_EQ(x, want[i]);
      ++perSlot[static_cast<i32>(x) / 240];
    }
    EXPECT_EQ(perSlot, (std::vector<i32>{1, 1, 1, 1}));
  }
}

TEST_F(Placement, OnlyTanksInPlayArePlaced) {
  MakeTanks(3);
  Tank* waiting = m_battle.m_tanks.m_data[1];
  waiting->m_playState = TankWaiting;
  waiting->m_pos = Vec2(7.0f, 7.0f);
  m_battle.PlaceTanks();  // two in play: the outer sixths
  EXPECT_EQ(waiting->m_pos.x, 7.0f);
  for (Tank* t : Tanks()) t->m_playState = TankOut;
  for (Tank* t : Tanks()) t->m_pos = Vec2(5.0f, 5.0f);
  m_battle.PlaceTanks();
  for (Tank* t : Tanks()) EXPECT_EQ(t->m_pos.x, 5.0f);
  // One tank: the whole land is its slot.
  m_battle.m_tanks.m_data[2]->m_playState = TankInPlay;
  m_battle.PlaceTanks();
  EXPECT_LT(m_battle.m_tanks.m_data[2]->m_pos.x, static_cast<float>(kLandW));
  EXPECT_EQ(m_battle.m_tanks.m_data[2]->m_pos.y, static_cast<float>(kGround));
}

TEST_F(Placement, ALandTooNarrowForSlotsPutsTanksAtZero) {
  tank_test::MakeLand(m_battle.m_landscape, 5, kLandH, kGround);
  MakeTanks(2);
  m_battle.PlaceTanks();
  EXPECT_EQ(m_battle.m_tanks.m_data[0]->m_pos.x, 0.0f);
  EXPECT_EQ(m_battle.m_tanks.m_data[1]->m_pos.x, 0.0f);
  MakeTanks(1);
  m_battle.PlaceTanks();  // three tanks, slot width 1
  for (Tank* t : Tanks()) EXPECT_LT(t->m_pos.x, 3.0f);
}

TEST_F(Placement, EveryBattleResetsTheTanksAndANewGameTheirScores) {
  m_settings.m_hitpoints = 800;
  m_settings.m_creditStart = 1000.0f;
  m_settings.m_tanksPerPlayer = 3;
  MakeTanks(2);
  WeaponDef weapon;
  WeaponDef* held = &weapon;
  for (const bool newGame : {false, true}) {
    SCOPED_TRACE(newGame);
    m_settings.m_matchState.m_currentRound = newGame ? 1 : 3;
    m_settings.m_matchState.m_currentBattle = newGame ? 1 : 2;
    for (Tank* t : Tanks()) {
      t->m_kills = t->m_deaths = t->m_points = t->m_shots = t->m_hits = t->m_damageDealt = 5;
      t->m_missedTurns = 2;
      t->m_credits = 77.0f;
      t->m_inventory.m_count = 0;
      t->m_inventory.Add(held);
      t->m_dead = 1;
      t->m_armor = 0.5f;
      t->m_shield = 300.0f;
      t->m_mayBuy = 1;
      t->m_damageAccum = 0.4f;
      t->m_pendingDamage = 9;
      t->m_lastAttacker = t;
      t->m_life = 1.0f;
    }
    m_battle.PlaceTanks();
    for (Tank* t : Tanks()) {
      EXPECT_EQ(t->m_kills, newGame ? 0 : 5);
      EXPECT_EQ(t->m_damageDealt, newGame ? 0 : 5);
      EXPECT_EQ(t->m_missedTurns, newGame ? 0 : 2);
      EXPECT_EQ(t->m_credits, newGame ? 3000.0f : 77.0f);
      EXPECT_EQ(t->m_inventory.m_count, newGame ? 0 : 1);
      EXPECT_EQ(t->m_dead, 0);
      EXPECT_EQ(t->m_armor, 0.0f);
      EXPECT_EQ(t->m_shield, 0.0f);
      EXPECT_EQ(t->m_mayBuy, 0);
      EXPECT_EQ(t->m_damageAccum, 0.0f);
      EXPECT_EQ(t->m_pendingDamage, 0);
      EXPECT_EQ(t->m_lastAttacker, nullptr);
      EXPECT_EQ(t->m_life, 800.0f);
      EXPECT_EQ(t->m_maxLife, 800.0f);
      EXPECT_GE(t->m_angle, 180.0f);
      EXPECT_LT(t->m_angle, 360.0f);
      EXPECT_GE(t->m_power, 200.0f);
      EXPECT_LT(t->m_power, 700.0f);
      EXPECT_EQ(t->m_lastAngle, t->m_angle);
      EXPECT_EQ(t->m_lastPower, t->m_power);
    }
  }
}

TEST_F(Placement, TheNetworkHostKeepsDeathsAndAClientLeavesPositionsToTheHost) {
  MakeTanks(2);
  m_host.networkGame = true;
  for (Tank* t : Tanks()) t->m_dead = 1;
  m_battle.PlaceTanks();
  EXPECT_EQ(m_battle.m_tanks.m_data[0]->m_dead, 1);

  m_host.networkClient = true;
  for (Tank* t : Tanks()) t->m_pos = Vec2(3.0f, 4.0f);
  plat::Random copy = m_battle.m_random;
  SkipResets(copy, 2);
  m_battle.PlaceTanks();
  for (Tank* t : Tanks()) EXPECT_EQ(t->m_pos.x, 3.0f);
  EXPECT_EQ(m_battle.m_random.State(), copy.State());
}

TEST_F(Placement, TurnOrderIsCreationOrderUnlessRandomized) {
  MakeTanks(5);
  const std::vector<Tank*> created = Tanks();
  m_battle.ShuffleTurnOrder();
  EXPECT_EQ(Tanks(), created);
  m_settings.m_randomizeTurns = 1;
  std::vector<Tank*> want = created;
  plat::Random copy = m_battle.m_random;
  for (i32 round = 0; round < 10; ++round) {
    const i32 i = copy.Next() % 5;
    const i32 j = copy.Next() % 5;
    std::swap(want[i], want[j]);
  }
  m_battle.ShuffleTurnOrder();
  EXPECT_EQ(Tanks(), want);
  EXPECT_EQ(m_battle.m_random.State(), copy.State());
}

// ---- Reset and start ------------------------------------------------------------------------

using BattleReset = PlayersFixture;

TEST_F(BattleReset, ClearsShotsSentriesAndTheTurnState) {
  Tank* a = Make(1);
  Make(1, "s", "Sentry");
  Tank* b = Make(2);
  for (i32 i = 0; i < 2; ++i) {
    Projectile* shot = new Projectile;
    shot->m_owner = a;
    m_battle.m_shots.Add(shot);
  }
  MatchState& match = m_settings.m_matchState;
  match.m_turnPhase = TurnFiring;
  match.endGameEvent = 1;
  match.m_turnClock = 12.0f;
  match.m_numTurns = 30;
  match.m_movedThisTurn = 1;
  match.m_moveRange = 40.0f;
  match.m_startCountdown = 3.0f;
  m_battle.m_currentTank = 2;
  m_battle.m_winner = b;
  m_battle.m_windDrift = Vec2(0.01f, 0.01f);
  m_battle.m_windDriftTimer = 20.0f;

  m_battle.ResetBattle();

  EXPECT_EQ(m_battle.m_shots.m_count, 0);
  EXPECT_EQ(Tanks(), (std::vector<Tank*>{a, b}));
  EXPECT_EQ(match.m_turnPhase, TurnAiming);
  EXPECT_EQ(match.endGameEvent, 0);
  EXPECT_EQ(match.m_turnClock, 0.0f);
  EXPECT_EQ(match.m_numTurns, 1);
  EXPECT_EQ(match.m_movedThisTurn, 0);
  EXPECT_EQ(match.m_moveRange, 0.0f);
  EXPECT_EQ(match.m_startCountdown, 0.0f);
  EXPECT_EQ(m_battle.m_currentTank, 0);
  EXPECT_EQ(m_battle.m_winner, nullptr);
  EXPECT_EQ(m_battle.m_windDrift.x, 0.0f);
  EXPECT_EQ(m_battle.m_windDriftTimer, 0.0f);
  EXPECT_EQ(m_host.resets, 1);

  // A network game keeps its start countdown (the host runs it).
  m_host.networkGame = true;
  match.m_startCountdown = 3.0f;
  m_battle.ResetBattle();
  EXPECT_EQ(match.m_startCountdown, 3.0f);
}

TEST_F(BattleReset, AStartWhoseLandFailsPlacesNoTank) {
  Tank* a = Make(1);
  Make(2);
  a->m_pos = Vec2(9.0f, 9.0f);
  EXPECT_FALSE(m_battle.StartBattle());  // the host has no background picture
  EXPECT_EQ(a->m_pos.x, 9.0f);
  EXPECT_EQ(m_host.starts, 0);
}

}  // namespace
}  // namespace players_test
