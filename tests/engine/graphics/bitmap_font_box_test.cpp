#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/bitmap_font.h"
#include "font_strip_fixture.h"

namespace {

using namespace font_fixture;

// Every character 3 pixels wide (glyph 2 + spacing 1), blank included; lines 4 high.
void BuildEvenFont(BitmapFont& font) {
  BuildStrip(font, std::vector<int>(224, 2), 4);
  font.SetCharSpacing(1);
}

// Every glyph 1 pixel wide and 1 row high, no spacing: rows read as text.
void BuildPixelFont(BitmapFont& font) { BuildStrip(font, std::vector<int>(224, 1), 1); }

TEST(BitmapFontBox, LayoutTable) {
  struct Case {
    const char* text;
    int x, w, h;
    int lines;
    int stop;  // offset of the stop pointer
    int maxWidth;
  };
  const Case cases[] = {
      {"ab cd", 0, 9, -1, 2, 5, 6},                     // two words that do not fit together
      {"ab c", 0, 12, -1, 1, 4, 12},                    // ... and two that do, exactly
      {"ab cd", 10, 9, -1, 2, 5, 6},                    // the box's x does not matter
      {"abcdef", 0, 5, -1, 1, 6, 18},                   // a word wider than the box stands alone
      {"ab abcdefgh cd", 0, 9, -1, 3, 14, 24},          // ... also between others
      {"aa bb cc", 0, -1, -1, 1, 8, 24},                // no width limit
      {"a  b", 0, -1, -1, 1, 4, 12},                    // two blanks: an empty word between
      {"ab ", 0, 6, -1, 1, 3, 6},                       // a final blank makes no word: no wrap ...
      {"ab \r\ncd", 0, -1, -1, 2, 7, 6},                // ... and no width, but the next page starts after it
      {"a\r\nb", 0, -1, -1, 2, 4, 3},                   // a paragraph per line break
      {"a\r\n\r\nb", 0, -1, -1, 3, 6, 3},               // an empty paragraph is kept
      {"\r\n\r\n", 0, -1, -1, 2, 2, 0},
      {"a\r\n", 0, -1, -1, 1, 1, 3},                    // a final break adds none
      {"p1\r\np2\r\np3\r\np4\r\np5", 0, -1, 12, 2, 8, 6},  // three line heights hold two lines
      {"a\r\nb", 0, -1, 4, 1, 3, 3},
      {"aa bb cc dd", 0, 9, 8, 3, 6, 6},                // stopped by a wrap: the stop is at "cc"
  };
  BitmapFont font;
  BuildEvenFont(font);
  for (const Case& c : cases) {
    const char* stop = nullptr;
    int maxWidth = -1;
    const int lines = font.DrawTextBox(nullptr, c.x, 0, c.w, c.h, TextMeasure, c.text, &stop, &maxWidth, -1);
    EXPECT_EQ(lines, c.lines) << c.text;
    EXPECT_EQ(stop - c.text, c.stop) << c.text;
    EXPECT_EQ(maxWidth, c.maxWidth) << c.text;
  }
}

TEST(BitmapFontBox, NothingToLayOut) {
  BitmapFont font;
  BuildEvenFont(font);
  const char* stop = "x";
  int maxWidth = -1;
  const char* empty = "";
  EXPECT_EQ(font.DrawTextBox(nullptr, 0, 0, -1, -1, 0, empty, &stop, &maxWidth, -1), 0);
  EXPECT_EQ(stop, empty);
  EXPECT_EQ(maxWidth, 0);
  EXPECT_EQ(font.DrawTextBox(nullptr, 0, 0, -1, -1, 0, nullptr, &stop, &maxWidth, -1), 0);
  EXPECT_EQ(stop, nullptr);
  BitmapFont noStrip;
  EXPECT_EQ(noStrip.DrawTextBox(nullptr, 0, 0, -1, -1, 0, "ab", nullptr, nullptr, -1), 0);
}

TEST(BitmapFontBox, CharacterBudgetCutsTheDrawingButNotTheLayout) {
  struct Case {
    int budget;
    const char* row;
  };
  const Case cases[] = {
      {-1, "abcde.fghi..."},
      {7, "abcde.f......"},  // 5 letters + the blank + 1
      {6, "abcde........"},  // the second word starts at the budget
      {3, "abc.........."},
      {0, "............."},
  };
  BitmapFont font;
  BuildPixelFont(font);
  for (const Case& c : cases) {
    Surface target;
    MakeTarget(target, 13, 1);
    const char* text = "abcde fghi";
    const char* stop = nullptr;
    int maxWidth = 0;
    EXPECT_EQ(font.DrawTextBox(&target, 0, 0, -1, -1, 0, text, &stop, &maxWidth, c.budget), 1);
    EXPECT_EQ(RowText(target, 0), c.row) << "budget " << c.budget;
    EXPECT_EQ(stop, text + 10);
    EXPECT_EQ(maxWidth, 10);
  }
}

TEST(BitmapFontBox, DrawsParagraphsOnTheirLinesAndWrappedWordsAtTheBoxEdge) {
  struct Case {
    const char* text;
    int x, w, flags;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"ab\r\ncd", 1, -1, 0, {".ab......", ".cd......", "........."}},
      {"ab cd ef", 1, 5, 0, {".ab.cd...", ".ef......", "........."}},
      {"ab cd", 5, -1, TextCenter, {"...ab.cd.", ".........", "........."}},  // centred on the paragraph
      {"ab cd", 7, -1, TextRight, {"..ab.cd..", ".........", "........."}},
      // Alignment uses the whole paragraph; wrapped lines start at x.
      {"ab cd", 5, 2, TextCenter, {"...ab....", ".....cd..", "........."}},
      {"ab cd", 5, -1, TextMeasure, {".........", ".........", "........."}},
  };
  BitmapFont font;
  BuildPixelFont(font);
  for (const Case& c : cases) {
    Surface target;
    MakeTarget(target, 9, 3);
    font.DrawTextBox(&target, c.x, 0, c.w, -1, c.flags, c.text, nullptr, nullptr, -1);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(RowText(target, row), c.rows[row]) << c.text << " row " << row;
  }
}

