/*
 * Checks the displacement routines against hand-worked numbers and a reference loop.
 * BuildDisplacementMap turns a normal surface into a map of signed source-index offsets.
 * BlitDisplaced stretches such a map over a target rectangle and copies each target pixel from its
 * offset position in the source. BlitNormalOffsets reads per-pixel x and y offsets straight from
 * 5-6-5 normal colours.
 */
#include "engine/graphics/displacement.h"

#include <gtest/gtest.h>

#include <vector>

#include "surface_fixture.h"

namespace {

using testing_raster::At;
using testing_raster::MakeFilled;
using testing_raster::Pixels;

TEST(BuildDisplacementMap, FlatZeroBendAndDirections) {
  Surface reference, normals, map;
  MakeFilled(reference, 50, 10, 0);
  testing_raster::Make(normals, 3, 1, {FlatNormalColor, Pack565(0, 0, 31), Pack565(31, 63, 31)});
  // 0xAAAA fills the map so the test can see that the flat normal writes 0 rather than leaving the
  // old value in place.
  MakeFilled(map, 3, 1, 0xAAAA);
  BuildDisplacementMap(reference, normals, map, 1.0f, 70.0f);
  EXPECT_EQ(At(map, 0, 0), 0);
  // Left and up: dx = dy = trunc(-0.577 * 35) = -20; offset -20 - 20 * 50.
  EXPECT_EQ(static_cast<i16>(At(map, 1, 0)), -20 - 20 * 50);
  EXPECT_EQ(static_cast<i16>(At(map, 2, 0)), 20 + 20 * 50);
  BuildDisplacementMap(reference, normals, map, 0.0f, 70.0f);  // no bend: straight along -z
  EXPECT_EQ(Pixels(map), (std::vector<u16>{0, 0, 0}));
  Surface small;
  MakeFilled(small, 2, 1, 0x5555);
  BuildDisplacementMap(reference, normals, small, 1.0f, 70.0f);  // wrong size: untouched
  EXPECT_EQ(Pixels(small), (std::vector<u16>{0x5555, 0x5555}));
}

void MakeIndexed(Surface& s, int w, int h) {
  ASSERT_TRUE(s.Create(w, h));
  for (int i = 0; i < w * h; ++i) s.pixels[i] = static_cast<u16>(i);
}

TEST(BlitDisplaced, OffsetsMoveSamplingAndStayInsideTheSource) {
  Surface source, target, map;
  MakeIndexed(source, 8, 8);
  MakeFilled(target, 8, 8, 0xFFFF);
  MakeFilled(map, 8, 8, 0);
  // At (3, 3) the index is 27, and adding -9 gives 18: the source pixel at (2, 2), whose indexed
  // value is also 18.
  map.pixels[3 * 8 + 3] = static_cast<u16>(static_cast<i16>(-1 - 8));  // one left, one up
  map.pixels[0] = static_cast<u16>(static_cast<i16>(-1));               // before the buffer: kept
  BlitDisplaced(source, target, map, 0, 0, 8, 8);
  EXPECT_EQ(At(target, 3, 3), 2 * 8 + 2);
  EXPECT_EQ(At(target, 0, 0), 0xFFFF);
  EXPECT_EQ(At(target, 4, 4), 0xFFFF);  // offset 0 leaves the target
  Surface empty;
  BlitDisplaced(source, target, empty, 0, 0, 8, 8);  // no map: nothing
  BlitDisplaced(empty, target, map, 0, 0, 8, 8);
  BlitDisplaced(source, target, map, 0, 0, 0, 8);
  EXPECT_EQ(At(target, 3, 3), 2 * 8 + 2);
}

TEST(BlitDisplaced, NegativeXStartsInsideTheMap) {
  Surface source, target, map;
  MakeIndexed(source, 300, 1);
  MakeFilled(target, 10, 1, 0);
  ASSERT_TRUE(map.Create(20, 1));
  for (int k = 0; k < 20; ++k) map.pixels[k] = static_cast<u16>(100 + k);
  target.SetClipRect(5, 0, 6, 1);  // the clip is not used
  // The 20-wide map over a 20-wide rectangle gives one map column per target column, and x = -10
  // starts the map at column 10. Target column c thus uses offset 110 + c and samples source index
  // c + 110 + c, whose indexed value is that index.
  BlitDisplaced(source, target, map, -10, 0, 20, 1);
  for (int c = 0; c < 10; ++c) EXPECT_EQ(At(target, c, 0), c + 100 + 10 + c) << c;
}

// Compares BlitDisplaced with a plain per-pixel definition over 60 random cases, including
// negative positions, widths of 0 or less and rectangles that run past the target edges.
TEST(BlitDisplaced, EqualsTheDefinitionAcrossWideRows) {
  testing_raster::TestRandom rng(3);
  for (int iter = 0; iter < 60; ++iter) {
    Surface source, target, expected, map;
    MakeIndexed(source, rng.Range(1, 700), rng.Range(1, 6));
    MakeFilled(target, source.width, source.height, 0xFFFF);
    MakeFilled(expected, source.width, source.height, 0xFFFF);
    ASSERT_TRUE(map.Create(rng.Range(1, 40), rng.Range(1, 5)));
    for (int i = 0; i < map.width * map.height; ++i) map.pixels[i] = static_cast<u16>(rng.Range(-700, 700));
    const int x = rng.Range(-300, 300), y = rng.Range(-3, 3), w = rng.Range(-1, 900), h = rng.Range(1, 8);
    BlitDisplaced(source, target, map, x, y, w, h);
    if (w > 0) {
      // The map is sampled by stepping map width / w and map height / h per target pixel. For
      // example, a 10-wide map over w = 40 moves a quarter map column per target column.
      const float stepX = static_cast<float>(map.width) / w, stepY = static_cast<float>(map.height) / h;
      int x0 = x, y0 = y;
      float mx0 = 0, my = 0;
      if (x0 < 0) mx0 = static_cast<float>(-x0) * stepX, x0 = 0;
      if (y0 < 0) my = static_cast<float>(-y0) * stepY, y0 = 0;
      for (int r = y0; r < std::min(y + h, static_cast<int>(expected.height)); ++r, my += stepY) {
        float mx = mx0;
        for (int c = x0; c < std::min(x + w, static_cast<int>(expected.width)); ++c, mx += stepX) {
          // Map coordinates are clamped to the last column and row, since the float position can
          // reach or pass the map's width or height.
          const int mc = std::min(static_cast<int>(mx), map.width - 1), mr = std::min(static_cast<int>(my), map.height - 1);
          const i16 off = static_cast<i16>(map.pixels[mr * map.width + mc]);
          const long at = c + static_cast<long>(r) * source.width + off;
          // An offset of 0, or a source index outside the buffer, leaves the target pixel as it
          // was.
          if (off != 0 && at >= 0 && at < source.width * source.height) expected.pixels[r * expected.width + c] = source.pixels[at];
        }
      }
    }
    ASSERT_EQ(Pixels(target), Pixels(expected)) << iter;
  }
}

TEST(BlitNormalOffsets, FlatPixelsAreSkippedAndOthersCopyFromTheirOffset) {
  Surface source, target, map;
  MakeIndexed(source, 10, 10);
  MakeFilled(target, 10, 10, 0xFFFF);
  // Red 16 -> 131 - 127 = +4, green 32 -> 129 - 127 = +2.
  testing_raster::Make(map, 2, 1, {FlatNormalColor, Pack565(16, 32, 0)});
  // The map is drawn with its top-left at (3, 3). The flat pixel at (3, 3) is skipped, and (4, 3)
  // copies from source (4 + 4, 3 + 2).
  BlitNormalOffsets(source, target, map, 3, 3);
  EXPECT_EQ(At(target, 3, 3), 0xFFFF);
  EXPECT_EQ(At(target, 4, 3), (3 + 2) * 10 + 4 + 4);
  BlitNormalOffsets(source, target, map, 2147483647, -2147483647 - 1);  // far away: nothing
}

}  // namespace
