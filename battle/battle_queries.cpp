// Questions about the tanks of the battle: humans and computers, teams and
// their sums, the nearest enemy, the winner. All walk the tank list in its
// order, so ties go to the earlier tank or team.
#include "battle/battle.h"
#include "battle/crate.h"
#include "battle/tank.h"

namespace {

// A tank counts as living while its dead flag is clear, whatever its play state.
bool Living(const Tank& t) { return !t.m_dead; }
// Excludes tanks that are waiting for the next battle or out, even when their dead flag is clear.
bool LivingInPlay(const Tank& t) { return !t.m_dead && t.m_playState == TankInPlay; }

}  // namespace

i32 Battle::CountHumanTanks() const {
  i32 n = 0;
  // A computer level of 0 marks a human, so every tank with any other level counts as a computer.
  for (i32 i = 0; i < m_tanks.m_count; ++i) n += m_tanks.m_data[i]->m_computerLevel == 0 ? 1 : 0;
  return n;
}

i32 Battle::CountLivingHumanTanks() const {
  i32 n = 0;
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    const Tank& t = *m_tanks.m_data[i];
    n += t.m_computerLevel == 0 && Living(t) ? 1 : 0;
  }
  return n;
}

// Also true when the battle has no tanks at all, since FirstHumanTank then returns null.
bool Battle::AllComputers() const { return FirstHumanTank() == nullptr; }

Tank* Battle::FirstHumanTank() const {
  for (i32 i = 0; i < m_tanks.m_count; ++i)
    if (m_tanks.m_data[i]->m_computerLevel == 0) return m_tanks.m_data[i];
  return nullptr;
}

Tank* Battle::FirstComputerTank() const {
  for (i32 i = 0; i < m_tanks.m_count; ++i)
    if (m_tanks.m_data[i]->m_computerLevel != 0) return m_tanks.m_data[i];
  return nullptr;
}

Tank* Battle::FirstTankOfTeam(i32 team) const {
  for (i32 i = 0; i < m_tanks.m_count; ++i)
    if (m_tanks.m_data[i]->m_team == team) return m_tanks.m_data[i];
  return nullptr;
}

Tank* Battle::FindNearestEnemy(const Tank* tank) const {
  if (!tank) return nullptr;
  // Outside deathmatch a destroyed enemy that is still in play can be chosen.
  const bool deathmatch = m_settings.m_matchState.m_gameType == GameDeathmatch;
  Tank* nearest = nullptr;
  // The value 0 is never compared against on its own: the first enemy found always replaces it
  // through the null check.
  float best = 0.0f;
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    Tank* t = m_tanks.m_data[i];
    // A tank waiting for the next battle stands nowhere yet, and one that is
    // out has left: neither is an enemy to aim at.
    if (t->m_team == tank->m_team || t->m_playState != TankInPlay) continue;
    if (deathmatch && t->m_dead) continue;
    // Squared distances order tanks the same way as true distances. The strict less-than keeps the
    // earlier tank on a tie.
    const float d = t->m_pos.DistanceSquared(tank->m_pos);
    if (!nearest || d < best) {
      nearest = t;
      best = d;
    }
  }
  return nearest;
}

void Battle::CollectTeams(GrowArray<i32>& teams) const {
  // Teams are listed once each, in the order their first tank appears. This order is what breaks
  // ties in IsDraw and in the winner functions.
  teams.m_count = 0;
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    const i32 team = m_tanks.m_data[i]->m_team;
    bool known = false;
    for (i32 k = 0; k < teams.m_count && !known; ++k) known = teams.m_data[k] == team;
    if (!known) teams.Add(team);
  }
}

i32 Battle::CountLivingTeams() const {
  GrowArray<i32> teams;
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    const Tank& t = *m_tanks.m_data[i];
    // Only teams with at least one living tank in play count. A team whose survivors are all
    // waiting or out adds nothing.
    if (!LivingInPlay(t)) continue;
    bool known = false;
    for (i32 k = 0; k < teams.m_count && !known; ++k) known = teams.m_data[k] == t.m_team;
    if (!known) teams.Add(t.m_team);
  }
  return teams.m_count;
}

i32 Battle::CountTeamTanks(i32 team) const {
  i32 n = 0;
  for (i32 i = 0; i < m_tanks.m_count; ++i) n += m_tanks.m_data[i]->m_team == team ? 1 : 0;
  return n;
}

i32 Battle::GetTeamPoints(i32 team) const {
  i32 sum = 0;
  for (i32 i = 0; i < m_tanks.m_count; ++i)
    if (m_tanks.m_data[i]->m_team == team) sum += m_tanks.m_data[i]->m_points;
  return sum;
}

