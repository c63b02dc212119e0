// Drawing the land in its four modes, and what the land does to particles.
#include <vector>

#include <gtest/gtest.h>

#include "battle/particle_list.h"
#include "land_fixture.h"
#include "tests/engine/graphics/surface_fixture.h"

namespace land_test {
namespace {

using testing_raster::At;

// Land pixel (x, y) holds x · 100 + y, so each screen pixel shows which land pixel it was copied
// from. The marker shows where nothing was drawn.
class LandDraw : public LandFixture {
 protected:
  static constexpr u16 kMarker = 0x5555;
  Surface m_screen;
  void SetUp() override {
    LandFixture::SetUp();
    testing_raster::MakeFilled(m_screen, 10, 6, kMarker);
    for (i32 x = 0; x < kW; ++x)
      for (i32 y = 0; y < kH; ++y) m_land.PutLand(x, y, static_cast<u16>(x * 100 + y));
  }
};

// Screen pixel (x, y) receives land pixel (scrollX + x, scrollY + y).
TEST_F(LandDraw, CopiesTheLandAtTheScrollAndLeavesTheBandLeftOfIt) {
  m_land.Draw(m_screen, 12, 20);
  for (i32 x = 0; x < 10; ++x)
    for (i32 y = 0; y < 6; ++y) ASSERT_EQ(At(m_screen, x, y), (12 + x) * 100 + 20 + y) << x << "," << y;
  testing_raster::MakeFilled(m_screen, 10, 6, kMarker);
  // With a scroll of −3, screen columns 0 .. 2 lie left of the land and keep the marker. Screen
  // column 3 shows land column 0.
  m_land.Draw(m_screen, -3, 0);
  EXPECT_EQ(At(m_screen, 2, 0), kMarker);
  EXPECT_EQ(At(m_screen, 3, 0), 0 * 100 + 0);
  EXPECT_EQ(At(m_screen, 9, 5), 6 * 100 + 5);
  // Past the land's right end: only what the land covers is drawn.
  testing_raster::MakeFilled(m_screen, 10, 6, kMarker);
  // With a scroll of 35, land columns 35 .. 39 fill screen columns 0 .. 4.
  m_land.Draw(m_screen, 35, 0);
  EXPECT_EQ(At(m_screen, 4, 0), 39 * 100);
  EXPECT_EQ(At(m_screen, 5, 0), kMarker);
}

TEST_F(LandDraw, FallingLandAndGrainsAreDrawnOverTheLand) {
  // The pixel's position is truncated to (13, 21), which lands on screen (13 − 12, 21 − 20) = (1,
  // 1).
  m_land.m_fallingPixels.Add(FallingPixel{13.7f, 21.2f, 0, 0, 0xABCD});
  auto* column = new FallingColumn;
  column->x = 15;
  column->y = 24;
  column->pixels.Add(1);
  column->pixels.Add(2);
  // The column's lowest pixel, 1, sits at row 24, which is screen row 4. Pixel 2 is stacked one
  // row above it.
  m_land.m_fallingColumns.Add(column);
  HazardZone grain;
  grain.x = 18;
  grain.y = 23;
  grain.life = 2;
  grain.fadeRate = 255.0f / 2;
  grain.maxRed = 255;
  m_land.m_hazards.Add(grain);
  m_land.Draw(m_screen, 12, 20);
  EXPECT_EQ(At(m_screen, 1, 1), 0xABCD);
  EXPECT_EQ(At(m_screen, 3, 4), 1);
  EXPECT_EQ(At(m_screen, 3, 3), 2);
  // A fresh grain glows full red on its point and its four neighbours.
  for (auto [dx, dy] : {std::pair{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
    const i32 x = 6 + dx, y = 3 + dy;
    EXPECT_EQ(At(m_screen, x, y), AddSat565(static_cast<u16>((12 + x) * 100 + 20 + y), 0xF800)) << x << "," << y;
  }
  // At the end of its life it adds nothing.
  m_land.m_hazards.m_data[0].age = 2;
  // This redraw copies the land again, so the earlier glow is replaced. An age equal to the life
  // adds no red.
  m_land.Draw(m_screen, 12, 20);
  EXPECT_EQ(At(m_screen, 6, 3), (18 * 100 + 23));
}

TEST_F(LandDraw, OldSchoolIsTwoFlatColoursWargameTwoGreenLines) {
  std::vector<i32> tops(kW, 22);
  tops[14] = 24;
  MakeProfile(tops);
  // With the scroll at row 20, a pixel is earth colour from its column's top down and sky colour
  // above it. Column 14 (screen column 2) reaches down to row 24.
  m_land.DrawFlat(m_screen, 12, 20);
  for (i32 x = 0; x < 10; ++x)
    for (i32 y = 0; y < 6; ++y) ASSERT_EQ(At(m_screen, x, y), 20 + y >= tops[12 + x] ? 0x8200 : 0x4118) << x << "," << y;

  MakeFlat(22);
  // The top is at row 22, so land rows 22 and 23 appear as screen rows 2 and 3 in green. Every
  // other pixel is cleared to 0.
  m_land.DrawWireframe(m_screen, 12, 20);
  for (i32 x = 0; x < 10; ++x)
    for (i32 y = 0; y < 6; ++y) ASSERT_EQ(At(m_screen, x, y), y == 2 || y == 3 ? 0x07E0 : 0) << x << "," << y;
}

// With the top at 25 and the scroll at 20, screen row 5 is the surface itself and screen row 0
// lies five rows above it. Both keep the marker.
TEST_F(LandDraw, HighContrastOutlinesTheSurfaceWhiteOverBlack) {
  MakeFlat(25);
  testing_raster::MakeFilled(m_screen, 10, 6, kMarker);
  m_land.DrawOutline(m_screen, 12, 20, 0xFFFF);
  for (i32 x = 0; x < 10; ++x) {
    EXPECT_EQ(At(m_screen, x, 0), kMarker);
    EXPECT_EQ(At(m_screen, x, 1), 0x0000);  // 4 rows above the surface
    EXPECT_EQ(At(m_screen, x, 2), 0x0000);
    EXPECT_EQ(At(m_screen, x, 3), 0xFFFF);
    EXPECT_EQ(At(m_screen, x, 4), 0xFFFF);  // 1 row above
    EXPECT_EQ(At(m_screen, x, 5), kMarker);
  }
}

using LandParticles = LandFixture;

// Each particle's extra holds its y, which identifies it. Ordered removal keeps the survivors in
// their order. With the top at 20, the particles at 20, 21 and 25 lie in the land and are removed.
TEST_F(LandParticles, ParticlesInTheLandOrAwayFromItsSurfaceAreRemoved) {
  MakeFlat(20);
  ParticleList list;
  list.m_orderedRemoval = true;
  const float ys[] = {10, 18, 19, 20, 21, 25};
  for (float y : ys) list.AddParticle(5, y, 0, 0, 0, 10, y);
  m_land.RemoveParticlesInLand(list);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.At(2).extra, 19.0f);
  for (float y : ys) list.AddParticle(5, y, 0, 0, 0, 10, y);
  // H / 30 = 1 row: only particles within a row of the surface stay.
  m_land.RemoveParticlesAwayFromSurface(list, 1000);
  std::vector<float> left;
  for (i32 i = 0; i < list.Count(); ++i) left.push_back(list.At(i).extra);
  EXPECT_EQ(left, (std::vector<float>{19, 19, 20, 21}));
}

TEST_F(LandParticles, ParticlesOnTheGroundSlideAlongItKeepingPartOfTheirSpeed) {
  MakeFlat(20);
  ParticleList list;
  list.AddParticle(5.6f, 22.0f, 8.0f, 6.0f, 0, 10, 0);   // moving right and down
  list.AddParticle(9.2f, 21.0f, -3.0f, 4.0f, 0, 10, 0);  // moving left and down
  list.AddParticle(12.0f, 10.0f, 3.0f, 4.0f, 0, 10, 0);  // in the air: untouched
  // A particle below the top is put on the top row of its truncated column. Its vertical speed is
  // dropped, and its horizontal speed becomes its full speed times 0.25 in the direction it was
  // moving: |(8, 6)| = 10 gives 2.5, and |(−3, 4)| = 5 gives −1.25.
  m_land.SlideParticlesOnLand(list, 0.25f);
  EXPECT_EQ(list.At(0).x, 5.0f);
  EXPECT_EQ(list.At(0).y, 20.0f);
  EXPECT_GT(list.At(0).vx, 0.0f);
  EXPECT_NEAR(list.At(0).vx, 10.0f * 0.25f, 0.2f);
  EXPECT_NEAR(list.At(0).vy, 0.0f, 1e-6f);
  EXPECT_LT(list.At(1).vx, 0.0f);
  EXPECT_NEAR(list.At(1).vx, -5.0f * 0.25f, 0.1f);
  EXPECT_EQ(list.At(2).vx, 3.0f);
  EXPECT_EQ(list.At(2).y, 10.0f);
}

}  // namespace
}  // namespace land_test
