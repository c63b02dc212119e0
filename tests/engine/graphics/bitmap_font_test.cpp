/*
 * Exercises BitmapFont end to end: reading glyph runs from the marker row of a pixel strip,
 * deriving character and line metrics from them, drawing text with alignment, colour keying,
 * styles and pre-built glyph sprites, formatting through Printf, and reporting drawn text to a
 * process-wide sink. Strips come either from StripFromPattern, which writes one marker row over a
 * filled strip, or from the font_fixture builders, whose strips already have their glyph table
 * loaded. Targets are made with MakeTarget and read back with RowText or raw pixel indices. Most
 * drawing checks compare pixels against the plain keyed path, so the glyph table must be loaded
 * before any measuring or drawing.
 */
#include "engine/graphics/bitmap_font.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/glyph_sprite.h"
#include "engine/graphics/pixel565.h"
#include "font_strip_fixture.h"

namespace {

using namespace font_fixture;

// Makes a strip whose marker row reads `pattern` ('M' marker, anything else a
// gap pixel of another colour: 'k' the key, '.' black, 'c' a near-marker cyan).
void StripFromPattern(BitmapFont& font, const std::string& pattern, int rows = 3) {
  // The strip is pattern.size() pixels wide, so pixels[0..width) is row 0: the pattern becomes the
  // marker row, and rows 1..rows-1 keep the fill value as glyph pixels.
  font.Create(static_cast<int>(pattern.size()), rows);
  font.Fill(0x1234);
  for (size_t x = 0; x < pattern.size(); ++x) {
    const char c = pattern[x];
    font.pixels[x] = c == 'M' ? GlyphMarkerColor : c == 'k' ? ColorKey : c == 'c' ? 0x07FE : 0x0000;
  }
}

// Each run of consecutive marker pixels becomes one glyph, with the run's first column as offset
// and its length as width. For "MMM.M..MMMMM" the runs start at 0, 4 and 7 and are 3, 1 and 5
// long. A row with no marker still loads, with zero glyphs.
TEST(BitmapFontGlyphTable, ReadsMarkerRunsLeftToRight) {
  struct Case {
    const char* pattern;
    std::vector<int> offsets;
    std::vector<int> widths;
  };
  const Case cases[] = {
      {"MMM.M..MMMMM", {0, 4, 7}, {3, 1, 5}},
      {"..MMkMcMM", {2, 5, 7}, {2, 1, 2}},  // any other colour separates runs
      {"M", {0}, {1}},
      {"....", {}, {}},
  };
  for (const Case& c : cases) {
    BitmapFont font;
    StripFromPattern(font, c.pattern);
    ASSERT_TRUE(font.LoadGlyphTable()) << c.pattern;
    ASSERT_EQ(font.GlyphCount(), static_cast<int>(c.widths.size())) << c.pattern;
    for (size_t i = 0; i < c.widths.size(); ++i) {
      EXPECT_EQ(font.GlyphOffset(static_cast<int>(i)), c.offsets[i]) << c.pattern << " glyph " << i;
      EXPECT_EQ(font.GlyphWidth(static_cast<int>(i)), c.widths[i]) << c.pattern << " glyph " << i;
    }
  }
}

// BuildFullStrip already loads the table (224 glyphs before the explicit call), so loading again
// must rebuild rather than append. The fixture gives glyph k width 1 + k % 3 followed by one gap
// pixel, so offsets advance by width + 1: glyph 0 at 0, glyph 1 at 2, glyph 2 at 5, glyph 3 at 9.
TEST(BitmapFontGlyphTable, ReadsAllTwoHundredTwentyFourGlyphsOnceEvenWhenCalledAgain) {
  BitmapFont font;
  BuildFullStrip(font, 4);
  ASSERT_EQ(font.GlyphCount(), 224);
  ASSERT_TRUE(font.LoadGlyphTable());
  ASSERT_EQ(font.GlyphCount(), 224);
  int x = 0;
  for (int k = 0; k < 224; ++k) {
    EXPECT_EQ(font.GlyphOffset(k), x) << k;
    EXPECT_EQ(font.GlyphWidth(k), 1 + k % 3) << k;
    x += 1 + k % 3 + 1;
  }
}

// A default font has no strip, and a one-row strip has only its marker row and no glyph pixels.
// Both refuse, and the failed load leaves no glyphs, so every text measures 0.
TEST(BitmapFontGlyphTable, RefusesAStripWithoutGlyphRows) {
  BitmapFont empty;
  EXPECT_FALSE(empty.LoadGlyphTable());
  BitmapFont markersOnly;
  StripFromPattern(markersOnly, "MM.M", 1);
  EXPECT_FALSE(markersOnly.LoadGlyphTable());
  EXPECT_EQ(markersOnly.GlyphCount(), 0);
  EXPECT_EQ(markersOnly.GetTextWidth("!!"), 0);
}

// Line height is the glyph rows (strip height 9 minus the marker row, 8) plus line spacing: 8 + 2
// = 10. A negative spacing subtracts: 8 - 3 = 5.
TEST(BitmapFontMetrics, LineHeightIsGlyphRowsPlusLineSpacing) {
  BitmapFont font;
  BuildFullStrip(font, 8);  // a strip 9 pixels high
  font.SetLineSpacing(2);
  EXPECT_EQ(font.GetLineHeight(), 10);
  font.SetLineSpacing(-3);
  EXPECT_EQ(font.GetLineHeight(), 5);
}

// Code c maps to glyph c - 32, and the width adds the char spacing. For 'a' (97) that is glyph 65,
// 65 % 3 = 2, so 1 + 2 + 2 = 5. For 0xE9 it is glyph 201, so 1 + 0 + 2 = 3.
TEST(BitmapFontMetrics, CharWidthIsGlyphWidthPlusSpacingAndZeroWithoutGlyph) {
  BitmapFont font;
  BuildFullStrip(font, 4);
  font.SetCharSpacing(2);
  struct Case {
    int code;
    int width;
  };
  const Case cases[] = {
      {31, 0},                        // codes below 32 have no glyph in a 224-glyph strip
      {0, 0},
      {32, 1 + 2},                    // glyph 0
      {'a', 1 + ('a' - 32) % 3 + 2},
      {0xE9, 1 + (0xE9 - 32) % 3 + 2},
      {255, 1 + 223 % 3 + 2},         // the last glyph
  };
  for (const Case& c : cases) {
    // A byte above 127 is negative as a plain char, so both calls agree only if the char is read
    // as an unsigned byte before the glyph lookup.
    EXPECT_EQ(font.GetCharWidth(static_cast<unsigned char>(c.code)), c.width) << c.code;
    // The same byte passed as a (signed) char.
    EXPECT_EQ(font.GetCharWidth(static_cast<char>(c.code)), c.width) << c.code;
  }
  // GetTextWidth sums GetCharWidth over the bytes, so a null or empty string gives 0.
  EXPECT_EQ(font.GetTextWidth(nullptr), 0);
  EXPECT_EQ(font.GetTextWidth(""), 0);
  EXPECT_EQ(font.GetTextWidth("a\xE9\xFF"), font.GetCharWidth('a') + font.GetCharWidth('\xE9') + font.GetCharWidth('\xFF'));
}

// With only two runs, ' ' and '!' exist and '"' has no glyph. Runs past the 224th serve codes from
// 0 upward: run 225 gives code 1 its width 5, and code 2 would need a 227th run, so it measures 0.
TEST(BitmapFontMetrics, ShortStripLeavesTrailingCodesWithoutGlyphAndExtraRunsServeLowCodes) {
  BitmapFont shortFont;
  BuildStrip(shortFont, {2, 3}, 2);
  EXPECT_EQ(shortFont.GetCharWidth(' '), 2);
  EXPECT_EQ(shortFont.GetCharWidth('!'), 3);
  EXPECT_EQ(shortFont.GetCharWidth('"'), 0);

  BitmapFont longFont;
  std::vector<int> widths(226, 1);
  widths[224] = 4;  // would be code 0
  widths[225] = 5;  // code 1
  BuildStrip(longFont, widths, 2);
  EXPECT_EQ(longFont.GetCharWidth('\x01'), 5);
  EXPECT_EQ(longFont.GetCharWidth('\x02'), 0);
}

// Each test here starts from three glyphs two rows high with a transparent key column, char
// spacing 1, and a fresh 16 x 3 target.
class BitmapFontDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    // Glyphs ' ' (2 wide), '!' (3 wide, last column transparent), '"' (1 wide).
    BuildStrip(font, {2, 3, 1}, 2, /*keyColumn=*/true);
    font.SetCharSpacing(1);
    MakeTarget(target, 16, 3);
  }
  BitmapFont font;
  Surface target;
};