i32 Battle::GetTeamKills(i32 team) const {
  i32 sum = 0;
  for (i32 i = 0; i < m_tanks.m_count; ++i)
    if (m_tanks.m_data[i]->m_team == team) sum += m_tanks.m_data[i]->m_kills;
  return sum;
}

u16 Battle::GetTeamColor(i32 team) const {
  const Tank* first = FirstTankOfTeam(team);
  // A team with no tanks gets colour 0 and an empty name.
  return first ? first->m_teamColor : 0;
}

const char* Battle::GetTeamName(i32 team) const {
  const Tank* first = FirstTankOfTeam(team);
  return first ? first->m_name.CStr() : "";
}

// Averages each non-sentry member's life fraction, then scales by 100. For example, one tank alive
// at 50 of 100 and one dead tank give (0.5 + 0) / 2 × 100 = 25. A team with no such members gets
// 0.
float Battle::GetTeamLifePercent(i32 team) const {
  float sum = 0.0f;
  i32 n = 0;
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    const Tank& t = *m_tanks.m_data[i];
    if (t.m_team != team || t.IsSentry()) continue;
    // A destroyed tank's life ended at nothing, whatever its meter held when
    // it went: the losers of a Rounds battle are blown up whole.
    if (!t.m_dead) sum += t.m_maxLife > 0.0f ? t.m_life / t.m_maxLife : 0.0f;
    ++n;
  }
  return n > 0 ? sum / static_cast<float>(n) * 100.0f : 0.0f;
}

TeamStats Battle::GetTeamStats(i32 team) const {
  TeamStats stats;
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    const Tank& t = *m_tanks.m_data[i];
    if (t.m_team != team) continue;
    stats.shots += static_cast<float>(t.m_shots);
    stats.hits += static_cast<float>(t.m_hits);
    stats.damage += static_cast<float>(t.m_damageDealt);
    // Every member is counted, sentries and dead tanks included, unlike the life percentage.
    ++stats.members;
    stats.kills += t.m_kills;
    stats.deaths += t.m_deaths;
  }
  return stats;
}

bool Battle::IsDraw() const {
  // With no tanks, CollectTeams would leave the list empty and reading entry 0 would be invalid,
  // so this case returns a draw first. Otherwise every team must match the first team's point sum.
  if (m_tanks.m_count == 0) return true;
  GrowArray<i32> teams;
  CollectTeams(teams);
  const i32 points = GetTeamPoints(teams.m_data[0]);
  for (i32 k = 1; k < teams.m_count; ++k)
    if (GetTeamPoints(teams.m_data[k]) != points) return false;
  return true;
}

// Returns the first tank of the team with the highest point sum. The strict comparison gives ties
// to the earlier team, and the result does not depend on IsDraw.
Tank* Battle::RoundsWinner() const {
  GrowArray<i32> teams;
  CollectTeams(teams);
  if (teams.m_count == 0) return nullptr;
  i32 best = teams.m_data[0];
  i32 bestPoints = GetTeamPoints(best);
  for (i32 k = 1; k < teams.m_count; ++k) {
    const i32 points = GetTeamPoints(teams.m_data[k]);
    if (points > bestPoints) {
      best = teams.m_data[k];
      bestPoints = points;
    }
  }
  return FirstTankOfTeam(best);
}

// Kills decide first, and life percentage only breaks equal kills. For example, teams A and B both
// with 3 kills at 40 % and 60 % life give B; a full tie keeps the earlier team.
Tank* Battle::DeathmatchWinner() const {
  GrowArray<i32> teams;
  CollectTeams(teams);
  if (teams.m_count == 0) return nullptr;
  i32 best = teams.m_data[0];
  i32 bestKills = GetTeamKills(best);
  float bestLife = GetTeamLifePercent(best);
  for (i32 k = 1; k < teams.m_count; ++k) {
    const i32 team = teams.m_data[k];
    const i32 kills = GetTeamKills(team);
    const float life = GetTeamLifePercent(team);
    if (kills > bestKills || (kills == bestKills && life > bestLife)) {
      best = team;
      bestKills = kills;
      bestLife = life;
    }
  }
  return FirstTankOfTeam(best);
}

bool Battle::AnyTankMoving() const {
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    const Tank& t = *m_tanks.m_data[i];
    // Only living tanks in play with move time left count as moving.
    if (LivingInPlay(t) && t.m_moveTime > 0.0f) return true;
  }
  return false;
}

i32 Battle::CountNonMineCrates() const {
  i32 n = 0;
  // Every crate counts except those of type CrateMine.
  for (i32 i = 0; i < m_crates.m_count; ++i) n += m_crates.m_data[i].type != CrateMine ? 1 : 0;
  return n;
}
