// Tank set-up, motion on the land, aim geometry and damage intake.
#include "battle/tank.h"

#include <algorithm>
#include <cmath>

#include "battle/float_to_int.h"
#include "battle/landscape.h"
#include "battle/launch_queue.h"
#include "engine/base/fast_math.h"
#include "engine/graphics/pixel565.h"

namespace {

// Deeper than this many rows below the surface a tank cannot drive.
constexpr float kMaxDriveDepth = -5.0f;
// Degrees per game second a jetting tank turns towards upright.
constexpr float kRightingRate = 3.0f;
// The hull angle of an upright tank, which self-righting turns towards.
constexpr float kUpright = 270.0f;

}  // namespace

u16 HalfBright(u16 color) { return Blend565(color, 0x0000, 32); }

Tank::Tank() = default;

Tank::~Tank() { ClearLaunchQueue(); }

void Tank::ClearLaunchQueue() {
  // The entries are owned, so each is deleted before the count drops to 0; the array's buffer
  // itself is not freed.
  for (i32 i = 0; i < m_launchQueue.m_count; ++i) delete m_launchQueue.m_data[i];
  m_launchQueue.m_count = 0;
}

// ---- Set-up ------------------------------------------------------------------------

void Tank::Init(const Surface* body, const Surface* turret, Surface* wreck, u16 color, float scale) {
  m_wreck = wreck;
  Recolor(body, turret, color);
  SetScale(scale);
  m_lastAttacker = nullptr;
  m_deadTime = 0.0f;
}

void Tank::Recolor(const Surface* body, const Surface* turret, u16 color) {
  m_teamColor = color;
  const u16 shade = HalfBright(color);
  Surface* copies[2] = {&m_body, &m_turret};
  const Surface* sprites[2] = {body, turret};
  for (i32 i = 0; i < 2; ++i) {
    Surface& copy = *copies[i];
    // A null sprite or a failed copy frees that copy, so it stays empty.
    if (!sprites[i] || !copy.CopyFrom(*sprites[i])) {
      copy.Free();
      continue;
    }
    // The marker greys are swapped only in a successful copy, using the one shade computed above.
    copy.ReplaceColor(kTeamColorPixel, color);
    copy.ReplaceColor(kTeamShadePixel, shade);
  }
}

void Tank::SetScale(float scale) {
  // Sizes come from the recoloured copies, so Recolor must run first. Body 40 x 20 at 0.5 gives 20
  // x 10: hit radius 8, centre 2.5 above the base, turret mount 7.5.
  m_scale = scale;
  m_bodySize = Vec2(static_cast<float>(m_body.width) * scale, static_cast<float>(m_body.height) * scale);
  m_turretSize = Vec2(static_cast<float>(m_turret.width) * scale, static_cast<float>(m_turret.height) * scale);
  const float bw = m_bodySize.x;
  const float bh = m_bodySize.y;
  m_centerOffset = Vec2(0.0f, (IsSentry() ? -0.5f : -0.25f) * bh);
  m_hitRadius = 0.4f * bw;
  m_turretMount = Vec2(0.0f, 0.75f * bh);
}

// ---- Motion --------------------------------------------------------------------------

bool Tank::StartMove(const Landscape& land, Vec2 velocity, float time) {
  if (!CanMove(land)) return false;
  m_moveVel = velocity;
  m_moveTime = time;
  return true;
}

void Tank::StopMove() {
  m_moveVel = Vec2();
  m_moveTime = 0.0f;
}

bool Tank::CanMove(const Landscape& land) const { return GroundOffset(land) > kMaxDriveDepth; }

void Tank::Push(Vec2 velocity, float time) {
  m_pushVel = velocity;
  m_pushTime = time;
}

void Tank::Recoil(float angle, float time) {
  m_recoilAngle = angle;
  m_recoilTime = time;
}

void Tank::GroundColumns(i32& first, i32& last) const {
  const float reach = m_bodySize.x / 8.0f;
  first = TruncToInt(m_pos.x - reach);
  last = TruncToInt(m_pos.x + reach);
}

