// The front-end screens' shared helpers: rows of buttons that fit the
// screen and texts broken into centred lines.
#include "screens/screen_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/bitmap_font.h"
#include "support/text_capture.h"

namespace {

TEST(ButtonRow, KeepsItsNumbersWhereItFitsAndNarrowsToTheScreenWhereNot) {
  // Per case: screen width, button count, each button's width and pitch, the left edge each button
  // should get and the width each should show.
  const struct {
    const char* what;
    i32 screen, count, width, pitch;
    std::vector<i32> lefts;
    i32 shownWidth;
  } cases[] = {
      {"Customize Controls at 240: 218 wide, centred", 240, 3, 70, 74, {11, 85, 159}, 70},
      {"Customize Controls at 176: gaps of 2", 176, 3, 70, 74, {0, 59, 118}, 57},
      {"About at 176 (226 wide)", 176, 3, 70, 78, {0, 59, 118}, 57},
      {"the draft's row at 240 (324 wide)", 240, 3, 100, 112, {1, 81, 161}, 78},
      {"the draft's row at 320: only the gaps give", 320, 3, 100, 112, {0, 110, 220}, 100},
      {"the browser's at 176 (212 wide)", 176, 4, 50, 54, {1, 45, 89, 133}, 42},
      {"the browser's at 240", 240, 4, 50, 54, {14, 68, 122, 176}, 50},
      {"a screen too small for anything", 3, 3, 70, 74, {-2, 1, 4}, 1},
  };
  // At 240, three buttons of 70 at a pitch of 74 span 2 x 74 + 70 = 218 and start at (240 - 218) /
  // 2 = 11, then 85 and 159; at 176 they narrow to 57 at a pitch of 59.
  for (const auto& c : cases) {
    std::vector<Rect> row(c.count);
    // Top 200 and height 14, read back below as top 200 and bottom 214.
    LayOutButtonRow(c.screen, c.count, c.width, c.pitch, 0, 200, 14, row.data());
    for (i32 i = 0; i < c.count; ++i) {
      EXPECT_EQ(row[i].left, c.lefts[i]) << c.what << " button " << i;
      EXPECT_EQ(row[i].right - row[i].left, c.shownWidth) << c.what << " button " << i;
      EXPECT_EQ(row[i].top, 200);
      EXPECT_EQ(row[i].bottom, 214);
    }
  }
}

// A font whose every glyph is 4 pixels wide with char spacing 1: a text of
// n characters is 5n wide.
void BuildFont(BitmapFont& font) {
  const int glyphs = BitmapFont::kGlyphSlots;
  ASSERT_TRUE(font.Create(glyphs * 5, 6));
  font.Fill(ColorKey);
  for (int k = 0; k < glyphs; ++k)
    for (int i = 0; i < 4; ++i) {
      // Row 0 marks four pixels of each 5-pixel cell; the fifth stays ColorKey.
      font.pixels[k * 5 + i] = GlyphMarkerColor;
      // Row 3 gives every glyph but slot 0 white ink.
      if (k > 0) font.pixels[3 * font.width + k * 5 + i] = 0xFFFF;
    }
  ASSERT_TRUE(font.LoadGlyphTable());
  font.SetCharSpacing(1);
}

TEST(CentredLines, BreakBetweenWordsAndCentreEachLine) {
  BitmapFont font;
  BuildFont(font);
  Surface screen;
  ASSERT_TRUE(screen.Create(200, 40));
  // Records every text drawn from here on, with its position and flags.
  testing_support::TextCapture texts;
  // "Click a weapon" is 70 wide, "Click a weapon to" 85: a width of 80
  // breaks after "weapon".
  EXPECT_EQ(DrawCentredLines(&screen, font, 100, 10, 80, "Click a weapon to enable it."), 2);
  ASSERT_EQ(texts.Texts().size(), 2u) << texts.Dump();
  EXPECT_EQ(texts.Texts()[0].text, "Click a weapon");
  EXPECT_EQ(texts.Texts()[0].x, 100);
  EXPECT_EQ(texts.Texts()[0].y, 10);
  // With TextCenter the given x, 100, is the line's centre, not its start.
  EXPECT_EQ(texts.Texts()[0].flags, TextCenter);
  EXPECT_EQ(texts.Texts()[1].text, "to enable it.");
  EXPECT_EQ(texts.Texts()[1].y, 10 + font.GetLineHeight());
  texts.Clear();
  // "Unassigned" is 50 wide, over the limit of 20, yet one word is never split.
  EXPECT_EQ(DrawCentredLines(&screen, font, 100, 10, 20, "Unassigned"), 1) << "a long word stands alone";
  // A null surface still counts the lines but captures nothing.
  EXPECT_EQ(DrawCentredLines(nullptr, font, 0, 0, 1000, "one line"), 1) << "counted, not drawn";
  EXPECT_EQ(DrawCentredLines(&screen, font, 0, 0, 10, ""), 0);
  // Only "Unassigned" was captured since Clear.
  EXPECT_EQ(texts.Texts().size(), 1u);
}

}  // namespace
