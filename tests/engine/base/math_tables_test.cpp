/*
 * Tests the lookup tables set up by InitLookupTables: a quarter-wave sine table in quarter-degree
 * steps behind SineTable's integer, float and jittered sine and cosine, and CircleSpanTable, which
 * gives a circle of each radius its left and right half-width per row. The fixture calls
 * InitLookupTables before every test, and a repeated call is checked to leave the tables in place.
 * Small radii come from g_circleSpanTable, larger ones are built per call and handed back with
 * Release.
 */
#include "engine/base/math_tables.h"

#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/random.h"

namespace {

class MathTables : public ::testing::Test {
 protected:
  void SetUp() override { InitLookupTables(); }
};

TEST_F(MathTables, SineTableHoldsAQuarterWaveInQuarterDegrees) {
  EXPECT_EQ(g_sineTable[0], 0.0f);
  for (int i = 0; i < kSineTableSize; ++i)
    EXPECT_NEAR(g_sineTable[i], std::sin(i * 0.25 * M_PI / 180.0), 1e-6) << i;
  // The table stops a quarter degree short of 90, so its last entry is below 1.
  EXPECT_LT(g_sineTable[359], 1.0f);
}

TEST_F(MathTables, SinOfWholeDegreesReducesAnyAngle) {
  struct Case {
    int degrees;
    float expected;
  };
  // Each angle is reduced to 0..359 and folded into the first quadrant: 100 becomes 180 - 100 = 80
  // degrees, index 320; 200 becomes -(200 - 180), minus index 80; 300 becomes -(360 - 300), minus
  // index 240.
  const Case cases[] = {
      {-90, -1},  {450, 1},   {0, 0},     {180, 0},   {270, -1},  {90, 1},
      {30, g_sineTable[120]},  {100, g_sineTable[320]},  {200, -g_sineTable[80]},
      {300, -g_sineTable[240]}, {-359, g_sineTable[4]}, {-720 + 1, g_sineTable[4]},
      {-360 * 5 + 1, g_sineTable[4]}, {INT_MIN, -g_sineTable[4 * 52]},  // INT_MIN is 232 modulo 360
      {INT_MAX, g_sineTable[4 * 53]},                                   // INT_MAX is 127
  };
  for (const Case& c : cases) EXPECT_EQ(SineTable::Sin(c.degrees), c.expected) << c.degrees;
  for (int d = -720; d <= 720; ++d) {
    EXPECT_NEAR(SineTable::Sin(d), std::sin(d * M_PI / 180.0), 1e-6) << d;
    EXPECT_EQ(SineTable::Cos(d), SineTable::Sin(d + 90)) << d;
  }
  EXPECT_EQ(SineTable::Cos(0), 1.0f);
  EXPECT_EQ(SineTable::Cos(INT_MAX), SineTable::Sin(127 + 90));
}

TEST_F(MathTables, SinFCutsToTheQuarterDegreeBelow) {
  struct Case {
    float degrees;
    float expected;
  };
  // The float angle is folded first and then cut to quarter degrees: 135.1 gives (180 - 135.1) * 4
  // = 179.6, index 179, and 300.2 gives (360 - 300.2) * 4 = 239.2, minus index 239.
  const Case cases[] = {
      {89.9f, g_sineTable[359]},   {-0.1f, 0},                  {0, 0},
      {90, 1},                     {180, 0},                    {270, -1},
      {45.3f, g_sineTable[181]},   {135.1f, g_sineTable[179]},  {200.6f, -g_sineTable[82]},
      {300.2f, -g_sineTable[239]}, {720.5f, g_sineTable[2]},    {-360, 0},
      {-1e-6f, 0},  // rounds up to 360 on the way in, then to 0
      {-90, -1},                   {359.99f, -g_sineTable[0]},
  };
  for (const Case& c : cases) EXPECT_EQ(SineTable::SinF(c.degrees), c.expected) << c.degrees;
  EXPECT_EQ(SineTable::CosF(0), 1.0f);
  EXPECT_EQ(SineTable::CosF(90.2f), SineTable::SinF(180.2f));
}

TEST_F(MathTables, SinFReturnsForHugeAndUndefinedAngles) {
  // Huge angles reduce like fmod, with negative remainders moved up by 360; NaN and infinities
  // give 0.
  EXPECT_EQ(SineTable::SinF(1e12f), SineTable::SinF(std::fmod(1e12f, 360.0f)));
  EXPECT_EQ(SineTable::SinF(-3e38f), SineTable::SinF(std::fmod(-3e38f, 360.0f) + 360.0f));
  EXPECT_EQ(SineTable::SinF(std::numeric_limits<float>::quiet_NaN()), 0.0f);
  EXPECT_EQ(SineTable::SinF(std::numeric_limits<float>::infinity()), 0.0f);
  EXPECT_EQ(SineTable::CosF(-std::numeric_limits<float>::infinity()), 0.0f);
}

TEST_F(MathTables, JitterDrawsFromTheGameRandomSequence) {
  plat::srand(1);  // the sequence starts 41, 18467
  // The jitter adds r / 32767 * 0.02 - 0.01 to the table value, r being the next draw, so results
  // stay within 0.01 of Sin and Cos.
  EXPECT_EQ(SineTable::SinJitter(90), 1.0f + 41.0f * (1.0f / 32767.0f) * 0.02f - 0.01f);
  EXPECT_EQ(SineTable::CosJitter(90), 0.0f + 18467.0f * (1.0f / 32767.0f) * 0.02f - 0.01f);
  plat::srand(12345);
  for (int i = 0; i < 2000; ++i) {
    const int d = i * 7 - 3000;
    EXPECT_NEAR(SineTable::SinJitter(d), SineTable::Sin(d), 0.01f + 1e-6f);
    EXPECT_NEAR(SineTable::CosJitter(d), SineTable::Cos(d), 0.01f + 1e-6f);
  }
}

TEST_F(MathTables, JitterFromAGivenGeneratorLeavesTheProgramSequenceAlone) {
  plat::srand(1);
  plat::Random own(1);  // the same sequence: 41, 18467, ...
  EXPECT_EQ(SineTable::SinJitter(90, own), 1.0f + 41.0f * (1.0f / 32767.0f) * 0.02f - 0.01f);
  EXPECT_EQ(SineTable::CosJitter(90, own), 0.0f + 18467.0f * (1.0f / 32767.0f) * 0.02f - 0.01f);
  EXPECT_EQ(plat::rand(), 41);  // the program-wide generator was not drawn from
}

// Every row of radius r: the widest whole half-width h with h^2 + (i - r)^2 <= r^2,
// the lower half mirroring the upper, left = -right.
void ExpectCircleRows(int r, const GrowArray<i16>& left, const GrowArray<i16>& right) {
  // Two rows per radius unit, and the half-width array holds exactly 2r slots.
  ASSERT_EQ(right.m_count, 2 * r);
  ASSERT_EQ(left.m_count, 2 * r);
  EXPECT_EQ(right.m_capacity, 2 * r);
  for (int i = 0; i < 2 * r; ++i) {
    const int h = right.m_data[i];
    // Row i of the lower half mirrors row 2r - 1 - i of the upper, so rows r - 1 and r are equal.
    const int row = i < r ? i : 2 * r - 1 - i;
    const long long dy = row - r;
    EXPECT_LE(1LL * h * h + dy * dy, 1LL * r * r) << "r " << r << " row " << i;
    EXPECT_GT(1LL * (h + 1) * (h + 1) + dy * dy, 1LL * r * r) << "r " << r << " row " << i;
    EXPECT_EQ(left.m_data[i], -h) << "r " << r << " row " << i;
  }
}

TEST_F(MathTables, TableCirclesHaveTwoRowsPerRadiusUnit) {
  const GrowArray<i16>* left = nullptr;
  const GrowArray<i16>* right = nullptr;

  ASSERT_TRUE(CircleSpanTable::Get(1, left, right));
  EXPECT_EQ(right->m_count, 2);
  EXPECT_EQ(right->m_data[0], 0);
  EXPECT_EQ(right->m_data[1], 0);

  ASSERT_TRUE(CircleSpanTable::Get(3, left, right));
  // For r = 3, row 0 has dy = -3 so h is 0; row 1 has dy = -2, h^2 <= 5, so 2; row 2 has dy = -1,
  // h^2 <= 8, so 2; the rest mirror.
  const i16 widths[] = {0, 2, 2, 2, 2, 0};
  ASSERT_EQ(right->m_count, 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(right->m_data[i], widths[i]) << i;

  ASSERT_TRUE(CircleSpanTable::Get(63, left, right));
  EXPECT_EQ(right->m_data[62], 62);  // trunc(sqrt(63^2 - 1))
  EXPECT_EQ(right->m_data[63], 62);

  ASSERT_TRUE(CircleSpanTable::Get(0, left, right));
  EXPECT_EQ(right->m_count, 0);

  for (int r = 0; r < kCircleTableRadii; ++r) {
    ASSERT_TRUE(CircleSpanTable::Get(r, left, right));
    // Table radii hand back arrays inside g_circleSpanTable, which is why Release leaves the
    // pointers set.
    EXPECT_EQ(left, &g_circleSpanTable.m_data[r].m_left);
    ExpectCircleRows(r, *left, *right);
    CircleSpanTable::Release(r, left, right);  // table arrays stay
    EXPECT_NE(left, nullptr);
  }
}

TEST_F(MathTables, LargeCirclesAreComputedPerCallAndReleased) {
  // Radii past the table are built for each call; Release frees them and nulls both pointers.
  for (int r : {64, 70, 500, kMaxCircleRadius}) {
    const GrowArray<i16>* left = nullptr;
    const GrowArray<i16>* right = nullptr;
    ASSERT_TRUE(CircleSpanTable::Get(r, left, right)) << r;
    ExpectCircleRows(r, *left, *right);
    CircleSpanTable::Release(r, left, right);  // a leak or double delete shows under the sanitizers
    EXPECT_EQ(left, nullptr);
    EXPECT_EQ(right, nullptr);
  }
}

TEST_F(MathTables, CircleRadiiOutsideTheSpanRangeAreRefused) {
  // Negative radii and radii above kMaxCircleRadius fail and leave the pointers null.
  for (int r : {-1, INT_MIN, kMaxCircleRadius + 1, INT_MAX}) {
    const GrowArray<i16>* left = nullptr;
    const GrowArray<i16>* right = nullptr;
    EXPECT_FALSE(CircleSpanTable::Get(r, left, right)) << r;
    EXPECT_EQ(left, nullptr);
  }
}

TEST_F(MathTables, InitLookupTablesRunsOnce) {
  const CircleSpans* table = g_circleSpanTable.m_data;
  InitLookupTables();
  EXPECT_EQ(g_circleSpanTable.m_data, table);
  EXPECT_EQ(g_circleSpanTable.m_count, kCircleTableRadii);
}

TEST_F(MathTables, RotateVectorTurnsByWholeTableDegrees) {
  struct Case {
    float degrees;
    int whole;  // the angle after cutting toward zero
  };
  // The angle is cut toward zero and reduced by 360, so 400.7 turns by 40 degrees and -0.5 not at
  // all.
  const Case cases[] = {{90, 90}, {90.9f, 90}, {-90.9f, -90}, {30.5f, 30}, {400.7f, 40}, {-0.5f, 0}, {0, 0}};
  for (const Case& c : cases) {
    Vec2 v(2, 1);
    RotateVector(v, c.degrees);
    const double a = c.whole * M_PI / 180.0;
    EXPECT_NEAR(v.x, 2 * std::cos(a) - std::sin(a), 1e-5) << c.degrees;
    EXPECT_NEAR(v.y, std::cos(a) + 2 * std::sin(a), 1e-5) << c.degrees;
  }
  Vec2 v(1, 0);
  RotateVector(v, 90);
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.y, 1.0f);
  // NaN, infinity and values beyond int range still rotate by some table angle, keeping the
  // squared length 1 + 4 = 5.
  for (float odd : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 3e20f}) {
    Vec2 w(1, 2);
    RotateVector(w, odd);  // never an out-of-range conversion
    EXPECT_NEAR(w.x * w.x + w.y * w.y, 5.0f, 1e-4f);
  }
}

}  // namespace