float Tank::GroundOffset(const Landscape& land) const {
  i32 first = 0, last = 0;
  GroundColumns(first, last);
  float sum = 0.0f;
  for (i32 x = first; x <= last; ++x) sum += static_cast<float>(land.GetHeight(x));
  // Body width 20 at x 100.0 gives reach 2.5 and columns 97..102, six of them averaged.
  return sum / static_cast<float>(last - first + 1) - m_pos.y;
}

void Tank::SettleOnLand(const Landscape& land) {
  i32 first = 0, last = 0;
  GroundColumns(first, last);
  Vec2 normal;
  float height = 0.0f;
  for (i32 x = first; x <= last; ++x) {
    const Vec2 n = land.GetNormal(x);
    normal.x += n.x;
    normal.y += n.y;
    height += static_cast<float>(land.GetHeight(x));
  }
  const float share = 1.0f / static_cast<float>(last - first + 1);
  normal = normal * share;
  // The hull takes the angle of the mean normal over the same columns GroundOffset uses.
  m_hullAngle = VectorAngle(normal.x, normal.y);
  m_pos.y = height * share;
}

void Tank::Update(const Landscape& land, bool buryTanks, float dt, float ax, float ay, float gravity) {
  if (dt != 0.0f) {
    if (m_dead) m_deadTime += dt;

    // A push (and the self-righting below) acts for this frame's dt only;
    // its time runs down over the frames.
    if (m_pushTime > 0.0f) {
      m_pos = m_pos + m_pushVel * dt;
      m_pushTime -= dt;
    }

    // Runs down every frame and is held at 0, so driving ends once its time is spent.
    m_moveTime -= dt;
    if (m_moveTime > 0.0f)
      m_pos = m_pos + m_moveVel * dt;
    else
      m_moveTime = 0.0f;

    const float g1 = GroundOffset(land);
    m_landed = 0;
    // A grounded tank with no vertical thrust neither falls nor moves by its velocity this frame.
    if (g1 <= 0.0f && ay == 0.0f) {
      m_landed = 1;
    } else {
      m_vel.y += dt * gravity;
      m_vel.x += ax * dt;
      m_vel.y += ay * dt;
      m_pos = m_pos + m_vel * dt;
    }

    const float g2 = GroundOffset(land);
    const bool driving = m_moveTime > 0.0f;
    // With "Bury Tanks" a tank whose ground rose over it stays buried until
    // it drives.
    if ((g1 > 0.0f && g2 < 0.0f) || driving || (!buryTanks && g2 < 0.0f)) {
      // Settles when the tank crossed from above the ground to below it this frame, while driving,
      // or when sunk without bury; driving leaves m_landed as set above.
      SettleOnLand(land);
      m_vel = Vec2();
      if (!driving) m_landed = 1;
    }

    // Only while jetting and above the ground.
    if (m_jetTime > 0.0f && g2 > 0.0f) {
      if (m_hullAngle < 0.0f) m_hullAngle += 360.0f;
      const float s = kRightingRate * dt;
      // From 90 up to 270 the hull turns up to 270, halting within s of it; above 270 + s it turns
      // back down. At dt 1, s is 3, so 268 stays put.
      if (m_hullAngle >= 90.0f && m_hullAngle <= kUpright) {
        if (m_hullAngle < kUpright - s) m_hullAngle += s;
      } else if (m_hullAngle > kUpright + s) {
        m_hullAngle -= s;
      }
    }

    // The recoil only tilts the drawing; it stops at 0.
    m_recoilTime = std::max(m_recoilTime - dt, 0.0f);
    // Bounds come last so nothing else in the frame can leave the tank outside them.
    KeepInWorld(land);
  }
  // Runs even at dt 0, after any move, so the pivot matches m_pos and m_hullAngle.
  UpdateTurretPivot();
}

