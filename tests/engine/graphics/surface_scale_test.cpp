/*
 * Tests nearest-neighbour scaled blits of 16-bit surfaces: BlitScaled in its opaque, blended and
 * colour-keyed modes, and BlitScaledAdd, which adds with per-channel saturation. MakeCoordinates
 * fills each source pixel with its own position, so a target pixel shows which texel was sampled.
 * RefScaled restates the stepping one pixel at a time: a 16.16 counter in some cases and a float
 * accumulator in the others. The random-scene test compares the library with RefScaled under the
 * scalar SIMD level and the best one available, then restores the default level.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/pixel_rows.h"
#include "engine/graphics/surface.h"
#include "raster_reference.h"
#include "surface_fixture.h"

namespace {

using testing_raster::At;
using testing_raster::Make;
using testing_raster::MakeFilled;
using testing_raster::Pixels;
using testing_raster::TestRandom;

// Each source pixel holds its own column and row: value = row * 256 + column.
void MakeCoordinates(Surface& s, int w, int h) {
  // ASSERT_TRUE inside a helper returns only from the helper, so this must stay void and the
  // calling test keeps running after a failure.
  ASSERT_TRUE(s.Create(w, h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.pixels[y * w + x] = static_cast<u16>(y * 256 + x);
}

TEST(BlitScaled, DoublingTakesEveryColumnTwiceFromColumnZero) {
  Surface src, target;
  MakeCoordinates(src, 10, 10);
  for (u8 alpha : {255, 254}) {  // the 16.16 path and the float path
    MakeFilled(target, 20, 20, 0);
    // Scaling 10 to 20 gives a source step of 0.5, so target column x reads source column x / 2.
    // For example, x = 7 reads column 3.
    target.BlitScaled(src, 0, 0, 20, 20, 0, alpha, false);
    if (alpha == 255) {
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) EXPECT_EQ(At(target, x, y), (y / 2) * 256 + x / 2) << x << "," << y;
    } else {
      // Alpha 254 becomes a blend amount of 254 >> 2 = 63 over the black target. Only the first
      // row is checked; for example, x = 5 reads texel 2.
      for (int x = 0; x < 20; ++x) EXPECT_EQ(At(target, x, 0), Blend565(0, static_cast<u16>(x / 2), 63));
    }
  }
}

TEST(BlitScaled, KeyedSkipsKeyTexelsAndAlphaZeroDrawsNothing) {
  Surface src, target;
  Make(src, 2, 1, {ColorKey, 0x1234});
  MakeFilled(target, 4, 1, 0x5555);
  // Target columns 0 and 1 both map to the key texel, so they keep 0x5555. Columns 2 and 3 take
  // 0x1234.
  target.BlitScaled(src, 0, 0, 4, 1, ColorKey, 255, true);
  EXPECT_EQ(Pixels(target), (std::vector<u16>{0x5555, 0x5555, 0x1234, 0x1234}));
  // With alpha 0 and no key, nothing is drawn and the row is unchanged.
  target.BlitScaled(src, 0, 0, 4, 1, ColorKey, 0, false);
  EXPECT_EQ(Pixels(target), (std::vector<u16>{0x5555, 0x5555, 0x1234, 0x1234}));
  MakeFilled(target, 4, 1, 0x0000);
  // Alpha 128 becomes a blend amount of 128 >> 2 = 32. The key columns stay black.
  target.BlitScaled(src, 0, 0, 4, 1, ColorKey, 128, true);
  EXPECT_EQ(Pixels(target), (std::vector<u16>{0, 0, Blend565(0, 0x1234, 32), Blend565(0, 0x1234, 32)}));
}

TEST(BlitScaled, ClipOnTheLeftStartsFurtherInTheSource) {
  Surface src, target;
  MakeCoordinates(src, 4, 1);
  MakeFilled(target, 8, 1, 0xFFFF);
  // The clip starts at column 3 and the step is 4 / 8 = 0.5, so the source starts at 1.5. Columns
  // 3 to 7 then read source positions 1.5, 2, 2.5, 3 and 3.5, which are texels 1, 2, 2, 3 and 3.
  target.SetClipRect(3, 0, 8, 1);
  target.BlitScaled(src, 0, 0, 8, 1, 0, 255, false);
  EXPECT_EQ(Pixels(target), (std::vector<u16>{0xFFFF, 0xFFFF, 0xFFFF, 1, 2, 2, 3, 3}));
}

TEST(BlitScaled, ExtremeUpscalingNeverReadsPastTheSource) {
  // Millions of float additions of a tiny step: the sum may round up to the
  // width itself; the texel stays the last one (ASan checks the reads).
  Surface src, target;
  MakeCoordinates(src, 3, 2);
  MakeFilled(target, 64, 64, 0);
  for (u8 alpha : {255, 200}) {
    // The clip edge lies 2e9 pixels past the origin, so the start is about 3 * 2e9 / (2e9 + 64),
    // just under the width. Float rounding may reach 3, and the index must still stop at texel 2.
    target.BlitScaled(src, -2000000000, -2000000000, 2000000064, 2000000064, 0, alpha, true);
    target.BlitScaledAdd(src, -2000000000, -2000000000, 2000000064, 2000000064);
  }
  // The step is 3 / 2147483647, so 63 columns advance far less than one texel and every pixel
  // stays on texel 0, whose value is 0.
  target.BlitScaled(src, 0, 0, 2147483647, 2147483647, 0, 255, false);
  EXPECT_EQ(At(target, 63, 63), 0);  // still the first texel
}

TEST(BlitScaledAdd, RowsAboveClipTopStartWithTheMatchingSourceRow) {
  Surface src, target;
  MakeCoordinates(src, 1, 4);  // values 0, 256, 512, 768
  MakeFilled(target, 1, 8, 0);
  // The clip top is row 3 and the step is 0.5, so target rows 3 to 7 read source rows 1, 2, 2, 3
  // and 3.
  target.SetClipRect(0, 3, 1, 8);
  target.BlitScaledAdd(src, 0, 0, 1, 8);  // each source row covers two target rows
  const std::vector<u16> expected = {0, 0, 0, 256, 512, 512, 768, 768};
  EXPECT_EQ(Pixels(target), expected);
  // Black adds nothing; sums saturate per channel.
  Surface flare;
  Make(flare, 2, 1, {0x0000, 0x8410});
  MakeFilled(target, 4, 1, 0x8410);
  // 0x8410 is red 16, green 32, blue 16. Doubled, each channel passes its maximum of 31, 63 and 31
  // and saturates to 0xFFFF.
  target.BlitScaledAdd(flare, 0, 0, 4, 1);
  EXPECT_EQ(Pixels(target), (std::vector<u16>{0x8410, 0x8410, 0xFFFF, 0xFFFF}));
}

// The definitions, one pixel at a time, without any of the library's tables.
void RefScaled(Surface& t, const Surface& src, int x, int y, int w, int h, u16 key, u8 alpha, bool keyed, bool add) {
  // Adding ignores alpha, so alpha 0 returns early only for the blending forms. Zero or negative
  // sizes and missing buffers draw nothing.
  if ((!add && alpha == 0) || w <= 0 || h <= 0 || !src.pixels || !t.pixels) return;
  // Each step is the source size over the target size in float. For example, 10 over 20 gives 0.5.
  const float stepX = static_cast<float>(src.width) / w, stepY = static_cast<float>(src.height) / h;
  // The values are int64 so that x + w and the clip differences cannot overflow int with origins
  // near ±2e9.
  int64_t x0 = x, y0 = y;
  float fx0 = 0, fy0 = 0;
  // Skipped clipped columns move the start by (clipLeft - x) * step in one multiplication rather
  // than one step at a time.
  if (x0 < t.clipLeft) fx0 = static_cast<float>(t.clipLeft - x0) * stepX, x0 = t.clipLeft;
  if (y0 < t.clipTop) fy0 = static_cast<float>(t.clipTop - y0) * stepY, y0 = t.clipTop;
  const int64_t x1 = std::min<int64_t>(static_cast<int64_t>(x) + w, t.clipRight);
  const int64_t y1 = std::min<int64_t>(static_cast<int64_t>(y) + h, t.clipBottom);
  // Columns use the 16.16 counter when adding, or when the blit is opaque and unkeyed. Rows use it
  // only when adding; all other cases use the float accumulator.
  const bool fixed = add || (alpha == 255 && !keyed);
  // An index that rounds up to the size is held at size - 1, so the last texel is read instead of
  // one past the end.
  auto clampTexel = [](int64_t v, int size) { return static_cast<int>(std::min<int64_t>(v, size - 1)); };
  float fy = fy0;
  int64_t fy16 = static_cast<int64_t>(fy0 * 65536.0f);
  // The 16.16 step is truncated once per addition. A step of 0.5 becomes 32768.
  for (int64_t row = y0; row < y1; ++row, fy += stepY, fy16 += static_cast<int64_t>(stepY * 65536.0f)) {
    const int sy = add ? clampTexel(fy16 >> 16, src.height) : clampTexel(static_cast<int64_t>(fy), src.height);
    float fx = fx0;
    int64_t fx16 = static_cast<int64_t>(fx0 * 65536.0f);
    for (int64_t col = x0; col < x1; ++col, fx += stepX, fx16 += static_cast<int64_t>(stepX * 65536.0f)) {
      const int sx = fixed ? clampTexel(fx16 >> 16, src.width) : clampTexel(static_cast<int64_t>(fx), src.width);
      const u16 s = src.pixels[sy * src.width + sx];
      u16& p = t.pixels[row * t.width + col];
      // Adding never checks the key. Keyed texels are skipped. Alpha 255 stores the texel; any
      // other alpha blends with alpha >> 2, which lies in 0 to 63.
      if (add)
        p = AddSat565(p, s);
      else if (keyed && s == key)
        continue;
      else
        p = alpha == 255 ? s : Blend565(p, s, alpha >> 2);
    }
  }
}

TEST(BlitScaled, EqualsItsDefinitionOnRandomScenes) {
  TestRandom rng(1234);
  for (raster::SimdLevel level : {raster::SimdLevel::Scalar, raster::BestSimdLevel()}) {
    // The same scenes run once at the scalar level and once at the best level, so each SIMD path
    // must match the reference.
    raster::UseSimdLevel(level);
    for (int iter = 0; iter < 600; ++iter) {
      Surface src, target, expected;
      testing_raster::RandomSurface(src, rng, 67, 67);
      testing_raster::RandomSurface(target, rng, 67, 67);
      testing_raster::RandomClip(target, rng);
      // expected starts from the same pixels as target, so the library and the reference draw onto
      // equal images.
      testing_raster::CopyWithClip(expected, target);
      // The size ranges start below zero, so empty and negative blits are exercised along with
      // sizes larger than the 67-pixel source.
      const int w = rng.Range(-2, 140), h = rng.Range(-2, 140);
      const int x = rng.Range(-150, target.width + 5), y = rng.Range(-150, target.height + 5);
      const u8 alphas[] = {0, 2, 128, 200, 255, 255};
      const u8 alpha = alphas[rng.Range(0, 5)];
      const bool keyed = rng.Range(0, 1), add = rng.Range(0, 3) == 0;
      if (add) {
        target.BlitScaledAdd(src, x, y, w, h);
      } else {
        target.BlitScaled(src, x, y, w, h, ColorKey, alpha, keyed);
      }
      RefScaled(expected, src, x, y, w, h, ColorKey, alpha, keyed, add);
      ASSERT_EQ(Pixels(target), Pixels(expected)) << "iteration " << iter << " add " << add << " alpha " << int(alpha)
                                                   << " keyed " << keyed << " " << x << "," << y << " " << w << "x" << h;
    }
  }
  // The default level is restored so later tests do not run at the level the loop left set.
  raster::UseSimdLevel(raster::DefaultSimdLevel());
}

}  // namespace
