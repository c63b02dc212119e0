// Firing: items used in phase Aiming, the fire countdown, launches and the
// launch queue, death weapons, and a client's request.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "battle/launch_queue.h"
#include "battle_fixture.h"
#include "battle_probe.h"

namespace battle_test {
namespace {

// m_tank, on team 1 at x 50, is the tank whose turn it is (index 0), and a team 2 tank stands at x
// 150 as the other player.
class Firing : public BattleFixture {
 protected:
  Tank* m_tank = nullptr;

  void SetUp() override {
    BattleFixture::SetUp();
    m_tank = AddTank(1, 50.0f);
    AddTank(2, 150.0f);
    Probe(m_battle).m_currentTank = 0;
  }
};

struct UtilityCase {
  const char* name;
  WeaponKind kind;
  float amount;
  // The tank's shield and life before the item; the want fields are what should follow.
  float shield, life;  // before
  float wantShield, wantArmour, wantLife, wantMoveRange;
};

TEST_F(Firing, UtilityItemsActAtOnceInPhaseAiming) {
  // Shield adds up to 1000 (300 on 900 gives 1000, 50 on 100 gives 150); armour is the amount over
  // 100 held to 1; repair stops at 1000; fuel adds a percentage of the land's 200-pixel width, 25%
  // giving 50.
  const UtilityCase cases[] = {
      {"shield 300 on 900", KindShield, 300.0f, 900.0f, 1000.0f, 1000.0f, 0.0f, 1000.0f, 0.0f},
      {"shield 50 on 100", KindShield, 50.0f, 100.0f, 1000.0f, 150.0f, 0.0f, 1000.0f, 0.0f},
      {"armour 40", KindArmour, 40.0f, 0.0f, 1000.0f, 0.0f, 0.4f, 1000.0f, 0.0f},
      {"armour 250 is held to 1", KindArmour, 250.0f, 0.0f, 1000.0f, 0.0f, 1.0f, 1000.0f, 0.0f},
      {"repair beyond max", KindRepair, 500.0f, 0.0f, 700.0f, 0.0f, 0.0f, 1000.0f, 0.0f},
      {"repair within max", KindRepair, 200.0f, 0.0f, 700.0f, 0.0f, 0.0f, 900.0f, 0.0f},
      {"fuel 25% on land 200", KindFuel, 25.0f, 0.0f, 1000.0f, 0.0f, 0.0f, 1000.0f, 50.0f},
  };
  for (const UtilityCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_tank->m_shield = c.shield;
    m_tank->m_life = c.life;
    m_tank->m_armor = 0.0f;
    Match().m_moveRange = 0.0f;
    Match().m_turnPhase = TurnAiming;
    WeaponDef& item = AddWeapon(c.name, c.kind, "Utility");
    item.damage = c.amount;
    // An item returns no projectile, adds no shot and marks the tank as the one that used it this
    // volley.
    EXPECT_EQ(m_battle.FireWeapon(m_tank, &item, false), nullptr);
    EXPECT_FLOAT_EQ(m_tank->m_shield, c.wantShield);
    EXPECT_FLOAT_EQ(m_tank->m_armor, c.wantArmour);
    EXPECT_FLOAT_EQ(m_tank->m_life, c.wantLife);
    EXPECT_FLOAT_EQ(Match().m_moveRange, c.wantMoveRange);
    EXPECT_EQ(Probe(m_battle).m_shots.m_count, 0);
    EXPECT_EQ(Probe(m_battle).m_volleyTank, m_tank);
  }
}

TEST_F(Firing, FuelFillsTheMoveRangeByTheLandsWidth) {
  // A 720-wide land makes 25% fuel give a move range of 180.
  tank_test::MakeLand(Probe(m_battle).m_landscape, 720, kLandH, kGround);
  WeaponDef& fuel = AddWeapon("Fuel", KindFuel, "Utility");
  fuel.damage = 25.0f;
  m_battle.FireWeapon(m_tank, &fuel, false);
  EXPECT_FLOAT_EQ(Match().m_moveRange, 180.0f);
}

TEST_F(Firing, FuelAndJetAreRefusedToATankBuriedDeeperThanFiveRows) {
  for (WeaponKind kind : {KindFuel, KindJet}) {
    m_host.sounds.clear();
    Match().m_turnPhase = TurnAiming;
    WeaponDef& item = AddWeapon("Buried item", kind, "Utility");
    item.damage = 25.0f;
    // Six rows below the surface is past the five allowed: the refusal plays Panel3.wav and leaves
    // the move range, the jet time and the phase as they were.
    m_tank->m_pos.y = static_cast<float>(kGround + 6);  // six rows below the surface
    m_battle.FireWeapon(m_tank, &item, false);
    EXPECT_EQ(m_host.sounds, std::vector<std::string>{"Panel3.wav"});
    EXPECT_FLOAT_EQ(Match().m_moveRange, 0.0f);
    EXPECT_FLOAT_EQ(m_tank->m_jetTime, 0.0f);
    EXPECT_EQ(Match().m_turnPhase, TurnAiming);
  }
}

TEST_F(Firing, UtilityTurnDecidesWhetherAnItemEndsTheTurn) {
  WeaponDef& shield = AddWeapon("Shield", KindShield, "Utility");
  shield.soundFire = "shield.wav";
  // The item's sound plays whether or not the setting ends the turn, hence two at the end.
  m_settings.m_utilityTurn = 0;
  m_battle.FireWeapon(m_tank, &shield, false);
  EXPECT_EQ(Match().m_turnPhase, TurnAiming);
  m_settings.m_utilityTurn = 1;
  m_battle.FireWeapon(m_tank, &shield, false);
  EXPECT_EQ(Match().m_turnPhase, TurnFiring);
  EXPECT_EQ(m_host.CountSound("shield.wav"), 2);
}

TEST_F(Firing, AWeaponStartsTheCountdownAndRemembersTheAim) {
  WeaponDef& missile = AddWeapon("Missile");
  Probe(m_battle).m_explodedThisTurn = 1;
  m_tank->m_angle = 290.0f;
  m_tank->m_power = 450.0f;
  // A weapon does not launch here: it returns null, moves the phase to Countdown, clears the
  // explosion flag and stores the aim as the last angle and power.
  EXPECT_EQ(m_battle.FireWeapon(m_tank, &missile, false), nullptr);
  EXPECT_EQ(Match().m_turnPhase, TurnCountdown);
  EXPECT_EQ(Probe(m_battle).m_explodedThisTurn, 0);
  EXPECT_FLOAT_EQ(m_tank->m_lastAngle, 290.0f);
  EXPECT_FLOAT_EQ(m_tank->m_lastPower, 450.0f);
  EXPECT_EQ(Probe(m_battle).m_shots.m_count, 0);
}

TEST_F(Firing, ANullWeaponIsTheSelectionElseTheFirstShell) {
  WeaponDef& missile = AddWeapon("Missile");
  WeaponDef& shell = AddWeapon("Shell", KindPlain, "Shell");
  m_tank->m_inventory.Add(&missile);
  m_tank->m_inventory.Add(&shell);
  // In phase Firing the weapon launches at once, so FireWeapon returns the projectile.
  Match().m_turnPhase = TurnFiring;  // launches at once
  m_tank->m_selected = 0;
  Projectile* a = m_battle.FireWeapon(m_tank, nullptr, false);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->m_weapon, &missile);
  // Index 7 is past the two-item inventory, so the first item of class Shell is used instead.
  m_tank->m_selected = 7;
  Projectile* b = m_battle.FireWeapon(m_tank, nullptr, false);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->m_weapon, &shell);
  // With an empty inventory there is nothing to fire and the result is null.
  m_tank->m_inventory.m_count = 0;
  EXPECT_EQ(m_battle.FireWeapon(m_tank, nullptr, false), nullptr);
}

