// The float edge walk of textured quads (rotated sprites and FillQuad).
// Internal to the raster library.
//
// The float operations run in a fixed order, without contraction into FMA,
// because the landscape is carved with a mask drawn this way and every peer
// must get the same pixels.
#pragma once

#include <cmath>

#include "platform/types.h"

namespace raster {

// Quads whose corners lie further out than this draw nothing: float has no
// whole-pixel precision there, and skipping the rows above the clip one at a
// time (as exactness requires) stays cheap below it.
constexpr float kMaxQuadCoordinate = 1048576.0f;

struct QuadVertex {
  float x, y, u, v;
  i32 row;  // ceil(y): the first row at or below the vertex
};

struct QuadEdge {
  float u, du, v, dv, x, dx;
  void Step() {
    u += du;
    v += dv;
    x += dx;
  }
};

inline bool MakeVertex(float x, float y, float u, float v, QuadVertex& out) {
  if (!(std::fabs(x) <= kMaxQuadCoordinate) || !(std::fabs(y) <= kMaxQuadCoordinate)) return false;
  out = {x, y, u, v, static_cast<i32>(std::ceil(y))};
  return true;
}

// From vertex a down to vertex b, prestepped to a's start row.
inline QuadEdge MakeEdge(const QuadVertex& a, const QuadVertex& b) {
  QuadEdge e{};
  if (a.row == b.row) {
    e.u = a.u;
    e.v = a.v;
    e.x = a.x;
    return e;
  }
  const float inv = 1.0f / (b.y - a.y);
  e.du = (b.u - a.u) * inv;
  e.dv = (b.v - a.v) * inv;
  e.dx = (b.x - a.x) * inv;
  const float p = std::ceil(a.y) - a.y;
  if (!std::isfinite(e.du) || !std::isfinite(e.dv) || !std::isfinite(e.dx)) {
    // The ends lie a vanishing (sub-normal or nearly so) distance apart in
    // y: the steps overflow, and times a prestep of 0 give no number at all.
    // Such an edge covers one row; place it on that row by the fraction of
    // its height instead.
    const float f = p / (b.y - a.y);
    e = {a.u + (b.u - a.u) * f, 0.0f, a.v + (b.v - a.v) * f, 0.0f, a.x + (b.x - a.x) * f, 0.0f};
    return e;
  }
  e.u = a.u + e.du * p;
  e.v = a.v + e.dv * p;
  e.x = a.x + e.dx * p;
  return e;
}

// Walks the quad's rows from its top vertex down: row(y, left edge, right
// edge) for every row in [rowLo, rowHi). Rows above rowLo are stepped over
// one at a time; the walk stops at rowHi. Chain A (left ends) runs through
// the corners in decreasing order, chain B (right ends) in increasing order.
template <typename Row>
void WalkQuad(const QuadVertex (&v)[4], i32 rowLo, i32 rowHi, Row row) {
  // The top vertex: the first with the smallest y; the last corner when the
  // last and the first share that y.
  int top = 0;
  for (int i = 1; i < 4; ++i)
    if (v[i].y < v[top].y) top = i;
  if (top == 0 && v[3].y == v[0].y) top = 3;

  int aCur = top, aNext = (top + 3) & 3, bCur = top, bNext = (top + 1) & 3;
  i64 aRows = static_cast<i64>(v[aNext].row) - v[aCur].row;
  i64 bRows = static_cast<i64>(v[bNext].row) - v[bCur].row;
  QuadEdge a = MakeEdge(v[aCur], v[aNext]);
  QuadEdge b = MakeEdge(v[bCur], v[bNext]);
  i64 y = v[top].row;
  // Each chain advance moves one corner on; they meet after at most four.
  for (int advances = 0; advances <= 4;) {
    if (aRows < 0 || bRows < 0) return;  // a chain would go upwards
    if (aRows == 0 || bRows == 0) {
      if (aRows == 0) {
        aCur = aNext;
        if (aCur == bNext || aCur == bCur) return;  // the chains meet
        aNext = (aCur + 3) & 3;
        aRows = static_cast<i64>(v[aNext].row) - v[aCur].row;
        a = MakeEdge(v[aCur], v[aNext]);
        ++advances;
      }
      if (bRows == 0) {
        bCur = bNext;
        if (bCur == aNext || bCur == aCur) return;
        bNext = (bCur + 1) & 3;
        bRows = static_cast<i64>(v[bNext].row) - v[bCur].row;
        b = MakeEdge(v[bCur], v[bNext]);
        ++advances;
      }
      continue;
    }
    const i64 run = aRows < bRows ? aRows : bRows;
    for (i64 k = 0; k < run; ++k, ++y) {
      if (y >= rowHi) return;
      if (y >= rowLo) row(static_cast<i32>(y), a, b);
      a.Step();
      b.Step();
    }
    aRows -= run;
    bRows -= run;
  }
}

// value x 2^shift truncated to a 32-bit two's-complement number; values out
// of range saturate and NaN gives 0 (a sliver row with a huge gradient).
inline i32 ToFixed(float value, float scale) {
  const float f = value * scale;
  if (!(f == f)) return 0;
  if (f >= 2147483648.0f) return INT32_MAX;
  if (f < -2147483648.0f) return INT32_MIN;
  return static_cast<i32>(f);
}

}  // namespace raster
