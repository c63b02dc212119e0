/*
 * Shows and edits the key bound to each rebindable action as a full-screen overlay: a table of
 * actions with their key names, a prompt while one waits for a key, and three buttons along the
 * bottom. m_definingAction carries the state: -1 when idle, otherwise the action a tap or key
 * binds next. AssignControlKey then moves it to the next listed action, and after the last one it
 * saves the bindings and goes back to -1. Draw and Pointer each recompute the layout from the
 * screen size, so the hit tests always match what was drawn.
 */
#include "screens/customize_controls.h"

#include <cstdio>

#include "game/game_content.h"
#include "game/game_parts.h"
#include "game/game_services.h"
#include "game/input_state.h"
#include "game/screen_layout.h"
#include "screens/title_band.h"
#include "game/menu_page.h"
#include "screens/screen_drawing.h"

namespace {

constexpr u16 kOverlayGrey = 0x8410;
constexpr i32 kF9 = 120;
constexpr i32 kHashKey = 35;

// The font, its line height and the three button rectangles, shared by Draw and Pointer.
struct ControlsLayout {
  const BitmapFont* font;
  i32 lineHeight;
  Rect customize;
  Rect done;
  Rect defaults;
};

ControlsLayout LayOutControls(const GameContent& content, const ScreenLayout& layout) {
  ControlsLayout l{};
  // Font 7 on screens under 320 pixels high, font 1 otherwise.
  l.font = &content.m_fonts[layout.m_screenHeight < 320 ? 7 : 1];
  const i32 lh = l.font->GetLineHeight();
  l.lineHeight = lh;
  // Three buttons of 70 pixels, 74 apart, narrowed on a screen too small
  // for the 218-pixel row.
  const i32 bottom = layout.m_screenHeight - 8;
  Rect row[3];
  LayOutButtonRow(layout.m_screenWidth, 3, 70, 74, 0, bottom - (lh + 4), lh + 4, row);
  l.customize = row[0];
  l.done = row[1];
  l.defaults = row[2];
  return l;
}

// Actions flagged KeyBindingFixed are neither drawn nor visited in the rebinding sequence.
bool Listed(const ControlsTable& controls, i32 action) {
  return (controls.GetActionFlags(action) & KeyBindingFixed) == 0;
}

}  // namespace

CustomizeControlsScreen::CustomizeControlsScreen(const GameParts& parts)
    : m_game(parts.game), m_layout(parts.layout), m_content(parts.content), m_input(parts.input) {}

void CustomizeControlsScreen::AssignControlKey(i32 key) {
  ControlsTable& controls = m_content.m_controls;
  // With no action waiting, the key is dropped.
  if (m_definingAction < 0) return;
  controls.SetKey(m_definingAction, key);
  i32 next = m_definingAction + 1;
  while (next < controls.ActionCount() && !Listed(controls, next)) ++next;
  if (next >= controls.ActionCount()) {
    // The bindings are saved only once the sequence passes the last listed action.
    m_game.SerializeControls(true);
    m_definingAction = -1;
    return;
  }
  m_definingAction = next;
}

bool CustomizeControlsScreen::Pointer(i32) {
  const ControlsLayout l = LayOutControls(m_content, m_layout);
  // While an action waits, any pointer event, even one on a button, unbinds it (key -1) and moves
  // on; the event kind is never checked.
  if (m_definingAction >= 0) {
    AssignControlKey(-1);
    return true;
  }
  const POINT p{m_input.m_pointer.x, m_input.m_pointer.y};
  if (PointInRect(l.defaults, p)) {
    m_game.SetDefaultControls();
    m_game.SerializeControls(true);
    return true;
  }
  if (PointInRect(l.customize, p)) {
    // The first listed action (the first one is, in the default table).
    i32 first = 0;
    while (first < m_content.m_controls.ActionCount() && !Listed(m_content.m_controls, first)) ++first;
    // With no listed action, the tap is still taken but nothing starts.
    if (first < m_content.m_controls.ActionCount()) m_definingAction = first;
    return true;
  }
  if (PointInRect(l.done, p)) {
    // Done only closes the overlay; unlike Key's fallback it changes neither the state nor the
    // menu page.
    m_game.m_controlsScreenOpen = 0;
    return true;
  }
  return false;
}

