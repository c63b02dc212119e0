/*
 * Holds the Vec2 operations that need roots or trigonometry. Normalize and SetLength scale both
 * coordinates by one factor built from FastInvSqrt of the squared length.
 */
#include "engine/base/vec2.h"

#include <cmath>

#include "engine/base/fast_math.h"

void Vec2::Normalize() {
  const float factor = FastInvSqrt(x * x + y * y);
  x *= factor;
  y *= factor;
}

void Vec2::SetLength(float length) {
  const float factor = length * FastInvSqrt(x * x + y * y);
  x *= factor;
  y *= factor;
}

Vec2 Vec2::Rotated(float degrees) const {
  const double a = degrees * 0.017453292;  // the game's own degrees-to-radians factor
  const double c = std::cos(a);
  const double s = std::sin(a);
  return Vec2(static_cast<float>(x * c - y * s), static_cast<float>(y * c + x * s));
}
