// Commands: who may act on which tank and when, the aim's limits, the move
// band, forwarding on a client, and the weapon that the fire command chose.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/launch_queue.h"
#include "battle/projectile.h"
#include "battle/weapon_catalogue.h"
#include "battle_fixture.h"
#include "battle_probe.h"

namespace battle_test {
namespace {

// Drives commands through the battle's Apply and MayCommand and checks both the result code each
// command gets and the tank and match state it leaves behind. The Commands fixture builds two
// person tanks on teams 1 and 2. Each holds a Shell and a Missile with the Shell selected; the
// first tank is current and the match is in the aiming phase, so every test starts from one known
// turn. Table-driven tests use Probe to set who plays on this device (offline, host, client, peer)
// and which tank is current, then call Do and compare. WhatWasUsed builds its own battle and
// catalogue and runs whole turns to their end to check inventories and launched shots.
class Commands : public BattleFixture {
 protected:
  Tank* m_a = nullptr;  // team 1, a person, the current tank
  Tank* m_b = nullptr;  // team 2, a person
  // Added to each inventory in this order, so entry 0 is the Shell and entry 1 the Missile; the
  // tests select by these indexes.
  WeaponDef* m_shell = nullptr;
  WeaponDef* m_missile = nullptr;

  void SetUp() override {
    BattleFixture::SetUp();
    m_shell = &AddWeapon("Shell", KindPlain, "Shell");
    m_missile = &AddWeapon("Missile");
    m_a = AddTank(1, 50.0f);
    m_b = AddTank(2, 150.0f);
    for (Tank* t : {m_a, m_b}) {
      t->m_inventory.Add(m_shell);
      t->m_inventory.Add(m_missile);
      t->m_selected = 0;
    }
    // Probe reaches the battle's turn state; index 0 is m_a, the first tank added, as 1 is m_b and
    // 2 a third tank added later.
    Probe(m_battle).m_currentTank = 0;
    Match().m_turnPhase = TurnAiming;
  }

