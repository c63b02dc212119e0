// The landscape side of network play: heights from a host, spans of them,
// and the span a host sends.
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "land_fixture.h"

namespace land_test {
namespace {

using NetworkLand = LandFixture;

TEST_F(NetworkLand, HeightsFromAHostAreScaledToThisLandAndKeptToTheLimit) {
  // The host's land: 20 columns, 60 rows; samples 20, 21, ... 39.
  std::vector<i16> samples(20);
  for (i32 i = 0; i < 20; ++i) samples[i] = static_cast<i16>(20 + i);
  m_land.m_topLimit = 12;
  ASSERT_TRUE(m_land.SetHeights(samples.data(), 20, 60, 1.0f, 1.0f));
  for (i32 c = 0; c < kW; ++c) {
    // Sample c / 2 (two of our columns per host column), half as many rows.
    const i32 expected = std::max((20 + c / 2) / 2, 12);
    EXPECT_EQ(Top(c), expected) << c;
    EXPECT_EQ(m_land.m_sentHeights.m_data[c], expected);
  }
  // The land image is not touched; the profile is built from the tops later.
  EXPECT_EQ(Pixel(5, 29), kSky);

  // Deeper than the land and a limit outside the land are clamped into it.
  std::vector<i16> deep(4, 500);
  m_land.m_topLimit = 90;
  ASSERT_TRUE(m_land.SetHeights(deep.data(), 4, 30, 1.0f, 1.0f));
  EXPECT_EQ(Tops(), std::vector<i32>(kW, kH));
}

TEST_F(NetworkLand, MalformedHeightsAreRefusedAndChangeNothing) {
  MakeFlat(20);
  const i16 sample = 10;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(m_land.SetHeights(&sample, 0, 30, 1, 1));
  EXPECT_FALSE(m_land.SetHeights(&sample, 1, 0, 1, 1));
  EXPECT_FALSE(m_land.SetHeights(&sample, 1, -30, 1, 1));
  EXPECT_FALSE(m_land.SetHeights(nullptr, 1, 30, 1, 1));
  EXPECT_FALSE(m_land.SetHeights(&sample, 1, 30, 1, nan));
  EXPECT_EQ(Tops(), std::vector<i32>(kW, 20));
}

TEST_F(NetworkLand, ASpanRaisesLandWithEarthAndLowersItToTheBackdrop) {
  MakeFlat(20);
  std::vector<i16> samples(kW, 0);
  std::fill(samples.begin(), samples.begin() + 10, static_cast<i16>(15));
  ASSERT_TRUE(m_land.ApplyHeightSpan(samples.data(), 10, 20, kW, kH, 1, 1));
  for (i32 x = 0; x < kW; ++x) {
    const bool raised = x >= 10 && x < 20;
    ASSERT_EQ(Top(x), raised ? 15 : 20) << x;
    for (i32 y = 15; y < 20; ++y) {
      const u16 p = Pixel(x, y);
      if (!raised) {
        ASSERT_EQ(p, kSky);
        continue;
      }
      const i32 grey = ((p >> 11) & 31) << 3;
      EXPECT_EQ(p, EarthColor(grey));  // brown, grey 70..159
      EXPECT_GE(grey, 64);
      EXPECT_LE(grey, 159);
    }
  }
  std::fill(samples.begin(), samples.begin() + 5, static_cast<i16>(25));
  ASSERT_TRUE(m_land.ApplyHeightSpan(samples.data(), 10, 15, kW, kH, 1, 1));
  for (i32 x = 10; x < 15; ++x) {
    EXPECT_EQ(Top(x), 25);
    for (i32 y = 15; y < 25; ++y) EXPECT_EQ(Pixel(x, y), kSky);
    EXPECT_EQ(Pixel(x, 25), kLand);
  }
  EXPECT_EQ(Top(15), 15);
}

// A host land twice as wide: the span's columns and samples scale to ours,
// and only the span's slots are read.
TEST_F(NetworkLand, ASpanFromAWiderHostCoversTheMatchingColumns) {
  MakeFlat(20);
  std::vector<i16> samples(2 * kW, 999);  // slots behind the span would sink the land
  std::fill(samples.begin(), samples.begin() + 20, static_cast<i16>(36));  // host rows: 60
  ASSERT_TRUE(m_land.ApplyHeightSpan(samples.data(), 40, 60, 2 * kW, 2 * kH, 1, 1));
  for (i32 x = 0; x < kW; ++x) EXPECT_EQ(Top(x), x >= 20 && x < 30 ? 18 : 20) << x;
}

TEST_F(NetworkLand, MalformedSpansAreRefusedAndChangeNothing) {
  MakeFlat(20);
  std::vector<i16> samples(kW, 5);
  struct Case {
    i32 first, end, count, height;
  };
  const Case cases[] = {{-1, 5, kW, kH}, {5, 4, kW, kH}, {0, kW + 1, kW, kH}, {0, 5, 0, kH}, {0, 5, kW, 0}};
  for (const Case& c : cases)
    EXPECT_FALSE(m_land.ApplyHeightSpan(samples.data(), c.first, c.end, c.count, c.height, 1, 1))
        << c.first << " " << c.end << " " << c.count << " " << c.height;
  EXPECT_FALSE(m_land.ApplyHeightSpan(nullptr, 0, 5, kW, kH, 1, 1));
  EXPECT_FALSE(m_land.ApplyHeightSpan(samples.data(), 0, 5, kW, kH, std::numeric_limits<float>::infinity(), 1));
  EXPECT_EQ(Tops(), std::vector<i32>(kW, 20));

  // A land never made has nothing to patch.
  plat::Random r;
  Landscape empty(r, r);
  EXPECT_FALSE(empty.ApplyHeightSpan(samples.data(), 0, 5, kW, kH, 1, 1));
}

TEST_F(NetworkLand, TheChangedSpanIsReportedOnceThenForgotten) {
  MakeFlat(20);
  std::vector<i16> samples(kW, 20);
  ASSERT_TRUE(m_land.SetHeights(samples.data(), kW, kH, 1, 1));
  u16 first = 0, last = 0;
  m_land.GetChangedSpan(first, last);
  EXPECT_EQ(first, kW);
  EXPECT_EQ(last, 0);
  m_land.Crater(20, 20, 5, 0.0f);  // the end columns' chords are 0: they keep their tops
  m_land.GetChangedSpan(first, last);
  EXPECT_EQ(first, 16);
  EXPECT_EQ(last, 23);
  m_land.GetChangedSpan(first, last);
  EXPECT_EQ(first, kW);
  EXPECT_EQ(last, 0);
}

}  // namespace
}  // namespace land_test
