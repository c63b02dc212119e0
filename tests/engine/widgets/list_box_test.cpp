/*
 * Tests for the list box widget. Each test lays a list out at (10, 20), 100 x 60, on a fixture
 * font strip 10 pixels high over a fixture target, then checks drawn pixels, hit-test results and
 * selection and scroll state. Items are added as one-letter names whose values start at 100, and
 * rows show the item's number before its text, so the first item draws the glyph '1'. Draw is the
 * only call that moves the first visible item, while HitTest and the selection calls change only
 * the selection. The last test swaps the font's global text sink and puts the previous one back.
 */
#include "engine/widgets/list_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/bitmap_font.h"
#include "engine/graphics/font_strip_fixture.h"
#include "engine/graphics/surface.h"
#include "support/text_capture.h"

namespace {

using font_fixture::GlyphColor;

// Background, arrow and frame colours differ from each other, so a pixel tells which part painted
// it.
constexpr u16 kListBack = 0x0100;
constexpr u16 kMore = 0x0400;
constexpr u16 kSelect = 0x0600;

// Glyph colour of a character of the fixture strip.
u16 CharColor(char c) { return GlyphColor(c - 32); }

// A list at (10, 20), 100 x 60, on a font 10 pixels high: six rows, so in
// arrow mode four items between the arrows.
class ListBoxTest : public ::testing::Test {
 protected:
  // 60 / 10 gives six rows; in arrow mode the top and bottom rows hold the arrows, leaving four
  // item rows.
  static constexpr i32 kX = 10, kY = 20, kW = 100, kH = 60, kLine = 10;
  // The font and target must exist before SetLayout, which takes their addresses; the colours are
  // plain fields set after it.
  void SetUp() override {
    font_fixture::BuildFullStrip(font, kLine);
    font_fixture::MakeTarget(target, 160, 120);
    list.SetLayout(&target, &font, kX, kY, kW, kH, 0, 0);
    list.m_backColor = kListBack;
    list.m_moreColor = kMore;
    list.m_selectColor = kSelect;
  }
  // Item i is named 'a' + i with value 100 + i, so a value of 101 later identifies item "b"
  // wherever it has moved.
  void AddItems(int n) {
    for (int i = 0; i < n; ++i) list.AddItem(std::string(1, static_cast<char>('a' + i)).c_str(), nullptr, 100 + i);
  }
  // Arrow mode: the top of the k-th item row.
  static i32 ItemRowTop(int k) { return kY + kLine + k * kLine; }

