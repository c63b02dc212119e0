/*
 * Checks GxCopyRect. It copies a rectangle of a w x h 16-bit back buffer onto a display frame
 * given by its size and its x and y pitches. The copy can keep the same orientation or turn a
 * quarter, can be reversed, and can skip pixels that match a compare cache. Reference restates
 * those rules one pixel at a time, and the main test compares it with GxCopyRect over every
 * layout, loop, flag and rectangle. Frame puts each display inside a block filled with 0x5A5A, so
 * any write outside the expected pixels shows up.
 */
#include "engine/framework/gx_copy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A frame buffer inside a larger block: F is display pixel (0, 0), and the
// pitches may point backwards from it.
struct Frame {
  // With the origin at the middle of a block three times the display size plus 64, every layout
  // here stays inside the block, including those with negative pitches.
  Frame(i32 W, i32 H, i32 px, i32 py) : W(W), H(H), px(px), py(py), block(size_t(3 * W * H + 64), 0x5A5A) {
    origin = block.size() / 2;
  }
  u16* F() { return block.data() + origin; }
  // Display pixel (X,Y) lies at origin + X*px + Y*py, so a negative pitch walks backwards from F.
  u16& At(i32 X, i32 Y) { return block[size_t(ptrdiff_t(origin) + ptrdiff_t(X) * px + ptrdiff_t(Y) * py)]; }
  i32 W, H, px, py;
  std::vector<u16> block;
  size_t origin;
};

// The copy written straight from its rules, one pixel at a time.
void Reference(const std::vector<u16>& B, u32 w, u32 h, u32 flags, GxRect rect, std::vector<u16>* C, Frame* f) {
  // The reference clamps with GxClampRect as well, so the all -1 rectangle and out-of-range
  // rectangles become whatever that function decides.
  GxRect r = GxClampRect(w, h, flags, rect);
  const bool compare = C && !(flags & kGxCopyNoCompare);
  // An odd width always forces single pixels, since a pair at the end of a row would run past it.
  const bool pixels = (flags & kGxCopyPixels) || (w & 1);
  // Block copies of whole rows take the rectangle as it is.
  const bool blockRows = !compare && !(flags & kGxCopyReversed) &&
                         ((f->W == i32(w) && f->H == i32(h) && f->px == 1 && f->py == i32(w)) ||
                          (f->W == i32(h) && f->H == i32(w) && f->px == i32(w) && f->py == -1));
  // Pair loops widen the rectangle to even edges, never past 0 or w. For example, left 3 and right
  // 7 become 2 and 8 at w 8.
  if (!pixels && !blockRows) {
    if ((r.left & 1) && r.left > 0) --r.left;
    if ((r.right & 1) && r.right < i32(w)) ++r.right;
  }
  const bool same = f->W == i32(w) && f->H == i32(h);
  const bool turned = f->W == i32(h) && f->H == i32(w);
  // Any other display size draws nothing at all.
  if (!same && !turned) return;
  const bool rev = flags & kGxCopyReversed;
  auto put = [&](i32 x, i32 y) {
    i32 X, Y;
    // The same orientation maps (x,y) directly, or to the opposite corner when reversed. A turned
    // display puts buffer y on display X and buffer x on display Y counted from the bottom, or
    // from the top when reversed.
    if (same) {
      X = rev ? f->W - 1 - x : x;
      Y = rev ? f->H - 1 - y : y;
    } else {
      X = rev ? f->W - 1 - y : y;
      Y = rev ? x : f->H - 1 - x;
    }
    f->At(X, Y) = B[size_t(y) * w + x];
  };
  for (i32 y = r.top; y < r.bottom; ++y) {
    for (i32 x = r.left; x < r.right; x += (pixels || blockRows) ? 1 : 2) {
      const size_t i = size_t(y) * w + x;
      const i32 n = (pixels || blockRows) ? 1 : 2;
      // With a cache, a unit (pixel or pair) is written only if any of its pixels differ, and the
      // cache then takes the buffer's values. A pair is judged as a whole, so one changed half
      // rewrites both halves.
      if (compare) {
        bool differs = false;
        for (i32 k = 0; k < n; ++k) differs |= (*C)[i + k] != B[i + k];
        if (!differs) continue;
        for (i32 k = 0; k < n; ++k) (*C)[i + k] = B[i + k];
      }
      for (i32 k = 0; k < n; ++k) put(x + k, y);
    }
  }
}