void Tank::KeepInWorld(const Landscape& land) {
  const float w = static_cast<float>(land.Width());
  const float h = static_cast<float>(land.Height());
  const float halfWidth = m_bodySize.x / 2.0f;
  m_pos.x = std::max(m_pos.x, halfWidth);
  m_pos.x = std::min(m_pos.x, w - halfWidth);
  m_pos.y = std::clamp(m_pos.y, -h, h);
  // Zeroed first because std::clamp hands a NaN straight back.
  if (!std::isfinite(m_vel.x) || !std::isfinite(m_vel.y)) m_vel = Vec2();
  m_vel.x = std::clamp(m_vel.x, -w, w);
  m_vel.y = std::clamp(m_vel.y, -h, h);
  if ((m_pos.y >= h && m_vel.y > 0.0f) || (m_pos.y <= -h && m_vel.y < 0.0f)) m_vel.y = 0.0f;
}

// ---- Aim geometry --------------------------------------------------------------------

float Tank::GetAimAngle() const { return m_relativeAim ? m_hullAngle + m_angle + 90.0f : m_angle; }

// With relative aim, hull 270 and aim 0 give 360.
float Tank::GetLastShotAngle() const { return m_relativeAim ? m_hullAngle + m_lastAngle + 90.0f : m_lastAngle; }

float Tank::GetBarrelDrawAngle() const {
  // Absolute aim 270 draws at 90; relative aim with hull 270 and aim 0 draws at 360.
  return m_relativeAim ? (270.0f - m_hullAngle) + (360.0f - m_angle) : 360.0f - m_angle;
}

Vec2 Tank::ComputeMuzzlePos() const {
  // The barrel's length is the scaled turret width.
  const Vec2 barrel(0.0f, m_turretSize.x);
  if (!m_relativeAim) return m_turretPivot + barrel.Rotated(m_angle + 270.0f);
  return m_pos + (barrel.Rotated(m_angle + 90.0f) + m_turretMount).Rotated(m_hullAngle - 90.0f);
}

Vec2 Tank::GetMuzzlePos() {
  m_muzzle = ComputeMuzzlePos();
  return m_muzzle;
}

void Tank::UpdateTurretPivot() { m_turretPivot = m_pos + m_turretMount.Rotated(m_hullAngle + 270.0f); }

POINT Tank::GetCenter() const {
  POINT c;
  // Truncating each part apart can differ from truncating the sum: -2.5 and 100.2 give 98, not 97.
  c.x = TruncToInt(m_centerOffset.x) + TruncToInt(m_pos.x);
  c.y = TruncToInt(m_centerOffset.y) + TruncToInt(m_pos.y);
  return c;
}

bool Tank::ContainsPoint(POINT p) const {
  const POINT c = GetCenter();
  // Widened to 64 bits so the squares of far-off points cannot overflow.
  const i64 dx = i64{p.x} - c.x;
  const i64 dy = i64{p.y} - c.y;
  const i64 r = TruncToInt(m_hitRadius);
  return dx * dx + dy * dy < r * r;
}

// ---- Damage --------------------------------------------------------------------------

float Tank::TakeDamage(float amount, bool overTime) {
  // A shield equal to the hit absorbs all of it.
  if (m_shield >= amount) {
    m_shield -= amount;
    return 0.0f;
  }
  m_shield = 0.0f;
  // Amount 20 over time with hazmat 0.5 and armour 0.25 leaves 7.5 for life.
  if (overTime) amount *= 1.0f - m_hazmat;
  amount *= 1.0f - m_armor;
  m_damageAccum += amount;
  // Life stops at 0, but the accumulator takes the full reduced amount.
  m_life = std::max(m_life - amount, 0.0f);
  return amount;
}

i32 Tank::TakeDamagePoints() {
  // An accumulator of 2.7 yields 2 points and keeps 0.7.
  const i32 n = TruncToInt(m_damageAccum);
  m_damageAccum -= static_cast<float>(n);
  return n;
}
