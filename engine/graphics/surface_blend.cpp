// The blending blits: constant opacity, colour key, raster operations, the
// AND-OR masked sprite, the green cut-out and the nine-part frame.
#include "engine/graphics/pixel_rows.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/surface_clip.h"

using raster::CopyRect;

namespace {

u16* Row(Surface& s, i32 x, i32 y) { return s.pixels + static_cast<size_t>(y) * s.width + x; }
const u16* Row(const Surface& s, i32 x, i32 y) { return s.pixels + static_cast<size_t>(y) * s.width + x; }

// Runs one row operation (t, s, n) over a clipped rectangle.
template <typename RowFn>
void ForRows(Surface& target, const Surface& src, const CopyRect& r, RowFn fn) {
  for (i32 j = 0; j < r.h; ++j) fn(Row(target, r.dstX, r.dstY + j), Row(src, r.srcX, r.srcY + j), r.w);
}

}  // namespace

void Surface::BlitAlphaRect(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY, u8 alpha) {
  if (alpha == 0) return;
  if (alpha == 255) {
    BlitRect(src, srcX, srcY, w, h, dstX, dstY);
    return;
  }
  const u32 a = WeightFromAlpha(alpha);
  if (a == 0) return;  // opacity 1..3 leaves the target as it is
  CopyRect r;
  if (!raster::ClipSurfaceCopy(*this, src, srcX, srcY, w, h, dstX, dstY, r)) return;
  const raster::RowOps& rows = raster::RowsBetween(*this, src, r.w);
  ForRows(*this, src, r, [&](u16* t, const u16* s, i32 n) { rows.blend(t, s, n, a); });
}

void Surface::BlitAlpha(const Surface& src, i32 x, i32 y, u8 alpha) {
  BlitAlphaRect(src, 0, 0, src.width, src.height, x, y, alpha);
}

void Surface::BlitKeyedRect(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY, u16 key) {
  CopyRect r;
  if (!raster::ClipSurfaceCopy(*this, src, srcX, srcY, w, h, dstX, dstY, r)) return;
  raster::RowsBetween(*this, src, r.w)
      .copyKeyedRect(Row(*this, r.dstX, r.dstY), width, Row(src, r.srcX, r.srcY), src.width, r.w, r.h, key);
}

void Surface::BlitKeyed(const Surface& src, i32 x, i32 y, u16 key) {
  BlitKeyedRect(src, 0, 0, src.width, src.height, x, y, key);
}

void Surface::BlitAlphaKeyedRect(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY, u8 alpha,
                                 u16 key) {
  if (alpha == 0) return;
  if (alpha == 255) {
    BlitKeyedRect(src, srcX, srcY, w, h, dstX, dstY, key);
    return;
  }
  const u32 a = WeightFromAlpha(alpha);
  if (a == 0) return;
  CopyRect r;
  if (!raster::ClipSurfaceCopy(*this, src, srcX, srcY, w, h, dstX, dstY, r)) return;
  const raster::RowOps& rows = raster::RowsBetween(*this, src, r.w);
  ForRows(*this, src, r, [&](u16* t, const u16* s, i32 n) { rows.blendKeyed(t, s, n, a, key); });
}

void Surface::BlitAlphaKeyed(const Surface& src, i32 x, i32 y, u8 alpha, u16 key) {
  BlitAlphaKeyedRect(src, 0, 0, src.width, src.height, x, y, alpha, key);
}

void Surface::BlitBlendRect(const Surface& src, i32 srcX, i32 srcY, i32 w, i32 h, i32 dstX, i32 dstY, i32 mode) {
  CopyRect r;
  if (mode < BlendAdd || mode > BlendAddOrSubtract) return;
  if (!raster::ClipSurfaceCopy(*this, src, srcX, srcY, w, h, dstX, dstY, r)) return;
  const raster::RowOps& rows = raster::RowsBetween(*this, src, r.w);
  void (*fn)(u16*, const u16*, i32) = nullptr;
  switch (mode) {
    case BlendAdd: fn = rows.add; break;
    case BlendSubtract: fn = rows.sub; break;
    case BlendAnd: fn = rows.bitAnd; break;
    case BlendOr: fn = rows.bitOr; break;
    case BlendXor: fn = rows.bitXor; break;
    case BlendNot: fn = rows.bitNot; break;
    case BlendReverseSubtract: fn = rows.reverseSub; break;
    case BlendAddOrSubtract: fn = rows.addOrSub; break;
    default: return;
  }
  ForRows(*this, src, r, fn);
}

void Surface::BlitBlend(const Surface& src, i32 x, i32 y, i32 mode) {
  BlitBlendRect(src, 0, 0, src.width, src.height, x, y, mode);
}