TEST_F(Firing, ALaunchRecoilsAwayFromTheShotAndCounts) {
  WeaponDef& missile = AddWeapon("Missile");
  missile.soundFire = "cannon.wav";
  Match().m_turnPhase = TurnCountdown;
  m_tank->m_angle = 300.0f;  // up and to the right: the body tilts back
  const u32 fired = m_settings.m_shotsFiredTotal;
  Projectile* shot = m_battle.FireWeapon(m_tank, &missile, false);
  ASSERT_NE(shot, nullptr);
  // An angle of 300 tilts the body back by -5 degrees; at 200 below it tilts the other way by +5.
  EXPECT_FLOAT_EQ(m_tank->m_recoilAngle, -5.0f);
  EXPECT_FLOAT_EQ(m_tank->m_recoilTime, 2.0f);
  EXPECT_EQ(Match().m_turnPhase, TurnFiring);
  EXPECT_FLOAT_EQ(Probe(m_battle).m_firingTime, 0.0f);
  EXPECT_EQ(m_settings.m_shotsFiredTotal, fired + 1);
  EXPECT_EQ(m_host.CountSound("cannon.wav"), 1);
  m_tank->m_angle = 200.0f;
  m_battle.LaunchWeapon(m_tank, &missile);
  EXPECT_FLOAT_EQ(m_tank->m_recoilAngle, 5.0f);
}

