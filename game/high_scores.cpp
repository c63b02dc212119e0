// The Battle Heroes tables after a finished game: each team with a human in
// it enters once, under the name of its first human tank.
#include "battle/tank.h"
#include "game/high_score_table.h"

void RecordHighScores(const GrowArray<Tank*>& tanks) {
  GrowArray<i32> handled;
  for (i32 i = 0; i < tanks.m_count; ++i) {
    const Tank* tank = tanks.m_data[i];
    if (!tank || tank->m_computerLevel != 0) continue;
    bool seen = false;
    for (i32 k = 0; k < handled.m_count; ++k) seen = seen || handled.m_data[k] == tank->m_team;
    if (seen) continue;
    i64 points = 0;
    i64 kills = 0;
    i32 members = 0;
    for (i32 j = 0; j < tanks.m_count; ++j) {
      const Tank* other = tanks.m_data[j];
      if (!other || other->m_team != tank->m_team) continue;
      points += other->m_points;
      kills += other->m_kills;
      ++members;
    }
    const i64 average = members > 0 ? points / members : 0;
    g_heroScores.InsertScore(tank->m_name.CStr(), static_cast<i32>(average));
    g_heroKills.AddToTotal(tank->m_name.CStr(), static_cast<i32>(kills));
    handled.Add(tank->m_team);
  }
}
