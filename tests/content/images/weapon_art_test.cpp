// The arsenal's pictures as the battle draws them: shot sprites with a key
// round them, beams that repeat seamlessly and cut with black, a stamp that
// becomes land as it is, and icons that tell the weapons apart.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/arsenal/arsenal.h"
#include "engine/graphics/rgb565.h"
#include "painted_support.h"

namespace {

using testing_support::PaintedImage;
using testing_support::PixelAt;

// Red and blue are doubled so each 5-bit channel spans 0 to 62, close to green's 6-bit 0 to 63,
// giving all three channels about equal weight in the sum.
u32 Brightness565(u16 v) { return Red565(v) * 2 + Green565(v) + Blue565(v) * 2; }

TEST(WeaponArt, ShotSpritesAreKeyedRoundTheShot) {
  for (const content::ArsenalWeapon& w : content::Arsenal()) {
    // Weapons with no bitmap are skipped, and beams and blocks have their own tests below.
    if (w.bitmap.empty() || w.look == content::Look::Beam || w.look == content::Look::Block) continue;
    const Surface& s = PaintedImage("weapons\\" + std::string(w.bitmap));
    ASSERT_NE(s.pixels, nullptr) << w.name;
    EXPECT_EQ(PixelAt(s, 0, 0), ColorKey) << w.name;
    EXPECT_EQ(PixelAt(s, s.width - 1, s.height - 1), ColorKey) << w.name;
    EXPECT_NE(PixelAt(s, s.width / 2, s.height / 2), ColorKey) << w.name << ": the shot lies across the middle";
  }
}

TEST(WeaponArt, BeamsRepeatSeamlesslyAndCutWithBlack) {
  for (const content::ArsenalWeapon& w : content::Arsenal()) {
    if (w.look != content::Look::Beam) continue;
    const Surface& bar = PaintedImage("weapons\\" + std::string(w.bitmap));
    const Surface& mask = PaintedImage("weapons\\" + std::string(w.rayMask));
    ASSERT_NE(bar.pixels, nullptr) << w.name;
    ASSERT_NE(mask.pixels, nullptr) << w.name;
    EXPECT_EQ(bar.width, mask.width) << w.name;
    EXPECT_EQ(bar.height, mask.height) << w.name << ": the damage reaches half the mask's height";
    for (int y = 0; y < mask.height; ++y) {
      // Every column of a row alike: copies laid end to end leave no seam.
      for (int x = 1; x < mask.width; ++x) ASSERT_EQ(PixelAt(mask, x, y), PixelAt(mask, 0, y)) << w.name;
      const u16 v = PixelAt(mask, 0, y);
      EXPECT_TRUE(v == 0 || v == ColorKey) << w.name << ": black cuts, the key keeps";
      // Only the first and last rows are key and every row between them is black. For example, a
      // mask 5 high has rows 1 to 3 black and rows 0 and 4 key.
      EXPECT_EQ(v == 0, y > 0 && y < mask.height - 1) << w.name << " row " << y;
      // In each row the bar's first and last columns agree on transparency, so two copies side by
      // side join without a step in the outline.
      EXPECT_EQ(PixelAt(bar, 0, y) == ColorKey, PixelAt(bar, bar.width - 1, y) == ColorKey) << w.name;
    }
    EXPECT_GT(Brightness565(PixelAt(bar, 0, bar.height / 2)), Brightness565(PixelAt(bar, 0, 1))) << "a hot core";
  }
}

TEST(WeaponArt, TheEarthBlockIsSolid) {
  const Surface& s = PaintedImage("weapons\\earth block.bmp");
  ASSERT_NE(s.pixels, nullptr);
  for (int i = 0; i < s.width * s.height; ++i) ASSERT_NE(s.pixels[i], ColorKey) << "stamped into the land as it is";
}

TEST(WeaponArt, IconsAreOpaqueAndNoTwoAlike) {
  std::set<std::vector<u16>> seen;
  for (const content::ArsenalWeapon& w : content::Arsenal()) {
    const Surface& s = PaintedImage(content::IconPathOf(w.name));
    ASSERT_NE(s.pixels, nullptr) << w.name;
    ASSERT_EQ(s.width, 12);
    ASSERT_EQ(s.height, 12);
    // A 12 x 12 icon has the 144 pixels checked here, and none of them may be the key colour.
    for (int i = 0; i < 144; ++i) ASSERT_NE(s.pixels[i], ColorKey) << w.name << ": lists draw icons opaque";
    // The whole pixel vector is the set key, so two icons clash only when every pixel matches.
    EXPECT_TRUE(seen.insert(std::vector<u16>(s.pixels, s.pixels + 144)).second) << w.name << " looks like another";
  }
}

}  // namespace
