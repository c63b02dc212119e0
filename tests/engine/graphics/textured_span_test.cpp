/*
 * Tests the row span functions, which sample a 565 texture along [begin, end) with a start
 * coordinate and a per-pixel step. The variants are nearest, fixed-point bilinear with and without
 * key renormalisation, float bilinear forms, a quadrant form and an alpha-map form. The keyed
 * fixed-point forms use 17.15 coordinates, where 1 << 15 is one texel, and the float forms take
 * texel units. LiteralSpanBilinearKeyed restates the keyed bilinear rule, and a random test
 * requires SpanBilinearKeyed to match it bit for bit.
 */
#include "engine/graphics/textured_span.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/graphics/pixel565.h"
#include "surface_fixture.h"

namespace {

// 1 << 14 = 16384. At u = v = kHalf15 each of the four bilinear weights is (16384 * 16384) >> 22 =
// 64.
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
    // The all-key case ends with a weight sum of 0, so the pixel is left untouched and stays 0.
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

// The keyed bilinear span step by step as its rule reads: weights in 1/256,
// samples beyond the edge covered but not kept, renormalisation by
// (32768 / (sum * 128)) * 256 with w' = (s * w) >> 8, channels
// sum((c << 8) * w') >> 16, coverage 256 stores, else blends coverage / 4.
void LiteralSpanBilinearKeyed(u16* t, int n, const SpanTexture& tex, i32 u, i32 v, i32 du, i32 dv, u16 key) {
  // u and v are stepped in unsigned arithmetic, so wrapping is well defined instead of signed
  // overflow.
  for (int i = 0; i < n; ++i, u = static_cast<i32>(static_cast<u32>(u) + static_cast<u32>(du)),
           v = static_cast<i32>(static_cast<u32>(v) + static_cast<u32>(dv))) {
    // A negative coordinate reads texel 0 with fraction 0. Past the far edge the texel is held at
    // the last one, but the fraction is kept.
    const i32 uu = std::max(u, 0), vv = std::max(v, 0);
    const int X = std::min(uu >> 15, tex.width - 1), Y = std::min(vv >> 15, tex.height - 1);
    const u32 fu = uu & 0x7FFF, fv = vv & 0x7FFF;
    const int xs[4] = {X, X, X + 1, X + 1}, ys[4] = {Y, Y + 1, Y, Y + 1};
    // Each product is in units of 2^30, and >> 22 turns it into 1/256. At fu = fv = 0 the first
    // weight is 256 and the others are 0.
    const u32 ws[4] = {((32768 - fv) * (32768 - fu)) >> 22, ((32768 - fu) * fv) >> 22, ((32768 - fv) * fu) >> 22,
                       (fv * fu) >> 22};
    u32 coverage = 0, sum = 0, kept = 0;
    u16 p[4];
    u32 w[4];
    for (int k = 0; k < 4; ++k) {
      // A neighbour beyond the edge adds coverage but no colour. So on a 1 x 1 texture the
      // coverage still reaches 256 and the pixel is stored, not blended.
      if (xs[k] >= tex.width || ys[k] >= tex.height) {
        coverage += 64;
        continue;
      }
      const u16 s = tex.pixels[ys[k] * tex.width + xs[k]];
      if (s == key) continue;
      p[kept] = s;
      w[kept++] = ws[k];
      coverage += 64;
      sum += ws[k];
    }
    // If every sample was a key, or every kept weight truncated to 0, the pixel is left as it was.
    if (sum == 0) continue;
    if (kept < 4) {
      // The division is integer first. A sum of 192 gives 32768 / 24576 = 1, so there is no gain;
      // a sum of 128 gives a factor of 2.
      const u32 scale = (32768 / (sum * 128)) * 256;
      for (u32 k = 0; k < kept; ++k) w[k] = (scale * w[k]) >> 8;
    }
    u32 r = 0, g = 0, b = 0;
    for (u32 k = 0; k < kept; ++k) {
      // Each channel is placed at c << 8. Weights summing to 256 then bring the total to c << 16,
      // which >> 16 turns back into c.
      r += ((p[k] >> 3) & 0x1F00) * w[k];
      g += ((p[k] & 0x07E0) * 8) * w[k];
      b += ((p[k] & 31) << 8) * w[k];
    }
    const u16 value = Pack565(r >> 16, g >> 16, b >> 16);
    // Coverage / 4 maps 64 to 192 onto the 16 to 48 blend amounts. Only coverage 256 stores
    // directly.
    t[i] = coverage == 256 ? value : Blend565(t[i], value, coverage >> 2);
  }
}

TEST(SpanBilinearKeyed, EqualsTheLiteralRuleOnRandomSpans) {
  testing_raster::TestRandom rng(1108);
  for (int iter = 0; iter < 2000; ++iter) {
    const int w = rng.Range(1, 9), h = rng.Range(1, 9), n = rng.Range(0, 40);
    std::vector<u16> texels(static_cast<size_t>(w) * h);
    for (u16& p : texels) p = rng.Range(0, 2) ? rng.Pixel() : ColorKey;
    const SpanTexture tex{texels.data(), w, h};
    std::vector<u16> a(n), b(n);
    for (int i = 0; i < n; ++i) a[i] = b[i] = rng.Pixel();
    // Coordinates range below 0 and up to one texel past the texture, so clamping and edge
    // neighbours are hit. n may be 0, which is an empty span.
    const i32 u = rng.Range(-40000, (w + 1) * 32768), v = rng.Range(-40000, (h + 1) * 32768);
    const i32 du = rng.Range(-40000, 40000), dv = rng.Range(-40000, 40000);
    SpanBilinearKeyed(a.data(), a.data() + n, tex, u, v, du, dv, ColorKey);
    LiteralSpanBilinearKeyed(b.data(), n, tex, u, v, du, dv, ColorKey);
    ASSERT_EQ(a, b) << "iteration " << iter;
  }
}

TEST(SpanVariants, NearestSkipsKeyAndFixedFormIsNotRenormalised) {
  const std::vector<u16> texels = {0x1111, ColorKey, 0x2222, 0x3333};
  const SpanTexture tex{texels.data(), 2, 2};
  u16 row[4] = {9, 9, 9, 9};
  // SpanNearest takes 16.16 coordinates, as the 1 << 16 call below shows. Steps of 1 << 15 are
  // half a texel.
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
  // Without renormalisation two weights of 64 give red (31 * 128) >> 8 = 15 at coverage 128. The
  // keyed form doubles the weights and keeps full red.
  EXPECT_EQ(fixed, Blend565(0, Pack565(15, 0, 0), 32));  // half the weight left out
  EXPECT_EQ(keyed, Blend565(0, red, 32));
}

TEST(SpanVariants, FloatFormsSampleTheSameWay) {
  const u16 blue = Pack565(0, 0, 31);
  const std::vector<u16> uniform = {blue, blue, blue, blue};
  const SpanTexture tex{uniform.data(), 2, 2};
  u16 a = 0, b = 0, c = 0, d = 0;
  // The float forms take texel units. A uniform texture gives the same colour whatever the
  // weights.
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
  // Only the renormalised form restores full blue. The plain form keeps half weight, giving 15,
  // and both blend by 32.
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
  // Only column 0 of the opacity map is opaque, so half of the four neighbours count. Toward white
  // this gives a blend of (63 + 63) / 4 = 31.
  SpanBilinearAlphaMap(&t, &t + 1, tex, opacity.data(), kHalf15, kHalf15, 0, 0);
  EXPECT_EQ(t, Blend565(0, white, (63 + 63) / 4));
  u16 none = 0x1234;
  const std::vector<u16> clear = {0, 0, 0, 0};
  // When every opacity texel is 0, the pixel is untouched.
  SpanBilinearAlphaMap(&none, &none + 1, tex, clear.data(), 0, 0, 0, 0);
  EXPECT_EQ(none, 0x1234);
}

}  // namespace
