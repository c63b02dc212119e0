/*
 * Tests the options menu, which holds pages of entries bound to variables the caller owns (int,
 * float, toggle, choice, command and link). Entries are stepped with wraparound, shown as cached
 * value text, selected by keys, hotkeys or taps, drawn, and dumped as HTML. Menus are built with
 * AddPage and then AddItem, so entries go to the page added last. The tests then drive StepItem,
 * ChangeCurrentItem, HandleHotkey and HandleTap. They check the bound variables, the texts, the
 * selection in m_currentPage and m_currentItem, and the calls seen by a change handler and a
 * listener. A variable written directly keeps its old text until RefreshValueText or GoToPage
 * reads it again.
 */
#include "engine/widgets/options_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/bitmap_font.h"
#include "engine/graphics/font_strip_fixture.h"
#include "engine/graphics/surface.h"

namespace {

// Going by the cases below, '1'..'9' reach entries 0..8, '0' entry 9, this key entry 10 and kHash
// entry 11.
constexpr i32 kStar = 119;  // VK_F8, the keypad's '*'
constexpr i32 kHash = 120;  // VK_F9, the keypad's '#'

// One recorded notification, with the page name and item label copied into std::string so they
// stay readable after the menu removes the entry.
struct Call {
  i32 trigger;
  std::string page;
  std::string label;
};

// Records every handler call; may act on the menu from inside the handler.
struct Recorder {
  std::vector<Call> calls;
  // What RecordChange does after recording. It can do nothing, move to page 1 (which clears the
  // selection), or remove the selected entry, so tests can see how the menu reacts when its
  // handler changes it in the middle of a notification.
  enum class Then { Nothing, GoToPage1, RemoveSelected } then = Then::Nothing;
};

// Handler with the signature SetChangeHandler takes; userData is the Recorder given there. The
// returned 0 is never checked by these tests.
i32 RecordChange(OptionsMenu* menu, void* userData, i32 trigger, String* pageName, String*, OptionItem* item) {
  Recorder& r = *static_cast<Recorder*>(userData);
  r.calls.push_back({trigger, pageName->CStr(), item->m_label.CStr()});
  if (r.then == Recorder::Then::GoToPage1) menu->GoToPage(1);
  // Removing the entry at the current index leaves m_currentItem unchanged, so it can end up one
  // past the page's last entry.
  if (r.then == Recorder::Then::RemoveSelected) menu->RemoveItem(menu->m_currentPage, menu->m_currentItem);
  return 0;
}

// The object form of notification, registered as the third argument of SetChangeHandler and called
// after the handler.
struct Listener : OptionsMenuListener {
  std::vector<Call> calls;
  void OnOptionChanged(OptionsMenu*, void*, i32 trigger, String* pageName, String*, OptionItem* item) override {
    calls.push_back({trigger, pageName->CStr(), item->m_label.CStr()});
  }
};

// A page of n integer entries "E0".."En-1", each 0..100 step 1 on value[i].
void AddIntPage(OptionsMenu& menu, const char* name, std::vector<i32>& values, int n) {
  // The vector is sized before any address is taken, because the menu keeps &values[i]; growing it
  // later would leave those pointers dangling. Each value starts at 10, so one step gives 11 or 9.
  values.assign(static_cast<size_t>(n), 10);
  menu.AddPage(name, "");
  for (int i = 0; i < n; ++i) {
    const std::string label = "E" + std::to_string(i);
    menu.AddItem(label.c_str(), "", 1, OptionInt, &values[static_cast<size_t>(i)], 0, 100, 1, "%d", nullptr);
  }
}

// A step wraps only when it would pass an end. For an int in 0..100 with step 10, a start of 90
// rises to exactly 100 and stays there, while 95 would reach 105 and so wraps to 0. Choices wrap
// by index in the same way: 3 going up becomes 0, shown as "a".
TEST(OptionsMenu, StepsWrapToTheOppositeEndOnlyWhenPassingIt) {
  struct Case {
    const char* name;
    i32 type;
    float min, max, step;
    float start;
    bool increase;
    float want;
    const char* format;
    const char* wantText;
  };
  const Case cases[] = {
      {"int at the top", OptionInt, 1, 50, 1, 50, true, 1, "%d", "1"},
      {"int at the bottom", OptionInt, 1, 50, 1, 1, false, 50, "%d", "50"},
      {"int inside", OptionInt, 1, 50, 1, 7, true, 8, "%d", "8"},
      {"int reaching the end", OptionInt, 0, 100, 10, 90, true, 100, "%d%%", "100%"},
      {"int set past the grid", OptionInt, 0, 100, 10, 95, true, 0, "%d", "0"},
      {"float at the top", OptionFloat, 0, 10000, 500, 10000, true, 0, "%.0f", "0"},
      {"float at the bottom", OptionFloat, 0.1f, 5, 0.1f, 0.1f, false, 5, "%.1f", "5.0"},
      {"float reaching the end", OptionFloat, 0, 1, 0.25f, 0.75f, true, 1, "%.2f", "1.00"},
      {"choice past the last", OptionChoice, 0, 3, 1, 3, true, 0, "", "a"},
      {"choice below the first", OptionChoice, 0, 3, 1, 0, false, 3, "", "d"},
  };
  const char* const choices[] = {"a", "b", "c", "d"};
  for (const Case& c : cases) {
    OptionsMenu menu;
    menu.AddPage("P", "");
    // Both variables are set from start, and only the one matching the type is bound; for ints the
    // float start is truncated.
    i32 intValue = static_cast<i32>(c.start);
    float floatValue = c.start;
    void* variable = c.type == OptionFloat ? static_cast<void*>(&floatValue) : static_cast<void*>(&intValue);
    ASSERT_TRUE(menu.AddItem("X", "", 1, c.type, variable, c.min, c.max, c.step, c.format, choices)) << c.name;
    menu.StepItem(0, 0, c.increase);
    // GetItemValueText returns the cached text, so the text is refreshed from the variable before
    // it is checked.
    menu.RefreshValueText(0, 0);
    if (c.type == OptionFloat)
      EXPECT_FLOAT_EQ(floatValue, c.want) << c.name;
    else
      EXPECT_EQ(intValue, static_cast<i32>(c.want)) << c.name;
    EXPECT_STREQ(menu.GetItemValueText(0, 0), c.wantText) << c.name;
  }
}

// A toggle shows ON for any nonzero byte (b is 7), and StepItem flips it whichever way it is
// stepped: a goes 0 to 1 on a decrease and b goes 7 to 0 on an increase.
TEST(OptionsMenu, TogglesFlipAndShowTheToggleTexts) {
  OptionsMenu menu;
  u8 a = 0, b = 7;
  menu.AddPage("P", "");
  menu.AddItem("A", "", 1, OptionToggle, &a, 0, 0, 0, "", nullptr);
  menu.AddPage("Q", "");
  menu.AddItem("B", "", 1, OptionToggle, &b, 0, 0, 0, "", nullptr);
  EXPECT_STREQ(menu.GetItemValueText(0, 0), "OFF");
  EXPECT_STREQ(menu.GetItemValueText(1, 0), "ON");
  menu.StepItem(0, 0, false);
  menu.StepItem(1, 0, true);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);

