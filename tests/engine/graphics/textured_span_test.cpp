#include "engine/graphics/textured_span.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/pixel565.h"

namespace {

constexpr i32 kHalf15 = 1 << 14;  // half a texel in 17.15

TEST(SpanBilinearKeyed, WeightsRenormalisationAndCoverage) {
  const u16 red = Pack565(31, 0, 0);
  struct Case {
    const char* what;
    std::vector<u16> texels;  // 2 x 2
    i32 u, v;
    u16 expected;  // over a black target
  } cases[] = {
      {"on a texel: weight 256, full coverage", {red, red, red, red}, 0, 0, red},
      {"uniform area between texels is not darkened", {red, red, red, red}, kHalf15, kHalf15, red},
      {"all key: untouched", {ColorKey, ColorKey, ColorKey, ColorKey}, kHalf15, kHalf15, 0x0000},
      // One key sample: three weights of 64 scaled by 256 / 192 -> 1 (no gain), coverage 192 -> blend 48.
      {"one key sample", {red, red, red, ColorKey}, kHalf15, kHalf15, Blend565(0, Pack565((31u * 192) >> 8, 0, 0), 48)},
      // Two key samples: two weights of 64 scaled by 2, coverage 128 -> blend 32.
      {"two key samples", {red, ColorKey, red, ColorKey}, kHalf15, kHalf15, Blend565(0, red, 32)},
  };
  for (const Case& c : cases) {
    u16 t = 0;
    const SpanTexture tex{c.texels.data(), 2, 2};
    SpanBilinearKeyed(&t, &t + 1, tex, c.u, c.v, 0, 0, ColorKey);
    EXPECT_EQ(t, c.expected) << c.what;
  }
}

TEST(SpanBilinearKeyed, NeighboursBeyondTheEdgeCountAsCoveredAndCoordinatesAreLimited) {
  const u16 green = Pack565(0, 63, 0);
  const std::vector<u16> texels = {green};
  const SpanTexture tex{texels.data(), 1, 1};
  u16 row[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  // A 1 x 1 texture: the three other neighbours lie beyond and count as
  // covered, so every pixel is stored (a blend would keep some white).
  // Coordinates far outside are limited to the one texel.
  SpanBilinearKeyed(row, row + 4, tex, -100000, 3 << 15, 1 << 20, -(1 << 20), ColorKey);
  EXPECT_EQ(row[0], green);  // on the texel: weight 256
  for (u16 p : row) {
    EXPECT_EQ(p & 0xF81F, 0) << std::hex << p;
    EXPECT_GE(Green565(p), 56u) << std::hex << p;  // the kept weight scaled by a whole factor
  }
}

TEST(SpanVariants, NearestSkipsKeyAndFixedFormIsNotRenormalised) {
  const std::vector<u16> texels = {0x1111, ColorKey, 0x2222, 0x3333};
  const SpanTexture tex{texels.data(), 2, 2};
  u16 row[4] = {9, 9, 9, 9};
  SpanNearest(row, row + 4, tex, 0, 0, 1 << 15, 1 << 15);  // texels (0,0), (0,0), (1,1), (1,1)
  EXPECT_EQ(row[0], 0x1111);
  EXPECT_EQ(row[2], 0x3333);
  u16 left[2] = {9, 9};
  SpanNearest(left, left + 2, tex, 1 << 16, 0, 0, 0);  // the key texel: skipped
  EXPECT_EQ(left[0], 9);
  const u16 red = Pack565(31, 0, 0);
  const std::vector<u16> half = {red, ColorKey, red, ColorKey};
  const SpanTexture halfTex{half.data(), 2, 2};
  u16 fixed = 0, keyed = 0;
  SpanBilinearFixed(&fixed, &fixed + 1, halfTex, kHalf15, kHalf15, 0, 0);
  SpanBilinearKeyed(&keyed, &keyed + 1, halfTex, kHalf15, kHalf15, 0, 0, ColorKey);
  EXPECT_EQ(fixed, Blend565(0, Pack565(15, 0, 0), 32));  // half the weight left out
  EXPECT_EQ(keyed, Blend565(0, red, 32));
}

TEST(SpanVariants, FloatFormsSampleTheSameWay) {
  const u16 blue = Pack565(0, 0, 31);
  const std::vector<u16> uniform = {blue, blue, blue, blue};
  const SpanTexture tex{uniform.data(), 2, 2};
  u16 a = 0, b = 0, c = 0, d = 0;
  SpanBilinearFloat(&a, &a + 1, tex, 0.5f, 0.5f, 0, 0);
  SpanBilinearFloatRenormalised(&b, &b + 1, tex, 0.5f, 0.5f, 0, 0);
  SpanBilinearPlain(&c, &c + 1, tex, 0.5f, 0.5f, 0, 0);
  SpanBilinearQuadrant(&d, &d + 1, tex, 1.0f, 1.0f, 0, 0);
  EXPECT_EQ(a, blue);
  EXPECT_EQ(b, blue);
  EXPECT_EQ(c, blue);
  EXPECT_EQ(d, blue);
  const std::vector<u16> keyedHalf = {blue, ColorKey, blue, ColorKey};
  const SpanTexture keyedTex{keyedHalf.data(), 2, 2};
  u16 plainKeyed = 0, renormalised = 0;
  SpanBilinearFloat(&plainKeyed, &plainKeyed + 1, keyedTex, 0.5f, 0.5f, 0, 0);
  SpanBilinearFloatRenormalised(&renormalised, &renormalised + 1, keyedTex, 0.5f, 0.5f, 0, 0);
  EXPECT_EQ(plainKeyed, Blend565(0, Pack565(0, 0, 15), 32));
  EXPECT_EQ(renormalised, Blend565(0, blue, 32));
  // Quadrant: at a texel's centre the texel itself.
  const std::vector<u16> ramp = {Pack565(0, 0, 0), Pack565(0, 0, 30), Pack565(0, 0, 10), Pack565(0, 0, 20)};
  const SpanTexture rampTex{ramp.data(), 2, 2};
  u16 q = 0;
  SpanBilinearQuadrant(&q, &q + 1, rampTex, 1.5f, 0.5f, 0, 0);
  EXPECT_EQ(q, Pack565(0, 0, 30));
}

TEST(SpanVariants, AlphaMapUsesTheCompanionGreenAsOpacity) {
  const u16 white = 0xFFFF;
  const std::vector<u16> texels = {white, white, white, white};
  const std::vector<u16> opacity = {Pack565(0, 63, 0), 0, Pack565(0, 63, 0), 0};
  const SpanTexture tex{texels.data(), 2, 2};
  u16 t = 0;
  SpanBilinearAlphaMap(&t, &t + 1, tex, opacity.data(), kHalf15, kHalf15, 0, 0);
  EXPECT_EQ(t, Blend565(0, white, (63 + 63) / 4));
  u16 none = 0x1234;
  const std::vector<u16> clear = {0, 0, 0, 0};
  SpanBilinearAlphaMap(&none, &none + 1, tex, clear.data(), 0, 0, 0, 0);
  EXPECT_EQ(none, 0x1234);
}

}  // namespace
