// The menu on screen: layout, drawing, stylus and keypad input, and the HTML
// dump of the tree.
#include <algorithm>
#include <cstdio>

#include "engine/base/saturate.h"
#include "engine/graphics/bitmap_font.h"
#include "engine/graphics/surface.h"
#include "engine/widgets/options_menu.h"

namespace {

// The phone keypad's '*' and '#' arrive as these virtual keys.
constexpr i32 kKeypadStar = 119;  // VK_F8
constexpr i32 kKeypadHash = 120;  // VK_F9
// Keys '1' to '9', '0', '*' and '#' select entries 0 to 11, so only the first twelve items of a
// page have a hotkey.
constexpr i32 kHotkeyEntries = 12;

// Only these types get the "<" and ">" markers, and only when hotkey labels are not drawn.
bool HasArrows(i32 type) { return type == OptionInt || type == OptionFloat || type == OptionChoice; }

}  // namespace

i32 OptionsMenu::ListTop(i32 height, i32 lineHeight, i32 yOffset) const {
  const i64 n = ItemCount(m_currentPage);
  return SaturateToI32(height / 2 - (n * lineHeight) / 2 + 2 * i64{lineHeight} + yOffset);
}

void OptionsMenu::Draw(Surface* target, BitmapFont* itemFont, BitmapFont* helpFont, i32 yOffset, i32 margin,
                       i32 backdrop, i32 helpY, i32 barStyle, bool hotkeys, BitmapFont* smallHelpFont,
                       i32 helpBottom) {
  const OptionsPage* current = Page(m_currentPage);
  if (!current || !target || !itemFont) return;
  const i32 lh = itemFont->GetLineHeight();
  // A line height below 1 would pile every row on one spot, so nothing is drawn.
  if (lh < 1) return;
  const OptionsPage& page = *current;
  const i32 W = target->width;
  const i32 H = target->height;
  const i32 n = page.m_items.m_count;
  const i32 y0 = ListTop(H, lh, yOffset);
  const i32 half = lh / 2;
  // Labels and values are inset by this width, so the markers or hotkey labels drawn at the margin
  // do not overlap them.
  const i32 arrowWidth = itemFont->GetTextWidth(" < ");

  if (backdrop == 1) {
    // yOffset doubles as the horizontal inset.
    const i32 left = yOffset - half, right = W - yOffset + half;
    // The backdrop reaches half a line beyond the first and last rows, the same half-line the
    // selection bar uses.
    const i32 top = y0 - half, bottom = SaturateToI32(y0 + i64{n} * lh + half);
    target->FillRect(left, top, right, bottom, 0x0000, 128);
    target->DrawRect(left, top, right, bottom, 0xFFFF, 128);
  }

  for (i32 i = 0; i < n; ++i) {
    const OptionItem& item = *page.m_items.m_data[i];
    const i32 y = SaturateToI32(y0 + i64{i} * lh);
    const bool selected = i == m_currentItem;

    if (selected && item.m_help.Length() > 0 && helpFont) {
      const char* help = item.m_help.CStr();
      const i32 helpLine = helpFont->GetLineHeight();
      const i32 wrapWidth = std::max(1, W - 2 * half);
      BitmapFont* font = helpFont;
      // The small help font is used only when the help does not fit on one line in the normal help
      // font.
      if (font->GetTextWidth(help) >= wrapWidth && smallHelpFont) font = smallHelpFont;
      const bool oneLine = font->GetTextWidth(help) < wrapWidth;
      // A help of more lines than one goes down to its bottom, and starts
      // higher when it must: what stands below stays clear.
      const i32 bottom = helpBottom < 0 ? helpY + helpLine : helpBottom;
      const i32 wrapped = oneLine ? font->GetLineHeight() : font->GetWrappedHeight(help, wrapWidth, nullptr);
      // With helpY 280, a 12-pixel help line and no helpBottom, bottom is 292; a 36-pixel wrapped
      // help then starts at 256 so it ends at 292.
      const i32 top = std::min(helpY, bottom - wrapped);
      // The opaque strip covers the help from its top down to whichever ends lower: one help line
      // below helpY, or the wrapped text.
      if (backdrop == 1) target->FillRect(0, top, W, std::max(helpY + helpLine, top + wrapped), 0x0000, 255);
      if (oneLine)
        font->DrawText(W / 2, helpY, TextCenter, help);
      else
        font->DrawTextBox(target, half, top, wrapWidth, H, 0, help, nullptr, nullptr, -1);
    }

    if (selected) {
      const i32 ls = helpFont ? helpFont->GetLineSpacing() : 0;
      const i32 barLeft = margin - half + 1;
      const i32 barTop = y + ls / 2;
      const i32 barRight = W + half - margin - ls / 2 - 1;
      switch (barStyle) {
        case MenuBarInvert:
          // The inverted band runs from half a line left of the margin to half a line right of W -
          // margin.
          target->InvertRect(margin - half, y, W + 2 * (half - margin), lh);
          break;
        case MenuBarWhite:
          target->FillRect(barLeft, barTop, barRight, y + lh, 0xFFFF, 128);
          break;
        case MenuBarBlack:
          target->FillRect(barLeft, barTop, barRight, y + lh, 0x0000, 200);
          break;
        default:
          break;
      }
    }

    // Commands and links are centred; other items are left-aligned after the marker width.
    if (item.m_type != OptionCommand && item.m_type != OptionLink)
      itemFont->DrawText(margin + arrowWidth, y, 0, item.m_label.CStr());
    else
      itemFont->DrawText(W / 2, y, TextCenter, item.m_label.CStr());
    // The value is passed through "%s", so a '%' in it is printed rather than read as a format.
    if (item.m_valueText.Length() > 0)
      itemFont->PrintfTo(target, W - margin - arrowWidth, y, TextRight, "%s", item.m_valueText.CStr());

    // Rows 0 to 8 show 1 to 9 and rows 9 to 11 show 0, * and #; later rows show their number,
    // though HandleHotkey selects none past the twelfth.
    if (hotkeys) {
      if (i == 9)
        itemFont->DrawText(margin, y, 0, " 0");
      else if (i == 10)
        itemFont->DrawText(margin, y, 0, " *");
      else if (i == 11)
        itemFont->DrawText(margin, y, 0, " #");
      else
        itemFont->Printf(margin, y, 0, " %d", i + 1);
    } else if (HasArrows(item.m_type)) {
      itemFont->DrawText(margin, y, 0, " <");
      itemFont->DrawText(W - margin, y, TextRight, "> ");
    }
  }
}

