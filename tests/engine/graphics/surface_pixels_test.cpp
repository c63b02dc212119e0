/*
 * Checks the line calls, the single-pixel calls and PlotSubpixel on Surface. The tests establish
 * which calls are cut to the surface bounds and which to the clip rectangle. They also cover what
 * the pixel calls return outside the clip, and the blend arithmetic, with expected values built
 * through Blend565 and 6-bit weights. Sub-pixel plotting is checked both for where it spreads a
 * colour and for rejecting out-of-range and non-finite positions.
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

TEST(DrawHLine, UsesSurfaceBoundsNotTheClip) {
  Surface s;
  MakeFilled(s, 12, 1, 0);
  s.SetClipRect(2, 0, 11, 1);
  // Arguments are row, start column, end column (exclusive), colour and alpha; the span from -5 to
  // 3 is cut to columns 0 to 2 even though the clip starts at 2.
  s.DrawHLine(0, -5, 3, 1, 255);
  EXPECT_EQ(Pixels(s), (std::vector<u16>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // An end of 2e9 is cut to the width of 12, so only columns 10 and 11 take the 2.
  s.DrawHLine(0, 10, 2000000000, 2, 255);
  s.DrawHLine(1, 0, 12, 3, 255);   // row outside
  s.DrawHLine(-1, 0, 12, 3, 255);
  s.DrawHLine(0, 6, 6, 3, 255);    // empty
  s.DrawHLine(0, 8, 7, 3, 255);    // reversed
  EXPECT_EQ(Pixels(s), (std::vector<u16>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 2, 2}));
}

TEST(DrawVLine, UsesSurfaceBoundsAndBlendsBelow255) {
  Surface s;
  MakeFilled(s, 1, 5, 0);
  s.SetClipRect(0, 2, 1, 3);
  // Rows -3 to 1 are cut to rows 0 and 1, where alpha 128 blends white over black into 0x7BEF; the
  // clip starting at row 2 is ignored.
  s.DrawVLine(0, -3, 2, 0xFFFF, 128);
  s.DrawVLine(0, 3, 99, 0xFFFF, 255);
  EXPECT_EQ(Pixels(s), (std::vector<u16>{0x7BEF, 0x7BEF, 0, 0xFFFF, 0xFFFF}));
}

TEST(Pixels, ClipRulesAndReturnValues) {
  Surface s;
  MakeFilled(s, 4, 4, 0x0000);
  s.pixels[0] = 0x1234;
  s.SetClipRect(1, 1, 3, 3);
  EXPECT_EQ(s.GetPixel(0, 0), 0);  // the buffer holds 0x1234 there
  // Column 0 is left of the clip, so this write is dropped while the one at (1, 1) lands.
  s.PutPixel(0, 1, 5);
  s.PutPixel(1, 1, 5);
  EXPECT_EQ(At(s, 0, 1), 0);
  EXPECT_EQ(s.GetPixel(1, 1), 5);
  s.PutPixelAlpha(2, 1, 0xFFFF, 255);  // 255 stores exactly
  EXPECT_EQ(At(s, 2, 1), 0xFFFF);
  EXPECT_EQ(s.BlendPixel(1, 2, 0xFFFF, 255), 0xF7DE);  // 255 blends with weight 63
  // (3, 3) lies at the clip's exclusive right and bottom: BlendPixel returns 0 and writes nothing.
  EXPECT_EQ(s.BlendPixel(3, 3, 0xFFFF, 255), 0);
  // InvertPixel returns the new value: 0 becomes 0xFFFF, and a second call turns it back.
  EXPECT_EQ(s.InvertPixel(2, 2), 0xFFFF);
  EXPECT_EQ(s.InvertPixel(2, 2), 0x0000);
  // Outside the clip InvertPixel returns 0 and leaves the buffer as it was.
  EXPECT_EQ(s.InvertPixel(3, 0), 0);
  EXPECT_EQ(At(s, 3, 0), 0);
}

TEST(PlotSubpixel, WholePositionsStoreAndFractionsSpreadOverFourPixels) {
  Surface s;
  MakeFilled(s, 30, 30, 0);
  s.PlotSubpixel(10.0f, 20.0f, 0xFFFF);
  EXPECT_EQ(At(s, 10, 20), 0xFFFF);
  EXPECT_EQ(At(s, 11, 20), 0);
  EXPECT_EQ(At(s, 10, 21), 0);
  MakeFilled(s, 30, 30, 0);
  s.PlotSubpixel(10.5f, 20.0f, 0xFFFF);
  // weight 0.5 -> trunc(127.5) = 127 -> 31: white over black at 31/64.
  EXPECT_EQ(At(s, 10, 20), Blend565(0, 0xFFFF, 31));
  EXPECT_EQ(At(s, 11, 20), Blend565(0, 0xFFFF, 31));
  EXPECT_EQ(At(s, 10, 21), 0);
  EXPECT_EQ(At(s, 11, 21), 0);
  // At the last column the right neighbour is the pixel itself: blended twice.
  MakeFilled(s, 30, 30, 0);
  s.PlotSubpixel(29.5f, 0.0f, 0xFFFF);
  EXPECT_EQ(At(s, 29, 0), Blend565(Blend565(0, 0xFFFF, 31), 0xFFFF, 31));
}

TEST(PlotSubpixel, OutsideAndNonFinitePositionsDrawNothing) {
  Surface s;
  MakeFilled(s, 8, 8, 0);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // The last entry pairs a valid x with a NaN y.
  const float xs[] = {nan, inf, -inf, -0.5f, 8.0f, 1e30f, -1e30f, 3.0f};
  const float ys[] = {3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, 3.0f, nan};
  for (int i = 0; i < 8; ++i) s.PlotSubpixel(xs[i], ys[i], 0xFFFF);
  s.PlotSubpixel(std::nextafter(8.0f, 0.0f), 7.99999f, 0xFFFF);  // just inside: allowed
  int drawn = 0;
  for (u16 p : Pixels(s)) drawn += p != 0;
  // Every rejected position must leave the buffer at 0; only the just-inside call may leave a
  // mark, on at most one pixel.
  EXPECT_LE(drawn, 1);
}

}  // namespace
