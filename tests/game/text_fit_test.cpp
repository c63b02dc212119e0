// Where texts landed and whether they fit: the ink rectangle of a drawn
// text, the record of a frame as the program writes it, and the check the
// screen gallery runs over it.
#include "game/text_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A strip of four glyphs, codes 32 to 35, each 5 rows high:
//   ' ' 3 wide, blank;
//   '!' 3 wide, ink in its middle column, rows 1 to 3;
//   '"' 4 wide, ink everywhere;
//   '#' 2 wide, ink in its right column, row 4 only.
void BuildFont(BitmapFont& font) {
  const int widths[] = {3, 3, 4, 2};
  int total = 0;
  for (int w : widths) total += w + 1;
  ASSERT_TRUE(font.Create(total, 6));
  font.Fill(ColorKey);
  int x = 0;
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i < widths[k]; ++i) font.pixels[x + i] = GlyphMarkerColor;
    for (int row = 1; row <= 5; ++row)
      for (int i = 0; i < widths[k]; ++i) {
        const bool ink = (k == 1 && i == 1 && row >= 2 && row <= 4) || k == 2 || (k == 3 && i == 1 && row == 5);
        if (ink) font.pixels[row * font.width + x + i] = 0xFFFF;
      }
    x += widths[k] + 1;
  }
  ASSERT_TRUE(font.LoadGlyphTable());
  font.SetCharSpacing(1);
}