TEST_F(Firing, TheLaunchQueueFiresEverySucSecGameSeconds) {
  WeaponDef& burst = AddWeapon("Burst");
  // sucNum 3 queues three more shots after the first, each sucSec 2 seconds apart.
  burst.sucNum = 3.0f;
  burst.sucSec = 2.0f;
  burst.soundFire = "fire.wav";
  const float t = 0.05f;  // one sub-step
  std::vector<float> launches;
  m_battle.LaunchWeapon(m_tank, &burst);
  launches.push_back(0.0f);
  i32 shots = Probe(m_battle).m_shots.m_count;
  // 200 steps of 0.05 cover 10 seconds, enough for launches at 0, 2, 4 and 6; each must land
  // within one step of its time.
  for (i32 step = 1; step <= 200; ++step) {
    m_battle.UpdateLaunchQueue(t, m_tank, Probe(m_battle).m_shots);
    if (Probe(m_battle).m_shots.m_count > shots) launches.push_back(static_cast<float>(step) * t);
    shots = Probe(m_battle).m_shots.m_count;
  }
  ASSERT_EQ(launches.size(), 4u);
  for (i32 i = 0; i < 4; ++i) EXPECT_NEAR(launches[i], 2.0f * static_cast<float>(i), t * 1.01f);
  EXPECT_EQ(m_tank->m_launchQueue.m_count, 0);
  EXPECT_EQ(m_host.CountSound("fire.wav"), 4);
}

TEST_F(Firing, RapidQueuedShotsAreSilentAndDoNotRecoil) {
  WeaponDef& gun = AddWeapon("Machine Gun");
  gun.sucNum = 4.0f;
  gun.sucSec = 0.5f;
  gun.soundFire = "machinegun.wav";
  m_battle.LaunchWeapon(m_tank, &gun);
  // Recoil from the first shot is cleared here, so any recoil a queued shot gave would show
  // afterwards.
  m_tank->m_recoilTime = 0.0f;
  for (i32 step = 0; step < 60; ++step) m_battle.UpdateLaunchQueue(0.05f, m_tank, Probe(m_battle).m_shots);
  // Three seconds at half-second spacing cover the first shot and all four queued ones.
  EXPECT_EQ(Probe(m_battle).m_shots.m_count, 5);
  EXPECT_EQ(m_host.CountSound("machinegun.wav"), 1);  // the first shot only
  EXPECT_FLOAT_EQ(m_tank->m_recoilTime, 0.0f);
}

