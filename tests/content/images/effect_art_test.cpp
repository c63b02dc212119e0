// Flares, firework shapes and the heat-haze ring, checked the way the
// effects read them.
#include <string>

#include <gtest/gtest.h>

#include "engine/graphics/displacement.h"
#include "engine/graphics/rgb565.h"
#include "painted_support.h"

namespace {

using testing_support::PaintedImage;
using testing_support::PixelAt;

u32 Brightness(u16 v) { return Red565(v) * 2 + Green565(v) + Blue565(v) * 2; }

TEST(EffectArt, FlaresGlowInTheMiddleAndFadeToBlack) {
  for (int i = 0; i <= 9; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "flares\\%02d.bmp", i);
    const Surface& s = PaintedImage(name);
    ASSERT_NE(s.pixels, nullptr) << name;
    const u16 centre = PixelAt(s, s.width / 2, s.height / 2);
    EXPECT_GT(Brightness(centre), 60u) << name;
    for (int corner : {0, s.width - 1})
      for (int row : {0, s.height - 1}) EXPECT_EQ(PixelAt(s, corner, row), 0) << name << ": added, so black at the edge";
  }
}

TEST(EffectArt, FireworkShapesAreSparksOnBlack) {
  for (const char* shape : {"circle", "delta", "pentagon", "hexagon", "octagon", "star1", "star2", "ring"}) {
    const Surface& s = PaintedImage(std::string("bursts\\") + shape + ".bmp");
    ASSERT_NE(s.pixels, nullptr) << shape;
    int lit = 0;
    for (int i = 0; i < s.width * s.height; ++i) lit += s.pixels[i] != 0;
    // Every lit pixel becomes a spark: enough to read as the shape, few
    // enough for a frame to carry several bursts.
    EXPECT_GE(lit, 40) << shape;
    EXPECT_LE(lit, 160) << shape;
  }
}

TEST(EffectArt, HeatHazeBendsOnlyAlongItsRing) {
  const Surface& s = PaintedImage("effects\\explosion1.bmp");
  ASSERT_NE(s.pixels, nullptr);
  const int c = s.width / 2;
  EXPECT_EQ(PixelAt(s, 0, 0), FlatNormalColor);
  EXPECT_EQ(PixelAt(s, c, c), FlatNormalColor) << "the centre is calm";
  // On the ring the surface tilts outwards on the far side, inwards on the
  // near side: red above flat to the right of the centre, below to the left.
  int right = -1, left = -1;
  for (int x = c; x < s.width; ++x)
    if (PixelAt(s, x, c) != FlatNormalColor) right = x;
  for (int x = c; x >= 0; --x)
    if (PixelAt(s, x, c) != FlatNormalColor) left = x;
  ASSERT_GE(right, 0);
  ASSERT_GE(left, 0);
  EXPECT_LT(right, s.width - 2) << "the ring ends inside the map";
  int outward = 0;
  for (int x = c; x < s.width; ++x) outward += static_cast<int>(Red565(PixelAt(s, x, c))) - 15;
  EXPECT_NE(outward, 0);
}

}  // namespace
