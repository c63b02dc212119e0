/*
 * Pins down the surface blit rules with small hand-worked cases: the blend-mode table, the alpha
 * cut-offs, color keys, mask-then-OR, the green-threshold mask, and nine-slice frame tiling. Each
 * test builds tiny surfaces, runs one operation and compares every pixel, so any change to a rule
 * shows up as a specific failing case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/surface.h"
#include "surface_fixture.h"

namespace {

using testing_raster::At;
using testing_raster::Make;
using testing_raster::MakeFilled;
using testing_raster::Pixels;

// Runs one blend mode on a single pair of pixels through a 1x1 blit and returns the resulting
// target pixel.
u16 BlendOne(u16 t, u16 s, int mode) {
  Surface src, target;
  Make(src, 1, 1, {s});
  Make(target, 1, 1, {t});
  target.BlitBlend(src, 0, 0, mode);
  return At(target, 0, 0);
}

TEST(BlitBlend, ModeTable) {
  struct Case {
    const char* what;
    u16 t, s;
    int mode;
    u16 expected;
  } cases[] = {
      {"add saturates", 0x8410, 0x8410, BlendAdd, 0xFFFF},
      {"add of 0 keeps", 0x1234, 0x0000, BlendAdd, 0x1234},
      {"subtract clamps", 0x0821, 0x1042, BlendSubtract, 0x0000},
      {"subtract", 0xFFFF, 0x0821, BlendSubtract, 0xF7DE},
      {"and of 0 clears", 0x1234, 0x0000, BlendAnd, 0x0000},
      {"and", 0xFFFF, 0x1234, BlendAnd, 0x1234},
      {"or", 0x1200, 0x0034, BlendOr, 0x1234},
      {"xor", 0xFFFF, 0x0F0F, BlendXor, 0xF0F0},
      {"xor of 0 keeps", 0x1234, 0x0000, BlendXor, 0x1234},
      {"not of 0 writes white", 0x1234, 0x0000, BlendNot, 0xFFFF},
      {"not ignores the target", 0x0000, 0xF0F0, BlendNot, 0x0F0F},
      {"reverse subtract of 0 keeps", 0x1234, 0x0000, BlendReverseSubtract, 0x1234},
      {"reverse subtract s - t", 0x0821, 0xFFFF, BlendReverseSubtract, 0xF7DE},
      {"green 31 subtracts s - t", 0x0000, 0x03E0, BlendAddOrSubtract, 0x03E0},
      {"green 31 subtracts, clamped", 0x07E0, 0x03E0, BlendAddOrSubtract, 0x0000},
      {"green 32 adds", 0x0020, 0x0400, BlendAddOrSubtract, 0x0420},
      {"black source turns the target black", 0xFFFF, 0x0000, BlendAddOrSubtract, 0x0000},
      {"unknown mode 8 draws nothing", 0x1234, 0xFFFF, 8, 0x1234},
      {"unknown mode -1 draws nothing", 0x1234, 0xFFFF, -1, 0x1234},
  };
  for (const Case& c : cases) EXPECT_EQ(BlendOne(c.t, c.s, c.mode), c.expected) << c.what;
}

TEST(BlitAlpha, ConstantOpacity) {
  struct Case {
    u8 alpha;
    u16 expected;  // white over black
  } cases[] = {{0, 0x0000}, {2, 0x0000}, {3, 0x0000}, {4, Blend565(0, 0xFFFF, 1)}, {128, 0x7BEF},
               {254, 0xF7DE}, {255, 0xFFFF}};
  for (const Case& c : cases) {
    Surface src, target;
    MakeFilled(src, 2, 2, 0xFFFF);
    MakeFilled(target, 2, 2, 0);
    target.BlitAlpha(src, 0, 0, c.alpha);
    EXPECT_EQ(Pixels(target), std::vector<u16>(4, c.expected)) << int(c.alpha);
  }
}

TEST(BlitKeyed, KeyPixelsLeaveTheTargetAndAlpha255EqualsPlainKeyed) {
  Surface src;
  Make(src, 3, 2, {ColorKey, 0x1234, ColorKey, 0x0000, ColorKey, 0xFFFF});
  Surface keyed, alphaKeyed;
  MakeFilled(keyed, 5, 3, 0x5555);
  MakeFilled(alphaKeyed, 5, 3, 0x5555);
  keyed.BlitKeyed(src, 1, 1, ColorKey);
  alphaKeyed.BlitAlphaKeyed(src, 1, 1, 255, ColorKey);
  EXPECT_EQ(Pixels(keyed), Pixels(alphaKeyed));
  EXPECT_EQ(Pixels(keyed), (std::vector<u16>{0x5555, 0x5555, 0x5555, 0x5555, 0x5555,  //
                                             0x5555, 0x5555, 0x1234, 0x5555, 0x5555,  //
                                             0x5555, 0x0000, 0x5555, 0xFFFF, 0x5555}));
  // Alphas 0 and 2 both become 0 after the shift, so the target keeps its fill.
  for (u8 alpha : {0, 2}) {
    MakeFilled(alphaKeyed, 5, 3, 0x5555);
    alphaKeyed.BlitAlphaKeyed(src, 1, 1, alpha, ColorKey);
    EXPECT_EQ(Pixels(alphaKeyed), std::vector<u16>(15, 0x5555)) << int(alpha);
  }
  MakeFilled(alphaKeyed, 3, 2, 0x0000);
  alphaKeyed.BlitAlphaKeyed(src, 0, 0, 128, ColorKey);
  // Key pixels keep the black target. 0x1234 is blended at 128 >> 2 = 32, and white at that level
  // gives 0x7BEF.
  EXPECT_EQ(Pixels(alphaKeyed), (std::vector<u16>{0, Blend565(0, 0x1234, 32), 0, 0, 0, 0x7BEF}));
}

TEST(BlitAndOr, MasksThenOrsAndClipsWithoutShifting) {
  Surface color, mask;
  Make(color, 3, 1, {0x0000, 0x00F0, 0x0F00});
  Make(mask, 3, 1, {0xFFFF, 0xFF00, 0x0000});
  Surface whole;
  MakeFilled(whole, 5, 1, 0x1234);
  whole.BlitAndOr(color, mask, 1, 0);
  // Traced per pixel: 0xFFFF & 0x1234 | 0 gives 0x1234, 0xFF00 & 0x1234 | 0x00F0 gives 0x12F0, and
  // 0 & 0x1234 | 0x0F00 gives 0x0F00.
  EXPECT_EQ(Pixels(whole), (std::vector<u16>{0x1234, 0x1234, 0x12F0, 0x0F00, 0x1234}));
  // Partly left of the clip: the visible pixels are the same as unclipped.
  Surface clipped;
  MakeFilled(clipped, 5, 1, 0x1234);
  clipped.SetClipRect(2, 0, 5, 1);
  clipped.BlitAndOr(color, mask, 1, 0);
  EXPECT_EQ(Pixels(clipped), Pixels(whole));
  Surface partLeft;
  MakeFilled(partLeft, 2, 1, 0x1234);
  // At dstX -1 the first source column falls off the left edge, and columns 1 and 2 land on target
  // columns 0 and 1.
  partLeft.BlitAndOr(color, mask, -1, 0);
  EXPECT_EQ(Pixels(partLeft), (std::vector<u16>{0x12F0, 0x0F00}));
  // A mask of another size is not read at all.
  Surface small;
  Make(small, 2, 1, {0, 0});
  // The mask is 2x1 while the color image is 3x1, so the target stays unchanged.
  whole.BlitAndOr(color, small, 0, 0);
  EXPECT_EQ(At(whole, 0, 0), 0x1234);
}

TEST(ApplyGreenMask, GreenBelow43ClearsAndSizeMismatchFails) {
  Surface image, mask;
  Make(image, 3, 1, {0x1111, 0x2222, 0x3333});
  // The green field is (p >> 5) & 63: 0x0560 gives 43, 0x0540 gives 42, and 0xFFFF gives 63.
  Make(mask, 3, 1, {0x0560, 0x0540, 0xFFFF});  // green 43 keeps, 42 clears
  image.SetClipRect(0, 0, 1, 1);                 // the clip is not used
  EXPECT_TRUE(image.ApplyGreenMask(mask));
  EXPECT_EQ(Pixels(image), (std::vector<u16>{0x1111, 0x0000, 0x3333}));
  Surface other;
  Make(other, 2, 1, {0, 0});
  EXPECT_FALSE(image.ApplyGreenMask(other));
  EXPECT_EQ(Pixels(image), (std::vector<u16>{0x1111, 0x0000, 0x3333}));
}

// Paints the source index of every frame pixel so the pieces can be read back.
void MakeNumbered(Surface& s, int w, int h) {
  ASSERT_TRUE(s.Create(w, h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.pixels[y * w + x] = static_cast<u16>(y * 256 + x + 1);
}

TEST(BlitFrame, ThirtyPixelImageOverAHundredByFifty) {
  Surface src, target;
  MakeNumbered(src, 30, 30);
  MakeFilled(target, 100, 50, 0);
  target.BlitFrame(src, 0, 0, 100, 50, 255, ColorKey, false, 0, 0);
  // Top row: corner columns 0..9, edges repeated from x 10 to 89, corner at 90.
  for (int x = 0; x < 100; ++x) {
    // A 30-pixel source splits into a 10-pixel corner, a 10-pixel edge and a 10-pixel corner. For
    // example, x = 25 reads source column 10 + 15 % 10 = 15.
    const int sx = x < 10 ? x : (x >= 90 ? 20 + (x - 90) : 10 + (x - 10) % 10);
    EXPECT_EQ(At(target, x, 0), sx + 1) << x;
  }
  // Left column: corner rows 0..9, the edge from row 10 to 39, corner at 40.
  for (int y = 0; y < 50; ++y) {
    // Rows follow the same split; at 50 high the bottom corner starts at row 40.
    const int sy = y < 10 ? y : (y >= 40 ? 20 + (y - 40) : 10 + (y - 10) % 10);
    EXPECT_EQ(At(target, 0, y), sy * 256 + 1) << y;
  }
  // Both x = 55 and y = 25 map to source 15, so the pixel is 15 * 256 + 15 + 1.
  EXPECT_EQ(At(target, 55, 25), (10 + 5) * 256 + 10 + 5 + 1);  // the centre, repeated
}

TEST(BlitFrame, LastRepeatIsCutAtTheRightCorner) {
  Surface src, target;
  MakeNumbered(src, 30, 30);
  MakeFilled(target, 45, 30, 0);
  target.BlitFrame(src, 0, 0, 45, 30, 255, ColorKey, false, 0, 0);
  // Edges from 10 to 35 (10 + 10 + 5 cut), right corner at 35.
  EXPECT_EQ(At(target, 34, 0), 10 + 4 + 1);
  EXPECT_EQ(At(target, 35, 0), 20 + 1);
}

TEST(BlitFrame, DegenerateCentresAndHugeFramesReturnQuickly) {
  Surface tiny, target;
  MakeNumbered(tiny, 2, 2);  // centre 2 / 3 = 0: no part could repeat
  MakeFilled(target, 10, 10, 0);
  target.BlitFrame(tiny, 0, 0, 10, 10, 255, ColorKey, false, 0, 0);
  target.BlitFrame(tiny, 0, 0, 10, 10, 255, ColorKey, false, -3, -3);
  EXPECT_EQ(Pixels(target), std::vector<u16>(100, 0));
  // A 1-pixel centre over a frame two billion pixels wide draws only the visible part.
  Surface src;
  MakeNumbered(src, 3, 3);
  target.BlitFrame(src, -1000000000, -1000000000, 1000000000, 1000000000, 255, ColorKey, false, 1, 1);
  // The visible pixels show the source centre pixel (1, 1), whose number is 1 * 256 + 1 + 1.
  EXPECT_EQ(At(target, 5, 5), 1 * 256 + 1 + 1);
}

}  // namespace