TEST_F(BitmapFontDraw, DrawsGlyphsKeyedWithCharSpacingBetween) {
  // Advances are glyph width plus spacing: '!' 3 + 1, ' ' 2 + 1, '"' 1 + 1, for 9 in all. Starting
  // at x = 1, '!' covers columns 1-3 (3 keyed) and spacing column 4 is untouched. ' ' covers 5-6
  // (6 keyed), and '"' lands at 8.
  EXPECT_EQ(font.DrawTextTo(&target, 1, 0, 0, "! \""), 4 + 3 + 2);
  // Key columns (the last of '!' and of ' ') stay transparent.
  EXPECT_EQ(RowText(target, 0), ".!!.. ..\".......");
  EXPECT_EQ(RowText(target, 1), ".!!.. ..\".......");
  // The glyphs are two rows high, so the third target row is never touched.
  EXPECT_EQ(RowText(target, 2), "................");
}

// Alignment subtracts from x before drawing: TextCenter takes half the measured width (4),
// TextRight the whole width (8), and both together 12. Each case picks x so that the text starts
// at column 4.
TEST_F(BitmapFontDraw, AlignmentFlagsShiftTheStart) {
  struct Case {
    int flags;
    int x;
    const char* row;
  };
  // "!!" measures 8.
  const Case cases[] = {
      {0, 4, "....!!..!!......"},
      {TextCenter, 8, "....!!..!!......"},
      {TextRight, 12, "....!!..!!......"},
      {TextCenter | TextRight, 16, "....!!..!!......"},  // both apply: 16 - 4 - 8
      {TextCenter, 0, "!!..............",},               // 2 columns left of the target are cut
  };
  for (const Case& c : cases) {
    MakeTarget(target, 16, 3);
    EXPECT_EQ(font.DrawTextTo(&target, c.x, 0, c.flags, "!!"), 8);
    EXPECT_EQ(RowText(target, 0), c.row) << "flags " << c.flags << " x " << c.x;
  }
}

