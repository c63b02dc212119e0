/*
 * Tests for DrawNineSlice, which cuts a skin surface into a 3 x 3 grid of pieces and paints it
 * over a target rectangle. Corners are placed once, while edge and centre pieces repeat across the
 * span, with the last copy cut short. The calls also pass optional up and down tail surfaces with
 * an anchor point, an opacity, a flag that skips key-coloured pixels, and tile width and height.
 * The fixture skin gives each piece its own colour PieceColor(column, row) and marks the middle
 * pieces, so copies can be counted along a row. Each case rebuilds the target so earlier draws
 * cannot leak into its checks.
 */
#include "engine/widgets/nine_slice.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/graphics/pixel565.h"
#include "skin_fixture.h"

namespace {

using skin_fixture::kBackground;
using skin_fixture::kMiddleMarker;
using skin_fixture::PieceColor;

// A solid tail colour, so tail pixels can be counted in a row.
constexpr u16 kTail = 0x1234;

// Counts pixels of `color` in row y over the half-open range x0 to x1.
int CountInRow(const Surface& s, int y, int x0, int x1, u16 color) {
  int n = 0;
  for (int x = x0; x < x1; ++x) n += s.GetPixel(x, y) == color;
  return n;
}

// A 30 x 30 skin gives 10-pixel pieces. Right is exclusive, so the right corner covers 85 to 94
// and x 95 keeps the background.
TEST(NineSlice, MiddlePiecesRepeatAndTheLastOneIsCut) {
  Surface skin, target;
  skin_fixture::BuildSkin(skin, 30, 30);
  skin_fixture::MakeTarget(target, 100, 40);
  DrawNineSlice(&target, &skin, nullptr, nullptr, 0, 0, 95, 30, -1, -1, 255, 0, true, 0, 0);
  // 10-pixel corners; 75 pixels between them: seven copies of 10 and one of 5.
  EXPECT_EQ(CountInRow(target, 0, 10, 85, kMiddleMarker), 8);
  // The eighth copy starts at x 80 and covers 80 to 84 only.
  EXPECT_EQ(target.GetPixel(80, 0), kMiddleMarker);
  EXPECT_EQ(target.GetPixel(84, 0), PieceColor(1, 0));
  EXPECT_EQ(target.GetPixel(85, 0), PieceColor(2, 0));
  EXPECT_EQ(target.GetPixel(94, 29), PieceColor(2, 2));
  EXPECT_EQ(target.GetPixel(95, 0), kBackground);
  EXPECT_EQ(target.GetPixel(9, 9), PieceColor(0, 0));
  EXPECT_EQ(target.GetPixel(50, 15), PieceColor(1, 1));
  EXPECT_EQ(target.GetPixel(0, 20), PieceColor(0, 2));
  EXPECT_EQ(target.GetPixel(50, 30), kBackground);
}

// In this vertical case, bottom 75 leaves 65 - 10 = 55 middle rows: five whole copies and a 5-row
// cut.
TEST(NineSlice, MiddleRowsRepeatDownToTheBottomRow) {
  Surface skin, target;
  skin_fixture::BuildSkin(skin, 30, 30);
  skin_fixture::MakeTarget(target, 40, 80);
  DrawNineSlice(&target, &skin, nullptr, nullptr, 0, 0, 30, 75, -1, -1, 255, 0, true, 0, 0);
  // Rows 10..64 are middle rows (five copies and a 5-row cut), 65..74 the bottom.
  for (int y = 10; y < 65; ++y) EXPECT_EQ(target.GetPixel(0, y), PieceColor(0, 1)) << y;
  EXPECT_EQ(target.GetPixel(0, 65), PieceColor(0, 2));
  EXPECT_EQ(target.GetPixel(0, 74), PieceColor(0, 2));
  EXPECT_EQ(target.GetPixel(0, 75), kBackground);
}

// Pixel value 0 acts as the key. A corner pixel of 0 is skipped whether or not keying is on, while
// a centre pixel of 0 is skipped only when keyed. The tail's keyed pixel, which lands at (10, 20),
// is skipped in both cases.
TEST(NineSlice, CornersAndTailsAlwaysSkipTheKeyMiddlesOnlyWhenKeyed) {
  Surface skin, tail, target;
  skin_fixture::BuildSkin(skin, 30, 30);
  skin.pixels[0] = 0;             // a corner pixel
  skin.pixels[15 * 30 + 15] = 0;  // a centre pixel
  skin_fixture::BuildSolid(tail, 10, 20, kTail);
  tail.pixels[0] = 0;
  for (bool keyed : {false, true}) {
    skin_fixture::MakeTarget(target, 60, 70);
    DrawNineSlice(&target, &skin, &tail, nullptr, 0, 30, 30, 60, 15, 0, 255, 0, keyed, 0, 0);
    EXPECT_EQ(target.GetPixel(0, 30), kBackground) << keyed;
    EXPECT_EQ(target.GetPixel(15, 45), keyed ? kBackground : 0) << keyed;
    EXPECT_EQ(target.GetPixel(10, 20), kBackground) << "tail key, " << keyed;
    EXPECT_EQ(target.GetPixel(11, 20), kTail) << keyed;
  }
}

// An anchor above the box draws the up tail, and one below it the down tail. An anchor between top
// and bottom, on the top edge, or at x -1 draws no tail. The tail's x is held between left + 10
// and right - 20, so x 0 gives 30 and x 300 gives 95.
TEST(NineSlice, TheTailReplacesTheMiddleUnderTheAnchor) {
  Surface skin, up, down, target;
  skin_fixture::BuildSkin(skin, 30, 30);
  skin_fixture::BuildSolid(up, 10, 20, kTail);
  skin_fixture::BuildSolid(down, 10, 20, kTail + 1);
  struct Case {
    const char* name;
    i32 anchorX, anchorY;
    i32 tailX;  // -1: no tail
    bool top;
  };
  const Case cases[] = {
      {"above", 60, 5, 60, true},
      {"above, left of the box", 0, 5, 30, true},       // held to left + corner
      {"above, right of the box", 300, 5, 95, true},    // held to right - 2 corners
      {"below", 62, 90, 62, false},
      {"beside the box", 60, 45, -1, false},
      {"on the top edge", 60, 30, -1, false},
      {"no anchor", -1, 5, -1, false},
  };
  for (const Case& c : cases) {
    skin_fixture::MakeTarget(target, 140, 100);
    DrawNineSlice(&target, &skin, &up, &down, 20, 30, 115, 60, c.anchorX, c.anchorY, 255, 0, true, 0, 0);
    if (c.tailX < 0) {
      EXPECT_EQ(CountInRow(target, 25, 0, 140, kTail), 0) << c.name;
      EXPECT_EQ(CountInRow(target, 65, 0, 140, kTail + 1), 0) << c.name;
      // Without a tail, the top middle span from 30 to 105 holds 8 copies, seven whole and one
      // 5-pixel cut.
      EXPECT_EQ(CountInRow(target, 30, 30, 105, kMiddleMarker), 8) << c.name;
      continue;
    }
    // Up: drawn whole from centre height above the box; down: from the
    // bottom row's top.
    const u16 color = c.top ? kTail : kTail + 1;
    // The tail is 20 rows high. The up tail starts a piece height above the top (30 - 10), and the
    // down tail at the bottom row's top (60 - 10).
    const i32 tailTop = c.top ? 30 - 10 : 60 - 10;
    for (i32 x = c.tailX; x < c.tailX + 10; ++x) {
      EXPECT_EQ(target.GetPixel(x, tailTop), color) << c.name << " x " << x;
      EXPECT_EQ(target.GetPixel(x, tailTop + 19), color) << c.name << " x " << x;
    }
    EXPECT_NE(target.GetPixel(c.tailX - 1, tailTop + 15), color) << c.name;
    EXPECT_NE(target.GetPixel(c.tailX + 10, tailTop + 15), color) << c.name;
    // The copies stop at the tail and start afresh after it.
    const i32 rowY = c.top ? 30 : 50;
    // When room is left after the tail, a new copy starts right after it: the top row shows the
    // middle marker and the bottom row's first pixel is PieceColor(1, 2).
    if (c.tailX + 10 < 105) {
      EXPECT_EQ(target.GetPixel(c.tailX + 10, rowY), c.top ? kMiddleMarker : PieceColor(1, 2)) << c.name;
    }
    // Unless the tail sits at its left limit, the pixel just before it is still drawn.
    if (c.tailX > 30) {
      EXPECT_NE(target.GetPixel(c.tailX - 1, rowY), kBackground) << c.name;
    }
  }
}

// A 3 x 3 skin gives 1-pixel pieces, so a 6 x 6 frame uses corner and centre copies. Opacity 128
// blends each piece with the background using WeightFromAlpha(128).
TEST(NineSlice, ConstantOpacityBlendsEveryPiece) {
  Surface skin, target;
  skin_fixture::BuildSkin(skin, 3, 3);
  skin_fixture::MakeTarget(target, 10, 10);
  DrawNineSlice(&target, &skin, nullptr, nullptr, 0, 0, 6, 6, -1, -1, 128, 0, false, 0, 0);
  EXPECT_EQ(target.GetPixel(0, 0), Blend565(kBackground, PieceColor(0, 0), WeightFromAlpha(128)));
  EXPECT_EQ(target.GetPixel(2, 2), Blend565(kBackground, PieceColor(1, 1), WeightFromAlpha(128)));
  Surface untouched;
  untouched.CopyFrom(target);
  // Opacity 0 leaves every pixel as it was.
  DrawNineSlice(&target, &skin, nullptr, nullptr, 0, 0, 6, 6, -1, -1, 0, 0, false, 0, 0);
  EXPECT_EQ(target.GetPixel(2, 2), untouched.GetPixel(2, 2));
}

// A case counts as drawn when row 30 holds any pixel other than the background. Tile sizes of 0
// let the skin set the piece size. Tiles wider than the skin or negative draw nothing, but 1-pixel
// tiles make a 2-pixel skin usable. The full int range still draws, while an inside-out rectangle
// draws nothing.
TEST(NineSlice, DegenerateSkinsAndHugeFramesFinish) {
  Surface target;
  skin_fixture::MakeTarget(target, 64, 64);
  Surface tiny, empty, skin;
  skin_fixture::BuildSolid(tiny, 2, 2, 0x4444);
  skin_fixture::BuildSkin(skin, 30, 30);
  struct Case {
    const char* name;
    const Surface* skin;
    i32 left, top, right, bottom, tileW, tileH;
    bool draws;
  };
  const Case cases[] = {
      {"2-pixel skin", &tiny, 0, 0, 60, 60, 0, 0, false},
      {"empty skin", &empty, 0, 0, 60, 60, 0, 0, false},
      {"no skin", nullptr, 0, 0, 60, 60, 0, 0, false},
      {"tile wider than the skin", &skin, 0, 0, 60, 60, 31, 0, false},
      {"negative tile", &skin, 0, 0, 60, 60, -4, 0, false},
      {"2-pixel skin, 1-pixel tiles", &tiny, 0, 0, 60, 60, 1, 1, true},
      {"the whole number range", &skin, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, true},
      {"inside out", &skin, 60, 60, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    skin_fixture::MakeTarget(target, 64, 64);
    DrawNineSlice(&target, c.skin, nullptr, nullptr, c.left, c.top, c.right, c.bottom, -1, -1, 255, 0, false, c.tileW,
                  c.tileH);
    EXPECT_EQ(CountInRow(target, 30, 0, 64, kBackground) < 64, c.draws) << c.name;
  }
  // The call uses a null target, and the test passes only if it returns.
  DrawNineSlice(nullptr, &skin, nullptr, nullptr, 0, 0, 60, 60, -1, -1, 255, 0, false, 0, 0);
}

}  // namespace
