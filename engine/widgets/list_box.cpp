/*
 * Keeps a selectable list as parallel text, value and icon arrays, and draws it in one of two
 * layouts chosen by m_plain. When m_plain is 0, the top and bottom rows hold scroll arrows, tinted
 * m_moreColor when items lie beyond them; otherwise every row holds an item. Draw and HitTest use
 * the same row arithmetic based on the font's line height, and either may move m_firstVisible or
 * m_selection. Without a target Draw does nothing. Without a font whose line height is positive,
 * Draw only fills the background and HitTest finds nothing.
 */
#include "engine/widgets/list_box.h"

#include <algorithm>
#include <cstdio>

#include "engine/graphics/bitmap_font.h"
#include "engine/graphics/surface.h"

void ListBox::SetLayout(Surface* target, BitmapFont* font, i32 x, i32 y, i32 w, i32 h, i32 highlightPadX,
                        i32 textOffsetY) {
  m_target = target;
  m_font = font;
  m_x = x;
  m_y = y;
  m_width = w;
  m_height = h;
  m_highlightPadX = highlightPadX;
  m_textOffsetY = textOffsetY;
}

// Each failed step removes what this call has already added, so texts, values and icons stay the
// same length.
bool ListBox::AddItem(const char* text, Surface* icon, i32 value) {
  if (!m_texts.Add(String(text))) return false;
  if (!m_values.Add(value)) {
    m_texts.RemoveAt(m_texts.m_count - 1, 1);
    return false;
  }
  if (!m_icons.Add(icon)) {
    m_texts.RemoveAt(m_texts.m_count - 1, 1);
    m_values.RemoveAt(m_values.m_count - 1, 1);
    return false;
  }
  return true;
}

void ListBox::Reserve(i32 n) {
  // Raised to the current count, so a smaller request never asks for less room than the existing
  // items need.
  n = std::max(n, Count());
  m_texts.SetCapacity(n, true);
  m_values.SetCapacity(n, true);
  m_icons.SetCapacity(n, true);
}

void ListBox::RemoveItem(i32 index) {
  if (!IsItem(index)) return;
  m_texts.RemoveAt(index, 1);
  m_values.RemoveAt(index, 1);
  m_icons.RemoveAt(index, 1);
  const i32 count = Count();
  if (count == 0) {
    m_firstVisible = 0;
    m_selection = -1;
    return;
  }
  // Both indices are clamped to the remaining items. A selection of -1 becomes 0, so removing any
  // item from a list with no selection selects the first item.
  m_firstVisible = std::clamp(m_firstVisible, 0, count - 1);
  m_selection = std::clamp(m_selection, 0, count - 1);
}

i32 ListBox::Clear() {
  m_texts.Free();
  m_values.Free();
  m_icons.Free();
  m_firstVisible = 0;
  m_selection = -1;
  return -1;
}

i32 ListBox::SetSelection(i32 index) {
  m_selection = index;
  return Count() > 0 ? Count() : -1;
}

void ListBox::SelectPrevious() {
  if (Count() == 0) return;
  // Wraps around: from item 0, or from no selection (-1), it moves to the last item.
  m_selection = m_selection > 0 ? m_selection - 1 : Count() - 1;
}

void ListBox::SelectNext() {
  if (Count() == 0) return;
  // From the last item it wraps to 0; from no selection (-1) it also moves to 0.
  m_selection = m_selection >= Count() - 1 ? 0 : m_selection + 1;
}

i32 ListBox::SetFirstVisible(i32 index) {
  // Clamped to 0 .. Count() - 1; an empty list gives 0.
  m_firstVisible = index < 0 ? 0 : std::max(0, std::min(index, Count() - 1));
  return Count();
}

void ListBox::DrawItem(i32 index, i32 rowTop, i32 textY) const {
  if (!IsItem(index)) return;
  // Text starts 3 pixels in from the left edge, or 3 pixels past an icon drawn at that same inset.
  // An icon without pixels is skipped.
  i32 textX = m_x + 3;
  const Surface* icon = index < m_icons.m_count ? m_icons.m_data[index] : nullptr;
  if (icon && icon->pixels) {
    m_target->Blit(*icon, m_x + 3, rowTop + 1);
    textX = m_x + 3 + icon->width + 3;
  }
  // A row longer than the list is cut at its right edge.
  char row[BitmapFont::kFormatBufferSize];
  // Rows are numbered from 1: index 0 with text "Missile" shows as "1. Missile". FitText then cuts
  // the row to the width left, m_x + m_width - 2 - textX.
  std::snprintf(row, sizeof row, "%d. %s", static_cast<int>(index + 1), m_texts.m_data[index].CStr());
  m_font->DrawText(textX, textY, m_textFlags, FitText(*m_font, row, m_x + m_width - 2 - textX).CStr());
}

