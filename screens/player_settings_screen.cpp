// Player Settings: the name and tank model of each set-up player, typed on a
// keyboard or the on-screen keyboard, with a preview of the tank; and the
// on-screen keyboard that every screen taking text shares.
#include <cstdio>

#include "engine/resources/resource_factories.h"
#include "game/control_actions.h"
#include "game/game_application.h"
#include "screens/screen_drawing.h"

namespace {

constexpr i32 kKeyboardWidth = 240;
constexpr i32 kKeyboardHeight = 80;
constexpr u32 kBlinkCycleMs = 1500;
constexpr u32 kBlinkOnMs = 750;
constexpr i32 kOptionsMenuPage = 1;
constexpr const char* kLowerKeyboard = "gui\\lc keyboard.bmp";
constexpr const char* kUpperKeyboard = "gui\\uc keyboard.bmp";

// One layout for drawing and hit-testing.
struct PlayerSettingsLayout {
  i32 lineHeight;
  i32 bandHeight;
  Rect previous;  // "<"
  Rect next;      // ">"
  Rect type;      // the tank model
  Rect done;
  i32 textX;
  i32 textY;
};

Rect MakeRect(i32 x, i32 y, i32 w, i32 h) { return Rect{x, y, x + w, y + h}; }

PlayerSettingsLayout LayOutPlayerSettings(const BitmapFont& font, i32 bandHeight) {
  PlayerSettingsLayout l{};
  const i32 h = font.GetLineHeight();
  l.lineHeight = h;
  l.bandHeight = bandHeight;
  const i32 left = h / 2 + 16;
  const i32 top = bandHeight + 4 + h / 2;
  l.previous = Rect{left, top, h / 2 + 39, top + h + 4};
  l.next = l.previous;
  l.next.Offset(POINT{27, 0});
  l.type = MakeRect(left, top + h + 38, 100, h + 4);
  l.done = MakeRect(left, l.type.bottom + 4, 70, h + 4);
  l.textX = l.next.right + 8;
  l.textY = top + 2;
  return l;
}

bool Hit(const Rect& rect, i32 x, i32 y) { return PointInRect(rect, POINT{x, y}); }

}  // namespace

bool GameApplication::UpdatePlayerSettingsScreen(bool click) {
  const BitmapFont& font = m_fonts[2];
  const PlayerSettingsLayout l = LayOutPlayerSettings(font, DrawTitleBand(nullptr, true));
  const i32 players = m_roster.GetCount();
  if (m_selectedPlayer < 0 || m_selectedPlayer >= players) m_selectedPlayer = 0;

  if (click) {
    if (m_pointerEvent != PointerLeftUp) return false;
    const i32 x = m_pointer.x;
    const i32 y = m_pointer.y;
    if (HandleKeyboardPointer()) return true;
    if (Hit(l.type, x, y)) {
      const i32 models = m_tankModels.m_count;
      if (models <= 0 || players <= 0) return true;
      String type;
      m_roster.GetTankType(type, m_selectedPlayer);
      // A model missing from the list moves to the first one.
      i32 next = 0;
      for (i32 i = 0; i < models; ++i)
        if (m_tankModels.m_data[i].Equals(type.CStr())) next = (i + 1) % models;
      m_roster.SetTankType(m_selectedPlayer, m_tankModels.m_data[next].CStr());
      return true;
    }
    if (Hit(l.next, x, y)) {
      m_selectedPlayer = players > 0 ? (m_selectedPlayer + 1) % players : 0;
      return true;
    }
    if (Hit(l.previous, x, y)) {
      m_selectedPlayer = players > 0 ? (m_selectedPlayer + players - 1) % players : 0;
      return true;
    }
    if (Hit(l.done, x, y)) {
      SetState(StateMainMenu);
      m_menu.GoToPage(kOptionsMenuPage);
      return true;
    }
    return false;
  }

  DrawBackgroundPanel();
  DrawTitleBand("Player Settings", false);
  const i32 h = l.lineHeight;
  DrawDarkBand(g_screen, 16, l.bandHeight + 4, m_screenWidth - 16, m_screenHeight - h - 24, 255, 196);

  String stored;
  m_roster.GetName(stored, m_selectedPlayer);
  const String name = ShowableName(stored.CStr(), kMaxPlayerNameLength);
  char line[64];
  std::snprintf(line, sizeof line, "Player %d: %s", static_cast<int>(m_selectedPlayer + 1), name.CStr());
  const i32 textWidth = font.DrawTextTo(&g_screen, l.textX, l.textY, 0, line);
  DrawBevelButton(&g_screen, &font, l.previous, "<", false);
  DrawBevelButton(&g_screen, &font, l.next, ">", false);
  String type;
  m_roster.GetTankType(type, m_selectedPlayer);
  const String shownType = ShowableName(type.CStr(), 32);
  DrawBevelButton(&g_screen, &font, l.type, shownType.CStr(), false);

  // The cursor shows for the second half of every 1.5 s.
  const u32 phase = m_cursorTimer.GetElapsedTicks() % kBlinkCycleMs;
  const i32 textBottom = l.textY + h;
  if (phase >= kBlinkOnMs) {
    const i32 x = l.textX + textWidth;
    g_screen.DrawHLine(textBottom - h / 8, x, x + font.GetCharWidth(' '), 0xFFFF, 255);
  }

  DrawOnScreenKeyboard();

  // The preview needs the model's three pictures; the Done button shows with it.
  char body[96], turret[96], wreck[96];
  std::snprintf(body, sizeof body, "tanks\\%s body.bmp", shownType.CStr());
  std::snprintf(turret, sizeof turret, "tanks\\%s turret.bmp", shownType.CStr());
  std::snprintf(wreck, sizeof wreck, "tanks\\%s wreck.bmp", shownType.CStr());
  Surface* bodyImage = FindOptionalImage(body, m_dataPath.CStr());
  Surface* turretImage = FindOptionalImage(turret, m_dataPath.CStr());
  Surface* wreckImage = FindOptionalImage(wreck, m_dataPath.CStr());
  if (bodyImage && turretImage && wreckImage) {
    g_screen.BlitKeyed(*bodyImage, h / 2 + 16, textBottom + 4, ColorKey);
    DrawBevelButton(&g_screen, &font, l.done, "Done", false);
  }
  return false;
}

