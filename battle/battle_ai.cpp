// The computer player's turn: a sentry aims straight at the nearest enemy; a
// computer tank decides whether it aims with care, picks a target, searches
// an aim (battle_shot_search.cpp), spoils it by its level's error, picks a
// weapon or a defensive item, and fires through FireWeapon like a person.
//
// Every random choice is a draw of the simulation stream, one per
// statement, in the order the rules give them.
#include <algorithm>
#include <cmath>

#include "battle/battle.h"
#include "battle/random_draws.h"
#include "battle/tank.h"
#include "battle/weapon_catalogue.h"
#include "battle/weapon_def.h"
#include "engine/base/fast_math.h"
#include "engine/base/timer.h"

namespace {

constexpr i32 kTopLevel = 10;
// Above this level a computer aims with care in the first round whatever the draws.
constexpr i32 kFirstRoundPreciseLevel = 3;
// The angle error's upper bound is (10 - level) x this; its lower bound a quarter of that.
constexpr float kErrorPerLevel = 0.8f;
constexpr float kErrorFloorShare = 0.25f;
// Redraws of a random weapon that came up a death weapon.
constexpr i32 kMaxWeaponRedraws = 100;
// Above this level, in this share of the turns, the best-rated weapon is taken.
constexpr i32 kBestWeaponLevel = 8;
constexpr i32 kBestWeaponPercent = 70;
// Above this level an underground tank without a hit digs itself out.
constexpr i32 kEscapeLevel = 4;
// Above this level a computer whose target is out of reach fires a ray it
// holds, and buys fuel to close in when it holds neither.
constexpr i32 kReachLevel = 5;
// Above this level a Deathmatch target is chosen: 40 % least life, 40 % nearest.
constexpr i32 kChoosyLevel = 7;
constexpr i32 kLeastLifeRolls = 4;
constexpr i32 kNearestRolls = 8;
constexpr float kMaxShield = 1000.0f;
constexpr float kRepairShare = 0.7f;  // of the item's amount
// A sentry item lands within this many degrees either side of the aim.
constexpr i32 kSentryScatter = 40;
constexpr float kSentryPower = 1000.0f;
constexpr const char* kMinigunWeapon = "Machine Gun";
// A target whose nearest miss lands farther than this many of its hit radii
// away is out of reach: a gap between whole degrees misses by a few radii
// at most, so this is a target no power carries to, or one behind cover.
constexpr float kOutOfReachRadii = 10.0f;

bool IsDeath(const WeaponDef* w) { return w && w->Kind() == KindDeath; }

// Into [0, 360).
float WrapDegrees(float a) {
  if (!std::isfinite(a)) return 0.0f;
  a = std::fmod(a, 360.0f);
  if (a < 0.0f) a += 360.0f;
  return a;
}

}  // namespace

i32 Battle::AiLevel(const Tank& tank) const {
  if (m_perTankLevels && tank.m_computerLevel > 0) return tank.m_computerLevel;
  return m_settings.m_difficulty;
}

Tank* Battle::ChooseTarget(Tank* tank) {
  if (!tank) return nullptr;
  const bool deathmatch = m_settings.m_matchState.m_gameType == GameDeathmatch;
  GrowArray<Tank*> candidates;
  candidates.m_growBy = 8;
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    Tank* t = m_tanks.m_data[i];
    // A tank waiting for the next battle stands nowhere yet, and one that is
    // out has left: neither is worth a shot.
    if (t->m_team == tank->m_team || t->m_playState != TankInPlay) continue;
    if (deathmatch && t->m_dead) continue;
    candidates.Add(t);
  }
  if (candidates.m_count == 0) return nullptr;

  if (deathmatch && AiLevel(*tank) > kChoosyLevel) {
    const i32 roll = ModDraw(m_random, 10);
    if (roll < kLeastLifeRolls) {
      Tank* weakest = candidates.m_data[0];
      for (i32 i = 1; i < candidates.m_count; ++i)
        if (candidates.m_data[i]->m_life < weakest->m_life) weakest = candidates.m_data[i];
      return weakest;
    }
    if (roll < kNearestRolls) {
      Tank* nearest = candidates.m_data[0];
      float best = nearest->m_pos.DistanceSquared(tank->m_pos);
      for (i32 i = 1; i < candidates.m_count; ++i) {
        const float d = candidates.m_data[i]->m_pos.DistanceSquared(tank->m_pos);
        if (d < best) {
          best = d;
          nearest = candidates.m_data[i];
        }
      }
      return nearest;
    }
  }
  return candidates.m_data[ModDraw(m_random, candidates.m_count)];
}