TEST_F(Firing, QueuedShotsTakeTheAimOfTheMomentTheyLaunch) {
  WeaponDef& burst = AddWeapon("Burst");
  burst.sucNum = 1.0f;
  burst.sucSec = 1.0f;
  m_tank->m_angle = 270.0f;
  m_battle.LaunchWeapon(m_tank, &burst);
  m_tank->m_angle = 0.0f;  // aimed right before the queued shot goes
  // 21 steps of 0.05 are 1.05 s, past the one-second gap: the first shot went straight up (y
  // negative), the queued one to the right at the angle it launched with.
  for (i32 step = 0; step < 21; ++step) m_battle.UpdateLaunchQueue(0.05f, m_tank, Probe(m_battle).m_shots);
  ASSERT_EQ(Probe(m_battle).m_shots.m_count, 2);
  EXPECT_NEAR(Probe(m_battle).m_shots.m_data[0]->m_vel.x, 0.0f, 0.5f);
  EXPECT_LT(Probe(m_battle).m_shots.m_data[0]->m_vel.y, 0.0f);
  EXPECT_GT(Probe(m_battle).m_shots.m_data[1]->m_vel.x, 0.0f);
  EXPECT_NEAR(Probe(m_battle).m_shots.m_data[1]->m_vel.y, 0.0f, 0.5f);
}

TEST_F(Firing, ADeathWeaponIsNeverFiredByHand) {
  WeaponDef& death = AddWeapon("Last Word", KindDeath, "Death");
  m_battle.FireWeapon(m_tank, &death, false);
  // The refusal only plays Panel3.wav: the phase stays Aiming and no shot is made.
  EXPECT_EQ(m_host.sounds, std::vector<std::string>{"Panel3.wav"});
  EXPECT_EQ(Match().m_turnPhase, TurnAiming);
  EXPECT_EQ(Probe(m_battle).m_shots.m_count, 0);
}

TEST_F(Firing, ADeathWeaponDropsFromTheMuzzleAndTheAimComesBack) {
  WeaponDef& death = AddWeapon("Last Word", KindDeath, "Death");
  m_tank->m_lastAngle = 250.0f;
  m_tank->m_lastPower = 600.0f;
  m_tank->m_angle = 320.0f;
  m_tank->m_power = 400.0f;
  const u32 fired = m_settings.m_shotsFiredTotal;
  // With the immediate flag the death weapon launches with no velocity, the aim goes back to the
  // last angle and power, and the shot is not counted in the total.
  Projectile* shot = m_battle.FireWeapon(m_tank, &death, true);
  ASSERT_NE(shot, nullptr);
  EXPECT_FLOAT_EQ(shot->m_vel.x, 0.0f);
  EXPECT_FLOAT_EQ(shot->m_vel.y, 0.0f);
  EXPECT_FLOAT_EQ(m_tank->m_angle, 250.0f);
  EXPECT_FLOAT_EQ(m_tank->m_power, 600.0f);
  EXPECT_EQ(m_settings.m_shotsFiredTotal, fired);
}

// A tank that fires as it dies during another tank's turn leaves that turn's
// phase alone: the other tank's countdown still launches.
TEST_F(Firing, AnImmediateLaunchOutsideItsTurnKeepsTheCurrentPhase) {
  WeaponDef& death = AddWeapon("Last Word", KindDeath, "Death");
  Tank* other = Probe(m_battle).m_tanks.m_data[1];
  // Firing for the other tank leaves both Aiming and Countdown as they were.
  for (TurnPhase phase : {TurnAiming, TurnCountdown}) {
    Match().m_turnPhase = phase;
    ASSERT_NE(m_battle.FireWeapon(other, &death, true), nullptr);
    EXPECT_EQ(Match().m_turnPhase, phase);
  }
  Match().m_turnPhase = TurnAiming;
  // For the tank whose turn it is, an immediate launch does move Aiming on to Firing.
  m_battle.FireWeapon(m_tank, &death, true);
  EXPECT_EQ(Match().m_turnPhase, TurnFiring);
}

