#include "engine/graphics/sprite_rotated.h"

#include <cmath>

#include "engine/base/math_tables.h"

void DrawSpriteRotated(Surface& target, const Surface& sprite, i32 x, i32 y, i32 pivotX, i32 pivotY,
                       float angleDegrees, float scale, bool smooth) {
  // Cutting the remainder modulo 360 turns the same as cutting the angle, and
  // stays in the int range.
  const float turn = -angleDegrees;
  const i32 a = std::isfinite(turn) ? static_cast<i32>(std::fmod(turn, 360.0f)) : 0;
  const float c = SineTable::Cos(a), s = SineTable::Sin(a);
  if (smooth)
    target.BlitRotatedSmooth(sprite, x, y, pivotX, pivotY, c, s, scale, 255, ColorKey);
  else
    target.BlitRotated(sprite, x, y, pivotX, pivotY, c, s, scale, 255, ColorKey);
}
