/*
 * Checks the line drawers of Surface on exact pixel sets: single lines in every octant, polylines,
 * the thick-line brush, and lines from far off the surface. Lines leave out their end point.
 * PlainLineAdd, a step-by-step reference walk, is compared with DrawLineAdd on random clipped
 * surfaces, so DrawLineAdd may skip ahead any way it likes as long as the pixels match.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/graphics/surface.h"
#include "surface_fixture.h"

namespace {

using testing_raster::At;
using testing_raster::MakeFilled;
using testing_raster::TestRandom;
using LinePoints = std::vector<std::pair<int, int>>;

// Every pixel DrawLine touched, in raster order, on a 20 x 20 surface
// whose origin is moved to (10, 10) so that negative octants show.
LinePoints Plotted(int x0, int y0, int x1, int y1) {
  Surface s;
  MakeFilled(s, 20, 20, 0);
  s.DrawLine(x0 + 10, y0 + 10, x1 + 10, y1 + 10, 1);
  LinePoints out;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      if (At(s, x, y)) out.push_back({x - 10, y - 10});
  return out;
}

// Trace (0,0) to (5,2) in the walk PlainLineAdd uses: err is -1, 3, -3, 1, -5 at x 0..4, and each
// non-negative value moves y on after that point, giving (0,0), (1,0), (2,1), (3,1), (4,2); x 5 is
// the end and stays undrawn.
TEST(DrawLine, BresenhamTableWithoutTheEndPoint) {
  struct Case {
    int x0, y0, x1, y1;
    LinePoints expected;
  } cases[] = {
      {0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}}},
      {0, 0, 2, 2, {{0, 0}, {1, 1}}},
      {5, 5, 5, 5, {}},
      {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      // Mirrored octants of the last line.
      {0, 0, -5, 2, {{-4, 2}, {-3, 1}, {-2, 1}, {-1, 0}, {0, 0}}},
      {0, 0, 5, -2, {{4, -2}, {2, -1}, {3, -1}, {0, 0}, {1, 0}}},
      {0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
      {0, 0, -2, -5, {{-2, -4}, {-1, -3}, {-1, -2}, {0, -1}, {0, 0}}},
      {0, 0, 0, -3, {{0, -2}, {0, -1}, {0, 0}}},
  };
  for (const Case& c : cases) {
    LinePoints expected = c.expected;
    // The table lists points in walk order; Plotted returns raster order, y then x.
    std::sort(expected.begin(), expected.end(), [](auto a, auto b) { return std::make_pair(a.second, a.first) < std::make_pair(b.second, b.first); });
    EXPECT_EQ(Plotted(c.x0, c.y0, c.x1, c.y1), expected) << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1;
  }
}

TEST(DrawPolyline, ClosedSquareBlendsEveryCornerOnce) {
  Surface s;
  MakeFilled(s, 8, 8, 0);
  const i32 square[] = {1, 1, 5, 1, 5, 5, 1, 5};
  // Each edge omits its end point, which is the next edge's start, so each of the 16 border pixels
  // is drawn once.
  s.DrawPolyline(square, 8, 0xFFFF, true);
  int drawn = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool edge = (x >= 1 && x <= 5 && (y == 1 || y == 5)) || (y >= 1 && y <= 5 && (x == 1 || x == 5));
      EXPECT_EQ(At(s, x, y), edge ? 0xFFFF : 0) << x << "," << y;
      drawn += edge;
    }
  EXPECT_EQ(drawn, 16);
  // With blending, a doubled corner would show as a second blend.
  MakeFilled(s, 8, 8, 0);
  for (int i = 0; i < 4; ++i) {
    // j wraps 3 to 0 to close the square; a corner blended twice would not read 0x7BEF.
    const int j = (i + 1) % 4;
    s.DrawLineAlpha(square[2 * i], square[2 * i + 1], square[2 * j], square[2 * j + 1], 0xFFFF, 128);
  }
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_TRUE(At(s, x, y) == 0 || At(s, x, y) == 0x7BEF) << x << "," << y;
}

TEST(DrawPolyline, OddCountIgnoresTheUnpairedValue) {
  Surface s;
  MakeFilled(s, 8, 8, 0);
  // Five values: two points, plus one value that belongs to no point (read
  // past the array would be the next point's y).
  const i32 coords[] = {0, 0, 3, 0, 7};
  s.DrawPolyline(coords, 5, 1, false);
  int drawn = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) drawn += At(s, x, y);
  EXPECT_EQ(drawn, 3);
  s.DrawPolyline(nullptr, 4, 1, true);
  s.DrawPolyline(coords, -2, 1, true);
}

TEST(DrawThickLine, ThreeByThreeBrushUsesSurfaceBounds) {
  Surface s;
  MakeFilled(s, 6, 4, 0);
  s.SetClipRect(3, 0, 6, 4);  // ignored by the spans
  // The brush covers rows 0..2 around row 1 and column -1 falls off the surface; x 3 onward stays
  // 0 even though the clip allows only x 3..5.
  s.DrawThickLine(0, 1, 2, 1, 3, 1);
  // Steps at x 0 and 1 (the end point is not a step): columns -1..2.
  const std::vector<u16> expected = {1, 1, 1, 0, 0, 0,  //
                                     1, 1, 1, 0, 0, 0,  //
                                     1, 1, 1, 0, 0, 0,  //
                                     0, 0, 0, 0, 0, 0};
  EXPECT_EQ(testing_raster::Pixels(s), expected);
}

// The plain walk, step by step over the whole line.
void PlainLineAdd(Surface& s, int x0, int y0, int x1, int y1) {
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0), sx = x1 < x0 ? -1 : 1, sy = y1 < y0 ? -1 : 1;
  int x = x0, y = y0;
  // Steep lines, exact diagonals included, step in y; a non-negative err moves x one step as well.
  if (2 * dx <= 2 * dy) {
    int err = 2 * dx - dy;
    while (y != y1) {
      s.AddPixel(x, y, 0x0821);
      if (err >= 0) x += sx, err -= 2 * dy;
      y += sy, err += 2 * dx;
    }
  } else {
    int err = 2 * dy - dx;
    while (x != x1) {
      s.AddPixel(x, y, 0x0821);
      if (err >= 0) y += sy, err -= 2 * dx;
      x += sx, err += 2 * dy;
    }
  }
}

TEST(DrawLine, SkippingAheadDrawsTheSamePixelsAsThePlainWalk) {
  TestRandom rng(42);
  for (int iter = 0; iter < 2000; ++iter) {
    Surface a, b;
    MakeFilled(a, rng.Range(1, 40), rng.Range(1, 40), 0);
    const int l = rng.Range(0, a.width - 1), t = rng.Range(0, a.height - 1);
    a.SetClipRect(l, t, rng.Range(l + 1, a.width), rng.Range(t + 1, a.height));
    ASSERT_TRUE(b.CopyFrom(a));
    b.SetClipRect(a.clipLeft, a.clipTop, a.clipRight, a.clipBottom);
    // The later lines reach 3000 out, mostly off the surface, so long runs of invisible steps are
    // compared too.
    const int r = iter < 1000 ? 60 : 3000;
    const int x0 = rng.Range(-r, r), y0 = rng.Range(-r, r), x1 = rng.Range(-r, r), y1 = rng.Range(-r, r);
    a.DrawLineAdd(x0, y0, x1, y1, 0x0821);
    PlainLineAdd(b, x0, y0, x1, y1);
    ASSERT_EQ(testing_raster::Pixels(a), testing_raster::Pixels(b)) << x0 << "," << y0 << " -> " << x1 << "," << y1;
  }
}

TEST(DrawLine, LinesFromFarOutsideDrawOnlyTheirVisiblePart) {
  Surface s;
  MakeFilled(s, 16, 16, 0);
  // Each of these walks billions of steps in the plain form.
  s.DrawLine(0, 0, 0, 2000000000, 1);
  s.DrawLine(-2000000000, 8, 2000000000, 9, 2);
  s.DrawLine(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647, 3);
  s.DrawThickLine(-2147483647 - 1, 5, 2147483647, 5, 3, 4);
  // On this exact diagonal x + y stays -1 (INT_MAX plus INT_MIN), so the line never meets the
  // surface and must leave the checked pixels alone.
  s.DrawLineAlpha(2147483647, -2147483647 - 1, -2147483647 - 1, 2147483647, 0xFFFF, 128);
  EXPECT_EQ(At(s, 0, 15), 1);
  EXPECT_EQ(At(s, 15, 5), 4);
  EXPECT_EQ(At(s, 3, 3), 3);
}

}  // namespace
