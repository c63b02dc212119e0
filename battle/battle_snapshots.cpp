// A network client's battle follows its host: the land, the tanks' state
// blocks and the match record arrive whole (or, for the land, a span of
// columns), in the host's land units. These are the rules that take them in,
// beside the rules that make them on the host.
//
// The host is trusted to run the game, not to send sound numbers: the
// decoder has refused what is malformed (non-finite floats, enums out of
// range, spans past the land), and everything else is bounded here to this
// battle's world before it is used. A position far outside the land, a clock
// of years, a tank the size of a planet or a count in the billions is
// clamped (or, for the land, refused), so that no rule downstream overflows
// an int, loops over billions of columns or stalls the frame. The first
// value bounded in a battle is logged; the rest are counted.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/game_settings.h"
#include "battle/projectile.h"
#include "battle/tank.h"
#include "battle/weapon_catalogue.h"
#include "battle/weapon_def.h"

namespace {

// How far beyond the land a tank or crate of the host may stand, in lands
// (sideways) and land heights (above; below, one height): far enough for
// anything the host's rules let happen, near enough for every loop over
// columns or rows to stay short.
constexpr float kWorldLandsSideways = 1.0f;
constexpr float kWorldHeightsAbove = 4.0f;
constexpr float kWorldHeightsBelow = 1.0f;
// Speeds in lands (of width plus height) per second.
constexpr float kMaxSpeedLands = 20.0f;
constexpr float kMaxPower = 1000.0f;
constexpr float kMaxShield = 1000.0f;
constexpr float kMaxLife = 1.0e6f;
constexpr float kMaxCredits = 1.0e9f;
// Driving, jet fuel, time dead: game seconds, which run up to 20 times as
// fast as real ones, and a wreck's time grows for the whole battle.
constexpr float kMaxTankSeconds = 1.0e7f;
// Counters a host keeps (points, kills, shots...): the team sums of up to
// every tank stay far inside an int.
constexpr i32 kMaxCount = 100000000;
// Angles beyond this are brought back into one turn (a loop that wraps an
// angle by 360 a step would never end on a huge one).
constexpr float kMaxAngle = 720.0f;
// Sizes a host may ask for, after this device's scale: tanks, shots,
// trails and explosions.
constexpr float kMinObjectSize = 0.01f;
constexpr float kMaxObjectSize = 16.0f;
constexpr float kMaxGravity = 1000.0f;
constexpr float kMaxPowerScale = 100.0f;
constexpr float kMaxCountdownSeconds = 3600.0f;
constexpr float kMinUpdateScale = 1.0f;
constexpr float kMaxUpdateScale = 20.0f;
constexpr i32 kMaxKickback = 3;
constexpr i32 kMaxRoundsOrBattles = 50;
constexpr i32 kMaxTurnCount = 100000000;
constexpr i32 kLargestHostLand = 65535;

float WrapAngle(float a) {
  if (a >= -kMaxAngle && a <= kMaxAngle) return a;
  const float w = std::fmod(a, 360.0f);
  return w < 0.0f ? w + 360.0f : w;
}

}  // namespace

// ---- Bounds ------------------------------------------------------------------------

void Battle::NoteHostValue(const char* what) {
  ++m_hostValuesBounded;
  if (m_hostValueLogged) return;
  m_hostValueLogged = true;
  char text[160];
  std::snprintf(text, sizeof text, "The host sent %s out of this battle's bounds; it was bounded.\n", what);
  m_host->LogNote(text);
}

float Battle::BoundHostFloat(float v, float lo, float hi, const char* what) {
  if (v >= lo && v <= hi) return v;
  NoteHostValue(what);
  return v < lo ? lo : hi;
}

i32 Battle::BoundHostInt(i32 v, i32 lo, i32 hi, const char* what) {
  if (v >= lo && v <= hi) return v;
  NoteHostValue(what);
  return v < lo ? lo : hi;
}

