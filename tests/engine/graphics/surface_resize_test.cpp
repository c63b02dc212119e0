#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/graphics/surface.h"
#include "surface_fixture.h"

namespace {

using testing_raster::At;
using testing_raster::Make;
using testing_raster::MakeFilled;
using testing_raster::Pixels;
using testing_raster::TestRandom;

TEST(Resize, ExactHalfSizeAveragesTwoByTwoBoxes) {
  Surface s;
  TestRandom rng(5);
  ASSERT_TRUE(s.Create(100, 80));
  for (int i = 0; i < 100 * 80; ++i) s.pixels[i] = rng.Pixel();
  Surface original;
  ASSERT_TRUE(original.CopyFrom(s));
  ASSERT_TRUE(s.Resize(50, 40, 0, ColorKey));
  ASSERT_EQ(s.width, 50);
  ASSERT_EQ(s.height, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 50; ++x) {
      const u16 q[4] = {At(original, 2 * x, 2 * y), At(original, 2 * x + 1, 2 * y), At(original, 2 * x, 2 * y + 1),
                        At(original, 2 * x + 1, 2 * y + 1)};
      u32 r = 0, g = 0, b = 0;
      for (u16 p : q) r += Red565(p), g += Green565(p), b += Blue565(p);
      ASSERT_EQ(At(s, x, y), Pack565(r >> 2, g >> 2, b >> 2)) << x << "," << y;
    }
}

TEST(Resize, BilinearGoldenTwoByTwoToThreeByThree) {
  Surface s;
  Make(s, 2, 2, {0, 31, 31, 31});  // blue only
  ASSERT_TRUE(s.Resize(3, 3, 0, ColorKey));
  // 12-bit steps of trunc(2/3 * 4096) = 2730; each vertical product truncated.
  EXPECT_EQ(Pixels(s), (std::vector<u16>{0, 20, 31, 20, 27, 31, 31, 31, 31}));
  // Half the height but not half the width is no box average: still bilinear.
  Make(s, 2, 2, {0, 31, 31, 31});
  ASSERT_TRUE(s.Resize(3, 1, 0, ColorKey));
  EXPECT_EQ(Pixels(s), (std::vector<u16>{0, 20, 31}));
}

// The fixed-point rule written out pixel by pixel: source position x * step
// in 12-bit steps (step = trunc(old / new * 4096)), neighbours clamped to the
// last row and column, horizontal sums exact, each vertical product
// truncated on its own.
u16 BilinearFixedAt(const Surface& src, int tw, int th, int x, int y) {
  const u64 stepX = static_cast<u64>(static_cast<float>(src.width) / static_cast<float>(tw) * 4096.0f);
  const u64 stepY = static_cast<u64>(static_cast<float>(src.height) / static_cast<float>(th) * 4096.0f);
  const u64 fx = stepX * x, fy = stepY * y;
  const u32 sx = std::min<u32>(static_cast<u32>(fx >> 12), src.width - 1u), sy = std::min<u32>(static_cast<u32>(fy >> 12), src.height - 1u);
  const u32 sx1 = std::min<u32>(sx + 1, src.width - 1u), sy1 = std::min<u32>(sy + 1, src.height - 1u);
  const u64 wx = fx & 0xFFF, wy = fy & 0xFFF;
  auto channel = [&](u32 (*field)(u16)) {
    const u64 top = field(At(src, sx1, sy)) * wx + field(At(src, sx, sy)) * (4096 - wx);
    const u64 bottom = field(At(src, sx1, sy1)) * wx + field(At(src, sx, sy1)) * (4096 - wx);
    return static_cast<u32>((((top * (4096 - wy)) >> 12) + ((bottom * wy) >> 12)) >> 12);
  };
  return Pack565(channel([](u16 p) { return Red565(p); }), channel([](u16 p) { return Green565(p); }),
                 channel([](u16 p) { return Blue565(p); }));
}

// Enlarging, shrinking and both at once, including the sizes where the
// source rows in use skip, repeat or run into the last row.
TEST(Resize, BilinearMatchesItsRulePixelByPixel) {
  TestRandom rng(11);
  const int sizes[][4] = {{16, 9, 160, 47}, {96, 36, 512, 70}, {40, 30, 17, 11}, {33, 65, 31, 64},
                          {7, 5, 7, 23},    {50, 3, 21, 9},    {9, 50, 9, 1},    {1, 1, 13, 5}};
  for (const auto& z : sizes) {
    Surface src;
    ASSERT_TRUE(src.Create(z[0], z[1]));
    for (int i = 0; i < z[0] * z[1]; ++i) src.pixels[i] = rng.Pixel();
    Surface out;
    ASSERT_TRUE(out.ResizeInto(src, z[2], z[3], 0, ColorKey));
    for (int y = 0; y < z[3]; ++y)
      for (int x = 0; x < z[2]; ++x)
        ASSERT_EQ(At(out, x, y), BilinearFixedAt(src, z[2], z[3], x, y))
            << z[0] << "x" << z[1] << " to " << z[2] << "x" << z[3] << " at " << x << "," << y;
  }
}

TEST(Resize, SameSizeInvalidSizesAndSelfResize) {
  Surface s;
  Make(s, 2, 2, {1, 2, 3, 4});
  u16* before = s.pixels;
  EXPECT_TRUE(s.Resize(2, 2, 0, 0));
  EXPECT_EQ(s.pixels, before);
  for (auto size : {std::pair{0, 5}, std::pair{5, -1}, std::pair{65536, 1}}) {
    EXPECT_FALSE(s.Resize(size.first, size.second, 0, 0));
    EXPECT_EQ(Pixels(s), (std::vector<u16>{1, 2, 3, 4}));
  }
  // Resampling into itself reads a copy, not the freed buffer.
  EXPECT_TRUE(s.ResizeInto(s, 4, 4, ResizeNearest, 0));
  EXPECT_EQ(Pixels(s), (std::vector<u16>{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4}));
  Surface empty, target;
  EXPECT_FALSE(target.ResizeInto(empty, 4, 4, 0, 0));
}

TEST(Resize, KeyAwareHalfSize) {
  const u16 K = ColorKey, A = 0x0840, B = 0x1080;  // A = (1, 2, 0), B = (2, 4, 0)
  struct Case {
    u16 ul, ur, ll, lr;
    u16 expected;
  } cases[] = {
      {A, A, A, A, A},
      {K, K, K, A, K},                        // three keys: key
      {K, K, K, K, K},
      {A, B, A, K, Pack565((1 + 2 + 1 + 1) >> 2, (2 + 4 + 2 + 2) >> 2, 0)},  // lower-left stands in for lower-right
      {K, B, B, K, Pack565((2 + 2 + 2 + 2) >> 2, (4 + 4 + 4 + 4) >> 2, 0) + 0},  // the first key (lower-right) only
      {A, A, K, A, 0},                        // lower-left is key: nothing replaced
  };
  // The last two rows keep a key sample in the average.
  cases[4].expected = Pack565((Red565(K) + 2 + 2 + 2) >> 2, (Green565(K) + 4 + 4 + 4) >> 2, (Blue565(K) + 0 + 0 + 0) >> 2);
  cases[5].expected = Pack565((1 + 1 + Red565(K) + 1) >> 2, (2 + 2 + Green565(K) + 2) >> 2, (Blue565(K)) >> 2);
  for (const Case& c : cases) {
    Surface s;
    Make(s, 2, 2, {c.ul, c.ur, c.ll, c.lr});
    ASSERT_TRUE(s.Resize(1, 1, ResizeKeyAware, K));
    EXPECT_EQ(At(s, 0, 0), c.expected) << std::hex << c.ul << " " << c.ur << " " << c.ll << " " << c.lr;
  }
}

TEST(Resize, FloatBilinearKeepsUniformImagesAndCorners) {
  Surface s;
  MakeFilled(s, 7, 5, 0x8410);
  ASSERT_TRUE(s.Resize(13, 9, ResizeFloat, 0));
  for (u16 p : Pixels(s)) EXPECT_EQ(p, 0x8410);
  Make(s, 2, 1, {0x0000, 0xFFFF});
  ASSERT_TRUE(s.Resize(4, 1, ResizeFloat, 0));
  EXPECT_EQ(At(s, 0, 0), 0x0000);
  EXPECT_EQ(At(s, 2, 0), 0xFFFF);
}

TEST(PowerOfTwoShift, OnlyExactPowersFromTwoTo4096) {
  const struct {
    int n, k;
  } cases[] = {{1, 0}, {2, 1}, {3, 0}, {4, 2}, {64, 6}, {100, 0}, {4096, 12}, {8192, 0}, {0, 0}, {-4, 0}};
  for (const auto& c : cases) EXPECT_EQ(PowerOfTwoShift(c.n), c.k) << c.n;
}

TEST(Dither565, RaisesAChannelAtTheFractionOfPositionsItsLowBitsStandFor) {
  // Red 8 + 4 (half a step): raised on 4 of 8 positions of every row.
  for (int y = 0; y < 8; ++y) {
    int raised = 0;
    for (int x = 0; x < 8; ++x) {
      const u16 p = Dither565(12, 0, 0, x, y);
      EXPECT_TRUE(Red565(p) == 1 || Red565(p) == 2);
      raised += Red565(p) == 2;
    }
    EXPECT_EQ(raised, 4) << y;
  }
  EXPECT_EQ(Dither565(8, 4, 8, 3, 3), Pack565(1, 1, 1));  // no fraction: plain packing
  EXPECT_EQ(Dither565(255, 255, 255, 5, 6), 0xFFFF);      // clamped at the top
  EXPECT_EQ(Dither565(-7, 300, 0, 0, 0), Pack565(0, 63, 0));
}

}  // namespace