  // New texts reach every page at once, from the variables.
  menu.SetToggleTexts("Yes", "No");
  EXPECT_STREQ(menu.GetItemValueText(0, 0), "Yes");
  EXPECT_STREQ(menu.GetItemValueText(1, 0), "No");
  // Clear drops every page and also restores the default ON/OFF toggle texts.
  menu.Clear();
  EXPECT_EQ(menu.PageCount(), 0);
  EXPECT_STREQ(menu.m_onText.CStr(), "ON");
  EXPECT_STREQ(menu.m_offText.CStr(), "OFF");
}

// A choice's text is indexed by value minus min: with min 1, a level of 4 reads choice index 3,
// "L4".
TEST(OptionsMenu, ChoiceTextsFollowTheValueFromTheMinimum) {
  OptionsMenu menu;
  const char* const levels[] = {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10"};
  i32 level = 4;
  menu.AddPage("P", "");
  ASSERT_TRUE(menu.AddItem("Difficulty", "", 1, OptionChoice, &level, 1, 10, 1, "", levels));
  EXPECT_EQ(menu.GetItem(0, 0)->m_choices.m_count, 10);
  EXPECT_STREQ(menu.GetItemValueText(0, 0), "L4");

  // A value outside the choices shows as the nearer end.
  level = 42;
  menu.RefreshValueText(0, 0);
  EXPECT_STREQ(menu.GetItemValueText(0, 0), "L10");
  level = 0;
  menu.RefreshValueText(0, 0);
  EXPECT_STREQ(menu.GetItemValueText(0, 0), "L1");

  // AddChoice: the range grows to the choices held before it.
  ASSERT_TRUE(menu.AddChoice(0, 0, "L11"));
  // After AddChoice m_max is 10, the count of choices before the add. Yet a value of 11 still
  // reads the eleventh choice, so the shown text is bounded by the choices held and not by m_max.
  EXPECT_FLOAT_EQ(menu.GetItem(0, 0)->m_max, 10.0f);
  level = 11;
  menu.RefreshValueText(0, 0);
  EXPECT_STREQ(menu.GetItemValueText(0, 0), "L11");
}

// "%0400d" would produce 399 zeros and a 7. The text stops at kValueTextSize - 1 characters, so
// the 7 is lost and the text ends on a padding zero.
TEST(OptionsMenu, ValueTextIsCutAtTheBufferSize) {
  OptionsMenu menu;
  i32 value = 7;
  menu.AddPage("P", "");
  menu.AddItem("Wide", "", 1, OptionInt, &value, 0, 9, 1, "%0400d", nullptr);
  const std::string text = menu.GetItemValueText(0, 0);
  EXPECT_EQ(text.size(), static_cast<size_t>(OptionsMenu::kValueTextSize - 1));
  EXPECT_EQ(text.back(), '0');
}

// AddItem fails until a page exists. InsertItem only accepts an index of an existing entry on an
// existing page, and entries after the insert point shift up by one. Lookups return -1 or nullptr
// for an unknown page, label or index.
TEST(OptionsMenu, BuildingChecksPagesAndIndices) {
  OptionsMenu menu;
  i32 v = 0;
  EXPECT_FALSE(menu.AddItem("X", "", 1, OptionCommand, nullptr, 0, 0, 1, "%d", nullptr)) << "no page yet";
  menu.AddPage("Main", "The main menu");
  menu.AddItem("Play", "Start", 0, OptionCommand, nullptr, 0, 0, 1, "%d", nullptr);
  menu.AddItem("Count", "", 1, OptionInt, &v, 0, 5, 1, "%d", nullptr);

  EXPECT_FALSE(menu.InsertItem(0, 2, "End", "", 0, OptionCommand, nullptr, 0, 0, 1, "%d", nullptr))
      << "inserting cannot append";
  EXPECT_FALSE(menu.InsertItem(1, 0, "X", "", 0, OptionCommand, nullptr, 0, 0, 1, "%d", nullptr));
  const char* const sides[] = {"Left", "Right"};
  ASSERT_TRUE(menu.InsertItem(0, 1, "Side", "", 1, OptionChoice, &v, 0, 1, 1, "", sides));
  EXPECT_EQ(menu.FindItem(0, "Side"), 1);
  EXPECT_EQ(menu.FindItem(0, "Count"), 2);
  EXPECT_EQ(menu.FindItem(0, "Nope"), -1);
  EXPECT_EQ(menu.FindItem(3, "Play"), -1);
  EXPECT_STREQ(menu.GetItemValueText(0, 1), "Left");

  EXPECT_STREQ(menu.GetItemLabel(0, 0), "Play");
  EXPECT_STREQ(menu.GetItemHelp(0, 0), "Start");
  // Help given as an empty string reads back as nullptr and not as "".
  EXPECT_EQ(menu.GetItemHelp(0, 2), nullptr) << "empty help";
  EXPECT_EQ(menu.GetItemValueText(0, 0), nullptr) << "commands have no value";
  EXPECT_EQ(menu.GetItemLabel(0, 3), nullptr);
  EXPECT_EQ(menu.GetItemLabel(-1, 0), nullptr);
  EXPECT_FALSE(menu.ItemHasValue(0, 0));
  EXPECT_TRUE(menu.ItemHasValue(0, 1));
  EXPECT_FALSE(menu.ItemHasValue(0, 9));
  EXPECT_FALSE(menu.AddChoice(0, 0, "x")) << "not a choice";
  // m_currentPage starts at 0, so the first page counts as current without a GoToPage.
  EXPECT_TRUE(menu.IsCurrentPage("Main"));
  EXPECT_FALSE(menu.IsCurrentPage("Settings"));

  EXPECT_FALSE(menu.RemoveItem(0, 3));
  // Removing entry 0 shifts the others down: "Side", inserted at 1, is now at 0.
  EXPECT_TRUE(menu.RemoveItem(0, 0));
  EXPECT_STREQ(menu.GetItemLabel(0, 0), "Side");
}

// SelectNext goes from none to the first entry and from the last entry to none. SelectPrevious
// goes from none or from the first entry to the last, so with 3 entries 0 goes to 2. SelectItem
// with an index past the end clears the selection.
TEST(OptionsMenu, SelectionRunsFirstToLastThenNone) {
  OptionsMenu menu;
  std::vector<i32> values;
  AddIntPage(menu, "P", values, 3);
  const struct {
    i32 from;
    bool next;
    i32 want;
  } cases[] = {
      {-1, true, 0}, {0, true, 1}, {2, true, -1}, {-1, false, 2}, {0, false, 2}, {2, false, 1},
  };
  for (const auto& c : cases) {
    menu.m_currentItem = c.from;
    if (c.next)
      menu.SelectNext();
    else
      menu.SelectPrevious();
    EXPECT_EQ(menu.m_currentItem, c.want) << c.from << (c.next ? " next" : " previous");
  }
  menu.SelectItem(3);
  EXPECT_EQ(menu.m_currentItem, -1);
  menu.SelectItem(1);
  EXPECT_EQ(menu.m_currentItem, 1);
}

TEST(OptionsMenu, GoToPageClampsClearsTheSelectionAndRefreshesTexts) {
  OptionsMenu menu;
  std::vector<i32> first, second;
  AddIntPage(menu, "A", first, 2);
  AddIntPage(menu, "B", second, 2);
  // Selecting entry 1 first lets each GoToPage case show that the selection is cleared.
  menu.SelectItem(1);
  // A variable changed elsewhere shows its old text until the page is entered.
  first[0] = 42;
  EXPECT_STREQ(menu.GetItemValueText(0, 0), "10");
  const struct {
    i32 page, want;
  } cases[] = {{1, 1}, {0, 0}, {99, 1}, {-3, 0}};
  for (const auto& c : cases) {
    menu.GoToPage(c.page);
    EXPECT_EQ(menu.m_currentPage, c.want) << c.page;
    EXPECT_EQ(menu.m_currentItem, -1) << c.page;
  }
  EXPECT_STREQ(menu.GetItemValueText(0, 0), "42");
}

// A setting shared with a page of a wider range may hold a value an entry
// cannot show: the entry shows the nearer end of its range, leaves the value
// as it is until it is stepped, and steps from the end it shows.
TEST(OptionsMenu, AValueOutsideItsEntrysRangeShowsAsTheNearerEndAndIsWrittenOnlyByAStep) {
  const char* const choices[] = {"One", "Two"};
  const struct {
    const char* name;
    i32 type;
    float min, max;
    float start;
    const char* text;
    float up, down;  // the value after one step from `start`
  } cases[] = {
      {"int above", OptionInt, 0, 4, 7, "4", 0, 3},
      {"int below", OptionInt, 0, 4, -2, "0", 1, 4},
      {"int inside", OptionInt, 0, 4, 3, "3", 4, 2},
      {"choice above", OptionChoice, 0, 1, 2, "Two", 0, 0},
      {"choice below", OptionChoice, 0, 1, -1, "One", 1, 1},
      {"float above", OptionFloat, 1, 20, 30, "20", 1, 19},
      {"float below", OptionFloat, 1, 20, 0.5f, "1", 2, 20},
  };
  for (const bool up : {true, false}) {
    for (const auto& c : cases) {
      OptionsMenu menu;
      i32 whole = static_cast<i32>(c.start);
      float real = c.start;
      const bool isFloat = c.type == OptionFloat;
      void* variable = isFloat ? static_cast<void*>(&real) : static_cast<void*>(&whole);
      const auto value = [&] { return isFloat ? real : static_cast<float>(whole); };
      menu.AddPage("P", "");
      ASSERT_TRUE(menu.AddItem("X", "", 1, c.type, variable, c.min, c.max, 1, isFloat ? "%.0f" : "%d", choices))
          << c.name;
      menu.GoToPage(0);
      // Int variables hold the truncated start, so the comparison uses that truncated value too.
      EXPECT_EQ(value(), isFloat ? c.start : static_cast<float>(static_cast<i32>(c.start)))
          << c.name << ": entering the page writes nothing";
      EXPECT_STREQ(menu.GetItemValueText(0, 0), c.text) << c.name;
      menu.SelectItem(0);
      // The second argument is the trigger that means decrease. When up, it is 2 and differs from
      // trigger 1, so the entry increases; otherwise both are 1 and the entry decreases.
      menu.ChangeCurrentItem(1, up ? 2 : 1);
      EXPECT_EQ(value(), up ? c.up : c.down) << c.name << (up ? " up" : " down");
    }
  }
}

// A used hotkey selects its entry, raises it from 10 to 11 and notifies once with trigger 1. A key
// whose entry does not exist (for example '5' with 4 entries), or a key with no entry at all,
// returns false and changes nothing.
TEST(OptionsMenu, HotkeysSelectAndIncreaseTheFirstTwelveEntries) {
  struct Case {
    int entries;
    i32 key;
    bool used;
    i32 entry;
  };
  const Case cases[] = {
      {1, '1', true, 0},    {9, '9', true, 8},     {4, '5', false, -1},  {9, '0', false, -1},
      {10, '0', true, 9},   {10, kStar, false, -1}, {11, kStar, true, 10}, {11, kHash, false, -1},
      {12, kHash, true, 11}, {12, 'A', false, -1},  {12, 0, false, -1},    {20, '/', false, -1},
  };
  for (const Case& c : cases) {
    OptionsMenu menu;
    Recorder recorder;
    menu.SetChangeHandler(RecordChange, &recorder, nullptr);
    std::vector<i32> values;
    AddIntPage(menu, "P", values, c.entries);
    // Entry 0 is selected first so that an unused key can be seen to leave the selection alone.
    menu.SelectItem(0);
    const std::string context = std::to_string(c.entries) + " entries, key " + std::to_string(c.key);
    EXPECT_EQ(menu.HandleHotkey(c.key), c.used) << context;
    if (!c.used) {
      EXPECT_EQ(menu.m_currentItem, 0) << context;
      EXPECT_TRUE(recorder.calls.empty()) << context;
      continue;
    }
    EXPECT_EQ(menu.m_currentItem, c.entry) << context;
    EXPECT_EQ(values[static_cast<size_t>(c.entry)], 11) << context;
    ASSERT_EQ(recorder.calls.size(), 1u) << context;
    EXPECT_EQ(recorder.calls[0].trigger, 1) << context;
    EXPECT_EQ(recorder.calls[0].label, "E" + std::to_string(c.entry)) << context;
  }
}

TEST(OptionsMenu, ChangeNotifiesTheHandlerThenTheListener) {
  OptionsMenu menu;
  Recorder recorder;
  Listener listener;
  menu.SetChangeHandler(RecordChange, &recorder, &listener);
  std::vector<i32> a, b;
  AddIntPage(menu, "A", a, 3);
  AddIntPage(menu, "B", b, 3);

  menu.SelectItem(2);
  menu.ChangeCurrentItem(37, 37);  // the trigger equals the decrease trigger
  // Because the trigger equals the decrease trigger, a[2] falls from 10 to 9, and the handler and
  // then the listener each get trigger 37, page "A" and label "E2".
  EXPECT_EQ(a[2], 9);
  ASSERT_EQ(recorder.calls.size(), 1u);
  ASSERT_EQ(listener.calls.size(), 1u);
  EXPECT_EQ(listener.calls[0].trigger, 37);
  EXPECT_EQ(listener.calls[0].page, "A");
  EXPECT_EQ(listener.calls[0].label, "E2");

  // A handler that leaves the page (clearing the selection) silences the listener.
  recorder.then = Recorder::Then::GoToPage1;
  // Trigger 39 differs from 37, so a[2] rises back to 10. The handler runs and moves to page 1;
  // since the selection is then cleared, the listener is not called.
  menu.ChangeCurrentItem(39, 37);
  EXPECT_EQ(a[2], 10);
  EXPECT_EQ(recorder.calls.size(), 2u);
  EXPECT_EQ(listener.calls.size(), 1u);
  EXPECT_EQ(menu.m_currentPage, 1);

  // One that removes the selected entry leaves an index past the page's end:
  // nobody is handed it.
  recorder.then = Recorder::Then::RemoveSelected;
  menu.SelectItem(2);
  menu.ChangeCurrentItem(39, 37);
  EXPECT_EQ(recorder.calls.size(), 3u);
  EXPECT_EQ(listener.calls.size(), 1u);
  // Page B now has two entries, but m_currentItem is still 2.
  EXPECT_EQ(menu.m_currentItem, 2);
  recorder.then = Recorder::Then::Nothing;
  // With index 2 out of range, neither a change nor a direct Notify reaches the handler.
  menu.ChangeCurrentItem(39, 37);
  menu.Notify(1);
  EXPECT_EQ(recorder.calls.size(), 3u);

  // Without a selection nothing is stepped and nobody is called.
  menu.SelectItem(-1);
  menu.ChangeCurrentItem(1, -1);
  EXPECT_EQ(recorder.calls.size(), 3u);
}

// Stepping a link entry on page 0 moves to page 1 and clears the selection. No handler call is
// made, even though a handler is set.
TEST(OptionsMenu, LinksOpenTheirPageWithoutNotifying) {
  OptionsMenu menu;
  Recorder recorder;
  menu.SetChangeHandler(RecordChange, &recorder, nullptr);
  menu.AddPage("A", "");
  menu.AddItem("More", "", 1, OptionLink, nullptr, 0, 0, 1, "", nullptr);
  menu.AddPage("B", "");
  menu.GoToPage(0);
  menu.SelectItem(0);
  menu.ChangeCurrentItem(1, -1);
  EXPECT_EQ(menu.m_currentPage, 1);
  EXPECT_EQ(menu.m_currentItem, -1);
  EXPECT_TRUE(recorder.calls.empty());
}

// With no pages, Validate leaves page 0 and no selection. Selection, hotkeys, taps, changes and
// both Draw overloads then do nothing visible, and no page name matches.
TEST(OptionsMenu, AMenuWithoutPagesTakesNoInput) {
  OptionsMenu menu;
  BitmapFont font;
  font_fixture::BuildFullStrip(font, 10);
  Surface target;
  target.Create(100, 100);
  menu.Validate();
  EXPECT_EQ(menu.m_currentPage, 0);
  EXPECT_EQ(menu.m_currentItem, -1);
  menu.SelectNext();
  menu.SelectPrevious();
  EXPECT_EQ(menu.m_currentItem, -1);
  EXPECT_FALSE(menu.HandleHotkey('1'));
  EXPECT_FALSE(menu.HandleTap(&target, &font, POINT{50, 50}, true, 0, 10));
  menu.ChangeCurrentItem(1, -1);
  menu.Draw(&target, &font, &font, 0, 10, 1, 0, 0, true);
  menu.Draw();
  EXPECT_FALSE(menu.IsCurrentPage("A"));
}

// Taps use the layout that Draw draws: a 200 x 200 target, line height 10,
// four entries, so the list runs from y0 = 100 - 20 + 20 = 100 to 140.
class OptionsMenuTapTest : public ::testing::Test {
 protected:
  static constexpr i32 kMargin = 10;
  void SetUp() override {
    font_fixture::BuildFullStrip(font, 10);
    font_fixture::MakeTarget(target, 200, 200);
    font.SetTarget(&target);
    menu.SetChangeHandler(RecordChange, &recorder, nullptr);
    menu.AddPage("P", "");
    menu.AddItem("Count", "", 1, OptionInt, &count, 0, 9, 1, "%d", nullptr);
    menu.AddItem("Flag", "", 1, OptionToggle, &flag, 0, 0, 0, "", nullptr);
    menu.AddItem("Go", "", 0, OptionCommand, nullptr, 0, 0, 1, "%d", nullptr);
    menu.AddItem("Rate", "", 1, OptionFloat, &rate, 0, 1, 0.5f, "%.1f", nullptr);
  }
  // The HandleTap argument after the release flag is 0, the same value passed as ListTop's last
  // argument below.
  bool Tap(i32 x, i32 y, bool release) { return menu.HandleTap(&target, &font, POINT{x, y}, release, 0, kMargin); }

  BitmapFont font;
  Surface target;
  OptionsMenu menu;
  Recorder recorder;
  // 5 sits inside 0..9 with step 1, so single steps either way never wrap.
  i32 count = 5;
  u8 flag = 0;
  float rate = 0.5f;
};

// ListTop gives 100, so entry i covers rows 100 + 10i to 109 + 10i. A press (release false) only
// selects: it returns false and leaves count at 5.
TEST_F(OptionsMenuTapTest, PressSelectsReleaseStepsByHalf) {
  EXPECT_EQ(menu.ListTop(200, 10, 0), 100);
  EXPECT_FALSE(Tap(150, 105, false));
  EXPECT_EQ(menu.m_currentItem, 0);
  EXPECT_EQ(count, 5);

  const struct {
    i32 x, y;
    i32 wantItem, wantCount;
    u8 wantFlag;
  } cases[] = {
      {150, 105, 0, 6, 0},  // right half increases
      {99, 100, 0, 5, 0},   // left half (x < W/2) decreases
      {100, 109, 0, 6, 0},  // x = W/2 is the right half
      {20, 110, 1, 6, 1},   // a toggle flips on either half
      {180, 119, 1, 6, 0},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(Tap(c.x, c.y, true)) << c.x << "," << c.y;
    EXPECT_EQ(menu.m_currentItem, c.wantItem) << c.x << "," << c.y;
    EXPECT_EQ(count, c.wantCount) << c.x << "," << c.y;
    EXPECT_EQ(flag, c.wantFlag) << c.x << "," << c.y;
  }
  // Every release notified once: four taps on Count and on Flag, plus this last flip of Flag with
  // trigger 1.
  ASSERT_EQ(recorder.calls.size(), 5u);
  EXPECT_EQ(recorder.calls[4].trigger, 1);
  EXPECT_EQ(recorder.calls[4].label, "Flag");
}

TEST_F(OptionsMenuTapTest, TapsOutsideTheListClearTheSelection) {
  // The list covers x 10..189 (the margin on both sides of a width of 200) and y 100..139. Each
  // point here lies outside it, including y 140 and x 190 just past the ends.
  const POINT outside[] = {{100, 99}, {100, 140}, {9, 120}, {190, 120}, {-5, -5}};
  for (const POINT& p : outside) {
    menu.SelectItem(2);
    EXPECT_FALSE(Tap(p.x, p.y, true)) << p.x << "," << p.y;
    EXPECT_EQ(menu.m_currentItem, -1) << p.x << "," << p.y;
  }
  EXPECT_TRUE(recorder.calls.empty());

  // Refused before anything changes: no target, or a font without lines.
  menu.SelectItem(2);
  // A null target, or a font whose line height is 0, returns false before the selection is
  // touched, so entry 2 stays selected.
  EXPECT_FALSE(menu.HandleTap(nullptr, &font, POINT{150, 105}, true, 0, kMargin));
  BitmapFont flat;
  font_fixture::BuildFullStrip(flat, 1);
  flat.SetLineSpacing(-1);
  ASSERT_EQ(flat.GetLineHeight(), 0);
  EXPECT_FALSE(menu.HandleTap(&target, &flat, POINT{150, 105}, true, 0, kMargin));
  EXPECT_EQ(menu.m_currentItem, 2);
  // Drawing with the zero-height font is also exercised.
  menu.Draw(&target, &flat, &flat, 0, kMargin, 1, 0, 0, false);
}

TEST_F(OptionsMenuTapTest, TheInvertedBarLiesOnTheRowATapSelects) {
  menu.SelectItem(3);
  Surface before;
  before.CopyFrom(target);
  menu.Draw(&target, &font, nullptr, 0, kMargin, 0, 0, MenuBarInvert, false);
  // The bar: x from margin - half = 5 over W + 2 * (half - margin) = 190
  // columns, rows 130 .. 139. Column 6 holds no text on any row.
  for (i32 y = 95; y < 145; ++y) {
    // A pixel counts as inverted when it equals the bitwise complement of its value before the
    // draw.
    const bool inverted = target.GetPixel(6, y) == static_cast<u16>(~before.GetPixel(6, y));
    EXPECT_EQ(inverted, y >= 130 && y < 140) << "row " << y;
    if (!inverted) continue;
    menu.SelectItem(-1);
    // A press on each inverted row selects entry 3, so the bar and the tap hit test agree row for
    // row.
    EXPECT_FALSE(Tap(100, y, false));
    EXPECT_EQ(menu.m_currentItem, 3) << "row " << y;
  }
  // Column 4 is untouched, 194 is the bar's last column and 195 lies past it, which matches the
  // 190 columns starting at 5.
  EXPECT_EQ(target.GetPixel(4, 135), before.GetPixel(4, 135));
  EXPECT_NE(target.GetPixel(194, 135), before.GetPixel(194, 135));
  EXPECT_EQ(target.GetPixel(195, 135), before.GetPixel(195, 135));
}

TEST_F(OptionsMenuTapTest, LabelsValuesAndHintsSitWhereTheLayoutSays) {
  // Glyph k of the strip is 1 + k % 3 pixels wide and RowText shows one
  // character per pixel: " < " is ' ', "<<", ' ', 4 pixels.
  ASSERT_EQ(font.GetTextWidth(" < "), 4);
  menu.Draw(&target, &font, nullptr, 0, kMargin, 0, 0, -1, false);
  // A value entry: " <" at the margin, the label after the width of " < ",
  // the value right-aligned that far from the right margin, "> " right-aligned
  // at the right margin.
  const std::string count = font_fixture::RowText(target, 101);
  EXPECT_EQ(count.substr(10, 9), " <<.CCCoo") << count;
  EXPECT_EQ(count.substr(184, 7), ".5..> .") << count;
  // A command is centred and has no arrows.
  const std::string go = font_fixture::RowText(target, 121);
  EXPECT_EQ(go.substr(98, 5), ".Goo.") << go;
  // Columns 10..13 on the command's row are untouched, where a value entry would draw " <".
  EXPECT_EQ(go.substr(10, 4), "....") << go;

  // With hot keys the hints replace the arrows.
  font_fixture::MakeTarget(target, 200, 200);
  menu.Draw(&target, &font, nullptr, 0, kMargin, 0, 0, -1, true);
  // Entry 0 shows hint "1" and entry 3 shows hint "4" where " <" would be.
  EXPECT_EQ(font_fixture::RowText(target, 101).substr(10, 7), " 111CCC");
  EXPECT_EQ(font_fixture::RowText(target, 131).substr(10, 7), " 444RRR");
  // Nothing is drawn at columns 188..189 of Rate's row, where the right arrow sits without hot
  // keys.
  EXPECT_EQ(font_fixture::RowText(target, 131).substr(188, 2), "..");
}

// Each entry becomes a row of label, help and range, and each page ends with two extra newlines.
// Ints and floats show min and max through their format ("1 x to 8 x"), toggles show "On Off",
// each choice is followed by ", ", and commands leave the range cell empty.
TEST(OptionsMenu, DumpHtmlDescribesEveryPage) {
  OptionsMenu menu;
  i32 n = 0;
  float f = 0;
  u8 t = 0;
  const char* const sizes[] = {"S", "M"};
  menu.AddPage("A", "");
  menu.AddItem("Go", "Start", 0, OptionCommand, nullptr, 0, 0, 1, "%d", nullptr);
  menu.AddItem("N", "", 1, OptionInt, &n, 1, 8, 1, "%d x", nullptr);
  menu.AddPage("B", "");
  menu.AddItem("F", "h", 1, OptionFloat, &f, 0.5f, 2, 0.5f, "%.1f", nullptr);
  menu.AddItem("T", "", 1, OptionToggle, &t, 0, 0, 0, "", nullptr);
  menu.AddItem("C", "", 1, OptionChoice, &n, 0, 1, 1, "", sizes);
  String html;
  menu.DumpHtml(html);
  EXPECT_STREQ(html.CStr(),
               "<tr><td>Go</td><td>Start</td><td></td></tr>\n"
               "<tr><td>N</td><td></td><td>1 x to 8 x</td></tr>\n\n\n"
               "<tr><td>F</td><td>h</td><td>0.5 to 2.0</td></tr>\n"
               "<tr><td>T</td><td></td><td>On Off</td></tr>\n"
               "<tr><td>C</td><td></td><td>S, M, </td></tr>\n\n\n");
}

}  // namespace
