/*
 * Pins the numeric behaviour of the colour helpers: the 5- and 6-bit expansion tables, byte to
 * unit-range mapping, small Vec3 helpers, and conversions between RGB, HSL and HSV. It ends with
 * RecolorPixel, which gives a 565 pixel a new hue and saturation. Expected values include
 * truncation, wrap-around, clamping and NaN cases.
 */
#include "engine/graphics/color_convert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(ExpandTables, FloorOfTheScaledValue) {
  EXPECT_EQ(Expand5To8[0], 0);
  EXPECT_EQ(Expand5To8[1], 8);    // 255 / 31 = 8.2
  EXPECT_EQ(Expand5To8[16], 131);
  EXPECT_EQ(Expand5To8[31], 255);
  EXPECT_EQ(Expand6To8[1], 4);    // 255 / 63 = 4.04
  EXPECT_EQ(Expand6To8[32], 129);
  EXPECT_EQ(Expand6To8[63], 255);
}

// ByteFromUnit truncates, so 0 maps to 127.5 and yields 127. NaN yields 0 and infinity INT32_MAX,
// with no clamping to a byte.
TEST(UnitAndByte, MapZeroTo255OntoMinusOneToOne) {
  EXPECT_NEAR(UnitFromByte(0), -1.0f, 1e-6f);
  EXPECT_NEAR(UnitFromByte(255), 1.0f, 1e-6f);
  EXPECT_EQ(ByteFromUnit(-1.0f), 0);
  EXPECT_EQ(ByteFromUnit(1.0f), 255);
  EXPECT_EQ(ByteFromUnit(0.0f), 127);
  EXPECT_EQ(ByteFromUnit(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(ByteFromUnit(std::numeric_limits<float>::infinity()), INT32_MAX);
}

TEST(Vec3, NormalizeScaleAdd) {
  Vec3 v{3, 4, 0};
  EXPECT_NEAR(Vec3Normalize(v), 5.0f, 1e-4f);
  EXPECT_NEAR(v.x, 0.6f, 1e-5f);
  EXPECT_NEAR(v.y, 0.8f, 1e-5f);
  Vec3 zero{0, 0, 0};
  EXPECT_EQ(Vec3Normalize(zero), 0.0f);
  EXPECT_EQ(zero.x, 0.0f);  // not NaN
  Vec3 out;
  EXPECT_EQ(Vec3Scale(Vec3{1, 2, 3}, out, 2.0f), &out);
  EXPECT_EQ(out.z, 6.0f);
  EXPECT_EQ(Vec3Add(Vec3{1, 2, 3}, out, Vec3{1, 1, 1}), &out);
  EXPECT_EQ(out.x, 2.0f);
}

// Expected values are written on a 0..255 scale and then converted: hue is multiplied by 360/255
// (1.4117647), and saturation and lightness are divided by 255. The outputs are therefore degrees
// and unit fractions. Greys come back with hue 170, the same as pure blue.
TEST(RgbToHsl, Table) {
  struct Case {
    int r, g, b;
    int H, S, L;  // on the 0..255 scale
  } cases[] = {
      {255, 0, 0, 0, 255, 128},
      {0, 255, 0, 85, 255, 128},
      {0, 0, 255, 170, 255, 128},
      {128, 128, 128, 170, 0, 128},
      {0, 0, 0, 170, 0, 0},
      {255, 255, 255, 170, 0, 255},
      {255, 0, 10, 254, 255, 128},  // H = 40 - 42 = -2 wraps to 254
      {-20, 300, 0, 85, 255, 128},  // inputs clamped to bytes
  };
  for (const Case& c : cases) {
    float h, s, l;
    RgbToHsl(c.r, c.g, c.b, &h, &s, &l);
    EXPECT_FLOAT_EQ(h, c.H * 1.4117647f) << c.r << "," << c.g << "," << c.b;
    EXPECT_FLOAT_EQ(s, c.S * 0.003921569f) << c.r << "," << c.g << "," << c.b;
    EXPECT_FLOAT_EQ(l, c.L * 0.003921569f) << c.r << "," << c.g << "," << c.b;
  }
}

TEST(HsvToRgb, SectorsWrapAndGreyIsNotRounded) {
  auto rgb = [](float h, float s, float v) {
    int r, g, b;
    HsvToRgb(h, s, v, &r, &g, &b);
    return std::array<int, 3>{r, g, b};
  };
  EXPECT_EQ(rgb(0, 1, 1), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(rgb(360, 1, 1), rgb(0, 1, 1));
  EXPECT_EQ(rgb(-60, 0.5f, 0.8f), rgb(300, 0.5f, 0.8f));
  EXPECT_EQ(rgb(120, 1, 1), (std::array<int, 3>{0, 255, 0}));
  EXPECT_EQ(rgb(240, 1, 1), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(rgb(33, 0, 0.5f), (std::array<int, 3>{127, 127, 127}));  // trunc(127.5), no + 0.5
  EXPECT_EQ(rgb(std::numeric_limits<float>::quiet_NaN(), 1, 1), rgb(0, 1, 1));
}

TEST(RgbToHsv, HueSaturationValue) {
  float h, s, v;
  RgbToHsv(255, 0, 0, &h, &s, &v);
  EXPECT_FLOAT_EQ(h, 0.0f);
  EXPECT_FLOAT_EQ(s, 1.0f);
  RgbToHsv(0, 0, 255, &h, &s, &v);
  EXPECT_FLOAT_EQ(h, 240.0f);
  RgbToHsv(255, 0, 128, &h, &s, &v);  // negative h before the wrap
  EXPECT_GT(h, 300.0f);
  EXPECT_LT(h, 360.0f);
  RgbToHsv(0, 0, 0, &h, &s, &v);
  EXPECT_EQ(s, 0.0f);
  EXPECT_EQ(h, 0.0f);
}

// HueToChannel rises linearly over the first 60 degrees (30 gives 0.5) and holds the second
// argument at 100. At 300 it returns the first argument, and hues above 360 wrap, so 420 matches
// 60.
TEST(HslToRgb, HueToChannelSegments) {
  EXPECT_FLOAT_EQ(HueToChannel(0.0f, 1.0f, 30.0f), 30.0f * 0.016666668f);
  EXPECT_EQ(HueToChannel(0.0f, 1.0f, 100.0f), 1.0f);
  EXPECT_EQ(HueToChannel(0.2f, 1.0f, 300.0f), 0.2f);
  EXPECT_FLOAT_EQ(HueToChannel(0.0f, 1.0f, 420.0f), HueToChannel(0.0f, 1.0f, 60.0f));
  int r, g, b;
  HslToRgb(0.0f, 1.0f, 0.5f, &r, &g, &b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 0);
  HslToRgb(200.0f, 0.0f, 0.5f, &r, &g, &b);
  EXPECT_EQ(r, 127);
  EXPECT_EQ(g, 127);
}

// Black and white stay fixed for every hue and saturation tried. RecolorPixelAt writes the result
// back through the pointer and also returns it.
TEST(RecolorPixel, KeepsBlackWhiteAndGreyLightness) {
  const float hues[] = {0, 45.5f, 120, 200, 359.9f};
  const float sats[] = {0, 0.3f, 1};
  for (float h : hues)
    for (float s : sats) {
      EXPECT_EQ(RecolorPixel(0x0000, h, s), 0x0000);
      EXPECT_EQ(RecolorPixel(0xFFFF, h, s), 0xFFFF) << h << " " << s;
    }
  EXPECT_EQ(RecolorPixel(0x8410, 77.0f, 0.0f), 0x8410);  // grey stays grey, same lightness
  u16 p = Pack565(31, 0, 0);
  const u16 green = RecolorPixelAt(&p, 120.0f, 1.0f);
  EXPECT_EQ(p, green);
  EXPECT_EQ(Red565(green), 0u);
  EXPECT_GT(Green565(green), 60u);
}

}  // namespace