// 41 / 2 is 20 in integer arithmetic, so the glyph starts at 30 and its 41 columns end at 70; the
// odd half pixel falls on the right.
TEST_F(BitmapFontDraw, CenteringAnOddWidthRoundsTowardsTheLeftEdge) {
  BitmapFont wide;
  std::vector<int> widths(224, 1);
  widths[1] = 41;
  BuildStrip(wide, widths, 1);
  MakeTarget(target, 100, 1);
  EXPECT_EQ(wide.DrawTextTo(&target, 50, 0, TextCenter, "!"), 41);
  EXPECT_EQ(target.pixels[29], kBackground);
  EXPECT_EQ(target.pixels[30], GlyphColor(1));  // 50 - 41 / 2
  EXPECT_EQ(target.pixels[70], GlyphColor(1));
  EXPECT_EQ(target.pixels[71], kBackground);
}

// The return value is the measured width even when nothing is drawn: TextMeasure and a null target
// still report 8. Empty or null text and a font with no strip report 0.
TEST_F(BitmapFontDraw, MeasureOnlyAndNothingToDrawLeaveTheTargetAlone) {
  Surface before;
  before.CopyFrom(target);
  EXPECT_EQ(font.DrawTextTo(&target, 0, 0, TextMeasure, "!!"), 8);
  EXPECT_EQ(font.DrawTextTo(&target, 0, 0, 0, ""), 0);
  EXPECT_EQ(font.DrawTextTo(&target, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(font.DrawTextTo(nullptr, 0, 0, 0, "!!"), 8);
  BitmapFont noStrip;
  EXPECT_EQ(noStrip.DrawTextTo(&target, 0, 0, 0, "!!"), 0);
  EXPECT_TRUE(SameSurface(before, target));
}

// DrawText draws to the font's own target. Before SetTarget it acts like a null target and only
// measures.
TEST_F(BitmapFontDraw, DefaultTargetIsTheOneSet) {
  EXPECT_EQ(font.DrawText(0, 0, 0, "!"), 4);  // no target yet: measured only
  EXPECT_EQ(RowText(target, 0), "................");
  font.SetTarget(&target);
  EXPECT_EQ(font.DrawText(0, 0, 0, "!"), 4);
  EXPECT_EQ(RowText(target, 0), "!!..............");
}

// '#' has no run in the three-glyph strip and '\t' is below 32, so both measure 0. The second '!'
// follows the first at once: 4 + 0 + 0 + 4 = 8.
TEST_F(BitmapFontDraw, CharactersWithoutGlyphNeitherDrawNorAdvance) {
  EXPECT_EQ(font.DrawTextTo(&target, 0, 0, 0, "!#\t!"), 8);
  EXPECT_EQ(RowText(target, 0), "!!..!!..........");
}

// Each byte draws its glyph and advances one column (width 1, no spacing). Columns 1 and 2
// therefore carry glyph code - 32, and column 3 stays background.
TEST(BitmapFontHighBytes, LatinOneBytesAreDrawnWithTheirOwnGlyphs) {
  // Bytes 128-255 are negative as plain chars; they must still find glyphs 96-223.
  BitmapFont font;
  std::vector<int> widths(224, 1);
  BuildStrip(font, widths, 1);
  for (int code : {0x80, 0xA0, 0xE9, 0xFF}) {
    Surface target;
    MakeTarget(target, 4, 1);
    const char text[] = {static_cast<char>(code), static_cast<char>(code), 0};
    EXPECT_EQ(font.DrawTextTo(&target, 1, 0, 0, text), 2) << code;
    EXPECT_EQ(target.pixels[1], GlyphColor(code - 32)) << code;
    EXPECT_EQ(target.pixels[2], GlyphColor(code - 32)) << code;
    EXPECT_EQ(target.pixels[3], kBackground) << code;
  }
}

// Run 225 gives code 1 a width of 2. It takes up columns 1-2, so the second '!' lands at column 3,
// yet those two columns stay background.
TEST(BitmapFontHighBytes, LowCodesWithExtraRunsMeasureButAreNeverDrawn) {
  BitmapFont font;
  std::vector<int> widths(226, 1);
  widths[225] = 2;  // code 1
  BuildStrip(font, widths, 1);
  Surface target;
  MakeTarget(target, 6, 1);
  EXPECT_EQ(font.DrawTextTo(&target, 0, 0, 0, "!\x01!"), 4);
  EXPECT_EQ(RowText(target, 0), "!..!..");
}

// The strip is 3 x 2. Row 0 marks a single glyph at columns 0-1 with column 2 as the gap, and row
// 1 holds the glyph pixels 0x001F and 0x0000, plus 0x001F under the gap.
class BitmapFontStyles : public ::testing::Test {
 protected:
  void SetUp() override {
    // One glyph ' ' two pixels wide: an intensity mask of blue 31 and 0.
    font.Create(3, 2);
    font.pixels[0] = GlyphMarkerColor;
    font.pixels[1] = GlyphMarkerColor;
    font.pixels[2] = 0x0000;
    font.pixels[3] = 0x001F;
    font.pixels[4] = 0x0000;
    font.pixels[5] = 0x001F;
    ASSERT_TRUE(font.LoadGlyphTable());
    font.SetCharSpacing(2);
    MakeTarget(target, 6, 3);
  }
  BitmapFont font;
  Surface target;
};

// Drawn at x = 1, mask value 31 becomes a Blend565 weight of 62 towards textColor at pixel 1, and
// mask 0 leaves pixel 2 alone. With shadow set, the same mask is blended in shadowColor one pixel
// right and down: row 1, column 2, index 6 + 2.
TEST_F(BitmapFontStyles, TintedLaysTheTextColourThroughTheGlyphWithAnOptionalShadow) {
  FontStyle style;
  style.style = GlyphStyleTinted;
  style.textColor = 0xFFFF;
  style.shadowColor = 0xF800;
  font.SetStyle(style);
  font.DrawTextTo(&target, 1, 0, 0, " ");
  EXPECT_EQ(target.pixels[1], Blend565(kBackground, 0xFFFF, 62));
  EXPECT_EQ(target.pixels[2], kBackground);
  EXPECT_EQ(target.pixels[6 + 2], kBackground);  // no shadow without the flag

  style.shadow = 1;
  font.SetStyle(style);
  MakeTarget(target, 6, 3);
  font.DrawTextTo(&target, 1, 0, 0, " ");
  EXPECT_EQ(target.pixels[1], Blend565(kBackground, 0xFFFF, 62));
  EXPECT_EQ(target.pixels[6 + 2], Blend565(kBackground, 0xF800, 62));  // shadow at (+1, +1)
}

// The texture matches the strip's size and shows through the glyph mask with the same weight of
// 62. A texture of any other size makes the draw leave the target untouched.
TEST_F(BitmapFontStyles, TexturedShowsTheTextureThroughTheGlyph) {
  Surface texture;
  texture.Create(font.width, font.height);
  texture.Fill(0x07E0);
  FontStyle style;
  style.style = GlyphStyleTextured;
  style.texture = &texture;
  font.SetStyle(style);
  font.DrawTextTo(&target, 0, 0, 0, " ");
  EXPECT_EQ(target.pixels[0], Blend565(kBackground, 0x07E0, 62));
  EXPECT_EQ(target.pixels[1], kBackground);

  Surface wrongSize;
  wrongSize.Create(2, 2);
  wrongSize.Fill(0x07E0);
  style.texture = &wrongSize;
  font.SetStyle(style);
  MakeTarget(target, 6, 3);
  font.DrawTextTo(&target, 0, 0, 0, " ");
  EXPECT_EQ(RowText(target, 0), "......");
}

// Opaque copies the glyph pixels as they are (0x001F, 0x0000). With shadow set, it also paints the
// two char-spacing columns in shadowColor. The returned advance is still 2 + 2 = 4.
TEST_F(BitmapFontStyles, OpaqueCopiesTheCellAndFillsTheGapWithTheShadowColour) {
  FontStyle style;
  style.style = GlyphStyleOpaque;
  style.shadow = 1;
  style.shadowColor = 0x1111;
  font.SetStyle(style);
  EXPECT_EQ(font.DrawTextTo(&target, 0, 0, 0, " "), 4);
  const std::vector<u16> row(target.pixels, target.pixels + 6);
  EXPECT_EQ(row, (std::vector<u16>{0x001F, 0x0000, 0x1111, 0x1111, kBackground, kBackground}));
  EXPECT_EQ(target.pixels[6 + 2], kBackground);  // one glyph row only
}

// An unknown style still advances by glyph width plus spacing, but it leaves every pixel alone.
TEST_F(BitmapFontStyles, UnknownStyleDrawsNothing) {
  FontStyle style;
  style.style = 9;
  font.SetStyle(style);
  EXPECT_EQ(font.DrawTextTo(&target, 0, 0, 0, " "), 4);
  EXPECT_EQ(RowText(target, 0), "......");
}

// The expected surface is drawn before BuildGlyphSprites, through the plain keyed path. After
// building, the same text at x = -1, y = 1 must give identical pixels, which also covers clipping
// at the left and bottom edges.
TEST(BitmapFontSprites, TextDrawnThroughEachSpriteKindMatchesTheKeyedStyle) {
  for (int kind : {GlyphSpriteMasked, GlyphSpriteRuns, GlyphSpritePlain}) {
    BitmapFont font;
    BuildStrip(font, {2, 3, 1}, 2, /*keyColumn=*/true);
    Surface expected, actual;
    MakeTarget(expected, 12, 3);
    MakeTarget(actual, 12, 3);
    font.DrawTextTo(&expected, -1, 1, 0, "! \"!");
    ASSERT_TRUE(font.BuildGlyphSprites(kind)) << kind;
    EXPECT_EQ(font.GetGlyphSpriteKind(), kind);
    font.DrawTextTo(&actual, -1, 1, 0, "! \"!");
    EXPECT_TRUE(SameSurface(expected, actual)) << "kind " << kind;
  }
}

// A damaged marker row: a run of 256 markers wraps to a glyph of width 0,
// which draws nothing; its sprite must not cut the rest of the strip instead.
TEST(BitmapFontSprites, AGlyphOfWidthZeroDrawsNothingThroughEverySpriteKind) {
  for (int kind : {GlyphSpriteMasked, GlyphSpriteRuns, GlyphSpritePlain}) {
    BitmapFont font;
    // The 256-marker run gives ' ' offset 0 and width 0. '!' starts at column 257 with width 2,
    // and '"' at 260 with width 1, so the later glyphs must still draw from those columns.
    StripFromPattern(font, std::string(256, 'M') + ".MM.M", 3);
    ASSERT_TRUE(font.LoadGlyphTable());
    ASSERT_EQ(font.GlyphWidth(0), 0);
    Surface expected, actual;
    MakeTarget(expected, 300, 2);
    MakeTarget(actual, 300, 2);
    font.DrawTextTo(&expected, 0, 0, 0, " !\" ");
    ASSERT_TRUE(font.BuildGlyphSprites(kind)) << kind;
    font.DrawTextTo(&actual, 0, 0, 0, " !\" ");
    EXPECT_TRUE(SameSurface(expected, actual)) << "kind " << kind;
  }
}

// Asking for GlyphSpriteNone or an unknown kind returns false and drops any sprites built before.
// A font without a strip cannot build any.
TEST(BitmapFontSprites, KindZeroOrAnUnknownKindLeavesNoSprites) {
  BitmapFont font;
  BuildStrip(font, {2, 3}, 2);
  ASSERT_TRUE(font.BuildGlyphSprites(GlyphSpriteRuns));
  EXPECT_FALSE(font.BuildGlyphSprites(GlyphSpriteNone));
  EXPECT_EQ(font.GetGlyphSpriteKind(), GlyphSpriteNone);
  EXPECT_FALSE(font.BuildGlyphSprites(7));
  EXPECT_EQ(font.GetGlyphSpriteKind(), GlyphSpriteNone);
  BitmapFont noStrip;
  EXPECT_FALSE(noStrip.BuildGlyphSprites(GlyphSpritePlain));
}

// 224 one-column glyphs with no spacing make every character one pixel wide, so a returned width
// equals the character count and column n shows character n.
class BitmapFontPrintf : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<int> widths(224, 1);
    BuildStrip(font, widths, 1);
    MakeTarget(target, 1100, 1);
    font.SetTarget(&target);
  }
  // Counts columns from the left up to the first background pixel, which is the number of
  // characters drawn from column 0.
  int DrawnColumns() const {
    int n = 0;
    while (n < target.width && target.pixels[n] != kBackground) ++n;
    return n;
  }
  BitmapFont font;
  Surface target;
};

