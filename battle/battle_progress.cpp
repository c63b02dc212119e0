// The end of a Deathmatch that could otherwise never end: its last tanks can
// no longer hurt each other (two sentries out of each other's reach, or
// tanks out of reach with nothing left that carries). No round brings it
// nearer its end, so after a long run of such rounds it ends as a draw.
// Only the host (or an offline game) watches; a client ends the battle when
// the host's record says so, as it does any end.
#include "battle/battle.h"
#include "battle/tank.h"

namespace {

i32 FindTeam(const GrowArray<TeamStrength>& list, i32 team) {
  for (i32 i = 0; i < list.m_count; ++i)
    if (list.m_data[i].team == team) return i;
  return -1;
}

}  // namespace

void Battle::ResetProgressWatch() {
  m_quietRounds = 0;
  m_tankHurtThisRound = false;
  m_teamLowStrength.m_count = 0;
}

void Battle::NoteTankHurt(const Tank& victim) {
  // A sentry set down only to be shot away is no step toward the end.
  if (!victim.IsSentry()) m_tankHurtThisRound = true;
}

void Battle::WatchProgress() {
  GrowArray<TeamStrength> strength;
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    const Tank& t = *m_tanks.m_data[i];
    if (t.m_dead || t.m_playState != TankInPlay) continue;
    i32 k = FindTeam(strength, t.m_team);
    if (k < 0) {
      strength.Add(TeamStrength{t.m_team, 0.0f});
      k = strength.m_count - 1;
    }
    strength.m_data[k].life += t.m_life;
  }
  // Life that comes back and goes again, or sentries set down that die,
  // leave every team at or above its least: no progress.
  bool progress = m_tankHurtThisRound || strength.m_count < m_teamLowStrength.m_count;
  for (i32 i = 0; i < strength.m_count && !progress; ++i) {
    const i32 low = FindTeam(m_teamLowStrength, strength.m_data[i].team);
    progress = low < 0 || strength.m_data[i].life < m_teamLowStrength.m_data[low].life;
  }
  m_tankHurtThisRound = false;
  if (!progress) {
    ++m_quietRounds;
    return;
  }
  m_quietRounds = 0;
  m_teamLowStrength = static_cast<GrowArray<TeamStrength>&&>(strength);
}
