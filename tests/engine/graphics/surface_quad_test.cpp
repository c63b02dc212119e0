/*
 * Tests rotated-sprite drawing, both nearest-texel and smooth, and FillQuad on Surface. MakeSprite
 * fills a sprite in which each pixel encodes its own row and column, so a destination pixel shows
 * which texel was sampled. Expected images come from hand-traced texel indices, or from the same
 * call drawn unturned or unclipped, or from a blank buffer for degenerate input. A randomised test
 * relies on AddressSanitizer to catch texel reads outside the sprite. As used here, BlitRotated
 * takes the destination pivot, the sprite pivot, cosine, sine, scale, alpha and the key colour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/graphics/surface.h"
#include "surface_fixture.h"

namespace {

using testing_raster::At;
using testing_raster::MakeFilled;
using testing_raster::Pixels;

// 4 x 4 sprite whose pixels name their texel: row * 16 + column + 1.
void MakeSprite(Surface& s, int w = 4, int h = 4) {
  // ASSERT_TRUE inside a void helper only returns from the helper; the calling test carries on.
  // The +1 keeps every value non-zero so it differs from the 0 background.
  ASSERT_TRUE(s.Create(w, h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.pixels[y * w + x] = static_cast<u16>(y * 16 + x + 1);
}

TEST(BlitRotated, IdentityNeverReachesTheLastTexel) {
  Surface sprite, s;
  MakeSprite(sprite);
  MakeFilled(s, 8, 8, 0);
  s.BlitRotated(sprite, 2, 3, 0, 0, 1.0f, 0.0f, 1.0f, 255, ColorKey);
  // (w - 1) / w texel per pixel: columns and rows 0, 0, 1, 2.
  const int texel[4] = {0, 0, 1, 2};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 2 && x < 6 && y >= 3 && y < 7;
      // Example: pixel (3, 4) maps to texel column texel[1] = 0 and row texel[1] = 0, giving 0 *
      // 16 + 0 + 1 = 1.
      const u16 expected = inside ? static_cast<u16>(texel[y - 3] * 16 + texel[x - 2] + 1) : 0;
      EXPECT_EQ(At(s, x, y), expected) << x << "," << y;
    }
}

TEST(BlitRotated, HalfTurnMirrorsAboutThePivotWithNegativeSteps) {
  Surface sprite, s;
  MakeSprite(sprite);
  MakeFilled(s, 12, 12, 0);
  // Cosine -1 turns the sprite half a turn about destination (10, 10), so it fills 6 to 9; pixel
  // (6, 6) shows texel (3, 3), which is 3 * 16 + 3 + 1 = 52.
  s.BlitRotated(sprite, 10, 10, 0, 0, -1.0f, 0.0f, 1.0f, 255, ColorKey);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= 6 && x < 10 && y >= 6 && y < 10;
      const u16 expected = inside ? static_cast<u16>((3 - (y - 6)) * 16 + (3 - (x - 6)) + 1) : 0;
      EXPECT_EQ(At(s, x, y), expected) << x << "," << y;
    }
}

TEST(BlitRotated, AlphaAndKey) {
  Surface sprite, s;
  MakeFilled(sprite, 4, 4, 0xFFFF);
  sprite.pixels[0] = ColorKey;
  MakeFilled(s, 4, 4, 0);
  // Alpha 0 makes BlitRotated draw nothing.
  s.BlitRotated(sprite, 0, 0, 0, 0, 1.0f, 0.0f, 1.0f, 0, ColorKey);
  EXPECT_EQ(Pixels(s), std::vector<u16>(16, 0));
  s.BlitRotated(sprite, 0, 0, 0, 0, 1.0f, 0.0f, 1.0f, 128, ColorKey);
  // Texel (0,0) is key and covers pixels (0..1, 0..1); the rest blend at 32.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(s, x, y), (x < 2 && y < 2) ? 0 : 0x7BEF) << x << "," << y;
}

TEST(BlitRotated, RowsAboveAndBelowTheClipAreCutWithoutShifting) {
  Surface sprite;
  MakeSprite(sprite, 16, 16);
  for (float angle : {0.0f, 0.5f, 1.3f, 2.9f}) {
    Surface whole, clipped;
    MakeFilled(whole, 40, 40, 0);
    MakeFilled(clipped, 40, 40, 0);
    // Only rows 17 to 24 remain, across the full width.
    clipped.SetClipRect(0, 17, 40, 25);
    const float c = std::cos(angle), sn = std::sin(angle);
    whole.BlitRotated(sprite, 20, 20, 8, 8, c, sn, 1.7f, 255, ColorKey);
    clipped.BlitRotated(sprite, 20, 20, 8, 8, c, sn, 1.7f, 255, ColorKey);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        ASSERT_EQ(At(clipped, x, y), (y >= 17 && y < 25) ? At(whole, x, y) : 0) << angle << " " << x << "," << y;
  }
}

TEST(BlitRotated, DegenerateAndNonFiniteInputsDrawNothing) {
  Surface sprite, s;
  MakeSprite(sprite);
  MakeFilled(s, 16, 16, 0);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const struct {
    float cos, sin, scale;
  } cases[] = {{1, 0, 0}, {nan, 0, 1}, {1, nan, 1}, {1, 0, nan}, {inf, 0, 1}, {1, 0, inf}, {1, 0, 1e12f}, {0, 0, 1}};
  for (const auto& c : cases) {
    s.BlitRotated(sprite, 8, 8, 2, 2, c.cos, c.sin, c.scale, 255, ColorKey);
    s.BlitRotatedSmooth(sprite, 8, 8, 2, 2, c.cos, c.sin, c.scale, 255, ColorKey);
  }
  EXPECT_EQ(Pixels(s), std::vector<u16>(256, 0));
  // Tiny scales make slivers with huge gradients: no overflow, texels stay inside.
  s.BlitRotated(sprite, 8, 8, 2, 2, 0.7f, 0.7f, 1e-6f, 255, ColorKey);
  // A sprite pivot of plus or minus 2e9 has no expectation; the call only has to return without
  // reading outside the sprite.
  s.BlitRotated(sprite, 8, 8, -2000000000, 2000000000, 1.0f, 0.0f, 1.0f, 255, ColorKey);
  Surface empty;
  // An empty source and an empty destination are both accepted; nothing is checked afterwards.
  s.BlitRotated(empty, 8, 8, 0, 0, 1, 0, 1, 255, ColorKey);
  empty.BlitRotated(sprite, 0, 0, 0, 0, 1, 0, 1, 255, ColorKey);
}

TEST(BlitRotated, EdgeOfVanishingHeightCoversTheRowItCrosses) {
  // A turn of sin 1e-40 about the middle of the top edge: corners 0 and 1 lie
  // at y -2e-40 and 2e-40, so 1 / (edge height) overflows. Row 0 crosses
  // that edge half way, at x 8; the rows below are those of the unturned
  // sprite.
  Surface sprite;
  MakeSprite(sprite);
  for (bool smooth : {false, true}) {
    Surface sliver, unturned;
    MakeFilled(sliver, 16, 8, 0);
    MakeFilled(unturned, 16, 8, 0);
    if (smooth) {
      sliver.BlitRotatedSmooth(sprite, 8, 0, 2, 0, 1.0f, 1e-40f, 1.0f, 255, ColorKey);
      unturned.BlitRotatedSmooth(sprite, 8, 0, 2, 0, 1.0f, 0.0f, 1.0f, 255, ColorKey);
    } else {
      sliver.BlitRotated(sprite, 8, 0, 2, 0, 1.0f, 1e-40f, 1.0f, 255, ColorKey);
      unturned.BlitRotated(sprite, 8, 0, 2, 0, 1.0f, 0.0f, 1.0f, 255, ColorKey);
    }
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) {
        // Only row 0 from x 8 rightwards stays blank in the sliver; every other pixel matches the
        // unturned drawing.
        const u16 expected = y > 0 || x < 8 ? At(unturned, x, y) : 0;
        EXPECT_EQ(At(sliver, x, y), expected) << "smooth " << smooth << " at " << x << "," << y;
      }
  }
}

TEST(BlitRotated, RandomTurnsKeepEveryTexelInsideTheSource) {
  // ASan reports any read before or past the sprite; odd sizes avoid the
  // power-of-two path, even ones use it.
  testing_raster::TestRandom rng(99);
  for (int iter = 0; iter < 300; ++iter) {
    Surface sprite, s;
    // Sizes from 1 to 40 mix odd and even widths and heights.
    ASSERT_TRUE(sprite.Create(rng.Range(1, 40), rng.Range(1, 40)));
    for (int i = 0; i < sprite.width * sprite.height; ++i) sprite.pixels[i] = rng.Pixel();
    MakeFilled(s, 64, 64, 0);
    // Random tenths of a degree from 0 to 360, converted to radians by multiplying by pi / 180.
    const float angle = static_cast<float>(rng.Range(0, 3600)) / 10.0f * 0.017453292f;
    const float scale = static_cast<float>(rng.Range(1, 400)) / 100.0f;
    const int px = rng.Range(-10, 50), py = rng.Range(-10, 50);
    s.BlitRotated(sprite, rng.Range(-20, 80), rng.Range(-20, 80), px, py, std::cos(angle), std::sin(angle), scale,
                  static_cast<u8>(rng.Range(1, 255)), ColorKey);
    s.BlitRotatedSmooth(sprite, rng.Range(-20, 80), rng.Range(-20, 80), px, py, std::cos(angle), std::sin(angle),
                        scale, 255, ColorKey);
  }
}

TEST(BlitRotatedSmooth, ALonePixelBecomesASoftSpotWithoutKeyColour) {
  Surface sprite, s;
  MakeFilled(sprite, 5, 5, ColorKey);
  sprite.pixels[2 * 5 + 2] = 0x07E0;  // pure green among key pixels
  MakeFilled(s, 20, 20, 0);
  // A scale of 3 magnifies the single green texel, so the smooth filter spreads it over several
  // pixels.
  s.BlitRotatedSmooth(sprite, 5, 5, 0, 0, 1.0f, 0.0f, 3.0f, 255, ColorKey);
  int touched = 0;
  for (u16 p : Pixels(s)) {
    if (p == 0) continue;
    ++touched;
    EXPECT_EQ(p & 0xF81F, 0) << std::hex << p;  // no red or blue from the key
    EXPECT_LT(Green565(p), 63) << std::hex << p;  // partial coverage: blended
  }
  // More than one touched pixel shows that the coverage was spread rather than copied to a single
  // pixel.
  EXPECT_GT(touched, 1);
}

TEST(BlitRotatedSmooth, UnturnedFirstPixelCopiesAndSurfaceBoundsApply) {
  Surface sprite, s;
  MakeFilled(sprite, 4, 4, 0x1234);
  MakeFilled(s, 10, 10, 0);
  s.SetClipRect(5, 5, 6, 6);  // ignored: surface bounds
  // Unlike BlitRotated, this smooth call at alpha 0 still writes the sprite's colour.
  s.BlitRotatedSmooth(sprite, 2, 2, 0, 0, 1.0f, 0.0f, 1.0f, 0, ColorKey);
  EXPECT_EQ(At(s, 2, 2), 0x1234);  // weight 256 on texel (0, 0), all neighbours present
  EXPECT_NE(At(s, 3, 3), 0);
  // (6, 6) lies past the sprite's 4 x 4 footprint from (2, 2) and stays 0.
  EXPECT_EQ(At(s, 6, 6), 0);
}

TEST(FillQuad, ClockwiseFillsAndAnticlockwiseGivesEmptyRows) {
  Surface s;
  MakeFilled(s, 10, 10, 0);
  // Corners run clockwise on screen (y grows downward); the right and bottom edges are exclusive,
  // so columns 2 to 5 and rows 2 to 4 are filled.
  s.FillQuad(2, 2, 6, 2, 6, 5, 2, 5, 1, 255);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(At(s, x, y), (x >= 2 && x < 6 && y >= 2 && y < 5) ? 1 : 0) << x << "," << y;
  MakeFilled(s, 10, 10, 0);
  // The same rectangle with its corners listed the other way round produces no pixels.
  s.FillQuad(2, 2, 2, 5, 6, 5, 6, 2, 1, 255);
  EXPECT_EQ(Pixels(s), std::vector<u16>(100, 0));
  // Alpha 0 draws nothing.
  s.FillQuad(2, 2, 6, 2, 6, 5, 2, 5, 1, 0);
  s.FillQuad(-2000000000, -2000000000, 2000000000, -2000000000, 2000000000, 2000000000, -2000000000, 2000000000, 1,
             255);  // too far out for float pixels: nothing
  EXPECT_EQ(Pixels(s), std::vector<u16>(100, 0));
  s.FillQuad(-5, -5, 100, -5, 100, 100, -5, 100, 7, 255);  // partly outside: cut to the surface
  EXPECT_EQ(Pixels(s), std::vector<u16>(100, 7));
}

}  // namespace
