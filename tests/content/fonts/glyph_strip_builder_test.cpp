/*
 * Tests BuildGlyphStrip, which lays per-glyph coverage maps side by side into one image. Row 0
 * marks each glyph's cell with a run of marker pixels, and the rows below hold the ink aligned on
 * a shared baseline. The tests cover cell widths under advance adjustments, overhang and a clamp.
 * They also cover the coverage threshold and blending, an outline ring in the outlined style, and
 * padding or cropping of rows for minGlyphHeight and maxGlyphHeight.
 */
#include "content/fonts/glyph_strip_builder.h"

#include <gtest/gtest.h>

namespace content {
namespace {

constexpr Rgb kWhite{255, 255, 255};

// left and top place the bitmap relative to the pen and baseline; coverage holds width x rows
// bytes, row by row.
GlyphCoverage Glyph(int left, int top, int width, int rows, int advance, std::vector<uint8_t> coverage) {
  GlyphCoverage g;
  g.left = left;
  g.top = top;
  g.width = width;
  g.rows = rows;
  g.advance = advance;
  g.coverage = std::move(coverage);
  return g;
}

// Every glyph has no ink, only an advance, so a test sets just the glyphs it inspects.
std::vector<GlyphCoverage> BlankFont(int advance) {
  std::vector<GlyphCoverage> glyphs(kGlyphCount);
  for (GlyphCoverage& g : glyphs) g.advance = advance;
  return glyphs;
}

// A non-outlined white style; advanceAdjust is added to every glyph's advance.
StripStyle Plain(int advanceAdjust = 0) {
  StripStyle style;
  style.textColor = kWhite;
  style.advanceAdjust = advanceAdjust;
  return style;
}

// Advances cycle 1, 2, 3, 4, so adjacent cells differ in width and a merged or split run would
// show up.
TEST(GlyphStripBuilder, MarksEachGlyphWithARunSeparatedByOneKeyColumn) {
  std::vector<GlyphCoverage> glyphs = BlankFont(1);
  for (int k = 0; k < kGlyphCount; ++k) glyphs[k].advance = 1 + k % 4;
  const GlyphStrip strip = BuildGlyphStrip(glyphs, Plain());

  std::vector<int> offsets, widths;
  for (int x = 0; x < strip.image.width;) {
    if (strip.image.At(x, 0) == kMarkerRgb) {
      const int start = x;
      while (x < strip.image.width && strip.image.At(x, 0) == kMarkerRgb) ++x;
      offsets.push_back(start);
      widths.push_back(x - start);
      if (x < strip.image.width) {
        EXPECT_EQ(strip.image.At(x, 0), kKeyRgb) << "gap after glyph at " << start;
      }
    } else {
      ++x;
    }
  }
  ASSERT_EQ(widths.size(), static_cast<size_t>(kGlyphCount));
  EXPECT_EQ(offsets, strip.offsets);
  EXPECT_EQ(widths, strip.widths);
  for (int k = 0; k < kGlyphCount; ++k) EXPECT_EQ(widths[k], 1 + k % 4) << k;
  // The last run ends at the image edge, with no trailing key column.
  EXPECT_EQ(offsets.back() + widths.back(), strip.image.width);
}

TEST(GlyphStripBuilder, AlignsGlyphsOnACommonBaseline) {
  std::vector<GlyphCoverage> glyphs = BlankFont(2);
  glyphs[0] = Glyph(0, 5, 1, 1, 1, {255});       // a dot five rows above the baseline
  glyphs[1] = Glyph(0, 0, 1, 2, 1, {255, 255});  // a descender of two rows
  const GlyphStrip strip = BuildGlyphStrip(glyphs, Plain());
  // Rows: the marker row, then ascent 5 + descent 2.
  ASSERT_EQ(strip.image.height, 8);
  // Ascent is the largest top (5) and descent is the largest rows minus top (2); height is 1 + 5 +
  // 2 = 8. A glyph row r lands at baseline - top + r, so the dot draws at 6 - 5 = 1 and the
  // descender at rows 6 and 7.
  EXPECT_EQ(strip.baseline, 6);
  const int x0 = strip.offsets[0];
  const int x1 = strip.offsets[1];
  for (int row = 1; row < 8; ++row) {
    EXPECT_EQ(strip.image.At(x0, row), row == 1 ? kWhite : kKeyRgb) << "dot row " << row;
    EXPECT_EQ(strip.image.At(x1, row), row >= 6 ? kWhite : kKeyRgb) << "descender row " << row;
  }
}

TEST(GlyphStripBuilder, PlainFontDrawsPixelsCoveredAtLeastHalfInTheTextColour) {
  std::vector<GlyphCoverage> glyphs = BlankFont(2);
  glyphs[0] = Glyph(0, 1, 3, 1, 3, {127, 128, 255});
  StripStyle style = Plain();
  style.textColor = Rgb{0, 0, 0};
  const GlyphStrip strip = BuildGlyphStrip(glyphs, style);
  // The cut lies between 127 and 128: 127 leaves the pixel key-coloured and 128 paints it.
  EXPECT_EQ(strip.image.At(0, 1), kKeyRgb);
  EXPECT_EQ(strip.image.At(1, 1), (Rgb{0, 0, 0}));
  EXPECT_EQ(strip.image.At(2, 1), (Rgb{0, 0, 0}));
}

TEST(GlyphStripBuilder, OutlinedGlyphGetsADarkRingAndBlendsPartialCoverage) {
  std::vector<GlyphCoverage> glyphs = BlankFont(2);
  glyphs[0] = Glyph(0, 1, 1, 1, 1, {255});
  glyphs[1] = Glyph(0, 1, 1, 1, 1, {51});  // too faint to earn an outline of its own
  StripStyle style = Plain();
  style.outlined = true;
  const GlyphStrip strip = BuildGlyphStrip(glyphs, style);
  // The ring adds one pixel on every side, so a 1 x 1 pixel becomes a 3 x 3 cell, and the strip
  // grows to 3 rows plus the marker row.
  ASSERT_EQ(strip.image.height, 4);  // marker row + outline, pixel, outline
  ASSERT_EQ(strip.widths[0], 3);
  for (int row = 1; row <= 3; ++row)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(strip.image.At(x, row), row == 2 && x == 1 ? kWhite : kOutlineRgb) << x << "," << row;
  const int x1 = strip.offsets[1];
  // Coverage 51 blends white over the dark outline colour at 51/255, giving grey 51, with no ring
  // drawn around it.
  EXPECT_EQ(strip.image.At(x1 + 1, 2), (Rgb{51, 51, 51}));
  EXPECT_EQ(strip.image.At(x1 + 1, 1), kKeyRgb);
}

TEST(GlyphStripBuilder, NegativeAdjustmentTrimsBlankColumnsRightFirstAndNeverCutsInk) {
  struct Case {
    int adjust;
    int width;
    int inkColumn;  // cell column of the glyph's first ink pixel
  };
  // Ink in pen columns 1 and 2 of an advance of 5.
  const Case cases[] = {{0, 5, 1}, {-1, 4, 1}, {-2, 3, 1}, {-3, 2, 0}, {-6, 2, 0}, {2, 7, 1}};
  for (const Case& c : cases) {
    std::vector<GlyphCoverage> glyphs = BlankFont(3);
    glyphs[0] = Glyph(1, 1, 2, 1, 5, {255, 255});
    const GlyphStrip strip = BuildGlyphStrip(glyphs, Plain(c.adjust));
    ASSERT_EQ(strip.widths[0], c.width) << "adjust " << c.adjust;
    for (int x = 0; x < c.width; ++x) {
      const bool ink = x == c.inkColumn || x == c.inkColumn + 1;
      EXPECT_EQ(strip.image.At(x, 1), ink ? kWhite : kKeyRgb) << "adjust " << c.adjust << " column " << x;
    }
    // A blank glyph simply takes advance plus adjustment, and never drops below 1.
    EXPECT_EQ(strip.widths[1], std::max(1, 3 + c.adjust)) << "blank glyph, adjust " << c.adjust;
  }
}

// left -1 starts the ink one column before the pen, so the cell spans pen columns -1 to 2: four
// columns, wider than the advance of 2.
TEST(GlyphStripBuilder, InkOverhangingTheAdvanceWidensTheCell) {
  std::vector<GlyphCoverage> glyphs = BlankFont(2);
  glyphs[0] = Glyph(-1, 1, 4, 1, 2, {255, 0, 0, 255});
  const GlyphStrip strip = BuildGlyphStrip(glyphs, Plain());
  ASSERT_EQ(strip.widths[0], 4);
  EXPECT_EQ(strip.image.At(0, 1), kWhite);
  EXPECT_EQ(strip.image.At(3, 1), kWhite);
}

TEST(GlyphStripBuilder, ShortFontGetsSpareRowsAboveAndBelow) {
  std::vector<GlyphCoverage> glyphs = BlankFont(2);
  glyphs[0] = Glyph(0, 2, 1, 2, 1, {255, 255});
  StripStyle style = Plain();
  style.minGlyphHeight = 5;
  const GlyphStrip strip = BuildGlyphStrip(glyphs, style);
  ASSERT_EQ(strip.image.height, 6);
  // The 2 inked rows are padded to 5 with 3 spare rows, one above and two below; the top-2 glyph
  // starts at 4 - 2 = 2.
  EXPECT_EQ(strip.baseline, 4);  // one spare row above, two below
  const std::vector<bool> inked = {false, true, true, false, false};
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(strip.image.At(0, row), inked[row - 1] ? kWhite : kKeyRgb) << row;
}

// A cap on the rows drops the top ones (where an accent reaches): the
// baseline keeps its distance from the bottom, the descender stays whole.
TEST(GlyphStripBuilder, ATallFontCappedLosesItsTopRowsOnly) {
  std::vector<GlyphCoverage> glyphs = BlankFont(2);
  glyphs[0] = Glyph(0, 5, 1, 1, 1, {255});       // an accent's dot five rows up
  glyphs[1] = Glyph(0, 3, 1, 3, 1, {255, 255, 255});  // a capital three rows high
  glyphs[2] = Glyph(0, 0, 1, 2, 1, {255, 255});  // a descender of two rows
  StripStyle style = Plain();
  style.maxGlyphHeight = 6;  // of 7: the dot's row goes
  const GlyphStrip strip = BuildGlyphStrip(glyphs, style);
  // Uncapped, the glyphs need 5 + 2 = 7 rows, so a cap of 6 drops the top one and the baseline
  // moves from 6 to 5.
  ASSERT_EQ(strip.image.height, 7);
  EXPECT_EQ(strip.baseline, 5);
  for (int row = 1; row < 7; ++row) {
    EXPECT_EQ(strip.image.At(strip.offsets[0], row), kKeyRgb) << "the dot is cut, row " << row;
    EXPECT_EQ(strip.image.At(strip.offsets[1], row), row >= 2 && row <= 4 ? kWhite : kKeyRgb) << "capital row " << row;
    EXPECT_EQ(strip.image.At(strip.offsets[2], row), row >= 5 ? kWhite : kKeyRgb) << "descender row " << row;
  }
  style.maxGlyphHeight = 9;
  EXPECT_EQ(BuildGlyphStrip(glyphs, style).image.height, 8) << "a cap above the need changes nothing";
}

TEST(GlyphStripBuilder, KeepsGlyphWidthsWithinAByte) {
  std::vector<GlyphCoverage> glyphs = BlankFont(2);
  glyphs[0].advance = 400;
  const GlyphStrip strip = BuildGlyphStrip(glyphs, Plain());
  // An advance of 400 is clamped to kMaxGlyphWidth.
  EXPECT_EQ(strip.widths[0], kMaxGlyphWidth);
}

}  // namespace
}  // namespace content
