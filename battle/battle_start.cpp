// Between battles: clearing what the last battle left, building the new land,
// and standing the tanks on it in a new turn order.
#include <utility>

#include "battle/battle.h"
#include "battle/random_draws.h"
#include "battle/tank.h"

namespace {

// Gap between a side of the land and the slot of the two-tank placement.
constexpr i32 kEdgeGap = 12;

}  // namespace

void Battle::ResetBattle() {
  MatchState& match = m_settings.m_matchState;
  ClearShots();
  if (!m_host->IsNetworkGame()) match.m_startCountdown = 0.0f;
  m_host->OnBattleReset();
  RemoveSentries();

  // The turn state of the battle.
  match.m_turnPhase = TurnAiming;
  match.endGameEvent = 0;
  m_currentTank = 0;
  m_windDrift = Vec2();
  m_windDriftTimer = 0.0f;
  m_winner = nullptr;
  m_hostValueLogged = false;
  match.m_turnClock = 0.0f;
  match.m_numTurns = 1;
  match.m_movedThisTurn = 0;
  match.m_moveRange = 0.0f;
  ResetTurnState();
  ResetView();
  m_crates.Free();
  ClearEffects();
}

bool Battle::StartBattle() {
  if (!LoadLandscape(-1, false)) return false;
  BuildLandscapeProfile(true);
  SetUpBattleEffects();
  PlaceTanks();
  // The first turn is the first tank's in play: one that joined a network
  // game during the last battle waits for the next war, and given the turn
  // could only run out of time until it is put out for missing turns.
  while (m_currentTank + 1 < m_tanks.m_count && m_tanks.m_data[m_currentTank]->m_playState != TankInPlay)
    ++m_currentTank;
  if (const Tank* current = CurrentTank()) {
    m_cameraTargetX = Vec2(current->m_pos.x, 0.0f);
    m_focusPoint = current->m_pos;
  }
  GiveStartingWeapons();
  RefreshWeaponList();
  ClearFloatingSprites();
  m_host->OnBattleStarted();
  return true;
}

void Battle::PlaceTanks() {
  const GameSettings& s = m_settings;
  const MatchState& match = s.m_matchState;
  // The rounds count on through the battles of a war (a new game starts
  // both counters at 1), and a war's scores, credits and arsenals carry from
  // battle to battle: only its first battle starts them afresh. The round
  // counter cannot tell: a first battle may end within the war's first round.
  const bool newGame = match.m_currentBattle == 1;
  const bool offline = !m_host->IsNetworkGame();
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    Tank& t = *m_tanks.m_data[i];
    if (newGame) {
      t.m_kills = t.m_deaths = t.m_points = t.m_shots = t.m_hits = t.m_damageDealt = 0;
      t.m_missedTurns = 0;
      t.m_credits = static_cast<float>(s.m_tanksPerPlayer) * s.m_creditStart;
      t.m_inventory.m_count = 0;  // the weapons are the catalogue's
    }
    if (offline) t.m_dead = 0;
    t.m_armor = t.m_shield = 0.0f;
    t.m_mayBuy = 0;
    t.m_damageAccum = 0.0f;
    t.m_pendingDamage = 0;
    t.m_landed = 0;
    t.m_lastAttacker = nullptr;
    t.m_maxLife = t.m_life = static_cast<float>(s.m_hitpoints);
    t.m_angle = static_cast<float>(ModDraw(m_random, 180) + 180);
    t.m_power = static_cast<float>(ModDraw(m_random, 500) + 200);
    t.m_lastAngle = t.m_angle;
    t.m_lastPower = t.m_power;
  }
  // A client gets the positions from the host.
  if (m_host->IsNetworkClient()) return;

  ShuffleTurnOrder();
  GrowArray<Tank*> pool;
  for (i32 i = 0; i < m_tanks.m_count; ++i)
    if (m_tanks.m_data[i]->m_playState == TankInPlay) pool.Add(m_tanks.m_data[i]);
  const i32 k = pool.m_count;
  const i32 w = m_landscape.Width();

  if (k == 2) {
    Tank* first = pool.m_data[0];
    Tank* second = pool.m_data[1];
    if (m_random.Next() % 2 == 0) std::swap(first, second);
    const i32 w6 = w / 6;
    const i32 x1 = ModDraw(m_random, w6);
    PlaceTankAt(first, w6 > 0 ? x1 + kEdgeGap : 0);
    const i32 x2 = ModDraw(m_random, w6);
    PlaceTankAt(second, w6 > 0 ? x2 + (w - w6 - kEdgeGap) : 0);
    return;
  }
  if (k == 0) return;
  // One slot of the land's width per tank, the tanks dealt to the slots at
  // random.
  const i32 slot = w / k;
  for (i32 i = 0; i < k; ++i) {
    const i32 pick = ModDraw(m_random, pool.m_count);
    Tank* tank = pool.m_data[pick];
    pool.RemoveAt(pick, 1);
    const i32 x = ModDraw(m_random, slot);
    PlaceTankAt(tank, slot > 0 ? x + i * slot : 0);
  }
  ShuffleTurnOrder();
}

void Battle::PlaceTankAt(Tank* tank, i32 x) {
  tank->m_pos = Vec2(static_cast<float>(x), static_cast<float>(m_landscape.Height()));
  tank->SettleOnLand(m_landscape);
}

void Battle::ShuffleTurnOrder() {
  if (!m_settings.m_randomizeTurns) return;
  const i32 n = m_tanks.m_count;
  for (i32 round = 0; round < 2 * n; ++round) {
    const i32 i = ModDraw(m_random, n);
    const i32 j = ModDraw(m_random, n);
    std::swap(m_tanks.m_data[i], m_tanks.m_data[j]);
  }
}
