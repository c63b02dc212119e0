/*
 * Tests run-length encoding of keyed surfaces and the blits that draw from it. EncodeRuns replaces
 * the pixel buffer with runList words; in shape-only form it leaves out the pixel values.
 * FindRunAtRow, the run blits and AttachView then read that list. Most tests draw from the runs
 * and compare the result with a keyed or alpha-keyed pixel blit of the same picture, under random
 * clips from the fixture's RandomClip and CopyWithClip.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/surface.h"
#include "raster_reference.h"
#include "surface_fixture.h"

namespace {

using testing_raster::At;
using testing_raster::Make;
using testing_raster::MakeFilled;
using testing_raster::Pixels;

// Copies all RunListLength words so a whole list can be compared as a vector.
std::vector<u16> Words(const Surface& s) { return std::vector<u16>(s.runList, s.runList + s.RunListLength()); }

TEST(EncodeRuns, WordsWithAndWithoutPixels) {
  const u16 A = 0x1111, B = 0x2222, K = ColorKey;
  Surface s;
  Make(s, 4, 1, {K, A, B, K});
  EXPECT_EQ(s.CountNonKey(K), 2);
  ASSERT_TRUE(s.EncodeRuns(K, false));
  // After encoding, the pixel buffer is gone but the width is kept.
  EXPECT_EQ(s.pixels, nullptr);
  EXPECT_TRUE(s.HasRuns());
  EXPECT_EQ(s.width, 4);
  // Each run is a count, a start column and a row, followed by that many pixel words; a 0 ends the
  // list. Here: 2 pixels from column 1 of row 0, namely A and B, then the end.
  EXPECT_EQ(Words(s), (std::vector<u16>{2, 1, 0, A, B, 0}));
  Make(s, 4, 1, {K, A, B, K});
  ASSERT_TRUE(s.EncodeRuns(K, true));
  // The shape-only form keeps the count, column and row but drops the pixel words.
  EXPECT_EQ(Words(s), (std::vector<u16>{2, 1, 0, 0}));
  EXPECT_FALSE(s.EncodeRuns(K, false));  // no pixels left to encode
  Surface empty;
  EXPECT_FALSE(empty.EncodeRuns(K, false));
  EXPECT_EQ(empty.RunListLength(), 0);
  // An empty surface has no list, so the length is 0 and FindRunAtRow finds nothing.
  EXPECT_EQ(empty.FindRunAtRow(0), nullptr);
}

TEST(EncodeRuns, RunsNeverCrossRowsAndFindRunAtRowSkipsAbove) {
  const u16 K = ColorKey;
  Surface s;
  Make(s, 3, 3, {1, 2, 3,  //
                 K, K, K,  //
                 4, K, 5});
  ASSERT_TRUE(s.EncodeRuns(K, false));
  // Row 0 is one run of 3 from column 0. Row 1 has no run. Row 2 holds two runs of one pixel, at
  // columns 0 and 2, because a key pixel separates them.
  EXPECT_EQ(Words(s), (std::vector<u16>{3, 0, 0, 1, 2, 3, 1, 0, 2, 4, 1, 2, 2, 5, 0}));
  EXPECT_EQ(s.FindRunAtRow(0), s.runList);
  EXPECT_EQ(s.FindRunAtRow(1), s.runList + 6);  // row 1 is empty: the first run below
  EXPECT_EQ(s.FindRunAtRow(3), s.runList + 14);  // the terminator
}

class RunsBlit : public ::testing::Test {
 protected:
  void SetUp() override {
    const u16 K = ColorKey;
    Make(picture, 5, 2, {K, 1, 2, 3, K,  //
                         4, 5, K, 6, 7});
    // The runs are encoded from a copy, so the picture remains available as the pixel reference.
    ASSERT_TRUE(runs.CopyFrom(picture));
    ASSERT_TRUE(runs.EncodeRuns(K, false));
  }
  Surface picture, runs;
};

TEST_F(RunsBlit, EqualsAKeyedBlitOfThePictureUnderAnyClip) {
  testing_raster::TestRandom rng(17);
  for (int iter = 0; iter < 400; ++iter) {
    Surface a, b;
    MakeFilled(a, 9, 6, 0xAAAA);
    testing_raster::RandomClip(a, rng);
    // b takes a's pixels and clip, so both targets start out identical.
    testing_raster::CopyWithClip(b, a);
    // The source rectangle and the destination reach past the 5 x 2 picture on every side, and the
    // width or height can be 0.
    const int sx = rng.Range(-3, 6), sy = rng.Range(-2, 3), w = rng.Range(0, 8), h = rng.Range(0, 4);
    const int dx = rng.Range(-6, 10), dy = rng.Range(-3, 7);
    a.BlitRunsRect(runs, sx, sy, w, h, dx, dy, 255, false);
    b.BlitKeyedRect(picture, sx, sy, w, h, dx, dy, ColorKey);
    ASSERT_EQ(Pixels(a), Pixels(b)) << iter;
    // This second blit lands on top of the first in both buffers, so the comparison covers the
    // alpha path on matching backgrounds.
    a.BlitRunsRect(runs, sx, sy, w, h, dx, dy, 128, false);
    b.BlitAlphaKeyedRect(picture, sx, sy, w, h, dx, dy, 128, ColorKey);
    ASSERT_EQ(Pixels(a), Pixels(b)) << iter;
  }
}

TEST_F(RunsBlit, MirroredTurnsThePictureWithinTheSourceWidth) {
  Surface mirrored;
  const u16 K = ColorKey;
  // The mirrored picture is the original with each row reversed across all 5 columns.
  Make(mirrored, 5, 2, {K, 3, 2, 1, K,  //
                        7, 6, K, 5, 4});
  Surface a, b;
  MakeFilled(a, 7, 3, 0);
  MakeFilled(b, 7, 3, 0);
  a.SetClipRect(1, 0, 5, 3);  // clipped at both sides
  b.SetClipRect(1, 0, 5, 3);
  a.BlitRunsRect(runs, 0, 0, 5, 2, 0, 1, 255, true);
  b.BlitKeyed(mirrored, 0, 1, K);
  EXPECT_EQ(Pixels(a), Pixels(b));
  MakeFilled(a, 7, 3, 0);
  MakeFilled(b, 7, 3, 0);
  // Mirroring columns 1 to 3 matches the same columns of the fully mirrored picture, so the mirror
  // is taken over the source width, not over the requested part.
  a.BlitRunsRect(runs, 1, 0, 3, 2, 2, 0, 255, true);
  b.BlitKeyedRect(mirrored, 1, 0, 3, 2, 2, 0, K);
  EXPECT_EQ(Pixels(a), Pixels(b));
}

TEST_F(RunsBlit, BlitRunsClipsAndColourFormTints) {
  Surface a;
  MakeFilled(a, 3, 3, 0);
  a.BlitRuns(runs, -1, 1);  // off the left and bottom: clipped, not written outside
  // Traced: picture row 0 shifted one column left fills row 1 with 1, 2, 3. Picture row 1 loses
  // its 4 off the left and its 7 off the right, and its key stays 0.
  EXPECT_EQ(Pixels(a), (std::vector<u16>{0, 0, 0, 1, 2, 3, 5, 0, 6}));
  MakeFilled(a, 5, 2, 0);
  a.BlitRunsColorRect(runs, 0, 0, 5, 2, 0, 0, 0xFFFF);  // weight (m & 31) * 2
  // Pixel value 1 gives weight 2 and pixel value 7 gives weight 14; the key at (0, 0) is not
  // drawn.
  EXPECT_EQ(At(a, 1, 0), Blend565(0, 0xFFFF, 2));
  EXPECT_EQ(At(a, 4, 1), Blend565(0, 0xFFFF, 14));
  EXPECT_EQ(At(a, 0, 0), 0);
}

TEST_F(RunsBlit, ShapeOnlyListsAreNotDrawnAsPixels) {
  Surface shape;
  ASSERT_TRUE(shape.CopyFrom(picture));
  ASSERT_TRUE(shape.EncodeRuns(ColorKey, true));
  Surface a;
  MakeFilled(a, 5, 2, 0);
  // Each of the three blits from a shape-only list must leave the target all 0.
  a.BlitRunsRect(shape, 0, 0, 5, 2, 0, 0, 255, false);
  a.BlitRunsColorRect(shape, 0, 0, 5, 2, 0, 0, 0xFFFF);
  a.BlitRuns(shape, 0, 0);
  EXPECT_EQ(Pixels(a), std::vector<u16>(10, 0));
}

TEST_F(RunsBlit, ViewOfARunListStartsAtItsFirstRow) {
  Surface view;
  // A view of row 1 only: the view's run list starts at that row's first run, and the view records
  // firstRow 1.
  view.AttachView(runs, 0, 1, 5, 1);
  EXPECT_EQ(view.pixels, nullptr);
  EXPECT_EQ(view.runList, runs.FindRunAtRow(1));
  EXPECT_EQ(view.firstRow, 1);
  EXPECT_FALSE(view.ownsMemory);
  Surface a;
  MakeFilled(a, 5, 1, 0);
  a.BlitRunsRect(view, 0, 0, 5, 1, 0, 0, 255, false);
  // Picture row 1 appears with its key pixel left at 0.
  EXPECT_EQ(Pixels(a), (std::vector<u16>{4, 5, 0, 6, 7}));
  view.Free();  // does not free the parent's list
  EXPECT_TRUE(runs.HasRuns());
}

}  // namespace
