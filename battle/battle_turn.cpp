// Turns: the per-frame turn logic (fire countdown, waiting for the shots to
// settle, the computer's turn, time-outs) and the change to the next tank,
// with the credits, crates, wind and shopping that come with it. Offline
// and on the host of a network game only; clients follow the host.
#include <cstdio>

#include "battle/battle.h"
#include "battle/battle_overlays.h"
#include "battle/random_draws.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"

namespace {

// The countdown shows five lights, one every 1.25 game seconds, and
// launches at the fourth: 5 game seconds after the fire command.
constexpr float kCountdownStepSeconds = 1.25f;
constexpr i32 kCountdownLaunchStep = 3;
constexpr i32 kCountdownLastStep = 4;
constexpr i32 kTurnTauntPercent = 8;
// A computer tank with fewer inventory entries than this goes shopping.
constexpr i32 kShoppingEntries = 5;
constexpr const char* kMoveSound = "tank moving.wav";
constexpr i32 kMaxMessage = 256;

}  // namespace

void Battle::ResetTurnState() {
  MatchState& match = m_settings.m_matchState;
  match.m_turnPhase = TurnAiming;
  match.endGameEvent = 0;
  m_countdownTimer = 0.0f;
  m_countdownStep = 0;
  m_firingTime = 0.0f;
  m_volleyTank = nullptr;
  m_volleyWeapon = nullptr;
  m_usedTank = nullptr;
  m_usedWeapon = nullptr;
  m_explodedThisTurn = 0;
  m_endTimer = 0.0f;
  m_loserBlastCount = 0;
  m_loserBlastMax = 0;
  m_loserBlastTime = 0.0f;
  m_hazardClock = 0.0f;
  ResetProgressWatch();
  m_jetKeys = 0;
  m_moveSoundPlaying = 0;
  m_jetSoundPlaying = 0;
  // Fuel and jet time of the last battle are gone: a tank that died while
  // jetting would otherwise keep the next battle from ever settling.
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    m_tanks.m_data[i]->m_jetTime = 0.0f;
    m_tanks.m_data[i]->m_moveTime = 0.0f;
  }
}

void Battle::UpdateTurn(float T) {
  if (m_host->IsNetworkClient()) return;
  Tank* t = CurrentTank();
  if (!t) return;
  MatchState& match = m_settings.m_matchState;
  const bool host = m_host->IsNetworkHost();
  const bool outOfTime = host && match.m_turnClock >= match.m_shotTime && match.endGameEvent == 0;

  // A turn that ran out of time with the move band open ends the move; it
  // counts as one missed turn, even when the turn ends below as well.
  bool timedOut = false;
  if (outOfTime && match.m_moveRange > 0.0f) {
    MoveTank(t, 0.0f);
    TurnTimeout(t);
    timedOut = true;
  }

  switch (match.m_turnPhase) {
    case TurnCountdown:
      m_countdownTimer += T;
      if (m_countdownTimer > kCountdownStepSeconds) {
        m_countdownTimer = 0.0f;
        if (m_countdownStep == kCountdownLaunchStep) {
          // What was chosen when Fire was given, as long as the tank still
          // holds it, at the aim it was given with: a later change of the
          // selection or of the aim does not change the shot.
          Tank* volley = m_volleyTank;
          WeaponDef* weapon = m_volleyWeapon;
          if (volley && weapon && CountOwned(*volley, weapon) > 0) {
            volley->m_angle = m_volleyAngle;
            volley->m_power = m_volleyPower;
            FireWeapon(volley, weapon, false);
          }
          // Nothing to launch (the tank is gone, or holds nothing it can
          // fire): the turn ends once the battle settles, as after a shot.
          if (match.m_turnPhase == TurnCountdown) match.m_turnPhase = TurnFiring;
        }
        if (m_countdownStep < kCountdownLastStep) ++m_countdownStep;
      }
      break;
    case TurnFiring:
      m_firingTime += T;
      // A computer that bought a move range drives first; the drive then
      // keeps the battle unsettled until it stops.
      if (t->m_computerLevel != 0 && SpendMoveRange()) break;
      if (IsBattleSettled()) NextTurn();
      break;
    default:
      // A computer tank with nothing it could fire passes its turn.
      if (t->m_computerLevel != 0 && t->m_inventory.m_count == 0 && match.endGameEvent == 0 && IsBattleSettled()) {
        NextTurn();
        break;
      }
      UpdateComputerPlayer();
      if (outOfTime && CurrentTank() == t && match.m_turnPhase == TurnAiming) {
        t->m_selected = 0;
        t->m_jetTime = 0.0f;
        NextTurn();
        if (!timedOut) TurnTimeout(t);
      }
      break;
  }
}

