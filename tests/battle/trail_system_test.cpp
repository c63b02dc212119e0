// Trails: the colour ramp, the cap and the two ways a particle is drawn.
#include "battle/trail_system.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/graphics/surface_fixture.h"

namespace {

// A 4 x 3 ramp whose pixel (column c, row r) is 0x0100 * (r + 1) + c + 1.
void MakeRamp(Surface& ramp) {
  testing_raster::MakeFilled(ramp, 4, 3, 0);
  for (i32 r = 0; r < 3; ++r)
    for (i32 c = 0; c < 4; ++c) ramp.pixels[r * 4 + c] = static_cast<u16>(0x0100 * (r + 1) + c + 1);
}

class TrailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    trails.m_area = Rect{-100, -100, 100, 100};
    MakeRamp(ramp);
    trails.SetColorRamp(&ramp);
    testing_raster::MakeFilled(target, 20, 20, 0x0000);
  }
  TrailSystem trails;
  Surface ramp;
  Surface target;
};

TEST_F(TrailTest, OverTheCapTheOldestGoInOneStep) {
  for (i32 i = 0; i <= kMaxTrailParticles; ++i) trails.AddParticle(0, 0, 0, 0, 0, 10, static_cast<float>(i));
  EXPECT_EQ(trails.Count(), kMaxTrailParticles + 1);  // adding alone never trims
  trails.TrimToCap();
  ASSERT_EQ(trails.Count(), kMaxTrailParticles - kTrailTrimStep);
  EXPECT_EQ(trails.At(0).extra, static_cast<float>(kTrailTrimStep + 1));
  EXPECT_EQ(trails.At(trails.Count() - 1).extra, static_cast<float>(kMaxTrailParticles));
  trails.TrimToCap();
  EXPECT_EQ(trails.Count(), kMaxTrailParticles - kTrailTrimStep);
}

TEST_F(TrailTest, LongTrailsPlotACrossFromTheRampRowOfTheirPlace) {
  struct Case {
    float extra;
    u16 color;  // column 0 of the row int(2 x extra)
  };
  const Case cases[] = {{0.0f, 0x0101}, {0.5f, 0x0201}, {0.99f, 0x0201}, {1.0f, 0x0301}, {7.0f, 0x0301},
                        {-3.0f, 0x0101}, {std::numeric_limits<float>::quiet_NaN(), 0x0101}};
  for (const Case& c : cases) {
    target.Fill(0);
    trails.Clear();
    trails.AddParticle(10, 10, 0, 0, 0, 100.0f, c.extra);  // life above 40, age 0: opaque, column 0
    trails.Draw(target, 0, 0, 1.0f);
    EXPECT_EQ(testing_raster::At(target, 10, 10), c.color) << c.extra;
    EXPECT_EQ(testing_raster::At(target, 9, 10), c.color);
    EXPECT_EQ(testing_raster::At(target, 11, 10), c.color);
    EXPECT_EQ(testing_raster::At(target, 10, 9), c.color);
    EXPECT_EQ(testing_raster::At(target, 10, 11), c.color);
    EXPECT_EQ(testing_raster::At(target, 9, 9), 0x0000);
  }
}

TEST_F(TrailTest, LongTrailsReachTheLastColumnAfterTwoSeconds) {
  trails.AddParticle(10, 10, 0, 0, 0, 100.0f, 0.0f);
  trails.Update(2.0f, 0, 0);
  trails.Draw(target, 0, 0, 1.0f);
  EXPECT_EQ(testing_raster::At(target, 10, 10), 0x0104);
}

TEST_F(TrailTest, NothingIsDrawnAboveTheFirstVisibleRowOrWithoutARamp) {
  trails.AddParticle(10, 0.5f, 0, 0, 0, 100.0f, 0.0f);  // screen row 0
  trails.AddParticle(10, 12, 0, 0, 0, 100.0f, 0.0f);
  trails.Draw(target, 0, 2, 1.0f);  // scrolled: the second lands on row 10
  EXPECT_EQ(testing_raster::At(target, 10, 10), 0x0101);
  EXPECT_EQ(testing_raster::At(target, 10, 1), 0x0000);
  target.Fill(0);
  trails.SetColorRamp(nullptr);
  trails.Draw(target, 0, 2, 1.0f);
  EXPECT_EQ(testing_raster::Pixels(target), std::vector<u16>(20 * 20, 0x0000));
}

TEST_F(TrailTest, ShortTrailsDrawDiscsThatGrowThenShrink) {
  // age 0: radius int(3 x size) in column 0 of the ramp, opaque.
  trails.AddParticle(10, 10, 0, 0, 0, 20.0f, 0.0f);
  trails.Draw(target, 0, 0, 1.0f);
  EXPECT_EQ(testing_raster::At(target, 13, 10), 0x0101);
  EXPECT_EQ(testing_raster::At(target, 14, 10), 0x0000);
  // Near the end of its life the disc has shrunk and faded.
  target.Fill(0);
  trails.Update(19.0f, 0, 0);
  trails.Draw(target, 0, 0, 1.0f);
  EXPECT_EQ(testing_raster::At(target, 13, 10), 0x0000);
  EXPECT_NE(testing_raster::At(target, 10, 10), 0x0104);  // blended, not opaque
}

}  // namespace