std::vector<u16> Pattern(u32 w, u32 h, u16 seed) {
  std::vector<u16> v(size_t(w) * h);
  // A scrambled index pattern xored with the seed, so that neighbouring pixels and different seeds
  // give different values.
  for (size_t i = 0; i < v.size(); ++i) v[i] = u16(i * 2654435761u >> 7) ^ seed;
  return v;
}

TEST(GxCopyRect, MatchesThePerPixelReferenceForEveryLayoutLoopAndRectangle) {
  const u32 w = 8, h = 12;
  struct Layout {
    const char* name;
    i32 W, H, px, py;
  } layouts[] = {
      {"same", 8, 12, 1, 8},          {"same padded", 8, 12, 1, 11},   {"same backwards", 8, 12, -1, 8},      {"turned", 12, 8, 8, -1},         {"turned columns", 12, 8, 1, 12},
      {"turned padded", 12, 8, 10, -1},
  };
  // Pairs and single pixels, each with and without the compare cache.
  const u32 loops[] = {kGxCopyNoCompare, kGxCopyNoCompare | kGxCopyPixels, 0, kGxCopyPixels};
  // The all -1 rectangle, one with odd edges, one far out of range, an empty zero-width one, a
  // one-row one, and one whose left is past its right.
  const GxRect rects[] = {{-1, -1, -1, -1}, {3, 0, 7, 10}, {-5, -5, 999, 999}, {5, 5, 5, 9}, {1, 2, 6, 3}, {6, 0, 2, 5}};
  const std::vector<u16> B = Pattern(w, h, 0x1234);
  for (const Layout& l : layouts)
    for (u32 reversed : {0u, u32(kGxCopyReversed)})
      for (u32 loop : loops)
        for (u32 whole : {0u, u32(kGxCopyWholeBuffer)})
          for (const GxRect& rect : rects) {
            const u32 flags = loop | reversed | whole;
            // A cache that agrees with B on some pixels and not on others.
            std::vector<u16> cache = B, refCache = B;
            // Every third pixel differs from B, so in pair loops some pairs differ in one half
            // only.
            for (size_t i = 0; i < cache.size(); i += 3) cache[i] = refCache[i] = u16(B[i] + 1);
            Frame got(l.W, l.H, l.px, l.py), want(l.W, l.H, l.px, l.py);
            const bool compare = !(loop & kGxCopyNoCompare);
            GxCopyRect(B.data(), w, h, flags, rect, compare ? cache.data() : nullptr, got.F(), l.W, l.H, l.px, l.py);
            Reference(B, w, h, flags, rect, compare ? &refCache : nullptr, &want);
            const std::string what = std::string(l.name) + " flags " + std::to_string(flags) + " rect " +
                                     std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
                                     std::to_string(rect.right) + "," + std::to_string(rect.bottom);
            // 6 layouts x 2 x 4 x 2 x 6 rectangles make 576 combinations. ASSERT stops at the
            // first mismatch instead of repeating it across all of them.
            ASSERT_EQ(got.block, want.block) << what;
            ASSERT_EQ(cache, refCache) << what;
          }
}

TEST(GxCopyRect, PairsWidenToEvenEdgesAndPixelsDoNot) {
  const u32 w = 8, h = 12;
  const std::vector<u16> B = Pattern(w, h, 7);
  // A row pitch of 9 for an 8-wide display leaves gaps between rows, so no row block copy applies
  // and the pair widening can be seen.
  Frame pairs(8, 12, 1, 9), pixels(8, 12, 1, 9);  // padded rows: no block copies
  GxCopyRect(B.data(), w, h, kGxCopyNoCompare, {3, 0, 7, 10}, nullptr, pairs.F(), 8, 12, 1, 9);
  GxCopyRect(B.data(), w, h, kGxCopyNoCompare | kGxCopyPixels, {3, 0, 7, 10}, nullptr, pixels.F(), 8, 12, 1, 9);
  EXPECT_EQ(pairs.At(2, 0), B[2]);
  EXPECT_EQ(pairs.At(7, 9), B[9 * 8 + 7]);
  // Pixel 1 stays filled, because widening moves left only from 3 to 2. The pixel loop writes only
  // 3..6.
  EXPECT_EQ(pairs.At(1, 0), 0x5A5A);
  EXPECT_EQ(pixels.At(2, 0), 0x5A5A);
  EXPECT_EQ(pixels.At(7, 9), 0x5A5A);
  EXPECT_EQ(pixels.At(3, 0), B[3]);
  EXPECT_EQ(pixels.At(6, 9), B[9 * 8 + 6]);
}

