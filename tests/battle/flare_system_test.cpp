// Flares: what one explosion adds, how flares change, and how they are drawn.
#include "battle/flare_system.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/math_tables.h"
#include "engine/graphics/pixel565.h"
#include "tests/engine/graphics/surface_fixture.h"

namespace {

// The area is large, so no flare is culled. The glow is a 4 x 4 image of 0x0841, and the generator
// is seeded with 3.
class FlareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitLookupTables();
    flares.m_area = Rect{-1000, -1000, 1000, 1000};
    testing_raster::MakeFilled(glow, 4, 4, 0x0841);
  }
  FlareSystem flares;
  Surface glow;
  plat::Random random{3};
};

TEST_F(FlareTest, AnExplosionAddsFlaresByItsTypeAndSize) {
  struct Case {
    i32 type;
    float size;
    i32 count;
  };
  // The counts depend on type and size. Type 1 gives one flare. Type 2 gives 21 at size 40, 22 at
  // size 41 and 65 at size 200. Type 4 gives 22 at size 40 and 66 at size 500. Type 3 gives 20 at
  // size 10 and 21 at size 10.2. Types 0 and 5 give none. With type 3, a negative or NaN size
  // gives none.
  const Case cases[] = {
      {1, 40, 1},   {2, 40, 21},  {2, 41, 22},   {4, 40, 22},  {4, 1, 3},    {3, 10.2f, 21},
      {3, 10, 20},  {3, 150, 64}, {2, 200, 65},  {4, 500, 66}, {0, 40, 0},   {5, 40, 0},
      {2, 0, 1},    {3, -4, 0},   {3, std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    flares.Clear();
    flares.AddExplosionFlares(random, &glow, 0, 0, c.size, c.type, 0xF800);
    EXPECT_EQ(flares.Count(), c.count) << "type " << c.type << " size " << c.size;
  }
  flares.Clear();
  // Without a bitmap, the explosion adds no flares.
  flares.AddExplosionFlares(random, nullptr, 0, 0, 40, 2, 0xF800);
  EXPECT_EQ(flares.Count(), 0);
}

TEST_F(FlareTest, ARingOfWhiteSparklesAroundAGlowInTheExplosionsColour) {
  const float size = 40.0f;
  // Type 4 at size 40 gives 20 ring sparkles, a centre glow at index 20 and a screen flash at
  // index 21.
  flares.AddExplosionFlares(random, &glow, 100, 50, size, 4, 0xF800);
  ASSERT_EQ(flares.Count(), 22);
  for (i32 i = 0; i < 20; ++i) {
    const Particle& p = flares.At(i);
    const FlareInfo* info = flares.InfoOf(i);
    const float d = std::hypot(p.x - 100.0f, p.y - 50.0f);
    // Sparkles lie between 0.5 and 0.8 of the size from the centre, with 2% slack. Each value lies
    // between size/6 and size/3 and falls at value/6 per second, reaching zero at the end of the
    // 6-second life.
    EXPECT_GE(d, 0.5f * size * 0.98f);
    EXPECT_LE(d, 0.8f * size * 1.02f);
    EXPECT_EQ(p.color, 0xFFFF);
    EXPECT_EQ(p.life, 6.0f);
    EXPECT_EQ(info->type, FlareBitmap);
    EXPECT_GE(info->value, size / 6.0f);
    EXPECT_LE(info->value, size / 3.0f);
    EXPECT_FLOAT_EQ(info->rate, -info->value / 6.0f);
  }
  const FlareInfo* centre = flares.InfoOf(20);
  EXPECT_EQ(flares.At(20).color, 0xF800);
  // For size 40 the centre glow has a value of 56, which is 1.4 times the size.
  EXPECT_FLOAT_EQ(centre->value, 56.0f);
  EXPECT_EQ(flares.At(20).life, 12.0f);
  const FlareInfo* flash = flares.InfoOf(21);
  EXPECT_EQ(flash->type, FlareScreen);
  EXPECT_EQ(flash->bitmap, nullptr);
  EXPECT_EQ(flares.At(21).life, 13.0f);
}

TEST_F(FlareTest, AFlaresValueChangesAtItsRate) {
  flares.AddExplosionFlares(random, &glow, 0, 0, 40, 1, 0xFFFF);
  ASSERT_EQ(flares.Count(), 1);
  // After 1.5 s the value goes from 35 to 27.5, a rate of -5 per second. Adding 2.6 s brings the
  // total to 4.1 s, past the 4-second life.
  EXPECT_EQ(flares.InfoOf(0)->value, 35.0f);
  flares.Update(1.5f, 0, 0);
  EXPECT_FLOAT_EQ(flares.InfoOf(0)->value, 27.5f);
  flares.Update(2.6f, 0, 0);  // past its life of 4 s
  EXPECT_EQ(flares.Count(), 0);
}

TEST_F(FlareTest, AScreenFlashGoesFromWhiteThroughItsColourToBlack) {
  Surface target;
  testing_raster::MakeFilled(target, 8, 6, 0x0000);
  flares.AddFlare(nullptr, 0, 0, 0, 0, 0, 0, 13.0f, FlareScreen, 0x001F);
  flares.Draw(target, 0, 0);
  // A fresh flash covers every pixel in white.
  EXPECT_EQ(testing_raster::Pixels(target), std::vector<u16>(8 * 6, 0xFFFF));
  // At 3/4 of its life: a = 191, the blue blended towards black by 31 of 64.
  target.Fill(0);
  flares.Update(13.0f * 0.75f, 0, 0);
  flares.Draw(target, 0, 0);
  const u16 expected = Blend565(0x001F, 0x0000, ((191 - 128) * 2) >> 2);
  EXPECT_EQ(testing_raster::Pixels(target), std::vector<u16>(8 * 6, expected));
}

TEST_F(FlareTest, BitmapFlaresAreAddedAtTwiceTheirValue) {
  Surface target;
  testing_raster::MakeFilled(target, 20, 20, 0x0020);
  // A value of 3 draws a 6 x 6 square centred on (10, 10).
  flares.AddFlare(&glow, 10, 10, 0, 0, 3.0f, 0, 5, FlareBitmap, 0xFFFF);
  flares.Draw(target, 0, 0);
  // A 6 x 6 square from (7, 7): every pixel of it added once.
  for (i32 y = 0; y < 20; ++y)
    for (i32 x = 0; x < 20; ++x) {
      const bool inside = x >= 7 && x < 13 && y >= 7 && y < 13;
      // Each pixel inside the square gets the glow colour added with saturation. Pixels outside
      // keep the background.
      EXPECT_EQ(testing_raster::At(target, x, y), inside ? AddSat565(0x0020, 0x0841) : 0x0020) << x << "," << y;
    }
}

TEST_F(FlareTest, DiscFlaresFadeAndHiddenOnesDrawNothing) {
  Surface target;
  testing_raster::MakeFilled(target, 20, 20, 0x0000);
  // A hidden flare draws nothing. A disc of value 2 at (10, 10) lights its centre but does not
  // reach (15, 10).
  flares.AddFlare(nullptr, 10, 10, 0, 0, 2.0f, 0, 5, FlareHidden, 0xFFFF);
  flares.Draw(target, 0, 0);
  EXPECT_EQ(testing_raster::Pixels(target), std::vector<u16>(20 * 20, 0x0000));
  flares.AddFlare(nullptr, 10, 10, 0, 0, 2.0f, 0, 5, FlareDisc, 0xFFFF);
  flares.Draw(target, 0, 0);
  EXPECT_EQ(testing_raster::At(target, 10, 10), 0xFFFF);
  EXPECT_EQ(testing_raster::At(target, 15, 10), 0x0000);
}

TEST(DrawGlow, AddsTheScaledBitmapCentredOnThePoint) {
  Surface glow;
  testing_raster::MakeFilled(glow, 4, 4, 0x0841);
  Surface target;
  testing_raster::MakeFilled(target, 20, 20, 0x0000);
  DrawGlow(target, glow, 12.0f, 9.0f, 2, 1, 2.0f);  // 8 x 8 at (12 - 4 - 2, 9 - 4 - 1)
  for (i32 y = 0; y < 20; ++y)
    for (i32 x = 0; x < 20; ++x) {
      // On black, adding 0x0841 leaves exactly 0x0841, so every pixel inside the 8 x 8 square
      // shows it.
      const bool inside = x >= 6 && x < 14 && y >= 4 && y < 12;
      EXPECT_EQ(testing_raster::At(target, x, y), inside ? 0x0841 : 0x0000) << x << "," << y;
    }
}

}  // namespace
