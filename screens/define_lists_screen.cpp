// Define Weapons and Define Landscapes: paged lists whose rows switch a
// weapon or a landscape on and off for the games to come.
#include <algorithm>
#include <cstdio>

#include "game/game_application.h"
#include "screens/screen_drawing.h"

namespace {

constexpr u16 kEnabledColor = 0x07E0;
constexpr u16 kDisabledColor = 0xF800;

// What both list screens share: the list area, the rows per page and the
// three buttons. Rows per page is never below 1, whatever the screen and font.
struct ListLayout {
  i32 rowHeight;  // the font's line height (a weapon row's height)
  i32 margin;
  i32 y0;         // the list's top
  i32 yB;         // the list's bottom
  Rect prev;
  Rect next;
  Rect exit;
  i32 buttonTop;
  i32 hintWidth;  // the hint's lines are wrapped to this
};

constexpr const char* kWeaponsHint = "Click a weapon to enable or disable it.";
constexpr const char* kLandscapesHint = "Click a landscape to enable or disable it.";

ListLayout LayOutList(const GameApplication& game, i32 bandHeight, const char* hint) {
  ListLayout l{};
  const i32 r = game.m_fonts[2].GetLineHeight();
  const i32 m = game.m_menuMargin;
  const i32 w = game.m_screenWidth;
  const i32 b = w < 480 ? 50 : 100;
  l.rowHeight = r;
  l.margin = m;
  l.buttonTop = game.m_screenHeight - 2 * (r + 4);
  l.prev = Rect{m, l.buttonTop, m + b, l.buttonTop + r + 4};
  l.next = Rect{m + b, l.buttonTop, m + 2 * b, l.buttonTop + r + 4};
  l.exit = Rect{w - m - b, l.buttonTop, w - m, l.buttonTop + r + 4};
  l.y0 = bandHeight + game.m_fonts[0].GetLineHeight() / 2;
  // The hint stands at yB; a hint that needs more lines than one on a
  // narrow screen takes them from the list.
  l.hintWidth = std::max(1, w - 2 * m);
  const i32 hintLines = std::max(1, DrawCentredLines(nullptr, game.m_fonts[2], 0, 0, l.hintWidth, hint));
  l.yB = l.buttonTop - (hintLines + 1) * r;
  return l;
}

bool Hit(const Rect& rect, i32 x, i32 y) { return PointInRect(rect, POINT{x, y}); }

// Prev, Next and Exit; true when one was hit. The page stays in 0 .. pages - 1.
bool HandleListButtons(GameApplication& game, const ListLayout& l, i32 x, i32 y, i32& page, i32 pages) {
  if (Hit(l.prev, x, y)) {
    if (page > 0) --page;
    return true;
  }
  if (Hit(l.next, x, y)) {
    if (page < pages - 1) ++page;
    return true;
  }
  if (Hit(l.exit, x, y)) {
    game.SetState(StateMainMenu);
    game.m_menu.SelectItem(-1);
    return true;
  }
  return false;
}

void DrawListFooter(GameApplication& game, const ListLayout& l, const char* hint, i32 page, i32 pages) {
  const BitmapFont& font = game.m_fonts[2];
  const i32 cx = game.m_screenWidth / 2;
  DrawCentredLines(&g_screen, font, cx, l.yB, l.hintWidth, hint);
  char line[48];
  std::snprintf(line, sizeof line, "Page %d of %d", static_cast<int>(page + 1), static_cast<int>(pages));
  font.DrawTextTo(&g_screen, cx, l.buttonTop - l.rowHeight, TextCenter, line);
  DrawBevelButton(&g_screen, &font, l.prev, "Prev", false);
  DrawBevelButton(&g_screen, &font, l.next, "Next", false);
  DrawBevelButton(&g_screen, &font, l.exit, "Exit", false);
}

}  // namespace