  BitmapFont font;
  Surface target;
  ListBox list;
};

// With no selection set, the first Draw keeps the list at its top.
TEST_F(ListBoxTest, DrawScrollsTheSelectionIntoViewBetweenTheArrows) {
  AddItems(10);
  list.Draw();
  EXPECT_EQ(list.GetFirstVisible(), 0);
  EXPECT_EQ(target.GetPixel(kX + 2, kY + 5), kListBack) << "nothing above";
  EXPECT_EQ(target.GetPixel(kX + 2, kY + kH - 5), kMore) << "items below";
  // Item text starts 3 pixels in and 1 pixel down from its row's top.
  EXPECT_EQ(target.GetPixel(kX + 3, ItemRowTop(0) + 1), CharColor('1'));
  EXPECT_EQ(target.GetPixel(kX + 3, ItemRowTop(3) + 1), CharColor('4'));
  // ItemRowTop(4) is kY + 50, the bottom row, which holds the down arrow rather than a fifth item.
  EXPECT_EQ(target.GetPixel(kX + 3, ItemRowTop(4) + 1), kMore) << "the down arrow, no fifth item";

  // Selecting the seventh item (index 6) scrolls just far enough to put it on the last of the four
  // item rows: first visible 6 - 3 = 3.
  list.SetSelection(6);
  list.Draw();
  EXPECT_EQ(list.GetFirstVisible(), 3);
  EXPECT_EQ(target.GetPixel(kX + 3, ItemRowTop(0) + 1), CharColor('4'));
  EXPECT_EQ(target.GetPixel(kX + 2, kY + 5), kMore) << "items above";
  EXPECT_EQ(target.GetPixel(kX + 2, kY + kH - 5), kMore) << "items 7 to 9 below";
  // The selection frame runs around the seventh item's row, x to x + w.
  EXPECT_EQ(target.GetPixel(kX, ItemRowTop(3) + 5), kSelect);
  EXPECT_EQ(target.GetPixel(kX + kW - 1, ItemRowTop(3)), kSelect);
  EXPECT_EQ(target.GetPixel(kX + kW - 1, ItemRowTop(3) + kLine - 1), kSelect);
  EXPECT_EQ(target.GetPixel(kX + 3, ItemRowTop(3) + 1), CharColor('7'));

  // Index 9 gives first visible 9 - 3 = 6, the last four items, so the bottom row has no arrow.
  list.SetSelection(9);
  list.Draw();
  EXPECT_EQ(list.GetFirstVisible(), 6);
  EXPECT_EQ(target.GetPixel(kX + 2, kY + kH - 5), kListBack) << "the last item shows";
  // A selection above the window (1 < 6) scrolls up until it is the first row.
  list.SetSelection(1);
  list.Draw();
  EXPECT_EQ(list.GetFirstVisible(), 1);
}

// A 4 x 4 icon at kX + 3 covers kX + 3 to kX + 6; the text starts at kX + 3 + 4 + 3 = kX + 10, and
// an item without an icon still starts at kX + 3.
TEST_F(ListBoxTest, IconsSitBeforeTheirText) {
  Surface icon;
  icon.Create(4, 4);
  icon.Fill(0xABCD);
  list.AddItem("x", &icon, 0);
  list.AddItem("y", nullptr, 0);
  list.Draw();
  EXPECT_EQ(target.GetPixel(kX + 3, ItemRowTop(0) + 1), 0xABCD);
  EXPECT_EQ(target.GetPixel(kX + 6, ItemRowTop(0) + 4), 0xABCD);
  EXPECT_EQ(target.GetPixel(kX + 10, ItemRowTop(0) + 1), CharColor('1')) << "3 pixels after the icon";
  EXPECT_EQ(target.GetPixel(kX + 3, ItemRowTop(1) + 1), CharColor('2'));
}

// A row longer than the list is cut before its right edge, with "...";
// one that fits is drawn whole.
TEST_F(ListBoxTest, ALongRowIsCutAtTheListsRightEdge) {
  // The capture records each text drawn while it is alive, so the cut row can be found by its "1.
  // " prefix.
  testing_support::TextCapture texts;
  const std::string longName(200, 'w');  // 200 pixels of the fixture's 1-pixel 'w'
  list.AddItem(longName.c_str(), nullptr, 0);
  list.AddItem("ok", nullptr, 0);
  list.Draw();
  const testing_support::CapturedText* first = texts.FindContaining("1. ");
  ASSERT_NE(first, nullptr) << texts.Dump();
  EXPECT_EQ(first->text.substr(first->text.size() - 3), "...");
  EXPECT_LT(first->text.size(), longName.size());
  // The cut text must end at least 2 pixels inside the right edge, here at x 108 or less.
  EXPECT_LE(first->x + font.GetTextWidth(first->text.c_str()), kX + kW - 2);
  EXPECT_TRUE(texts.Has("2. ok")) << texts.Dump();
}

// A hit is ListBoxHitUp, ListBoxHitDown or ListBoxHitNone, or else the item index. The top row
// spans kY to kY + 9 and the bottom row kY + 50 up to and including kY + kH. An arrow steps the
// selection without wrapping, and from no selection either arrow gives 0. Both x edges, kX and kX
// + kW, count as inside.
TEST_F(ListBoxTest, ArrowRowsStepTheSelectionAndItemRowsSelect) {
  AddItems(10);
  struct Case {
    const char* name;
    i32 selection;
    i32 x, y;
    i32 hit, wantSelection;
  };
  const Case cases[] = {
      {"up with the first selected", 0, kX + 50, kY + 3, ListBoxHitUp, 0},
      {"up with none selected", -1, kX + 50, kY, ListBoxHitUp, 0},
      {"up", 5, kX + 50, kY + 9, ListBoxHitUp, 4},
      {"down", 5, kX + 50, kY + 50, ListBoxHitDown, 6},
      {"down with the last selected", 9, kX + 50, kY + 55, ListBoxHitDown, 9},
      {"down with none selected", -1, kX + 50, kY + 59, ListBoxHitDown, 0},
      {"down on the bottom edge", 2, kX + 50, kY + kH, ListBoxHitDown, 3},
      {"an item row", -1, kX + 50, kY + 25, 1, 1},
      {"the right edge", -1, kX + kW, kY + 40, 3, 3},
      {"the left edge", 4, kX, kY + 10, 0, 0},
      {"past the right edge", 4, kX + kW + 1, kY + 30, ListBoxHitNone, 4},
      {"above the list", 4, kX + 50, kY - 1, ListBoxHitNone, 4},
      {"below the list", 4, kX + 50, kY + kH + 1, ListBoxHitNone, 4},
  };
  for (const Case& c : cases) {
    list.SetSelection(c.selection);
    EXPECT_EQ(list.HitTest(c.x, c.y), c.hit) << c.name;
    EXPECT_EQ(list.GetSelection(), c.wantSelection) << c.name;
    // First visible stays 0 even when the selection changes, since only Draw scrolls.
    EXPECT_EQ(list.GetFirstVisible(), 0) << c.name << ": only Draw scrolls";
  }
}

// With two items, item row 2 is empty space: it hits nothing and leaves the selection alone.
TEST_F(ListBoxTest, RowsBeyondTheItemsHitNothing) {
  AddItems(2);
  list.SetSelection(1);
  EXPECT_EQ(list.HitTest(kX + 5, ItemRowTop(2) + 1), ListBoxHitNone);
  EXPECT_EQ(list.GetSelection(), 1);
  ListBox empty;
  empty.SetLayout(&target, &font, kX, kY, kW, kH, 0, 0);
  // An empty list still reports its up arrow, but there is nothing to select, so the selection
  // stays -1.
  EXPECT_EQ(empty.HitTest(kX + 5, kY + 1), ListBoxHitUp);
  EXPECT_EQ(empty.GetSelection(), -1) << "no item to select";
  EXPECT_EQ(empty.HitTest(kX + 5, kY + 25), ListBoxHitNone);
}

// Plain mode has no arrow rows. The last two SetLayout arguments, 6 and 2, show up below as the
// frame's extra width and the text's drop.
TEST_F(ListBoxTest, PlainModeUsesEveryRow) {
  list.m_plain = 1;
  list.SetLayout(&target, &font, kX, kY, kW, kH, 6, 2);
  AddItems(10);
  // All six rows are items: y 5 is row 0 and y 59 is row 5, and hitting row 5 selects item 5.
  EXPECT_EQ(list.HitTest(kX + 5, kY + 5), 0);
  EXPECT_EQ(list.HitTest(kX + 5, kY + 59), 5);
  EXPECT_EQ(list.GetSelection(), 5);

  // Six rows from first 0 show items 0 to 5, so item 6 scrolls the list by one.
  list.SetSelection(6);
  list.Draw();
  EXPECT_EQ(list.GetFirstVisible(), 1) << "a selection at first + rows scrolls by one";
  // Rows start at the top; the text sits m_textOffsetY lower; the frame is
  // m_highlightPadX wider and reaches the text's bottom.
  EXPECT_EQ(target.GetPixel(kX + 3, kY + 2 + 1), CharColor('2'));
  // Item 6 is on row 5, whose top is kY + 50; the frame's right column is kX + kW + 6 - 1.
  EXPECT_EQ(target.GetPixel(kX + kW + 6 - 1, kY + 5 * kLine), kSelect);
  EXPECT_EQ(target.GetPixel(kX, kY + 5 * kLine + 2 + kLine - 1), kSelect);
  EXPECT_EQ(list.HitTest(kX + 5, kY + 5), 1);

  // With first visible 8, row 2 would be item 10, one past the last of ten.
  list.SetFirstVisible(8);
  EXPECT_EQ(list.HitTest(kX + 5, kY + 25), ListBoxHitNone) << "row 2 from item 8 is past the end";
}

// Next wraps from the last item to 0 and also goes to 0 from none (-1) or from an out-of-range 7.
// Previous from none or from 0 goes to the last item.
TEST_F(ListBoxTest, SelectionWrapsAndRemovalClamps) {
  AddItems(3);
  const struct {
    i32 from;
    bool next;
    i32 want;
  } cases[] = {{2, true, 0}, {-1, true, 0}, {0, true, 1}, {7, true, 0},
               {-1, false, 2}, {0, false, 2}, {2, false, 1}};
  for (const auto& c : cases) {
    list.SetSelection(c.from);
    c.next ? list.SelectNext() : list.SelectPrevious();
    EXPECT_EQ(list.GetSelection(), c.want) << c.from << (c.next ? " next" : " previous");
  }

  // SetSelection returned the item count here and stores 42 without clamping. SetFirstVisible
  // clamps into 0 to count - 1, so -5 becomes 0 and 50 becomes 2.
  EXPECT_EQ(list.SetSelection(42), 3) << "stored unclamped";
  EXPECT_EQ(list.GetSelection(), 42);
  EXPECT_EQ(list.SetFirstVisible(-5), 3);
  EXPECT_EQ(list.GetFirstVisible(), 0);
  list.SetFirstVisible(50);
  EXPECT_EQ(list.GetFirstVisible(), 2);

  list.SetSelection(2);
  // Indexes 3 and -1 lie outside 0 to 2 and are ignored.
  list.RemoveItem(3);
  list.RemoveItem(-1);
  EXPECT_EQ(list.Count(), 3) << "out-of-range removals change nothing";
  EXPECT_EQ(list.GetSelection(), 2);
  // Removing the selected last item moves the selection to the new last item, 1, and first visible
  // (2) is pulled back to 1. Later items shift down, so "b" with value 101 stays at index 1.
  list.RemoveItem(2);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetSelection(), 1);
  EXPECT_EQ(list.GetFirstVisible(), 1);
  EXPECT_STREQ(list.m_texts.m_data[1].CStr(), "b");
  EXPECT_EQ(list.m_values.m_data[1], 101);
  // Removing item 0 with no selection sets the selection to 0, and "b" shifts to index 0.
  list.SetSelection(-1);
  list.RemoveItem(0);
  EXPECT_EQ(list.GetSelection(), 0) << "a negative selection becomes 0";
  EXPECT_EQ(list.m_values.m_data[0], 101);
  // Emptying the list resets the selection to -1 and first visible to 0.
  list.RemoveItem(0);
  EXPECT_EQ(list.GetSelection(), -1);
  EXPECT_EQ(list.GetFirstVisible(), 0);
  // On an empty list SetSelection returns -1 but still stores 0, and next and previous leave that
  // 0 in place.
  EXPECT_EQ(list.SetSelection(0), -1) << "empty";
  list.SelectNext();
  list.SelectPrevious();
  EXPECT_EQ(list.GetSelection(), 0);
}

