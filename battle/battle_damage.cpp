// Damage: a shot's explosion on a tank, the credit its owner earns for it,
// the damage numbers, and the radiation grains that keep hurting the tanks
// standing in them.
#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/projectile.h"
#include "battle/random_draws.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"

namespace {

// A damage number starts within +-20 columns and +-12 rows of its point.
constexpr i32 kDamageJitterX = 40;
constexpr i32 kDamageJitterY = 24;
constexpr float kDamageNumberLife = 20.0f;

// (a mod 32) x 0.0625 + offset, whatever the sign of a.
float Spread32(i32 a, float offset) {
  const i32 m = ((a % 32) + 32) % 32;
  return static_cast<float>(m) * 0.0625f + offset;
}

}  // namespace

i32 Battle::ShotHitsTank(Projectile& shot, Tank& tank, float force) {
  // A wreck is hurt no more. Hit anyway, it earned the shooter points and
  // "damage dealt" for nothing (pushed about, it was not even still), and a
  // ray, which reaches every tank on its line across the land, earned most
  // of its damage from the wrecks lying on it.
  if (tank.m_dead) return 0;
  const MatchState& match = m_settings.m_matchState;
  const i32 weaponId = shot.m_weapon ? shot.m_weapon->id : 0;
  // The push depends only on ids and the turn count, so every device of a
  // network game pushes the same way.
  const float spread = Spread32(tank.m_id + weaponId + match.m_numTurns, -1.0f);
  // The damage accumulator counts only damage over time (the radiation
  // ticks turn it into points and credit); a direct hit is credited here.
  const float accumulated = tank.m_damageAccum;
  const i32 dealt = shot.DamageTank(tank, match.m_explosionScale, spread, force);
  tank.m_damageAccum = accumulated;
  // Only the host decides deaths.
  if (m_host->IsNetworkClient() && tank.m_life <= 0.0f) tank.m_life = 1.0f;

  ReportDamage(shot.m_owner, tank, weaponId, dealt);

  if (!tank.m_dead) {
    if (m_settings.m_showPoints && dealt != 0) AddFloatingDamage(tank.m_pos.x, tank.m_pos.y, dealt);
    CreditDamage(shot.m_owner, &tank, dealt);
  }
  return dealt;
}

void Battle::ReportDamage(const Tank* attacker, const Tank& victim, i32 weaponId, i32 value) {
  if (value != 0) NoteTankHurt(victim);
  BattleEvent event;
  event.type = EventDamage;
  event.tank = attacker;
  event.other = &victim;
  event.weaponId = weaponId;
  event.value = static_cast<float>(value);
  m_host->OnBattleEvent(event);
}

void Battle::AddFloatingDamage(float x, float y, i32 value) {
  const i32 jx = ModDraw(m_fxRandom, kDamageJitterX) - kDamageJitterX / 2;
  const i32 jy = ModDraw(m_fxRandom, kDamageJitterY) - kDamageJitterY / 2;
  m_floatingTexts.AddNumber(x + static_cast<float>(jx), y + static_cast<float>(jy), value, 1.0f,
                            static_cast<float>(m_landscape.Width() - 1), kDamageNumberLife);
}

void Battle::CreditDamage(Tank* attacker, Tank* victim, i32 dealt) {
  if (!attacker || dealt <= 0) return;
  const float amount = static_cast<float>(dealt) * m_settings.m_creditDamage;
  const bool teamMate = victim && victim->m_team == attacker->m_team;
  AddCredits(*attacker, teamMate ? -amount : amount, CreditForDamage);
  SyncTeamInventory(attacker);
}

void Battle::TickHazards(float T) {
  const MatchState& match = m_settings.m_matchState;
  if (match.endGameEvent != 0) return;
  m_hazardClock += T;
  // One tick per real second.
  if (m_hazardClock < match.m_updateScale) return;
  m_hazardClock = 0.0f;

  const GrowArray<HazardZone>& grains = m_landscape.m_hazards;
  const bool client = m_host->IsNetworkClient();
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    Tank& tank = *m_tanks.m_data[i];
    if (tank.m_dead || tank.m_playState != TankInPlay) continue;
    const float r2 = tank.m_hitRadius * tank.m_hitRadius;
    for (i32 g = 0; g < grains.m_count; ++g) {
      const HazardZone& grain = grains.m_data[g];
      if (tank.m_pos.DistanceSquared(Vec2(grain.x, grain.y)) >= r2) continue;
      tank.TakeDamage(match.m_updateScale * grain.damageRate, true);
      tank.m_lastAttacker = grain.owner;
      if (client && tank.m_life <= 0.0f) tank.m_life = 1.0f;
      const i32 n = tank.TakeDamagePoints();
      if (n <= 0) continue;
      Tank* owner = grain.owner;
      const i32 signedPoints = owner && owner->m_team == tank.m_team ? -n : n;
      if (owner) owner->m_points += signedPoints;
      tank.m_pendingDamage += signedPoints;
      ReportDamage(owner, tank, grain.weaponId, signedPoints);
      CreditDamage(owner, &tank, signedPoints);
    }
  }

  if (!m_settings.m_showPoints) return;
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    Tank& tank = *m_tanks.m_data[i];
    if (tank.m_dead || tank.m_playState != TankInPlay || tank.m_pendingDamage == 0) continue;
    AddFloatingDamage(tank.m_pos.x, tank.m_pos.y, tank.m_pendingDamage);
    tank.m_pendingDamage = 0;
  }
}
