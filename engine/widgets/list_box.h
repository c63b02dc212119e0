// ListBox: a scrolling list of numbered text items ("1. name") with optional
// icons and a caller value per item, kept between frames.
//
// In arrow mode (m_plain 0) the first and last rows of the rectangle are
// scroll arrows and the rows between show items; tapping an arrow moves the
// selection and the next Draw scrolls it into view. In plain mode every row
// is an item. Rows are one font line high.
//
// Ownership: the list owns its texts and values; icons, the target and the
// font are borrowed. Item texts are drawn as text, never as a format.
// Limits: a font whose line height is below 1 lays out no rows: Draw fills
// only the background and HitTest finds nothing. Out-of-range indices are
// ignored by RemoveItem; SetSelection stores any index, so callers check it
// before using it to index their own arrays.
#pragma once

#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "platform/types.h"

class BitmapFont;
class Surface;

enum ListBoxHit : i32 {
  ListBoxHitNone = -1,
  ListBoxHitUp = -2,
  ListBoxHitDown = -3,
};

class ListBox {
 public:
  ListBox() = default;
  ~ListBox() = default;
  ListBox(const ListBox&) = delete;
  ListBox& operator=(const ListBox&) = delete;

  void SetLayout(Surface* target, BitmapFont* font, i32 x, i32 y, i32 w, i32 h, i32 highlightPadX, i32 textOffsetY);
  // False when an array cannot grow (nothing is added then).
  bool AddItem(const char* text, Surface* icon, i32 value);
  // Capacity for n items; never below the items held.
  void Reserve(i32 n);
  void RemoveItem(i32 index);
  i32 Clear();
  i32 Count() const { return m_texts.m_count; }

  // Stores index as given; the item count, or -1 for an empty list.
  i32 SetSelection(i32 index);
  i32 GetSelection() const { return m_selection; }
  void SelectPrevious();
  void SelectNext();
  // Negative: 0, else at most the last item; returns the count.
  i32 SetFirstVisible(i32 index);
  i32 GetFirstVisible() const { return m_firstVisible; }

  void Draw();
  // An item index, or a ListBoxHit.
  i32 HitTest(i32 x, i32 y);

  i32 m_firstVisible = 0;
  i32 m_selection = -1;
  GrowArray<String> m_texts;
  GrowArray<i32> m_values;
  GrowArray<Surface*> m_icons;  // entries may be null
  i32 m_x = 0;
  i32 m_y = 0;
  i32 m_width = 0;
  i32 m_height = 0;
  u8 m_plain = 0;
  i32 m_highlightPadX = 0;  // plain mode: extra width of the selection frame
  i32 m_textOffsetY = 0;    // plain mode: text offset within a row
  Surface* m_target = nullptr;
  BitmapFont* m_font = nullptr;
  i32 m_textFlags = 0;
  u8 m_autoScroll = 1;
  u16 m_backColor = 0;
  u16 m_moreColor = 0;
  u16 m_selectColor = 0;

 private:
  // Items shown and scrolled into view; the first visible item is adjusted.
  void ScrollToSelection(i32 rows);
  void DrawItem(i32 index, i32 rowTop, i32 textY) const;
  bool IsItem(i32 index) const { return index >= 0 && index < Count(); }
};
