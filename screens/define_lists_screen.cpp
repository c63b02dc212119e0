#include "screens/define_lists_screen.h"

#include <algorithm>
#include <cstdio>

#include "game/control_actions.h"
#include "game/game_content.h"
#include "game/game_parts.h"
#include "game/game_services.h"
#include "game/input_state.h"
#include "game/landscape_thumbnails.h"
#include "game/screen_layout.h"
#include "screens/title_band.h"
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

ListLayout LayOutList(const GameContent& content, const ScreenLayout& layout, const char* hint) {
  ListLayout l{};
  const i32 r = content.m_fonts[2].GetLineHeight();
  const i32 m = layout.m_menuMargin;
  const i32 w = layout.m_screenWidth;
  const i32 b = w < 480 ? 50 : 100;
  l.rowHeight = r;
  l.margin = m;
  l.buttonTop = layout.m_screenHeight - 2 * (r + 4);
  l.prev = Rect{m, l.buttonTop, m + b, l.buttonTop + r + 4};
  l.next = Rect{m + b, l.buttonTop, m + 2 * b, l.buttonTop + r + 4};
  l.exit = Rect{w - m - b, l.buttonTop, w - m, l.buttonTop + r + 4};
  l.y0 = TitleBandHeight(content) + content.m_fonts[0].GetLineHeight() / 2;
  // The hint stands at yB; a hint that needs more lines than one on a
  // narrow screen takes them from the list.
  l.hintWidth = std::max(1, w - 2 * m);
  const i32 hintLines = std::max(1, DrawCentredLines(nullptr, content.m_fonts[2], 0, 0, l.hintWidth, hint));
  l.yB = l.buttonTop - (hintLines + 1) * r;
  return l;
}

// The weapons' list: a row per weapon, one font line high.
struct WeaponsLayout {
  ListLayout list;
  i32 perPage;
  i32 pages;
};

WeaponsLayout LayOutWeapons(const GameContent& content, const ScreenLayout& layout) {
  WeaponsLayout l{};
  l.list = LayOutList(content, layout, kWeaponsHint);
  const i32 r = l.list.rowHeight;
  l.perPage = std::max(1, (l.list.yB - l.list.y0 - r) / std::max(1, r));
  l.pages = content.m_weaponCatalogue.Count() / l.perPage + 1;
  return l;
}

// The landscapes' list: a row per landscape, its thumbnail (H / 6 wide and
// 3/4 of that high) with its number and state beside it, the pair centred
// on the screen; rows stand a gap apart.
struct LandscapesLayout {
  ListLayout list;
  i32 thumbWidth;
  i32 thumbHeight;
  i32 rowHeight;
  i32 thumbLeft;    // the thumbnails' left edge
  i32 captionLeft;  // the captions' left edge, right of the thumbnails
  i32 perPage;
  i32 pages;
  i32 first;  // the page's first landscape
  i32 shown;  // the rows the page shows: while a row's bottom is at most yB
};

constexpr i32 kThumbnailGapDivisor = 8;  // gaps of an eighth of a thumbnail's width, at least 2 px

LandscapesLayout LayOutLandscapes(const GameContent& content, const ScreenLayout& layout, i32 page) {
  LandscapesLayout l{};
  l.list = LayOutList(content, layout, kLandscapesHint);
  const BitmapFont& font = content.m_fonts[2];
  l.thumbWidth = layout.m_screenHeight / 6;
  l.thumbHeight = std::max(1, l.thumbWidth * 3 / 4);
  const i32 gap = std::max(2, l.thumbWidth / kThumbnailGapDivisor);
  // Two caption lines beside the thumbnail; a row as high as the taller.
  l.rowHeight = std::max(l.thumbHeight, 2 * font.GetLineHeight()) + gap;
  const i32 captionWidth = std::max(font.GetTextWidth("Disabled"), font.GetTextWidth("Enabled"));
  const i32 pairWidth = l.thumbWidth + gap + captionWidth;
  l.thumbLeft = std::max(l.list.margin, (layout.m_screenWidth - pairWidth) / 2);
  l.captionLeft = l.thumbLeft + l.thumbWidth + gap;
  l.perPage = std::max(1, (l.list.yB - l.list.y0) / l.rowHeight);
  const i32 count = content.m_landscapeCatalogue.Count();
  l.pages = count / l.perPage + 1;
  l.first = std::clamp(page, 0, l.pages - 1) * l.perPage;
  while (l.first + l.shown < count && l.list.y0 + (l.shown + 1) * l.rowHeight <= l.list.yB) ++l.shown;
  return l;
}

