// Midpoint circles: outline, filled disc, and the odd-number stepped ring.
#include "engine/graphics/surface.h"
#include "engine/graphics/surface_clip.h"

namespace {

// False when no pixel of the circle's box (cx +- r, cy +- r) can lie inside
// box, or the radius is out of range. After this the circle's coordinates
// fit i32 comfortably.
bool Reaches(const raster::Box& box, i32 cx, i32 cy, i32 r) {
  // Negative radii and radii above kMaxRadius draw nothing; the i64 casts keep cx + r from
  // overflowing.
  if (r < 0 || r > Surface::kMaxRadius || box.Empty()) return false;
  return static_cast<i64>(cx) + r >= box.left && static_cast<i64>(cx) - r < box.right &&
         static_cast<i64>(cy) + r >= box.top && static_cast<i64>(cy) - r < box.bottom;
}

}  // namespace

void Surface::DrawCircle(i32 cx, i32 cy, i32 r, u16 color, u8 alpha) {
  const raster::Box clip = raster::ClipBox(*this);
  if (!Reaches(clip, cx, cy, r)) return;
  // Opaque circles lying wholly inside the clip rectangle are written straight to the buffer,
  // without a clip test per pixel.
  const bool direct = alpha == 255 && cx + r < clip.right && cx - r >= clip.left && cy + r < clip.bottom &&
                      cy - r >= clip.top;
  auto plot = [&](i32 px, i32 py) {
    if (direct)
      pixels[static_cast<size_t>(py) * width + px] = color;
    else
      PutPixelAlpha(px, py, color, alpha);
  };
  i32 x = 0, y = r, d = 1 - r, dE = 3, dSE = 5 - 2 * r;
  while (x <= y) {
    // Each octant point is mirrored eight ways; the x != 0, y != 0 and x != y tests skip
    // coinciding points so none is blended twice, leaving four pixels for r = 1 and only the
    // centre for r = 0.
    plot(cx + x, cy + y);
    if (x != 0) plot(cx - x, cy + y);
    if (y != 0) plot(cx + x, cy - y);
    if (x != 0 && y != 0) plot(cx - x, cy - y);
    if (x != y) {
      plot(cx + y, cy + x);
      if (x != 0) plot(cx + y, cy - x);
      if (y != 0) plot(cx - y, cy + x);
      if (x != 0 && y != 0) plot(cx - y, cy - x);
    }
    if (d >= 0) {
      d += dSE;
      dSE += 4;
      dE += 2;
      --y;
    } else {
      d += dE;
      dE += 2;
      dSE += 2;
    }
    ++x;
  }
}

void Surface::FillCircle(i32 cx, i32 cy, i32 r, u16 color, u8 alpha) {
  if (!Reaches(raster::BoundsBox(*this), cx, cy, r)) return;
  i32 x = 0, y = r, d = 1 - r, dE = 3, dSE = 5 - 2 * r;
  while (x <= y) {
    DrawHLine(cy - x, cx - y, cx + y + 1, color, alpha);
    if (x != 0) DrawHLine(cy + x, cx - y, cx + y + 1, color, alpha);
    if (d >= 0) {
      // Rows cy ± y get their span only on the step before y drops, and x != y skips a row already
      // drawn as cy ± x, so each row is drawn once even when blending.
      if (x != y) {
        DrawHLine(cy - y, cx - x, cx + x + 1, color, alpha);
        if (y != 0) DrawHLine(cy + y, cx - x, cx + x + 1, color, alpha);
      }
      d += dSE;
      dSE += 4;
      dE += 2;
      --y;
    } else {
      d += dE;
      dE += 2;
      dSE += 2;
    }
    ++x;
  }
}

void Surface::DrawCircleAlpha(i32 cx, i32 cy, i32 r, u16 color, u8 alpha) {
  // Unlike DrawCircle, a radius of 0 draws nothing here.
  if (r <= 0 || !Reaches(raster::ClipBox(*this), cx, cy, r)) return;
  // s stays equal to i*i + y*y - r*r (odd sums to i squared, the subtracted t values to the drop
  // in y squared), and y steps down once 2s exceeds t = 2y - 1.
  i32 i = 0, y = r, s = 0, t = 2 * r - 1, odd = 1, n = 0;
  do {
    BlendPixel(cx + i, cy + y, color, alpha);
    BlendPixel(cx + y, cy - i, color, alpha);
    BlendPixel(cx - i, cy - y, color, alpha);
    BlendPixel(cx - y, cy + i, color, alpha);
    s += odd;
    ++i;
    if (t < 2 * s) {
      --y;
      s -= t;
      t -= 2;
    }
    ++n;
    odd += 2;
    if (n > y) break;
    BlendPixel(cx + y, cy + i, color, alpha);
    BlendPixel(cx + i, cy - y, color, alpha);
    BlendPixel(cx - y, cy - i, color, alpha);
    BlendPixel(cx - i, cy + y, color, alpha);
  } while (n < y);
}