// "42-ab" takes columns 0-4 of the font's target. PrintfTo with TextRight at x = 10 shifts the
// 2-wide "xy" to columns 8-9.
TEST_F(BitmapFontPrintf, FormatsAndDraws) {
  EXPECT_EQ(font.Printf(0, 0, 0, "%d-%s", 42, "ab"), 5);
  EXPECT_EQ(RowText(target, 0).substr(0, 6), "42-ab.");
  MakeTarget(target, 1100, 1);
  EXPECT_EQ(font.PrintfTo(&target, 10, 0, TextRight, "%c%c", 'x', 'y'), 2);
  EXPECT_EQ(RowText(target, 0).substr(7, 4), ".xy.");
}

// The format string itself is limited: 1023 characters draw, while 1024 are refused and draw
// nothing. A null format and a font without a strip also give 0.
TEST_F(BitmapFontPrintf, FormatLimitIs1023Characters) {
  const std::string fits(1023, 'a');
  const std::string tooLong(1024, 'a');
  EXPECT_EQ(font.Printf(0, 0, 0, fits.c_str()), 1023);  // a literal text: no conversions
  EXPECT_EQ(font.Printf(0, 0, 0, tooLong.c_str()), 0);
  EXPECT_EQ(font.PrintfTo(&target, 0, 0, 0, tooLong.c_str()), 0);
  EXPECT_EQ(font.Printf(0, 0, 0, nullptr), 0);
  EXPECT_EQ(font.PrintfTo(&target, 0, 0, 0, nullptr), 0);
  BitmapFont noStrip;
  EXPECT_EQ(noStrip.Printf(0, 0, 0, "%s", "a"), 0);
}

