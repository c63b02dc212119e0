/*
 * Exercises Surface's recolouring and outlining calls on small buffers that are built with the
 * fixture's Make and MakeFilled and read back through Pixels and At. Each test sets pixels, often
 * sets a clip rectangle with SetClipRect, makes one call, and checks either the whole buffer or
 * chosen pixels. Together they show three things. Both calls honour the clip. The outline colour
 * lands on background pixels around shape pixels. Surfaces with no pixels, or with no room for a
 * ring, come through unchanged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/surface.h"
#include "surface_fixture.h"

namespace {

using testing_raster::At;
using testing_raster::Make;
using testing_raster::MakeFilled;
using testing_raster::Pixels;

TEST(ReplaceColor, WholeBufferOrClip) {
  Surface s;
  Make(s, 3, 1, {0xC618, 0x630C, 0xC618});
  s.ReplaceColor(0xC618, 0x001F);
  EXPECT_EQ(Pixels(s), (std::vector<u16>{0x001F, 0x630C, 0x001F}));
  // The clip (left 1, top 0, right 3, bottom 1, right and bottom exclusive) keeps columns 1 and 2,
  // so the 0x001F in column 0 survives the second replace.
  s.SetClipRect(1, 0, 3, 1);
  s.ReplaceColor(0x001F, 0);
  EXPECT_EQ(Pixels(s), (std::vector<u16>{0x001F, 0x630C, 0}));
}

TEST(OutlineColorAt, NeighboursOutsideTheClipAreLeftAlone) {
  Surface s;
  MakeFilled(s, 5, 5, 0);
  s.pixels[2 * 5 + 2] = 7;
  s.SetClipRect(1, 2, 5, 5);  // (2, 2) is in the clip's top row
  // Arguments are centre, shape colour 7, background 0 and outline colour 9; only background
  // neighbours inside the clip turn to 9.
  s.OutlineColorAt(2, 2, 7, 0, 9);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(At(s, x, 1), 0) << x;  // the row above
  EXPECT_EQ(At(s, 1, 2), 9);
  EXPECT_EQ(At(s, 3, 3), 9);
  EXPECT_EQ(At(s, 2, 2), 7);
  MakeFilled(s, 5, 5, 0);
  s.pixels[2 * 5 + 1] = 7;
  s.SetClipRect(1, 0, 5, 5);  // (1, 2) is in the clip's left column
  s.OutlineColorAt(1, 2, 7, 0, 9);
  for (int y = 0; y < 5; ++y) EXPECT_EQ(At(s, 0, y), 0) << y;
  // A centre outside the surface is not read.
  s.OutlineColorAt(-1, 2, 0, 0, 9);
  // (5, 5) is one past the last row and column of the 5 x 5 surface.
  s.OutlineColorAt(5, 5, 0, 0, 9);
}

TEST(OutlineColor, RingsTheShapeAndEmptyClipsDoNothing) {
  Surface s;
  MakeFilled(s, 5, 5, 0);
  s.pixels[2 * 5 + 2] = 7;
  s.OutlineColor(7, 0, 9);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      // The ring is the 3 x 3 block around (2, 2) without its centre.
      const bool ring = x >= 1 && x <= 3 && y >= 1 && y <= 3 && !(x == 2 && y == 2);
      EXPECT_EQ(At(s, x, y), ring ? 9 : (x == 2 && y == 2 ? 7 : 0)) << x << "," << y;
    }
  // A shape pixel in the corner only reaches neighbours inside the surface.
  MakeFilled(s, 3, 3, 0);
  s.pixels[0] = 7;
  s.OutlineColor(7, 0, 9);
  // Traced: the ring around (0, 0) is cut to (1, 0), (0, 1) and (1, 1); every other pixel keeps 0.
  EXPECT_EQ(Pixels(s), (std::vector<u16>{7, 9, 0, 9, 9, 0, 0, 0, 0}));
  // An empty clip and an empty surface have no expectation afterwards; the calls just have to
  // return.
  s.SetClipRect(1, 1, 1, 1);
  s.OutlineColor(7, 0, 9);
  Surface empty;
  empty.OutlineColor(0, 0, 1);
  Surface line;
  MakeFilled(line, 1, 1, 7);
  line.OutlineColor(7, 0, 9);
  // A 1 x 1 surface has no neighbours, so the lone shape pixel keeps its 7.
  EXPECT_EQ(At(line, 0, 0), 7);
}

TEST(OutlineShapes, OutlinesEveryNonBackgroundPixel) {
  Surface s;
  Make(s, 4, 3, {0, 0, 0, 0,  //
                 0, 5, 0, 0,  //
                 0, 0, 0, 0});
  // Every pixel that differs from background 0 gets a ring of 9; column 3 is two away from the 5
  // and stays 0.
  s.OutlineShapes(0, 9);
  EXPECT_EQ(Pixels(s), (std::vector<u16>{9, 9, 9, 0,  //
                                         9, 5, 9, 0,  //
                                         9, 9, 9, 0}));
}

}  // namespace
