// Filled, combined, outlined and inverted rectangles.
#include <cstring>

#include "engine/graphics/pixel_rows.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/surface_clip.h"

namespace {

// Pointer to pixel (x, y), with rows width words apart; nothing is bounds-checked, so callers pass
// a box already cut to the surface.
u16* Row(Surface& s, i32 x, i32 y) { return s.pixels + static_cast<size_t>(y) * s.width + x; }

void FillBox(Surface& s, const raster::Box& b, u16 color, u8 alpha) {
  if (b.Empty()) return;
  const i32 n = b.right - b.left;
  // A full-width box is one contiguous block, and color 0 is all zero bits, so one memset replaces
  // the row loop; for example, rows 10 to 20 of a 320-wide surface clear 320 * 10 * 2 bytes.
  if (alpha == 255 && color == 0 && b.left == 0 && n == s.width) {
    std::memset(Row(s, 0, b.top), 0, static_cast<size_t>(n) * (b.bottom - b.top) * sizeof(u16));
    return;
  }
  const raster::RowOps& rows = raster::Rows();
  for (i32 y = b.top; y < b.bottom; ++y) {
    if (alpha == 255)
      rows.fill(Row(s, b.left, y), n, color);
    else
      rows.blendColor(Row(s, b.left, y), n, color, WeightFromAlpha(alpha));
  }
}

// The rectangle cut to the clip rectangle; empty unless it overlaps it.
raster::Box CutToClip(const Surface& s, i32 left, i32 top, i32 right, i32 bottom) {
  const raster::Box clip = raster::ClipBox(s);
  // The overlap test runs before Intersect, so a rectangle wholly outside the clip always yields
  // the empty box.
  if (left >= clip.right || top >= clip.bottom || right <= clip.left || bottom <= clip.top) return {0, 0, 0, 0};
  return raster::Intersect(clip, left, top, right, bottom);
}

}  // namespace

void Surface::FillRect(i32 left, i32 top, i32 right, i32 bottom, u16 color, u8 alpha) {
  FillBox(*this, CutToClip(*this, left, top, right, bottom), color, alpha);
}

void Surface::FillRectNoClip(i32 left, i32 top, i32 right, i32 bottom, u16 color, u8 alpha) {
  // Cut to the surface bounds, not to the clip rectangle.
  FillBox(*this, raster::Intersect(raster::BoundsBox(*this), left, top, right, bottom), color, alpha);
}

void Surface::FillRectOp(i32 left, i32 top, i32 right, i32 bottom, u16 color, i32 op) {
  const raster::Box b = CutToClip(*this, left, top, right, bottom);
  if (b.Empty()) return;
  const raster::RowOps& rows = raster::Rows();
  const i32 n = b.right - b.left;
  for (i32 y = b.top; y < b.bottom; ++y) {
    u16* t = Row(*this, b.left, y);
    switch (op) {
      case RasterAdd:
        rows.addColor(t, n, color);
        break;
      case RasterSubtract:
        rows.subColor(t, n, color);
        break;
      case RasterAnd:
        for (i32 i = 0; i < n; ++i) t[i] &= color;
        break;
      case RasterOr:
        for (i32 i = 0; i < n; ++i) t[i] |= color;
        break;
      case RasterXor:
        for (i32 i = 0; i < n; ++i) t[i] ^= color;
        break;
      case RasterChecker:
        // The start column makes every written pixel have an odd absolute x + y, so the checker
        // lines up across calls whatever the rectangle's position.
        for (i32 i = ((b.left + y) & 1) ? 0 : 1; i < n; i += 2) t[i] = color;
        break;
      default:
        // Any unlisted op clears the span to 0.
        rows.fill(t, n, 0);
        break;
    }
  }
}

void Surface::DrawRect(i32 left, i32 top, i32 right, i32 bottom, u16 color, u8 alpha) {
  const raster::Box b = CutToClip(*this, left, top, right, bottom);
  if (b.Empty()) return;
  DrawHLine(b.top, b.left, b.right, color, alpha);
  DrawHLine(b.bottom - 1, b.left, b.right, color, alpha);
  // The vertical sides skip the top and bottom rows, so corners are not drawn twice and blended
  // corners are not darkened twice.
  DrawVLine(b.left, b.top + 1, b.bottom - 1, color, alpha);
  DrawVLine(b.right - 1, b.top + 1, b.bottom - 1, color, alpha);
}

void Surface::InvertRect(i32 x, i32 y, i32 w, i32 h) {
  // x + w and y + h are formed in 64 bits so large sizes cannot overflow before clipping.
  const raster::Box b = raster::Intersect(raster::ClipBox(*this), x, y, static_cast<i64>(x) + w,
                                          static_cast<i64>(y) + h);
  if (b.Empty()) return;
  for (i32 row = b.top; row < b.bottom; ++row) {
    u16* t = Row(*this, b.left, row);
    for (i32 i = 0; i < b.right - b.left; ++i) t[i] = static_cast<u16>(~t[i]);
  }
}
