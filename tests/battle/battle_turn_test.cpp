// Turns and battle flow: the change of turn with its rounds and credits, the
// countdown, time-outs, the deaths of a Deathmatch, the end of a battle and
// its winner, the taunts, and the queries over the tank list.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/float_to_int.h"
#include "battle/launch_queue.h"
#include "battle/net_event.h"
#include "battle_fixture.h"
#include "battle_probe.h"

namespace battle_test {
namespace {

// Rounds pay 1000 credits and each change of turn 10. The crate chance is zeroed so no crate drops
// unless a test raises it.
class Turns : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    m_settings.m_creditRound = 1000.0f;
    m_settings.m_creditTurn = 10.0f;
    m_settings.m_crateChance = 0;
  }
  // Reads tank slot i with no bounds check.
  Tank* At(i32 i) const { return Probe(m_battle).m_tanks.m_data[i]; }
  // Collects the tank of each turn-start event in order, so a test can compare the sequence of
  // turns.
  std::vector<const Tank*> TurnStarts() const {
    std::vector<const Tank*> out;
    for (const BattleEvent& e : m_host.EventsOf(EventTurnStart)) out.push_back(e.tank);
    return out;
  }
};

// [A, B (dead), C (out), D] with A to play: D is next; back to A is a new
// round, paid to the living tanks in play.
TEST_F(Turns, TheNextTurnGoesToTheNextLivingTankInPlay) {
  Tank* a = AddTank(1, 20.0f, 0, "A");
  Tank* b = AddTank(2, 60.0f, 0, "B");
  Tank* c = AddTank(3, 100.0f, 0, "C");
  Tank* d = AddTank(4, 140.0f, 0, "D");
  b->m_dead = 1;
  c->m_playState = TankOut;
  for (Tank* t : {a, b, c, d}) t->m_credits = 0.0f;
  Probe(m_battle).m_currentTank = 0;
  // B is dead and C is out, so the turn passes both and lands on D, still in the first round.
  m_battle.NextTurn();
  EXPECT_EQ(m_battle.CurrentTank(), d);
  EXPECT_EQ(Match().m_currentRound, 1);
  // Each living tank in play gains 10 per change of turn: A and D go to 10 here, and B and C gain
  // nothing.
  EXPECT_FLOAT_EQ(a->m_credits, 10.0f);  // "Credit Turn"
  EXPECT_FLOAT_EQ(b->m_credits, 0.0f);
  EXPECT_FLOAT_EQ(c->m_credits, 0.0f);
  m_battle.NextTurn();
  EXPECT_EQ(m_battle.CurrentTank(), a);
  EXPECT_EQ(Match().m_currentRound, 2);
  // Going back to A starts round 2: 10 + 10 + 1000 = 1020 each for A and D.
  EXPECT_FLOAT_EQ(a->m_credits, 1020.0f);
  EXPECT_FLOAT_EQ(d->m_credits, 1020.0f);
  EXPECT_FLOAT_EQ(b->m_credits, 0.0f);
  EXPECT_FLOAT_EQ(c->m_credits, 0.0f);
  // The turn count starts at 1 and grows by one per NextTurn, so two calls give 3.
  EXPECT_EQ(Match().m_numTurns, 3);
  EXPECT_EQ(TurnStarts(), (std::vector<const Tank*>{d, a}));
}

TEST_F(Turns, WithOnlyOneTankLeftTheTurnComesBackToItInANewRound) {
  Tank* a = AddTank(1, 20.0f, 0, "A");
  Tank* b = AddTank(2, 60.0f, 0, "B");
  b->m_dead = 1;
  Probe(m_battle).m_currentTank = 0;
  // Only A lives, so the turn wraps past the end of the list back to it, counted as a new round.
  m_battle.NextTurn();
  EXPECT_EQ(m_battle.CurrentTank(), a);
  EXPECT_EQ(Match().m_currentRound, 2);
}

TEST_F(Turns, ANewTurnStartsAiming) {
  AddTank(1, 20.0f);
  Tank* b = AddTank(2, 150.0f);
  Match().m_turnPhase = TurnFiring;
  Match().m_turnClock = 33.0f;
  // Countdown step, jet keys, turn clock and manual camera are set away from their start values so
  // the test can see NextTurn clear each of them and aim the camera at B.
  Probe(m_battle).m_countdownStep = 4;
  Probe(m_battle).m_jetKeys = 3;
  Probe(m_battle).m_cameraManual = 1;
  b->m_jetTime = 2.0f;
  m_battle.NextTurn();
  EXPECT_EQ(Match().m_turnPhase, TurnAiming);
  EXPECT_EQ(Probe(m_battle).m_countdownStep, 0);
  EXPECT_EQ(Probe(m_battle).m_jetKeys, 0);
  EXPECT_FLOAT_EQ(Match().m_turnClock, 0.0f);
  EXPECT_EQ(Probe(m_battle).m_cameraManual, 0);
  EXPECT_FLOAT_EQ(Probe(m_battle).m_focusPoint.x, b->m_pos.x);
  EXPECT_FLOAT_EQ(b->m_jetTime, 2.0f);  // the new current tank keeps its jet
}

TEST_F(Turns, JetTimeLastsOnlyForItsOwnTurn) {
  Tank* a = AddTank(1, 20.0f);
  AddTank(2, 150.0f);
  a->m_jetTime = 3.0f;
  // A has just played, so its jet time is cleared; the test above shows the tank taking the turn
  // keeps its own.
  m_battle.NextTurn();
  EXPECT_FLOAT_EQ(a->m_jetTime, 0.0f);
}