// The land's size; before a land has arrived (tanks come in the lobby), the
// largest land a host can describe.
float Battle::WorldWidth() const {
  return static_cast<float>(m_landscape.Width() > 0 ? m_landscape.Width() : kLargestHostLand);
}
float Battle::WorldHeight() const {
  return static_cast<float>(m_landscape.Height() > 0 ? m_landscape.Height() : kLargestHostLand);
}

Vec2 Battle::HostPointToWorld(const Vec2& hostPoint, const char* what) {
  const float w = WorldWidth();
  const float h = WorldHeight();
  return Vec2(BoundHostFloat(hostPoint.x * m_netScaleX, -kWorldLandsSideways * w, (1.0f + kWorldLandsSideways) * w, what),
              BoundHostFloat(hostPoint.y * m_netScaleY, -kWorldHeightsAbove * h, (1.0f + kWorldHeightsBelow) * h, what));
}

Vec2 Battle::HostVelocityToWorld(const Vec2& hostVelocity, const char* what) {
  const float most = kMaxSpeedLands * (WorldWidth() + WorldHeight());
  return Vec2(BoundHostFloat(hostVelocity.x * m_netScaleX, -most, most, what),
              BoundHostFloat(hostVelocity.y * m_netScaleY, -most, most, what));
}

float Battle::HostAngle(float degrees) {
  const float wrapped = WrapAngle(degrees);
  if (wrapped != degrees) NoteHostValue("an angle");
  return wrapped;
}

float Battle::HostPower(float power, const char* what) { return BoundHostFloat(power, 0.0f, kMaxPower, what); }

Vec2 Battle::WorldToHostUnits(const Vec2& worldPoint) const {
  if (m_netScaleX == 0.0f || m_netScaleY == 0.0f) return worldPoint;
  return Vec2(worldPoint.x / m_netScaleX, worldPoint.y / m_netScaleY);
}

void Battle::ResetHostScale() {
  m_netScaleX = 1.0f;
  m_netScaleY = 1.0f;
  // A session's battles begin with its first start; a record of an end
  // that comes before it belongs to a battle this device did not play.
  m_hostBattleOpen = false;
}

// ---- The land ----------------------------------------------------------------------

bool Battle::ApplyHostLand(const HostLand& r) {
  if (!r.samples || r.sampleCount < r.count) return false;
  const u16 oldWidth = m_hostLandWidth;
  const u16 oldHeight = m_hostLandHeight;
  m_hostLandWidth = r.count;
  m_hostLandHeight = r.height;
  // The stage build refuses a host land too small to scale from, and keeps
  // this device's land within a few screens whatever the host's proportions.
  if (!LoadLandscape(r.backgroundIndex, false)) {
    m_hostLandWidth = oldWidth;
    m_hostLandHeight = oldHeight;
    return false;
  }
  m_landscape.m_topLimit = 0;
  if (!m_landscape.SetHeights(r.samples, r.count, r.height, 1.0f, 1.0f)) return false;
  BuildLandscapeProfile(false);
  SetUpBattleEffects();
  m_netScaleY = static_cast<float>(m_landscape.Height()) / static_cast<float>(r.height);
  m_netScaleX = static_cast<float>(m_landscape.Width()) / static_cast<float>(r.count);
  m_landscape.m_topLimit = TruncToInt(static_cast<float>(r.topLimit) * m_netScaleY);
  return true;
}

