// Drawing shots: the sprite turned along the flight, rays and beams along the
// owner's barrel, the two tiny shells as four pixels, trails as glowing
// dashes. Nothing here changes a shot or a tank.
#include <algorithm>

#include "battle/float_to_int.h"
#include "battle/projectile.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "engine/base/fast_math.h"
#include "engine/base/math_tables.h"
#include "engine/graphics/pixel565.h"
#include "engine/graphics/sprite_rotated.h"

namespace {

// Opacity of the four glow lines around a trail dash.
constexpr u8 kGlowAlpha = 64;

// Shots too small for a sprite: the weapons drawn as a 2 x 2 block.
bool IsPixelShot(const WeaponDef& weapon) { return weapon.name.Equals("Cannon") || weapon.name.Equals("Shotgun"); }

}  // namespace

void DrawGlowLine(Surface& target, i32 x1, i32 y1, i32 x2, i32 y2, u16 color) {
  target.DrawLine(x1, y1, x2, y2, color);
  target.DrawLineAlpha(x1 - 1, y1, x2 - 1, y2, color, kGlowAlpha);
  target.DrawLineAlpha(x1 + 1, y1, x2 + 1, y2, color, kGlowAlpha);
  target.DrawLineAlpha(x1, y1 - 1, x2, y2 - 1, color, kGlowAlpha);
  target.DrawLineAlpha(x1, y1 + 1, x2, y2 + 1, color, kGlowAlpha);
}

void Projectile::DrawTrail(Surface& target, i32 scrollX, i32 scrollY, u16 color) const {
  for (i32 i = 1; i < m_trail.m_count; i += 2) {
    const TrailPoint& a = m_trail.m_data[i - 1];
    const TrailPoint& b = m_trail.m_data[i];
    DrawGlowLine(target, a.x - scrollX, a.y - scrollY, b.x - scrollX, b.y - scrollY, color);
  }
}

void Projectile::Draw(Surface& target, i32 scrollX, i32 scrollY, bool ring, bool smooth) const {
  const WeaponDef& weapon = *m_weapon;
  const i32 sx = TruncToInt(m_pos.x) - scrollX;
  const i32 sy = TruncToInt(m_pos.y) - scrollY;
  const WeaponKind kind = weapon.Kind();
  const Surface* image = weapon.bitmapImage;

  if (kind == KindBeam || kind == KindRay) {
    DrawRayOrBeam(target, scrollX, scrollY, kind == KindRay, smooth);
  } else if (IsPixelShot(weapon)) {
    target.PutPixel(sx, sy, 0xC618);
    target.PutPixel(sx + 1, sy, 0x5ACB);
    target.PutPixel(sx, sy + 1, 0x5ACB);
    target.PutPixel(sx + 1, sy + 1, 0x0000);
  } else if (image && image->pixels) {
    const i32 longer = std::max(image->width, image->height);
    if (longer < 3) {
      target.BlitKeyed(*image, sx - 1, sy - 1, ColorKey);
    } else {
      const float scale = m_scale / static_cast<float>(longer) * weapon.size;
      DrawSpriteRotated(target, *image, sx, sy, image->width / 2, image->height / 2, VectorAngle(m_vel.x, -m_vel.y),
                        scale, smooth);
    }
  }

  if (ring) {
    const i32 r = TruncToInt(weapon.size * 0.5f);
    target.DrawCircle(sx, sy, r, 0x0000, 255);
    target.DrawCircle(sx, sy, r + 1, 0xFFFF, 255);
  }
}

void Projectile::DrawRayOrBeam(Surface& target, i32 scrollX, i32 scrollY, bool repeat, bool smooth) const {
  const Surface* image = m_weapon->bitmapImage;
  if (!image || !image->pixels || !m_owner) return;
  // The shot itself stays where the projectile step put it; the picture
  // follows the barrel as it is now.
  const Vec2 muzzle = m_owner->ComputeMuzzlePos();
  const float angle = m_owner->GetBarrelDrawAngle();
  const i32 pivotY = image->height / 2;
  Vec2 at(muzzle.x - static_cast<float>(scrollX), muzzle.y - static_cast<float>(scrollY));
  const float length = static_cast<float>(image->width) * m_scale;
  if (!repeat || !(length >= 1.0f)) {
    DrawSpriteRotated(target, *image, TruncToInt(at.x), TruncToInt(at.y), 0, pivotY, angle, m_scale, smooth);
    return;
  }
  const Vec2 step(SineTable::CosF(angle) * length, -SineTable::SinF(angle) * length);
  const float left = -length;
  const float top = -length;
  const float right = static_cast<float>(target.width) + length;
  const float bottom = static_cast<float>(target.height) + length;
  // The copies run out of the widened view after at most this many steps.
  const i32 maxCopies = TruncToInt((right - left + bottom - top) / length) + 2;
  for (i32 copy = 0; copy < maxCopies && at.x >= left && at.x < right && at.y >= top && at.y < bottom; ++copy) {
    DrawSpriteRotated(target, *image, TruncToInt(at.x), TruncToInt(at.y), 0, pivotY, angle, m_scale, smooth);
    at = at + step;
  }
}