// The row of the list under (x, y), from 0, or -1 outside the list.
i32 ListRowAt(const ScreenLayout& layout, const ListLayout& l, i32 rowHeight, i32 x, i32 y) {
  if (x <= l.margin || x >= layout.m_screenWidth - l.margin || y <= l.y0 || y >= l.yB) return -1;
  return (y - l.y0) / std::max(1, rowHeight);
}

// Prev, Next and Exit; true when one was hit. The page stays in 0 .. pages - 1.
bool HandleListButtons(GameServices& game, GameContent& content, const ListLayout& l, i32 x, i32 y, i32& page,
                       i32 pages) {
  const POINT p{x, y};
  if (PointInRect(l.prev, p)) {
    if (page > 0) --page;
    return true;
  }
  if (PointInRect(l.next, p)) {
    if (page < pages - 1) ++page;
    return true;
  }
  if (PointInRect(l.exit, p)) {
    game.SetState(StateMainMenu);
    content.m_menu.SelectItem(-1);
    return true;
  }
  return false;
}

void DrawListFooter(Surface& target, const GameContent& content, const ScreenLayout& layout, const ListLayout& l,
                    const char* hint, i32 page, i32 pages) {
  const BitmapFont& font = content.m_fonts[2];
  const i32 cx = layout.m_screenWidth / 2;
  DrawCentredLines(&target, font, cx, l.yB, l.hintWidth, hint);
  char line[48];
  std::snprintf(line, sizeof line, "Page %d of %d", static_cast<int>(page + 1), static_cast<int>(pages));
  font.DrawTextTo(&target, cx, l.buttonTop - l.rowHeight, TextCenter, line);
  DrawBevelButton(&target, &font, l.prev, "Prev", false);
  DrawBevelButton(&target, &font, l.next, "Next", false);
  DrawBevelButton(&target, &font, l.exit, "Exit", false);
}

}  // namespace

DefineWeaponsScreen::DefineWeaponsScreen(const GameParts& parts)
    : m_game(parts.game), m_layout(parts.layout), m_content(parts.content), m_input(parts.input) {}

DefineLandscapesScreen::DefineLandscapesScreen(const GameParts& parts)
    : m_game(parts.game), m_layout(parts.layout), m_content(parts.content), m_input(parts.input) {}

// ---- Define Weapons -----------------------------------------------------------

void DefineWeaponsScreen::Enter(i32) { m_game.SetBackgroundPanel("panels\\steel.jpg", true); }

void DefineWeaponsScreen::Update(float) {
  m_page = std::clamp(m_page, 0, LayOutWeapons(m_content, m_layout).pages - 1);
}

