// OptionsMenu: the whole menu tree of the game, pages of entries that are
// either commands (carried out by the owner's change handler, which knows
// them by their label) or values bound to the owner's variables: toggles,
// integers, floats, choices from a list of texts, and links to other pages.
//
// The menu steps bound variables itself, wrapping to the opposite end of the
// range when a step passes one, keeps a printable value text per entry, draws
// the current page centred on a surface, hit-tests the stylus (press selects,
// release steps; the left half decreases) and maps the phone keypad's keys
// to the first twelve entries ('1'-'9', '0', '*' as VK_F8, '#' as VK_F9).
// After every change it calls the change handler, then the listener.
//
// Ownership: the menu owns its pages and entries (pages are held by value;
// only the menu deletes entries, so copies of a page never free them twice).
// Bound variables, fonts and surfaces are borrowed.
// Limits: value texts are formatted into kValueTextSize bytes and cut there.
// Every page or entry index is checked; a menu with no page draws nothing
// and takes no input. A font whose line height is below 1 lays out no rows.
// Labels, help and value texts are drawn as plain text, never as a format;
// an entry's own format is code, not outside text.
#pragma once

#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "platform/types.h"

class BitmapFont;
class Surface;
class OptionsMenu;
struct OptionItem;

enum OptionItemType : i32 {
  OptionCommand = 0,  // no variable; its meaning lies with the change handler
  OptionToggle = 1,   // u8 variable, flipped between 0 and 1
  OptionInt = 2,      // i32 variable, stepped by (int)step
  OptionFloat = 3,    // float variable, stepped by step
  OptionChoice = 4,   // i32 variable, stepped like OptionInt, shown as a choice text
  OptionLink = 5,     // opens page m_linkPage
};

enum MenuBarStyle : i32 {
  MenuBarInvert = 0,
  MenuBarWhite = 1,  // white at alpha 128
  MenuBarBlack = 2,  // black at alpha 200
};

// trigger: 1 for a stylus tap or keypad hot key, else the key code the
// owner passed. The result is ignored.
using OptionsChangeHandler = i32 (*)(OptionsMenu* menu, void* userData, i32 trigger, String* pageName,
                                     String* pageTitle, OptionItem* item);

class OptionsMenuListener {
 public:
  virtual ~OptionsMenuListener() = default;
  virtual void OnOptionChanged(OptionsMenu* menu, void* userData, i32 trigger, String* pageName, String* pageTitle,
                               OptionItem* item) = 0;
};

struct OptionItem {
  String m_label;      // also the identity of a command
  String m_help;       // one line shown while selected; may be empty
  String m_valueText;  // the value as drawn
  String m_format;     // printf format of OptionInt (int) and OptionFloat (double) values
  GrowArray<String> m_choices;
  u32 m_linkPage = 0;
  void* m_variable = nullptr;  // not owned
  float m_min = 0.0f;
  float m_max = 0.0f;
  float m_step = 0.0f;
  i32 m_type = OptionCommand;
};

// Entries are deleted by OptionsMenu only.
struct OptionsPage {
  String m_name;   // the page's identity
  String m_title;  // may be empty
  GrowArray<OptionItem*> m_items;
};

class OptionsMenu {
 public:
  static constexpr i32 kValueTextSize = 256;

  OptionsMenu();
  ~OptionsMenu();
  OptionsMenu(const OptionsMenu&) = delete;
  OptionsMenu& operator=(const OptionsMenu&) = delete;

  // ---- Building ----------------------------------------------------------

  // Deletes every page and entry; the toggle texts return to "ON"/"OFF".
  // The selection is left as it is.
  void Clear();
  void SetChangeHandler(OptionsChangeHandler handler, void* userData, OptionsMenuListener* listener);
  bool AddPage(const char* name, const char* title);
  // Appends to the last page. For OptionChoice, (int)(max - min + 1) texts
  // are copied from choices when it is not null. False without a page or
  // when the entry cannot be made.
  bool AddItem(const char* label, const char* help, u8 linkPage, i32 type, void* variable, float min, float max,
               float step, const char* format, const char* const* choices);
  // Inserts before existing entry `index` of `page` (it cannot append).
  bool InsertItem(i32 page, i32 index, const char* label, const char* help, u8 linkPage, i32 type, void* variable,
                  i32 min, i32 max, i32 step, const char* format, const char* const* choices);
  // Does not adjust the selection.
  bool RemoveItem(i32 page, i32 index);
  // OptionChoice entries only: m_max becomes the number of choices held
  // before the call, then text is appended.
  bool AddChoice(i32 page, i32 index, const char* text);
  void SetToggleTexts(const char* onText, const char* offText);

