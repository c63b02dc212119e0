/*
 * Tests Picture, a canvas of float colours. To565 rounds each channel to its nearest 5- or 6-bit
 * level, ToSurface leaves colours that are already exact 565 levels undithered, soft circles cover
 * the expected area, Blur keeps the total light, and polygon edges are only partly covered.
 */
#include "content/images/picture.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

using content::Color;
using content::Hex;
using content::Picture;

TEST(Picture, ColoursRoundToTheNearest565Level) {
  const struct {
    uint32_t rgb;
    u16 expected;
  } cases[] = {
      {0x000000, 0x0000}, {0xFFFFFF, 0xFFFF}, {0xFF00FF, 0xF81F}, {0x00FFFF, 0x07FF},
      {0x808080, 0x8410},  // 128: 5-bit 15.56 -> 16, 6-bit 31.6 -> 32
      {0x070307, 0x0821},  // just past half a step rounds up
  };
  for (const auto& c : cases) EXPECT_EQ(content::To565(Hex(c.rgb)), c.expected) << std::hex << c.rgb;
}

TEST(Picture, ExactColoursSurviveTheDitheredConversion) {
  // Pure white and pure blue are exact 565 levels, so dithering must leave them as 0xFFFF and
  // 0x001F.
  Picture p(8, 8, Hex(0x0000FF));
  p.FillRect(0, 0, 4, 8, Hex(0xFFFFFF));
  Surface s;
  p.ToSurface(s);
  ASSERT_EQ(s.width, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(s.pixels[y * 8 + x], x < 4 ? 0xFFFF : 0x001F) << x << "," << y;
}

TEST(Picture, SoftCirclesCoverTheirAreaAndBlurKeepsTheLight) {
  Picture p(40, 40);
  p.FillCircle(20.0f, 20.0f, 10.0f, Hex(0xFFFFFF));
  float total = 0.0f;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) total += p.At(x, y).r;
  // Full inside r - 1, fading to nothing at r: the area of a disc of r - 1/2.
  EXPECT_NEAR(total, 3.14159265f * 9.5f * 9.5f, 3.0f);
  // Blurring spreads the disc outwards, but the summed red channel must stay within 1% of its
  // earlier total, and the centre must stay at most 1.
  p.Blur(2);
  float blurred = 0.0f;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) blurred += p.At(x, y).r;
  EXPECT_NEAR(blurred, total, total * 0.01f);
  EXPECT_LT(p.At(20, 20).r, 1.01f);
  EXPECT_GT(p.At(31, 20).r, 0.0f) << "light spreads past the edge";
}

TEST(Picture, PolygonsAreAntiAliasedOnTheirEdges) {
  Picture p(10, 10);
  p.FillPolygon({0.0f, 0.0f, 10.0f, 0.0f, 0.0f, 10.0f}, Hex(0xFFFFFF));  // lower-left half triangle
  EXPECT_FLOAT_EQ(p.At(1, 1).r, 1.0f);
  EXPECT_FLOAT_EQ(p.At(8, 8).r, 0.0f);
  EXPECT_GT(p.At(4, 5).r, 0.2f);  // on the diagonal: partly covered
  EXPECT_LT(p.At(4, 5).r, 0.8f);
}

}  // namespace
