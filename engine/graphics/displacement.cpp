/*
 * Builds and applies displacement maps. BuildDisplacementMap turns each normal-map pixel into one
 * 16-bit source offset, dx + dy * reference width, after mixing the normal with a straight-down
 * vector by `bend`. BlitDisplaced stretches the map over a w x h target rectangle. It copies each
 * target pixel from the source at the same index plus the map's offset. BlitNormalOffsets reads
 * offsets straight from a normal map's red and green bytes instead. In every path, flat-normal
 * pixels leave the target pixel as it was.
 */
#include "engine/graphics/displacement.h"

#include "engine/base/saturate.h"
#include "engine/graphics/color_convert.h"

namespace {

// trunc(f), limited to the last entry: float-accumulated coordinates may
// round up to the size itself.
inline i32 Entry(float f, i32 size) { return f < static_cast<float>(size) ? static_cast<i32>(f) : size - 1; }

constexpr i32 kChunk = 512;

}  // namespace

void BuildDisplacementMap(const Surface& reference, const Surface& normalMap, Surface& outMap, float bend, float scale) {
  if (!normalMap.pixels || !outMap.pixels || outMap.width != normalMap.width || outMap.height != normalMap.height)
    return;
  Vec3 base;
  // base is (0, 0, -(1 - bend)), so w = n * bend + base goes from straight down at bend 0 to the
  // normal itself at bend 1.
  Vec3Scale(Vec3{0.0f, 0.0f, -1.0f}, base, 1.0f - bend);
  const float s = scale * 0.5f;
  const i64 rowWidth = reference.width;
  for (i32 y = 0; y < normalMap.height; ++y)
    for (i32 x = 0; x < normalMap.width; ++x) {
      const u16 p = normalMap.pixels[static_cast<size_t>(y) * normalMap.width + x];
      u16& out = outMap.pixels[x + static_cast<size_t>(y) * outMap.width];
      // 0 is the offset that BlitDisplaced skips.
      if (p == FlatNormalColor) {
        out = 0;
        continue;
      }
      const Vec3 n{UnitFromByte(Expand5To8[Red565(p)]), UnitFromByte(Expand6To8[Green565(p)]),
                   -UnitFromByte(Expand5To8[Blue565(p)])};
      Vec3 scaled, w;
      Vec3Add(*Vec3Scale(n, scaled, bend), w, base);
      Vec3Normalize(w);
      // s is half of scale, so a unit-length w moves at most scale / 2 pixels per axis. w.x = 0.6
      // with scale 10 gives dx = 3.
      const i64 dx = SaturatingTrunc(w.x * s), dy = SaturatingTrunc(w.y * s);
      // BlitDisplaced reads this back as i16, so dx = -1, dy = 0 is stored as 0xFFFF and read back
      // as -1.
      out = static_cast<u16>(static_cast<u64>(dx + dy * rowWidth));  // kept as a signed 16-bit value
    }
}

void BlitDisplaced(const Surface& source, Surface& target, const Surface& map, i32 x, i32 y, i32 w, i32 h) {
  if (!source.pixels || !target.pixels || !map.pixels || w <= 0 || h <= 0) return;
  // Map pixels per target pixel. When the target is clipped on the left or top, the map start
  // moves forward. x = -4, map width 64, w = 32 gives stepX = 2 and mx0 = 8.
  const float stepX = static_cast<float>(map.width) / static_cast<float>(w);
  const float stepY = static_cast<float>(map.height) / static_cast<float>(h);
  float mx0 = 0.0f, my0 = 0.0f;
  i64 x0 = x, y0 = y;
  if (x0 < 0) {
    mx0 = static_cast<float>(-x0) * stepX;
    x0 = 0;
  }
  if (y0 < 0) {
    my0 = static_cast<float>(-y0) * stepY;
    y0 = 0;
  }
  const i64 x1 = static_cast<i64>(x) + w < target.width ? static_cast<i64>(x) + w : target.width;
  const i64 y1 = static_cast<i64>(y) + h < target.height ? static_cast<i64>(y) + h : target.height;
  if (x0 >= x1 || y0 >= y1) return;
  const i64 sourceSize = static_cast<i64>(source.width) * source.height;

  // The map columns are the same on every row: one table per chunk of columns.
  i32 cols[kChunk];
  float mx = mx0;
  // mx carries on across chunks, since the column table for each chunk continues where the last
  // one stopped.
  for (i64 c0 = x0; c0 < x1; c0 += kChunk) {
    const i32 n = static_cast<i32>(x1 - c0 < kChunk ? x1 - c0 : kChunk);
    for (i32 i = 0; i < n; ++i, mx += stepX) cols[i] = Entry(mx, map.width);
    float my = my0;
    for (i64 r = y0; r < y1; ++r, my += stepY) {
      const u16* mapRow = map.pixels + static_cast<size_t>(Entry(my, map.height)) * map.width;
      u16* out = target.pixels + static_cast<size_t>(r) * target.width + c0;
      // The source index of the pixel at the same coordinates as the target pixel, using
      // source.width as the row length.
      const i64 base = c0 + r * source.width;
      for (i32 i = 0; i < n; ++i) {
        const i16 offset = static_cast<i16>(mapRow[cols[i]]);
        if (offset == 0) continue;
        const i64 at = base + i + offset;
        // Only the flat index is bounds-checked, so an offset can land in a neighbouring row.
        if (at >= 0 && at < sourceSize) out[i] = source.pixels[at];
      }
    }
  }
}

void BlitNormalOffsets(const Surface& source, Surface& target, const Surface& map, i32 x, i32 y) {
  if (!map.pixels) return;
  for (i32 my = 0; my < map.height; ++my)
    for (i32 mx = 0; mx < map.width; ++mx) {
      const u16 p = map.pixels[static_cast<size_t>(my) * map.width + mx];
      if (p == FlatNormalColor) continue;
      const i64 tx = static_cast<i64>(x) + mx, ty = static_cast<i64>(y) + my;
      // Channel bytes minus 127 give offsets from -127 to 128. A red byte of 132 gives sx = tx +
      // 5.
      const i64 sx = tx + Expand5To8[Red565(p)] - 127, sy = ty + Expand6To8[Green565(p)] - 127;
      target.PutPixel(SaturateToI32(tx), SaturateToI32(ty), source.GetPixel(SaturateToI32(sx), SaturateToI32(sy)));
    }
}
