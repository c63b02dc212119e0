// Clipping rules shared by the Surface operations. Internal to the raster
// library. All arithmetic is 64-bit, so any i32 coordinates and sizes are safe.
#pragma once

#include "engine/graphics/pixel_rows.h"
#include "engine/graphics/surface.h"

namespace raster {

// A source rectangle placed on the target, after clipping: target pixel
// (dstX + i, dstY + j) pairs with source pixel (srcX + i, srcY + j) for
// 0 <= i < w, 0 <= j < h, with w and h at least 1.
struct CopyRect {
  i32 srcX, srcY, w, h, dstX, dstY;
};

// The copy family's clipping: against the source's size (srcWidth x
// srcHeight), then against the target's clip rectangle. False when nothing
// is left. Inline: sprites and glyphs are small, and this runs per blit.
inline bool ClipCopyRect(i32 srcWidth, i32 srcHeight, const Surface& target, i64 srcX, i64 srcY, i64 w, i64 h,
                         i64 dstX, i64 dstY, CopyRect& out) {
  if (!target.pixels) return false;
  if (srcX >= srcWidth || srcY >= srcHeight) return false;
  if (srcX < 0) {
    w += srcX;
    dstX -= srcX;
    srcX = 0;
  }
  if (srcY < 0) {
    h += srcY;
    dstY -= srcY;
    srcY = 0;
  }
  if (srcX + w > srcWidth) w = srcWidth - srcX;
  if (srcY + h > srcHeight) h = srcHeight - srcY;
  if (dstX < -w || dstY < -h) return false;
  if (dstX >= target.clipRight || dstY >= target.clipBottom) return false;
  if (dstX < target.clipLeft) {
    const i64 d = target.clipLeft - dstX;
    srcX += d;
    w -= d;
    dstX = target.clipLeft;
  }
  if (dstY < target.clipTop) {
    const i64 d = target.clipTop - dstY;
    srcY += d;
    h -= d;
    dstY = target.clipTop;
  }
  if (dstX + w > target.clipRight) w = target.clipRight - dstX;
  if (dstY + h > target.clipBottom) h = target.clipBottom - dstY;
  if (w < 1 || h < 1) return false;
  out = {static_cast<i32>(srcX), static_cast<i32>(srcY), static_cast<i32>(w),
         static_cast<i32>(h),    static_cast<i32>(dstX), static_cast<i32>(dstY)};
  return true;
}

// The size a source counts with: 0 x 0 when it has no pixels.
inline i32 PixelWidth(const Surface& s) { return s.pixels ? s.width : 0; }
inline i32 PixelHeight(const Surface& s) { return s.pixels ? s.height : 0; }

// True when the pixel buffers of a and b share memory (the same Surface, or
// views of one buffer). Row loops then run one pixel at a time, in order.
inline bool SharesPixels(const Surface& a, const Surface& b) {
  if (!a.pixels || !b.pixels) return false;
  const u16* aEnd = a.pixels + static_cast<size_t>(a.width) * a.height;
  const u16* bEnd = b.pixels + static_cast<size_t>(b.width) * b.height;
  return a.pixels < bEnd && b.pixels < aEnd;
}

// An integer rectangle [left, right) x [top, bottom).
struct Box {
  i32 left, top, right, bottom;
  bool Empty() const { return left >= right || top >= bottom; }
};

// The row loops for a blit of rows of `width` pixels from src into target.
inline const RowOps& RowsBetween(const Surface& target, const Surface& src, i32 width) {
  return SharesPixels(target, src) ? kScalarRows : RowsForWidth(width);
}

inline Box ClipBox(const Surface& s) {
  if (!s.pixels) return {0, 0, 0, 0};
  return {s.clipLeft, s.clipTop, s.clipRight, s.clipBottom};
}

inline Box BoundsBox(const Surface& s) {
  if (!s.pixels) return {0, 0, 0, 0};
  return {0, 0, s.width, s.height};
}

// [left, right) x [top, bottom) cut to box (given in 64 bits, any values).
inline Box Intersect(const Box& box, i64 left, i64 top, i64 right, i64 bottom) {
  Box r;
  r.left = static_cast<i32>(left > box.left ? (left < box.right ? left : box.right) : box.left);
  r.top = static_cast<i32>(top > box.top ? (top < box.bottom ? top : box.bottom) : box.top);
  r.right = static_cast<i32>(right < box.right ? (right > box.left ? right : box.left) : box.right);
  r.bottom = static_cast<i32>(bottom < box.bottom ? (bottom > box.top ? bottom : box.top) : box.bottom);
  return r;
}

inline bool Inside(const Box& box, i64 x, i64 y) {
  return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

// Floor modulo: a value in 0..m-1 for any a (m >= 1).
inline i64 WrapIndex(i64 a, i64 m) {
  const i64 r = a % m;
  return r < 0 ? r + m : r;
}

// ClipCopyRect for a whole source surface's pixels.
inline bool ClipSurfaceCopy(const Surface& target, const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX,
                            i32 dstY, CopyRect& r) {
  return ClipCopyRect(PixelWidth(src), PixelHeight(src), target, srcX, srcY, w, h, dstX, dstY, r);
}

}  // namespace raster