float Battle::AngleStraightAt(const Tank& tank, const Tank& target) const {
  const Vec2 from = tank.GetCenterF();
  const Vec2 to = target.GetCenterF();
  float angle = VectorAngle(to.x - from.x, to.y - from.y);
  if (tank.m_relativeAim) angle -= tank.m_hullAngle + 90.0f;
  return WrapDegrees(angle);
}

void Battle::BuyFuelToCloseIn(Tank& tank) {
  const GrowArray<WeaponDef*>& inventory = tank.m_inventory;
  if (!m_weaponCatalogue || !tank.CanMove(m_landscape)) return;
  if (FindWeapon(inventory, nullptr, nullptr, nullptr, KindRay)) return;
  if (FindWeapon(inventory, nullptr, nullptr, nullptr, KindFuel)) return;
  const GrowArray<WeaponDef*>& offered = m_weaponCatalogue->m_enabledWeapons;
  const WeaponDef* cheapest = nullptr;
  for (i32 i = 0; i < offered.m_count; ++i) {
    const WeaponDef* w = offered.m_data[i];
    if (w->Kind() == KindFuel && (!cheapest || w->cost < cheapest->cost)) cheapest = w;
  }
  if (!cheapest) return;
  // Through the depot, as a person buys: short credits are refused there.
  BattleCommand buy;
  buy.type = CommandBuy;
  buy.tankId = tank.m_id;
  buy.weaponId = cheapest->id;
  if (Apply(buy, CommandSource::Computer()) != CommandApplied || !m_host->IsNetworkHost()) return;
  // Bought after the turn's records went out: the clients hear of the
  // purse and the fuel now, not a turn late.
  PostPlayer(&tank, kPacketUpdatePlayer);
  PostPlayerWeapons(&tank);
}

