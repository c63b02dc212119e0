// The copy family: opaque, mirrored and tiled copies, and copies through
// per-pixel alpha maps, tint masks and coded alpha.
#include <cstring>

#include "engine/graphics/surface.h"
#include "engine/graphics/surface_clip.h"

using raster::CopyRect;

namespace {

// Pointer to pixel (x, y) of s, rows being width pixels apart; callers pass only clipped
// coordinates.
u16* Row(Surface& s, i64 x, i64 y) { return s.pixels + static_cast<size_t>(y) * s.width + static_cast<size_t>(x); }
const u16* Row(const Surface& s, i64 x, i64 y) {
  return s.pixels + static_cast<size_t>(y) * s.width + static_cast<size_t>(x);
}

// One target row of a tiled copy: w pixels from source column sx0 onwards,
// wrapping at the source width; a tail piece, whole source rows, a head piece.
void CopyTiledRow(u16* t, const u16* srcRow, i32 srcWidth, i32 sx0, i32 w, bool overlap) {
  // memmove when the buffers share memory, since memcpy's result is undefined for overlapping
  // ranges.
  auto copy = [overlap](u16* d, const u16* s, i32 n) {
    if (overlap)
      std::memmove(d, s, static_cast<size_t>(n) * sizeof(u16));
    else
      std::memcpy(d, s, static_cast<size_t>(n) * sizeof(u16));
  };
  // With srcWidth 4, sx0 3 and w 10: one pixel from column 3, two whole source rows of 4, then one
  // pixel from column 0.
  i32 first = srcWidth - sx0;
  if (first > w) first = w;
  copy(t, srcRow + sx0, first);
  t += first;
  w -= first;
  while (w >= srcWidth) {
    copy(t, srcRow, srcWidth);
    t += srcWidth;
    w -= srcWidth;
  }
  if (w > 0) copy(t, srcRow, w);
}

enum class TileMode { Auto, Blocks };

// Clips against the target only: the source repeats without end, so srcX and srcY of any value are
// wrapped into it with WrapIndex.
void Tiled(Surface& target, const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY,
           TileMode mode) {
  const i32 sw = raster::PixelWidth(src), sh = raster::PixelHeight(src);
  if (!target.pixels || sw < 1 || sh < 1) return;
  i64 x = dstX, y = dstY, sx = srcX, sy = srcY, cw = w, ch = h;
  // Early exit for rectangles that end before coordinate 0 or start at or past the clip's right or
  // bottom edge; the rest is cut below.
  if (x < -cw || y < -ch || x >= target.clipRight || y >= target.clipBottom) return;
  if (x < target.clipLeft) {
    sx += target.clipLeft - x;
    cw -= target.clipLeft - x;
    x = target.clipLeft;
  }
  if (y < target.clipTop) {
    sy += target.clipTop - y;
    ch -= target.clipTop - y;
    y = target.clipTop;
  }
  if (x + cw > target.clipRight) cw = target.clipRight - x;
  if (y + ch > target.clipBottom) ch = target.clipBottom - y;
  if (cw <= 0 || ch <= 0) return;

  const bool overlap = raster::SharesPixels(target, src);
  const i32 sx0 = static_cast<i32>(raster::WrapIndex(sx, sw));
  // The source row advances with the target row and wraps to 0 at the source height.
  i32 row = static_cast<i32>(raster::WrapIndex(sy, sh));
  const i32 n = static_cast<i32>(cw);
  for (i64 j = 0; j < ch; ++j) {
    u16* t = Row(target, x, y + j);
    const u16* s = Row(src, 0, row);
    // Auto copies rows under 8 pixels one pixel at a time, wrapping col itself; Blocks always goes
    // through CopyTiledRow.
    if (mode == TileMode::Auto && n < 8) {
      // Narrow columns (the landscape draws its layers one column at a time).
      i32 col = sx0;
      for (i32 i = 0; i < n; ++i) {
        t[i] = s[col];
        if (++col == sw) col = 0;
      }
    } else {
      CopyTiledRow(t, s, sw, sx0, n, overlap);
    }
    if (++row == sh) row = 0;
  }
}

}  // namespace

void Surface::BlitRect(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY) {
  CopyRect r;
  if (!raster::ClipSurfaceCopy(*this, src, srcX, srcY, w, h, dstX, dstY, r)) return;
  const bool overlap = raster::SharesPixels(*this, src);
  auto copy = [overlap](u16* d, const u16* s, size_t n) {
    if (overlap)
      std::memmove(d, s, n * sizeof(u16));
    else
      std::memcpy(d, s, n * sizeof(u16));
  };
  // A full-width rectangle at column 0 in two images of the target's width covers one contiguous
  // run of w * h pixels, copied in one call unless the buffers overlap.
  if (r.srcX == 0 && r.dstX == 0 && r.w == width && src.width == width) {
    // Rows are contiguous in both images. Overlapping rows are copied one by
    // one from the top, like the row-by-row form below.
    if (!overlap) {
      copy(Row(*this, 0, r.dstY), Row(src, 0, r.srcY), static_cast<size_t>(r.w) * r.h);
      return;
    }
  }
  for (i32 j = 0; j < r.h; ++j) copy(Row(*this, r.dstX, r.dstY + j), Row(src, r.srcX, r.srcY + j), r.w);
}

// Copies the whole source to (x, y); a source without pixels counts as 0 x 0 and copies nothing.
void Surface::Blit(const Surface& src, i32 x, i32 y) { BlitRect(src, 0, 0, src.width, src.height, x, y); }