bool Battle::ApplyHostLandSpan(const HostLand& r) {
  // A span patches the land the host sent whole; one for another land is refused.
  if (r.count != m_hostLandWidth || r.height != m_hostLandHeight || r.first > r.end || r.end > r.count) return false;
  if (r.sampleCount < static_cast<size_t>(r.end - r.first)) return false;
  m_landscape.ClearFalling();
  // Shots still flying here have landed on the host: they end where they are.
  for (i32 i = 0; i < m_shots.m_count; ++i) {
    Projectile* shot = m_shots.m_data[i];
    if (!shot->m_weapon) continue;
    m_host->PlaySound(shot->m_weapon->soundHit.CStr(), false);
    AddExplosionEffects(shot->m_pos, shot->m_weapon);
  }
  ClearShots();
  // So has every shot the turn's tank still had queued (the host ends a
  // turn only once that queue is empty): launched here now, they would carve
  // this device's land after the host's had arrived.
  if (Tank* current = CurrentTank()) current->ClearLaunchQueue();
  m_landscape.m_topLimit = TruncToInt(static_cast<float>(r.topLimit) * m_netScaleY);
  // Every column comes back to the host's heights, the span's and those
  // sent before: an empty span still undoes what only this device carved.
  // An empty span before any land has nothing to patch, and is no fault.
  static const i16 kNoSample = 0;
  return m_landscape.ApplyHeightSpan(r.samples ? r.samples : &kNoSample, r.first, r.end, r.count, r.height, 1.0f,
                                     1.0f) ||
         r.first == r.end;
}

// ---- Tanks -------------------------------------------------------------------------

void Battle::TakeHostTankState(Tank& tank, const TankStateBlock& s) {
  static_cast<TankStateBlock&>(tank) = s;
  tank.m_id = s.m_id;
  tank.m_points = BoundHostInt(s.m_points, -kMaxCount, kMaxCount, "a tank's points");
  tank.m_pendingDamage = BoundHostInt(s.m_pendingDamage, -kMaxCount, kMaxCount, "a tank's damage");
  tank.m_kills = BoundHostInt(s.m_kills, -kMaxCount, kMaxCount, "a tank's kills");
  tank.m_deaths = BoundHostInt(s.m_deaths, -kMaxCount, kMaxCount, "a tank's deaths");
  tank.m_shots = BoundHostInt(s.m_shots, -kMaxCount, kMaxCount, "a tank's shots");
  tank.m_hits = BoundHostInt(s.m_hits, -kMaxCount, kMaxCount, "a tank's hits");
  tank.m_damageDealt = BoundHostInt(s.m_damageDealt, -kMaxCount, kMaxCount, "a tank's damage dealt");
  tank.m_mayBuy = s.m_mayBuy != 0;
  tank.m_landed = s.m_landed != 0;
  tank.m_angle = HostAngle(s.m_angle);
  tank.m_hullAngle = HostAngle(s.m_hullAngle);
  tank.m_lastAngle = HostAngle(s.m_lastAngle);
  tank.m_power = BoundHostFloat(s.m_power, 0.0f, kMaxPower, "a tank's power");
  tank.m_lastPower = BoundHostFloat(s.m_lastPower, 0.0f, kMaxPower, "a tank's power");
  tank.m_deadTime = BoundHostFloat(s.m_deadTime, 0.0f, kMaxTankSeconds, "a tank's time");
  tank.m_moveTime = BoundHostFloat(s.m_moveTime, 0.0f, kMaxTankSeconds, "a tank's time");
  tank.m_jetTime = BoundHostFloat(s.m_jetTime, 0.0f, kMaxTankSeconds, "a tank's time");
  tank.m_shield = BoundHostFloat(s.m_shield, 0.0f, kMaxShield, "a tank's shield");
  tank.m_armor = BoundHostFloat(s.m_armor, 0.0f, 1.0f, "a tank's armour");
  tank.m_hazmat = BoundHostFloat(s.m_hazmat, 0.0f, 1.0f, "a tank's hazmat");
  tank.m_maxLife = BoundHostFloat(s.m_maxLife, 1.0f, kMaxLife, "a tank's life");
  tank.m_life = BoundHostFloat(s.m_life, -kMaxLife, kMaxLife, "a tank's life");
  tank.m_damageAccum = BoundHostFloat(s.m_damageAccum, -kMaxLife, kMaxLife, "a tank's damage");
  tank.m_credits = BoundHostFloat(s.m_credits, -kMaxCredits, kMaxCredits, "a tank's credits");
  tank.m_pos = HostPointToWorld(s.m_pos, "a tank's position");
  tank.m_vel = HostVelocityToWorld(s.m_vel, "a tank's speed");
  tank.m_moveVel = HostVelocityToWorld(s.m_moveVel, "a tank's speed");
}

