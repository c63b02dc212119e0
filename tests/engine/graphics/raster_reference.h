// Naive per-pixel forms of the raster operations, written from their
// definitions and independent of the library's clipping and row loops. The
// differential tests compare the library against them.
#pragma once

#include <cstdint>

#include "engine/graphics/pixel565.h"
#include "engine/graphics/surface.h"
#include "surface_fixture.h"

namespace testing_raster {

struct RectArgs {
  int srcX, srcY, w, h, dstX, dstY;
};

inline bool InClip(const Surface& s, int64_t x, int64_t y) {
  return s.pixels && x >= s.clipLeft && x < s.clipRight && y >= s.clipTop && y < s.clipBottom;
}

// Copy-family placement: target pixel (dstX + i, dstY + j) combines with
// source pixel (srcX + i, srcY + j) wherever the source pixel exists and the
// target pixel lies inside the clip rectangle.
template <typename Combine>
void RefRect(Surface& target, const Surface& src, RectArgs a, Combine combine) {
  if (!src.pixels || !target.pixels) return;
  for (int64_t j = 0; j < a.h; ++j)
    for (int64_t i = 0; i < a.w; ++i) {
      const int64_t sx = a.srcX + i, sy = a.srcY + j, tx = a.dstX + i, ty = a.dstY + j;
      if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height || !InClip(target, tx, ty)) continue;
      u16& t = target.pixels[ty * target.width + tx];
      t = combine(t, src.pixels[sy * src.width + sx], sx, sy);
    }
}

inline u16 RefBlendMode(u16 t, u16 s, int mode) {
  switch (mode) {
    case BlendAdd: return s == 0 ? t : AddSat565(t, s);
    case BlendSubtract: return s == 0 ? t : SubSat565(t, s);
    case BlendAnd: return t & s;
    case BlendOr: return s == 0 ? t : (t | s);
    case BlendXor: return t ^ s;
    case BlendNot: return static_cast<u16>(~s);
    case BlendReverseSubtract: return s == 0 ? t : SubSat565(s, t);
    case BlendAddOrSubtract: return Green565(s) <= 31 ? SubSat565(s, t) : AddSat565(t, s);
    default: return t;
  }
}

// A random pixel with the values the skip rules care about over-represented.
inline u16 InterestingPixel(TestRandom& rng, u16 key = ColorKey) {
  switch (rng.Range(0, 9)) {
    case 0:
    case 1:
    case 2: return key;
    case 3: return 0;
    case 4: return 0xFFFF;
    case 5: return static_cast<u16>(rng.Pixel() & 0x07E0);  // green only, both sides of 32
    default: return rng.Pixel();
  }
}

inline void RandomSurface(Surface& s, TestRandom& rng, int maxW, int maxH) {
  const int w = rng.Range(0, maxW), h = rng.Range(0, maxH);
  ASSERT_TRUE(s.Create(w, h));
  for (int i = 0; i < w * h; ++i) s.pixels[i] = InterestingPixel(rng);
}

inline void RandomClip(Surface& s, TestRandom& rng) {
  if (rng.Range(0, 3) == 0) return;  // keep the whole surface now and then
  const int l = rng.Range(0, s.width), t = rng.Range(0, s.height);
  s.SetClipRect(l, t, rng.Range(l, s.width), rng.Range(t, s.height));
}

inline void CopyWithClip(Surface& to, const Surface& from) {
  ASSERT_TRUE(to.CopyFrom(from));
  to.SetClipRect(from.clipLeft, from.clipTop, from.clipRight, from.clipBottom);
}

inline RectArgs RandomRectArgs(TestRandom& rng, const Surface& src, const Surface& target) {
  RectArgs a;
  a.srcX = rng.Range(-20, src.width + 5);
  a.srcY = rng.Range(-20, src.height + 5);
  a.w = rng.Range(-3, 75);
  a.h = rng.Range(-3, 75);
  a.dstX = rng.Range(-80, target.width + 10);
  a.dstY = rng.Range(-80, target.height + 10);
  return a;
}

}  // namespace testing_raster