void Surface::BlitAndOr(const Surface& colorSrc, const Surface& maskSrc, i32 x, i32 y) {
  // The mask must match the colour image, or it would be read past its end.
  if (!pixels || !colorSrc.pixels || !maskSrc.pixels || maskSrc.width != colorSrc.width ||
      maskSrc.height != colorSrc.height)
    return;
  const i64 w = colorSrc.width, h = colorSrc.height;
  if (w == 0 || h <= 0 || x < -w || y < -h) return;
  // Steps 5 to 8 of the copy clipping: against the clip rectangle only.
  i64 sx = 0, sy = 0, dx = x, dy = y, cw = w, ch = h;
  if (dx >= clipRight || dy >= clipBottom) return;
  if (dx < clipLeft) {
    sx += clipLeft - dx;
    cw -= clipLeft - dx;
    dx = clipLeft;
  }
  if (dy < clipTop) {
    sy += clipTop - dy;
    ch -= clipTop - dy;
    dy = clipTop;
  }
  if (dx + cw > clipRight) cw = clipRight - dx;
  if (dy + ch > clipBottom) ch = clipBottom - dy;
  if (cw < 1 || ch < 1) return;
  const raster::RowOps& rows =
      raster::SharesPixels(*this, colorSrc) || raster::SharesPixels(*this, maskSrc) ? raster::kScalarRows
                                                                                     : raster::Rows();
  for (i64 j = 0; j < ch; ++j)
    rows.andOr(Row(*this, static_cast<i32>(dx), static_cast<i32>(dy + j)),
               Row(maskSrc, static_cast<i32>(sx), static_cast<i32>(sy + j)),
               Row(colorSrc, static_cast<i32>(sx), static_cast<i32>(sy + j)), static_cast<i32>(cw));
}

bool Surface::ApplyGreenMask(const Surface& mask) {
  if (mask.width != width || mask.height != height) return false;
  const size_t count = static_cast<size_t>(width) * height;
  if (count == 0) return true;
  if (!pixels || !mask.pixels) return false;
  for (size_t i = 0; i < count; ++i)
    if ((mask.pixels[i] & kGreenMask) < 1376) pixels[i] = 0;
  return true;
}

namespace {

// One band of a frame: a left piece at x, pieces of the middle part repeated
// from x + cornerW up to right - cornerW (the last one cut), and a right piece
// at right - cornerW. Repeats outside the clip rectangle are skipped without
// being walked, so a huge frame costs only its visible part.
struct FramePieces {
  i32 cornerW, centreW;
  i32 rightSrcX;  // source column of the right parts
};

template <typename Draw>
void FrameBand(const Surface& target, const FramePieces& p, i64 left, i64 right, Draw draw) {
  draw(0, p.cornerW, left);
  const i64 start = left + p.cornerW, end = right - p.cornerW;
  i64 k = 0;
  if (target.clipLeft > start) k = (target.clipLeft - start) / p.centreW;
  for (i64 px = start + k * p.centreW; px < end && px < target.clipRight; px += p.centreW) {
    const i64 piece = end - px < p.centreW ? end - px : p.centreW;
    draw(p.cornerW, static_cast<i32>(piece), px);
  }
  draw(p.rightSrcX, p.cornerW, end);
}

}  // namespace

void Surface::BlitFrame(const Surface& src, i32 left, i32 top, i32 right, i32 bottom, u8 alpha, u16 key, bool keyed,
                        i32 centreW, i32 centreH) {
  if (!pixels || !src.pixels) return;
  if (centreW == 0) centreW = src.width / 3;
  if (centreH == 0) centreH = src.height / 3;
  // A centre of no pixels could never be repeated across the frame, and one
  // wider than the source leaves no corners: nothing to draw.
  if (centreW < 1 || centreH < 1 || centreW > src.width || centreH > src.height) return;
  const i32 cornerW = (src.width - centreW) / 2;
  const i32 cornerH = (src.height - centreH) / 2;
  const FramePieces cols{cornerW, centreW, cornerW + centreW};

  auto piece = [&](i32 sx, i32 sy, i32 w, i32 h, i64 dx, i64 dy) {
    // Positions beyond i32 lie outside every surface.
    if (dx < INT32_MIN || dx > INT32_MAX || dy < INT32_MIN || dy > INT32_MAX) return;
    if (keyed)
      BlitAlphaKeyedRect(src, sx, sy, w, h, static_cast<i32>(dx), static_cast<i32>(dy), alpha, key);
    else
      BlitAlphaRect(src, sx, sy, w, h, static_cast<i32>(dx), static_cast<i32>(dy), alpha);
  };
  auto band = [&](i32 sy, i32 h, i64 dy) {
    FrameBand(*this, cols, left, right, [&](i32 sx, i32 w, i64 dx) { piece(sx, sy, w, h, dx, dy); });
  };

  band(0, cornerH, top);
  const i64 start = static_cast<i64>(top) + cornerH, end = static_cast<i64>(bottom) - cornerH;
  i64 k = 0;
  if (clipTop > start) k = (clipTop - start) / centreH;
  for (i64 py = start + k * centreH; py < end && py < clipBottom; py += centreH) {
    const i64 rows = end - py < centreH ? end - py : centreH;
    band(cornerH, static_cast<i32>(rows), py);
  }
  band(cornerH + centreH, cornerH, end);
}