void CustomizeControlsScreen::Key(i32 key) {
  if (m_definingAction >= 0) {
    // The '#' key of a keys-only device unbinds: it arrives as F9, or as the
    // character code where a device reports that.
    const bool unbind = m_layout.m_keysOnly && (key == kHashKey || key == kF9);
    AssignControlKey(unbind ? -1 : key);
  } else if (m_layout.m_keysOnly && key == '1') {
    m_definingAction = 0;
  } else if (m_layout.m_keysOnly && key == '3') {
    m_game.SetDefaultControls();
    m_game.SerializeControls(true);
  } else {
    // Back to the Settings page it was opened from: over a battle that is
    // the in-game menu's, and the battle goes on.
    m_game.m_controlsScreenOpen = 0;
    if (m_game.m_state != StateGameMenu) m_game.SetState(StateMainMenu);
    m_content.m_menu.GoToPage(MenuPageSettings);
  }
  // Every key clicks, including one that is being assigned.
  m_game.PlayClickSound();
}

void CustomizeControlsScreen::Draw(Surface& target) {
  const ControlsTable& controls = m_content.m_controls;
  const ControlsLayout l = LayOutControls(m_content, m_layout);
  const BitmapFont& font = *l.font;
  const i32 lh = l.lineHeight;
  const i32 half = lh / 2;
  const i32 w = m_layout.m_screenWidth;
  const i32 h = m_layout.m_screenHeight;
  target.Fill(kOverlayGrey);
  // The whole screen is reported as covered, since the grey fill hides everything behind it.
  BitmapFont::ReportArea(&target, 0, 0, w, h, AreaKind::Cover);
  const i32 tb = DrawTitleBand(m_content, m_layout, target, "Customize Controls");
  const i32 tableTop = tb + 4;
  // The table stops a line plus 20 pixels above the bottom, leaving room for the buttons.
  const i32 tableBottom = h - lh - 20;
  DrawDarkBand(target, 8, tableTop, w - 8, tableBottom, 255, 145);
  target.DrawRect(8, tableTop, w - 8, tableBottom, 0, 255);

  // A header row half a line below the band's top, then a rule, then one row per listed action.
  i32 y = tableTop + half;
  font.DrawTextTo(&target, 8 + half, y, 0, "Action");
  font.DrawTextTo(&target, w - 8 - half, y, TextRight, "Button");
  y += lh;
  target.DrawHLine(y, 8 + half, w - 8 - half, 0xFFFF, 255);
  y += half;
  for (i32 action = 0; action < controls.ActionCount(); ++action) {
    if (!Listed(controls, action)) continue;
    const char* name = controls.GetActionName(action);
    font.DrawTextTo(&target, 8 + half, y, 0, name);
    String keyName;
    controls.GetKeyName(keyName, controls.GetKey(action));
    font.DrawTextTo(&target, w - 8 - half, y, TextRight, keyName.CStr());
    // The waiting action's row is outlined in white, slightly wider than its text.
    if (action == m_definingAction) target.DrawRect(8 + half / 2, y, w - 8 - half / 2, y + lh, 0xFFFF, 255);
    y += lh;
  }

  const bool defining = m_definingAction >= 0;
  if (defining) {
    if (w == 240) y += lh;
    char line[160];
    const char* name = controls.GetActionName(m_definingAction);
    // A null name prints as empty; snprintf cuts the line to fit its 160 bytes.
    std::snprintf(line, sizeof line, "Press a button to define \"%s\".", name ? name : "");
    font.DrawTextTo(&target, w / 2, y, TextCenter, line);
    font.DrawTextTo(&target, w / 2, y + lh, TextCenter,
                    m_layout.m_keysOnly ? "Or press F9 to unassign." : "Or click screen to unassign.");
  }
  // The buttons are drawn with the defining flag while a key is awaited.
  DrawBevelButton(&target, &font, l.customize, m_layout.m_keysOnly ? "1. Customize" : "Customize", defining);
  DrawBevelButton(&target, &font, l.done, m_layout.m_keysOnly ? "2. Done" : "Done", defining);
  DrawBevelButton(&target, &font, l.defaults, m_layout.m_keysOnly ? "3. Defaults" : "Defaults", defining);
}
