// Making shots (launch, fan, timed children, clusters), moving them, and
// what they do to a tank.
#include "battle/projectile.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "battle/float_to_int.h"
#include "battle/random_draws.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "engine/base/fast_math.h"
#include "engine/base/math_tables.h"
#include "engine/graphics/surface.h"

namespace {

// Trail points closer than this (squared, in pixels) to the last one are
// not kept.
constexpr float kTrailSpacingSquared = 36.0f;

// Velocity of a launch at `angle` degrees: (cos, sin) x power x powerScale x 0.1.
Vec2 LaunchVelocity(float angle, float power, float powerScale) {
  // Example: angle 0, power 50 and powerScale 1 give about (5, 0) pixels per game second.
  return Vec2(SineTable::CosF(angle) * power * powerScale * 0.1f, SineTable::SinF(angle) * power * powerScale * 0.1f);
}

bool IsRayOrBeam(WeaponKind kind) { return kind == KindRay || kind == KindBeam; }

}  // namespace

Projectile::Projectile() = default;

Projectile::~Projectile() = default;

bool Projectile::LaunchFromTank(Tank* tank, WeaponDef* weapon, GrowArray<Projectile*>& out, float scale,
                                bool variance, float powerScale, plat::Random& random) {
  // Set before Launch, because each fan shot copies m_scale from this shot when it is made.
  m_scale = scale;
  const Vec2 muzzle = tank->GetMuzzlePos();
  return Launch(muzzle.x, muzzle.y, tank->GetAimAngle(), tank->m_power, tank, weapon, out, variance, powerScale,
                random);
}

bool Projectile::Launch(float x, float y, float angle, float power, Tank* owner, WeaponDef* weapon,
                        GrowArray<Projectile*>& out, bool variance, float powerScale, plat::Random& random) {
  m_weapon = weapon;
  m_owner = owner;
  m_pos = Vec2(x, y);
  m_launchPoint = m_pos;
  const float j = variance ? weapon->variance : 0.0f;

  // One draw is taken even when j is 0, so a launch uses the same number of draws with or without
  // variance.
  const float u = UnitDraw(random);
  // a lies within angle - j .. angle + j, since 2u - 1 runs from -1 to 1.
  const float a = angle + (2.0f * j * u - j);
  m_vel = LaunchVelocity(a, power, powerScale);
  m_launchAngle = a;

  if (weapon->spawn > 1.0f) {
    // Example: spawn 3 gives k0 = 1 and n = -1, 0, 1; spawn 4 gives k0 = 1 and n = -1, 0, 1, 2.
    // The case n = 0 is this shot itself.
    const i32 k0 = TruncToInt((weapon->spawn - 1.0f) * 0.5f);
    for (i32 i = 0; static_cast<float>(i) < weapon->spawn; ++i) {
      const i32 n = i - k0;
      if (n == 0) continue;
      // The draw comes before the cap check, so a full list still uses one draw per fan shot.
      const float un = UnitDraw(random);
      const float an = angle + (2.0f * j * un - j) + static_cast<float>(n) * weapon->spread;
      if (out.m_count >= kMaxShots) continue;
      Projectile* shot = new (std::nothrow) Projectile;
      if (!shot) continue;
      shot->m_weapon = weapon;
      shot->m_owner = owner;
      shot->m_scale = m_scale;
      shot->m_pos = m_pos;
      shot->m_launchPoint = m_pos;
      shot->m_vel = LaunchVelocity(an, power, powerScale);
      // Fan shots keep only their offset from the aim, with their own jitter included.
      shot->m_launchAngle = an - angle;
      if (!out.Add(shot)) delete shot;
    }
  }

  // The owner's shot count rises even when this shot does not fit into the list.
  if (owner) ++owner->m_shots;
  return out.m_count < kMaxShots && out.Add(this);
}

void Projectile::LaunchChild(WeaponDef* weapon, float angle, float power, GrowArray<Projectile*>& out,
                             bool variance, float powerScale, plat::Random& random) {
  // Recording the first index lets the generation below reach the child's fan shots as well as the
  // child.
  const i32 first = out.m_count;
  Projectile* child = new (std::nothrow) Projectile;
  if (!child) return;
  // A false Launch leaves the child outside the list, so it is deleted here. Fan shots it did
  // append stay in the list.
  if (!child->Launch(m_pos.x, m_pos.y, angle, power, m_owner, weapon, out, variance, powerScale, random))
    delete child;
  for (i32 i = first; i < out.m_count; ++i) out.m_data[i]->m_generation = m_generation + 1;
}

void Projectile::SpawnTimedChild(WeaponDef* child, GrowArray<Projectile*>& out, bool variance, float powerScale,
                                 plat::Random& random) {
  const float interval = m_weapon->batSec;
  // Written with negated comparisons so that an interval or timer without a value also returns.
  // Only generation 0 drops children.
  if (!m_descending || !(interval > 0.0f) || m_generation >= 1 || !(m_timer > interval)) return;
  // Power 0 makes the child's velocity zero, so it falls from rest at this shot's position.
  LaunchChild(child ? child : m_weapon, 90.0f, 0.0f, out, variance, powerScale, random);
  m_timer = 0.0f;
}