TEST_F(Turns, WindChangesAfterAShotOrAfterARoundAsSet) {
  AddTank(1, 20.0f);
  AddTank(2, 150.0f);
  m_settings.m_windStrength = 2;
  m_settings.m_windChange = WindAfterShot;
  // 1000 is a marker: a new wind is expected below it, so a value under 1000 shows the wind was
  // drawn again.
  Probe(m_battle).m_windVector = Vec2(1000.0f, 0.0f);
  m_battle.NextTurn();
  EXPECT_LT(Probe(m_battle).m_windVector.x, 1000.0f);
  m_settings.m_windChange = WindAfterRound;
  Probe(m_battle).m_windVector = Vec2(1000.0f, 0.0f);
  m_battle.NextTurn();  // 1 -> 0: a new round
  EXPECT_LT(Probe(m_battle).m_windVector.x, 1000.0f);
  Probe(m_battle).m_windVector = Vec2(1000.0f, 0.0f);
  m_battle.NextTurn();  // 0 -> 1
  EXPECT_FLOAT_EQ(Probe(m_battle).m_windVector.x, 1000.0f);
}

TEST_F(Turns, BuyingRightsFollowBuyTime) {
  Tank* a = AddTank(1, 20.0f);
  Tank* b = AddTank(2, 150.0f);
  struct Case {
    i32 buyTime;
    i32 playerMayBuy, othersMayBuyAfterRound;
  } cases[] = {{BuyAnytime, 1, 0}, {BuyRound, 0, 1}, {BuyStart, 0, 0}, {BuyAutomatic, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buyTime);
    m_settings.m_buyTime = c.buyTime;
    a->m_mayBuy = b->m_mayBuy = 1;
    Probe(m_battle).m_currentTank = 0;
    m_battle.NextTurn();  // a played
    EXPECT_EQ(a->m_mayBuy, c.playerMayBuy);
    b->m_mayBuy = 0;
    m_battle.NextTurn();  // b played; a new round
    // Only BuyRound gives the right back at the new round; the other settings keep what the first
    // turn left.
    EXPECT_EQ(a->m_mayBuy, c.buyTime == BuyRound ? 1 : c.playerMayBuy);
  }
}

TEST_F(Turns, ACrateDropsNowAndThenWhileFewLieAbout) {
  AddTank(1, 20.0f);
  // The third argument is a computer level, so this tank is a computer and A is the one living
  // human.
  AddTank(2, 150.0f, 3);
  m_settings.m_crateChance = 100;
  // With a chance of 100, each of the six changes of turn could drop a crate, so finding exactly
  // two shows the cap, not the odds, sets the count.
  for (i32 i = 0; i < 6; ++i) m_battle.NextTurn();
  // One living human: at most two crates that are not mines.
  EXPECT_EQ(m_battle.CountNonMineCrates(), 2);
}

// A client's NextTurn only returns the phase to aiming: the current tank stays 0 and the turn
// count stays at 1.
TEST_F(Turns, ANetworkClientOnlyResetsThePhase) {
  AddTank(1, 20.0f);
  AddTank(2, 150.0f);
  m_host.networkClient = true;
  Match().m_turnPhase = TurnFiring;
  m_battle.NextTurn();
  EXPECT_EQ(Match().m_turnPhase, TurnAiming);
  EXPECT_EQ(Probe(m_battle).m_currentTank, 0);
  EXPECT_EQ(Match().m_numTurns, 1);
}

TEST_F(Turns, TheHostSendsTheNewTurnToEveryone) {
  AddTank(1, 20.0f);
  AddTank(2, 150.0f);
  m_host.networkGame = true;
  m_battle.NextTurn();
  EXPECT_EQ(m_host.Taken().matchStates, 1);
  for (i32 i = 0; i < 2; ++i) {
    i32 sent = 0;
    // Counts, for tank i, the player packets of id 9 among those recorded; each tank must have at
    // least one.
    for (const SentPacket& p : m_host.Taken().players) sent += p.tank == At(i) && p.id == 9 ? 1 : 0;
    EXPECT_GE(sent, 1) << i;
  }
}

// The countdown launches 5 game seconds after the fire command, whatever
// the frame time.
TEST_F(Turns, TheCountdownLaunchesAfterFiveGameSeconds) {
  for (float dt : {1.0f / 30.0f, 1.0f / 10.0f}) {
    SCOPED_TRACE(dt);
    // Each frame time starts from no tanks and no shots, so its turn begins like the first.
    m_battle.DeleteAllTanks();
    m_battle.ClearShots();
    Tank* a = AddTank(1, 20.0f);
    AddTank(2, 150.0f);
    WeaponDef& w = AddWeapon("Missile");
    a->m_inventory.Add(&w);
    a->m_selected = 0;
    Probe(m_battle).m_currentTank = 0;
    m_battle.ResetTurnState();
    Match().m_updateScale = 8.0f;
    // Match and base update scale are both 8, and UpdateTurn gets dt × 8, so each frame is dt × 8
    // game seconds. At 1/30 that needs at least 19 frames (19 × 0.267 ≈ 5.07); at 1/10 at least 7
    // (5.6).
    Probe(m_battle).m_baseUpdateScale = 8.0f;
    // Firing with a missile selected starts the countdown, asserted next; the shot comes only when
    // it ends.
    m_battle.FireWeapon(a, nullptr, false);
    ASSERT_EQ(Match().m_turnPhase, TurnCountdown);
    float gameTime = 0.0f;
    i32 frames = 0;
    while (Match().m_turnPhase == TurnCountdown && frames < 1000) {
      m_battle.UpdateTurn(dt * 8.0f);
      gameTime += dt * 8.0f;
      ++frames;
    }
    EXPECT_EQ(Match().m_turnPhase, TurnFiring);
    EXPECT_GE(gameTime, 5.0f);
    EXPECT_LT(gameTime, 5.0f + 4.0f * dt * 8.0f);  // within a frame per light
    EXPECT_EQ(Probe(m_battle).m_shots.m_count, 1);
    // The countdown ends at step 4, with the one shot in the air.
    EXPECT_EQ(Probe(m_battle).m_countdownStep, 4);
  }
}

TEST_F(Turns, ACountdownWithNothingToLaunchStillEndsTheTurn) {
  AddTank(1, 20.0f);
  AddTank(2, 150.0f);
  Match().m_turnPhase = TurnCountdown;
  Probe(m_battle).m_volleyTank = nullptr;  // its tank has gone
  // With no tank to fire for, ten one-second updates still get past the countdown and settle,
  // handing the turn to tank 1.
  for (i32 i = 0; i < 10; ++i) m_battle.UpdateTurn(1.0f);
  EXPECT_EQ(Match().m_turnPhase, TurnAiming);  // fired nothing, settled, next turn
  EXPECT_EQ(Probe(m_battle).m_currentTank, 1);
}

