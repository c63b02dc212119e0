#include "tools/battle_sim/frame_strip.h"

#include <array>

#include <gtest/gtest.h>

#include "engine/graphics/surface.h"

namespace {

// The sheet's RGB at (x, y).
std::array<int, 3> At(const sim::FrameStrip& strip, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(strip.Width()) + static_cast<size_t>(x)) * 3;
  return {strip.Rgb()[i], strip.Rgb()[i + 1], strip.Rgb()[i + 2]};
}

TEST(FrameStrip, FramesFillTheCellsInReadingOrderWithFullChannels) {
  sim::FrameStrip strip(2, 2, 3, 2);
  EXPECT_EQ(strip.Width(), 3 * 2 + 2);
  EXPECT_EQ(strip.Height(), 2 * 2 + 2);
  const u16 colors[] = {0xFFFF, 0xF800, 0x07E0, 0x001F};
  for (u16 color : colors) {
    Surface frame;
    ASSERT_TRUE(frame.Create(4, 3));  // larger than a cell: its top-left part
    for (int i = 0; i < 12; ++i) frame.pixels[i] = color;
    strip.Add(frame);
  }
  EXPECT_TRUE(strip.Full());
  const struct {
    int x, y;
    std::array<int, 3> rgb;
  } cases[] = {
      {0, 0, {255, 255, 255}}, {2, 1, {255, 255, 255}},  // first cell
      {5, 0, {255, 0, 0}},     {7, 1, {255, 0, 0}},      // second, right of the gap
      {0, 4, {0, 255, 0}},     {7, 5, {0, 0, 255}},      // the second row
      {3, 0, {24, 24, 24}},    {0, 2, {24, 24, 24}},     // the gaps stay dark
  };
  for (const auto& c : cases) EXPECT_EQ(At(strip, c.x, c.y), c.rgb) << c.x << "," << c.y;

  Surface late;
  ASSERT_TRUE(late.Create(3, 2));
  strip.Add(late);  // full: nothing changes
  EXPECT_EQ(strip.Count(), 4);
  EXPECT_EQ(At(strip, 0, 0), (std::array<int, 3>{255, 255, 255}));
}

}  // namespace