bool Battle::AddHostTank(const HostTank& r) {
  if (FindPlayerById(r.id)) return true;
  if (m_tanks.m_count >= kMaxTanks) return false;
  // A "Sentry" from the host is one of its turrets and stays one.
  Tank* tank = CreatePlayer(r.team, 0, r.name, r.model, r.id);
  if (!tank) return false;
  if (r.isYou) m_localTank = tank;
  tank->SetScale(m_settings.m_matchState.m_objectSize);
  TakeHostTankState(*tank, r.state);
  // The id is the record's, whatever the block says: tanks are found by it.
  tank->m_id = r.id;
  SyncTeamInventory(tank);
  return true;
}

bool Battle::ApplyHostTank(const TankStateBlock& state) {
  Tank* tank = FindPlayerById(state.m_id);
  if (!tank) return false;
  const bool wasAlive = !tank->m_dead;
  TakeHostTankState(*tank, state);
  SyncTeamInventory(tank);
  if (wasAlive && tank->m_dead) ExplodeTank(tank);
  return true;
}

// ---- The match record ----------------------------------------------------------------

void Battle::ApplyHostMatch(const MatchState& record) {
  MatchState& match = m_settings.m_matchState;
  const float oldObjectSize = match.m_objectSize;
  match = record;
  match.m_currentRound = BoundHostInt(match.m_currentRound, 0, kMaxTurnCount, "the round");
  match.m_currentBattle = BoundHostInt(match.m_currentBattle, 0, kMaxTurnCount, "the battle number");
  match.m_numTurns = BoundHostInt(match.m_numTurns, 0, kMaxTurnCount, "the turn count");
  match.m_movedThisTurn = match.m_movedThisTurn != 0;
  match.m_kickback = BoundHostInt(match.m_kickback, 0, kMaxKickback, "the kickback");
  match.m_numRounds = BoundHostInt(match.m_numRounds, 1, kMaxRoundsOrBattles, "the rounds");
  match.m_numBattles = BoundHostInt(match.m_numBattles, 1, kMaxRoundsOrBattles, "the battles");
  match.m_matchMinPlayers = BoundHostInt(match.m_matchMinPlayers, 0, kMaxCount, "the player counts");
  match.m_matchMaxPlayers = BoundHostInt(match.m_matchMaxPlayers, 0, kMaxCount, "the player counts");
  match.m_shotTime = BoundHostFloat(match.m_shotTime, 0.0f, kMaxTurnTimeTenths, "the turn time");
  match.m_statTime = BoundHostFloat(match.m_statTime, 0.0f, kMaxTurnTimeTenths, "the turn time");
  match.m_turnClock = BoundHostFloat(match.m_turnClock, 0.0f, kMaxTurnTimeTenths, "the turn clock");
  match.m_startCountdown = BoundHostFloat(match.m_startCountdown, 0.0f, kMaxCountdownSeconds, "the countdown");
  match.m_updateScale = BoundHostFloat(match.m_updateScale, kMinUpdateScale, kMaxUpdateScale, "the update scale");

  m_currentTank = -1;
  for (i32 i = 0; i < m_tanks.m_count; ++i)
    if (m_tanks.m_data[i]->m_id == match.currentPlayerId) m_currentTank = i;
  // Sizes follow the mean of the two scales, forces the width's.
  const float s = (m_netScaleX + m_netScaleY) / 2.0f;
  match.m_explosionScale = BoundHostFloat(match.m_explosionScale * s, 0.0f, kMaxObjectSize, "a size");
  match.m_shotScale = BoundHostFloat(match.m_shotScale * s, 0.0f, kMaxObjectSize, "a size");
  match.m_trailSize = BoundHostFloat(match.m_trailSize * s, 0.0f, kMaxObjectSize, "a size");
  match.m_objectSize = BoundHostFloat(match.m_objectSize * s, kMinObjectSize, kMaxObjectSize, "a size");
  match.m_matchPowerScale =
      BoundHostFloat(match.m_matchPowerScale * m_netScaleX, 0.0f, kMaxPowerScale, "the power scale");
  match.m_gravity = BoundHostFloat(match.m_gravity * m_netScaleX, -kMaxGravity, kMaxGravity, "the gravity");
  match.m_moveRange = BoundHostFloat(match.m_moveRange * m_netScaleX, 0.0f, WorldWidth(), "the move range");
  if (match.m_objectSize != oldObjectSize)
    for (i32 i = 0; i < m_tanks.m_count; ++i) m_tanks.m_data[i]->SetScale(match.m_objectSize);

  // The host decides when a battle ends and says so in this record; the end
  // counts here once per battle, however often the record repeats it, and
  // a later record of the same battle with the flag clear does not undo it.
  if (match.endGameEvent != 0 && m_hostBattleOpen) {
    m_hostBattleOpen = false;
    EndBattle();
  }
}