TEST_F(Turns, FiringEndsTheTurnOnceTheBattleSettles) {
  AddTank(1, 20.0f);
  AddTank(2, 150.0f);
  Match().m_turnPhase = TurnFiring;
  Probe(m_battle).m_cameraMoving = 1;
  // A moving camera holds the turn: firing time still accumulates 0.5, but the current tank stays
  // 0 until the camera stops.
  m_battle.UpdateTurn(0.5f);
  EXPECT_EQ(Probe(m_battle).m_currentTank, 0);
  EXPECT_FLOAT_EQ(Probe(m_battle).m_firingTime, 0.5f);
  Probe(m_battle).m_cameraMoving = 0;
  m_battle.UpdateTurn(0.5f);
  EXPECT_EQ(Probe(m_battle).m_currentTank, 1);
  EXPECT_EQ(Match().m_turnPhase, TurnAiming);
}

TEST_F(Turns, EachSettleConditionCanHoldTheTurn) {
  Tank* a = AddTank(1, 20.0f);
  AddTank(2, 150.0f);
  EXPECT_EQ(m_battle.UnsettledConditions(), 0u);
  WeaponDef& w = AddWeapon("Missile");
  struct Case {
    u32 bit;
    const char* name;
  } cases[] = {
      {SettleShots, "shots"},
      {SettleLaunchQueue, "launch queue"},
      {SettleFallingLand, "falling land"},
      {SettleTanksLanded, "tanks landed"},
      {SettleTanksDriving, "tanks driving"},
      {SettleTanksJetting, "tanks jetting"},
      {SettleCamera, "camera moving"},
      {SettleMoveRange, "move range"},
      {SettleSprites, "sprites"},
      {SettleStartCountdown, "start countdown"},
      {SettleCurrentTank, "current tank"},
      {SettleLandCrumbling, "land crumbling"},
  };
  // Each case sets one condition, expects UnsettledConditions to equal only its bit, then undoes
  // it exactly; anything left behind would add a second bit in the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(SettleConditionName(c.bit), c.name);
    switch (c.bit) {
      case SettleShots: AddShot(w, a, 10.0f, 10.0f, 0.0f, 0.0f); break;
      case SettleLaunchQueue: a->m_launchQueue.Add(new LaunchQueueEntry); break;
      case SettleFallingLand: Probe(m_battle).m_landscape.m_fallingPixels.Add(FallingPixel()); break;
      case SettleTanksLanded: a->m_landed = 0; break;
      case SettleTanksDriving: a->m_moveTime = 1.0f; break;
      case SettleTanksJetting: a->m_jetTime = 1.0f; break;
      case SettleCamera: Probe(m_battle).m_cameraMoving = 1; break;
      case SettleMoveRange: Match().m_moveRange = 10.0f; break;
      case SettleSprites: Probe(m_battle).m_explosionSprites.Add(new FloatingSprite); break;
      case SettleStartCountdown: Match().m_startCountdown = 1.0f; break;
      // Index 5 lies past the two tanks, which is expected to count as unsettled.
      case SettleCurrentTank: Probe(m_battle).m_currentTank = 5; break;
      case SettleLandCrumbling:
        // Crumbling land holds the turn only in a network game, so the game flag is set with it
        // and cleared again afterwards.
        m_host.networkGame = true;
        Probe(m_battle).m_landscape.m_unsettled = true;
        break;
    }
    EXPECT_EQ(m_battle.UnsettledConditions(), c.bit);
    EXPECT_FALSE(m_battle.IsBattleSettled());
    switch (c.bit) {
      case SettleShots: m_battle.ClearShots(); break;
      // The entry is deleted here and the count zeroed by hand, so the queue is empty again for
      // the next case.
      case SettleLaunchQueue: delete a->m_launchQueue.m_data[0]; a->m_launchQueue.m_count = 0; break;
      case SettleFallingLand: Probe(m_battle).m_landscape.m_fallingPixels.m_count = 0; break;
      case SettleTanksLanded: a->m_landed = 1; break;
      case SettleTanksDriving: a->m_moveTime = 0.0f; break;
      case SettleTanksJetting: a->m_jetTime = 0.0f; break;
      case SettleCamera: Probe(m_battle).m_cameraMoving = 0; break;
      case SettleMoveRange: Match().m_moveRange = 0.0f; break;
      case SettleSprites: m_battle.ClearFloatingSprites(); break;
      case SettleStartCountdown: Match().m_startCountdown = 0.0f; break;
      case SettleCurrentTank: Probe(m_battle).m_currentTank = 0; break;
      case SettleLandCrumbling:
        Probe(m_battle).m_landscape.m_unsettled = false;
        m_host.networkGame = false;
        break;
    }
  }
  // Offline the land may crumble on into the next turn: nobody else keeps a copy.
  Probe(m_battle).m_landscape.m_unsettled = true;
  EXPECT_TRUE(m_battle.IsBattleSettled());
  // An argument of 3 is expected to have an empty name.
  EXPECT_STREQ(SettleConditionName(3u), "");
  // A dead tank's motion does not count.
  a->m_dead = 1;
  a->m_landed = 0;
  // A dead tank that has not landed must not hold the battle.
  EXPECT_TRUE(m_battle.IsBattleSettled());
}