// Reserve below the count keeps all items; a larger Reserve sets the capacity to exactly 40 and
// keeps the contents.
TEST_F(ListBoxTest, ReserveKeepsTheItemsAndClearEmpties) {
  AddItems(3);
  list.Reserve(1);
  EXPECT_EQ(list.Count(), 3);
  list.Reserve(40);
  EXPECT_EQ(list.m_texts.m_capacity, 40);
  EXPECT_STREQ(list.m_texts.m_data[2].CStr(), "c");
  list.SetSelection(2);
  // Clear returns -1, empties the list and drops the selection.
  EXPECT_EQ(list.Clear(), -1);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.GetSelection(), -1);
}

// A line spacing of -3 on a 1-pixel font leaves a line height below 1. The list then paints only
// its background and hits nothing in either mode.
TEST_F(ListBoxTest, DegenerateFontsAndHeightsDrawNoRows) {
  AddItems(5);
  BitmapFont flat;
  font_fixture::BuildFullStrip(flat, 1);
  flat.SetLineSpacing(-3);
  ASSERT_LT(flat.GetLineHeight(), 1);
  list.SetLayout(&target, &flat, kX, kY, kW, kH, 0, 0);
  list.SetSelection(4);
  list.Draw();
  EXPECT_EQ(target.GetPixel(kX + 50, kY + 30), kListBack);
  EXPECT_EQ(list.HitTest(kX + 5, kY + 5), ListBoxHitNone);
  list.m_plain = 1;
  list.Draw();
  EXPECT_EQ(list.HitTest(kX + 5, kY + 5), ListBoxHitNone);

  // Under two lines high, arrow mode has no room for items.
  list.m_plain = 0;
  // At 15 pixels the bottom row starts at kY + 10 and shows the arrow colour, leaving no item row.
  list.SetLayout(&target, &font, kX, kY, kW, 15, 0, 0);
  list.SetSelection(-1);
  list.SetFirstVisible(0);
  list.Draw();
  EXPECT_EQ(target.GetPixel(kX + 3, kY + kLine + 1), kMore);
}

}  // namespace

