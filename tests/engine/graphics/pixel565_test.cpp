#include "engine/graphics/pixel565.h"

#include <gtest/gtest.h>

namespace {

// Per channel c_t + floor((c_s - c_t) * a / 64), written the slow way.
u16 BlendByChannel(u16 t, u16 s, int a) {
  auto mix = [a](int ct, int cs) {
    const int d = (cs - ct) * a;
    return ct + (d >= 0 ? d / 64 : -((-d + 63) / 64));
  };
  return Pack565(mix(Red565(t), Red565(s)), mix(Green565(t), Green565(s)), mix(Blue565(t), Blue565(s)));
}

struct BlendCase {
  u16 t, s;
  u32 a;
  u16 expected;
};

TEST(Pixel565, BlendRoundsTowardsMinusInfinity) {
  const BlendCase cases[] = {
      {0xFFFF, 0x0000, 32, 0x7BEF},  // black over white at half: 15, 31, 15
      {0x1234, 0xFFFF, 0, 0x1234},   // weight 0 keeps the target
      {0xFFFF, 0x0000, 63, 0x0000},  // black over white: 31 - ceil(31*63/64) = 0
      {0x0000, 0xFFFF, 63, 0xF7DE},  // white over black reaches 30, 62, 30
      {0x0000, 0x0821, 32, 0x0000},  // 1 * 32 / 64 floors to 0 in every channel
      {0x0821, 0x0000, 32, 0x0000},  // -0.5 floors to -1: 1 - 1 = 0
      {0x0821, 0x0000, 1, 0x0000},   // the smallest step down still takes one
      {0xF800, 0x001F, 32, 0x780F},  // red 31 -> 15, blue 0 -> 15 (no carry between fields)
  };
  for (const BlendCase& c : cases) {
    EXPECT_EQ(Blend565(c.t, c.s, c.a), c.expected) << std::hex << c.t << " " << c.s << " a=" << std::dec << c.a;
  }
}

TEST(Pixel565, PackedBlendEqualsPerChannelFloorForEveryWeight) {
  // Every weight, every target and source channel extreme plus a spread.
  const u16 samples[] = {0x0000, 0xFFFF, 0xF81F, 0x07E0, 0x0821, 0x8410, 0x7BEF, 0x1234, 0xA5A5, 0x5A5A, 0xF7DE};
  for (u32 a = 0; a < 64; ++a)
    for (u16 t : samples)
      for (u16 s : samples) ASSERT_EQ(Blend565(t, s, a), BlendByChannel(t, s, static_cast<int>(a)));
}

TEST(Pixel565, SaturatingAddAndClampedSubtract) {
  struct Case {
    u16 x, y, add, sub;
  } cases[] = {
      {0x8410, 0x8410, 0xFFFF, 0x0000},  // 16+16 saturates every channel
      {0x0000, 0x1234, 0x1234, 0x0000},
      {0x1234, 0x0000, 0x1234, 0x1234},
      {0xF800, 0x0801, 0xF801, 0xF000},  // red saturates at 31; blue 0 - 1 clamps at 0
      {0x07E0, 0x0020, 0x07E0, 0x07C0},  // green 63 + 1 stays 63; 63 - 1 = 62
      {0x001F, 0x001F, 0x001F, 0x0000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AddSat565(c.x, c.y), c.add) << std::hex << c.x << " + " << c.y;
    EXPECT_EQ(SubSat565(c.x, c.y), c.sub) << std::hex << c.x << " - " << c.y;
  }
}

}  // namespace
