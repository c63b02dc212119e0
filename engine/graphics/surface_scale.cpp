// Scaled copies: nearest texel, with opacity and key, and additive.
//
// The column sequence of texels is the same on every row, so it is computed
// once per call (in pieces of kChunk columns) with the same sequential float
// additions the definition uses; rows then gather from it.
#include <cstring>

#include "engine/graphics/pixel_rows.h"
#include "engine/graphics/surface.h"
#include "engine/graphics/surface_clip.h"

namespace {

constexpr i32 kChunk = 512;

// Target span and float stepping of a scaled blit, after the clip rectangle.
struct Scaled {
  i32 x0, x1, y0, y1;
  float stepX, stepY, fx0, fy0;
};

bool SetUp(const Surface& target, const Surface& src, i32 x, i32 y, i32 w, i32 h, Scaled& g) {
  if (!target.pixels || !src.pixels || w <= 0 || h <= 0) return false;
  g.stepX = static_cast<float>(src.width) / static_cast<float>(w);
  g.stepY = static_cast<float>(src.height) / static_cast<float>(h);
  i64 x0 = x, y0 = y;
  g.fx0 = 0.0f;
  g.fy0 = 0.0f;
  if (x0 < target.clipLeft) {
    g.fx0 = static_cast<float>(target.clipLeft - x0) * g.stepX;
    x0 = target.clipLeft;
  }
  if (y0 < target.clipTop) {
    g.fy0 = static_cast<float>(target.clipTop - y0) * g.stepY;
    y0 = target.clipTop;
  }
  const i64 x1 = static_cast<i64>(x) + w < target.clipRight ? static_cast<i64>(x) + w : target.clipRight;
  const i64 y1 = static_cast<i64>(y) + h < target.clipBottom ? static_cast<i64>(y) + h : target.clipBottom;
  if (x0 >= x1 || y0 >= y1) return false;
  g.x0 = static_cast<i32>(x0);
  g.x1 = static_cast<i32>(x1);
  g.y0 = static_cast<i32>(y0);
  g.y1 = static_cast<i32>(y1);
  return true;
}

// trunc(f), limited to the last texel: float rounding may push a long run of
// additions up to the size itself.
inline i32 Texel(float f, i32 size) { return f < static_cast<float>(size) ? static_cast<i32>(f) : size - 1; }

// 16.16 fixed point of a non-negative float, limited so that it cannot
// overflow (anything at or past the size selects the last texel anyway).
inline i64 Fixed16(float f, i32 size) {
  const float limit = static_cast<float>(size) * 65536.0f;
  return f * 65536.0f < limit ? static_cast<i64>(f * 65536.0f) : static_cast<i64>(size) << 16;
}

inline i32 FixedTexel(i64 acc, i32 size) {
  const i64 t = acc >> 16;
  return t < size ? static_cast<i32>(t) : size - 1;
}

u16* TargetRow(Surface& s, i32 x, i32 y) { return s.pixels + static_cast<size_t>(y) * s.width + x; }

}  // namespace

void Surface::BlitScaled(const Surface& src, i32 x, i32 y, i32 w, i32 h, u16 key, u8 alpha, bool keyed) {
  if (alpha == 0) return;
  Scaled g;
  if (!SetUp(*this, src, x, y, w, h, g)) return;
  const u32 a = WeightFromAlpha(alpha);
  if (alpha != 255 && a == 0) return;  // opacity 1..3: the target stays as it is
  const bool opaque = alpha == 255 && !keyed;
  const raster::RowOps& rows = raster::RowsBetween(*this, src, g.x1 - g.x0);
  const bool overlap = raster::SharesPixels(*this, src);
  const i32 sw = src.width, sh = src.height;

  i32 cols[kChunk];
  u16 gathered[kChunk];
  alignas(16) u8 plan[kChunk / 8 * raster::kGatherPlanBytes];
  float fx = g.fx0;
  i64 acc = opaque ? Fixed16(g.fx0, sw) : 0;
  const i64 step16 = opaque ? static_cast<i64>(g.stepX * 65536.0f) : 0;
  for (i32 c0 = g.x0; c0 < g.x1; c0 += kChunk) {
    const i32 n = g.x1 - c0 < kChunk ? g.x1 - c0 : kChunk;
    for (i32 i = 0; i < n; ++i) {
      if (opaque) {
        cols[i] = FixedTexel(acc, sw);
        acc += step16;
      } else {
        cols[i] = Texel(fx, sw);
        fx += g.stepX;
      }
    }
    rows.gatherPlan(cols, n, sw, plan);
    float fy = g.fy0;
    i32 previous = -1;
    for (i32 row = g.y0; row < g.y1; ++row, fy += g.stepY) {
      const i32 sy = Texel(fy, sh);
      u16* t = TargetRow(*this, c0, row);
      const bool repeated = sy == previous && !overlap;
      if (opaque && repeated) {
        // The same source row again: the target row equals the one above.
        std::memcpy(t, t - width, static_cast<size_t>(n) * sizeof(u16));
        continue;
      }
      if (!repeated) rows.gather(gathered, src.pixels + static_cast<size_t>(sy) * sw, cols, plan, n);
      previous = sy;
      if (alpha != 255) {
        if (keyed)
          rows.blendKeyed(t, gathered, n, a, key);
        else
          rows.blend(t, gathered, n, a);
      } else if (keyed) {
        rows.copyKeyed(t, gathered, n, key);
      } else {
        std::memcpy(t, gathered, static_cast<size_t>(n) * sizeof(u16));
      }
    }
  }
}

void Surface::BlitStretched(const Surface& src, i32 x, i32 y, i32 w, i32 h, u8 alpha) {
  BlitScaled(src, x, y, w, h, 0, alpha, false);
}

void Surface::BlitScaledAdd(const Surface& src, i32 x, i32 y, i32 w, i32 h) {
  Scaled g;
  if (!SetUp(*this, src, x, y, w, h, g)) return;
  const raster::RowOps& rows = raster::RowsBetween(*this, src, g.x1 - g.x0);
  const i32 sw = src.width, sh = src.height;
  const i64 stepX16 = static_cast<i64>(g.stepX * 65536.0f);
  const i64 stepY16 = static_cast<i64>(g.stepY * 65536.0f);
  const i64 fy16 = Fixed16(g.fy0, sh);
  i64 accX = Fixed16(g.fx0, sw);

  const bool overlap = raster::SharesPixels(*this, src);
  i32 cols[kChunk];
  u16 gathered[kChunk];
  alignas(16) u8 plan[kChunk / 8 * raster::kGatherPlanBytes];
  for (i32 c0 = g.x0; c0 < g.x1; c0 += kChunk) {
    const i32 n = g.x1 - c0 < kChunk ? g.x1 - c0 : kChunk;
    for (i32 i = 0; i < n; ++i, accX += stepX16) cols[i] = FixedTexel(accX, sw);
    rows.gatherPlan(cols, n, sw, plan);
    i64 accY = fy16;
    i32 previous = -1;
    for (i32 row = g.y0; row < g.y1; ++row, accY += stepY16) {
      // Upscaled rows repeat their source row: gather it once (unless the
      // adds could change the source).
      const i32 sy = FixedTexel(accY, sh);
      if (sy != previous || overlap) {
        rows.gather(gathered, src.pixels + static_cast<size_t>(sy) * sw, cols, plan, n);
        previous = sy;
      }
      rows.add(TargetRow(*this, c0, row), gathered, n);
    }
  }
}