// The land a host sends with a new turn is every client's land for that
// turn: the turn waits for a cliff to finish crumbling, so the land stays as
// sent until the next shot.
TEST_F(Turns, AHostsTurnEndsOnlyOnceItsLandHasStoppedCrumbling) {
  AddTank(1, 20.0f);
  AddTank(2, 150.0f);
  m_host.networkGame = true;
  Landscape& land = Probe(m_battle).m_landscape;
  // A spire 40 rows above the ground between the tanks, as a blast beside
  // it may leave: its sides crumble a row a frame.
  for (i32 x = 95; x < 98; ++x) land.m_tops.m_data[x] = static_cast<i16>(kGround - 40);
  // Marks the three columns of the spire as changed.
  land.MarkColumnsChanged(95, 97);
  Match().m_turnPhase = TurnFiring;
  const float dt = 1.0f / 30.0f;
  i32 frames = 0;
  // Each frame updates the land, then the turn, until the turn passes to tank 1; 2000 frames only
  // guard the loop.
  for (; Probe(m_battle).m_currentTank == 0 && frames < 2000; ++frames) {
    land.Update(dt);
    m_battle.UpdateTurn(dt);
  }
  ASSERT_EQ(Probe(m_battle).m_currentTank, 1);
  EXPECT_GT(frames, 10) << "the turn ended while the spire stood";
  // The land when the turn passed. Sixty more frames of land updates must leave it unchanged,
  // which shows the crumbling had ended before the turn did.
  const std::vector<i16> sent(land.m_tops.m_data, land.m_tops.m_data + land.m_tops.m_count);
  for (i32 i = 0; i < 60; ++i) land.Update(dt);
  EXPECT_EQ(std::vector<i16>(land.m_tops.m_data, land.m_tops.m_data + land.m_tops.m_count), sent);
}

TEST_F(Turns, AComputerWithNothingToFirePassesItsTurn) {
  AddTank(1, 20.0f, 5);
  AddTank(2, 150.0f, 5);
  // Both tanks are computers at level 5 and hold no weapon, so one update passes the turn from
  // tank 0 to tank 1.
  m_battle.UpdateTurn(0.1f);
  EXPECT_EQ(Probe(m_battle).m_currentTank, 1);
}

class Timeouts : public Turns {
 protected:
  Tank* m_a = nullptr;
  void SetUp() override {
    Turns::SetUp();
    // Slow and Mate share team 1, Other is team 2; Slow, at slot 0, is the tank to play.
    m_host.networkGame = true;  // the host
    m_a = AddTank(1, 20.0f, 0, "Slow");
    AddTank(1, 60.0f, 0, "Mate");
    AddTank(2, 150.0f, 0, "Other");
  }
};

TEST_F(Timeouts, ATurnThatRunsOutOfTimeCountsAMissedTurn) {
  // The clock already stands at the shot time, so the next update times the turn out.
  Match().m_turnClock = Match().m_shotTime;
  WeaponDef& first = AddWeapon("First");
  WeaponDef& second = AddWeapon("Second");
  m_a->m_inventory.Add(&first);
  m_a->m_inventory.Add(&second);
  // Selection 3 lies past the two-entry inventory; the time-out is expected to reset it to 0.
  m_a->m_selected = 3;
  m_battle.UpdateTurn(0.1f);
  EXPECT_EQ(Probe(m_battle).m_currentTank, 1);
  EXPECT_EQ(m_a->m_missedTurns, 1);
  // The time-out selects entry 0 (in a game the "Shell"); the tank fired
  // and used nothing, so the turn's end takes nothing, whatever is selected.
  EXPECT_EQ(m_a->m_selected, 0);
  ASSERT_EQ(m_a->m_inventory.m_count, 2);
  EXPECT_EQ(m_a->m_inventory.m_data[0], &first);
  EXPECT_EQ(m_a->m_inventory.m_data[1], &second);
  // The host announces the time-out once, by the tank's name.
  EXPECT_EQ(m_host.Taken().broadcasts, std::vector<std::string>{"Slow ran out of time."});
}

TEST_F(Timeouts, AnOpenMoveBandCountsOnlyOnce) {
  Match().m_turnClock = Match().m_shotTime;
  // An open move range does not add a second missed turn: the count still rises only from 0 to 1.
  Match().m_moveRange = 50.0f;
  m_battle.UpdateTurn(0.1f);
  EXPECT_EQ(m_a->m_missedTurns, 1);
  EXPECT_EQ(Probe(m_battle).m_currentTank, 1);
}

TEST_F(Timeouts, TheThirdMissedTurnTakesTheTeamOut) {
  m_settings.m_maxMissedTurns = 3;
  Probe(m_battle).m_localTank = m_a;
  // With two missed turns already and a maximum of 3, this time-out is the third.
  m_a->m_missedTurns = 2;
  Tank* mate = AddTank(m_a->m_team, 100.0f, 0, "Mate");
  m_host.networkGame = true;
  m_battle.TurnTimeout(m_a);
  EXPECT_EQ(m_host.Taken().broadcasts, std::vector<std::string>{"Slow missed too many turns."});
  EXPECT_EQ(m_a->m_playState, TankOut);
  EXPECT_FLOAT_EQ(m_a->m_life, 0.0f);
  // The team goes with it, and every client is told.
  EXPECT_EQ(mate->m_playState, TankOut);
  EXPECT_FLOAT_EQ(mate->m_life, 0.0f);
  // Counts every recorded player update for this mate; exactly one tells the clients the mate is
  // out.
  const auto told = std::count_if(m_host.players.begin(), m_host.players.end(), [&](const SentPacket& p) {
    return p.tank == mate && p.id == kPacketUpdatePlayer;
  });
  EXPECT_EQ(told, 1);
  EXPECT_EQ(m_settings.m_numHumans, 0);
}

class Flow : public Turns {};

