/*
 * Exercises approximate math helpers. FastSqrt matches std::sqrt to 1e-6 relative error.
 * FastInvSqrt, with one Newton step, matches within 0.2%. ApproxDistance gives exact fixed-point
 * results for small vectors and stays close to hypot for large ones. VectorAngle returns degrees
 * in the range -90 to 270.
 */
#include "engine/base/fast_math.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(FastMath, FastSqrtIsCloseAcrossMagnitudes) {
  EXPECT_EQ(FastSqrt(0.0f), 0.0f);
  EXPECT_NEAR(FastSqrt(4.0f), 2.0f, 1e-6f);
  // Multiplying by 1.37 from 1e-6 up to 1e7 gives about 95 samples spread over thirteen orders of
  // magnitude.
  for (float x = 1e-6f; x < 1e7f; x *= 1.37f) EXPECT_NEAR(FastSqrt(x) / std::sqrt(x), 1.0f, 1e-6f) << x;
}

TEST(FastMath, FastInvSqrtTakesOneNewtonStep) {
  // Guess 0x3F7759DF for x = 1, then one step: about 0.99831, not 1.
  EXPECT_NEAR(FastInvSqrt(1.0f), 0.99831f, 0.00001f);
  for (float x = 1e-6f; x < 1e7f; x *= 1.37f) EXPECT_NEAR(FastInvSqrt(x) * std::sqrt(x), 1.0f, 0.002f) << x;
  // Negative input gives garbage, but its integer steps must not overflow
  // (the sanitizers check that).
  for (float x : {-0.0f, -1e-10f, -0.1f, -4.0f, -std::numeric_limits<float>::max()}) static_cast<void>(FastInvSqrt(x));
}

TEST(FastMath, ApproxDistanceUsesFixedPointWeights) {
  struct Case {
    float dx, dy, expected;
  };
  // (3, 4) gives 10320/2048, about 5.04, and a unit axis gives 1968/2048, about 0.96. Signs and
  // the order of dx and dy don't change the result.
  const Case cases[] = {
      {3, 4, 10320.0f / 2048}, {-3, -4, 10320.0f / 2048}, {4, 3, 10320.0f / 2048},
      {1, 0, 1968.0f / 2048},  {0, -1, 1968.0f / 2048},   {0, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ApproxDistance(c.dx, c.dy), c.expected) << c.dx << "," << c.dy;
}

TEST(FastMath, ApproxDistanceStaysSaneForLargeAndOddInput) {
  // Beyond about 7943 the classic 32-bit sums wrap; these must not.
  const float large[][2] = {{10000, 0}, {7000, 7000}, {0, 2e6f}, {3e8f, 4e8f}};
  for (const auto& d : large) {
    const float exact = std::hypot(d[0], d[1]);
    EXPECT_NEAR(ApproxDistance(d[0], d[1]) / exact, 1.0f, 0.05f) << d[0] << "," << d[1];
  }
  // Past 2^32 the result must be the exact root, 5e10, with no weighting.
  EXPECT_EQ(ApproxDistance(3e10f, 4e10f), 5e10f);  // past 2^32: the exact root
  EXPECT_TRUE(std::isinf(ApproxDistance(std::numeric_limits<float>::infinity(), 1)));
  EXPECT_TRUE(std::isnan(ApproxDistance(std::numeric_limits<float>::quiet_NaN(), 1)));
}

TEST(FastMath, VectorAngleRunsFromMinus90To270) {
  struct Case {
    float x, y, degrees;
  };
  // On the y axis, negative y gives 270, while zero, -0 and positive y give 90. (1, -1) gives -45,
  // which is the bottom of the range.
  const Case cases[] = {
      {0, -5, 270}, {0, 0, 90},     {0, 5, 90},     {0.000001f, -3, 270}, {-1, 0, 180}, {2, 0, 0},
      {1, -1, -45}, {1, 1, 45},     {-1, 1, 135},   {-1, -1, 225},        {0, -0.0f, 90},
  };
  for (const Case& c : cases) EXPECT_NEAR(VectorAngle(c.x, c.y), c.degrees, 1e-4f) << c.x << "," << c.y;
}

}  // namespace
