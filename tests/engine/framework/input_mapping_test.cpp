#include "engine/framework/input_mapping.h"

#include <gtest/gtest.h>

#include "engine/framework/gx_display.h"

namespace {

TEST(RotationCode, ReadsTheModeBitsPerDeviceClass) {
  struct Case {
    u32 mode, cls, code;
  } cases[] = {
      {16, 0, 0}, {32, 0, 1}, {64, 0, 2}, {128, 0, 3}, {17, 0, 0}, {33, 0, 1}, {0, 0, 0},
      {16, 1, 3}, {32, 1, 0}, {64, 1, 1}, {128, 1, 2}, {0, 1, 3},  {48, 1, 3},  // 16 tested first
      {16, 2, 2}, {16, 3, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(RotationCode(c.mode, c.cls), c.code) << c.mode << "/" << c.cls;
}

TEST(RotateArrowKey, TurnsArrowsOnlyByTheCode) {
  constexpr i32 L = 37, U = 38, R = 39, D = 40;
  struct Case {
    u32 code;
    i32 in[5];
    i32 out[5];
  } cases[] = {
      {0, {L, U, R, D, 'A'}, {L, U, R, D, 'A'}},
      {1, {L, U, R, D, 'A'}, {U, R, D, L, 'A'}},
      {2, {L, U, R, D, 'A'}, {D, L, U, R, 'A'}},
      {3, {L, U, R, D, 'A'}, {R, D, L, U, 'A'}},
  };
  for (const Case& c : cases)
    for (int i = 0; i < 5; ++i) EXPECT_EQ(RotateArrowKey(c.in[i], c.code), c.out[i]) << c.code << ":" << i;
  // The worked examples: up in mode 32 on class 0 is right; in mode 16 on class 1, down.
  EXPECT_EQ(RotateArrowKey(U, RotationCode(32, 0)), R);
  EXPECT_EQ(RotateArrowKey(U, RotationCode(16, 1)), D);
  EXPECT_EQ(RotateArrowKey(L, RotationCode(128, 0)), R);
}

TEST(MapStylus, ScalesToTheDisplayThenTurns) {
  struct Case {
    StylusGeometry g;
    i32 x, y, ex, ey;
  } cases[] = {
      // 240 x 320 screen and display.
      {{240, 320, 240, 320, 240, 320, 0}, 10, 20, 10, 20},
      {{240, 320, 240, 320, 320, 240, 1}, 10, 20, 300, 10},
      {{240, 320, 240, 320, 320, 240, 2}, 10, 20, 20, 230},
      {{240, 320, 240, 320, 240, 320, 3}, 10, 20, 230, 300},
      // A 480 x 640 screen with a 240 x 320 GX display: halved.
      {{480, 640, 240, 320, 240, 320, 0}, 100, 200, 50, 100},
      // A 320 x 240 screen with a GDI buffer of its size: left alone, not
      // scaled by the smaller metric off the screen.
      {{320, 240, 320, 240, 320, 240, 0}, 300, 200, 300, 200},
      // Before the window exists the metrics are 0: no division.
      {{0, 0, 240, 320, 240, 320, 0}, 7, 9, 7, 9},
      // The turn subtracts from the size itself: x can equal the width.
      {{240, 320, 240, 320, 320, 240, 1}, 5, 0, 320, 5},
  };
  for (const Case& c : cases) {
    i32 x = c.x, y = c.y;
    MapStylus(c.g, &x, &y);
    EXPECT_EQ(x, c.ex) << c.x << "," << c.y << " code " << c.g.code;
    EXPECT_EQ(y, c.ey) << c.x << "," << c.y << " code " << c.g.code;
  }
}

TEST(KeyPasses, PassSetWithAndWithoutTheGxKeys) {
  const GXKeyList none{};
  const GXKeyList gx = DefaultGxKeys();
  struct Case {
    i32 key;
    bool withNone, withGx, smartphone;
  } cases[] = {
      {32, false, false, false},  {9, false, true, false},    {38, false, true, false},  {0xC6, false, false, false},
      {0xC1, true, true, true},   {0xC5, true, true, true},   {'a', true, true, true},   {'z', true, true, true},
      {116, true, true, true},    {119, true, true, true},    {120, true, true, true},   {122, true, true, true},
      {123, false, false, false}, {'A', true, true, true},    {'0', true, true, true},   {27, true, true, true},
      {0x80, true, true, true},   {0x81, true, true, true},   {13, true, true, true},   {0x5B, false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyPasses(c.key, none, false), c.withNone) << c.key;
    EXPECT_EQ(KeyPasses(c.key, gx, false), c.withGx) << c.key;
    EXPECT_EQ(KeyPasses(c.key, none, true), c.withNone || c.smartphone) << c.key;
  }
}

}  // namespace