bool GameApplication::UpdateDefineWeaponsScreen(float, bool click) {
  const i32 band = DrawTitleBand(nullptr, true);
  const ListLayout l = LayOutList(*this, band, kWeaponsHint);
  const i32 r = l.rowHeight;
  const i32 m = l.margin;
  const i32 perPage = std::max(1, (l.yB - l.y0 - r) / std::max(1, r));
  const i32 count = m_weaponCatalogue.Count();
  const i32 pages = count / perPage + 1;
  m_defineWeaponsPage = std::clamp(m_defineWeaponsPage, 0, pages - 1);

  if (click) {
    if (m_pointerEvent != PointerLeftUp) return false;
    const i32 x = m_pointer.x;
    const i32 y = m_pointer.y;
    if (x > m && x < m_screenWidth - m && y > l.y0 && y < l.yB) {
      const i32 index = (y - l.y0) / std::max(1, r) + m_defineWeaponsPage * perPage;
      if (index >= 0 && index < count) {
        WeaponDef* weapon = m_weaponCatalogue.m_weapons.m_data[index];
        weapon->enabled = weapon->enabled ? 0 : 1;
        m_weaponCatalogue.BuildEnabledWeaponList();
        return true;
      }
    }
    return HandleListButtons(*this, l, x, y, m_defineWeaponsPage, pages);
  }

  DrawBackgroundPanel();
  DrawTitleBand("Define Weapons", false);
  const BitmapFont& font = m_fonts[2];
  const i32 right = m_screenWidth - m;
  // A page may show one row more than perPage; the next page repeats it.
  i32 top = l.y0;
  for (i32 i = m_defineWeaponsPage * perPage; i < count && top + r < l.yB; ++i, top += r) {
    const WeaponDef* weapon = m_weaponCatalogue.m_weapons.m_data[i];
    DrawLineBand(g_screen, m, top, right, top + r, weapon->enabled ? kEnabledColor : kDisabledColor, 255, 128);
    String iconPath;
    if (MakeWeaponIconPath(weapon->name, 12, iconPath)) {
      if (Surface* icon = FindOptionalImage(iconPath.CStr(), m_dataPath.CStr())) {
        g_screen.BlitKeyed(*icon, m + 1, top, ColorKey);
        g_screen.DrawRect(m + 1, top, m + 1 + icon->width, top + icon->height, 0, 255);
      }
    }
    // The name and its class where there is room before the state; on a
    // narrow screen the name alone, cut if it must be.
    const char* state = weapon->enabled ? "Enabled" : "Disabled";
    const i32 nameLeft = m + 12 + r / 2;
    const i32 room = right - r / 2 - font.GetTextWidth(state) - r / 2 - nameLeft;
    char line[160];
    std::snprintf(line, sizeof line, "%s (%s)", weapon->name.CStr(), WeaponClassText(weapon->Class()));
    const String shown = font.GetTextWidth(line) <= room ? String(line) : FitText(font, weapon->name.CStr(), room);
    font.DrawTextTo(&g_screen, nameLeft, top, 0, shown.CStr());
    font.DrawTextTo(&g_screen, right - r / 2, top, TextRight, state);
  }
  DrawListFooter(*this, l, kWeaponsHint, m_defineWeaponsPage, pages);
  return false;
}

bool GameApplication::UpdateDefineLandscapesScreen(float, bool click) {
  const i32 band = DrawTitleBand(nullptr, true);
  const ListLayout l = LayOutList(*this, band, kLandscapesHint);
  const i32 thumbWidth = m_screenHeight / 6;
  const i32 rowHeight = std::max(1, thumbWidth * 3 / 4);
  const i32 perPage = std::max(1, (l.yB - l.y0) / rowHeight);
  const i32 count = m_landscapeCatalogue.Count();
  const i32 pages = count / perPage + 1;
  m_defineLandscapesPage = std::clamp(m_defineLandscapesPage, 0, pages - 1);
  const i32 first = m_defineLandscapesPage * perPage;
  // The rows this page shows: while a row's bottom is at most yB.
  i32 shown = 0;
  while (first + shown < count && l.y0 + (shown + 1) * rowHeight <= l.yB) ++shown;

  if (click) {
    if (m_pointerEvent != PointerLeftUp) return false;
    const i32 x = m_pointer.x;
    const i32 y = m_pointer.y;
    if (x > l.margin && x < m_screenWidth - l.margin && y > l.y0 && y < l.yB) {
      const i32 row = (y - l.y0) / rowHeight;
      if (row < shown) {
        LandscapeEntry& entry = m_landscapeCatalogue.Entry(first + row);
        entry.enabled = entry.enabled ? 0 : 1;
        return true;
      }
    }
    return HandleListButtons(*this, l, x, y, m_defineLandscapesPage, pages);
  }

  DrawBackgroundPanel();
  DrawTitleBand("Define Landscapes", false);
  const BitmapFont& font = m_fonts[2];
  const i32 cx = m_screenWidth / 2;
  for (i32 row = 0; row < shown; ++row) {
    const i32 index = first + row;
    const LandscapeEntry& entry = m_landscapeCatalogue.Entry(index);
    const i32 top = l.y0 + row * rowHeight;
    if (entry.thumbnail.pixels) g_screen.Blit(entry.thumbnail, cx - entry.thumbnail.width / 2, top);
    if (!entry.enabled)
      DrawLineBand(g_screen, cx - thumbWidth / 2, top, cx + thumbWidth / 2 + 1, top + rowHeight, kDisabledColor, 255,
                   128);
    char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(index + 1));
    font.DrawTextTo(&g_screen, cx, top, TextCenter, number);
    font.DrawTextTo(&g_screen, cx, top + font.GetLineHeight(), TextCenter, entry.enabled ? "Enabled" : "Disabled");
  }
  DrawListFooter(*this, l, kLandscapesHint, m_defineLandscapesPage, pages);
  return false;
}