void ListBox::Draw() {
  if (!m_target) return;
  const i32 lh = m_font ? m_font->GetLineHeight() : 0;
  const i32 x = m_x, y = m_y, w = m_width, h = m_height;
  if (lh < 1) {
    // No rows can be laid out with this font.
    m_target->FillRect(x, y, x + w, y + h, m_backColor, 255);
    return;
  }
  m_font->SetTarget(m_target);
  // The list's background hides what was drawn beneath it (a tank's label
  // under the weapon list), and the rows' texts stay inside the list: the
  // text checks read both.
  BitmapFont::ReportArea(m_target, x, y, x + w, y + h, AreaKind::Cover);
  BitmapFont::ReportArea(m_target, x, y, x + w, y + h, AreaKind::TextBox);
  const i32 rows = h / lh;
  const i32 count = Count();
  // Auto-scroll applies only while the selection is an actual item.
  const bool scroll = m_autoScroll && IsItem(m_selection);

  if (m_plain == 0) {
    // In the arrow layout, rows - 2 rows hold items. Example: with h 100 and lh 10 there are 10
    // rows and 8 items are shown. A selection of 12 with first 0 exceeds 0 + 7, so first scrolls
    // to 5, showing items 5..12.
    if (scroll) {
      if (m_selection < m_firstVisible)
        m_firstVisible = m_selection;
      else if (m_selection > m_firstVisible + rows - 3)
        m_firstVisible = m_selection - (rows - 2) + 1;
    }
    const i32 shown = std::max(0, std::min(rows - 2, count - m_firstVisible));
    const bool moreAbove = m_firstVisible > 0;
    // There is more below when the last index lies past the last item row, which shows item first
    // + rows - 3.
    const bool moreBelow = count - 1 > m_firstVisible + rows - 3;
    m_target->FillRect(x, y, x + w, y + lh, moreAbove ? m_moreColor : m_backColor, 255);
    m_target->FillRect(x, y + lh, x + w, y + h - lh, m_backColor, 255);
    m_target->FillRect(x, y + h - lh, x + w, y + h, moreBelow ? m_moreColor : m_backColor, 255);
    m_font->DrawText(x + w / 2, y, TextCenter, "/\\");
    m_font->DrawText(x + w / 2, y + h - lh, TextCenter, "\\/");
    m_target->DrawRect(x, y, x + w, y + lh, 0x0000, 255);
    m_target->DrawRect(x, y + lh, x + w, y + h - lh, 0x0000, 255);
    m_target->DrawRect(x, y + h - lh, x + w, y + h, 0x0000, 255);
    for (i32 k = 0; k < shown; ++k) {
      const i32 index = m_firstVisible + k;
      const i32 rowTop = y + lh + k * lh;
      DrawItem(index, rowTop, rowTop);
      if (index == m_selection) m_target->DrawRect(x, rowTop, x + w, rowTop + lh, m_selectColor, 255);
    }
    return;
  }

  // Example: with 10 rows, selection 12 and first 0, first becomes 3 and items 3..12 are shown.
  if (scroll) {
    if (m_selection < m_firstVisible)
      m_firstVisible = m_selection;
    else if (m_selection >= m_firstVisible + rows)
      m_firstVisible = m_selection - rows + 1;
  }
  const i32 shown = std::max(0, std::min(rows, count - m_firstVisible));
  m_target->FillRect(x, y, x + w, y + h, m_backColor, 255);
  for (i32 k = 0; k < shown; ++k) {
    const i32 index = m_firstVisible + k;
    const i32 rowTop = y + k * lh;
    DrawItem(index, rowTop, rowTop + m_textOffsetY);
    // The highlight extends m_highlightPadX past the right edge and m_textOffsetY below the row's
    // height.
    if (index == m_selection)
      m_target->DrawRect(x, rowTop, x + w + m_highlightPadX, rowTop + m_textOffsetY + lh, m_selectColor, 255);
  }
}

i32 ListBox::HitTest(i32 x, i32 y) {
  const i32 lh = m_font ? m_font->GetLineHeight() : 0;
  if (lh < 1) return ListBoxHitNone;
  // Offsets are computed in 64 bits so that extreme click or list coordinates cannot overflow.
  const i64 rx = i64{x} - m_x;
  const i64 ry = i64{y} - m_y;
  // Both edges count as inside.
  if (rx < 0 || rx > m_width || ry < 0 || ry > m_height) return ListBoxHitNone;
  const i32 row = static_cast<i32>(ry / lh);
  const i32 rows = m_height / lh;
  const i32 count = Count();
  // The arrows step the selection, kept on an item; the next Draw scrolls.
  auto step = [&](i64 delta) {
    // Stepping clamps instead of wrapping, unlike SelectPrevious and SelectNext. From no selection
    // (-1), a step of either -1 or +1 lands on item 0.
    m_selection = count == 0 ? -1 : static_cast<i32>(std::clamp<i64>(i64{m_selection} + delta, 0, count - 1));
  };

  if (m_plain != 0) {
    const i64 item = i64{m_firstVisible} + row;
    if (item < 0 || item >= count) return ListBoxHitNone;
    m_selection = static_cast<i32>(item);
    return m_selection;
  }
  if (row == 0) {
    step(-1);
    return ListBoxHitUp;
  }
  // Clicks on the last row count as the down arrow. So does a click on the bottom edge, which
  // computes as row rows. Example: with h 100 and lh 10, rows 9 and 10 step down.
  if (row > rows - 2) {
    step(1);
    return ListBoxHitDown;
  }
  // Row 1 shows m_firstVisible because row 0 is the up arrow, hence the - 1.
  const i64 item = i64{m_firstVisible} + row - 1;
  if (item < 0 || item >= count) return ListBoxHitNone;
  m_selection = static_cast<i32>(item);
  return m_selection;
}
