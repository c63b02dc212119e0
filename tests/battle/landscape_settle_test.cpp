// Queries, settling, and the land's frame: falling pixels, columns, grains.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "land_fixture.h"
#include "tests/engine/graphics/surface_fixture.h"

namespace land_test {
namespace {

using LandQueries = LandFixture;

TEST_F(LandQueries, HeightsClampToTheLandAndAnEmptyLandIsZero) {
  std::vector<i32> tops(kW, 20);
  tops[0] = 11;
  tops[kW - 1] = 13;
  MakeProfile(tops);
  EXPECT_EQ(m_land.GetHeight(-5), 11);
  EXPECT_EQ(m_land.GetHeight(kW + 3), 13);
  EXPECT_EQ(m_land.GetHeight(7), 20);
  plat::Random r;
  Landscape empty(r, r);
  EXPECT_EQ(empty.GetHeight(0), 0);
  EXPECT_EQ(empty.GetHeight(-1), 0);
}

TEST_F(LandQueries, NormalPointsUpOnFlatGroundAndLeansDownhill) {
  MakeFlat(20);
  const Vec2 flat = m_land.GetNormal(10);
  EXPECT_EQ(flat.x, 0.0f);
  EXPECT_NEAR(flat.y, -1.0f, 0.003f);
  std::vector<i32> ramp(kW);
  for (i32 x = 0; x < kW; ++x) ramp[x] = 5 + x / 2;  // lower to the right
  MakeProfile(ramp);
  EXPECT_GT(m_land.GetNormal(10).x, 0.0f);
}

TEST_F(LandQueries, CreateSizesTheTopsAsEmptyColumnsWithOrWithoutABackdrop) {
  EXPECT_EQ(m_land.m_tops.m_count, kW);
  EXPECT_EQ(m_land.m_sentHeights.m_count, kW);
  for (i32 x = 0; x < kW; ++x) EXPECT_EQ(Top(x), kH);
  EXPECT_EQ(Pixel(3, 3), kSky);
  // A narrower land after a wider one: nothing stale remains to index.
  ASSERT_TRUE(m_land.Create(12, 9, nullptr));
  EXPECT_EQ(m_land.m_tops.m_count, 12);
  EXPECT_EQ(m_land.GetHeight(100), 9);
  EXPECT_EQ(m_land.LandPixel(11, 8), 0);
  m_land.Crater(11, 8, 5, 1.0f);
  m_land.Update(0.1f);
  // A backdrop of another size is resized to the land.
  Surface small;
  testing_raster::MakeFilled(small, 4, 3, 0x1234);
  ASSERT_TRUE(m_land.Create(20, 10, &small));
  EXPECT_EQ(m_land.m_backdrop.width, 20);
  EXPECT_EQ(Pixel(19, 9), 0x1234);
  EXPECT_FALSE(m_land.Create(0, 10, &small));
  EXPECT_EQ(m_land.m_tops.m_count, 0);
  EXPECT_EQ(m_land.GetHeight(3), 0);
}

// One settling pass per call: a column at least 8 rows above a neighbour gives
// it one pixel (the left one first) until every step is below 8.
TEST_F(LandQueries, CliffsCrumbleOnePixelPerStepUntilEveryStepIsBelowEight) {
  struct Case {
    const char* name;
    std::vector<std::pair<i32, i32>> tower;  // column, top; the rest at 20
    std::vector<std::pair<i32, i32>> after;  // column, top once settled
  };
  const Case cases[] = {
      {"seven rows", {{10, 13}}, {{9, 20}, {10, 13}, {11, 20}}},
      {"eight rows", {{10, 12}}, {{9, 19}, {10, 13}, {11, 20}}},
      {"twelve rows", {{10, 8}}, {{9, 17}, {10, 12}, {11, 19}}},
      // The edge columns crumble towards their one neighbour too.
      {"left edge", {{0, 8}}, {{0, 11}, {1, 17}, {2, 20}}},
      {"right edge", {{kW - 1, 8}}, {{kW - 1, 11}, {kW - 2, 17}, {kW - 3, 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<i32> tops(kW, 20);
    for (auto [x, t] : c.tower) tops[x] = t;
    MakeProfile(tops);
    i32 steps = 0;
    while (m_land.m_unsettled && steps < 100) {
      m_land.SettleStep();
      ++steps;
    }
    EXPECT_FALSE(m_land.m_unsettled);
    for (auto [x, t] : c.after) EXPECT_EQ(Top(x), t) << "column " << x;
    EXPECT_EQ(FirstColumnDisagreeingWithTops(), -1) << Picture();
    for (i32 x = 0; x + 1 < kW; ++x) EXPECT_LT(std::abs(Top(x) - Top(x + 1)), 8);
  }
}

// The plain rule: every column in turn, left to right, on the tops as they change.
void ReferenceSettle(std::vector<i32>& t) {
  const i32 w = static_cast<i32>(t.size());
  for (i32 x = 0; x < w; ++x) {
    const i32 h = t[x];
    if (x > 0 && t[x - 1] - h >= 8) {
      --t[x - 1];
      ++t[x];
    } else if (x < w - 1 && t[x + 1] - h >= 8) {
      --t[x + 1];
      ++t[x];
    }
  }
}

// Settling visits only the columns around changes; it must end where the
// plain full pass ends, frame by frame, on any land.
TEST_F(LandQueries, SettlingAroundChangesMatchesTheFullPassFrameByFrame) {
  testing_raster::TestRandom r(99);
  for (i32 round = 0; round < 40; ++round) {
    std::vector<i32> tops(kW);
    for (i32& t : tops) t = 2 + static_cast<i32>(r.Next() % 27);
    MakeProfile(tops);
    std::vector<i32> reference = tops;
    for (i32 frame = 0; frame < 60; ++frame) {
      if (frame % 7 == 3) {
        // A change from outside between frames: a crater's worth of tops.
        const i32 x = static_cast<i32>(r.Next() % kW);
        const i32 t = 2 + static_cast<i32>(r.Next() % 27);
        m_land.m_tops.m_data[x] = static_cast<i16>(t);
        m_land.MarkColumnsChanged(x, x);
        reference[x] = t;
      }
      m_land.SettleStep();
      ReferenceSettle(reference);
      ASSERT_EQ(Tops(), reference) << "round " << round << " frame " << frame;
    }
  }
}

using LandFrame = LandFixture;

TEST_F(LandFrame, FallingPixelsSettleNoHigherThanTheTopLimit) {
  struct Case {
    i32 ground;
    i32 limit;
    i32 expectedTop;
  };
  // Land may reach the limit row itself, never the row above it.
  const Case cases[] = {{15, 10, 14}, {11, 10, 10}, {10, 10, 10}, {9, 10, 9}, {1, 0, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ground " << c.ground << " limit " << c.limit);
    MakeFlat(c.ground);
    m_land.m_topLimit = c.limit;
    m_land.m_fallingPixels.Add(FallingPixel{20.5f, static_cast<float>(c.ground) - 3.0f, 0, 0, 0x1234});
    RunUntilQuiet(0.25f, 200);
    EXPECT_EQ(m_land.m_fallingPixels.m_count, 0);
    i32 highest = kH;
    for (i32 x = 0; x < kW; ++x) highest = std::min(highest, Top(x));
    EXPECT_EQ(highest, c.expectedTop);
  }
}

TEST_F(LandFrame, FallingPixelsLeavingTheLandSidewaysAreDropped) {
  MakeFlat(20);
  m_land.m_fallingPixels.Add(FallingPixel{39.5f, 5, 30, 0, 1});
  m_land.m_fallingPixels.Add(FallingPixel{0.5f, 5, -30, 0, 1});
  m_land.Update(0.1f);
  EXPECT_EQ(m_land.m_fallingPixels.m_count, 0);
  EXPECT_EQ(Tops(), std::vector<i32>(kW, 20));
}

TEST_F(LandFrame, ALandingColumnStacksUpToTheLimitAndAnEmptyOneLeavesTheTop) {
  auto drop = [&](i32 x, float y, std::vector<u16> pixels) {
    auto* c = new FallingColumn;
    c->x = static_cast<float>(x);
    c->y = y;
    for (u16 p : pixels) c->pixels.Add(p);
    m_land.m_fallingColumns.Add(c);
  };
  MakeFlat(20);
  m_land.m_topLimit = 17;
  drop(5, 10, {kLand, kLand, kLand, kLand, kLand, kLand});  // rows 20 .. 17 fit, two are lost
  drop(6, 10, {});
  drop(7, 10, {kLand, kLand});
  RunUntilQuiet(0.25f, 200);
  EXPECT_EQ(m_land.m_fallingColumns.m_count, 0);
  EXPECT_EQ(Top(5), 17);
  EXPECT_EQ(Top(6), 20);
  EXPECT_EQ(Top(7), 19);  // the lowest pixel takes the top pixel's place
  EXPECT_EQ(FirstColumnDisagreeingWithTops(), -1) << Picture();

  // Onto an empty column: the row below the image is skipped.
  MakeFlat(kH);
  m_land.m_topLimit = 0;
  drop(30, 10, {kLand, kLand, kLand});
  RunUntilQuiet(0.25f, 200);
  EXPECT_EQ(Top(30), kH - 2);
}

TEST_F(LandFrame, GrainsStickToTheGroundAndGoWhenTheGroundGoesOrTheirLifeEnds) {
  MakeFlat(20);
  m_land.Irradiate(20, 10, 4, 0.5f, 1.0f, 3.0f, 255, 64, 0, nullptr);
  const i32 thrown = m_land.m_hazards.m_count;
  ASSERT_EQ(thrown, static_cast<i32>(4.0f * 4.0f * 3.14f * 0.5f));
  for (i32 i = 0; i < 20; ++i) m_land.Update(0.1f);
  i32 stuck = 0;
  for (i32 i = 0; i < m_land.m_hazards.m_count; ++i) {
    const HazardZone& g = m_land.m_hazards.m_data[i];
    if (!g.stuck) continue;
    ++stuck;
    EXPECT_GE(static_cast<i32>(g.y), 20 - 2);
  }
  EXPECT_GT(stuck, 0);
  // Blow the ground away under them: stuck grains above the new top go.
  m_land.Crater(20, 22, 12, 0.0f);
  m_land.Update(0.1f);
  for (i32 i = 0; i < m_land.m_hazards.m_count; ++i) {
    const HazardZone& g = m_land.m_hazards.m_data[i];
    if (g.stuck) {
      EXPECT_GE(static_cast<i32>(g.y), Top(static_cast<i32>(g.x)));
    }
  }
  for (i32 i = 0; i < 40; ++i) m_land.Update(0.1f);
  EXPECT_EQ(m_land.m_hazards.m_count, 0);
}

TEST_F(LandFrame, GrainsWithoutALifeAreNotThrownAndTheCountIsCapped) {
  m_land.Irradiate(20, 10, 4, 0.5f, 1.0f, 0.0f, 255, 64, 0, nullptr);
  m_land.Irradiate(20, 10, 4, 0.5f, 1.0f, -2.0f, 255, 64, 0, nullptr);
  m_land.Irradiate(20, 10, 4, 0.0f, 1.0f, 2.0f, 255, 64, 0, nullptr);
  EXPECT_EQ(m_land.m_hazards.m_count, 0);
  m_land.Irradiate(20, 10, 200, 1.0f, 1.0f, 2.0f, 255, 64, 0, nullptr);
  EXPECT_EQ(m_land.m_hazards.m_count, kMaxGrainsPerCall);
}

}  // namespace
}  // namespace land_test
