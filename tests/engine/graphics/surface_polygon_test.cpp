#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/surface.h"
#include "surface_fixture.h"

namespace {

using testing_raster::At;
using testing_raster::MakeFilled;
using testing_raster::Pixels;

TEST(FillPolygon, TriangleRowsAndBothWindings) {
  const i32 clockwise[] = {0, 0, 10, 0, 0, 10};
  const i32 anticlockwise[] = {0, 0, 0, 10, 10, 0};
  for (const i32* points : {clockwise, anticlockwise}) {
    Surface s;
    MakeFilled(s, 12, 12, 0);
    s.FillPolygon(points, 3, 1, 255);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x) EXPECT_EQ(At(s, x, y), (y < 10 && x < 10 - y) ? 1 : 0) << x << "," << y;
  }
}

TEST(FillPolygon, EvenOddLeavesTheStarsCentreOpen) {
  // A pentagram: the centre pentagon is crossed twice and stays empty.
  const i32 star[] = {20, 0, 32, 38, 0, 14, 40, 14, 8, 38};
  Surface s;
  MakeFilled(s, 41, 41, 0);
  s.FillPolygon(star, 5, 1, 255);
  EXPECT_EQ(At(s, 20, 20), 0);
  EXPECT_EQ(At(s, 20, 5), 1);   // top point
  EXPECT_EQ(At(s, 4, 15), 1);   // left arm
  EXPECT_EQ(At(s, 36, 15), 1);  // right arm
}

TEST(FillPolygon, BlendsEachPixelOnceAndIgnoresTheClip) {
  const i32 quad[] = {1, 1, 7, 2, 6, 7, 2, 6};
  Surface s;
  MakeFilled(s, 9, 9, 0);
  s.SetClipRect(0, 0, 1, 1);
  s.FillPolygon(quad, 4, 0xFFFF, 128);
  int covered = 0;
  for (u16 p : Pixels(s)) {
    EXPECT_TRUE(p == 0 || p == 0x7BEF);
    covered += p != 0;
  }
  EXPECT_GT(covered, 20);
}

TEST(FillPolygon, FarAwayAndHugeCoordinatesFinishQuickly) {
  Surface s;
  MakeFilled(s, 10, 10, 0);
  // A tall rectangle reaching a billion rows above and below: only the
  // surface's rows are walked, and its columns come out exact.
  const i32 tall[] = {2, -1000000000, 5, -1000000000, 5, 1000000000, 2, 1000000000};
  s.FillPolygon(tall, 4, 1, 255);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(At(s, x, y), (x >= 2 && x < 5) ? 1 : 0) << x << "," << y;
  // x beyond 14 integer bits of the fixed point.
  MakeFilled(s, 10, 10, 0);
  const i32 wide[] = {-2000000000, 0, 2000000000, 0, 2000000000, 5, -2000000000, 5};
  s.FillPolygon(wide, 4, 2, 255);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(At(s, x, y), y < 5 ? 2 : 0) << x << "," << y;
  // A slanted edge stepped in bulk from far above matches the edge's slope.
  MakeFilled(s, 10, 10, 0);
  const i32 slanted[] = {0, -200000, 0, 10, 200010, 10};  // right edge: x = -y + 10 + ...
  s.FillPolygon(slanted, 3, 3, 255);
  EXPECT_EQ(At(s, 9, 0), 3);
  s.FillPolygon(nullptr, 3, 1, 255);
  s.FillPolygon(slanted, 0, 1, 255);
  s.FillPolygon(slanted, 1, 1, 255);
}

}  // namespace