// Each pass of the loop makes two changes of turn, one round for the two tanks, so ten passes
// reach round 11 of 10. The end must not come earlier, and A wins on 500 points against 300.
TEST_F(Flow, ARoundsBattleEndsWhenTheRoundPassesTheLast) {
  Tank* a = AddTank(1, 20.0f, 0, "A");
  Tank* b = AddTank(2, 150.0f, 5, "B");
  Match().m_gameType = GameRounds;
  Match().m_numRounds = 10;
  a->m_points = 500;
  b->m_points = 300;
  for (i32 round = 1; round <= 10; ++round) {
    ASSERT_EQ(Match().endGameEvent, 0) << round;
    m_battle.NextTurn();
    m_battle.UpdateBattleFlow(0.0f, 0.0f);
    m_battle.NextTurn();
    m_battle.UpdateBattleFlow(0.0f, 0.0f);
  }
  EXPECT_EQ(Match().m_currentRound, 11);
  EXPECT_EQ(Match().endGameEvent, 1);
  EXPECT_EQ(Probe(m_battle).m_winner, a);
  EXPECT_EQ(m_host.battlesEnded, 1);
  EXPECT_EQ(m_host.highScores, 1);
  EXPECT_EQ(m_host.sounds.back(), "battle won.wav");
  EXPECT_EQ(m_host.music, std::vector<std::string>{"Airborne.it"});
  // A, a human, won, so one win is counted.
  EXPECT_EQ(m_settings.m_wins, 1u);
}

// A network host goes on after the statistics time by itself, and a host
// that draws nothing (a dedicated one) too.
TEST_F(Flow, ANetworkHostGoesOnAfterTheStatisticsWithoutDrawing) {
  ASSERT_FALSE(m_battle.Drawing());
  m_host.networkGame = true;
  AddTank(1, 20.0f, 0, "A");
  AddTank(2, 150.0f, 5, "B");
  Match().m_gameType = GameRounds;
  Match().m_numRounds = 1;
  Match().m_currentRound = 2;
  Match().m_statTime = 10.0f;
  // The statistics time is 10 and the clock stands at 9: the battle has ended but is not left
  // until the clock reaches 10.
  Match().m_turnClock = 9.0f;
  m_battle.UpdateBattleFlow(0.0f, 0.0f);
  ASSERT_EQ(Match().endGameEvent, 1);
  EXPECT_EQ(m_host.left, 0) << "the statistics are still showing";
  Match().m_turnClock = 10.0f;
  m_battle.UpdateBattleFlow(0.0f, 0.0f);
  EXPECT_EQ(m_host.left, 1);
  EXPECT_EQ(Match().endGameEvent, 0);
}

// In a network game the host decides a battle's end: it sends the final
// tanks, then the match record that says so. A client's own frames never
// end a battle; it waits for that record.
TEST_F(Flow, TheHostSendsTheEndAfterTheFinalTanksAndAClientWaitsForIt) {
  AddTank(1, 20.0f, 0, "A");
  AddTank(2, 150.0f, 5, "B");
  Match().m_gameType = GameRounds;
  Match().m_numRounds = 1;
  Match().m_currentRound = 2;
  m_host.networkClient = true;
  // As a client the same state ends nothing and reports nothing.
  m_battle.UpdateBattleFlow(0.0f, 0.0f);
  EXPECT_EQ(Match().endGameEvent, 0);
  EXPECT_EQ(m_host.battlesEnded, 0);

  m_host.networkClient = false;
  m_host.networkGame = true;
  // As host it ends the battle and sends two player records, one per tank, and one match record.
  m_battle.UpdateBattleFlow(0.0f, 0.0f);
  ASSERT_EQ(Match().endGameEvent, 1);
  EXPECT_EQ(m_host.battlesEnded, 1);
  EXPECT_EQ(m_host.Taken().players.size(), 2u);
  EXPECT_EQ(m_host.Taken().matchStates, 1);
}

// The host's end goes out in this order: the final tanks, the record that
// ends the battle, then the line that announces it; a client that has read
// the line has counted the end.
TEST_F(Flow, TheHostAnnouncesTheEndAfterTheRecordThatEndsIt) {
  AddTank(1, 20.0f, 0, "A")->m_points = 100;
  AddTank(2, 150.0f, 5, "B");
  m_host.networkGame = true;
  Match().m_gameType = GameRounds;
  m_battle.EndBattle();
  std::vector<NetEventKind> kinds;
  for (const NetEvent& e : m_battle.TakeNetEvents()) kinds.push_back(e.kind);
  // The expected order: the two final tanks, the match record, then the broadcast line.
  EXPECT_EQ(kinds, (std::vector<NetEventKind>{NetEventKind::Player, NetEventKind::Player, NetEventKind::Match,
                                              NetEventKind::Broadcast}));
}

struct WinnerCase {
  const char* name;
  std::vector<i32> teams;
  std::vector<i32> points;
  i32 winner;  // tank index, -1: a draw
};

// Points are summed per team. In "team sums" team 1 has 200 + 200 = 400 against 300, so its first
// tank, index 0, wins. Two teams level is a draw, while with three teams the earlier of two level
// at the top wins.
TEST_F(Flow, TheRoundsWinnerIsTheFirstTankOfTheBestTeam) {
  const WinnerCase cases[] = {
      {"two teams level: a draw", {1, 2}, {300, 300}, -1},
      {"three teams, two level on top: the earlier", {1, 2, 3}, {100, 400, 400}, 1},
      {"team sums", {1, 2, 1}, {200, 300, 200}, 0},
      {"the last team best", {1, 2, 3}, {1, 2, 3}, 2},
  };
  for (const WinnerCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_battle.DeleteAllTanks();
    // Tanks stand 40 columns apart from x 20, in the order of the table.
    for (size_t i = 0; i < c.teams.size(); ++i) AddTank(c.teams[i], 20.0f + 40.0f * i)->m_points = c.points[i];
    Match().m_gameType = GameRounds;
    m_battle.EndBattle();
    EXPECT_EQ(Probe(m_battle).m_winner, c.winner < 0 ? nullptr : At(c.winner));
    EXPECT_EQ(m_battle.IsDraw(), c.winner < 0);
  }
}

struct DeathmatchCase {
  const char* name;
  std::vector<i32> teams;
  std::vector<i32> kills;
  std::vector<float> life;
  std::vector<bool> sentry;
  i32 winner;
};