void Surface::BlitMirrored(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY) {
  const i64 sw = raster::PixelWidth(src), sh = raster::PixelHeight(src);
  if (!pixels || sw == 0 || w < 1 || h < 1) return;
  // k: source column offset, landing on dstX + w - 1 - k.
  auto maxOf = [](i64 a, i64 b) { return a > b ? a : b; };
  auto minOf = [](i64 a, i64 b) { return a < b ? a : b; };
  // k0..k1 are the source column offsets that lie inside the source and whose target column dstX +
  // w - 1 - k lies in [clipLeft, clipRight); j0..j1 do the same for rows. With w = 4, dstX = 0 and
  // everything inside, k = 0 lands on column 3.
  const i64 k0 = maxOf(maxOf(0, -static_cast<i64>(srcX)), static_cast<i64>(dstX) + w - clipRight);
  const i64 k1 = minOf(minOf(w, sw - srcX), static_cast<i64>(dstX) + w - clipLeft);
  const i64 j0 = maxOf(maxOf(0, -static_cast<i64>(srcY)), static_cast<i64>(clipTop) - dstY);
  const i64 j1 = minOf(minOf(h, sh - srcY), static_cast<i64>(clipBottom) - dstY);
  if (k0 >= k1 || j0 >= j1) return;
  // Pointers only to pixels that are copied: the rectangle's own corners may
  // lie outside both images.
  for (i64 j = j0; j < j1; ++j) {
    const u16* s = Row(src, srcX + k0, srcY + j);
    u16* t = Row(*this, static_cast<i64>(dstX) + w - 1 - k0, dstY + j);
    // The target pointer walks left while the source walks right.
    for (i64 i = 0; i < k1 - k0; ++i) *(t - i) = s[i];
  }
}

void Surface::BlitTiled(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY) {
  Tiled(*this, src, srcX, srcY, w, h, dstX, dstY, TileMode::Auto);
}

void Surface::BlitTiledBlocks(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY) {
  Tiled(*this, src, srcX, srcY, w, h, dstX, dstY, TileMode::Blocks);
}

void Surface::BlitAlphaMapRect(const Surface& src, const Surface& alphaMap, i32 srcX, i32 srcY, i32 w, i32 h,
                               i32 dstX, i32 dstY) {
  // The alpha map must have exactly the source's size, and is read at the same offsets as the
  // source.
  if (!alphaMap.pixels || alphaMap.width != src.width || alphaMap.height != src.height) return;
  CopyRect r;
  if (!raster::ClipSurfaceCopy(*this, src, srcX, srcY, w, h, dstX, dstY, r)) return;
  // Scalar rows are used when the target shares memory with either the source or the alpha map.
  const raster::RowOps& rows =
      raster::SharesPixels(*this, alphaMap) ? raster::kScalarRows : raster::RowsBetween(*this, src, r.w);
  for (i32 j = 0; j < r.h; ++j)
    rows.alphaMap(Row(*this, r.dstX, r.dstY + j), Row(src, r.srcX, r.srcY + j),
                  Row(alphaMap, r.srcX, r.srcY + j), r.w);
}

void Surface::BlitAlphaMap(const Surface& src, const Surface& alphaMap, i32 x, i32 y) {
  BlitAlphaMapRect(src, alphaMap, 0, 0, src.width, src.height, x, y);
}

void Surface::BlitTintMapRect(const Surface& mask, u16 color, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX,
                              i32 dstY) {
  CopyRect r;
  if (!raster::ClipSurfaceCopy(*this, mask, srcX, srcY, w, h, dstX, dstY, r)) return;
  // The mask sets both the clip size and the row loop; color is passed to each row's tintMap.
  const raster::RowOps& rows = raster::RowsBetween(*this, mask, r.w);
  for (i32 j = 0; j < r.h; ++j) rows.tintMap(Row(*this, r.dstX, r.dstY + j), Row(mask, r.srcX, r.srcY + j), r.w, color);
}

void Surface::BlitTintMap(const Surface& mask, u16 color, i32 x, i32 y) {
  BlitTintMapRect(mask, color, 0, 0, mask.width, mask.height, x, y);
}

void Surface::BlitCodedAlpha(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY) {
  // The three low bits (red bit 11, green bit 5, blue bit 0) form a code 0..7.
  static constexpr u8 kWeights[8] = {0, 8, 16, 24, 32, 40, 48, 63};
  CopyRect r;
  if (!raster::ClipSurfaceCopy(*this, src, srcX, srcY, w, h, dstX, dstY, r)) return;
  for (i32 j = 0; j < r.h; ++j) {
    u16* t = Row(*this, r.dstX, r.dstY + j);
    const u16* s = Row(src, r.srcX, r.srcY + j);
    for (i32 i = 0; i < r.w; ++i) {
      const u16 p = s[i];
      // Moves bit 11 to bit 2, bit 5 to bit 1 and keeps bit 0: a pixel with all three set gives
      // code 7 and is copied as is.
      const u32 code = ((p >> 9) & 4) | ((p >> 4) & 2) | (p & 1);
      // Code 0 leaves the target pixel untouched; codes 1 to 6 blend with weights 8 to 48, for
      // example code 4 (only bit 11 set) with 32.
      if (code == 0) continue;
      t[i] = code == 7 ? p : Blend565(t[i], p, kWeights[code]);
    }
  }
}