i32 Battle::ChooseComputerWeapon(Tank& tank, bool hitFound, bool outOfReach) {
  const GrowArray<WeaponDef*>& inventory = tank.m_inventory;
  const i32 n = inventory.m_count;
  const i32 d = AiLevel(tank);

  // A random weapon; the first entry (the "Shell") only by default.
  i32 choice = 0;
  if (n >= 2) {
    choice = 1 + ModDraw(m_random, n - 1);
    for (i32 redraw = 0; redraw < kMaxWeaponRedraws && IsDeath(inventory.m_data[choice]); ++redraw)
      choice = 1 + ModDraw(m_random, n - 1);
    if (IsDeath(inventory.m_data[choice])) choice = 0;
    if (d > kBestWeaponLevel) {
      const i32 roll = ModDraw(m_random, 100);
      if (roll < kBestWeaponPercent) {
        for (i32 j = 0; j < n; ++j) {
          const WeaponDef* w = inventory.m_data[j];
          if (!IsDeath(w) && w->damageRating > inventory.m_data[choice]->damageRating) choice = j;
        }
      }
    }
  }

  // Out of reach: a shot from here cannot land near the target, so fuel,
  // when it holds some, takes it closer instead. (Left to the random choice
  // alone, two tanks that start farther apart than a shot carries, as on a
  // land three wide screens across, stood there for a hundred rounds.) Above
  // the reach level a ray comes first: it cuts across the whole land.
  if (n > 0 && outOfReach && !hitFound) {
    WeaponDef* reaches = d > kReachLevel ? FindWeapon(inventory, nullptr, nullptr, nullptr, KindRay) : nullptr;
    if (!reaches && tank.CanMove(m_landscape)) reaches = FindWeapon(inventory, nullptr, nullptr, nullptr, KindFuel);
    if (reaches) choice = inventory.Find(reaches);
  }

  // Underground: no driving or flying out; above the escape level, dig out
  // when there is nothing to hit.
  if (n > 0 && !tank.CanMove(m_landscape)) {
    const WeaponKind kind = inventory.m_data[choice]->Kind();
    if (kind == KindFuel || kind == KindJet) choice = 0;
    if (d > kEscapeLevel && !hitFound) {
      WeaponDef* escape = FindWeapon(inventory, nullptr, nullptr, nullptr, KindBurrower);
      if (!escape) escape = FindWeapon(inventory, nullptr, nullptr, WeaponClassText(ClassCleaner), 0);
      if (!escape) escape = FindWeapon(inventory, nullptr, nullptr, nullptr, KindRiser);
      if (!escape) escape = FindWeapon(inventory, nullptr, nullptr, nullptr, KindRay);
      if (!escape) escape = FindWeapon(inventory, nullptr, nullptr, WeaponClassText(ClassShell), 0);
      if (escape) choice = inventory.Find(escape);
    }
  }

  // Defensive items, each taking the place of what came before when needed.
  if (WeaponDef* shield = FindWeapon(inventory, nullptr, nullptr, nullptr, KindShield))
    if (tank.m_shield < kMaxShield - shield->damage) choice = inventory.Find(shield);
  if (WeaponDef* armour = FindWeapon(inventory, nullptr, nullptr, nullptr, KindArmour))
    if (tank.m_armor < armour->damage * 0.01f) choice = inventory.Find(armour);
  if (WeaponDef* hazmat = FindWeapon(inventory, nullptr, nullptr, nullptr, KindHazmat))
    if (tank.m_hazmat < hazmat->damage * 0.01f) choice = inventory.Find(hazmat);
  if (WeaponDef* repair = FindWeapon(inventory, nullptr, nullptr, nullptr, KindRepair))
    if (tank.m_life < tank.m_maxLife - kRepairShare * repair->damage)
      choice = inventory.Find(repair);
  return choice;
}

