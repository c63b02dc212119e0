// Ellipse and hyperbola outlines from solid spans (surface bounds).
#include <initializer_list>

#include "engine/base/fast_math.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/surface_clip.h"

namespace {

// Row half-widths w_i = trunc(sqrt(q_i)) / d, with q_i given in 64 bits
// (sizes up to kMaxRadius keep q below 2^62, and float holds it).
i64 HalfWidth(i64 q, i64 d) { return static_cast<i64>(FastSqrt(static_cast<float>(q))) / d; }

// Both mirrored spans of rows cy + i and cy - i: right [cx + lo, cx + hi],
// left [cx - hi, cx - lo], inclusive.
void MirroredSpans(Surface& s, i32 cx, i32 cy, i64 i, i64 lo, i64 hi, u16 color) {
  for (i64 row : {cy + i, cy - i}) {
    const i32 y = static_cast<i32>(row);
    s.DrawHLine(y, static_cast<i32>(cx + lo), static_cast<i32>(cx + hi + 1), color, 255);
    s.DrawHLine(y, static_cast<i32>(cx - hi), static_cast<i32>(cx - lo + 1), color, 255);
  }
}

bool Reaches(const Surface& s, i64 cx, i64 cy, i64 halfW, i64 halfH) {
  const raster::Box b = raster::BoundsBox(s);
  return !b.Empty() && cx + halfW >= 0 && cx - halfW < b.right && cy + halfH >= 0 && cy - halfH < b.bottom;
}

}  // namespace

void Surface::DrawEllipse(i32 cx, i32 cy, i32 rx, i32 ry, u16 color) {
  if (ry <= 0 || rx < 0 || rx > kMaxRadius || ry > kMaxRadius || !Reaches(*this, cx, cy, rx, ry)) return;
  const i64 rx2 = static_cast<i64>(rx) * rx, ry2 = static_cast<i64>(ry) * ry;
  i64 previous = rx;
  for (i64 i = 0; i <= ry; ++i) {
    const i64 w = HalfWidth((ry2 - i * i) * rx2, ry);
    MirroredSpans(*this, cx, cy, i, w, previous, color);
    previous = w;
  }
}

void Surface::DrawHyperbola(i32 cx, i32 cy, i32 a, i32 b, u16 color) {
  // Widths grow to about a * sqrt(2) at row b, and spans reach 2 further.
  if (b <= 0 || a < 0 || a > kMaxRadius || b > kMaxRadius || !Reaches(*this, cx, cy, 2 * static_cast<i64>(a) + 3, b))
    return;
  const i64 a2 = static_cast<i64>(a) * a, b2 = static_cast<i64>(b) * b;
  i64 previous = a;
  for (i64 i = 0; i <= b; ++i) {
    const i64 w = HalfWidth((b2 + i * i) * a2, b);
    MirroredSpans(*this, cx, cy, i, w, previous + 2, color);
    previous = w;
  }
}
