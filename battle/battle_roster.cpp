// The network session's changes to who is in the battle: a peer's tank
// joins, a tank or its team is put out, a peer's connection goes, the
// missed turns start again. The session decides when; the battle writes.
#include "battle/battle.h"
#include "battle/tank.h"

Tank* Battle::AddPeerTank(const String& name, const String& model, void* peer) {
  Tank* tank = CreatePlayer(FindFreeTeam(), 0, name, model, 0);
  if (!tank) return nullptr;
  // It waits for the next war, out of this battle.
  tank->m_playState = TankWaiting;
  tank->m_dead = 1;
  tank->m_peer = peer;
  return tank;
}

void Battle::PutTankOut(Tank* tank, bool withTeam) {
  if (!tank) return;
  tank->m_playState = TankOut;
  tank->m_life = 0.0f;
  if (withTeam) MarkTeamOut(tank);
}

void Battle::EndEveryLife() {
  for (i32 i = 0; i < m_tanks.m_count; ++i) m_tanks.m_data[i]->m_life = 0.0f;
}

void Battle::PutEveryTankInPlay() {
  for (i32 i = 0; i < m_tanks.m_count; ++i) m_tanks.m_data[i]->m_playState = TankInPlay;
}

void Battle::ReviveTanksInPlay() {
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    Tank* tank = m_tanks.m_data[i];
    if (tank->m_playState != TankWaiting) tank->m_dead = 0;
  }
}

void Battle::ForgetPeer(Tank* tank) {
  if (tank) tank->m_peer = nullptr;
}

void Battle::ForgetPeers() {
  for (i32 i = 0; i < m_tanks.m_count; ++i) m_tanks.m_data[i]->m_peer = nullptr;
}

void Battle::ForgetLocalTank() { m_localTank = nullptr; }

bool Battle::SetLocalTank(i32 tankId) {
  Tank* tank = FindPlayerById(tankId);
  if (!tank) return false;
  m_localTank = tank;
  return true;
}

void Battle::ResetMissedTurns(Tank* tank) {
  if (tank) tank->m_missedTurns = 0;
}