void Battle::UpdateComputerPlayer() {
  Tank* t = CurrentTank();
  const MatchState& match = m_settings.m_matchState;
  if (!t || t->m_computerLevel == 0) return;
  if (!IsBattleSettled() || t->m_inventory.m_count == 0 || match.endGameEvent != 0) return;
  if (t->m_dead) {
    NextTurn();
    return;
  }
  GrowArray<WeaponDef*>& inventory = t->m_inventory;

  // The computer decides like a person and acts through the same commands.
  const CommandSource self = CommandSource::Computer();
  BattleCommand command;
  command.tankId = t->m_id;

  if (t->IsSentry()) {
    float angle = t->m_angle;
    if (const Tank* target = FindNearestEnemy(t)) angle = AngleStraightAt(*t, *target);
    i32 selection = 0;
    if (t->m_sentryKind == SentryMinigun) {
      const i32 minigun = inventory.Find(FindWeapon(inventory, nullptr, kMinigunWeapon, nullptr, 0));
      selection = minigun >= 0 ? minigun : 0;
    }
    command.type = CommandSelect;
    command.entry = selection;
    Apply(command, self);
    command.type = CommandAim;
    command.angle = angle;
    command.power = kSentryPower;
    Apply(command, self);
    command.type = CommandFire;
    Apply(command, self);
    return;
  }

  const i32 d = AiLevel(*t);
  bool precise = ModDraw(m_random, 10) < d;
  if (!precise) precise = ModDraw(m_random, 10) < d;
  if (match.m_currentRound == 1 && d > kFirstRoundPreciseLevel) precise = true;

  Tank* target = nullptr;
  bool found = false;
  bool outOfReach = false;
  if (precise) {
    target = ChooseTarget(t);
    Timer timer;
    float nearestMiss = -1.0f;
    found = SearchShot(t, target, &nearestMiss);
    if (target && !found) {
      const float reach = kOutOfReachRadii * target->m_hitRadius;
      outOfReach = nearestMiss > reach * reach;
    }
    const float seconds = timer.GetElapsedSeconds();
    m_aiThinkTime = seconds;
    if (m_aiThinkMin == 0.0f || seconds < m_aiThinkMin) m_aiThinkMin = seconds;
    if (m_aiThinkMax == 0.0f || seconds > m_aiThinkMax) m_aiThinkMax = seconds;
  }

  // The aim the search left on the tank, spoiled below by the level's error.
  float angle = t->m_angle;
  if (d < kTopLevel) {
    const float e = static_cast<float>(kTopLevel - d) * kErrorPerLevel;
    const float floor = kErrorFloorShare * e;
    float error = floor + (e - floor) * UnitDraw(m_random);
    if (m_random.Next() % 2 == 0) error = -error;
    angle += error;
  }

  if (outOfReach && d > kReachLevel) BuyFuelToCloseIn(*t);
  const i32 choice = ChooseComputerWeapon(*t, found, outOfReach);
  WeaponDef* weapon = choice >= 0 && choice < inventory.m_count ? inventory.m_data[choice] : nullptr;
  // Fuel taken to close in drives toward the target; any other drives at random.
  m_hasDriveGoal = weapon && weapon->Kind() == KindFuel && outOfReach && target;
  m_driveGoalX = m_hasDriveGoal ? target->m_pos.x : 0.0f;
  if (weapon) {
    const WeaponKind kind = weapon->Kind();
    if (kind == KindRay || kind == KindBeam) {
      if (!target) target = ChooseTarget(t);
      if (target) angle = AngleStraightAt(*t, *target);
    } else if (kind == KindSentry) {
      const i32 scatter = ModDraw(m_random, kSentryScatter) - kSentryScatter / 2;
      angle = WrapDegrees(angle + static_cast<float>(scatter));
    }
  }
  // Nothing it may fire (a death weapon is all it holds): the turn passes
  // rather than waiting for a shot that is always refused.
  if (!weapon || IsDeath(weapon)) {
    NextTurn();
    return;
  }
  command.type = CommandAim;
  command.angle = angle;
  command.power = t->m_power;
  Apply(command, self);
  command.type = CommandSelect;
  command.entry = choice;
  Apply(command, self);
  command.type = CommandFire;
  Apply(command, self);
}

bool Battle::SpendMoveRange() {
  const float m = m_settings.m_matchState.m_moveRange;
  Tank* tank = CurrentTank();
  if (!(m > 0.0f) || !tank) return false;
  // Toward a target out of reach: the whole range, but no more than half the
  // way, so it never passes the target. Otherwise either way, up to the
  // range. (Raising a drive to the left to none kept every computer tank
  // driving right or not at all: a mine left of all of them could never go
  // off.) Never off the land.
  float distance = 0.0f;
  if (m_hasDriveGoal) {
    const float way = m_driveGoalX - tank->m_pos.x;
    distance = std::copysign(std::min(m, std::fabs(way) / 2.0f), way);
    m_hasDriveGoal = false;
  } else {
    distance = 2.0f * m * UnitDraw(m_random) - m;
  }
  const float landWidth = static_cast<float>(m_landscape.Width());
  distance = std::clamp(distance, -tank->m_pos.x, std::max(landWidth - 1.0f - tank->m_pos.x, 0.0f));
  if (!std::isfinite(distance)) distance = 0.0f;
  BattleCommand move;
  move.type = CommandMove;
  move.tankId = tank->m_id;
  move.value = distance;
  // A battle that has just ended takes no more drives: the band closes.
  if (Apply(move, CommandSource::Computer()) != CommandApplied) MoveTank(tank, 0.0f);
  return true;
}
