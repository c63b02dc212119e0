// Scorch rings, new earth, the land stamp and carving by mask.
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/pixel565.h"
#include "land_fixture.h"

namespace land_test {
namespace {

using LandMarks = LandFixture;

// The midpoint circle of radius 3: (0, 3), (1, 3), (2, 2) and their mirrors.
std::set<std::pair<i32, i32>> Ring3() {
  std::set<std::pair<i32, i32>> ring;
  for (auto [a, b] : {std::pair{0, 3}, std::pair{1, 3}, std::pair{2, 2}})
    for (i32 sa : {-1, 1})
      for (i32 sb : {-1, 1}) {
        ring.insert({sa * a, sb * b});
        ring.insert({sb * b, sa * a});
      }
  return ring;
}

TEST_F(LandMarks, ScorchDarkensTheRingsLandPixelsOnly) {
  MakeFlat(15);
  m_land.Scorch(20, 15, 3, 3, 100);
  const std::set<std::pair<i32, i32>> ring = Ring3();
  const u16 scorched = Blend565(kLand, 0x1082, 63);
  for (i32 x = 0; x < kW; ++x)
    for (i32 y = 0; y < kH; ++y) {
      const bool onRing = ring.count({x - 20, y - 15}) > 0;
      const u16 expected = y < 15 ? kSky : onRing ? scorched : kLand;
      ASSERT_EQ(Pixel(x, y), expected) << x << "," << y;
    }
  EXPECT_EQ(Tops(), std::vector<i32>(kW, 15));
}

TEST_F(LandMarks, ScorchFadesOutwardsAndHonoursItsChance) {
  MakeFlat(0);
  m_land.Scorch(20, 15, 1, 3, 100);  // r 1 full, r 2 half (alpha 128), r 3 nothing
  // A point on an axis is two of its group's four points: tinted twice.
  EXPECT_EQ(Pixel(21, 15), Blend565(Blend565(kLand, 0x1082, 63), 0x1082, 63));
  EXPECT_EQ(Pixel(22, 15), Blend565(Blend565(kLand, 0x1082, 32), 0x1082, 32));
  EXPECT_EQ(Pixel(21, 17), Blend565(kLand, 0x1082, 32));
  EXPECT_EQ(Pixel(23, 15), kLand);
  MakeFlat(0);
  m_land.Scorch(20, 15, 0, 6, 0);
  EXPECT_EQ(FirstColumnDisagreeingWithTops(), -1);
  // Rings far outside the land and absurd radii end without touching anything.
  m_land.Scorch(-100000, 5, 0, 10, 100);
  m_land.Scorch(20, 15, 5000000, 6000000, 100);
  EXPECT_EQ(FirstColumnDisagreeingWithTops(), -1);
}

TEST_F(LandMarks, DirtFallsAsColumnsOfBrownEarthAndPilesUp) {
  MakeFlat(25);
  m_land.AddDirt(20, 10, 3);
  // Chords of radius 3: 0, 2, 2, 2, 2, 0: four columns of four pixels.
  ASSERT_EQ(m_land.m_fallingColumns.m_count, 4);
  for (i32 i = 0; i < 4; ++i) {
    const FallingColumn& c = *m_land.m_fallingColumns.m_data[i];
    EXPECT_EQ(c.x, static_cast<float>(18 + i));
    EXPECT_EQ(c.y, 12.0f);
    ASSERT_EQ(c.pixels.m_count, 4);
    for (i32 k = 0; k < 4; ++k) {
      const u16 p = c.pixels.m_data[k];
      EXPECT_EQ(p, EarthColor(((p >> 11) & 31) << 3));
    }
  }
  RunUntilQuiet(0.25f, 200);
  for (i32 x = 0; x < kW; ++x) EXPECT_EQ(Top(x), x >= 18 && x < 22 ? 22 : 25) << x;
}

TEST_F(LandMarks, DirtTakesItsBaseGreyDrawEvenWhenItAddsNoEarth) {
  MakeFlat(25);
  // radius: the draws taken (the base grey, then one per earth pixel).
  const struct {
    i32 radius;
    i32 draws;
  } cases[] = {{0, 1}, {-2, 1}, {3, 1 + 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radius);
    plat::Random expected(m_random.State());
    for (i32 i = 0; i < c.draws; ++i) expected.Next();
    m_land.AddDirt(20, 10, c.radius);
    EXPECT_EQ(m_random.State(), expected.State());
  }
}

class LandStamp : public LandFixture {
 protected:
  static constexpr u16 kStamp = 0x07E0;
  Surface m_stamp;
  void SetUp() override {
    LandFixture::SetUp();
    ASSERT_TRUE(m_stamp.Create(4, 3));
    m_stamp.Fill(kStamp);
  }
};

TEST_F(LandStamp, LevelsItsStripAndStandsOnTheBase) {
  std::vector<i32> tops(kW, 20);
  tops[8] = 23;  // lower: filled with earth up to the base
  tops[9] = 18;  // higher: cut down to the base
  MakeProfile(tops);
  m_land.PlaceStamp(m_stamp, 1.0f, 10);
  // cx 10, base 20; the strip runs over columns 7 .. 12, the stamp over 7 .. 10.
  for (i32 x = 7; x <= 12; ++x) {
    const bool covered = x <= 10;
    EXPECT_EQ(Top(x), covered ? 17 : 20) << x;
    for (i32 y = 17; y < 20; ++y) EXPECT_EQ(Pixel(x, y), covered ? kStamp : kSky) << x << "," << y;
  }
  for (i32 y = 20; y < 23; ++y) {
    const u16 p = Pixel(8, y);
    EXPECT_EQ(p, EarthColor(((p >> 11) & 31) << 3)) << y;
  }
  EXPECT_EQ(Top(6), 20);
  EXPECT_EQ(Top(13), 20);
}

TEST_F(LandStamp, KeepsToTheLandAndRefusesStampsThatCannotFit) {
  MakeFlat(20);
  m_land.PlaceStamp(m_stamp, 2.0f, 0);  // 8 x 6, pushed in from the left edge
  for (i32 x = 0; x < 8; ++x) EXPECT_EQ(Top(x), 14) << x;
  EXPECT_EQ(Pixel(0, 14), kStamp);

  MakeFlat(20);
  m_land.PlaceStamp(m_stamp, 10.0f, 20);  // 40 wide: no room
  m_land.PlaceStamp(m_stamp, 0.1f, 20);   // nothing left of it
  Surface post;
  ASSERT_TRUE(post.Create(1, 4));
  post.Fill(kStamp);
  m_land.PlaceStamp(post, 8.0f, 20);  // 8 x 32: taller than the land
  EXPECT_EQ(Tops(), std::vector<i32>(kW, 20));

  // A stamp on ground near the top: its top row stays inside the land.
  MakeFlat(1);
  m_land.PlaceStamp(m_stamp, 1.0f, 20);
  for (i32 x = 17; x < 21; ++x) EXPECT_EQ(Top(x), 0) << x;
}

TEST_F(LandMarks, OverhangsAboveAHoleAreMarkedToFall) {
  Surface mask;
  ASSERT_TRUE(mask.Create(2, 5));
  const u16 rows[5][2] = {{0xFFFF, 0xFFFF}, {0, 0xFFFE}, {0xFFFF, 0}, {0xFFFF, 0xFFFF}, {0x1234, 0xFFFF}};
  for (i32 y = 0; y < 5; ++y)
    for (i32 x = 0; x < 2; ++x) mask.pixels[y * 2 + x] = rows[y][x];
  Landscape::MarkMaskOverhangs(mask);
  const u16 marked[5][2] = {{0xFFFF, 0xFFFF}, {0, 0xFFFF}, {0xFFFE, 0}, {0xFFFE, 0xFFFE}, {0x1234, 0xFFFE}};
  for (i32 y = 0; y < 5; ++y)
    for (i32 x = 0; x < 2; ++x) EXPECT_EQ(mask.pixels[y * 2 + x], marked[y][x]) << x << "," << y;
}

TEST_F(LandMarks, CarvingCutsHolesDropsOverhangsAndLiftsTheLandAbove) {
  MakeFlat(15);
  Surface mask;
  ASSERT_TRUE(mask.Create(3, 4));
  // Columns: solid; an overhang over a hole over solid; all hole.
  const u16 rows[4][3] = {{0xFFFF, 0xFFFF, 0}, {0xFFFF, 0, 0}, {0xFFFF, 0xFFFF, 0}, {0xFFFF, 0xFFFF, 0}};
  for (i32 y = 0; y < 4; ++y)
    for (i32 x = 0; x < 3; ++x) mask.pixels[y * 3 + x] = rows[y][x];
  Landscape::MarkMaskOverhangs(mask);
  m_land.CarveMask(mask, 10, 18);
  EXPECT_EQ(m_land.m_fallingColumns.m_count, 3);  // rows 15 .. 17 above the mask
  ASSERT_EQ(m_land.m_fallingPixels.m_count, 1);   // the overhang of column 11
  EXPECT_EQ(m_land.m_fallingPixels.m_data[0].x, 11.0f);
  EXPECT_EQ(m_land.m_fallingPixels.m_data[0].y, 18.0f);
  EXPECT_EQ(Top(9), 15);
  EXPECT_EQ(Top(10), 18);
  EXPECT_EQ(Top(11), 20);
  EXPECT_EQ(Top(12), 22);
  EXPECT_EQ(Top(13), 15);
  EXPECT_EQ(FirstColumnDisagreeingWithTops(), -1) << Picture();

  // A mask wholly outside the land changes nothing.
  MakeFlat(15);
  m_land.ClearFalling();
  m_land.CarveMask(mask, kW + 5, 18);
  m_land.CarveMask(mask, -10, 18);
  EXPECT_EQ(m_land.m_fallingColumns.m_count, 0);
  EXPECT_EQ(Tops(), std::vector<i32>(kW, 15));
}

}  // namespace
}  // namespace land_test
