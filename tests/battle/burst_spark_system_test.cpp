// Firework sparks: their tails and how they are added to the picture.
#include "battle/burst_spark_system.h"

#include <gtest/gtest.h>

#include "engine/graphics/pixel565.h"
#include "tests/engine/graphics/surface_fixture.h"

namespace {

TEST(BurstSparks, TheTailRecordsThePlaceEveryHalfSecond) {
  BurstSparkSystem sparks;
  sparks.m_area = Rect{-1000, -1000, 1000, 1000};
  sparks.m_gravity = 0.0f;
  sparks.AddParticle(10.7f, 20.2f, 2.0f, 0.0f, 0xFFFF, 100, 0);
  const SparkTail* tail = sparks.TailOf(0);
  ASSERT_NE(tail, nullptr);
  for (const POINT& p : tail->points) {
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 20);
  }
  struct Step {
    i32 index;   // after the step
    i32 pointX;  // the point just written
  };
  // Each 0.5 s step moves the spark 1 pixel and writes the next point.
  const Step steps[] = {{1, 11}, {2, 12}, {3, 13}, {0, 14}, {1, 15}};
  for (const Step& s : steps) {
    const i32 written = tail->index;
    sparks.Update(0.5f, 0, 0);
    EXPECT_EQ(tail->index, s.index);
    EXPECT_EQ(tail->points[written].x, s.pointX);
    EXPECT_EQ(tail->timer, 0.5f);
  }
  sparks.Update(0.25f, 0, 0);  // not yet
  EXPECT_EQ(tail->index, 1);
}

TEST(BurstSparks, EvenSparksAddACrossAndOddOnesASquare) {
  BurstSparkSystem sparks;
  sparks.m_area = Rect{-1000, -1000, 1000, 1000};
  sparks.AddParticle(5, 5, 0, 0, 0x0841, 10, 0);
  sparks.AddParticle(14, 5, 0, 0, 0x0841, 10, 0);
  Surface target;
  testing_raster::MakeFilled(target, 20, 10, 0x0000);
  sparks.Draw(target, 0, 0);
  // Fresh sparks keep 63/64 of their colour; all four tail points lie on the
  // spark's own pixel.
  const u16 c = Blend565(0x0000, 0x0841, 63);
  auto times = [c](int n) {
    u16 v = 0;
    for (int i = 0; i < n; ++i) v = AddSat565(v, c);
    return v;
  };
  EXPECT_EQ(testing_raster::At(target, 5, 5), times(5));
  EXPECT_EQ(testing_raster::At(target, 4, 5), c);
  EXPECT_EQ(testing_raster::At(target, 6, 5), c);
  EXPECT_EQ(testing_raster::At(target, 5, 4), c);
  EXPECT_EQ(testing_raster::At(target, 5, 6), c);
  EXPECT_EQ(testing_raster::At(target, 4, 4), 0x0000);
  EXPECT_EQ(testing_raster::At(target, 14, 5), times(6));
  EXPECT_EQ(testing_raster::At(target, 15, 5), c);
  EXPECT_EQ(testing_raster::At(target, 14, 6), c);
  EXPECT_EQ(testing_raster::At(target, 15, 6), c);
  EXPECT_EQ(testing_raster::At(target, 13, 5), 0x0000);
  EXPECT_EQ(testing_raster::At(target, 14, 4), 0x0000);
}

}  // namespace