// In the sentry case the sentry's 1000 life is ignored, so tank 1's 300 beats tank 0's 200
// although tank 0's team holds more life in all.
TEST_F(Flow, TheDeathmatchWinnerHasMostKillsThenMostLife) {
  const DeathmatchCase cases[] = {
      {"most kills", {1, 2}, {1, 2}, {900.0f, 100.0f}, {false, false}, 1},
      {"equal kills: more life", {1, 2}, {1, 1}, {300.0f, 800.0f}, {false, false}, 1},
      {"a complete tie: the earlier", {1, 2}, {1, 1}, {500.0f, 500.0f}, {false, false}, 0},
      {"a sentry's life does not count", {1, 2, 1}, {0, 0, 0}, {200.0f, 300.0f, 1000.0f}, {false, false, true}, 1},
  };
  for (const DeathmatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_battle.DeleteAllTanks();
    for (size_t i = 0; i < c.teams.size(); ++i) {
      Tank* t = AddTank(c.teams[i], 20.0f + 40.0f * i);
      t->m_kills = c.kills[i];
      t->m_life = c.life[i];
      // Giving a tank the sentry model is what makes it a sentry for these checks.
      if (c.sentry[i]) t->m_model = kSentryModel;
    }
    EXPECT_EQ(m_battle.DeathmatchWinner(), At(c.winner));
  }
}

TEST_F(Flow, ADeathmatchEndsTheFrameFewerThanTwoTeamsLive) {
  Tank* a = AddTank(1, 20.0f, 0, "A");
  Tank* b = AddTank(2, 150.0f, 3, "B");
  b->m_life = 0.0f;
  b->m_lastAttacker = a;
  m_settings.m_creditKill = 500.0f;
  Match().m_numBattles = 1;  // the war is this battle
  const float credits = a->m_credits;
  // One update finds B at 0 life, marks it dead, counts its death and A's kill, and pays A the 500
  // kill credit. With one team left living and the war a single battle, it ends with A as winner.
  m_battle.UpdateBattleFlow(1.0f / 30.0f, 0.25f);
  EXPECT_EQ(b->m_dead, 1);
  EXPECT_EQ(b->m_deaths, 1);
  EXPECT_EQ(a->m_kills, 1);
  EXPECT_FLOAT_EQ(a->m_credits, credits + 500.0f);
  EXPECT_EQ(Match().endGameEvent, 1);
  EXPECT_EQ(Probe(m_battle).m_winner, a);
  EXPECT_EQ(m_host.sounds.back(), "battle won.wav");
}

TEST_F(Flow, ATeamKillCostsAKillAndItsCredits) {
  Tank* a = AddTank(1, 20.0f, 0, "A");
  Tank* mate = AddTank(1, 60.0f, 0, "Mate");
  AddTank(2, 150.0f, 0, "B");
  mate->m_life = 0.0f;
  mate->m_lastAttacker = a;
  const float credits = a->m_credits;
  m_battle.UpdateBattleFlow(0.0f, 0.0f);
  // Killing a team mate counts a kill of −1 and takes the kill credit away, and two teams still
  // live, so the battle goes on.
  EXPECT_EQ(a->m_kills, -1);
  EXPECT_FLOAT_EQ(a->m_credits, credits - m_settings.m_creditKill);
  EXPECT_EQ(Match().endGameEvent, 0);
}

TEST_F(Flow, ASentryDiesWithoutADeathOrAKill) {
  Tank* a = AddTank(1, 20.0f, 0, "A");
  AddTank(2, 100.0f, 0, "B");
  Tank* sentry = AddTank(2, 150.0f, 10, "B");
  sentry->m_model = kSentryModel;
  sentry->m_life = 0.0f;
  sentry->m_lastAttacker = a;
  m_battle.UpdateBattleFlow(0.0f, 0.0f);
  EXPECT_EQ(sentry->m_dead, 1);
  // A dying sentry is marked dead but counts no death for itself and no kill for its attacker.
  EXPECT_EQ(sentry->m_deaths, 0);
  EXPECT_EQ(a->m_kills, 0);
}

TEST_F(Flow, ADyingTankFiresItsDeathWeaponFromTheMuzzle) {
  AddTank(1, 20.0f, 0, "A");
  Tank* b = AddTank(2, 100.0f, 0, "B");
  AddTank(3, 150.0f, 0, "C");
  WeaponDef& shell = AddWeapon("Shell", KindPlain, "Shell");
  WeaponDef& death = AddWeapon("Last Word", KindDeath, "Death");
  b->m_inventory.Add(&shell);
  b->m_inventory.Add(&death);
  b->m_life = 0.0f;
  Match().m_turnPhase = TurnCountdown;  // A's countdown runs
  m_battle.UpdateBattleFlow(0.0f, 0.0f);
  // B dies holding a shell and a death weapon; only the death weapon is launched, with no vertical
  // speed, and A's countdown is left running.
  ASSERT_EQ(Probe(m_battle).m_shots.m_count, 1);
  EXPECT_EQ(Probe(m_battle).m_shots.m_data[0]->m_weapon, &death);
  EXPECT_FLOAT_EQ(Probe(m_battle).m_shots.m_data[0]->m_vel.y, 0.0f);
  EXPECT_EQ(Match().m_turnPhase, TurnCountdown);
}

// Bought once, used once: the team's shared inventory loses it as it goes
// off, so a team mate dying later fires nothing (and neither does its owner
// in the next battle of a war).
TEST_F(Flow, ADeathWeaponGoesOffOnceForTheWholeTeam) {
  AddTank(1, 20.0f, 0, "A");
  Tank* b = AddTank(2, 100.0f, 0, "B");
  Tank* mate = AddTank(2, 150.0f, 0, "B");
  WeaponDef& shell = AddWeapon("Shell", KindPlain, "Shell");
  WeaponDef& death = AddWeapon("Last Word", KindDeath, "Death");
  WeaponDef& rocket = AddWeapon("Rocket", KindPlain, "Rocket");
  for (WeaponDef* w : {&shell, &death, &rocket}) b->m_inventory.Add(w);
  // Selection 2 is the rocket. Once the death weapon at slot 1 is gone, the rocket moves to slot 1
  // and the selection must follow it.
  b->m_selected = 2;
  // Shares B's inventory with its team mate, so the mate's list loses the death weapon too.
  m_battle.SyncTeamInventory(b);
  b->m_life = 0.0f;
  m_battle.UpdateBattleFlow(0.0f, 0.0f);
  ASSERT_EQ(Probe(m_battle).m_shots.m_count, 1);
  EXPECT_EQ(Probe(m_battle).m_shots.m_data[0]->m_weapon, &death);
  for (const Tank* t : {b, mate}) {
    ASSERT_EQ(t->m_inventory.m_count, 2);
    EXPECT_EQ(t->m_inventory.m_data[1], &rocket);
    EXPECT_EQ(t->m_selected, 1);  // still on the rocket
  }
  mate->m_life = 0.0f;
  m_battle.UpdateBattleFlow(0.0f, 0.0f);
  EXPECT_EQ(mate->m_dead, 1);
  // Still the one shot from B: the mate, dying now, has no death weapon left to fire.
  EXPECT_EQ(Probe(m_battle).m_shots.m_count, 1);
}

