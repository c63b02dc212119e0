/*
 * Checks that DrawSpriteRotated draws exactly what BlitRotated or BlitRotatedSmooth draws when
 * given the sine-table cosine and sine of the angle truncated to whole degrees and negated, in
 * both smoothing settings. It also checks that a NaN angle still draws the sprite, unturned.
 */
#include "engine/graphics/sprite_rotated.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/base/math_tables.h"
#include "surface_fixture.h"

namespace {

using testing_raster::MakeFilled;
using testing_raster::Pixels;

TEST(DrawSpriteRotated, TurnsByTheNegatedAngleCutToWholeDegrees) {
  InitLookupTables();
  Surface sprite;
  ASSERT_TRUE(sprite.Create(6, 3));
  for (int i = 0; i < 18; ++i) sprite.pixels[i] = static_cast<u16>(i + 1);
  sprite.pixels[4] = ColorKey;
  // 45.7 truncates to 45 and is negated to -45. The 3600045 case expects -45, which is 3600045
  // reduced by 10000 full turns and negated.
  const struct {
    float angle;
    int a;
  } cases[] = {{90.0f, -90}, {45.7f, -45}, {-30.2f, 30}, {0.0f, 0}, {3600045.0f, -45}};
  for (const auto& c : cases) {
    for (bool smooth : {false, true}) {
      Surface got, want;
      MakeFilled(got, 20, 20, 0);
      MakeFilled(want, 20, 20, 0);
      DrawSpriteRotated(got, sprite, 10, 10, 3, 1, c.angle, 1.5f, smooth);
      if (smooth)
        want.BlitRotatedSmooth(sprite, 10, 10, 3, 1, SineTable::Cos(c.a), SineTable::Sin(c.a), 1.5f, 255, ColorKey);
      else
        want.BlitRotated(sprite, 10, 10, 3, 1, SineTable::Cos(c.a), SineTable::Sin(c.a), 1.5f, 255, ColorKey);
      EXPECT_EQ(Pixels(got), Pixels(want)) << c.angle << " smooth " << smooth;
    }
  }
  Surface target;
  MakeFilled(target, 20, 20, 0);
  DrawSpriteRotated(target, sprite, 10, 10, 0, 0, std::numeric_limits<float>::quiet_NaN(), 1.0f, false);
  EXPECT_NE(target.pixels[10 * 20 + 10], 0);  // drawn unturned
}

}  // namespace