void DefineWeaponsScreen::Draw(Surface& target) {
  const WeaponsLayout layout = LayOutWeapons(m_content, m_layout);
  const ListLayout& l = layout.list;
  const i32 r = l.rowHeight;
  const i32 m = l.margin;
  const i32 count = m_content.m_weaponCatalogue.Count();
  m_game.DrawBackgroundPanel();
  DrawTitleBand(m_content, m_layout, target, "Define Weapons");
  const BitmapFont& font = m_content.m_fonts[2];
  const i32 right = m_layout.m_screenWidth - m;
  // A page may show one row more than perPage; the next page repeats it.
  i32 top = l.y0;
  for (i32 i = m_page * layout.perPage; i < count && top + r < l.yB; ++i, top += r) {
    const WeaponDef* weapon = m_content.m_weaponCatalogue.m_weapons.m_data[i];
    DrawLineBand(target, m, top, right, top + r, weapon->enabled ? kEnabledColor : kDisabledColor, 255, 128);
    String iconPath;
    if (MakeWeaponIconPath(weapon->name, 12, iconPath)) {
      if (Surface* icon = FindOptionalImage(iconPath.CStr(), m_content.m_dataPath.CStr())) {
        target.BlitKeyed(*icon, m + 1, top, ColorKey);
        target.DrawRect(m + 1, top, m + 1 + icon->width, top + icon->height, 0, 255);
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
    font.DrawTextTo(&target, nameLeft, top, 0, shown.CStr());
    font.DrawTextTo(&target, right - r / 2, top, TextRight, state);
  }
  DrawListFooter(target, m_content, m_layout, l, kWeaponsHint, m_page, layout.pages);
}

bool DefineWeaponsScreen::Pointer(i32 event) {
  if (event != PointerLeftUp) return false;
  const WeaponsLayout layout = LayOutWeapons(m_content, m_layout);
  const ListLayout& l = layout.list;
  m_page = std::clamp(m_page, 0, layout.pages - 1);
  const i32 x = m_input.m_pointer.x;
  const i32 y = m_input.m_pointer.y;
  const i32 row = ListRowAt(m_layout, l, l.rowHeight, x, y);
  if (row >= 0) {
    const i32 index = row + m_page * layout.perPage;
    if (index < m_content.m_weaponCatalogue.Count()) {
      WeaponDef* weapon = m_content.m_weaponCatalogue.m_weapons.m_data[index];
      weapon->enabled = weapon->enabled ? 0 : 1;
      m_content.m_weaponCatalogue.BuildEnabledWeaponList();
      return true;
    }
  }
  return HandleListButtons(m_game, m_content, l, x, y, m_page, layout.pages);
}

void DefineWeaponsScreen::Key(i32 key) {
  if (m_game.IsActionKey(key, ControlExit) || (m_layout.m_keysOnly && key >= '0' && key <= '9'))
    m_game.SetState(StateMainMenu);
}

// ---- Define Landscapes --------------------------------------------------------

void DefineLandscapesScreen::Enter(i32) {
  m_game.SetBackgroundPanel("panels\\steel.jpg", true);
  LoadLandscapeThumbnails(m_content.m_landscapeCatalogue, m_layout.m_screenHeight, m_content.m_dataPath.CStr());
}

void DefineLandscapesScreen::Leave() { FreeLandscapeThumbnails(m_content.m_landscapeCatalogue); }

void DefineLandscapesScreen::Update(float) {
  m_page = std::clamp(m_page, 0, LayOutLandscapes(m_content, m_layout, m_page).pages - 1);
}

void DefineLandscapesScreen::Draw(Surface& target) {
  const LandscapesLayout l = LayOutLandscapes(m_content, m_layout, m_page);
  m_game.DrawBackgroundPanel();
  DrawTitleBand(m_content, m_layout, target, "Define Landscapes");
  const BitmapFont& font = m_content.m_fonts[2];
  const i32 lineHeight = font.GetLineHeight();
  for (i32 row = 0; row < l.shown; ++row) {
    const i32 index = l.first + row;
    const LandscapeEntry& entry = m_content.m_landscapeCatalogue.Entry(index);
    const i32 top = l.list.y0 + row * l.rowHeight;
    const i32 thumbTop = top + (l.rowHeight - l.thumbHeight) / 2;
    if (entry.thumbnail.pixels) target.Blit(entry.thumbnail, l.thumbLeft, thumbTop);
    if (!entry.enabled)
      DrawLineBand(target, l.thumbLeft, thumbTop, l.thumbLeft + l.thumbWidth + 1, thumbTop + l.thumbHeight,
                   kDisabledColor, 255, 128);
    char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(index + 1));
    const i32 captionTop = top + (l.rowHeight - 2 * lineHeight) / 2;
    font.DrawTextTo(&target, l.captionLeft, captionTop, 0, number);
    font.DrawTextTo(&target, l.captionLeft, captionTop + lineHeight, 0, entry.enabled ? "Enabled" : "Disabled");
  }
  DrawListFooter(target, m_content, m_layout, l.list, kLandscapesHint, m_page, l.pages);
}

bool DefineLandscapesScreen::Pointer(i32 event) {
  if (event != PointerLeftUp) return false;
  const LandscapesLayout l = LayOutLandscapes(m_content, m_layout, m_page);
  m_page = std::clamp(m_page, 0, l.pages - 1);
  const i32 x = m_input.m_pointer.x;
  const i32 y = m_input.m_pointer.y;
  const i32 row = ListRowAt(m_layout, l.list, l.rowHeight, x, y);
  if (row >= 0 && row < l.shown) {
    LandscapeEntry& entry = m_content.m_landscapeCatalogue.Entry(l.first + row);
    entry.enabled = entry.enabled ? 0 : 1;
    return true;
  }
  return HandleListButtons(m_game, m_content, l.list, x, y, m_page, l.pages);
}

void DefineLandscapesScreen::Key(i32 key) {
  if (m_game.IsActionKey(key, ControlExit)) m_game.SetState(StateMainMenu);
}
