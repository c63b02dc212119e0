#include <gtest/gtest.h>

#include <vector>

#include "engine/base/math_tables.h"
#include "engine/graphics/surface.h"
#include "surface_fixture.h"

namespace {

using testing_raster::At;
using testing_raster::MakeFilled;
using testing_raster::Pixels;

class DiscSpans : public ::testing::Test {
 protected:
  void SetUp() override { InitLookupTables(); }
};

TEST_F(DiscSpans, AddCoversLeftToRightExclusiveRowsOfTheTable) {
  Surface s;
  MakeFilled(s, 9, 9, 0);
  s.FillCircleAdd(4, 4, 1, 0xFFFF);  // two rows of half-width 0: nothing
  EXPECT_EQ(Pixels(s), std::vector<u16>(81, 0));
  s.FillCircleAdd(4, 4, 3, 0x0821);
  // Rows 1..6 with half-widths 0, 2, 2, 2, 2, 0: columns 2..5 on the middle rows.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      const bool in = y >= 2 && y <= 5 && x >= 2 && x <= 5;
      EXPECT_EQ(At(s, x, y), in ? 0x0821 : 0) << x << "," << y;
    }
  s.FillCircleAdd(4, 4, 3, 0xFFFF);
  EXPECT_EQ(At(s, 3, 3), 0xFFFF);  // saturates
}

TEST_F(DiscSpans, PartlyOutsideDiscsAreCutToTheSurfaceNotTheClip) {
  Surface s;
  MakeFilled(s, 8, 8, 0);
  s.SetClipRect(0, 0, 2, 2);
  s.FillCircleAdd(0, 0, 5, 0x0821);
  EXPECT_EQ(At(s, 2, 2), 0x0821);  // outside the clip, inside the surface
  EXPECT_EQ(At(s, 3, 3), 0);       // row 3 has half-width 3: columns 0..2
  EXPECT_EQ(At(s, 0, 0), 0x0821);
}

TEST_F(DiscSpans, LargeRadiiAllocateAndReleaseTheirSpans) {
  Surface s;
  MakeFilled(s, 200, 200, 0);
  s.FillCircleAdd(100, 100, 70, 0x0821);  // spans made per call (ASan checks the release)
  EXPECT_EQ(At(s, 100, 100), 0x0821);
  EXPECT_EQ(At(s, 100, 31), 0x0821);
  EXPECT_EQ(At(s, 100, 29), 0);
  // Out-of-range radii and far-away discs draw nothing and allocate nothing.
  s.FillCircleAdd(100, 100, -5, 0xFFFF);
  s.FillCircleAdd(100, 100, 40000, 0xFFFF);
  s.FillCircleAdd(2000000000, 100, 30000, 0xFFFF);
  s.FillCircleDithered(100, 100, 2147483647, 0xFFFF, 100);
  s.FillCircleTextured(s, 100, 100, -1, 0xFFFF, 100);
  EXPECT_EQ(At(s, 100, 100), 0x0821);
  EXPECT_EQ(At(s, 0, 0), 0);
}

TEST_F(DiscSpans, DitheredUsesTwiceTheOpacityOnEvenPixels) {
  Surface s;
  MakeFilled(s, 20, 20, 0);
  s.FillCircleDithered(10, 10, 6, 0xFFFF, 100);  // trunc(200.787) = 200 -> weight 50
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const u16 p = At(s, x, y);
      if ((x + y) & 1)
        EXPECT_EQ(p, 0) << x << "," << y;
      else
        EXPECT_TRUE(p == 0 || p == Blend565(0, 0xFFFF, 50)) << x << "," << y;
    }
  EXPECT_EQ(At(s, 10, 10), Blend565(0, 0xFFFF, 50));
  // 128 and above: the plain filled circle.
  Surface a, b;
  MakeFilled(a, 20, 20, 0);
  MakeFilled(b, 20, 20, 0);
  a.FillCircleDithered(10, 10, 6, 0xFFFF, 200);
  b.FillCircle(10, 10, 6, 0xFFFF, 200);
  EXPECT_EQ(Pixels(a), Pixels(b));
  a.FillCircleDithered(10, 10, 0, 0xFFFF, 100);
  a.FillCircleDithered(10, 10, 5, 0xFFFF, 0);
  EXPECT_EQ(Pixels(a), Pixels(b));
}

