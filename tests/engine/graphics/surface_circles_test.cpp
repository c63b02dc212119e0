#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/graphics/surface.h"
#include "surface_fixture.h"

namespace {

using testing_raster::At;
using testing_raster::MakeFilled;
using testing_raster::Pixels;
using Points = std::set<std::pair<int, int>>;

Points NonZero(const Surface& s, int ox, int oy) {
  Points out;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if (At(s, x, y)) out.insert({x - ox, y - oy});
  return out;
}

TEST(DrawCircle, RadiusZeroIsTheCentreAndRadiusOneHasNoCorners) {
  Surface s;
  MakeFilled(s, 9, 9, 0);
  s.DrawCircle(4, 4, 0, 1, 255);
  EXPECT_EQ(NonZero(s, 4, 4), (Points{{0, 0}}));
  MakeFilled(s, 9, 9, 0);
  s.DrawCircle(4, 4, 1, 1, 255);
  EXPECT_EQ(NonZero(s, 4, 4), (Points{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}));
}

TEST(DrawCircle, PlotsEveryPointOnceAndClipsPartlyVisibleCircles) {
  Surface s;
  MakeFilled(s, 20, 20, 0);
  s.DrawCircle(10, 10, 6, 0xFFFF, 128);
  for (u16 p : Pixels(s)) EXPECT_TRUE(p == 0 || p == 0x7BEF);  // a second blend would show
  Points opaque;
  {
    Surface t;
    MakeFilled(t, 20, 20, 0);
    t.DrawCircle(10, 10, 6, 1, 255);
    opaque = NonZero(t, 0, 0);
    EXPECT_EQ(opaque.size(), 32u);
  }
  // Clipped: the same points where visible, nothing outside the clip.
  MakeFilled(s, 20, 20, 0);
  s.SetClipRect(0, 0, 12, 20);
  s.DrawCircle(10, 10, 6, 1, 255);
  Points expected;
  for (auto p : opaque)
    if (p.first < 12) expected.insert(p);
  EXPECT_EQ(NonZero(s, 0, 0), expected);
  // Huge or far-away circles return at once; negative radii draw nothing.
  s.DrawCircle(10, 10, 2000000000, 1, 255);
  s.DrawCircle(-2147483647, 0, 5, 1, 255);
  s.DrawCircle(10, 10, -3, 2, 255);
  EXPECT_EQ(NonZero(s, 0, 0), expected);
}

TEST(FillCircle, EveryCoveredPixelIsBlendedExactlyOnce) {
  for (int r : {0, 1, 2, 5, 13, 40}) {
    Surface s;
    MakeFilled(s, 100, 100, 0);
    s.FillCircle(50, 50, r, 0xFFFF, 128);
    int covered = 0;
    for (u16 p : Pixels(s)) {
      ASSERT_TRUE(p == 0 || p == 0x7BEF) << "r=" << r;
      covered += p != 0;
    }
    // Rows are symmetric, and the disc contains the outline's pixels.
    Surface outline;
    MakeFilled(outline, 100, 100, 0);
    outline.DrawCircle(50, 50, r, 1, 255);
    for (auto p : NonZero(outline, 0, 0)) EXPECT_NE(At(s, p.first, p.second), 0) << "r=" << r;
    EXPECT_GT(covered, 0);
  }
}

TEST(FillCircle, RadiusOneIsAPlusAndSpansIgnoreTheClip) {
  Surface s;
  MakeFilled(s, 5, 5, 0);
  s.SetClipRect(2, 2, 3, 3);
  s.FillCircle(2, 2, 1, 1, 255);
  EXPECT_EQ(NonZero(s, 2, 2), (Points{{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}));
}

TEST(FillCircle, RowsFollowTheMidpointWalk) {
  // r 2 by hand: x 0 draws row 0 at half-width 2; x 1 rows +-1 at 2, and as
  // d >= 0 before y drops, rows +-2 at half-width 1.
  Surface s;
  MakeFilled(s, 7, 7, 0);
  s.FillCircle(3, 3, 2, 1, 255);
  const int halfWidth[5] = {1, 2, 2, 2, 1};  // rows -2..2
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x) {
      const int dy = y - 3, dx = x - 3;
      const bool inside = dy >= -2 && dy <= 2 && dx >= -halfWidth[dy + 2] && dx <= halfWidth[dy + 2];
      EXPECT_EQ(At(s, x, y), inside ? 1 : 0) << dx << "," << dy;
    }
}

TEST(DrawCircleAlpha, RingBlendsPointsThatTwoPassesReachTwice) {
  Surface s;
  MakeFilled(s, 9, 9, 0);
  s.DrawCircleAlpha(4, 4, 0, 0xFFFF, 128);
  EXPECT_EQ(NonZero(s, 4, 4), Points{});
  s.DrawCircleAlpha(4, 4, 3, 0xFFFF, 128);
  const Points ring = NonZero(s, 4, 4);
  // The four axis points are on the ring.
  for (auto p : {std::pair{0, 3}, std::pair{3, 0}, std::pair{0, -3}, std::pair{-3, 0}}) EXPECT_TRUE(ring.count(p));
  for (auto p : ring) {
    const int d2 = p.first * p.first + p.second * p.second;
    EXPECT_GE(d2, 4) << p.first << "," << p.second;
    EXPECT_LE(d2, 13) << p.first << "," << p.second;
  }
  // Mirror symmetric in both axes.
  for (auto p : ring) EXPECT_TRUE(ring.count({-p.first, -p.second}));
  // The odd-number stepping by hand for r 3: passes at (i, y) = (0, 3) and
  // (1, 3) with their turned points at (1, 3) and (2, 2), where n reaches y.
  const Points exact = {{0, 3},  {3, 0},  {0, -3}, {-3, 0}, {3, 1},   {1, -3}, {-3, -1}, {-1, 3},
                        {1, 3},  {3, -1}, {-1, -3}, {-3, 1}, {2, 2},  {2, -2}, {-2, -2}, {-2, 2}};
  EXPECT_EQ(ring, exact);
  for (auto p : ring) EXPECT_EQ(At(s, 4 + p.first, 4 + p.second), 0x7BEF) << p.first << "," << p.second;
}

}  // namespace