void Battle::TurnTimeout(Tank* tank) {
  if (!tank) return;
  tank->m_jetTime = 0.0f;
  ++tank->m_missedTurns;
  char text[kMaxMessage];
  if (tank->m_missedTurns < m_settings.m_maxMissedTurns) {
    std::snprintf(text, sizeof text, "%s ran out of time.", tank->m_name.CStr());
    PostBroadcast(text);
    return;
  }
  std::snprintf(text, sizeof text, "%s missed too many turns.", tank->m_name.CStr());
  PostBroadcast(text);
  tank->m_life = 0.0f;
  tank->m_playState = TankOut;
  MarkTeamOut(tank);
  // The host's own player is out: the host plays on without a human.
  if (tank == m_localTank) m_settings.m_numHumans = 0;
}

void Battle::NextTurn() {
  MatchState& match = m_settings.m_matchState;
  match.m_turnPhase = TurnAiming;
  m_countdownStep = 0;
  m_jetKeys = 0;
  if (m_host->IsNetworkClient()) return;
  Tank* p = CurrentTank();
  if (!p) return;

  // A crate now and then, while there are few lying about.
  const i32 crateRoll = ModDraw(m_random, 100);
  if (crateRoll < m_settings.m_crateChance && CountNonMineCrates() < 2 * CountLivingHumanTanks()) DropCrate();
  m_host->StopSoundByName(kMoveSound);
  m_moveSoundPlaying = 0;
  SayTaunt(m_turnTaunts, kTurnTauntPercent, p);
  if (m_settings.m_windStrength != 0 && m_settings.m_windChange == WindAfterShot) NewWind();
  // What p fired or used, as it was when the command was given, never what
  // it selects now.
  ConsumeWeapon(p, m_usedTank == p ? m_usedWeapon : nullptr);
  m_usedTank = nullptr;
  m_usedWeapon = nullptr;
  if (m_settings.m_buyTime != BuyAnytime && m_settings.m_buyTime != BuyAutomatic) p->m_mayBuy = 0;

  // The next living tank in play; past the end of the list a new round.
  const i32 played = m_currentTank;
  const i32 roundBefore = match.m_currentRound;
  do {
    ++m_currentTank;
    if (m_currentTank >= m_tanks.m_count) {
      if (m_settings.m_windStrength != 0 && m_settings.m_windChange == WindAfterRound) NewWind();
      m_currentTank = 0;
      ++match.m_currentRound;
      for (i32 i = 0; i < m_tanks.m_count; ++i) {
        Tank& tank = *m_tanks.m_data[i];
        if (tank.m_dead || tank.m_playState != TankInPlay) continue;
        AddCredits(tank, m_settings.m_creditRound, CreditForRound);
        if (m_settings.m_buyTime == BuyRound) tank.m_mayBuy = 1;
        SyncTeamInventory(&tank);
      }
    }
    const Tank& next = *m_tanks.m_data[m_currentTank];
    if (!next.m_dead && next.m_playState == TankInPlay) break;
  } while (m_currentTank != played);

  if (match.m_currentRound != roundBefore && match.m_gameType == GameDeathmatch) WatchProgress();

  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    Tank& tank = *m_tanks.m_data[i];
    if (tank.m_dead || tank.m_playState != TankInPlay) continue;
    AddCredits(tank, m_settings.m_creditTurn, CreditForTurn);
    SyncTeamInventory(&tank);
  }

  Tank* current = CurrentTank();
  if (current->m_computerLevel != 0 && current->m_inventory.m_count < kShoppingEntries) {
    if (m_overlays) m_overlays->CloseDepot();
    AutoBuy(current);
  }
  if (m_settings.m_buyTime == BuyAutomatic && !m_host->IsNetworkGame() &&
      current->m_inventory.m_count < kShoppingEntries)
    AutoBuy(current);

  ++match.m_numTurns;
  match.m_movedThisTurn = 0;
  match.m_turnClock = 0.0f;
  m_cameraManual = 0;
  m_focusPoint = current->m_pos;
  // Jet fuel lasts one turn: only the tank whose turn it is may still burn
  // it, so no other tank's jet time can keep the battle from settling.
  for (i32 i = 0; i < m_tanks.m_count; ++i)
    if (m_tanks.m_data[i] != current) m_tanks.m_data[i]->m_jetTime = 0.0f;

  if (m_host->IsNetworkHost()) {
    PostLandSpan();
    PostMatch();
    for (i32 i = 0; i < m_tanks.m_count; ++i) {
      PostPlayer(m_tanks.m_data[i], kPacketUpdatePlayer);
      PostPlayerWeapons(m_tanks.m_data[i]);
    }
  }
  RefreshWeaponList();

  BattleEvent event;
  event.type = EventTurnStart;
  event.tank = current;
  event.round = match.m_currentRound;
  m_host->OnBattleEvent(event);
}
