// The heat-haze sprite of a "NUKE" explosion.
#include "battle/floating_sprite.h"

#include <gtest/gtest.h>

#include "engine/graphics/displacement.h"
#include "tests/engine/graphics/surface_fixture.h"

namespace {

TEST(FloatingSprite, MovesGrowsAndAges) {
  FloatingSprite sprite;
  sprite.x = 10;
  sprite.vx = 2;
  sprite.vy = -1;
  sprite.width = 80;
  sprite.height = 40;
  sprite.widthRate = 10;
  sprite.heightRate = -4;
  sprite.life = 2;
  sprite.Update(0.5f);
  EXPECT_FLOAT_EQ(sprite.x, 11);
  EXPECT_FLOAT_EQ(sprite.y, -0.5f);
  EXPECT_FLOAT_EQ(sprite.width, 85);
  EXPECT_FLOAT_EQ(sprite.height, 38);
  EXPECT_FALSE(sprite.Expired());
  // The total age is now 0.5 + 1.5 = 2.0, equal to the life of 2, and that already counts as
  // expired.
  sprite.Update(1.5f);
  EXPECT_TRUE(sprite.Expired());
}

TEST(FloatingSprite, RedrawsOnlyItsRectangleFromTheDisplacedCopy) {
  Surface screen;
  testing_raster::MakeFilled(screen, 32, 24, 0);
  // Each pixel holds its own index, so any pixel that was fetched from another place no longer
  // matches its index.
  for (i32 i = 0; i < 32 * 24; ++i) screen.pixels[i] = static_cast<u16>(i);
  Surface copy;
  ASSERT_TRUE(copy.CopyFrom(screen));
  Surface normals;
  testing_raster::MakeFilled(normals, 4, 4, 0xFC1F);  // tilted: every pixel moves
  FloatingSprite sprite;
  ASSERT_TRUE(sprite.MakeHeatHaze(normals, screen, 0.5f, 8.0f));
  sprite.x = 20;
  sprite.y = 12;
  sprite.width = 8;
  sprite.height = 8;
  // The rectangle is centred on the sprite's point minus the scroll, (20 − 4, 12 − 0), and spans 8
  // by 8 around it, so 16 − 4 = 12 .. 19 and 12 − 4 = 8 .. 15.
  sprite.Draw(screen, copy, 4, 0);  // the rectangle (12, 8) .. (19, 15)
  i32 changed = 0;
  for (i32 y = 0; y < 24; ++y)
    for (i32 x = 0; x < 32; ++x) {
      const bool inside = x >= 12 && x < 20 && y >= 8 && y < 16;
      if (!inside) {
        EXPECT_EQ(testing_raster::At(screen, x, y), y * 32 + x) << x << "," << y;
      }
      changed += testing_raster::At(screen, x, y) != y * 32 + x;
    }
  EXPECT_GT(changed, 0);

  FloatingSprite empty;
  // An empty normal map makes MakeHeatHaze fail. The Draw below is only run, not checked.
  EXPECT_FALSE(empty.MakeHeatHaze(Surface(), screen, 0.5f, 8.0f));
  empty.width = 8;
  empty.height = 8;
  empty.Draw(screen, copy, 0, 0);  // no map: nothing
}

}  // namespace
