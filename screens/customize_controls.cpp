// Customize Controls: the overlay that lists the rebindable actions with
// their keys and rebinds them one after the other.
#include <cstdio>

#include "game/game_application.h"
#include "screens/screen_drawing.h"

namespace {

constexpr u16 kOverlayGrey = 0x8410;

struct ControlsLayout {
  const BitmapFont* font;
  i32 lineHeight;
  Rect customize;
  Rect done;
  Rect defaults;
};

ControlsLayout LayOutControls(const GameApplication& game) {
  ControlsLayout l{};
  l.font = &game.m_fonts[game.m_screenHeight < 320 ? 7 : 1];
  const i32 lh = l.font->GetLineHeight();
  l.lineHeight = lh;
  // Three buttons of 70 pixels, 74 apart, narrowed on a screen too small
  // for the 218-pixel row.
  const i32 bottom = game.m_screenHeight - 8;
  Rect row[3];
  LayOutButtonRow(game.m_screenWidth, 3, 70, 74, 0, bottom - (lh + 4), lh + 4, row);
  l.customize = row[0];
  l.done = row[1];
  l.defaults = row[2];
  return l;
}

bool Listed(const ControlsTable& controls, i32 action) {
  return (controls.GetActionFlags(action) & KeyBindingFixed) == 0;
}

}  // namespace

void GameApplication::AssignControlKey(i32 key) {
  if (m_definingAction < 0) return;
  m_controls.SetKey(m_definingAction, key);
  i32 next = m_definingAction + 1;
  while (next < m_controls.ActionCount() && !Listed(m_controls, next)) ++next;
  if (next >= m_controls.ActionCount()) {
    SerializeControls(true);
    m_definingAction = -1;
    return;
  }
  m_definingAction = next;
}

bool GameApplication::UpdateCustomizeControls(bool click) {
  const ControlsLayout l = LayOutControls(*this);
  if (click) {
    if (m_definingAction >= 0) {
      AssignControlKey(-1);
      return true;
    }
    const POINT p{m_pointer.x, m_pointer.y};
    if (PointInRect(l.defaults, p)) {
      SetDefaultControls();
      SerializeControls(true);
      return true;
    }
    if (PointInRect(l.customize, p)) {
      // The first listed action (the first one is, in the default table).
      i32 first = 0;
      while (first < m_controls.ActionCount() && !Listed(m_controls, first)) ++first;
      if (first < m_controls.ActionCount()) m_definingAction = first;
      return true;
    }
    if (PointInRect(l.done, p)) {
      m_controlsScreenOpen = 0;
      return true;
    }
    return false;
  }

  const BitmapFont& font = *l.font;
  const i32 lh = l.lineHeight;
  const i32 half = lh / 2;
  const i32 w = m_screenWidth;
  const i32 h = m_screenHeight;
  g_screen.Fill(kOverlayGrey);
  BitmapFont::ReportArea(&g_screen, 0, 0, w, h, AreaKind::Cover);
  const i32 tb = DrawTitleBand("Customize Controls", false);
  const i32 tableTop = tb + 4;
  const i32 tableBottom = h - lh - 20;
  DrawDarkBand(g_screen, 8, tableTop, w - 8, tableBottom, 255, 145);
  g_screen.DrawRect(8, tableTop, w - 8, tableBottom, 0, 255);

  i32 y = tableTop + half;
  font.DrawTextTo(&g_screen, 8 + half, y, 0, "Action");
  font.DrawTextTo(&g_screen, w - 8 - half, y, TextRight, "Button");
  y += lh;
  g_screen.DrawHLine(y, 8 + half, w - 8 - half, 0xFFFF, 255);
  y += half;
  for (i32 action = 0; action < m_controls.ActionCount(); ++action) {
    if (!Listed(m_controls, action)) continue;
    const char* name = m_controls.GetActionName(action);
    font.DrawTextTo(&g_screen, 8 + half, y, 0, name);
    String keyName;
    m_controls.GetKeyName(keyName, m_controls.GetKey(action));
    font.DrawTextTo(&g_screen, w - 8 - half, y, TextRight, keyName.CStr());
    if (action == m_definingAction) g_screen.DrawRect(8 + half / 2, y, w - 8 - half / 2, y + lh, 0xFFFF, 255);
    y += lh;
  }

  const bool defining = m_definingAction >= 0;
  if (defining) {
    if (w == 240) y += lh;
    char line[160];
    const char* name = m_controls.GetActionName(m_definingAction);
    std::snprintf(line, sizeof line, "Press a button to define \"%s\".", name ? name : "");
    font.DrawTextTo(&g_screen, w / 2, y, TextCenter, line);
    font.DrawTextTo(&g_screen, w / 2, y + lh, TextCenter,
                    m_keysOnly ? "Or click '#' unassign." : "Or click screen to unassign.");
  }
  DrawBevelButton(&g_screen, &font, l.customize, m_keysOnly ? "1. Customize" : "Customize", defining);
  DrawBevelButton(&g_screen, &font, l.done, m_keysOnly ? "2. Done" : "Done", defining);
  DrawBevelButton(&g_screen, &font, l.defaults, m_keysOnly ? "3. Defaults" : "Defaults", defining);
  return false;
}
