/*
 * Checks the small geometry types: PointInRect and Rect::Offset on integer rectangles, and Vec2's
 * component arithmetic, normalising, length setting and rotation. Each test builds its values
 * directly and compares them with hand-worked results, and the table-driven cases print the
 * coordinates or angle that failed.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/base/rect.h"
#include "engine/base/vec2.h"

namespace {

TEST(Rect, PointInRectIncludesLeftAndTopEdgesOnly) {
  // The fields run left, top, right, bottom, as the Offset test shows, so this rectangle holds x
  // 10..29 and y 20..39. (30,25) fails on the right edge and (15,40) on the bottom edge, while
  // (10,20) and (29,39) are inside.
  const Rect r{10, 20, 30, 40};
  struct Case {
    i32 x, y;
    bool inside;
  };
  const Case cases[] = {
      {10, 20, true},  {29, 39, true},  {30, 25, false}, {15, 40, false}, {9, 25, false},
      {15, 19, false}, {20, 30, true},  {30, 40, false}, {10, 39, true},  {29, 20, true},
  };
  for (const Case& c : cases) EXPECT_EQ(PointInRect(r, POINT{c.x, c.y}), c.inside) << c.x << "," << c.y;
  EXPECT_FALSE(PointInRect(Rect{5, 5, 5, 9}, POINT{5, 6}));  // zero width holds nothing
}

TEST(Rect, OffsetMovesAllFourEdges) {
  Rect r{1, 2, 3, 4};
  r.Offset(POINT{10, -5});
  EXPECT_EQ(r.left, 11);
  EXPECT_EQ(r.top, -3);
  EXPECT_EQ(r.right, 13);
  EXPECT_EQ(r.bottom, -1);
}

TEST(Vec2, ArithmeticIsComponentWise) {
  const Vec2 a(1.5f, -2.0f);
  const Vec2 sum = a + Vec2(0.5f, 4.0f);
  EXPECT_EQ(sum.x, 2.0f);
  EXPECT_EQ(sum.y, 2.0f);
  const Vec2 scaled = a * 2.0f;
  EXPECT_EQ(scaled.x, 3.0f);
  EXPECT_EQ(scaled.y, -4.0f);
  const Vec2 negated = -a;
  EXPECT_EQ(negated.x, -1.5f);
  EXPECT_EQ(negated.y, 2.0f);
  // (4-1)^2 + (5-1)^2 = 9 + 16 = 25, which is exact in float, so EXPECT_EQ needs no tolerance.
  EXPECT_EQ(Vec2(1, 1).DistanceSquared(Vec2(4, 5)), 25.0f);
}

// The tolerances allow for an approximate square root: 0.002 on unit length and 0.01 at length 5,
// over tiny, axis-aligned and large vectors.
TEST(Vec2, NormalizeAndSetLengthComeWithinFastRootAccuracy) {
  const Vec2 cases[] = {{3, 4}, {-10, 0}, {0.001f, -0.002f}, {1000, 1000}};
  for (const Vec2& c : cases) {
    Vec2 unit = c;
    unit.Normalize();
    EXPECT_NEAR(std::sqrt(unit.x * unit.x + unit.y * unit.y), 1.0f, 0.002f) << c.x << "," << c.y;
    EXPECT_GT(unit.x * c.x + unit.y * c.y, 0.0f);  // same direction
    Vec2 five = c;
    five.SetLength(5.0f);
    EXPECT_NEAR(std::sqrt(five.x * five.x + five.y * five.y), 5.0f, 0.01f) << c.x << "," << c.y;
  }
}

TEST(Vec2, RotatedTurnsByDegreesInDoublePrecision) {
  struct Case {
    float degrees;
    float x, y;
  };
  // Positive degrees turn counter-clockwise, so (2,1) at 90 becomes (-1,2). At 45, x is
  // (2-1)/sqrt(2) and y is (2+1)/sqrt(2).
  const Case cases[] = {{0, 2, 1}, {90, -1, 2}, {180, -2, -1}, {-90, 1, -2}, {45, 0.70710677f, 2.1213203f}};
  for (const Case& c : cases) {
    const Vec2 r = Vec2(2, 1).Rotated(c.degrees);
    EXPECT_NEAR(r.x, c.x, 1e-5f) << c.degrees;
    EXPECT_NEAR(r.y, c.y, 1e-5f) << c.degrees;
  }
  // The factor is the game's 0.017453292, a little short of pi/180: after
  // 100 turns the shortfall shows as a small negative y.
  const Vec2 r = Vec2(1, 0).Rotated(36000.0f);
  EXPECT_NEAR(r.x, 1.0f, 1e-6f);
  // A tolerance of 1e-8 is tight enough that a factor of exactly pi/180 would give y near zero and
  // fail here.
  EXPECT_NEAR(r.y, -1.8718e-5f, 1e-8f);
}

}  // namespace
