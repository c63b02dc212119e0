// Craters, detached and falling columns, and the changed-column bookkeeping.
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/math_tables.h"
#include "land_fixture.h"

namespace land_test {
namespace {

using Crater = LandFixture;

// Half chords of the engine's circle tables, offsets k = 0 .. 2r - 1, worked
// out from trunc(sqrt(r^2 - (i - r)^2)) for the upper rows, mirrored below.
const std::vector<i32> kChords5 = {0, 3, 4, 4, 4, 4, 4, 4, 3, 0};
const std::vector<i32> kChords3 = {0, 2, 2, 2, 2, 0};

TEST_F(Crater, OnFlatGroundLowersEachColumnOfTheDiscToItsBottomRow) {
  MakeFlat(15);
  m_land.Crater(20, 15, 5, 0.0f);
  std::vector<i32> expected(kW, 15);
  for (i32 k = 0; k < 10; ++k) expected[15 + k] = 15 + kChords5[k];
  EXPECT_EQ(Tops(), expected);
  EXPECT_EQ(FirstColumnDisagreeingWithTops(), -1) << Picture();
  EXPECT_EQ(m_land.m_fallingColumns.m_count, 0);  // nothing stood above the disc
  EXPECT_EQ(m_land.m_fallingPixels.m_count, 0);   // no debris factor, no debris
}

// The disc runs half-open over 2r columns and 2r rows: column cx - r + k for
// k < 2r, rows cy - w(k) .. cy + w(k) - 1. The span's right end and a crater at
// the land's edge never reach past the last column.
TEST_F(Crater, RemovesExactlyTheHalfOpenDiscAndNothingElse) {
  struct Case {
    i32 cx, cy, r;
    const std::vector<i32>* chords;
  };
  const Case cases[] = {{20, 22, 5, &kChords5}, {38, 25, 5, &kChords5}, {1, 24, 3, &kChords3}, {6, 29, 3, &kChords3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "crater " << c.cx << "," << c.cy << " r " << c.r);
    MakeFlat(20);
    m_land.ClearFalling();
    m_land.Crater(c.cx, c.cy, c.r, 0.0f);
    for (i32 x = 0; x < kW; ++x) {
      const i32 k = x - c.cx + c.r;
      const bool inSpan = k >= 0 && k < 2 * c.r;
      const i32 w = inSpan ? (*c.chords)[k] : 0;
      const i32 bottom = std::min(c.cy + w, kH);
      const bool lowered = inSpan && bottom > 20;
      EXPECT_EQ(Top(x), lowered ? bottom : 20) << "column " << x;
    }
    EXPECT_EQ(FirstColumnDisagreeingWithTops(), -1) << Picture();
  }
}

// A column whose half chord is 0 (the span's end columns) loses no land
// below the crater's centre row: its land above falls back as a column, its
// top stays at the centre row and the pixel there is still land.
TEST_F(Crater, EndColumnsKeepTheirLandBelowTheCentreRow) {
  MakeFlat(15);
  m_land.Crater(20, 22, 5, 0.0f);
  for (i32 x : {15, 24}) {
    EXPECT_EQ(Top(x), 22) << x;
    EXPECT_EQ(Pixel(x, 22), kLand) << x;
    EXPECT_EQ(Pixel(x, 21), kSky) << x;
  }
  EXPECT_EQ(Pixel(14, 15), kLand);
  EXPECT_EQ(Pixel(25, 15), kLand);
  EXPECT_EQ(FirstColumnDisagreeingWithTops(), -1) << Picture();
}

TEST_F(Crater, LandAboveTheDiscFallsBackAsColumns) {
  MakeFlat(15);
  m_land.Crater(20, 20, 5, 0.0f);
  // Every column of the span had land above its part of the disc: 5 - w rows.
  ASSERT_EQ(m_land.m_fallingColumns.m_count, 10);
  i32 lifted = 0;
  for (i32 i = 0; i < m_land.m_fallingColumns.m_count; ++i) lifted += m_land.m_fallingColumns.m_data[i]->pixels.m_count;
  i32 expectedLifted = 0;
  for (i32 w : kChords5) expectedLifted += 5 - w;
  EXPECT_EQ(lifted, expectedLifted);

  EXPECT_LT(RunUntilQuiet(0.1f, 500), 500);
  // A landing column's lowest pixel takes the place of the top pixel it lands
  // on, the rest stack above: the top ends at bottom - (5 - w) + 1.
  for (i32 k = 0; k < 10; ++k) EXPECT_EQ(Top(15 + k), 16 + 2 * kChords5[k]) << "k " << k;
  EXPECT_EQ(FirstColumnDisagreeingWithTops(), -1) << Picture();
}

TEST_F(Crater, WithoutCircleTablesChangesNothing) {
  MakeFlat(15);
  m_land.m_unsettled = false;
  const std::vector<i32> before = Tops();
  m_land.Crater(20, 15, kMaxCircleRadius + 1, 1.0f);
  m_land.Crater(20, 15, -3, 1.0f);
  EXPECT_EQ(Tops(), before);
  EXPECT_FALSE(m_land.m_unsettled);
  EXPECT_EQ(m_land.m_fallingPixels.m_count, 0);
}

TEST_F(Crater, ThrowsDebrisInProportionToTheLandRemovedAndCapsIt) {
  MakeFlat(15);
  m_land.Crater(20, 15, 5, 0.5f);
  i32 removed = 0;
  for (i32 w : kChords5) removed += w;
  EXPECT_EQ(m_land.m_fallingPixels.m_count, removed / 2);
  for (i32 i = 0; i < m_land.m_fallingPixels.m_count; ++i) {
    const FallingPixel& p = m_land.m_fallingPixels.m_data[i];
    EXPECT_LE((p.x - 20) * (p.x - 20) + (p.y - 15) * (p.y - 15), 5.1f * 5.1f);
    const i32 grey = ((p.color >> 11) & 31) << 3;
    EXPECT_EQ(p.color, EarthColor(grey));  // brown: red and green fields equal, no blue
    EXPECT_GE(grey, 24);
    EXPECT_LE(grey, 129);
  }
  // A factor that content made absurd still throws no more than the cap.
  MakeFlat(5);
  m_land.ClearFalling();
  m_land.Crater(20, 29, 20, 1.0e6f);
  EXPECT_EQ(m_land.m_fallingPixels.m_count, kMaxDebrisPerCrater);
}

// A busy frame (a ray across a wide land) fills the debris list to its cap;
// the lists take their whole cap at once, so filling them never moves (and
// so never copies) what they already hold.
TEST_F(Crater, FallingListsAreAllocatedOnceForTheirWholeCap) {
  MakeFlat(5);
  m_land.Crater(20, 29, 20, 1.0f);
  ASSERT_GT(m_land.m_fallingPixels.m_count, 0);
  const FallingPixel* pixels = m_land.m_fallingPixels.m_data;
  while (m_land.m_fallingPixels.m_count < kMaxFallingPixels) ASSERT_TRUE(m_land.m_fallingPixels.Add(FallingPixel{}));
  EXPECT_EQ(m_land.m_fallingPixels.m_data, pixels);

  ASSERT_TRUE(m_land.m_hazards.Add(HazardZone{}));
  const HazardZone* grains = m_land.m_hazards.m_data;
  while (m_land.m_hazards.m_count < kMaxHazards) ASSERT_TRUE(m_land.m_hazards.Add(HazardZone{}));
  EXPECT_EQ(m_land.m_hazards.m_data, grains);

  ASSERT_GT(m_land.DetachColumn(3, 20, 10), 0);
  FallingColumn* const* columns = m_land.m_fallingColumns.m_data;
  while (m_land.m_fallingColumns.m_count < kMaxFallingColumns)
    ASSERT_TRUE(m_land.m_fallingColumns.Add(new FallingColumn));
  EXPECT_EQ(m_land.m_fallingColumns.m_data, columns);
}

TEST_F(Crater, TakesFallingPixelsAndGrainsInsideItsRadius) {
  MakeFlat(25);
  m_land.m_fallingPixels.Add(FallingPixel{20, 12, 0, 0, 1});  // inside
  m_land.m_fallingPixels.Add(FallingPixel{30, 12, 0, 0, 2});  // outside
  HazardZone grain;
  grain.x = 21;
  grain.y = 13;
  grain.life = 5;
  m_land.m_hazards.Add(grain);
  m_land.Crater(20, 12, 5, 0.0f);
  ASSERT_EQ(m_land.m_fallingPixels.m_count, 1);
  EXPECT_EQ(m_land.m_fallingPixels.m_data[0].color, 2);
  EXPECT_EQ(m_land.m_hazards.m_count, 0);
}

TEST_F(Crater, ChangedColumnsAreReportedAroundIt) {
  MakeFlat(15);
  i32 first = 0, last = 0;
  m_land.SaveSpan(20, 5);
  m_land.Crater(20, 15, 5, 0.0f);
  m_land.FindChangedColumns(20, 5, first, last);
  EXPECT_EQ(first, 16);  // w(1) = 3 ... w(8) = 3; the end columns keep their tops
  EXPECT_EQ(last, 23);
  EXPECT_EQ(m_land.m_snapshot.m_count, 0);

  // In the air: nothing changed.
  m_land.SaveSpan(20, 3);
  m_land.Crater(20, 5, 3, 0.0f);
  m_land.FindChangedColumns(20, 3, first, last);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(last, -1);

  // An empty span writes -1, -1 and keeps the snapshot for a later call.
  m_land.SaveSpan(20, 2);
  first = last = 7;
  m_land.FindChangedColumns(-10, 5, first, last);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(last, -1);
  EXPECT_EQ(m_land.m_snapshot.m_count, 4);
}

using FallingLand = LandFixture;

// A column at x 5 whose lowest pixel sits at row 20, six pixels 1..6 from
// the bottom up: it covers rows 15 .. 20.
FallingColumn* MakeColumn(float x) {
  auto* c = new FallingColumn;
  c->x = x;
  c->y = 20.0f;
  c->vy = 3.0f;
  for (u16 v = 1; v <= 6; ++v) c->pixels.Add(v);
  return c;
}

std::vector<u16> PixelsOf(const FallingColumn& c) {
  return std::vector<u16>(c.pixels.m_data, c.pixels.m_data + c.pixels.m_count);
}

TEST_F(FallingLand, CutsRemoveTheRowsBetweenTopExclusiveAndBottomInclusive) {
  struct Case {
    const char* name;
    i32 bottom, top;
    bool survives;
    float y;
    std::vector<u16> kept;
    std::vector<u16> split;  // a new column's pixels (at row `top`), if any
  };
  const Case cases[] = {
      {"whole", 20, 14, false, 0, {}, {}},
      {"whole, wider", 25, 10, false, 0, {}, {}},
      {"upper part", 17, 14, true, 20, {1, 2, 3}, {}},
      {"upper part from above", 17, 10, true, 20, {1, 2, 3}, {}},
      {"lower part", 22, 17, true, 17, {4, 5, 6}, {}},
      {"lower part to its foot", 20, 17, true, 17, {4, 5, 6}, {}},
      {"through the middle", 18, 16, true, 20, {1, 2}, {5, 6}},
      {"just above", 14, 10, true, 20, {1, 2, 3, 4, 5, 6}, {}},
      {"below", 25, 21, true, 20, {1, 2, 3, 4, 5, 6}, {}},
      {"empty cut", 18, 18, true, 20, {1, 2, 3, 4, 5, 6}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_land.ClearFalling();
    m_land.m_fallingColumns.Add(MakeColumn(5.0f));
    m_land.CutFallingColumns(5, c.bottom, c.top);
    if (!c.survives) {
      EXPECT_EQ(m_land.m_fallingColumns.m_count, 0);
      continue;
    }
    ASSERT_EQ(m_land.m_fallingColumns.m_count, c.split.empty() ? 1 : 2);
    const FallingColumn& kept = *m_land.m_fallingColumns.m_data[0];
    EXPECT_EQ(kept.y, c.y);
    EXPECT_EQ(PixelsOf(kept), c.kept);
    if (!c.split.empty()) {
      const FallingColumn& split = *m_land.m_fallingColumns.m_data[1];
      EXPECT_EQ(split.y, static_cast<float>(c.top));
      EXPECT_EQ(split.x, 5.0f);
      EXPECT_EQ(split.vy, 3.0f);
      EXPECT_EQ(PixelsOf(split), c.split);
    }
  }
}

TEST_F(FallingLand, ACutThatDeletesAColumnStillExaminesTheNextOne) {
  m_land.m_fallingColumns.Add(MakeColumn(5.0f));
  m_land.m_fallingColumns.Add(MakeColumn(6.0f));
  m_land.m_fallingColumns.Add(MakeColumn(5.0f));
  m_land.CutFallingColumns(5, 20, 14);  // both columns of x 5 go whole
  ASSERT_EQ(m_land.m_fallingColumns.m_count, 1);
  EXPECT_EQ(m_land.m_fallingColumns.m_data[0]->x, 6.0f);
}

TEST_F(FallingLand, DetachLiftsRowsBottomFirstOneRowLowerAndLeavesTheImage) {
  MakeFlat(10);
  for (i32 y = 10; y < 15; ++y) m_land.PutLand(3, y, static_cast<u16>(100 + y));
  EXPECT_EQ(m_land.DetachColumn(3, 15, 10), 5);
  ASSERT_EQ(m_land.m_fallingColumns.m_count, 1);
  const FallingColumn& c = *m_land.m_fallingColumns.m_data[0];
  EXPECT_EQ(c.x, 3.0f);
  EXPECT_EQ(c.y, 15.0f);
  EXPECT_EQ(PixelsOf(c), (std::vector<u16>{114, 113, 112, 111, 110}));
  EXPECT_EQ(Pixel(3, 12), 112);  // the image is not changed

  struct Case {
    i32 bottom, top, count;
  };
  const Case cases[] = {{40, -5, 30}, {10, 10, 0}, {-1, -5, 0}, {12, 31, 0}, {5, 8, 0}};
  for (const Case& k : cases) EXPECT_EQ(m_land.DetachColumn(3, k.bottom, k.top), k.count) << k.bottom << "," << k.top;
  EXPECT_EQ(m_land.DetachColumn(-1, 15, 10), 0);
  EXPECT_EQ(m_land.DetachColumn(kW, 15, 10), 0);
}

}  // namespace
}  // namespace land_test