void GameApplication::DrawOnScreenKeyboard() {
  if (!m_noKeyboard) return;
  const i32 scale = m_doubleSize ? 2 : 1;
  Surface* upper = FindOptionalImage(kUpperKeyboard, m_dataPath.CStr());
  Surface* lower = FindOptionalImage(kLowerKeyboard, m_dataPath.CStr());
  if (!upper || !lower) return;
  // The pictures are scaled in place in the image cache; after a turn of the
  // screen to a narrower size they are loaded afresh at their own size.
  if (upper->width != kKeyboardWidth * scale || lower->width != kKeyboardWidth * scale) {
    if (scale == 2) {
      if (!upper->Resize(kKeyboardWidth * 2, kKeyboardHeight * 2, 0, ColorKey) ||
          !lower->Resize(kKeyboardWidth * 2, kKeyboardHeight * 2, 0, ColorKey))
        return;
    } else {
      g_imageCache.Release(String(), upper);
      g_imageCache.Release(String(), lower);
      upper = FindOptionalImage(kUpperKeyboard, m_dataPath.CStr());
      lower = FindOptionalImage(kLowerKeyboard, m_dataPath.CStr());
      if (!upper || !lower) return;
    }
  }
  const i32 w = kKeyboardWidth * scale;
  const i32 h = kKeyboardHeight * scale;
  m_keyboard.SetPlacement((m_screenWidth - w) / 2, m_screenHeight - h, w, h);
  m_keyboard.Draw(&g_screen, lower, upper);
}

bool GameApplication::HandleKeyboardPointer() {
  if (!m_noKeyboard) return false;
  Surface* lower = FindOptionalImage(kLowerKeyboard, m_dataPath.CStr());
  if (!lower) return false;
  // The scale follows the picture the tap is tested on: the cached picture
  // may still be doubled from a wider screen.
  const i32 scale = lower->width >= kKeyboardWidth * 2 ? 2 : 1;
  const i32 w = kKeyboardWidth * scale;
  const i32 h = kKeyboardHeight * scale;
  m_keyboard.SetPlacement((m_screenWidth - w) / 2, m_screenHeight - h, w, h);
  const u8 shiftBefore = m_keyboard.m_shift;
  const i32 c = m_keyboard.HitTest(m_pointer.x, m_pointer.y, lower, scale);
  // The caps key types nothing but turns the layer.
  if (c < 0) return m_keyboard.m_shift != shiftBefore;
  if (c > 0) HandleCharacter(static_cast<char>(c));
  if (c == kKeyboardEnter) RouteKeyDown(m_controls.GetKey(ControlChatTaunt));
  return true;
}