i32 OptionsMenu::ItemAt(const Surface* target, const BitmapFont* font, const POINT& point, i32 yOffset,
                       i32 margin) const {
  if (m_pages.m_count == 0 || !target || !font) return -1;
  const i32 lh = font->GetLineHeight();
  if (lh < 1) return -1;
  // Uses the same ListTop as Draw, so rows line up only when the same yOffset and font are passed
  // to both.
  const i64 y0 = ListTop(target->height, lh, yOffset);
  const i64 bottom = y0 + i64{ItemCount(m_currentPage)} * lh;
  if (point.x < margin || point.x >= target->width - margin || point.y < y0 || point.y >= bottom) return -1;
  // With rows starting at 144 and a line height of 16, a tap at y 170 gives (170 - 144) / 16 = row
  // 1.
  return static_cast<i32>((point.y - y0) / lh);
}

bool OptionsMenu::HandleTap(Surface* target, BitmapFont* font, const POINT& point, bool release, i32 yOffset,
                            i32 margin) {
  if (m_pages.m_count == 0 || !target || !font || font->GetLineHeight() < 1) return false;
  // A tap outside the list leaves nothing selected.
  const i32 index = ItemAt(target, font, point, yOffset, margin);
  // Selection is set before the release check, so pressing already moves the highlight, and a tap
  // off the list clears it with -1.
  SelectItem(index);
  if (index < 0) return false;
  // Pressing selects; lifting the stylus steps.
  if (!release) return false;
  // The left half of the target passes 1 as the step's second argument and the right half passes
  // -1.
  ChangeCurrentItem(1, point.x < target->width / 2 ? 1 : -1);
  return true;
}

void OptionsMenu::Draw() {
  // Uses the layout stored in the m_layout fields without hotkey labels; HandleTap below uses the
  // same fields, so taps match what is drawn.
  Draw(m_layoutTarget, m_layoutItemFont, m_layoutHelpFont, m_layoutYOffset, m_layoutMargin, m_layoutBackdrop,
       m_layoutHelpY, m_layoutBarStyle, false);
}

bool OptionsMenu::HandleTap(const POINT& point, bool release) {
  return HandleTap(m_layoutTarget, m_layoutItemFont, point, release, m_layoutYOffset, m_layoutMargin);
}

bool OptionsMenu::HandleHotkey(i32 key) {
  if (m_pages.m_count == 0) return false;
  const i32 n = ItemCount(m_currentPage);
  i32 index = -1;
  if (key >= '1' && key <= '9')
    index = key - '1';
  else if (key == '0')
    index = 9;
  else if (key == kKeypadStar)
    index = 10;
  else if (key == kKeypadHash)
    index = 11;
  // The key must name an item that exists on the page and lies within the twelve hotkey entries.
  if (index < 0 || index >= n || index >= kHotkeyEntries) return false;
  SelectItem(index);
  // Steps exactly as a stylus release on the right half does.
  ChangeCurrentItem(1, -1);
  return true;
}

void OptionsMenu::DumpHtml(String& out) const {
  // snprintf truncates any number longer than kValueTextSize - 1 characters.
  char number[kValueTextSize];
  for (i32 p = 0; p < m_pages.m_count; ++p) {
    const OptionsPage& page = m_pages.m_data[p];
    for (i32 i = 0; i < page.m_items.m_count; ++i) {
      const OptionItem& item = *page.m_items.m_data[i];
      out.Append("<tr><td>");
      out.Append(item.m_label);
      out.Append("</td><td>");
      out.Append(item.m_help);
      out.Append("</td><td>");
      switch (item.m_type) {
        case OptionToggle:
          out.Append("On Off");
          break;
        case OptionInt:
          // Integer bounds are stored as floats and converted back before the item's own format is
          // applied.
          std::snprintf(number, sizeof number, item.m_format.CStr(), OptionIntFromFloat(item.m_min));
          out.Append(number);
          out.Append(" to ");
          std::snprintf(number, sizeof number, item.m_format.CStr(), OptionIntFromFloat(item.m_max));
          out.Append(number);
          break;
        case OptionFloat:
          // Floats are promoted to double, as variadic arguments require.
          std::snprintf(number, sizeof number, item.m_format.CStr(), static_cast<double>(item.m_min));
          out.Append(number);
          out.Append(" to ");
          std::snprintf(number, sizeof number, item.m_format.CStr(), static_cast<double>(item.m_max));
          out.Append(number);
          break;
        case OptionChoice:
          for (i32 c = 0; c < item.m_choices.m_count; ++c) {
            // Each choice is followed by ", ", the last one included.
            out.Append(item.m_choices.m_data[c]);
            out.Append(", ");
          }
          break;
        default:
          break;
      }
      out.Append("</td></tr>\n");
    }
    out.Append("\n\n");
  }
}