// Formatted output longer than 1023 characters is truncated rather than refused. The 5000 'b's
// draw 1023 columns, and with "<%s>" the '<' survives while the '>' is cut, leaving 'b' in column
// 1022.
TEST_F(BitmapFontPrintf, LongOutputIsCutTo1023Characters) {
  const std::string arg(5000, 'b');
  EXPECT_EQ(font.Printf(0, 0, 0, "%s", arg.c_str()), 1023);
  EXPECT_EQ(DrawnColumns(), 1023);
  MakeTarget(target, 1100, 1);
  EXPECT_EQ(font.PrintfTo(&target, 0, 0, 0, "<%s>", arg.c_str()), 1023);
  EXPECT_EQ(target.pixels[0], GlyphColor('<' - 32));
  EXPECT_EQ(target.pixels[1022], GlyphColor('b' - 32));
}

}  // namespace

namespace {

// Copies each report's fields, the text into its own string, so the test can check them after the
// draw calls return.
struct RecordingSink : TextSink {
  struct Entry {
    std::string text;
    int x, y, flags, boxWidth, boxHeight;
    const BitmapFont* font;
    const Surface* target;
  };
  std::vector<Entry> entries;
  void OnTextDrawn(const TextDrawn& d) override {
    entries.push_back({d.text, d.x, d.y, d.flags, d.boxWidth, d.boxHeight, d.font, d.target});
  }
};

// SetTextSink is static and so applies to every BitmapFont. This guard clears it on scope exit, so
// later draws see no sink.
struct ScopedSink {
  explicit ScopedSink(TextSink* sink) { BitmapFont::SetTextSink(sink); }
  ~ScopedSink() { BitmapFont::SetTextSink(nullptr); }
};

}  // namespace

