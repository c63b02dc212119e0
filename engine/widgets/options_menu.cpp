// The menu tree: building, queries, navigation and stepping. Drawing and
// input live in options_menu_view.cpp.
#include "engine/widgets/options_menu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

i32 OptionIntFromFloat(float value) {
  if (std::isnan(value)) return 0;
  // 2147483647 has no exact float; the literal is 2^31, so this catches every float the cast below
  // could not hold, and the largest float under it converts safely.
  if (value >= 2147483647.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return static_cast<i32>(value);
}

OptionsMenu::OptionsMenu() : m_onText("ON"), m_offText("OFF") {}

OptionsMenu::~OptionsMenu() { Clear(); }

// Entries are raw pointers held in pages kept by value, so they must be deleted here before the
// arrays are freed; no page frees them itself.
void OptionsMenu::Clear() {
  for (i32 p = 0; p < m_pages.m_count; ++p) {
    GrowArray<OptionItem*>& items = m_pages.m_data[p].m_items;
    for (i32 i = 0; i < items.m_count; ++i) delete items.m_data[i];
    items.Free();
  }
  m_pages.Free();
  m_onText = "ON";
  m_offText = "OFF";
}

void OptionsMenu::SetChangeHandler(OptionsChangeHandler handler, void* userData, OptionsMenuListener* listener) {
  m_handler = handler;
  m_userData = userData;
  m_listener = listener;
}

bool OptionsMenu::AddPage(const char* name, const char* title) {
  OptionsPage page;
  page.m_name = name;
  page.m_title = title;
  // The page is copied into m_pages; false when the array cannot grow.
  return m_pages.Add(page);
}

OptionsPage* OptionsMenu::Page(i32 page) const {
  return page >= 0 && page < m_pages.m_count ? &m_pages.m_data[page] : nullptr;
}

i32 OptionsMenu::ItemCount(i32 page) const {
  const OptionsPage* p = Page(page);
  return p ? p->m_items.m_count : 0;
}

OptionItem* OptionsMenu::GetItem(i32 page, i32 index) const {
  const OptionsPage* p = Page(page);
  if (!p || index < 0 || index >= p->m_items.m_count) return nullptr;
  return p->m_items.m_data[index];
}

// On a failed allocation or choice copy, the partly built entry is deleted and null is returned.
// RefreshText then gives bound entries their first value text; entries without a variable keep an
// empty one.
OptionItem* OptionsMenu::MakeItem(const char* label, const char* help, u8 linkPage, i32 type, void* variable,
                                  float min, float max, float step, const char* format, const char* const* choices,
                                  i64 choiceCount) {
  OptionItem* item = new (std::nothrow) OptionItem;
  if (!item) return nullptr;
  item->m_label = label;
  item->m_help = help;
  item->m_format = format;
  item->m_linkPage = linkPage;
  item->m_variable = variable;
  item->m_min = min;
  item->m_max = max;
  item->m_step = step;
  item->m_type = type;
  if (type == OptionChoice && choices) {
    for (i64 i = 0; i < choiceCount; ++i) {
      if (!item->m_choices.Add(String(choices[i]))) {
        delete item;
        return nullptr;
      }
    }
  }
  RefreshText(*item);
  return item;
}

bool OptionsMenu::AddItem(const char* label, const char* help, u8 linkPage, i32 type, void* variable, float min,
                          float max, float step, const char* format, const char* const* choices) {
  OptionsPage* page = Page(m_pages.m_count - 1);
  if (!page) return false;
  // Worked in double so max - min + 1 cannot overflow: min 0 and max 3 copy 4 choices, max 2.5
  // copies 3, and max below min or a span of 2^31 or more copies none.
  const double span = static_cast<double>(max) - static_cast<double>(min) + 1.0;
  const i64 choiceCount = span >= 1.0 && span < 2147483648.0 ? static_cast<i64>(span) : 0;
  OptionItem* item = MakeItem(label, help, linkPage, type, variable, min, max, step, format, choices, choiceCount);
  if (!item) return false;
  if (!page->m_items.Add(item)) {
    delete item;
    return false;
  }
  return true;
}

bool OptionsMenu::InsertItem(i32 page, i32 index, const char* label, const char* help, u8 linkPage, i32 type,
                             void* variable, i32 min, i32 max, i32 step, const char* format,
                             const char* const* choices) {
  OptionsPage* p = Page(page);
  if (!p || index < 0 || index >= p->m_items.m_count) return false;
  // Done in i64 so max - min + 1 cannot overflow; max below min gives 0 choices.
  const i64 choiceCount = std::max<i64>(0, i64{max} - min + 1);
  OptionItem* item = MakeItem(label, help, linkPage, type, variable, static_cast<float>(min),
                              static_cast<float>(max), static_cast<float>(step), format, choices, choiceCount);
  if (!item) return false;
  if (!p->m_items.InsertAt(item, index)) {
    delete item;
    return false;
  }
  return true;
}

// GetItem has already checked both indices, so Page(page) below is not null.
bool OptionsMenu::RemoveItem(i32 page, i32 index) {
  OptionItem* item = GetItem(page, index);
  if (!item) return false;
  delete item;
  return Page(page)->m_items.RemoveAt(index, 1);
}

// With min 0 and 3 choices held, m_max becomes 3, the index the new fourth choice takes, so
// stepping can reach it.
bool OptionsMenu::AddChoice(i32 page, i32 index, const char* text) {
  OptionItem* item = GetItem(page, index);
  if (!item || item->m_type != OptionChoice) return false;
  item->m_max = static_cast<float>(item->m_choices.m_count);
  return item->m_choices.Add(String(text));
}

void OptionsMenu::SetToggleTexts(const char* onText, const char* offText) {
  m_onText = onText;
  m_offText = offText;
  // Every page is refreshed so toggles show the new texts at once; other entries are re-formatted
  // too.
  for (i32 p = 0; p < m_pages.m_count; ++p) RefreshPage(p);
}

// The exact, case-sensitive comparison returns the lowest index when labels repeat.
i32 OptionsMenu::FindItem(i32 page, const char* label) const {
  const OptionsPage* p = Page(page);
  if (!p || !label) return -1;
  for (i32 i = 0; i < p->m_items.m_count; ++i)
    if (std::strcmp(p->m_items.m_data[i]->m_label.CStr(), label) == 0) return i;
  return -1;
}

bool OptionsMenu::IsCurrentPage(const char* name) const {
  const OptionsPage* p = Page(m_currentPage);
  return p && name && std::strcmp(p->m_name.CStr(), name) == 0;
}

const char* OptionsMenu::GetItemLabel(i32 page, i32 index) const {
  const OptionItem* item = GetItem(page, index);
  return item ? item->m_label.Chars() : nullptr;
}

const char* OptionsMenu::GetItemHelp(i32 page, i32 index) const {
  const OptionItem* item = GetItem(page, index);
  return item ? item->m_help.Chars() : nullptr;
}

const char* OptionsMenu::GetItemValueText(i32 page, i32 index) const {
  const OptionItem* item = GetItem(page, index);
  return item ? item->m_valueText.Chars() : nullptr;
}

bool OptionsMenu::ItemHasValue(i32 page, i32 index) const {
  const OptionItem* item = GetItem(page, index);
  return item && item->m_type != OptionCommand && item->m_type != OptionLink;
}

// ---- Navigation ---------------------------------------------------------------

void OptionsMenu::Validate() {
  // A page index out of range is pulled to the nearest page, and a selection that names no entry
  // becomes none.
  if (m_pages.m_count == 0) {
    m_currentPage = 0;
    m_currentItem = -1;
    return;
  }
  m_currentPage = std::clamp(m_currentPage, 0, m_pages.m_count - 1);
  if (!GetItem(m_currentPage, m_currentItem)) m_currentItem = -1;
}

// Validate runs first so that the refreshed page is the one actually shown.
void OptionsMenu::GoToPage(i32 page) {
  m_currentPage = page;
  m_currentItem = -1;
  Validate();
  RefreshPage(m_currentPage);
}

void OptionsMenu::SelectItem(i32 index) {
  m_currentItem = index;
  Validate();
}

// With 3 entries: 0, 1, 2, then 3, which Validate turns into -1; from -1 the next step gives 0.
void OptionsMenu::SelectNext() {
  m_currentItem = m_currentItem < ItemCount(m_currentPage) ? m_currentItem + 1 : 0;
  Validate();
}

// On an empty page this yields -1, which Validate keeps as none.
void OptionsMenu::SelectPrevious() {
  m_currentItem = m_currentItem > 0 ? m_currentItem - 1 : ItemCount(m_currentPage) - 1;
  Validate();
}

void OptionsMenu::ChangeCurrentItem(i32 trigger, i32 decreaseTrigger) {
  if (!GetItem(m_currentPage, m_currentItem)) return;
  // Page and index are copied because a link step calls GoToPage, which changes both; after a link
  // the selection is none, so Notify finds no entry and calls neither handler nor listener.
  const i32 page = m_currentPage;
  const i32 index = m_currentItem;
  StepItem(page, index, trigger != decreaseTrigger);
  RefreshValueText(page, index);
  Notify(trigger);
}

void OptionsMenu::Notify(i32 trigger) {
  OptionItem* item = GetItem(m_currentPage, m_currentItem);
  if (!item) return;
  if (m_handler) {
    OptionsPage* page = Page(m_currentPage);
    m_handler(this, m_userData, trigger, &page->m_name, &page->m_title, item);
  }
  // The handler may have changed the page, the selection or the tree.
  item = GetItem(m_currentPage, m_currentItem);
  if (!item || !m_listener) return;
  // Not null here, because an entry was found on this page.
  OptionsPage* page = Page(m_currentPage);
  m_listener->OnOptionChanged(this, m_userData, trigger, &page->m_name, &page->m_title, item);
}

// ---- Values --------------------------------------------------------------------

namespace {

// A setting shared with a page of a wider range may hold a value this entry
// cannot show: the entry reads it as the nearer end of its own range, and
// writes it only when the player steps it.
// A choice's range takes in every choice it holds (a choice added after the
// entry was made lies past its maximum).
i64 IntInRange(const OptionItem& item, i32 value) {
  // For min 0, max 2 and 4 choices, the top is raised to 3, so 7 reads as 3 and -2 as 0; a max
  // below min is raised to min.
  const i64 min = OptionIntFromFloat(item.m_min);
  i64 max = std::max<i64>(min, OptionIntFromFloat(item.m_max));
  if (item.m_type == OptionChoice) max = std::max<i64>(max, min + item.m_choices.m_count - 1);
  return std::clamp<i64>(value, min, max);
}

float FloatInRange(const OptionItem& item, float value) {
  // A max below min collapses the range to min.
  return std::clamp(value, item.m_min, std::max(item.m_min, item.m_max));
}

}  // namespace

void OptionsMenu::StepItem(i32 page, i32 index, bool increase) {
  OptionItem* item = GetItem(page, index);
  if (!item) return;
  switch (item->m_type) {
    case OptionToggle:
      // Any nonzero value counts as on and becomes 0.
      if (u8* value = static_cast<u8*>(item->m_variable)) *value = *value == 0 ? 1 : 0;
      break;
    case OptionFloat:
      if (float* value = static_cast<float*>(item->m_variable)) {
        // Strict compares: the ends themselves are reachable, and a step
        // past one lands on the other end, not on the remainder.
        const float from = FloatInRange(*item, *value);
        // With min 0, max 1 and step 0.25, 1 steps to 1.25 and wraps to 0; 0.9 steps to 1.15 and
        // also wraps to 0.
        if (increase) {
          *value = from + item->m_step;
          if (*value > item->m_max) *value = item->m_min;
        } else {
          *value = from - item->m_step;
          if (*value < item->m_min) *value = item->m_max;
        }
      }
      break;
    case OptionInt:
    case OptionChoice:
      if (i32* value = static_cast<i32*>(item->m_variable)) {
        // With min 0, max 4 and step 2, 4 steps up to 6 and wraps to 0, and 0 steps down to -2 and
        // wraps to 4.
        const i64 step = OptionIntFromFloat(item->m_step);
        const i64 min = OptionIntFromFloat(item->m_min);
        const i64 max = OptionIntFromFloat(item->m_max);
        const i64 from = IntInRange(*item, *value);
        i64 next = increase ? from + step : from - step;
        if (increase && next > max) next = min;
        if (!increase && next < min) next = max;
        *value = static_cast<i32>(std::clamp<i64>(next, INT32_MIN, INT32_MAX));
      }
      break;
    case OptionLink:
      // Capping the u32 keeps the cast from turning negative; GoToPage then pulls a page past the
      // last one back to the last.
      GoToPage(static_cast<i32>(std::min<u32>(item->m_linkPage, INT32_MAX)));
      break;
    default:
      break;
  }
}

void OptionsMenu::RefreshText(OptionItem& item) const {
  // Commands and entries without a variable keep their text.
  if (!item.m_variable) return;
  char text[kValueTextSize];
  switch (item.m_type) {
    case OptionToggle:
      item.m_valueText = *static_cast<const u8*>(item.m_variable) ? m_onText : m_offText;
      break;
    case OptionInt:
      // The value is passed as i32 and the float below as double, the types printf formats expect;
      // longer texts are cut to kValueTextSize - 1 characters.
      std::snprintf(text, sizeof text, item.m_format.CStr(),
                    static_cast<i32>(IntInRange(item, *static_cast<const i32*>(item.m_variable))));
      item.m_valueText = text;
      break;
    case OptionFloat:
      std::snprintf(text, sizeof text, item.m_format.CStr(),
                    static_cast<double>(FloatInRange(item, *static_cast<const float*>(item.m_variable))));
      item.m_valueText = text;
      break;
    case OptionChoice: {
      // A value outside the choices keeps the text it had.
      const i64 choice = IntInRange(item, *static_cast<const i32*>(item.m_variable)) - OptionIntFromFloat(item.m_min);
      if (choice >= 0 && choice < item.m_choices.m_count) item.m_valueText = item.m_choices.m_data[choice];
      break;
    }
    default:
      break;
  }
}

void OptionsMenu::RefreshValueText(i32 page, i32 index) {
  if (OptionItem* item = GetItem(page, index)) RefreshText(*item);
}

void OptionsMenu::RefreshPage(i32 page) {
  // An out-of-range page has ItemCount 0, so nothing is refreshed.
  for (i32 i = 0; i < ItemCount(page); ++i) RefreshValueText(page, i);
}
