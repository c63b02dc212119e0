/*
 * Tests DrawBevelButton, which paints a filled face with light top and left lines, shadow bottom
 * and right lines, a black outline and a centred caption, and when dimmed blends everything
 * half-way to black. Each check samples single pixels of a 60 x 40 target filled with kBack, so
 * pixels the button does not cover can be told apart. The rectangle overload must give the same
 * picture as the x, y, width, height one.
 */
#include "engine/widgets/bevel_button.h"

#include <gtest/gtest.h>

#include "engine/graphics/bitmap_font.h"
#include "engine/graphics/font_strip_fixture.h"
#include "engine/graphics/pixel565.h"

namespace {

// A background unlike any button colour, so "outside" checks show nothing was drawn beyond the
// rectangle.
constexpr u16 kBack = 0x1111;

// A 40 x 20 button at (10, 10) on a 60 x 40 target.
class BevelButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_fixture::BuildFullStrip(font, 10);
    target.Create(60, 40);
    target.Fill(kBack);
  }
  BitmapFont font;
  Surface target;
};

TEST_F(BevelButtonTest, FaceEdgesOutlineAndCentredCaption) {
  // The button covers x 10 to 49 and y 10 to 29: the outline is on those edges, the light and
  // shadow lines one pixel inside them.
  DrawBevelButton(&target, &font, 10, 10, 40, 20, "ab", false);
  const struct {
    i32 x, y;
    u16 want;
    const char* what;
  } cases[] = {
      {14, 20, kBevelFaceColor, "face"},
      {30, 11, kBevelLightColor, "top light line"},
      {11, 20, kBevelLightColor, "left light line"},
      {30, 28, kBevelShadowColor, "bottom shadow line"},
      {48, 20, kBevelShadowColor, "right shadow line"},
      {48, 11, kBevelFaceColor, "top-right meeting point"},
      {11, 28, kBevelFaceColor, "bottom-left meeting point"},
      {48, 28, kBevelShadowColor, "bottom-right corner"},
      {10, 20, 0x0000, "outline left"},
      {49, 10, 0x0000, "outline top-right"},
      {30, 29, 0x0000, "outline bottom"},
      {50, 20, kBack, "outside"},
      // "ab" is 4 wide: from 30 - 2; its top at 10 + (20 - 10) / 2.
      {28, 15, font_fixture::GlyphColor('a' - 32), "caption"},
      {27, 15, kBevelFaceColor, "left of the caption"},
  };
  for (const auto& c : cases) EXPECT_EQ(target.GetPixel(c.x, c.y), c.want) << c.what;

  Surface byRect;
  byRect.Create(60, 40);
  byRect.Fill(kBack);
  // Rect takes left, top, right, bottom, so 50 and 30 describe the same 40 x 20 button.
  DrawBevelButton(&byRect, &font, Rect{10, 10, 50, 30}, "ab", false);
  EXPECT_TRUE(font_fixture::SameSurface(target, byRect));
}

TEST_F(BevelButtonTest, DimmedIsVeiledInBlack) {
  DrawBevelButton(&target, nullptr, 10, 10, 40, 20, nullptr, true);
  // Alpha 128 gives a half-way blend of each colour with black.
  EXPECT_EQ(target.GetPixel(30, 20), Blend565(kBevelFaceColor, 0x0000, WeightFromAlpha(128)));
  EXPECT_EQ(target.GetPixel(30, 11), Blend565(kBevelLightColor, 0x0000, WeightFromAlpha(128)));
  // Dimming also leaves the pixels around the button untouched.
  EXPECT_EQ(target.GetPixel(9, 20), kBack);
  // A null target or a null caption must draw nothing and return normally.
  DrawBevelButton(nullptr, &font, 10, 10, 40, 20, "ab", true);
}

}  // namespace