  // ---- Queries -------------------------------------------------------------

  i32 PageCount() const { return m_pages.m_count; }
  i32 ItemCount(i32 page) const;
  OptionItem* GetItem(i32 page, i32 index) const;
  i32 FindItem(i32 page, const char* label) const;
  bool IsCurrentPage(const char* name) const;
  // The text, or null when empty or out of range.
  const char* GetItemLabel(i32 page, i32 index) const;
  const char* GetItemHelp(i32 page, i32 index) const;
  const char* GetItemValueText(i32 page, i32 index) const;
  bool ItemHasValue(i32 page, i32 index) const;

  // ---- Navigation and change ------------------------------------------------

  // Entering a page refreshes its value texts. A value its entry's range
  // cannot hold (a setting shared with a page of a wider range) shows as the
  // nearer end of the range, and a step starts from there; only a step
  // writes it.
  void GoToPage(i32 page);
  void SelectItem(i32 index);
  // Down: first, ..., last, none, first. Up: from the first or none to the last.
  void SelectNext();
  void SelectPrevious();
  void Validate();
  // Steps the selected entry (down when trigger equals decreaseTrigger),
  // refreshes its text and notifies. Nothing without a selection.
  void ChangeCurrentItem(i32 trigger, i32 decreaseTrigger);
  void Notify(i32 trigger);
  void StepItem(i32 page, i32 index, bool increase);
  void RefreshValueText(i32 page, i32 index);
  void RefreshCurrentItem() { RefreshValueText(m_currentPage, m_currentItem); }

  // ---- Drawing and input -------------------------------------------------------

  // A help line too long for helpFont on one line is drawn with
  // smallHelpFont when given (on one line where it fits), wrapped where it
  // still does not fit: its lines go down from helpY as far as helpBottom
  // (-1: one line's height), and start higher when they must.
  void Draw(Surface* target, BitmapFont* itemFont, BitmapFont* helpFont, i32 yOffset, i32 margin, i32 backdrop,
            i32 helpY, i32 barStyle, bool hotkeys, BitmapFont* smallHelpFont = nullptr, i32 helpBottom = -1);
  // Pass the target, font, yOffset and margin of the last Draw. True when an
  // entry was stepped.
  bool HandleTap(Surface* target, BitmapFont* font, const POINT& point, bool release, i32 yOffset, i32 margin);
  // The current page's entry under the point in that layout, or -1.
  i32 ItemAt(const Surface* target, const BitmapFont* font, const POINT& point, i32 yOffset, i32 margin) const;
  // The same with the stored layout (no key hints).
  void Draw();
  bool HandleTap(const POINT& point, bool release);
  bool HandleHotkey(i32 key);
  // Appends the tree as HTML table rows.
  void DumpHtml(String& out) const;

  // The top of the current page's list on a surface of height `height`.
  i32 ListTop(i32 height, i32 lineHeight, i32 yOffset) const;

  // Stored layout for the short Draw and HandleTap; owners set it directly.
  Surface* m_layoutTarget = nullptr;
  BitmapFont* m_layoutItemFont = nullptr;
  BitmapFont* m_layoutHelpFont = nullptr;
  i32 m_layoutYOffset = 0;
  i32 m_layoutMargin = 0;
  i32 m_layoutBackdrop = 0;
  i32 m_layoutHelpY = 0;
  i32 m_layoutBarStyle = 0;

  GrowArray<OptionsPage> m_pages;
  i32 m_currentPage = 0;
  i32 m_currentItem = -1;  // -1: none
  OptionsChangeHandler m_handler = nullptr;
  void* m_userData = nullptr;
  String m_onText;
  String m_offText;
  OptionsMenuListener* m_listener = nullptr;

 private:
  OptionsPage* Page(i32 page) const;
  OptionItem* MakeItem(const char* label, const char* help, u8 linkPage, i32 type, void* variable, float min,
                       float max, float step, const char* format, const char* const* choices, i64 choiceCount);
  void RefreshPage(i32 page);
  // The item's value text from its variable.
  void RefreshText(OptionItem& item) const;
};

// The value as an integer entry uses it: truncated toward zero, held to the
// i32 range, NaN as 0.
i32 OptionIntFromFloat(float value);
