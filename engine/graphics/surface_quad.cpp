// Rotated and scaled sprites as textured quads, and the filled convex quad.
#include <cmath>

#include "engine/graphics/quad_walk.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/surface_clip.h"
#include "engine/graphics/textured_span.h"

namespace {

using raster::QuadEdge;
using raster::QuadVertex;

// The four corners of src turned and scaled about (pivotX, pivotY), which
// lands on (x, y). Texel coordinates run to w - 1 and h - 1, so an unturned
// sprite at scale 1 advances (w - 1) / w texel per pixel. False when a corner
// is not finite or lies too far out.
bool SpriteCorners(const Surface& src, i32 x, i32 y, i32 pivotX, i32 pivotY, float cos, float sin, float scale,
                   QuadVertex (&v)[4]) {
  const i64 w = src.width, h = src.height;
  const i64 cx[4] = {0, w, w, 0}, cy[4] = {0, 0, h, h};
  const float tu[4] = {0.0f, static_cast<float>(w - 1), static_cast<float>(w - 1), 0.0f};
  const float tv[4] = {0.0f, 0.0f, static_cast<float>(h - 1), static_cast<float>(h - 1)};
  for (int i = 0; i < 4; ++i) {
    const float dx = static_cast<float>(cx[i] - pivotX) * scale;
    const float dy = static_cast<float>(cy[i] - pivotY) * scale;
    const float sx = static_cast<float>(x) + dx * cos - dy * sin;
    const float sy = static_cast<float>(y) + dy * cos + dx * sin;
    if (!raster::MakeVertex(sx, sy, tu[i], tv[i], v[i])) return false;
  }
  return true;
}

// A row's span [xL, xR) cut to [left, right), and the texel gradient along it.
struct RowSpan {
  i32 xL, xR;
  float u, v, dudx, dvdx;
};

bool SpanOfRow(const QuadEdge& a, const QuadEdge& b, i32 left, i32 right, RowSpan& s) {
  const float cl = std::ceil(a.x), cr = std::ceil(b.x);
  // Edge x stays within the quad's corners (bounded by kMaxQuadCoordinate).
  i32 xL = static_cast<i32>(cl), xR = static_cast<i32>(cr);
  if (xR - xL < 1 || xR <= left || xL >= right) return false;
  if (xL < left) xL = left;
  if (xR > right) xR = right;
  const float width = b.x - a.x;
  s.dudx = (b.u - a.u) / width;
  s.dvdx = (b.v - a.v) / width;
  const float p = static_cast<float>(xL) - a.x;
  s.u = a.u + p * s.dudx;
  s.v = a.v + p * s.dvdx;
  s.xL = xL;
  s.xR = xR;
  return true;
}

}  // namespace

void Surface::BlitRotated(const Surface& src, i32 x, i32 y, i32 pivotX, i32 pivotY, float cos, float sin, float scale,
                          u8 alpha, u16 key) {
  if (alpha == 0 || !pixels || !src.pixels) return;
  QuadVertex v[4];
  if (!SpriteCorners(src, x, y, pivotX, pivotY, cos, sin, scale, v)) return;
  const i32 sw = src.width, sh = src.height;
  const i32 shift = PowerOfTwoShift(sw);
  const u32 a = WeightFromAlpha(alpha);
  raster::WalkQuad(v, clipTop, clipBottom, [&](i32 row, const QuadEdge& ea, const QuadEdge& eb) {
    RowSpan s;
    if (!SpanOfRow(ea, eb, clipLeft, clipRight, s)) return;
    i32 u = raster::ToFixed(s.u, 65536.0f), vv = raster::ToFixed(s.v, 65536.0f);
    const i32 du = raster::ToFixed(s.dudx, 65536.0f), dv = raster::ToFixed(s.dvdx, 65536.0f);
    u16* t = pixels + static_cast<size_t>(row) * width;
    for (i32 X = s.xL; X < s.xR; ++X) {
      // Rounding may push a texel coordinate just outside the source on
      // either side: limit it to the source.
      i32 tx = u >> 16, ty = vv >> 16;
      tx = tx < 0 ? 0 : (tx >= sw ? sw - 1 : tx);
      ty = ty < 0 ? 0 : (ty >= sh ? sh - 1 : ty);
      const u16 texel = src.pixels[(shift ? (static_cast<size_t>(ty) << shift) : static_cast<size_t>(ty) * sw) + tx];
      if (texel != key) t[X] = alpha == 255 ? texel : Blend565(t[X], texel, a);
      u = static_cast<i32>(static_cast<u32>(u) + static_cast<u32>(du));
      vv = static_cast<i32>(static_cast<u32>(vv) + static_cast<u32>(dv));
    }
  });
}

void Surface::BlitRotatedSmooth(const Surface& src, i32 x, i32 y, i32 pivotX, i32 pivotY, float cos, float sin,
                                float scale, u8 /*alpha: always full strength*/, u16 key) {
  if (!pixels || !src.pixels) return;
  QuadVertex v[4];
  if (!SpriteCorners(src, x, y, pivotX, pivotY, cos, sin, scale, v)) return;
  const SpanTexture tex{src.pixels, src.width, src.height};
  raster::WalkQuad(v, 0, height, [&](i32 row, const QuadEdge& ea, const QuadEdge& eb) {
    RowSpan s;
    if (!SpanOfRow(ea, eb, 0, width, s)) return;
    u16* t = pixels + static_cast<size_t>(row) * width;
    SpanBilinearKeyed(t + s.xL, t + s.xR, tex, raster::ToFixed(s.u, 32768.0f), raster::ToFixed(s.v, 32768.0f),
                      raster::ToFixed(s.dudx, 32768.0f), raster::ToFixed(s.dvdx, 32768.0f), key);
  });
}

void Surface::FillQuad(i32 x0, i32 y0, i32 x1, i32 y1, i32 x2, i32 y2, i32 x3, i32 y3, u16 color, u8 alpha) {
  if (alpha == 0 || !pixels) return;
  const i32 xs[4] = {x0, x1, x2, x3}, ys[4] = {y0, y1, y2, y3};
  QuadVertex v[4];
  for (int i = 0; i < 4; ++i)
    if (!raster::MakeVertex(static_cast<float>(xs[i]), static_cast<float>(ys[i]), 0.0f, 0.0f, v[i])) return;
  // Spans go through DrawHLine, which keeps to the surface bounds.
  raster::WalkQuad(v, 0, height, [&](i32 row, const QuadEdge& a, const QuadEdge& b) {
    const float left = std::ceil(a.x);
    DrawHLine(row, left > 0.0f ? static_cast<i32>(left) : 0, static_cast<i32>(std::ceil(b.x)), color, alpha);
  });
}