TEST(BitmapFontTextSink, ReportsEveryDrawnTextWithTheCallersPositionAndFlags) {
  BitmapFont font;
  font_fixture::BuildStrip(font, std::vector<int>(224, 2), 3);
  Surface target;
  target.Create(40, 20);
  font.SetTarget(&target);
  RecordingSink sink;
  {
    ScopedSink scoped(&sink);
    // Reports carry the caller's x, y and flags as given, before alignment. Single-line draws
    // report boxWidth and boxHeight as -1, Printf reports the formatted text, and DrawTextBox
    // reports its box width and the height it was passed.
    font.DrawTextTo(&target, 20, 3, TextCenter, "ab");
    font.Printf(30, 4, TextRight, "n=%d", 7);
    font.DrawTextBox(&target, 1, 2, 12, -1, 0, "aa bb cc", nullptr, nullptr, -1);
    // Nothing is drawn by these: no reports.
    font.DrawTextTo(&target, 0, 0, TextMeasure, "measured");
    font.GetWrappedHeight("aa bb cc", 12, nullptr);
    font.DrawTextTo(nullptr, 0, 0, 0, "no target");
    font.DrawTextTo(&target, 0, 0, 0, "");
  }
  // This draw happens after the guard has cleared the sink, so it must not be recorded.
  font.DrawTextTo(&target, 0, 0, 0, "after the sink is gone");
  ASSERT_EQ(sink.entries.size(), 3u);
  const struct {
    const char* text;
    int x, y, flags, boxWidth, boxHeight;
  } expected[] = {{"ab", 20, 3, TextCenter, -1, -1}, {"n=7", 30, 4, TextRight, -1, -1}, {"aa bb cc", 1, 2, 0, 12, -1}};
  for (size_t i = 0; i < 3; ++i) {
    const auto& e = sink.entries[i];
    EXPECT_EQ(e.text, expected[i].text);
    EXPECT_EQ(e.x, expected[i].x) << e.text;
    EXPECT_EQ(e.y, expected[i].y) << e.text;
    EXPECT_EQ(e.flags, expected[i].flags) << e.text;
    EXPECT_EQ(e.boxWidth, expected[i].boxWidth) << e.text;
    EXPECT_EQ(e.boxHeight, expected[i].boxHeight) << e.text;
    EXPECT_EQ(e.font, &font);
    EXPECT_EQ(e.target, &target);
  }
}
