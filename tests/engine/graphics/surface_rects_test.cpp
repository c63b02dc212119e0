/*
 * Covers the rectangle calls on Surface: filling with and without the clip, raster-operation
 * fills, outlines and inversion. Rectangles are given as left, top, right and bottom, with right
 * and bottom exclusive, the same convention as SetClipRect. The tests check cutting to the clip or
 * to the surface. They also check the blend weights, that each raster operation writes its value,
 * and that blended outline pixels are written only once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/surface.h"
#include "surface_fixture.h"

namespace {

using testing_raster::At;
using testing_raster::MakeFilled;
using testing_raster::Pixels;

TEST(FillRect, CutsToTheClipAndBlendsBelow255) {
  Surface s;
  MakeFilled(s, 6, 3, 0);
  s.SetClipRect(1, 1, 5, 3);
  // The clip leaves columns 1 and 2 of rows 1 and 2 out of the huge rectangle.
  s.FillRect(-100, -100, 3, 100, 0xFFFF, 254);  // weight 63
  EXPECT_EQ(Pixels(s), (std::vector<u16>{0, 0, 0, 0, 0, 0,  //
                                         0, 0xF7DE, 0xF7DE, 0, 0, 0,  //
                                         0, 0xF7DE, 0xF7DE, 0, 0, 0}));
  s.FillRect(5, 0, 9, 3, 0x1111, 255);  // starts at clipRight: nothing
  s.FillRect(0, 0, 1, 3, 0x1111, 255);  // ends at clipLeft: nothing
  s.FillRect(3, 2, 2, 3, 0x1111, 255);  // right before left: nothing
  EXPECT_EQ(At(s, 5, 1), 0);
  EXPECT_EQ(At(s, 0, 1), 0);
  EXPECT_EQ(At(s, 3, 2), 0);
}

TEST(FillRect, FullWidthBlackClearsRowsAndNoClipStaysInBounds) {
  Surface s;
  MakeFilled(s, 4, 4, 0xFFFF);
  // Colour 0 at alpha 255 across the full width clears rows 1 and 2; rows 0 and 3 keep 0xFFFF.
  s.FillRect(0, 1, 4, 3, 0, 255);
  EXPECT_EQ(Pixels(s), (std::vector<u16>{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 0xFFFF, 0xFFFF,
                                         0xFFFF, 0xFFFF}));
  s.SetClipRect(0, 0, 1, 1);
  s.FillRectNoClip(-10, 3, 10, 40, 0x1234, 255);  // ignores the clip, kept to the surface
  for (int x = 0; x < 4; ++x) EXPECT_EQ(At(s, x, 3), 0x1234);
}

TEST(FillRectOp, CheckerStoresOnOddPixelsAndUnknownOpsStoreZero) {
  Surface s;
  MakeFilled(s, 4, 2, 0x5555);
  // The checker writes only where x + y is odd: columns 1 and 3 of row 0, and columns 0 and 2 of
  // row 1.
  s.FillRectOp(0, 0, 4, 2, 0x1111, RasterChecker);
  EXPECT_EQ(Pixels(s), (std::vector<u16>{0x5555, 0x1111, 0x5555, 0x1111, 0x1111, 0x5555, 0x1111, 0x5555}));
  // Op 6 is none of the named operations used here; it writes 0 to columns 1 and 2 of row 0.
  s.FillRectOp(1, 0, 3, 1, 0xFFFF, 6);
  EXPECT_EQ(Pixels(s), (std::vector<u16>{0x5555, 0, 0, 0x1111, 0x1111, 0x5555, 0x1111, 0x5555}));
  s.FillRectOp(0, 0, 1, 1, 0x0F0F, RasterXor);
  s.FillRectOp(0, 1, 1, 2, 0x0101, RasterAnd);
  s.FillRectOp(1, 1, 2, 2, 0x00AA, RasterOr);
  s.FillRectOp(2, 1, 3, 2, 0x0821, RasterSubtract);
  // Traced: 0x5555 ^ 0x0F0F = 0x5A5A, 0x1111 & 0x0101 = 0x0101, 0x5555 | 0x00AA = 0x55FF, and
  // subtracting 0x0821 from 0x1111 gives 0x08F0.
  EXPECT_EQ(Pixels(s), (std::vector<u16>{0x5A5A, 0, 0, 0x1111, 0x0101, 0x55FF, 0x08F0, 0x5555}));
}

TEST(DrawRect, ReachingPastTheClipShowsEdgesAlongTheClipEdges) {
  Surface s;
  MakeFilled(s, 100, 100, 0);
  // The top and left sides lie off the surface yet show along row 0 and column 0; the right and
  // bottom sides sit at 49 because 50 is exclusive.
  s.DrawRect(-10, -10, 50, 50, 1, 255);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(At(s, i, 0), 1) << i;   // top edge along row 0
    EXPECT_EQ(At(s, 0, i), 1) << i;   // left edge along column 0
    EXPECT_EQ(At(s, i, 49), 1) << i;
    EXPECT_EQ(At(s, 49, i), 1) << i;
  }
  EXPECT_EQ(At(s, 1, 1), 0);
  EXPECT_EQ(At(s, 50, 0), 0);
  // Blended corners are not drawn twice.
  MakeFilled(s, 4, 4, 0);
  // At alpha 128 every border pixel, corners included, is a single blend of white over black; a
  // second blend would move the corners past 0x7BEF.
  s.DrawRect(0, 0, 4, 4, 0xFFFF, 128);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(At(s, x, y), (x == 0 || y == 0 || x == 3 || y == 3) ? 0x7BEF : 0) << x << "," << y;
}

TEST(InvertRect, ComplementsInsideTheClipOnly) {
  Surface s;
  MakeFilled(s, 3, 3, 0x0F0F);
  s.SetClipRect(1, 0, 3, 2);
  // Only column 1 of rows 0 and 1 is inside both the rectangle and the clip.
  s.InvertRect(0, 0, 2, 3);
  EXPECT_EQ(Pixels(s), (std::vector<u16>{0x0F0F, 0xF0F0, 0x0F0F, 0x0F0F, 0xF0F0, 0x0F0F, 0x0F0F, 0x0F0F, 0x0F0F}));
  s.InvertRect(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647);  // ends just before 0: nothing
  EXPECT_EQ(At(s, 1, 0), 0xF0F0);
}

}  // namespace
