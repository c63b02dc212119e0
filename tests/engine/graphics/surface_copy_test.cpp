/*
 * Checks the rectangle copies of Surface: raster::ClipCopyRect, which cuts a requested source
 * rectangle and destination point down to what lies inside both the source and the target's clip,
 * and the plain, overlapping, mirrored, tiled, map-weighted, tint and code-weighted blits. Targets
 * are built with the fixture helpers and read back whole, so a write where none belongs shows as a
 * mismatch. 0x7BEF is what these cases expect for white blended over black at half weight.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/surface.h"
#include "engine/graphics/surface_clip.h"
#include "surface_fixture.h"

namespace {

using testing_raster::At;
using testing_raster::Make;
using testing_raster::MakeFilled;
using testing_raster::Pixels;

// Trace 'clip left and top shift the source': dstX 17 lies 3 left of clipLeft 20, so srcX 1
// becomes 4 and w 8 becomes 5; dstY 28 lies 2 above clipTop 30, so srcY 2 becomes 4 and h 8
// becomes 6, and the copy lands at (20, 30).
TEST(CopyClipping, TableOfPlacements) {
  struct Case {
    const char* what;
    int srcW, srcH;
    int clipL, clipT, clipR, clipB;  // on a 100 x 100 target
    int srcX, srcY, w, h, dstX, dstY;
    bool drawn;
    raster::CopyRect expected;
  } cases[] = {
      {"negative srcX shifts the target", 10, 10, 0, 0, 100, 100, -3, 0, 10, 4, 0, 0, true, {0, 0, 7, 4, 3, 0}},
      {"negative srcY likewise", 10, 10, 0, 0, 100, 100, 0, -2, 4, 10, 5, 5, true, {0, 0, 4, 8, 5, 7}},
      {"cut at the source's right edge", 10, 10, 0, 0, 100, 100, 6, 0, 10, 1, 0, 0, true, {6, 0, 4, 1, 0, 0}},
      {"wholly right of clipRight", 10, 10, 0, 0, 50, 100, 0, 0, 10, 10, 50, 0, false, {}},
      {"wholly below clipBottom", 10, 10, 0, 0, 100, 50, 0, 0, 10, 10, 0, 50, false, {}},
      {"dstX below -w", 10, 10, 0, 0, 100, 100, 0, 0, 10, 10, -11, 0, false, {}},
      {"dstX at -w leaves no column", 10, 10, 0, 0, 100, 100, 0, 0, 10, 10, -10, 0, false, {}},
      {"srcX at the source width", 10, 10, 0, 0, 100, 100, 10, 0, 5, 5, 0, 0, false, {}},
      {"clip left and top shift the source", 10, 10, 20, 30, 100, 100, 1, 2, 8, 8, 17, 28, true, {4, 4, 5, 6, 20, 30}},
      {"cut at clipRight and clipBottom", 10, 10, 0, 0, 25, 26, 0, 0, 10, 10, 20, 20, true, {0, 0, 5, 6, 20, 20}},
      {"empty source", 0, 0, 0, 0, 100, 100, 0, 0, 5, 5, 0, 0, false, {}},
      {"zero width", 10, 10, 0, 0, 100, 100, 0, 0, 0, 5, 0, 0, false, {}},
      {"negative height", 10, 10, 0, 0, 100, 100, 0, 0, 5, -5, 0, 0, false, {}},
      {"huge w does not overflow", 10, 10, 0, 0, 100, 100, 2, 0, 2147483647, 3, 0, 0, true, {2, 0, 8, 3, 0, 0}},
      {"huge negative srcX", 10, 10, 0, 0, 100, 100, -2147483647 - 1, 0, 2147483647, 1, 0, 0, false, {}},
      {"huge dstX", 10, 10, 0, 0, 100, 100, 0, 0, 10, 10, 2147483647, 0, false, {}},
      {"empty clip", 10, 10, 40, 40, 40, 40, 0, 0, 10, 10, 35, 35, false, {}},
  };
  // The extreme rows must give the same answers small values would: with 'huge w', srcX 2 on a
  // width-10 source leaves 8 columns whatever w asks for.
  for (const Case& c : cases) {
    Surface target;
    ASSERT_TRUE(target.Create(100, 100));
    target.SetClipRect(c.clipL, c.clipT, c.clipR, c.clipB);
    raster::CopyRect r{};
    const bool drawn = raster::ClipCopyRect(c.srcW, c.srcH, target, c.srcX, c.srcY, c.w, c.h, c.dstX, c.dstY, r);
    EXPECT_EQ(drawn, c.drawn) << c.what;
    // The rectangle is compared only when both sides agree a copy happens; undrawn rows carry no
    // expected rectangle.
    if (drawn && c.drawn) {
      EXPECT_EQ(r.srcX, c.expected.srcX) << c.what;
      EXPECT_EQ(r.srcY, c.expected.srcY) << c.what;
      EXPECT_EQ(r.w, c.expected.w) << c.what;
      EXPECT_EQ(r.h, c.expected.h) << c.what;
      EXPECT_EQ(r.dstX, c.expected.dstX) << c.what;
      EXPECT_EQ(r.dstY, c.expected.dstY) << c.what;
    }
  }
}

// srcX -3 trims three columns from the request, so source columns 0..6 land at x 3..9 and the rest
// of the row stays 0.
TEST(BlitRect, NegativeSourceXDrawsSevenColumnsFromColumnThree) {
  Surface src, target;
  MakeFilled(src, 10, 1, 0x1111);
  MakeFilled(target, 100, 1, 0);
  target.BlitRect(src, -3, 0, 10, 1, 0, 0);
  for (int x = 0; x < 100; ++x) EXPECT_EQ(At(target, x, 0), (x >= 3 && x < 10) ? 0x1111 : 0) << x;
}

TEST(BlitRect, CopiesWholeImagesAndRectangles) {
  Surface src, target;
  Make(src, 3, 2, {1, 2, 3, 4, 5, 6});
  MakeFilled(target, 3, 2, 0);
  target.Blit(src, 0, 0);
  EXPECT_EQ(Pixels(target), Pixels(src));
  MakeFilled(target, 4, 3, 0);
  target.BlitRect(src, 1, 0, 2, 2, 2, 1);
  EXPECT_EQ(Pixels(target), (std::vector<u16>{0, 0, 0, 0, 0, 0, 2, 3, 0, 0, 5, 6}));
}

TEST(BlitRect, OverlappingCopyWithinOneSurfaceMovesRowsIntact) {
  Surface s;
  Make(s, 5, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  s.BlitRect(s, 0, 0, 4, 2, 1, 0);  // shift right by one
  // Each row holds the original values moved, as if all were read before any write: row 0 was
  // 1..5, and columns 0..3 moved to 1..4 give 1, 1, 2, 3, 4.
  EXPECT_EQ(Pixels(s), (std::vector<u16>{1, 1, 2, 3, 4, 6, 6, 7, 8, 9}));
  s.BlitRect(s, 0, 1, 5, 1, 0, 0);  // whole-width rows: bottom row up
  EXPECT_EQ(Pixels(s), (std::vector<u16>{6, 6, 7, 8, 9, 6, 6, 7, 8, 9}));
}

TEST(BlitMirrored, TurnsLeftToRightAndClippingNeverShiftsThePicture) {
  Surface src;
  Make(src, 4, 2, {1, 2, 3, 4, 5, 6, 7, 8});
  Surface whole, clipped;
  MakeFilled(whole, 8, 3, 0);
  whole.BlitMirrored(src, 0, 0, 4, 2, 1, 1);
  EXPECT_EQ(Pixels(whole), (std::vector<u16>{0, 0, 0, 0, 0, 0, 0, 0,  //
                                             0, 4, 3, 2, 1, 0, 0, 0,  //
                                             0, 8, 7, 6, 5, 0, 0, 0}));
  // The same blit with the clip cutting the left two columns and the top row.
  MakeFilled(clipped, 8, 3, 0);
  // Only x 3..7 of row 2 lie inside the clip; there every pixel must equal the unclipped result,
  // so the clip cuts the mirrored picture without moving it.
  clipped.SetClipRect(3, 2, 8, 3);
  clipped.BlitMirrored(src, 0, 0, 4, 2, 1, 1);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(At(clipped, x, y), (x >= 3 && y >= 2) ? At(whole, x, y) : 0) << x << "," << y;
  // A source rectangle reaching left of the source keeps its mirrored place.
  MakeFilled(clipped, 8, 1, 0);
  clipped.BlitMirrored(src, -2, 0, 4, 1, 0, 0);  // columns -2..1: only 0 and 1 exist
  // Mirroring maps request columns -2, -1, 0, 1 to x 3, 2, 1, 0, so column 1 (value 2) lands at x
  // 0 and column 0 (value 1) at x 1; x 2 and 3 would have held the missing columns and stay 0.
  EXPECT_EQ(Pixels(clipped), (std::vector<u16>{2, 1, 0, 0, 0, 0, 0, 0}));
}

TEST(BlitTiled, SourceCoordinatesWrapInBothDirections) {
  Surface src;
  Make(src, 4, 4, {0, 1, 2, 3, 10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33});
  struct Case {
    int srcX, srcY, w, h;
    std::vector<u16> expected;
  } cases[] = {
      {6, 0, 3, 1, {2, 3, 0}},
      {-1, 0, 3, 1, {3, 0, 1}},
      {0, -1, 1, 3, {30, 0, 10}},
      {1, 5, 10, 1, {11, 12, 13, 10, 11, 12, 13, 10, 11, 12}},
      {-2147483647 - 1, 2147483647, 2, 1, {30, 31}},  // floor modulo at the extremes: column 0, row 3
  };
  // Both the pixel and block forms run each case on a target exactly the request's size, prefilled
  // with 0xFFFF so an unwritten pixel shows. Positions wrap by floor modulo: srcX 6 on width 4
  // starts at column 2, srcX -1 at column 3.
  for (const Case& c : cases) {
    for (bool blocks : {false, true}) {
      Surface target;
      MakeFilled(target, c.w, c.h, 0xFFFF);
      if (blocks)
        target.BlitTiledBlocks(src, c.srcX, c.srcY, c.w, c.h, 0, 0);
      else
        target.BlitTiled(src, c.srcX, c.srcY, c.w, c.h, 0, 0);
      EXPECT_EQ(Pixels(target), c.expected) << c.srcX << "," << c.srcY << " blocks=" << blocks;
    }
  }
}

TEST(BlitTiled, ClipAdvancesTheSourceAndEmptySourceDrawsNothing) {
  Surface src;
  Make(src, 3, 1, {1, 2, 3});
  Surface target;
  MakeFilled(target, 6, 1, 0);
  target.SetClipRect(2, 0, 5, 1);
  // Clipping does not restart the tile: x 2 reads source column 2 (value 3), x 3 wraps to column
  // 0, x 4 reads column 1, and x 5 lies past clipRight.
  target.BlitTiled(src, 0, 0, 6, 1, 0, 0);
  EXPECT_EQ(Pixels(target), (std::vector<u16>{0, 0, 3, 1, 2, 0}));
  Surface empty;
  target.SetClipRect(0, 0, 6, 1);
  target.BlitTiled(empty, 0, 0, 6, 1, 0, 0);  // no modulo by zero
  target.BlitTiledBlocks(empty, 0, 0, 6, 1, 0, 0);
  EXPECT_EQ(Pixels(target), (std::vector<u16>{0, 0, 3, 1, 2, 0}));
}

TEST(BlitTiled, BlockFormEqualsPixelFormOnRandomPlacements) {
  testing_raster::TestRandom rng(7);
  for (int iter = 0; iter < 300; ++iter) {
    Surface src, a, b;
    const int sw = rng.Range(1, 9), sh = rng.Range(1, 9);
    ASSERT_TRUE(src.Create(sw, sh));
    for (int i = 0; i < sw * sh; ++i) src.pixels[i] = rng.Pixel();
    const int tw = rng.Range(1, 40), th = rng.Range(1, 12);
    MakeFilled(a, tw, th, 0);
    MakeFilled(b, tw, th, 0);
    const int l = rng.Range(0, tw), t = rng.Range(0, th);
    // Right and bottom may equal left and top, so empty clips occur; w and h below may also be
    // zero or negative.
    a.SetClipRect(l, t, rng.Range(l, tw), rng.Range(t, th));
    b.SetClipRect(a.clipLeft, a.clipTop, a.clipRight, a.clipBottom);
    const int sx = rng.Range(-50, 50), sy = rng.Range(-50, 50), w = rng.Range(-2, 45), h = rng.Range(-2, 14);
    const int dx = rng.Range(-20, 40), dy = rng.Range(-8, 14);
    a.BlitTiled(src, sx, sy, w, h, dx, dy);
    b.BlitTiledBlocks(src, sx, sy, w, h, dx, dy);
    ASSERT_EQ(Pixels(a), Pixels(b)) << "iteration " << iter;
    // And both equal the definition, pixel by pixel.
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) {
        // The definition: a pixel changes only inside both the clip and the destination rectangle,
        // and takes the source pixel at the wrapped offset from (sx, sy).
        const bool inside = x >= a.clipLeft && x < a.clipRight && y >= a.clipTop && y < a.clipBottom && x >= dx &&
                            x < dx + w && y >= dy && y < dy + h;
        const u16 expected = inside ? At(src, raster::WrapIndex(sx + (x - dx), sw), raster::WrapIndex(sy + (y - dy), sh)) : 0;
        ASSERT_EQ(At(a, x, y), expected) << "iteration " << iter << " at " << x << "," << y;
      }
  }
}

TEST(BlitAlphaMap, MapValuesSelectKeepCopyOrBlend) {
  Surface src, map, target;
  Make(src, 4, 1, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
  Make(map, 4, 1, {0x0000, 0xFFFF, 0x0010, 0x0020});  // keep, copy, weight 32, weight 0
  MakeFilled(target, 4, 1, 0x0000);
  target.BlitAlphaMap(src, map, 0, 0);
  EXPECT_EQ(Pixels(target), (std::vector<u16>{0x0000, 0xFFFF, 0x7BEF, 0x0000}));
  Surface wrong;
  MakeFilled(wrong, 3, 1, 0xFFFF);
  MakeFilled(target, 4, 1, 0x1234);
  target.BlitAlphaMap(src, wrong, 0, 0);  // the map must have the source's size
  EXPECT_EQ(Pixels(target), (std::vector<u16>(4, 0x1234)));
}

TEST(BlitTintMap, MaskWeightIsTwiceTheBlueFieldAndNeverFull) {
  Surface mask, target;
  // Blue is at most 31, so the weight tops out at 62 of 64 and a full mask never copies the tint
  // outright; 0x0010, blue 16, gives weight 32 and the half blend 0x7BEF.
  Make(mask, 4, 1, {0x0000, 0xF81F, 0x0010, 0xFFE0});
  MakeFilled(target, 4, 1, 0x0000);
  target.BlitTintMap(mask, 0xFFFF, 0, 0);
  // 0xF81F: weight 62 -> 31*62/64 = 30.03 -> 30, 63*62/64 -> 61. 0xFFE0: blue 0, weight 0.
  EXPECT_EQ(Pixels(target), (std::vector<u16>{0x0000, Pack565(30, 61, 30), 0x7BEF, 0x0000}));
}

TEST(BlitCodedAlpha, LowBitsOfTheChannelsChooseTheWeight) {
  // Codes: red bit 11 -> 4, green bit 5 -> 2, blue bit 0 -> 1.
  struct Case {
    u16 s;
    u16 expected;  // over a black target
  } cases[] = {
      {0xF7DE, 0x0000},                                 // no low bit: target kept
      {0xFFFF, 0xFFFF},                                 // all three: copied
      {0x0001, 0x0000},                                 // code 1 (weight 8): blue 1*8/64 -> 0
      {0xF7DF, Blend565(0, 0xF7DF, 8)},                 // code 1 on white-ish
      {0xF7FE, Blend565(0, 0xF7FE, 16)},                // code 2
      {0xFFDE, Blend565(0, 0xFFDE, 32)},                // code 4
      {0xFFFE, Blend565(0, 0xFFFE, 48)},                // code 6
      {0x0A20, Blend565(0, 0x0A20, 48)},                // bit 9 does not count: code 6
  };
  // Each case blends one source pixel over a fresh black 1 x 1 target; the code times 8 is the
  // weight, so code 0 keeps the target and code 7 copies.
  for (const Case& c : cases) {
    Surface src, target;
    Make(src, 1, 1, {c.s});
    MakeFilled(target, 1, 1, 0);
    target.BlitCodedAlpha(src, 0, 0, 1, 1, 0, 0);
    EXPECT_EQ(At(target, 0, 0), c.expected) << std::hex << c.s;
  }
}

}  // namespace
