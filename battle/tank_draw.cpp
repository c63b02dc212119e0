// Drawing a tank: the wreck, or turret and body rotated with the hull (in a
// black and white outline for "High Contrast"), and the shield's rings.
#include <algorithm>

#include "battle/float_to_int.h"
#include "battle/tank.h"
#include "engine/graphics/pixel565.h"
#include "engine/graphics/sprite_rotated.h"

namespace {

// Shield rings: drawn while the shield holds more than `above` points, at
// the base radius plus `grow`, with that opacity out of 255. The last one is
// drawn for any shield.
struct ShieldRing {
  float above;
  i32 grow;
  u8 alpha;
};
constexpr ShieldRing kShieldRings[] = {
    {800.0f, 7, 50}, {600.0f, 5, 100}, {400.0f, 3, 200}, {200.0f, 1, 150}, {0.0f, -1, 100},
};

// The high-contrast work image is at most this wide: tank art is small, and
// a scale gone wild must not allocate without bound.
constexpr i32 kMaxScratchSide = 1024;

}  // namespace

void Tank::Draw(Surface& target, i32 scrollX, i32 scrollY, bool highContrast) {
  const i32 x = TruncToInt(m_pos.x) - scrollX;
  const i32 y = TruncToInt(m_pos.y) - scrollY;
  if (m_dead) {
    if (m_wreck)
      DrawSpriteRotated(target, *m_wreck, x, y, m_body.width / 2, m_body.height, 270.0f - m_hullAngle, m_scale,
                        true);
    return;
  }
  const float hull = m_recoilTime > 0.0f ? m_hullAngle + m_recoilAngle : m_hullAngle;
  const float barrel = GetBarrelDrawAngle();
  if (highContrast) {
    DrawHighContrast(target, x, y, hull, barrel);
  } else {
    DrawSpriteRotated(target, m_turret, TruncToInt(m_turretPivot.x) - scrollX, TruncToInt(m_turretPivot.y) - scrollY,
                      0, m_turret.height / 2, barrel, m_scale, true);
    DrawSpriteRotated(target, m_body, x, y, m_body.width / 2, m_body.height, 270.0f - hull, m_scale, true);
  }
  DrawShield(target, scrollX, scrollY);
}

void Tank::DrawHighContrast(Surface& target, i32 x, i32 y, float hull, float barrel) {
  const float bw = m_bodySize.x;
  const float bh = m_bodySize.y;
  const i32 size = std::min(TruncToInt(std::max(m_turretSize.x + bh, bw) * 2.0f), kMaxScratchSide);
  if (size <= 0) return;
  if (m_scratch.width != size && !m_scratch.Create(size, size)) return;
  m_scratch.Fill(ColorKey);
  const i32 half = size / 2;
  const i32 pivotX = half + TruncToInt(m_turretPivot.x - m_pos.x);
  const i32 pivotY = half + TruncToInt(m_turretPivot.y - m_pos.y);
  DrawSpriteRotated(m_scratch, m_turret, pivotX, pivotY, 0, m_turret.height / 2, barrel, m_scale, false);
  DrawSpriteRotated(m_scratch, m_body, half, half, m_body.width / 2, m_body.height, 270.0f - hull, m_scale, false);
  m_scratch.OutlineShapes(ColorKey, 0x0000);
  m_scratch.OutlineShapes(ColorKey, 0xFFFF);
  target.BlitKeyed(m_scratch, x - half, y - half, ColorKey);
}

void Tank::DrawShield(Surface& target, i32 scrollX, i32 scrollY) const {
  if (m_shield <= 0.0f) return;
  const i32 cx = TruncToInt(m_turretPivot.x) - scrollX;
  const i32 cy = TruncToInt(m_turretPivot.y) - scrollY;
  const i32 r = TruncToInt(m_hitRadius) * 5 / 2;
  for (const ShieldRing& ring : kShieldRings)
    if (m_shield > ring.above) target.DrawCircle(cx, cy, r + ring.grow, m_teamColor, ring.alpha);
}