TEST_F(Flow, TheCurrentTankDyingWhileAimingPassesTheTurn) {
  AddTank(1, 20.0f, 0, "A");
  Tank* b = AddTank(2, 100.0f, 0, "B");
  AddTank(3, 150.0f, 0, "C");
  Probe(m_battle).m_currentTank = 1;
  b->m_life = 0.0f;
  m_battle.UpdateBattleFlow(0.0f, 0.0f);
  // B, the current tank, dies while aiming, so the turn passes straight to C at slot 2.
  EXPECT_EQ(Probe(m_battle).m_currentTank, 2);
}

TEST_F(Flow, AnEndedBattleGoesOnByItselfAfterAMinute) {
  AddTank(1, 20.0f, 3, "A");
  Tank* b = AddTank(2, 150.0f, 3, "B");
  b->m_life = 0.0f;
  Match().m_numBattles = 1;
  m_battle.UpdateBattleFlow(0.0f, 0.0f);
  ASSERT_EQ(Match().endGameEvent, 1);
  // Both tanks are computers, so a battle with no human winner counts as a loss.
  EXPECT_EQ(m_settings.m_losses, 1u);  // a battle of computers counts as lost
  // Sixty-one one-second updates keep the ended battle showing; the next one leaves it.
  for (i32 s = 0; s <= 60; ++s) m_battle.UpdateBattleFlow(1.0f, 8.0f);
  EXPECT_EQ(m_host.left, 0);
  m_battle.UpdateBattleFlow(1.0f, 8.0f);
  EXPECT_EQ(m_host.left, 1);
  EXPECT_EQ(Match().endGameEvent, 0);
}

TEST_F(Flow, AnAttractBattleEndsSooner) {
  m_host.attract = true;
  Match().m_numBattles = 1;
  for (i32 mode : {1, 2}) {
    m_settings.m_demoMode = mode;
    Match().endGameEvent = 1;
    Probe(m_battle).m_endTimer = 0.0f;
    const i32 left = m_host.left;
    i32 seconds = 0;
    while (m_host.left == left && seconds < 100) {
      m_battle.UpdateBattleFlow(1.0f, 8.0f);
      ++seconds;
    }
    // In attract mode, demo mode 1 leaves after 22 one-second updates and mode 2 after 5.
    EXPECT_EQ(seconds, mode == 1 ? 22 : 5);
  }
}

TEST_F(Flow, ADeathmatchWarGoesToItsNextBattle) {
  AddTank(1, 20.0f, 3, "A");
  Match().m_currentBattle = 1;
  Match().m_numBattles = 3;
  Match().m_currentRound = 11;
  Match().endGameEvent = 1;
  m_battle.ContinueAfterBattle(false);
  EXPECT_EQ(Match().m_currentBattle, 2);
  // Battle 1 of 3 goes on to battle 2, keeping the war's round count and starting one network
  // battle. Only after battle 3 of 3 is the war left.
  EXPECT_EQ(Match().m_currentRound, 11);  // the war's rounds count on
  EXPECT_EQ(Match().endGameEvent, 0);
  EXPECT_EQ(m_host.networkBattles, 1);
  EXPECT_EQ(m_host.left, 0);
  Match().m_currentBattle = 3;
  m_battle.ContinueAfterBattle(false);
  EXPECT_EQ(m_host.left, 1);
}

TEST_F(Flow, AClientReportsReadyAndAHostWaitsUnlessForced) {
  AddTank(1, 20.0f);
  Match().endGameEvent = 1;
  m_host.networkClient = true;
  // A client only reports ready and keeps the ended state; a host waits until forced.
  m_battle.ContinueAfterBattle(false);
  EXPECT_EQ(Match().endGameEvent, 1);
  EXPECT_EQ(m_host.Taken().readyReports, 1);
  m_host.networkClient = false;
  m_host.networkGame = true;
  m_battle.ContinueAfterBattle(false);
  EXPECT_EQ(Match().endGameEvent, 1);
  m_battle.ContinueAfterBattle(true);
  EXPECT_EQ(Match().endGameEvent, 0);
}

TEST_F(Flow, TheLosersOfARoundsBattleBlowUpOneByOne) {
  Tank* a = AddTank(1, 20.0f, 0, "A");
  Tank* b = AddTank(2, 150.0f, 0, "B");
  Match().m_gameType = GameRounds;
  Match().m_currentRound = 11;
  a->m_points = 3500;  // three blasts
  m_battle.UpdateBattleFlow(1.0f, 8.0f);
  ASSERT_EQ(Probe(m_battle).m_winner, a);
  EXPECT_EQ(Probe(m_battle).m_loserBlastMax, 3);
  // Twenty one-second updates are enough for all three blasts; only the loser B is destroyed.
  for (i32 s = 0; s < 20; ++s) m_battle.UpdateBattleFlow(1.0f, 8.0f);
  EXPECT_EQ(Probe(m_battle).m_loserBlastCount, 3);
  EXPECT_EQ(b->m_dead, 1);
  EXPECT_EQ(a->m_dead, 0);
}