bool Same(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

TEST(TextInkRect, CoversTheInkOfTheGlyphsWhereDrawTextPutsThem) {
  BitmapFont font;
  BuildFont(font);
  // "!" ink: column 1, rows 1-3. '"' ink: all of 4 x 5. "#" ink: column 1, row 4.
  // Advances are width + 1: ' ' 4, '!' 4, '"' 5, '#' 3.
  const struct {
    const char* text;
    int flags;
    Rect ink;
  } cases[] = {
      {"!", 0, {11, 21, 12, 24}},
      {"\"", 0, {10, 20, 14, 25}},
      {"! #", 0, {11, 21, 20, 25}},        // '#' starts at 10 + 4 + 4 = 18, ink at 19
      {" !", 0, {15, 21, 16, 24}},         // a leading blank has no ink but moves the rest
      {"!", TextCenter, {9, 21, 10, 24}},  // width 4: starts at 10 - 2
      {"!", TextRight, {7, 21, 8, 24}},
      {"  ", 0, {0, 0, 0, 0}},             // nothing shows
      {"\x7F", 0, {0, 0, 0, 0}},           // no glyph for the code
  };
  for (const auto& c : cases) {
    const Rect got = TextInkRect(font, 10, 20, c.flags, c.text);
    EXPECT_TRUE(Same(got, c.ink)) << "\"" << c.text << "\" flags " << c.flags << ": " << Show(got);
  }
}

TextFitItem Text(const std::string& text, Rect rect, POINT anchor) {
  TextFitItem t;
  t.kind = TextFitItem::Text;
  t.text = text;
  t.rect = rect;
  t.anchor = anchor;
  return t;
}
TextFitItem TextAt(const std::string& text, Rect rect) { return Text(text, rect, POINT{rect.left, rect.top}); }
TextFitItem Area(TextFitItem::Kind kind, Rect rect) {
  TextFitItem a;
  a.kind = kind;
  a.rect = rect;
  return a;
}
TextFitItem Label(const std::string& text, Rect rect) {
  TextFitItem t = TextAt(text, rect);
  t.kind = TextFitItem::Label;
  return t;
}

TEST(CheckTextFit, FindsTextsOffTheScreenOutOfTheirBoxAndOverlapping) {
  using K = TextFitItem;
  const struct {
    const char* what;
    std::vector<TextFitItem> items;
    std::vector<std::string> faults;  // each must appear in the fault's line, in order
  } cases[] = {
      {"inside the screen, alone", {TextAt("a", {0, 0, 10, 8})}, {}},
      {"cut by the right edge", {TextAt("long", {90, 0, 110, 8})}, {"off the screen: \"long\""}},
      {"cut by the top edge", {TextAt("up", {5, -2, 20, 6})}, {"off the screen: \"up\""}},
      {"wholly off the screen: the view clips it", {TextAt("far", {300, 10, 320, 18})}, {}},
      {"a world label cut by the edge", {Label("Bot", {95, 10, 115, 18})}, {}},
      {"in its button", {Area(K::Box, {10, 10, 50, 22}), Text("Go", {20, 12, 40, 20}, {30, 12})}, {}},
      {"wider than its button", {Area(K::Box, {10, 10, 50, 22}), Text("Customize", {5, 12, 55, 20}, {30, 12})},
       {"outside its box (10,10)-(50,22): \"Customize\""}},
      {"a box drawn after the text still holds it",
       {Text("Customize", {5, 12, 55, 20}, {30, 12}), Area(K::Box, {10, 10, 50, 22})}, {"outside its box"}},
      {"the smallest box around the anchor holds it",
       {Area(K::Box, {0, 0, 100, 60}), Area(K::Box, {10, 10, 30, 22}), Text("cell", {12, 12, 40, 20}, {12, 12})},
       {"outside its box (10,10)-(30,22)"}},
      {"a text beside a box is not held by it", {Area(K::Box, {10, 10, 50, 22}), TextAt("x", {60, 12, 90, 20})}, {}},
      {"two texts overlapping", {TextAt("Game Type", {5, 5, 50, 13}), TextAt("Deathmatch", {48, 5, 95, 13})},
       {"overlap: \"Game Type\" (5,5)-(50,13) and \"Deathmatch\""}},
      {"two texts touching", {TextAt("a", {5, 5, 50, 13}), TextAt("b", {50, 5, 95, 13})}, {}},
      {"a cover hides what it lies over",
       {TextAt("menu", {5, 5, 50, 13}), Area(K::Cover, {0, 0, 100, 30}), TextAt("popup", {5, 5, 50, 13})}, {}},
      {"a cover hides the boxes under it too",
       {Area(K::Box, {10, 10, 50, 22}), Area(K::Cover, {0, 0, 100, 30}), Text("wide", {5, 12, 55, 20}, {30, 12})},
       {}},
      {"a cover elsewhere hides nothing",
       {TextAt("menu", {5, 5, 50, 13}), Area(K::Cover, {0, 40, 100, 60}), TextAt("popup", {5, 5, 50, 13})},
       {"overlap"}},
  };
  for (const auto& c : cases) {
    TextFitRecord record;
    record.width = 100;
    record.height = 60;
    record.items = c.items;
    const std::vector<std::string> faults = CheckTextFit(record);
    ASSERT_EQ(faults.size(), c.faults.size()) << c.what << (faults.empty() ? "" : ": " + faults[0]);
    for (size_t i = 0; i < faults.size(); ++i)
      EXPECT_NE(faults[i].find(c.faults[i]), std::string::npos) << c.what << ": " << faults[i];
  }
}

TEST(TextFitRecord, ReadsBackWhatItWrote) {
  TextFitRecord record;
  record.width = 176;
  record.height = 220;
  record.items = {Text("Power 500", {10, 200, 60, 209}, {35, 199}), Area(TextFitItem::Box, {0, 198, 80, 214}),
                  Area(TextFitItem::Cover, {1, 2, 3, 4}), Label("Bot", {-5, 3, 20, 11}),
                  Text("tab\there", {1, 1, 2, 2}, {1, 1})};
  const std::string text = FormatTextFitRecord(record);
  EXPECT_EQ(text.substr(0, text.find('\n')), "screen\t176\t220");
  TextFitRecord back;
  ASSERT_TRUE(ParseTextFitRecord(text, back)) << text;
  EXPECT_EQ(back.width, 176);
  EXPECT_EQ(back.height, 220);
  ASSERT_EQ(back.items.size(), record.items.size());
  for (size_t i = 0; i < record.items.size(); ++i) {
    EXPECT_EQ(back.items[i].kind, record.items[i].kind) << i;
    EXPECT_TRUE(Same(back.items[i].rect, record.items[i].rect)) << i;
    if (record.items[i].kind == TextFitItem::Text || record.items[i].kind == TextFitItem::Label) {
      EXPECT_EQ(back.items[i].anchor.x, record.items[i].anchor.x) << i;
      EXPECT_EQ(back.items[i].anchor.y, record.items[i].anchor.y) << i;
    }
  }
  EXPECT_EQ(back.items[0].text, "Power 500");
  EXPECT_EQ(back.items[4].text, "tab here") << "a tab inside a text is written as a blank";
}

TEST(TextFitRecord, RefusesWhatItCannotRead) {
  const char* const bad[] = {
      "",                                        // no screen line
      "text\t1\t2\t3\t4\t5\t6\tx\n",             // no screen line
      "screen\t10\n",                            // screen without its height
      "screen\t10\t20\nbox\t1\t2\t3\n",          // a box short of a number
      "screen\t10\t20\nbox\t1\t2\tx\t4\n",       // not a number
      "screen\t10\t20\ntext\t1\t2\t3\t4\t5\t6\n",  // a text without its text
      "screen\t10\t20\ncircle\t1\t2\t3\t4\n",    // an unknown kind
  };
  for (const char* text : bad) {
    TextFitRecord record;
    EXPECT_FALSE(ParseTextFitRecord(text, record)) << text;
  }
}

TEST(TextFitRecorder, RecordsTheLastFrameDrawnOnTheScreenOnly) {
  BitmapFont font;
  BuildFont(font);
  Surface screen, other;
  ASSERT_TRUE(screen.Create(64, 32));
  ASSERT_TRUE(other.Create(64, 32));
  u32 frame = 0;
  TextFitRecorder recorder(&screen, &frame);
  BitmapFont::SetTextSink(&recorder);

  // Frame 1 is drawn while the counter reads 0; it reads 1 once shown.
  font.DrawTextTo(&screen, 10, 20, 0, "!");
  font.DrawTextTo(&other, 0, 0, 0, "!");  // another surface: not the screen's
  BitmapFont::ReportArea(&screen, 0, 18, 30, 28, AreaKind::TextBox);
  BitmapFont::ReportArea(&screen, 0, 0, 0, 0, AreaKind::WorldBegin);
  font.DrawTextTo(&screen, 1, 1, 0, "\"");
  BitmapFont::ReportArea(&screen, 0, 0, 0, 0, AreaKind::WorldEnd);
  font.DrawTextBox(&screen, 2, 2, 10, -1, 0, "\" \"", nullptr, nullptr, -1);  // two lines of 5 rows
  frame = 1;
  TextFitRecord record = recorder.LastFrame();
  BitmapFont::SetTextSink(nullptr);

  EXPECT_EQ(record.width, 64);
  EXPECT_EQ(record.height, 32);
  ASSERT_EQ(record.items.size(), 4u);
  EXPECT_EQ(record.items[0].kind, TextFitItem::Text);
  EXPECT_TRUE(Same(record.items[0].rect, Rect{11, 21, 12, 24})) << Show(record.items[0].rect);
  EXPECT_EQ(record.items[1].kind, TextFitItem::Box);
  EXPECT_TRUE(Same(record.items[1].rect, Rect{0, 18, 30, 28}));
  EXPECT_EQ(record.items[2].kind, TextFitItem::Label) << "drawn inside the world";
  EXPECT_EQ(record.items[3].kind, TextFitItem::Text) << "the world ended";
  EXPECT_TRUE(Same(record.items[3].rect, Rect{2, 2, 7, 12})) << "a wrapped box: " << Show(record.items[3].rect);
  POINT middle{0, 0};
  EXPECT_TRUE(recorder.Find("!", middle));
  EXPECT_EQ(middle.x, 11);
  EXPECT_EQ(middle.y, 22);
  EXPECT_FALSE(recorder.Find("#", middle));

  // A frame that draws nothing is recorded as empty, not as the one before.
  frame = 2;
  EXPECT_TRUE(recorder.LastFrame().items.empty());
}

}  // namespace