void Battle::StartHostBattle() {
  ResetBattle();
  m_hostBattleOpen = true;
}

// ---- What the host's players did -----------------------------------------------------

bool Battle::ApplyHostWeapons(i32 tankId, const u8* weaponIds, i32 count) {
  Tank* tank = FindPlayerById(tankId);
  if (!tank) return false;
  // Sized once for the list, which holds no more than a full catalogue's
  // worth: the rest of a longer one is dropped.
  GrowArray<WeaponDef*>& inventory = tank->m_inventory;
  inventory.m_count = 0;
  const i32 kept = std::min(count, kMaxWeapons);
  if (inventory.m_capacity < kept) inventory.SetCapacity(kept, false);
  for (i32 i = 0; i < kept; ++i)
    if (WeaponDef* weapon = FindWeaponById(weaponIds[i])) inventory.Add(weapon);
  if (tank->m_selected >= tank->m_inventory.m_count) tank->m_selected = tank->m_inventory.m_count - 1;
  SyncTeamInventory(tank);
  RefreshWeaponList();
  return true;
}

bool Battle::ApplyHostFire(i32 tankId, u16 weaponId, float angle, float power) {
  Tank* tank = FindPlayerById(tankId);
  WeaponDef* weapon = FindWeaponById(weaponId);
  if (!tank || !weapon) return false;
  tank->m_angle = HostAngle(angle);
  tank->m_power = HostPower(power, "a shot's power");
  LaunchWeapon(tank, weapon);
  return true;
}

void Battle::ApplyHostCrate(bool add, u16 crateId, u16 type, u16 value, const Vec2& hostPos) {
  if (!add) {
    for (i32 i = 0; i < m_crates.m_count; ++i)
      if (m_crates.m_data[i].id == crateId) m_crates.RemoveAt(i--, 1);
    return;
  }
  if (m_crates.m_count >= kMaxCrates) return;
  Crate crate;
  const Vec2 at = HostPointToWorld(hostPos, "a crate's position");
  crate.x = at.x;
  crate.y = at.y;
  crate.type = type;
  crate.value = value;
  crate.landed = 0;
  crate.id = crateId;
  m_crates.Add(crate);
}

bool Battle::ApplyHostAim(i32 tankId, float angle, float power, const Vec2& hostPos, const Vec2& hostVel, u16 jetKeys) {
  Tank* tank = FindPlayerById(tankId);
  if (!tank) return false;
  // This device's own tank is steered here, not by the echo of its updates.
  if (tank == m_localTank) return true;
  tank->m_angle = HostAngle(angle);
  tank->m_power = HostPower(power, "a tank's power");
  if (tank->m_jetTime > 0.0f) {
    tank->m_pos = HostPointToWorld(hostPos, "a tank's position");
    tank->m_vel = HostVelocityToWorld(hostVel, "a tank's speed");
    m_jetKeys = jetKeys;
  }
  return true;
}