TEST(BitmapFontBox, StoppedLayoutDrawsNothingBelowTheStop) {
  BitmapFont font;
  BuildPixelFont(font);
  Surface target;
  MakeTarget(target, 3, 4);
  const char* text = "ab\r\ncd\r\nef\r\ngh";
  const char* stop = nullptr;
  EXPECT_EQ(font.DrawTextBox(&target, 0, 0, -1, 3, 0, text, &stop, nullptr, -1), 2);
  EXPECT_EQ(RowText(target, 0), "ab.");
  EXPECT_EQ(RowText(target, 1), "cd.");
  EXPECT_EQ(RowText(target, 2), "...");
  EXPECT_STREQ(stop, "ef\r\ngh");
  // The next page continues from the stop.
  MakeTarget(target, 3, 4);
  EXPECT_EQ(font.DrawTextBox(&target, 0, 0, -1, 3, 0, stop, &stop, nullptr, -1), 2);
  EXPECT_EQ(RowText(target, 0), "ef.");
  EXPECT_EQ(RowText(target, 1), "gh.");
  EXPECT_STREQ(stop, "");
}

TEST(BitmapFontBox, WrappedHeightIsLinesTimesLineHeight) {
  BitmapFont font;
  BuildEvenFont(font);
  int maxWidth = 0;
  EXPECT_EQ(font.GetWrappedHeight("ab cd", 9, &maxWidth), 8);
  EXPECT_EQ(maxWidth, 6);
  font.SetLineSpacing(2);
  EXPECT_EQ(font.GetWrappedHeight("ab cd ef", 100, nullptr), 6);
}

class BitmapFontPrintfBox : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildPixelFont(font);
    MakeTarget(target, 1100, 2);
    font.SetTarget(&target);
  }
  int DrawnColumns() const {
    int n = 0;
    while (n < target.width && target.pixels[n] != kBackground) ++n;
    return n;
  }
  BitmapFont font;
  Surface target;
};

TEST_F(BitmapFontPrintfBox, PercentInTheFormattedTextIsDrawnAsItIs) {
  EXPECT_EQ(font.PrintfBox(0, 0, -1, -1, "%s", "100%d%"), 1);
  EXPECT_EQ(RowText(target, 0).substr(0, 7), "100%d%.");
  MakeTarget(target, 1100, 2);
  EXPECT_EQ(font.PrintfBoxTo(&target, 0, 0, 3, -1, 0, "%s %d%%", "ab", 5), 2);
  EXPECT_EQ(RowText(target, 0).substr(0, 3), "ab.");
  EXPECT_EQ(RowText(target, 1).substr(0, 3), "5%.");
}

TEST_F(BitmapFontPrintfBox, OutputIsCutToTheBuffer) {
  const std::string arg(5000, 'b');
  // PrintfBoxTo: format length + 1024 bytes, so "%s" holds 1025 characters.
  EXPECT_EQ(font.PrintfBoxTo(&target, 0, 0, -1, -1, 0, "%s", arg.c_str()), 1);
  EXPECT_EQ(DrawnColumns(), 1025);
  MakeTarget(target, 1100, 2);
  EXPECT_EQ(font.PrintfBox(0, 0, -1, -1, "%s", arg.c_str()), 1);
  EXPECT_EQ(DrawnColumns(), 1023);
}

TEST_F(BitmapFontPrintfBox, RefusesMissingOrOverlongFormats) {
  const std::string tooLong(1024, 'a');
  EXPECT_EQ(font.PrintfBox(0, 0, -1, -1, "%s", tooLong.c_str()), 1);  // arguments may be long
  MakeTarget(target, 1100, 2);
  EXPECT_EQ(font.PrintfBox(0, 0, -1, -1, tooLong.c_str()), 0);
  EXPECT_EQ(font.PrintfBox(0, 0, -1, -1, nullptr), 0);
  EXPECT_EQ(font.PrintfBoxTo(&target, 0, 0, -1, -1, 0, nullptr), 0);
  EXPECT_EQ(DrawnColumns(), 0);
  BitmapFont noStrip;
  EXPECT_EQ(noStrip.PrintfBox(0, 0, -1, -1, "%s", "a"), 0);
}

}  // namespace

namespace {

using namespace font_fixture;

// Every character 5 pixels wide (glyph 4 + spacing 1): a text of n
// characters is 5n wide, "..." 15.
TEST(FitText, KeepsWhatFitsAndCutsTheRestBeforeAnEllipsis) {
  BitmapFont font;
  BuildStrip(font, std::vector<int>(224, 4), 4);
  font.SetCharSpacing(1);
  const struct {
    const char* text;
    i32 width;
    const char* shown;
  } cases[] = {
      {"Server Name", 55, "Server Name"},  // 11 x 5, exactly
      {"Server Name", 54, "Server ..."},   // room for 7 before "..."
      {"Server Name", 16, "..."},
      {"Server Name", 14, ""},             // not even the ellipsis
      {"", 10, ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(FitText(font, c.text, c.width).CStr(), c.shown) << c.text << " in " << c.width;
  EXPECT_STREQ(FitText(font, nullptr, 10).CStr(), "");
}

}  // namespace
