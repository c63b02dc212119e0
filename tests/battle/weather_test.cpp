// Weather: spawning each kind and drawing it inside the target.
#include "battle/weather.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/pixel565.h"
#include "engine/graphics/rgb565.h"
#include "tests/engine/graphics/surface_fixture.h"

namespace {

using testing_raster::At;

// Scales Next() by 1/32767, the same scaling the replay in RainLeansWithTheWindInItsDrawOrder
// expects Weather to use; a draw of 32767 maps to 1.
float U(plat::Random& r) { return static_cast<float>(r.Next()) * (1.0f / 32767.0f); }

// The seed of 5 makes every spawn repeatable. Per the rain replay, the area gives x in 2..97 (2 +
// Next() % 96) and y in 2..47.
class WeatherTest : public ::testing::Test {
 protected:
  Weather m_weather;
  plat::Random m_random{5};
  void SetUp() override { m_weather.m_area = Rect{2, 2, 98, 48}; }
};

// Spawn only tops the list up to the count given to SetType: a second call adds nothing, and after
// 10 removals it adds 10 back.
TEST_F(WeatherTest, SpawnTopsTheListUpToItsCount) {
  m_weather.SetType(WeatherSnow, 30);
  m_weather.Spawn(m_random, Vec2(), false);
  EXPECT_EQ(m_weather.Count(), 30);
  m_weather.Spawn(m_random, Vec2(), false);
  EXPECT_EQ(m_weather.Count(), 30);
  for (i32 i = 0; i < 10; ++i) {
    i32 index = 0;
    // Index 0 is passed each time, so each call removes one particle and the ten calls take the
    // count from 30 to 20.
    m_weather.Remove(index);
  }
  m_weather.Spawn(m_random, Vec2(), false);
  EXPECT_EQ(m_weather.Count(), 30);
  for (i32 i = 0; i < 30; ++i) {
    const Particle& p = m_weather.At(i);
    EXPECT_GE(p.vx, -4.0f);
    EXPECT_LE(p.vx, 4.0f);
    EXPECT_GE(p.vy, 1.0f);
    EXPECT_LE(p.vy, 3.0f);
    EXPECT_EQ(p.life, 1000.0f);
  }
}

TEST_F(WeatherTest, RainStartsOnTheTopRowUnlessFillingOrEmpty) {
  m_weather.SetType(WeatherRain, 20);
  // With the list empty, drops are scattered over the whole area, so most of the 20 miss the top
  // row at y = 2.
  m_weather.Spawn(m_random, Vec2(0.5f, 0), false);  // empty: anywhere
  i32 offTop = 0;
  for (i32 i = 0; i < 20; ++i) offTop += m_weather.At(i).y != 2.0f;
  EXPECT_GT(offTop, 15);
  for (i32 i = 0; i < 10; ++i) {
    i32 index = 0;
    m_weather.Remove(index);
  }
  m_weather.Spawn(m_random, Vec2(0.5f, 0), false);
  // A top-up that is not filling puts the 10 new drops at indexes 10..19, after the survivors, and
  // all of them on the top row.
  for (i32 i = 10; i < 20; ++i) EXPECT_EQ(m_weather.At(i).y, 2.0f) << i;
  m_weather.Clear();
  m_weather.Spawn(m_random, Vec2(), false);
  for (i32 i = 0; i < 10; ++i) {
    i32 index = 0;
    m_weather.Remove(index);
  }
  // Passing true for filling scatters the new drops over the whole area again, even though the
  // list is not empty.
  m_weather.Spawn(m_random, Vec2(), true);  // filling: anywhere again
  offTop = 0;
  for (i32 i = 10; i < 20; ++i) offTop += m_weather.At(i).y != 2.0f;
  EXPECT_GT(offTop, 5);
}

// Per rain drop: x, y (none on the top row), vx, vy, red, green, blue.
TEST_F(WeatherTest, RainLeansWithTheWindInItsDrawOrder) {
  // Replays seed 5 in the order Weather draws: x, y, vx, vy, red, green, blue. Wind x 0.4 adds 0.4
  // × 5 = 2 to vx, so vx lies in 0..4. The matching final states show that no extra numbers were
  // drawn.
  m_weather.SetType(WeatherRain, 1);
  m_weather.Spawn(m_random, Vec2(0.4f, 0), false);
  plat::Random r(5);
  const float x = static_cast<float>(2 + r.Next() % 96);
  const float y = static_cast<float>(2 + r.Next() % 46);
  const float vx = 0.4f * 5.0f + U(r) * 4.0f - 2.0f;
  const float vy = U(r) * 10.0f + 30.0f;
  const u32 red = 30 + r.Next() % 10;
  const u32 green = 30 + r.Next() % 10;
  const u32 blue = 60 + r.Next() % 10;
  const Particle& p = m_weather.At(0);
  EXPECT_EQ(p.x, x);
  EXPECT_EQ(p.y, y);
  EXPECT_EQ(p.vx, vx);
  EXPECT_EQ(p.vy, vy);
  EXPECT_EQ(p.color, Rgb888To565(red, green, blue));
  EXPECT_EQ(m_random.State(), r.State());
}

TEST_F(WeatherTest, DustBlowsLeftWhateverTheWindAndHailIsPale) {
  m_weather.SetType(WeatherDust, 200);
  m_weather.Spawn(m_random, Vec2(0.7f, 0), false);
  // Dust takes its colour from these five values and blows at vx −34..−30, even though the wind of
  // 0.7 points the other way.
  const std::vector<u16> dust = {0xA3E7, 0x9386, 0x8B46, 0x7B25, 0x7AE5};
  for (i32 i = 0; i < 200; ++i) {
    const Particle& p = m_weather.At(i);
    EXPECT_GE(p.vx, -34.0f);
    EXPECT_LE(p.vx, -30.0f);
    EXPECT_GE(p.vy, -5.0f);
    EXPECT_LE(p.vy, 4.0f);
    EXPECT_NE(std::find(dust.begin(), dust.end(), p.color), dust.end());
  }
  Weather hail;
  hail.m_area = m_weather.m_area;
  hail.SetType(WeatherHail, 50);
  // A wind of −0.5 shifts hail's vx into −4.5..−0.5. The colour checks require every green and
  // blue bit to be set, so only the red part varies.
  hail.Spawn(m_random, Vec2(-0.5f, 0), false);
  for (i32 i = 0; i < 50; ++i) {
    const Particle& p = hail.At(i);
    EXPECT_GE(p.vx, -4.5f);
    EXPECT_LE(p.vx, -0.5f);
    EXPECT_GE(p.vy, 20.0f);
    EXPECT_LE(p.vy, 30.0f);
    EXPECT_EQ(p.color & 0x07FF, 0x07FF);
    EXPECT_GE(p.color >> 8, 160);
    EXPECT_LE(p.color >> 8, 223 | 7);
  }
}

TEST_F(WeatherTest, NoWeatherSpawnsAndDrawsNothingAndAnEmptyAreaDrawsNoNumbers) {
  m_weather.SetType(WeatherNone, 50);
  // With WeatherNone, Spawn creates no particles and consumes no random numbers, because the
  // generator's state is unchanged.
  const u32 before = m_random.State();
  m_weather.Spawn(m_random, Vec2(), true);
  EXPECT_EQ(m_weather.Count(), 0);
  EXPECT_EQ(m_random.State(), before);
  // With a zero-size area at (5, 5), each flake lands exactly on that corner.
  m_weather.m_area = Rect{5, 5, 5, 5};
  m_weather.SetType(WeatherSnow, 3);
  m_weather.Spawn(m_random, Vec2(), true);
  for (i32 i = 0; i < 3; ++i) {
    EXPECT_EQ(m_weather.At(i).x, 5.0f);
    EXPECT_EQ(m_weather.At(i).y, 5.0f);
  }
}

class WeatherDraw : public WeatherTest {
 protected:
  Surface m_target;
  // Draw is given an offset of 10, 20, so a particle at (13.5, 24.2) lands on pixel column 3, row
  // 4 of the 8 × 8 target filled with 0x0841.
  void Place(i32 type, float x, float y, u16 color) {
    m_weather.Clear();
    m_weather.SetType(type, 1);
    m_weather.AddParticle(x, y, 0, 0, color, 1000, 0);
    testing_raster::MakeFilled(m_target, 8, 8, 0x0841);
    m_weather.Draw(m_target, 10, 20);
  }
};

TEST_F(WeatherDraw, EachKindDrawsItsShape) {
  const u16 base = 0x0841;  // 1, 2, 1
  Place(WeatherRain, 13.5f, 24.2f, 0x2104);
  for (i32 y = 0; y < 8; ++y) {
    const u16 once = AddSat565(base, 0x2104);
    // The rain streak brightens rows 2..5 once and row 6 twice, so its foot at row 6 is the
    // brightest pixel.
    const u16 expected = y == 6 ? AddSat565(once, 0x2104) : (y >= 2 && y <= 5) ? once : base;
    EXPECT_EQ(At(m_target, 3, y), expected) << y;
  }
  Place(WeatherSnow, 13, 24, 0);
  // A snow flake adds a 2 × 2 patch with a different weight per pixel, dust blends with strengths
  // from 30 to 42, and hail lights rows 3 and 4 while leaving row 5 alone.
  EXPECT_EQ(At(m_target, 2, 5), AddSat565(base, Pack565(5, 10, 5)));
  EXPECT_EQ(At(m_target, 3, 5), AddSat565(base, Pack565(12, 25, 12)));
  EXPECT_EQ(At(m_target, 2, 4), AddSat565(base, Pack565(6, 12, 6)));
  EXPECT_EQ(At(m_target, 3, 4), AddSat565(base, Pack565(7, 15, 7)));
  Place(WeatherDust, 13, 24, 0xA3E7);
  EXPECT_EQ(At(m_target, 2, 5), Blend565(base, 0xA3E7, 30));
  EXPECT_EQ(At(m_target, 3, 5), Blend565(base, 0xA3E7, 35));
  EXPECT_EQ(At(m_target, 2, 4), Blend565(base, 0xA3E7, 30));
  EXPECT_EQ(At(m_target, 3, 4), Blend565(base, 0xA3E7, 42));
  Place(WeatherHail, 13, 24, 0xA7FF);
  EXPECT_EQ(At(m_target, 3, 3), AddSat565(base, 0xA7FF));
  EXPECT_EQ(At(m_target, 3, 4), AddSat565(base, 0xA7FF));
  EXPECT_EQ(At(m_target, 3, 5), base);
}

// Only points 1 .. size - 2 are drawn, and no write leaves the target: a drop
// on the second row draws its foot and stops at row 0.
TEST_F(WeatherDraw, EveryWriteStaysInsideTheTarget) {
  Place(WeatherRain, 13, 21, 0x2104);
  EXPECT_NE(At(m_target, 3, 0), 0x0841);
  EXPECT_NE(At(m_target, 3, 3), 0x0841);
  Place(WeatherRain, 13, 20, 0x2104);  // row 0: not drawn
  Place(WeatherRain, 13, 27, 0x2104);  // last row: not drawn
  for (i32 i = 0; i < 64; ++i) EXPECT_EQ(m_target.pixels[i], 0x0841);
  // A flake at column 1, row 6 still reaches pixel (0, 7) at the target's corner.
  Place(WeatherSnow, 11, 26, 0);  // column 1, row 6: the flake stays inside
  EXPECT_NE(At(m_target, 0, 7), 0x0841);
  Place(WeatherSnow, 10, 24, 0);  // column 0: not drawn
  for (i32 i = 0; i < 64; ++i) EXPECT_EQ(m_target.pixels[i], 0x0841);
}

}  // namespace