void Projectile::SpawnCluster(WeaponDef* child, GrowArray<Projectile*>& out, bool variance, float powerScale,
                              float offsetFactor, plat::Random& random) {
  const WeaponDef& weapon = *m_weapon;
  // Example: with cluRecurse 1, a generation 0 shot spawns a cluster, but its generation 1
  // children do not.
  if (!(static_cast<float>(m_generation) < weapon.cluRecurse) || !(weapon.cluNum > 0.0f)) return;
  WeaponDef* childWeapon = child ? child : m_weapon;
  // Example: cluStart 0, cluEnd 180 and cluNum 4 give step 45, and the children leave at 0, -45,
  // -90 and -135 before the offset is added.
  const float step = (weapon.cluEnd - weapon.cluStart) / weapon.cluNum;
  // A shot without an owner launches its cluster at power 0.
  const float power = m_owner ? m_owner->m_power * 0.5f : 0.0f;
  float a = weapon.cluStart;
  for (i32 i = 0; static_cast<float>(i) < weapon.cluNum; ++i) {
    LaunchChild(childWeapon, a + offsetFactor * weapon.cluVariance, power, out, variance, powerScale, random);
    a = a - step;
  }
}

void Projectile::Update(float dt, const Vec2& wind, float gravity) {
  m_prevPos = m_pos;
  const WeaponKind kind = m_weapon->Kind();
  if (!IsRayOrBeam(kind)) {
    // Reversed gravity makes a riser climb while it is below the surface.
    if (kind == KindRiser && m_underground)
      m_vel.y -= dt * gravity;
    else
      m_vel.y += dt * gravity;
    m_vel.x += wind.x * dt;
    m_vel.y += wind.y * dt;
    m_pos = m_pos + m_vel * dt;
  }
  // y grows downward, so a larger y means the shot is falling.
  m_descending = m_pos.y > m_prevPos.y ? 1 : 0;
  m_timer += dt;
  m_age += dt;
}

bool Projectile::HitsTank(const Tank& tank) const {
  if (m_age < kOwnTankGrace && &tank == m_owner) return false;
  const float reach = m_weapon->size * 0.5f + tank.m_hitRadius;
  // A shot exactly at the reach distance does not count as a hit.
  return m_pos.DistanceSquared(tank.GetCenterF()) < reach * reach;
}

i32 Projectile::DamageTank(Tank& tank, float radiusScale, float pushX, float force) {
  const WeaponDef& weapon = *m_weapon;
  const float d2 = m_pos.DistanceSquared(tank.GetCenterF());
  const float r = tank.m_hitRadius;
  const float reach = weapon.size * 0.5f + r;
  float amount = weapon.damage;
  if (!IsRayOrBeam(weapon.Kind()) && !(d2 <= reach * reach)) {
    // A blast with no reach (radius 0 on a tank without a hit circle) harms
    // nobody rather than dividing by it.
    const float R = weapon.radius * radiusScale + r;
    if (!(R > 0.0f) || d2 > R * R) return 0;
    // Example: damage 100, R 40 and distance 30 give 100 x (1 - 0.75) = 25.
    amount = weapon.damage * (1.0f - std::sqrt(d2) / R);
  }

  const float taken = tank.TakeDamage(amount, weapon.irDmg > 0.0f);
  tank.m_lastAttacker = m_owner;
  float credited = taken;
  if (m_owner) {
    m_owner->m_damageDealt += TruncToInt(taken);
    m_owner->m_hits += 1;
    // A hit on a teammate, or on the owner's own tank, takes points away. The damage dealt still
    // counts what was taken.
    if (tank.m_team == m_owner->m_team) credited = -credited;
    m_owner->m_points += TruncToInt(credited);
  }

  if (force > 0.0f) {
    Vec2 direction(pushX, -1.0f);
    direction.Normalize();
    // Example: credited 500 and force 2 give 0.5 x 2 x 60 = 60. Negative credit clamps to 0, so
    // the push has no strength.
    const float s = std::clamp(credited * 0.001f, 0.0f, 1.0f) * force * 60.0f;
    tank.Push(direction * s, kPushTime);
  }
  return TruncToInt(credited);
}

Vec2 Projectile::GetTailPoint() const {
  const Surface* image = m_weapon->bitmapImage;
  // An empty image would make the divide below by the larger side zero.
  if (!image || image->width == 0 || image->height == 0) return m_pos;
  const float w = image->width;
  const float h = image->height;
  // Half the drawn length along the shot: size scaled by the width's share of the larger side, and
  // by the drawing scale.
  const float length = m_weapon->size * w / std::max(w, h) * m_scale * 0.5f;
  // Rotated to point opposite the velocity, behind the shot.
  return m_pos + Vec2(length, 0.0f).Rotated(VectorAngle(-m_vel.x, -m_vel.y));
}

i32 Projectile::TakeWholeUnits(float amount) {
  m_accumulator += amount;
  // Example: adding 0.4 returns 0, then adding 0.7 makes 1.1, returns 1 and keeps 0.1.
  const i32 n = TruncToInt(m_accumulator);
  m_accumulator -= static_cast<float>(n);
  return n;
}

void Projectile::AddTrailPoint() {
  // (0, 0) marks no trail point yet, so the first call only records the position.
  if (m_lastTrailPoint.x == 0.0f && m_lastTrailPoint.y == 0.0f) m_lastTrailPoint = m_pos;
  // A squared distance above 36 means more than 6 pixels.
  if (m_pos.DistanceSquared(m_lastTrailPoint) > kTrailSpacingSquared) {
    TrailPoint point;
    point.x = TruncToInt(m_pos.x);
    point.y = TruncToInt(m_pos.y);
    m_trail.Add(point);
    m_lastTrailPoint = m_pos;
  }
}