  // Local is the default source, so offline tests act as this device's own player.
  CommandResult Do(BattleCommand c, CommandSource source = CommandSource::Local()) {
    return m_battle.Apply(c, source);
  }
  // One number goes into value, angle and power alike, so the same helper serves aim, dial,
  // slider, nudge and move commands whichever field each reads; a null tank gives id 0, used below
  // for a tank that does not exist.
  static BattleCommand With(CommandType type, const Tank* tank, float value = 0.0f) {
    BattleCommand c = MakeCommand(type, tank ? tank->m_id : 0);
    c.value = value;
    c.angle = value;
    c.power = value;
    return c;
  }
  // Frames until the countdown has launched or the limit came.
  void RunCountdown() {
    // Steps of 1/30 second, at most 2000 of them (about 67 seconds), stopping as soon as the phase
    // leaves TurnCountdown.
    RunFrames(1.0f / 30.0f, 2000, [&] { return Match().m_turnPhase != TurnCountdown; });
  }
};

TEST(CommandLimits, OneAngleWrapAndOnePowerLimit) {
  struct Case {
    float in, wantAngle, wantPower;
  };
  // Each input is tried as both an angle and a power: 725 wraps to 725 - 2*360 = 5 yet stays 725
  // as a power, -1 wraps to 359 but clamps to 0, -3600 wraps to exactly 0, and 1500 gives 60 and
  // the 1000 top. For 1e30 the angle expected is whatever std::fmod gives.
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f},      {359.5f, 359.5f, 359.5f}, {360.0f, 0.0f, 360.0f},
      {361.0f, 1.0f, 361.0f},  {-1.0f, 359.0f, 0.0f},   {725.0f, 5.0f, 725.0f},
      {-3600.0f, 0.0f, 0.0f},  {1e30f, std::fmod(1e30f, 360.0f), 1000.0f},
      {1500.0f, 60.0f, 1000.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_FLOAT_EQ(WrapAimAngle(c.in), c.wantAngle);
    // Whatever the input, even 1e30, the wrapped angle must lie in [0, 360).
    EXPECT_GE(WrapAimAngle(c.in), 0.0f);
    EXPECT_LT(WrapAimAngle(c.in), 360.0f);
    EXPECT_FLOAT_EQ(ClampAimPower(c.in), c.wantPower);
  }
}

TEST_F(Commands, AimingCommandsKeepTheAimInItsLimits) {
  struct Case {
    const char* name;
    CommandType type;
    float value;
    float angle, power;  // before
    float wantAngle, wantPower;
  };
  // CommandAim takes the value for both angle and power, so 400 wraps to 40 as an angle and stays
  // 400 as a power. A nudge adds to the current value and then wraps or clamps: 359 + 2 = 361
  // wraps to 1, 0 - 1 wraps to 359, 3 - 5 clamps to 0 and 998 + 5 to 1000. Restoring gives 300 and
  // 300, the aim the fixture's tanks start with.
  const Case cases[] = {
      {"aim", CommandAim, 400.0f, 10.0f, 10.0f, 40.0f, 400.0f},
      {"dial below 0", CommandSetAngle, -90.0f, 10.0f, 10.0f, 270.0f, 10.0f},
      {"slider above the top", CommandSetPower, 2000.0f, 10.0f, 10.0f, 10.0f, 1000.0f},
      {"nudge past 360", CommandNudgeAngle, 2.0f, 359.0f, 10.0f, 1.0f, 10.0f},
      {"nudge below 0", CommandNudgeAngle, -1.0f, 0.0f, 10.0f, 359.0f, 10.0f},
      {"power below 0", CommandNudgePower, -5.0f, 10.0f, 3.0f, 10.0f, 0.0f},
      {"power above the top", CommandNudgePower, 5.0f, 10.0f, 998.0f, 10.0f, 1000.0f},
      {"back to the last shot", CommandRestoreAim, 0.0f, 10.0f, 10.0f, 300.0f, 300.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case sets the aim first, so the state left by an earlier case never reaches the next.
    m_a->m_angle = c.angle;
    m_a->m_power = c.power;
    EXPECT_EQ(Do(With(c.type, m_a, c.value)), CommandApplied);
    EXPECT_FLOAT_EQ(m_a->m_angle, c.wantAngle);
    EXPECT_FLOAT_EQ(m_a->m_power, c.wantPower);
  }
}

TEST_F(Commands, ValuesThatAreNotFiniteChangeNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (CommandType type : {CommandAim, CommandSetAngle, CommandNudgePower, CommandMove}) {
    for (float v : {nan, inf, -inf}) {
      SCOPED_TRACE(static_cast<int>(type));
      // The band is reopened each pass, so the check below shows that a non-finite move left it
      // unspent.
      Match().m_moveRange = 20.0f;
      EXPECT_EQ(Do(With(type, m_a, v)), CommandInvalid);
      // 300 is the fixture's starting aim; no case here may change it, whatever the type or value.
      EXPECT_FLOAT_EQ(m_a->m_angle, 300.0f);
      EXPECT_FLOAT_EQ(m_a->m_power, 300.0f);
      EXPECT_FLOAT_EQ(Match().m_moveRange, 20.0f);
      EXPECT_EQ(m_a->m_moveTime, 0.0f);
    }
  }
}

TEST_F(Commands, EachSourceActsOnlyOnTheTanksItPlays) {
  // The third tank, current at index 2, is the one the cases below command with the Computer
  // source.
  Tank* computer = AddTank(3, 100.0f, 5);
  computer->m_inventory.Add(m_shell);
  // The ids a peer is checked to play: Peer(bIds, 1) may act only for m_b.
  const i32 bIds[] = {m_b->m_id};
  struct Case {
    const char* name;
    bool network;
    Tank* local;
    i32 current;
    Tank* tank;
    CommandSource source;
    CommandResult want;
  };
  // The cases split three ways: Applied; Refused when the source plays that tank but it is not the
  // tank's turn; Invalid when the source may never command that tank (a computer's tank by hand, a
  // client's tank from the host, the host's tank from a peer, or a peer with no checked ids).
  const Case cases[] = {
      {"offline: the current person", false, nullptr, 0, m_a, CommandSource::Local(), CommandApplied},
      {"offline: another person, not in turn", false, nullptr, 0, m_b, CommandSource::Local(), CommandRefused},
      {"offline: a computer's tank by hand", false, nullptr, 2, computer, CommandSource::Local(), CommandInvalid},
      {"the computer on its own turn", false, nullptr, 2, computer, CommandSource::Computer(), CommandApplied},
      {"the computer on a person", false, nullptr, 0, m_a, CommandSource::Computer(), CommandInvalid},
      {"host: its own tank in turn", true, m_a, 0, m_a, CommandSource::Local(), CommandApplied},
      {"host: a client's tank in its turn", true, m_a, 1, m_b, CommandSource::Local(), CommandInvalid},
      {"host: its own tank out of turn", true, m_a, 1, m_a, CommandSource::Local(), CommandRefused},
      {"peer: its tank in turn", true, m_a, 1, m_b, CommandSource::Peer(bIds, 1), CommandApplied},
      {"peer: the host's tank", true, m_a, 0, m_a, CommandSource::Peer(bIds, 1), CommandInvalid},
      {"peer: no checked ids", true, m_a, 1, m_b, CommandSource::Peer(nullptr, 0), CommandInvalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_host.networkGame = c.network;
    Probe(m_battle).m_localTank = c.local;
    Probe(m_battle).m_currentTank = c.current;
    // Resetting the angle to 100 lets the final check tell whether the 200 landed.
    c.tank->m_angle = 100.0f;
    // MayCommand, given the same command and source, must give the answer Apply gives and leave
    // the angle alone.
    EXPECT_EQ(m_battle.MayCommand(With(CommandSetAngle, c.tank, 200.0f), *c.tank, c.source), c.want) << "asked";
    EXPECT_FLOAT_EQ(c.tank->m_angle, 100.0f) << "asking changes nothing";
    EXPECT_EQ(Do(With(CommandSetAngle, c.tank, 200.0f), c.source), c.want);
    EXPECT_FLOAT_EQ(c.tank->m_angle, c.want == CommandApplied ? 200.0f : 100.0f);
  }
  // Id 0 names no tank, so the command is Invalid before any rule about turns applies.
  EXPECT_EQ(Do(With(CommandAim, nullptr, 1.0f)), CommandInvalid) << "no tank of that id";
}

// The one answer to "which tank does this device's player command", which
// the screens ask instead of deciding it themselves.
TEST_F(Commands, TheControlledTankIsTheOneThisDevicesPlayerCommands) {
  Tank* computer = AddTank(3, 100.0f, 5);
  struct Case {
    const char* name;
    bool network;
    Tank* local;
    i32 current;
    const Tank* want;
  };
  // Offline, the controlled tank is the current one when a person plays it and null on a
  // computer's turn. In a network game it is this device's own tank whatever the turn, and null
  // when no tank is played here.
  const Case cases[] = {
      {"offline: the person whose turn it is", false, m_b, 0, m_a},
      {"offline: a computer's turn", false, m_b, 2, nullptr},
      {"host or client: its own tank in another's turn", true, m_b, 0, m_b},
      {"host or client: its own tank in its turn", true, m_a, 0, m_a},
      {"a host nobody plays on", true, nullptr, 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_host.networkGame = c.network;
    Probe(m_battle).m_localTank = c.local;
    Probe(m_battle).m_currentTank = c.current;
    EXPECT_EQ(m_battle.ControlledTank(), c.want);
    // True only when a controlled tank exists and it is the current one, so a null answer gives
    // false.
    EXPECT_EQ(m_battle.IsControlledTurn(), c.want && c.want == m_battle.CurrentTank());
    for (Tank* t : {m_a, m_b, computer}) {
      // Its player's keys are taken for it (in its turn, or refused for now);
      // in a network game never for another tank.
      const CommandResult may = m_battle.MayCommand(With(CommandSetAngle, t, 1.0f), *t, CommandSource::Local());
      // The controlled tank is never Invalid, though out of its turn it may be Refused.
      if (t == c.want) {
        EXPECT_NE(may, CommandInvalid) << t->m_id;
      }
      if (c.network && t != c.want) {
        EXPECT_EQ(may, CommandInvalid) << t->m_id;
      }
    }
  }
}

// The host's player used to drive its own tank with the current player's
// move band, and aim it in another player's turn.
TEST_F(Commands, TheHostsPlayerDrivesOnlyItsOwnTankInItsOwnTurn) {
  m_host.networkGame = true;
  // The host plays m_a while m_b, index 1, is current.
  Probe(m_battle).m_localTank = m_a;
  Probe(m_battle).m_currentTank = 1;
  Match().m_moveRange = 40.0f;
  // Its own tank out of turn is Refused, and the client's tank Invalid; neither move may spend the
  // band or start driving.
  EXPECT_EQ(Do(With(CommandMove, m_a, 16.0f)), CommandRefused);
  EXPECT_EQ(Do(With(CommandMove, m_b, 16.0f)), CommandInvalid);
  EXPECT_FLOAT_EQ(Match().m_moveRange, 40.0f);
  EXPECT_EQ(m_a->m_moveTime, 0.0f);
  EXPECT_EQ(m_b->m_moveTime, 0.0f);
  EXPECT_EQ(Do(With(CommandNudgeAngle, m_a, 1.0f)), CommandRefused);
  // Firing out of turn is refused as well, so the phase stays at aiming.
  EXPECT_EQ(Do(With(CommandFire, m_a)), CommandRefused);
  EXPECT_EQ(Match().m_turnPhase, TurnAiming);
}

TEST_F(Commands, AMoveStaysWithinTheBandAndAKeyStepKeepsTheRest) {
  struct Case {
    const char* name;
    float range, distance;
    bool keepBand;
    float wantMoveTime, wantRange;
  };
  // The tank drives 4 pixels per game second.
  const Case cases[] = {
      {"within the band", 40.0f, 16.0f, false, 4.0f, 0.0f},
      {"beyond it, held to it", 10.0f, -30.0f, false, 2.5f, 0.0f},
      {"a key step keeps the rest", 40.0f, 16.0f, true, 4.0f, 24.0f},
      {"a rest under 4 closes", 18.0f, 16.0f, true, 4.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stops the last case's drive so the move time below is this move's alone.
    m_a->StopMove();
    Match().m_moveRange = c.range;
    BattleCommand move = With(CommandMove, m_a, c.distance);
    move.keepBand = c.keepBand ? 1 : 0;
    EXPECT_EQ(Do(move), CommandApplied);
    EXPECT_FLOAT_EQ(m_a->m_moveTime, c.wantMoveTime);
    EXPECT_FLOAT_EQ(Match().m_moveRange, c.wantRange);
  }
  // The last case closed the band, so any further move is refused.
  EXPECT_EQ(Do(With(CommandMove, m_a, 5.0f)), CommandRefused) << "no band open";
}

TEST_F(Commands, AClientForwardsWhatTheHostDecides) {
  // A client plays m_a; the match's current tank is still m_a from the fixture.
  m_host.networkClient = true;
  Probe(m_battle).m_localTank = m_a;
  Match().m_moveRange = 40.0f;
  // A client applies neither the move nor the fire itself: the move time, the band and the phase
  // stay, and the requests are queued for the host in the order sent.
  EXPECT_EQ(Do(With(CommandMove, m_a, 100.0f)), CommandForwarded);
  EXPECT_EQ(m_a->m_moveTime, 0.0f);
  EXPECT_FLOAT_EQ(Match().m_moveRange, 40.0f);
  EXPECT_EQ(Do(With(CommandFire, m_a)), CommandForwarded);
  EXPECT_EQ(Match().m_turnPhase, TurnAiming);
  ASSERT_EQ(m_host.Taken().requests.size(), 2u);
  EXPECT_EQ(m_host.Taken().requests[0].id, 104);
  EXPECT_EQ(m_host.Taken().requests[1].id, kServerFire);
  // Its own aim it keeps itself; the host hears of it with the next update.
  EXPECT_EQ(Do(With(CommandSetPower, m_a, 500.0f)), CommandApplied);
  EXPECT_FLOAT_EQ(m_a->m_power, 500.0f);
}

// The mate is on m_a's team and gets a copy of its inventory, so entry 1 means the same weapon on
// both.
TEST_F(Commands, ASelectionIsSharedWithTeamMates) {
  Tank* mate = AddTank(1, 100.0f);
  mate->m_inventory = m_a->m_inventory;
  mate->m_selected = 0;
  BattleCommand select = With(CommandSelect, m_a);
  select.entry = 1;
  EXPECT_EQ(Do(select), CommandApplied);
  EXPECT_EQ(m_a->m_selected, 1);
  EXPECT_EQ(mate->m_selected, 1);
  EXPECT_EQ(m_b->m_selected, 0) << "another team keeps its own";
  select.entry = 2;
  // Each tank holds two entries, so entry 2 is out of range and the selection stays at 1.
  EXPECT_EQ(Do(select), CommandInvalid) << "no such entry";
  EXPECT_EQ(m_a->m_selected, 1);
}

// A team mate's credit shared its stale selection over the current tank's
// during the countdown, and the countdown launched that weapon instead.
TEST_F(Commands, TheCountdownLaunchesTheWeaponChosenAtTheFireCommand) {
  Tank* mate = AddTank(1, 100.0f);
  mate->m_inventory = m_a->m_inventory;
  mate->m_selected = 0;
  BattleCommand select = With(CommandSelect, m_a);
  // Entry 1 is the Missile, so firing now must launch the Missile.
  select.entry = 1;
  ASSERT_EQ(Do(select), CommandApplied);
  ASSERT_EQ(Do(With(CommandFire, m_a)), CommandApplied);
  ASSERT_EQ(Match().m_turnPhase, TurnCountdown);
  // The mate is credited (a crate, its hazard ticks) and shares its state,
  // with a selection of its own from before.
  mate->m_selected = 0;
  m_battle.AddCredits(*mate, 50.0f, CreditForTurn);
  m_battle.SyncTeamInventory(mate);
  RunCountdown();
  // Exactly one shot, from m_a and of the Missile, shows the weapon was fixed when the fire
  // command was applied.
  const std::vector<BattleEvent> shots = m_host.EventsOf(EventShot);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].tank, m_a);
  EXPECT_EQ(shots[0].weaponId, m_missile->id);
}

// After a turn-ending item (a Fuel Can with "Utility Turn" on) only driving
// was meant to be left, yet each Fire launched the selection at once.
TEST_F(Commands, OneFiringPerTurn) {
  // With Utility Turn on, firing the Fuel Can ends the aiming part of the turn, leaving the match
  // in TurnFiring with a band to drive.
  m_settings.m_utilityTurn = 1;
  WeaponDef& fuel = AddWeapon("Fuel Can", KindFuel, "Utility");
  fuel.damage = 20.0f;
  m_a->m_inventory.Add(&fuel);
  BattleCommand select = With(CommandSelect, m_a);
  // The Fuel Can was added third, so it is entry 2.
  select.entry = 2;
  ASSERT_EQ(Do(select), CommandApplied);
  ASSERT_EQ(Do(With(CommandFire, m_a)), CommandApplied);
  ASSERT_EQ(Match().m_turnPhase, TurnFiring);
  ASSERT_GT(Match().m_moveRange, 0.0f);
  // Every entry is tried, the Fuel Can included, so no selection can bring back a second firing.
  for (i32 entry : {2, 1, 0}) {
    SCOPED_TRACE(entry);
    select.entry = entry;
    Do(select);
    EXPECT_EQ(Do(With(CommandFire, m_a)), CommandRefused);
  }
  // No shot is in flight, no shot event was sent, and all three entries remain, so nothing was
  // used up twice.
  EXPECT_EQ(Probe(m_battle).m_shots.m_count, 0);
  EXPECT_TRUE(m_host.EventsOf(EventShot).empty());
  EXPECT_EQ(m_a->m_inventory.m_count, 3) << "nothing used up twice";
  EXPECT_EQ(Do(With(CommandMove, m_a, 8.0f)), CommandApplied) << "driving is left";
  // After a weapon's launch the same holds.
  Match().m_turnPhase = TurnCountdown;
  EXPECT_EQ(Do(With(CommandFire, m_a)), CommandRefused);
}

// What a command fired or used is what the turn's end takes, whatever the
// selection, the aim or a team mate's shopping became in between: the
// selection used to be taken instead, so the used entry stayed, to be used
// again every turn.
TEST(WhatWasUsed, IsWhatTheTurnsEndTakes) {
  struct Battle3 {
    WeaponCatalogue catalogue;  // outlives the battle's tanks, which point into it
    TestBattle b;
    WeaponDef* shell;
    WeaponDef* nuke;
    WeaponDef* fuel;
    WeaponDef* missile;
    Tank* a;     // team 1, the current tank
    Tank* mate;  // team 1
    Tank* enemy;
    WeaponDef* Add(const char* name, WeaponKind kind, const char* type) {
      WeaponDef* w = new WeaponDef;
      w->name = name;
      w->type = type;
      w->weaponClass = WeaponClassOf(type);
      w->extType = static_cast<float>(kind);
      w->radius = 10.0f;
      w->damage = 100.0f;
      w->size = 2.0f;
      // Ids follow add order from 1 (Shell 1, Nuke 2, Fuel Can 3, Missile 4), so none is 0, and
      // the enabled list is rebuilt after each add.
      w->id = static_cast<u16>(catalogue.m_weapons.m_count + 1);
      w->cost = 100.0f;
      w->ComputeDerived();
      catalogue.m_weapons.Add(w);
      catalogue.BuildEnabledWeaponList();
      return w;
    }
    // In a network game the command comes as from a peer that plays by, so the host's own player,
    // who plays the enemy, is not asked; offline it comes as local.
    CommandResult Do(BattleCommand c, const Tank* by) {
      const i32 ids[] = {by->m_id};
      return b.m_battle.Apply(c, b.m_host.IsNetworkGame() ? CommandSource::Peer(ids, 1) : CommandSource::Local());
    }
    CommandResult Select(i32 entry) {
      BattleCommand c = MakeCommand(CommandSelect, a->m_id);
      c.entry = entry;
      return Do(c, a);
    }
    CommandResult Fire() { return Do(MakeCommand(CommandFire, a->m_id), a); }
    CommandResult Buy(Tank* t, const WeaponDef* w) {
      BattleCommand c = MakeCommand(CommandBuy, t->m_id);
      c.weaponId = w->id;
      return Do(c, t);
    }
    // Moves the whole open band, so the band closes and nothing but the turn's end is left.
    void DriveOutTheBand() {
      BattleCommand c = MakeCommand(CommandMove, a->m_id);
      c.value = b.Match().m_moveRange;
      ASSERT_EQ(Do(c, a), CommandApplied);
    }
    void Frames(i32 n) {
      for (i32 i = 0; i < n; ++i) b.m_battle.UpdateBattleScreen(kDt);
    }
    // Up to 3000 frames until another tank is current; failing that is an assertion failure.
    void ToTheTurnsEnd() {
      b.RunFrames(kDt, 3000, [&] { return b.m_battle.CurrentTank() != a; });
      ASSERT_NE(b.m_battle.CurrentTank(), a);
    }
  };
  struct Case {
    const char* what;
    bool utilityTurn;
    bool network;  // a's team: two peers' tanks of a host
    void (*turn)(Battle3&);
    std::vector<const char*> want;  // a's inventory after the turn
    float wantAngle;                // of the launch; < 0: none launched
  };
  // Inventories are Shell 0, Nuke 1, Missile 2, Fuel Can 3. A used Fuel Can must leave, and the
  // Nuke selected afterwards must stay. With Utility Turn off, the Fuel Can and then the Nuke fire
  // in one turn; both leave and the Nuke launches at the 300/300 aim of its fire command, whatever
  // was selected or aimed in the countdown. A mate's bought Missile is added after the fired Nuke
  // is taken out.
  const Case cases[] = {
      {"a Fuel Can, then Next weapon wraps to the Shell while driving", true, false,
       [](Battle3& t) {
         ASSERT_EQ(t.Select(3), CommandApplied);
         ASSERT_EQ(t.Fire(), CommandApplied);
         ASSERT_EQ(t.Select(0), CommandApplied);
         t.DriveOutTheBand();
       },
       {"Shell", "Nuke", "Missile"}, -1.0f},
      {"a Fuel Can, then the Nuke selected while driving", true, false,
       [](Battle3& t) {
         ASSERT_EQ(t.Select(3), CommandApplied);
         ASSERT_EQ(t.Fire(), CommandApplied);
         ASSERT_EQ(t.Select(1), CommandApplied);
         t.DriveOutTheBand();
       },
       {"Shell", "Nuke", "Missile"}, -1.0f},
      {"Utility Turn off: a Fuel Can, a Nuke, the Shell selected in the countdown", false, false,
       [](Battle3& t) {
         ASSERT_EQ(t.Select(3), CommandApplied);
         ASSERT_EQ(t.Fire(), CommandApplied);
         ASSERT_EQ(t.Select(1), CommandApplied);
         ASSERT_EQ(t.Fire(), CommandApplied);
         ASSERT_EQ(t.b.Match().m_turnPhase, TurnCountdown);
         ASSERT_EQ(t.Select(0), CommandApplied) << "the band is open";
         t.DriveOutTheBand();
       },
       {"Shell", "Missile"}, 300.0f},
      {"Utility Turn off: the dial turned in the countdown", false, false,
       [](Battle3& t) {
         ASSERT_EQ(t.Select(3), CommandApplied);
         ASSERT_EQ(t.Fire(), CommandApplied);
         ASSERT_EQ(t.Select(1), CommandApplied);
         ASSERT_EQ(t.Fire(), CommandApplied);
         BattleCommand aim = MakeCommand(CommandAim, t.a->m_id);
         aim.angle = 200.0f;
         aim.power = 50.0f;
         ASSERT_EQ(t.Do(aim, t.a), CommandApplied) << "the band is open";
         t.DriveOutTheBand();
       },
       {"Shell", "Missile"}, 300.0f},
      {"a team mate buys during the countdown", true, true,
       [](Battle3& t) {
         ASSERT_EQ(t.Select(1), CommandApplied);
         ASSERT_EQ(t.Fire(), CommandApplied);
         t.Frames(5);
         ASSERT_EQ(t.b.Match().m_turnPhase, TurnCountdown);
         ASSERT_EQ(t.Buy(t.mate, t.missile), CommandApplied);
       },
       {"Shell", "Missile", "Fuel Can", "Missile"}, 300.0f},
      {"a team mate buys during the flight", true, true,
       [](Battle3& t) {
         ASSERT_EQ(t.Select(1), CommandApplied);
         ASSERT_EQ(t.Fire(), CommandApplied);
         t.b.RunFrames(kDt, 600, [&] { return !t.b.m_host.EventsOf(EventShot).empty(); });
         ASSERT_EQ(Probe(t.b.m_battle).m_shots.m_count, 1) << "in flight";
         ASSERT_EQ(t.Buy(t.mate, t.missile), CommandApplied);
       },
       {"Shell", "Missile", "Fuel Can", "Missile"}, 300.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Battle3 t;
    t.b.Build();
    Probe(t.b.m_battle).m_settings.m_utilityTurn = c.utilityTurn ? 1 : 0;
    t.b.m_host.networkGame = c.network;
    // The turn's time is set to its largest value before anything else runs.
    t.b.Match().m_shotTime = kMaxTurnTimeTenths;
    // The battle looks weapons up in this case's catalogue, so the ids given by Add are the ones
    // it resolves.
    Probe(t.b.m_battle).m_weaponCatalogue = &t.catalogue;
    t.shell = t.Add("Shell", KindPlain, "Shell");
    t.nuke = t.Add("Nuke", KindPlain, "Missile");
    t.fuel = t.Add("Fuel Can", KindFuel, "Utility");
    t.fuel->damage = 20.0f;
    t.missile = t.Add("Missile", KindPlain, "Missile");
    t.a = t.b.AddTank(1, 40.0f);
    t.mate = t.b.AddTank(1, 100.0f);
    t.enemy = t.b.AddTank(2, 170.0f);
    for (Tank* tank : {t.a, t.mate, t.enemy}) {
      // Every tank starts with the same four entries in the same order, and 1000 credits to pay
      // for a purchase.
      for (WeaponDef* w : {t.shell, t.nuke, t.missile, t.fuel}) tank->m_inventory.Add(w);
      tank->m_credits = 1000.0f;
      tank->m_selected = 0;
    }
    // The device plays the enemy, so in network cases a's team comes in only as peers, and a,
    // index 0, is current.
    Probe(t.b.m_battle).m_localTank = t.enemy;
    Probe(t.b.m_battle).m_currentTank = 0;
    t.b.Match().m_turnPhase = TurnAiming;
    c.turn(t);
    t.ToTheTurnsEnd();
    std::vector<std::string> items;
    for (i32 i = 0; i < t.a->m_inventory.m_count; ++i) items.push_back(t.a->m_inventory.m_data[i]->name.CStr());
    EXPECT_EQ(items, std::vector<std::string>(c.want.begin(), c.want.end()));
    // The mate's entries must be the very same weapon pointers as a's, up to the shorter
    // inventory.
    for (i32 i = 0; i < t.mate->m_inventory.m_count && i < t.a->m_inventory.m_count; ++i)
      EXPECT_EQ(t.mate->m_inventory.m_data[i], t.a->m_inventory.m_data[i]) << "the team holds one arsenal";
    const std::vector<BattleEvent> shots = t.b.m_host.EventsOf(EventShot);
    // A negative expected angle marks the cases where nothing may be launched.
    if (c.wantAngle < 0.0f) {
      EXPECT_TRUE(shots.empty());
    } else {
      ASSERT_EQ(shots.size(), 1u);
      EXPECT_EQ(shots[0].weaponId, t.nuke->id);
      EXPECT_FLOAT_EQ(shots[0].angle, c.wantAngle);
      EXPECT_FLOAT_EQ(shots[0].power, 300.0f);
    }
  }
}

TEST_F(Commands, AnItemIsNeverLaunchedAsAShot) {
  // Each item kind, even with a launch asked for directly, gives no projectile, no shot and no
  // queued launch.
  for (WeaponKind kind : {KindShield, KindRepair, KindArmour, KindJet, KindHazmat}) {
    SCOPED_TRACE(static_cast<int>(kind));
    WeaponDef& item = AddWeapon("Item", kind, "Utility");
    EXPECT_EQ(m_battle.LaunchWeapon(m_a, &item), nullptr);
    EXPECT_EQ(Probe(m_battle).m_shots.m_count, 0);
    EXPECT_EQ(m_a->m_launchQueue.m_count, 0);
  }
  EXPECT_TRUE(m_host.EventsOf(EventShot).empty());
}

TEST_F(Commands, APeersFireNamesAWeaponItHoldsAndCarriesItsAim) {
  m_host.networkGame = true;
  Probe(m_battle).m_localTank = m_a;
  Probe(m_battle).m_currentTank = 1;
  const i32 ids[] = {m_b->m_id};
  // m_b is current and played by the peer; weapon id 99 names nothing it holds, so the fire is
  // Invalid and the phase stays.
  BattleCommand fire = With(CommandFire, m_b);
  fire.weaponId = 99;
  EXPECT_EQ(Do(fire, CommandSource::Peer(ids, 1)), CommandInvalid);
  EXPECT_EQ(Match().m_turnPhase, TurnAiming);
  fire.weaponId = m_missile->id;
  // With withAim set the fire carries its own aim, wrapped and clamped as any aim is: -10 becomes
  // 350 and 5000 becomes 1000, and the named Missile becomes selection 1.
  fire.withAim = 1;
  fire.angle = -10.0f;
  fire.power = 5000.0f;
  EXPECT_EQ(Do(fire, CommandSource::Peer(ids, 1)), CommandApplied);
  EXPECT_EQ(m_b->m_selected, 1);
  EXPECT_FLOAT_EQ(m_b->m_angle, 350.0f);
  EXPECT_FLOAT_EQ(m_b->m_power, 1000.0f);
  EXPECT_EQ(Match().m_turnPhase, TurnCountdown);
}

TEST_F(Commands, APeersJetIsHeldOverTheLand) {
  const i32 ids[] = {m_a->m_id};
  BattleCommand jet = With(CommandJet, m_a);
  // Every key bit set, and a position far beyond the land on both axes.
  jet.keys = 0xFFFF;
  jet.hasPosition = 1;
  jet.position = Vec2(1e9f, -1e9f);
  // With no jet time the jet is refused before anything is applied.
  EXPECT_EQ(Do(jet, CommandSource::Peer(ids, 1)), CommandRefused) << "no jet time";
  m_a->m_jetTime = 3.0f;
  EXPECT_EQ(Do(jet, CommandSource::Peer(ids, 1)), CommandApplied);
  // Of all the key bits, 7 is what reaches the battle, and the position is held to the land: x to
  // its width less half the body, y to -kLandH.
  EXPECT_EQ(Probe(m_battle).m_jetKeys, 7);
  EXPECT_FLOAT_EQ(m_a->m_pos.x, static_cast<float>(kLandW) - m_a->m_bodySize.x / 2.0f);
  EXPECT_FLOAT_EQ(m_a->m_pos.y, -static_cast<float>(kLandH));
}

// The recorder sees each command before it is checked; a replay may put
// another in its place.
TEST_F(Commands, ATapSeesAndMayReplaceEveryCommand) {
  struct Tap : CommandTap {
    std::vector<u8> seen;
    // Sees every command before the checks, even the one on m_b that is not in turn, and may
    // rewrite it in place.
    void OnCommand(BattleCommand& c, const CommandSource&) override {
      seen.push_back(c.type);
      if (c.type == CommandSetPower) c.power = 123.0f;
    }
  } tap;
  Probe(m_battle).m_commandTap = &tap;
  Do(With(CommandSetPower, m_a, 900.0f));
  Do(With(CommandSetAngle, m_b, 1.0f));
  Probe(m_battle).m_commandTap = nullptr;
  EXPECT_EQ(tap.seen, (std::vector<u8>{CommandSetPower, CommandSetAngle}));
  // The tap's 123 replaced the 900 before the command was applied.
  EXPECT_FLOAT_EQ(m_a->m_power, 123.0f);
}

}  // namespace
}  // namespace battle_test
