// Between battles: ResetBattle, StartBattle, PlaceTanks and the turn order.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "battle/projectile.h"
#include "battle/weapon_def.h"
#include "players_fixture.h"
#include "battle_probe.h"

namespace players_test {
namespace {

// Round 1 of battle 1, which the reset test below shows is a new game, with turns kept in creation
// order.
class Placement : public PlayersFixture {
 protected:
  void SetUp() override {
    PlayersFixture::SetUp();
    m_settings.m_randomizeTurns = 0;
    m_settings.m_matchState.m_currentRound = 1;
    m_settings.m_matchState.m_currentBattle = 1;
  }
  void MakeTanks(i32 n) {
    // Makes n tanks, passing 1 to n as Make's first argument.
    for (i32 i = 0; i < n; ++i) Make(i + 1);
  }
  // Skips the two draws (angle, power) every tank takes first.
  static void SkipResets(plat::Random& copy, i32 tanks) {
    for (i32 i = 0; i < 2 * tanks; ++i) copy.Next();
  }
};

// Seeds 1 to 40 each give one placement, rebuilt from a copy of the generator taken from the same
// seed.
TEST_F(Placement, TwoTanksStandInTheOuterSixthsOfTheLand) {
  MakeTanks(2);
  Tank* a = Probe(m_battle).m_tanks.m_data[0];
  Tank* b = Probe(m_battle).m_tanks.m_data[1];
  for (u32 seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    Probe(m_battle).m_random.Seed(seed);
    plat::Random copy(seed);
    SkipResets(copy, 2);
    // An even draw swaps which tank takes the left slot; then each tank gets a random offset
    // within a 160-wide slot, 12..171 on the left and 788..947 on the right.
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
    // The tank settles onto the flat land at kGround, with its hull angle set to 270.
    EXPECT_EQ(a->m_pos.y, static_cast<float>(kGround));  // settled on the flat land
    EXPECT_EQ(a->m_hullAngle, 270.0f);
    // Equal states mean placement takes exactly these draws: two per tank for the reset, one for
    // the swap, one per tank for x.
    EXPECT_EQ(Probe(m_battle).m_random.State(), copy.State());
  }
}

TEST_F(Placement, MoreTanksAreDealtOneSlotEach) {
  MakeTanks(4);
  for (u32 seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    Probe(m_battle).m_random.Seed(seed);
    plat::Random copy(seed);
    SkipResets(copy, 4);
    std::vector<Tank*> pool = Tanks();
    std::vector<float> want(4);
    for (i32 i = 0; i < 4; ++i) {
      // Each slot, left to right, deals a random tank from those still unplaced, then a random
      // offset 0..239 within that 240-wide slot.
      const i32 pick = copy.Next() % static_cast<i32>(pool.size());
      const i32 x = copy.Next() % 240 + i * 240;
      want[std::find(Probe(m_battle).m_tanks.m_data, Probe(m_battle).m_tanks.m_data + 4, pool[pick]) - Probe(m_battle).m_tanks.m_data] =
          static_cast<float>(x);
      pool.erase(pool.begin() + pick);
    }
    m_battle.PlaceTanks();
    std::vector<i32> perSlot(4, 0);
    for (i32 i = 0; i < 4; ++i) {
      const float x = Probe(m_battle).m_tanks.m_data[i]->m_pos.x;
      EXPECT_EQ(x, want[i]);
      // Each x is divided by the 240-wide slot width, so every slot must hold exactly one tank.
      ++perSlot[static_cast<i32>(x) / 240];
    }
    EXPECT_EQ(perSlot, (std::vector<i32>{1, 1, 1, 1}));
  }
}

TEST_F(Placement, OnlyTanksInPlayArePlaced) {
  MakeTanks(3);
  Tank* waiting = Probe(m_battle).m_tanks.m_data[1];
  waiting->m_playState = TankWaiting;
  waiting->m_pos = Vec2(7.0f, 7.0f);
  // Only in-play tanks count, so with two of three in play the two-tank rule applies and the
  // waiting tank keeps its position.
  m_battle.PlaceTanks();  // two in play: the outer sixths
  EXPECT_EQ(waiting->m_pos.x, 7.0f);
  for (Tank* t : Tanks()) t->m_playState = TankOut;
  for (Tank* t : Tanks()) t->m_pos = Vec2(5.0f, 5.0f);
  // With no tank in play none is moved.
  m_battle.PlaceTanks();
  for (Tank* t : Tanks()) EXPECT_EQ(t->m_pos.x, 5.0f);
  // One tank: the whole land is its slot.
  Probe(m_battle).m_tanks.m_data[2]->m_playState = TankInPlay;
  // With one tank in play its slot is the whole land, so x stays below kLandW and the tank settles
  // on the ground.
  m_battle.PlaceTanks();
  EXPECT_LT(Probe(m_battle).m_tanks.m_data[2]->m_pos.x, static_cast<float>(kLandW));
  EXPECT_EQ(Probe(m_battle).m_tanks.m_data[2]->m_pos.y, static_cast<float>(kGround));
}

TEST_F(Placement, ALandTooNarrowForSlotsPutsTanksAtZero) {
  tank_test::MakeLand(Probe(m_battle).m_landscape, 5, kLandH, kGround);
  MakeTanks(2);
  // Land 5 wide: the sixth-wide slot is 5 / 6 = 0, and both tanks end at x 0.
  m_battle.PlaceTanks();
  EXPECT_EQ(Probe(m_battle).m_tanks.m_data[0]->m_pos.x, 0.0f);
  EXPECT_EQ(Probe(m_battle).m_tanks.m_data[1]->m_pos.x, 0.0f);
  MakeTanks(1);
  // Three tanks share the 5 columns in slots 5 / 3 = 1 wide, so each x is below 3.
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
  // The rounds count on through a war: a second battle may start in round
  // 1 when the first ended within it, and still keeps the war's scores.
  const struct {
    i32 round, battle;
    bool newGame;
  } starts[] = {{1, 1, true}, {3, 2, false}, {1, 2, false}};
  for (const auto& start : starts) {
    const bool newGame = start.newGame;
    SCOPED_TRACE(testing::Message() << "round " << start.round << ", battle " << start.battle);
    m_settings.m_matchState.m_currentRound = start.round;
    m_settings.m_matchState.m_currentBattle = start.battle;
    // Every field the reset touches is set to a value it must not keep.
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
      // A new game sets credits to 3000 with these settings; otherwise the 77 earned stays.
      EXPECT_EQ(t->m_credits, newGame ? 3000.0f : 77.0f);
      EXPECT_EQ(t->m_inventory.m_count, newGame ? 0 : 1);
      EXPECT_EQ(t->m_dead, 0);
      EXPECT_EQ(t->m_armor, 0.0f);
      EXPECT_EQ(t->m_shield, 0.0f);
      EXPECT_EQ(t->m_mayBuy, 0);
      EXPECT_EQ(t->m_damageAccum, 0.0f);
      EXPECT_EQ(t->m_pendingDamage, 0);
      EXPECT_EQ(t->m_lastAttacker, nullptr);
      // Life and maximum life come from m_hitpoints, 800, in every battle.
      EXPECT_EQ(t->m_life, 800.0f);
      EXPECT_EQ(t->m_maxLife, 800.0f);
      // Angle is drawn in [180, 360) and power in [200, 700), and each becomes the last angle and
      // power.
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
  // In a network game the dead flag survives placement.
  EXPECT_EQ(Probe(m_battle).m_tanks.m_data[0]->m_dead, 1);

  m_host.networkClient = true;
  for (Tank* t : Tanks()) t->m_pos = Vec2(3.0f, 4.0f);
  plat::Random copy = Probe(m_battle).m_random;
  SkipResets(copy, 2);
  // A client still takes the two reset draws per tank, four in all, but no placement draws, and it
  // leaves positions as they are.
  m_battle.PlaceTanks();
  for (Tank* t : Tanks()) EXPECT_EQ(t->m_pos.x, 3.0f);
  EXPECT_EQ(Probe(m_battle).m_random.State(), copy.State());
}

TEST_F(Placement, TurnOrderIsCreationOrderUnlessRandomized) {
  MakeTanks(5);
  const std::vector<Tank*> created = Tanks();
  m_battle.ShuffleTurnOrder();
  // With randomizeTurns 0 the order is the creation order and nothing is drawn.
  EXPECT_EQ(Tanks(), created);
  m_settings.m_randomizeTurns = 1;
  std::vector<Tank*> want = created;
  plat::Random copy = Probe(m_battle).m_random;
  // The shuffle makes ten swaps of two drawn indices; an index may be drawn twice, so a swap can
  // leave the order as it is.
  for (i32 round = 0; round < 10; ++round) {
    const i32 i = copy.Next() % 5;
    const i32 j = copy.Next() % 5;
    std::swap(want[i], want[j]);
  }
  m_battle.ShuffleTurnOrder();
  EXPECT_EQ(Tanks(), want);
  EXPECT_EQ(Probe(m_battle).m_random.State(), copy.State());
}

// ---- Reset and start ------------------------------------------------------------------------

using BattleReset = PlayersFixture;

// The two shots, the sentry, the turn state, the winner and the wind drift must all be cleared by
// one ResetBattle.
TEST_F(BattleReset, ClearsShotsSentriesAndTheTurnState) {
  Tank* a = Make(1);
  Make(1, "s", "Sentry");
  Tank* b = Make(2);
  for (i32 i = 0; i < 2; ++i) {
    Projectile* shot = new Projectile;
    shot->m_owner = a;
    Probe(m_battle).m_shots.Add(shot);
  }
  MatchState& match = m_settings.m_matchState;
  match.m_turnPhase = TurnFiring;
  match.endGameEvent = 1;
  match.m_turnClock = 12.0f;
  match.m_numTurns = 30;
  match.m_movedThisTurn = 1;
  match.m_moveRange = 40.0f;
  match.m_startCountdown = 3.0f;
  Probe(m_battle).m_currentTank = 2;
  Probe(m_battle).m_winner = b;
  Probe(m_battle).m_windDrift = Vec2(0.01f, 0.01f);
  Probe(m_battle).m_windDriftTimer = 20.0f;

  m_battle.ResetBattle();

  EXPECT_EQ(Probe(m_battle).m_shots.m_count, 0);
  // The sentry is removed; a and b remain, in their order.
  EXPECT_EQ(Tanks(), (std::vector<Tank*>{a, b}));
  EXPECT_EQ(match.m_turnPhase, TurnAiming);
  EXPECT_EQ(match.endGameEvent, 0);
  EXPECT_EQ(match.m_turnClock, 0.0f);
  // The turn count restarts at 1, not 0.
  EXPECT_EQ(match.m_numTurns, 1);
  EXPECT_EQ(match.m_movedThisTurn, 0);
  EXPECT_EQ(match.m_moveRange, 0.0f);
  EXPECT_EQ(match.m_startCountdown, 0.0f);
  EXPECT_EQ(Probe(m_battle).m_currentTank, 0);
  EXPECT_EQ(Probe(m_battle).m_winner, nullptr);
  EXPECT_EQ(Probe(m_battle).m_windDrift.x, 0.0f);
  EXPECT_EQ(Probe(m_battle).m_windDriftTimer, 0.0f);
  // ResetBattle tells the host once.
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
  // StartBattle fails when the land cannot load, before any tank is moved, and does not tell the
  // host a battle started.
  EXPECT_FALSE(m_battle.StartBattle());  // the host has no background picture
  EXPECT_EQ(a->m_pos.x, 9.0f);
  EXPECT_EQ(m_host.starts, 0);
}

TEST_F(BattleReset, AStartBuildsTheLandAndStandsTheTanksOnIt) {
  m_host.ProvideLand();
  // With a 320-wide land a sixth is 320 / 6 = 53 columns, so the left tank is at 12..64 and the
  // right at 255..307.
  m_settings.m_landSize = 0;  // one screen: 320 wide, 224 high under the panel
  m_settings.m_randomizeTurns = 0;
  m_settings.m_matchState.m_currentRound = 1;
  Tank* a = Make(1);
  Tank* b = Make(2);
  ASSERT_TRUE(m_battle.StartBattle());
  EXPECT_EQ(m_host.starts, 1);
  ASSERT_EQ(Probe(m_battle).m_landscape.Width(), 320);
  for (Tank* t : {a, b}) {
    // A ground offset of 0 means the tank rests on the surface of the land just built.
    EXPECT_EQ(t->GroundOffset(Probe(m_battle).m_landscape), 0.0f);  // standing on the new land
    EXPECT_LT(t->m_pos.y, 224.0f);
  }
  const float left = std::min(a->m_pos.x, b->m_pos.x);
  const float right = std::max(a->m_pos.x, b->m_pos.x);
  EXPECT_GE(left, 12.0f);
  EXPECT_LE(left, 64.0f);  // w6 = 53: 12 .. 12 + 52
  EXPECT_GE(right, 255.0f);  // 320 - 53 - 12 .. + 52
  EXPECT_LE(right, 307.0f);
}

TEST_F(BattleReset, TheFirstTurnGoesToTheFirstTankInPlay) {
  struct Case {
    const char* what;
    std::vector<TankPlayState> states;  // in turn order
    i32 first;
  };
  // The first turn skips tanks waiting or out and goes to the first in play in turn order,
  // whatever comes after it.
  const Case cases[] = {
      {"all in play", {TankInPlay, TankInPlay, TankInPlay}, 0},
      {"a player waiting for the next war comes first", {TankWaiting, TankInPlay, TankInPlay}, 1},
      {"one waiting, one gone", {TankWaiting, TankOut, TankInPlay}, 2},
      {"waiting after the first", {TankInPlay, TankWaiting}, 0},
  };
  // Each case rebuilds the tank list from empty, so earlier cases leave no tanks behind.
  m_host.ProvideLand();
  m_host.networkGame = true;
  m_settings.m_randomizeTurns = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (Probe(m_battle).m_tanks.m_count > 0) m_battle.RemoveTank(0);
    for (size_t i = 0; i < c.states.size(); ++i) Make(static_cast<i32>(i) + 1)->m_playState = c.states[i];
    m_battle.ResetBattle();
    ASSERT_TRUE(m_battle.StartBattle());
    EXPECT_EQ(Probe(m_battle).m_currentTank, c.first);
  }
}

TEST_F(BattleReset, TheSameSeedStartsTheSameBattle) {
  // A second battle with its own host and settings, its generator in the
  // same state: land and placement come out the same.
  PlayersHost otherHost;
  GameSettings otherSettings;
  Battle other(otherSettings, &otherHost);
  std::vector<Battle*> battles = {&m_battle, &other};
  std::vector<PlayersHost*> hosts = {&m_host, &otherHost};
  for (i32 i = 0; i < 2; ++i) {
    hosts[i]->ProvideLand();
    // Both hosts get the body, turret and wreck images for the two models the players use.
    for (const char* model : {"Green", "Sentry"}) {
      tank_test::MakeBody(hosts[i]->AddImage(std::string("tanks\\") + model + " body.bmp", 1, 1));
      tank_test::MakeTurret(hosts[i]->AddImage(std::string("tanks\\") + model + " turret.bmp", 1, 1));
      hosts[i]->AddImage(std::string("tanks\\") + model + " wreck.bmp", 10, 6);
    }
    Probe(*battles[i]).m_tankModels = &m_models;
    battles[i]->SetScreenLayout(320, 240, 16);
    // Both generators start at 1234, so the players, land and placement that follow draw the same
    // values.
    Probe(*battles[i]).m_random.Seed(1234);
    Probe(*battles[i]).m_settings.m_numHumans = 0;
    Probe(*battles[i]).m_settings.m_numComputers = 3;
    // Three computer players with two tanks each give six tanks.
    Probe(*battles[i]).m_settings.m_tanksPerPlayer = 2;
    Probe(*battles[i]).m_settings.m_matchState.m_currentRound = 1;
    GrowArray<String> none;
    battles[i]->CreatePlayersForNewGame(none, none, false);
    battles[i]->ResetBattle();
    ASSERT_TRUE(battles[i]->StartBattle());
  }
  ASSERT_EQ(Probe(m_battle).m_tanks.m_count, 6);
  ASSERT_EQ(Probe(other).m_tanks.m_count, 6);
  for (i32 t = 0; t < 6; ++t) {
    const Tank& x = *Probe(m_battle).m_tanks.m_data[t];
    const Tank& y = *Probe(other).m_tanks.m_data[t];
    EXPECT_TRUE(x.m_name.Equals(y.m_name));
    EXPECT_EQ(x.m_id, y.m_id);
    EXPECT_EQ(x.m_pos.x, y.m_pos.x);
    EXPECT_EQ(x.m_pos.y, y.m_pos.y);
    EXPECT_EQ(x.m_hullAngle, y.m_hullAngle);
    EXPECT_EQ(x.m_angle, y.m_angle);
    EXPECT_EQ(x.m_power, y.m_power);
  }
  // Both battles took the same number of draws.
  EXPECT_EQ(Probe(m_battle).m_random.State(), Probe(other).m_random.State());
}

}  // namespace
}  // namespace players_test