TEST_F(Flow, TauntsFollowTheirOddsAndChatter) {
  GrowArray<String> lines;
  lines.Add(String("Take that!"));
  Tank* a = AddTank(1, 20.0f, 0, "Ace");
  Probe(m_battle).m_turnTaunts = &lines;
  m_settings.m_chatter = 1;
  // percent 100 always speaks; the text is the name, CR LF and a line.
  m_battle.SayTaunt(&lines, 100, a);
  EXPECT_EQ(m_host.taunts, std::vector<std::string>{"Ace:\r\nTake that!"});
  // percent 8 speaks when the draw % 100 is at most 8: 9 in 100.
  i32 spoken = 0;
  for (i32 i = 0; i < 2000; ++i) {
    const size_t before = m_host.taunts.size();
    m_battle.SayTaunt(&lines, 8, a);
    spoken += m_host.taunts.size() > before ? 1 : 0;
  }
  // 2000 draws at 9 in 100 give about 180 spoken lines; 45 is the allowed random spread.
  EXPECT_NEAR(spoken, 180, 45);
  // From here each call must stay silent: a sentry speaker, an empty list, chatter off, and a
  // network game.
  const size_t before = m_host.taunts.size();
  Tank* sentry = AddTank(1, 60.0f, 10, "S");
  sentry->m_model = kSentryModel;
  m_battle.SayTaunt(&lines, 100, sentry);
  GrowArray<String> empty;
  m_battle.SayTaunt(&empty, 100, a);
  m_settings.m_chatter = 0;
  m_battle.SayTaunt(&lines, 100, a);
  m_settings.m_chatter = 1;
  m_host.networkGame = true;
  m_battle.SayTaunt(&lines, 100, a);
  EXPECT_EQ(m_host.taunts.size(), before);
}

TEST_F(Flow, QueriesOverAnEmptyListAndTies) {
  // With no tanks the test expects all computers, a draw, and no winner of either kind.
  EXPECT_TRUE(m_battle.AllComputers());
  EXPECT_TRUE(m_battle.IsDraw());
  EXPECT_EQ(m_battle.RoundsWinner(), nullptr);
  EXPECT_EQ(m_battle.DeathmatchWinner(), nullptr);
  Tank* me = AddTank(1, 100.0f);
  Tank* left = AddTank(2, 50.0f);
  Tank* right = AddTank(3, 150.0f);
  // Left and right are both 50 columns from me; the test expects left, the earlier in the list.
  EXPECT_EQ(m_battle.FindNearestEnemy(me), left);
  left->m_playState = TankWaiting;  // not standing anywhere yet
  EXPECT_EQ(m_battle.FindNearestEnemy(me), right);
  right->m_playState = TankOut;
  EXPECT_EQ(m_battle.FindNearestEnemy(me), nullptr);
  right->m_playState = TankInPlay;
  right->m_dead = 1;
  EXPECT_EQ(m_battle.FindNearestEnemy(me), nullptr);  // a Deathmatch: only the living
  Match().m_gameType = GameRounds;
  EXPECT_EQ(m_battle.FindNearestEnemy(me), right);
  // Only me counts as a living team: left is still waiting and right is dead.
  EXPECT_EQ(m_battle.CountLivingTeams(), 1);
  EXPECT_FALSE(m_battle.AllComputers());
  // Team 7 has no tanks, so its colour, name and life come back as 0, empty and 0.
  EXPECT_EQ(m_battle.GetTeamColor(7), 0);
  EXPECT_STREQ(m_battle.GetTeamName(7), "");
  EXPECT_FLOAT_EQ(m_battle.GetTeamLifePercent(7), 0.0f);
}

// The results show each team's life as its tanks ended: a destroyed tank at
// nothing, also a Rounds loser blown up whole; its sentry is no tank.
TEST_F(Flow, ATeamsLifeIsItsTanksLifeAsTheyEnded) {
  Tank* a = AddTank(1, 20.0f, 0, "A");
  Tank* b = AddTank(1, 60.0f, 0, "B");
  Tank* winner = AddTank(2, 150.0f, 0, "W");
  Tank* sentry = AddTank(1, 90.0f, 0, "A");
  sentry->m_model = kSentryModel;
  b->m_life = 0.4f * b->m_maxLife;
  winner->m_life = 0.7f * winner->m_maxLife;
  // Team 1 holds A at full life and B at 40%; the sentry is left out, so (100 + 40) / 2 = 70.
  EXPECT_FLOAT_EQ(m_battle.GetTeamLifePercent(1), 70.0f);
  Match().m_gameType = GameRounds;
  BattleProbe(m_battle).m_winner = winner;
  m_battle.ExplodeLosers();
  ASSERT_EQ(a->m_dead, 1);
  // The blast kills A but leaves its life at full, yet team 1 is now expected at 0%, because a
  // destroyed tank counts as nothing.
  EXPECT_FLOAT_EQ(a->m_life, a->m_maxLife) << "blown up whole";
  EXPECT_FLOAT_EQ(m_battle.GetTeamLifePercent(1), 0.0f);
  EXPECT_FLOAT_EQ(m_battle.GetTeamLifePercent(2), 70.0f);
}

TEST_F(Flow, TeamStatsSumTheTeamsTanks) {
  Tank* a = AddTank(1, 20.0f);
  Tank* b = AddTank(1, 60.0f);
  AddTank(2, 150.0f)->m_shots = 99;
  a->m_shots = 3;
  b->m_shots = 4;
  a->m_hits = 2;
  a->m_damageDealt = 150;
  b->m_damageDealt = 70;
  b->m_kills = 1;
  a->m_deaths = 1;
  // Team 1 sums A and B only: shots 3 + 4 = 7, damage 150 + 70 = 220, two members; team 2's 99
  // shots are left out.
  const TeamStats stats = m_battle.GetTeamStats(1);
  EXPECT_FLOAT_EQ(stats.shots, 7.0f);
  EXPECT_FLOAT_EQ(stats.hits, 2.0f);
  EXPECT_FLOAT_EQ(stats.damage, 220.0f);
  EXPECT_EQ(stats.members, 2);
  EXPECT_EQ(stats.kills, 1);
  EXPECT_EQ(stats.deaths, 1);
}

}  // namespace
}  // namespace battle_test