TEST_F(Firing, AClientOnlyAsksTheHost) {
  m_host.networkClient = true;
  Probe(m_battle).m_localTank = m_tank;
  WeaponDef& missile = AddWeapon("Missile");
  // A client sends one request with packet id 103 and launches nothing itself: no shot, and the
  // phase stays Aiming.
  EXPECT_EQ(m_battle.FireWeapon(m_tank, &missile, false), nullptr);
  ASSERT_EQ(m_host.Taken().requests.size(), 1u);
  EXPECT_EQ(m_host.Taken().requests[0].id, 103);
  EXPECT_EQ(m_host.Taken().requests[0].tank, m_tank);
  EXPECT_EQ(m_host.Taken().requests[0].weaponId, 0);
  EXPECT_EQ(Match().m_turnPhase, TurnAiming);
  EXPECT_EQ(Probe(m_battle).m_shots.m_count, 0);
}

// On a client the host's land record ends the turn: the shots its tank
// still had queued here are gone with those in flight, and land nothing.
TEST_F(Firing, AClientsLandRecordEndsTheShotsTheTurnStillHadQueued) {
  m_host.networkClient = true;
  WeaponDef& burst = AddWeapon("Burst");
  burst.sucNum = 3.0f;
  burst.sucSec = 0.5f;
  m_battle.LaunchWeapon(m_tank, &burst);  // as the host's launch record does here
  ASSERT_EQ(m_tank->m_launchQueue.m_count, 3);
  Landscape& land = Probe(m_battle).m_landscape;
  // The sent heights are made equal to the land's tops, so the host's span below changes nothing
  // and only its ending of the turn is tested.
  std::copy(land.m_tops.m_data, land.m_tops.m_data + land.m_tops.m_count, land.m_sentHeights.m_data);
  BattleProbe(m_battle).m_hostLandWidth = kLandW;
  BattleProbe(m_battle).m_hostLandHeight = kLandH;
  HostLand span;  // nothing changed on the host
  span.count = kLandW;
  span.height = kLandH;
  // Applying the span empties the three queued shots; three seconds of steps after it show that
  // none of them is launched or left in flight.
  ASSERT_TRUE(m_battle.ApplyHostLandSpan(span));
  EXPECT_EQ(m_tank->m_launchQueue.m_count, 0);
  for (i32 i = 0; i < 30; ++i) m_battle.StepProjectiles(0.1f);
  EXPECT_EQ(Probe(m_battle).m_shots.m_count, 0);
}

TEST_F(Firing, TheHostAnnouncesEveryLaunch) {
  m_host.networkGame = true;
  WeaponDef& missile = AddWeapon("Missile");
  // In a network game the host announces the launch with packet id 15 and the weapon's own id.
  m_battle.LaunchWeapon(m_tank, &missile);
  ASSERT_EQ(m_host.Taken().requests.size(), 1u);
  EXPECT_EQ(m_host.Taken().requests[0].id, 15);
  EXPECT_EQ(m_host.Taken().requests[0].weaponId, missile.id);
}

TEST_F(Firing, ALaunchIsReportedWithItsAim) {
  WeaponDef& missile = AddWeapon("Missile");
  m_tank->m_angle = 305.0f;
  m_tank->m_power = 420.0f;
  // The shot event carries the tank, the weapon id and the angle and power at the moment of
  // launch.
  m_battle.LaunchWeapon(m_tank, &missile);
  const std::vector<BattleEvent> shots = m_host.EventsOf(EventShot);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].tank, m_tank);
  EXPECT_EQ(shots[0].weaponId, missile.id);
  EXPECT_FLOAT_EQ(shots[0].angle, 305.0f);
  EXPECT_FLOAT_EQ(shots[0].power, 420.0f);
}

}  // namespace
}  // namespace battle_test