// The list paints its whole rectangle before its rows: to the text checks it
// hides what lay beneath it, then holds its rows, in both modes.
TEST_F(ListBoxTest, ReportsItsRectangleAsACoverThenAsTheRowsBox) {
  // Records each area event and ignores text events.
  struct AreaLog : TextSink {
    std::vector<AreaDrawn> areas;
    void OnTextDrawn(const TextDrawn&) override {}
    void OnAreaDrawn(const AreaDrawn& a) override { areas.push_back(a); }
  };
  AddItems(3);
  // The same check runs once in arrow mode and once in plain mode.
  for (const u8 plain : {u8{0}, u8{1}}) {
    SCOPED_TRACE(plain ? "plain" : "arrows");
    AreaLog log;
    // The text sink is global, so the old one is saved and restored before any assertion can end
    // the loop early.
    TextSink* previous = BitmapFont::GetTextSink();
    BitmapFont::SetTextSink(&log);
    list.m_plain = plain;
    list.Draw();
    BitmapFont::SetTextSink(previous);
    // Only the first two area events are checked: a Cover and then a TextBox, each spanning the
    // list's full rectangle.
    ASSERT_GE(log.areas.size(), 2u);
    const AreaKind want[] = {AreaKind::Cover, AreaKind::TextBox};
    for (size_t i = 0; i < 2; ++i) {
      const AreaDrawn& a = log.areas[i];
      EXPECT_EQ(a.kind, want[i]) << i;
      EXPECT_EQ(a.target, &target);
      EXPECT_EQ(a.left, kX);
      EXPECT_EQ(a.top, kY);
      EXPECT_EQ(a.right, kX + kW);
      EXPECT_EQ(a.bottom, kY + kH);
    }
  }
}