TEST_F(DiscSpans, TexturedAlternatesColourAndTextureFromEachSpanStart) {
  Surface tex;
  ASSERT_TRUE(tex.Create(3, 2));
  for (int i = 0; i < 6; ++i) tex.pixels[i] = static_cast<u16>(0x0100 + i);
  Surface s;
  MakeFilled(s, 9, 9, 0);
  s.FillCircleTextured(tex, 4, 4, 3, 0xFFFF, 255);  // weight 63
  // Disc row k = 1 is y = 2, span x 2..5 starting at 2: texture row 1.
  EXPECT_EQ(At(s, 2, 2), Blend565(0, 0xFFFF, 63));           // x + y even: colour
  EXPECT_EQ(At(s, 3, 2), Blend565(0, tex.pixels[3 + 1], 63));  // column 1 of texture row 1
  EXPECT_EQ(At(s, 5, 2), Blend565(0, tex.pixels[3 + 0], 63));  // column 3 wraps to 0
  EXPECT_EQ(At(s, 2, 3), Blend565(0, tex.pixels[0], 63));      // k = 2: texture row 0
  Surface empty;
  MakeFilled(s, 9, 9, 0);
  s.FillCircleTextured(empty, 4, 4, 3, 0xFFFF, 255);
  EXPECT_EQ(Pixels(s), std::vector<u16>(81, 0));
}

TEST(Ellipse, SmallOutlinesSpanFromEachHalfWidthToThePreviousOne) {
  // Columns drawn per row (offsets from the centre), derived by hand.
  // Ellipse rx 3, ry 2: w0 = trunc(FastSqrt(36)) / 2, and FastSqrt(36) lies
  // just below 6, so w0 = 2; w1 = trunc(sqrt(27)) / 2 = 2; w2 = 0; the
  // spans run from w_i to w_(i-1) (w_-1 = rx). Hyperbola a 2, b 1: w0 = 2,
  // w1 = trunc(sqrt(8)) = 2, spans from w_i to w_(i-1) + 2 (w_-1 = a).
  const struct {
    bool hyperbola;
    int a, b;
    std::vector<std::vector<int>> rows;  // rows -b..b
  } cases[] = {
      {false, 3, 2, {{-2, -1, 0, 1, 2}, {-2, 2}, {-3, -2, 2, 3}, {-2, 2}, {-2, -1, 0, 1, 2}}},
      {true, 2, 1, {{-4, -3, -2, 2, 3, 4}, {-4, -3, -2, 2, 3, 4}, {-4, -3, -2, 2, 3, 4}}},
  };
  for (const auto& c : cases) {
    Surface s;
    MakeFilled(s, 11, 7, 0);
    if (c.hyperbola)
      s.DrawHyperbola(5, 3, c.a, c.b, 1);
    else
      s.DrawEllipse(5, 3, c.a, c.b, 1);
    for (int y = 0; y < 7; ++y) {
      std::vector<int> drawn;
      for (int x = 0; x < 11; ++x)
        if (At(s, x, y)) drawn.push_back(x - 5);
      const int row = y - 3 + c.b;
      const std::vector<int> expected = row >= 0 && row <= 2 * c.b ? c.rows[row] : std::vector<int>{};
      EXPECT_EQ(drawn, expected) << (c.hyperbola ? "hyperbola" : "ellipse") << " row " << y - 3;
    }
  }
}

TEST(Ellipse, HalvesMirrorAboutTheCentreAndDegenerateAxesDrawNothing) {
  for (bool hyperbola : {false, true}) {
    Surface s;
    MakeFilled(s, 41, 31, 0);
    if (hyperbola)
      s.DrawHyperbola(20, 15, 6, 5, 1);
    else
      s.DrawEllipse(20, 15, 12, 7, 1);
    int drawn = 0;
    for (int y = 0; y < 31; ++y)
      for (int x = 0; x < 41; ++x) {
        EXPECT_EQ(At(s, x, y), At(s, 40 - x, y)) << x << "," << y << " hyperbola " << hyperbola;
        EXPECT_EQ(At(s, x, y), At(s, x, 30 - y)) << x << "," << y << " hyperbola " << hyperbola;
        drawn += At(s, x, y);
      }
    EXPECT_GT(drawn, 0);
  }
  Surface s;
  MakeFilled(s, 41, 31, 0);
  s.DrawEllipse(20, 15, 12, 7, 1);
  EXPECT_EQ(At(s, 32, 15), 1);  // the right end of the middle row
  EXPECT_EQ(At(s, 8, 15), 1);
  EXPECT_EQ(At(s, 20, 8), 1);   // the top
  EXPECT_EQ(At(s, 20, 15), 0);  // an outline, not a fill
  MakeFilled(s, 41, 31, 0);
  s.DrawEllipse(20, 15, 12, 0, 1);
  s.DrawHyperbola(20, 15, 12, 0, 1);
  s.DrawEllipse(20, 15, 40000, 40000, 1);
  s.DrawEllipse(20, 15, -1, 5, 1);
  s.DrawEllipse(20, 15, 32767, 32767, 1);  // large but valid: finishes, products in 64 bits
  s.DrawHyperbola(-2000000000, 15, 32767, 32767, 1);
  EXPECT_EQ(At(s, 20, 15), 0);
}

}  // namespace
