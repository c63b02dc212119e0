// Bresenham lines and polylines.
//
// The walk visits only the steps whose major coordinate can touch the drawn
// area: the error term after n steps has a closed form, so a line from far
// outside (a stray projectile two billion pixels away) costs no more than its
// visible part. The pixels drawn are exactly those of the plain walk.
#include "engine/graphics/surface.h"
#include "engine/graphics/surface_clip.h"

namespace {

using i128 = __int128;

i128 FloorDiv(i128 a, i128 b) {  // b > 0
  const i128 q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// Walks the line (x0, y0) -> (x1, y1), end point excluded, calling plot(x, y)
// for each step whose major coordinate lies in [lo, hi) of the window.
template <typename Plot>
void WalkLine(i32 x0, i32 y0, i32 x1, i32 y1, const raster::Box& window, Plot plot) {
  if (window.Empty()) return;
  const i64 dx = static_cast<i64>(x1) - x0, dy = static_cast<i64>(y1) - y0;
  const i64 sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  // Bounding box test first: most stray lines end here.
  const i64 minX = x0 < x1 ? x0 : x1, maxX = x0 < x1 ? x1 : x0;
  const i64 minY = y0 < y1 ? y0 : y1, maxY = y0 < y1 ? y1 : y0;
  if (maxX < window.left || minX >= window.right || maxY < window.top || minY >= window.bottom) return;

  const bool steep = adx <= ady;
  // Major axis: steps N = |d major|; A = |d minor|, B = |d major|.
  const i64 n = steep ? ady : adx;
  const i64 a = steep ? adx : ady, b = n;
  const i64 major0 = steep ? y0 : x0, minor0 = steep ? x0 : y0;
  const i64 smaj = steep ? sy : sx, smin = steep ? sx : sy;
  const i64 lo = steep ? window.top : window.left, hi = steep ? window.bottom : window.right;
  // Steps whose major coordinate major0 + smaj * k lies in [lo, hi).
  i64 k0, k1;
  if (smaj > 0) {
    k0 = lo - major0;
    k1 = hi - major0;
  } else {
    k0 = major0 - hi + 1;
    k1 = major0 - lo + 1;
  }
  if (k0 < 0) k0 = 0;
  if (k1 > n) k1 = n;
  if (k0 >= k1) return;
  // Minor steps taken before step k0, and the error term there.
  const i128 e0 = 2 * static_cast<i128>(a) - b;
  const i128 m = k0 == 0 ? 0 : FloorDiv(e0 + 2 * static_cast<i128>(a) * (k0 - 1), 2 * static_cast<i128>(b)) + 1;
  i64 err = static_cast<i64>(e0 + 2 * static_cast<i128>(a) * k0 - 2 * static_cast<i128>(b) * m);
  i64 major = major0 + smaj * k0, minor = minor0 + smin * static_cast<i64>(m);
  for (i64 k = k0; k < k1; ++k) {
    if (steep)
      plot(minor, major);
    else
      plot(major, minor);
    if (err >= 0) {
      minor += smin;
      err -= 2 * b;
    }
    major += smaj;
    err += 2 * a;
  }
}

// Plotted coordinates lie between the end points, so they fit i32; brush
// offsets around them are clamped.
inline i32 I(i64 v) { return static_cast<i32>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v); }

}  // namespace

void Surface::DrawLine(i32 x0, i32 y0, i32 x1, i32 y1, u16 color) {
  WalkLine(x0, y0, x1, y1, raster::ClipBox(*this), [&](i64 x, i64 y) { PutPixel(I(x), I(y), color); });
}

void Surface::DrawLineAlpha(i32 x0, i32 y0, i32 x1, i32 y1, u16 color, u8 alpha) {
  WalkLine(x0, y0, x1, y1, raster::ClipBox(*this), [&](i64 x, i64 y) { BlendPixel(I(x), I(y), color, alpha); });
}

void Surface::DrawLineAdd(i32 x0, i32 y0, i32 x1, i32 y1, u16 color) {
  WalkLine(x0, y0, x1, y1, raster::ClipBox(*this), [&](i64 x, i64 y) { AddPixel(I(x), I(y), color); });
}

void Surface::DrawThickLine(i32 x0, i32 y0, i32 x1, i32 y1, i32 /*width*/, u16 color) {
  // The 3 x 3 brush reaches one pixel beyond the step point.
  raster::Box window = raster::BoundsBox(*this);
  if (window.Empty()) return;
  window = {window.left - 1, window.top - 1, window.right + 1, window.bottom + 1};
  WalkLine(x0, y0, x1, y1, window, [&](i64 x, i64 y) {
    for (i64 row = y - 1; row <= y + 1; ++row) DrawHLine(I(row), I(x - 1), I(x + 2), color, 255);
  });
}

void Surface::DrawPolyline(const i32* coords, i32 count, u16 color, bool closed) {
  // Two values per point; an odd last value is not part of any point.
  if (!coords || count < 2) return;
  const i32 points = count / 2;
  for (i32 i = 0; i + 1 < points; ++i) DrawLine(coords[2 * i], coords[2 * i + 1], coords[2 * i + 2], coords[2 * i + 3], color);
  if (closed && points >= 2) DrawLine(coords[2 * points - 2], coords[2 * points - 1], coords[0], coords[1], color);
}