TEST(GxCopyRect, FastRowCopiesEqualTheGeneralLoops) {
  // Same layout: 240 x 320 with x pitch 1 and y pitch 240.
  const std::vector<u16> portrait = Pattern(240, 320, 1);
  Frame fast(240, 320, 1, 240), want(240, 320, 1, 240);
  // Pitches 1 and 240 match the buffer exactly, which is the case the reference treats as
  // whole-row block copies.
  GxCopyRect(portrait.data(), 240, 320, kGxCopyNoCompare, {-1, -1, -1, -1}, nullptr, fast.F(), 240, 320, 1, 240);
  Reference(portrait, 240, 320, kGxCopyNoCompare, {-1, -1, -1, -1}, nullptr, &want);
  EXPECT_EQ(fast.block, want.block);
  // Turned: a 320 x 240 buffer onto a 240 x 320 display with pitches 320 and -1.
  const std::vector<u16> landscape = Pattern(320, 240, 2);
  // A 240-wide display with x pitch 320 and y pitch -1 matches the turned block-row case of the
  // reference.
  Frame turned(240, 320, 320, -1), turnedWant(240, 320, 320, -1);
  GxCopyRect(landscape.data(), 320, 240, kGxCopyNoCompare, {-1, -1, -1, -1}, nullptr, turned.F(), 240, 320, 320, -1);
  Reference(landscape, 320, 240, kGxCopyNoCompare, {-1, -1, -1, -1}, nullptr, &turnedWant);
  EXPECT_EQ(turned.block, turnedWant.block);
}

TEST(GxCopyRect, OtherSizesCopyNothing) {
  const std::vector<u16> landscape = Pattern(320, 240, 3);
  // 240x240 matches neither 320x240 nor its turn, so the frame keeps its fill.
  Frame f(240, 240, 1, 240);
  const std::vector<u16> before = f.block;
  GxCopyRect(landscape.data(), 320, 240, kGxCopyNoCompare, {-1, -1, -1, -1}, nullptr, f.F(), 240, 240, 1, 240);
  EXPECT_EQ(f.block, before);
}

TEST(GxCopyRect, OddWidthNeverReadsOrWritesPastTheRow) {
  // Exactly sized buffers: the sanitizer catches a pair read past the end.
  const u32 w = 7, h = 5;
  const std::vector<u16> B = Pattern(w, h, 4);
  std::vector<u16> cache(B.size(), 0);
  Frame f(7, 5, 1, 7), want(7, 5, 1, 7);
  std::vector<u16> refCache = cache;
  GxCopyRect(B.data(), w, h, 0, {-1, -1, -1, -1}, cache.data(), f.F(), 7, 5, 1, 7);
  Reference(B, w, h, 0, {-1, -1, -1, -1}, &refCache, &want);
  EXPECT_EQ(f.block, want.block);
  EXPECT_EQ(cache, B);
}

TEST(GxCopyRect, CompareCacheSkipsUnchangedAndStaleCacheRewritesAll) {
  const u32 w = 16, h = 4;
  std::vector<u16> B = Pattern(w, h, 5);
  B[0] = B[1] = 0xFFFF;  // the carry case of the stale pattern
  for (u32 loop : {0u, u32(kGxCopyPixels)}) {
    std::vector<u16> cache = B;
    Frame f(16, 4, 1, 16);
    GxCopyRect(B.data(), w, h, loop, {-1, -1, -1, -1}, cache.data(), f.F(), 16, 4, 1, 16);
    EXPECT_EQ(f.block, std::vector<u16>(f.block.size(), 0x5A5A)) << "identical frame wrote pixels";
    // Stale: every pair of the cache = the back buffer's pair + 0x00010001.
    for (size_t i = 0; i < B.size(); i += 2) {
      // For the pair 0xFFFF,0xFFFF the sum wraps to 0x00010000, giving halves 0x0000 and 0x0001.
      // The low half gains 1 and the high half gains 1 or 2, so both halves of every pair differ
      // from B.
      const u32 pair = (u32(B[i + 1]) << 16 | B[i]) + 0x00010001u;
      cache[i] = u16(pair);
      cache[i + 1] = u16(pair >> 16);
    }
    GxCopyRect(B.data(), w, h, loop, {-1, -1, -1, -1}, cache.data(), f.F(), 16, 4, 1, 16);
    for (u32 y = 0; y < h; ++y)
      for (u32 x = 0; x < w; ++x) EXPECT_EQ(f.At(i32(x), i32(y)), B[y * w + x]) << x << "," << y << " loop " << loop;
    // After the full rewrite the cache matches B again.
    EXPECT_EQ(cache, B);
  }
}

}  // namespace
