/*
 * Edits one roster player at a time. The name is typed through Character or the on-screen
 * keyboard. The tank model steps through the content's model list, and buttons or keys change
 * which player is shown. Draw and Pointer both build their layout from font 2 and the title band
 * height, so the hit rectangles match what is drawn. Update and Pointer pull m_selectedPlayer back
 * to 0 whenever it falls outside the roster. Done, or the exit key, returns to the main menu on
 * its settings page.
 */
#include "screens/player_settings_screen.h"

#include <cstdio>

#include "game/control_actions.h"
#include "game/game_content.h"
#include "game/game_parts.h"
#include "game/game_services.h"
#include "game/input_state.h"
#include "game/screen_layout.h"
#include "screens/keyboard_panel.h"
#include "screens/title_band.h"
#include "game/menu_page.h"
#include "screens/screen_drawing.h"

namespace {

// The cursor blinks on a 1500 ms cycle and is shown from 750 ms onward in each cycle.
constexpr u32 kBlinkCycleMs = 1500;
constexpr u32 kBlinkOnMs = 750;
constexpr char kBackspace = 8;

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

Rect SizedRect(i32 x, i32 y, i32 w, i32 h) { return Rect{x, y, x + w, y + h}; }

// A worked layout with a line height of 16: left is 24, "<" spans x 24 to 47, ">" is the same
// rectangle moved 27 right (51 to 74), and the name text starts at x 82.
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
  // The model button sits h + 38 below the top, which leaves room for the preview picture drawn at
  // the text's bottom plus 4.
  l.type = SizedRect(left, top + h + 38, 100, h + 4);
  l.done = SizedRect(left, l.type.bottom + 4, 70, h + 4);
  l.textX = l.next.right + 8;
  l.textY = top + 2;
  return l;
}

}  // namespace

PlayerSettingsScreen::PlayerSettingsScreen(const GameParts& parts)
    : m_game(parts.game), m_layout(parts.layout), m_content(parts.content), m_input(parts.input) {}

void PlayerSettingsScreen::Enter(i32) {
  m_cursorTimer.Reset();
  m_game.SetBackgroundPanel("panels\\steel.jpg", true);
}

void PlayerSettingsScreen::Leave() {
  ReleaseOnScreenKeyboard();
}

void PlayerSettingsScreen::Update(float) {
  // Keeps the selection valid when the roster shrinks, for example after a player is removed
  // elsewhere.
  if (m_selectedPlayer < 0 || m_selectedPlayer >= m_content.m_roster.GetCount()) m_selectedPlayer = 0;
}

void PlayerSettingsScreen::Draw(Surface& target) {
  const BitmapFont& font = m_content.m_fonts[2];
  const PlayerSettingsLayout l = LayOutPlayerSettings(font, TitleBandHeight(m_content));
  m_game.DrawBackgroundPanel();
  DrawTitleBand(m_content, m_layout, target, "Player Settings");
  const i32 h = l.lineHeight;
  // The dark band runs from under the title band down to h + 24 above the screen's bottom.
  DrawDarkBand(target, 16, l.bandHeight + 4, m_layout.m_screenWidth - 16, m_layout.m_screenHeight - h - 24, 255, 196);

  String stored;
  m_content.m_roster.GetName(stored, m_selectedPlayer);
  const String name = ShowableName(stored.CStr(), kMaxPlayerNameLength);
  char line[64];
  // snprintf cuts the line at 63 characters. Its width, returned by DrawTextTo, places the cursor
  // after it.
  std::snprintf(line, sizeof line, "Player %d: %s", static_cast<int>(m_selectedPlayer + 1), name.CStr());
  const i32 textWidth = font.DrawTextTo(&target, l.textX, l.textY, 0, line);
  DrawBevelButton(&target, &font, l.previous, "<", false);
  DrawBevelButton(&target, &font, l.next, ">", false);
  String type;
  m_content.m_roster.GetTankType(type, m_selectedPlayer);
  const String shownType = ShowableName(type.CStr(), 32);
  DrawBevelButton(&target, &font, l.type, shownType.CStr(), false);

  // The cursor shows for the second half of every 1.5 s.
  const u32 phase = m_cursorTimer.GetElapsedTicks() % kBlinkCycleMs;
  const i32 textBottom = l.textY + h;
  if (phase >= kBlinkOnMs) {
    const i32 x = l.textX + textWidth;
    // The cursor is an underline one space wide, drawn h/8 above the text's bottom.
    target.DrawHLine(textBottom - h / 8, x, x + font.GetCharWidth(' '), 0xFFFF, 255);
  }

  DrawOnScreenKeyboard(m_content, m_layout, target);

  // The preview needs the model's three pictures; the Done button shows with it.
  char body[96], turret[96], wreck[96];
  std::snprintf(body, sizeof body, "tanks\\%s body.bmp", shownType.CStr());
  std::snprintf(turret, sizeof turret, "tanks\\%s turret.bmp", shownType.CStr());
  std::snprintf(wreck, sizeof wreck, "tanks\\%s wreck.bmp", shownType.CStr());
  Surface* bodyImage = FindOptionalImage(body, m_content.m_dataPath.CStr());
  Surface* turretImage = FindOptionalImage(turret, m_content.m_dataPath.CStr());
  Surface* wreckImage = FindOptionalImage(wreck, m_content.m_dataPath.CStr());
  if (bodyImage && turretImage && wreckImage) {
    target.BlitKeyed(*bodyImage, h / 2 + 16, textBottom + 4, ColorKey);
    DrawBevelButton(&target, &font, l.done, "Done", false);
  }
}

bool PlayerSettingsScreen::Pointer(i32 event) {
  const PlayerSettingsLayout l = LayOutPlayerSettings(m_content.m_fonts[2], TitleBandHeight(m_content));
  const i32 players = m_content.m_roster.GetCount();
  if (m_selectedPlayer < 0 || m_selectedPlayer >= players) m_selectedPlayer = 0;
  // The selection check runs before the event filter, so every pointer event repeats it.
  if (event != PointerLeftUp) return false;
  const POINT p{m_input.m_pointer.x, m_input.m_pointer.y};
  // The on-screen keyboard gets the tap first. A key tap there ends the handling.
  if (HandleKeyboardPointer(m_game, m_content, m_layout, m_input)) return true;
  if (PointInRect(l.type, p)) {
    if (players > 0) StepTankModel();
    return true;
  }
  if (PointInRect(l.next, p)) {
    // Wraps both ways. With 3 players, ">" from player 2 goes to 0, and "<" from 0 goes to (0 + 3
    // - 1) % 3 = 2.
    m_selectedPlayer = players > 0 ? (m_selectedPlayer + 1) % players : 0;
    return true;
  }
  if (PointInRect(l.previous, p)) {
    m_selectedPlayer = players > 0 ? (m_selectedPlayer + players - 1) % players : 0;
    return true;
  }
  if (PointInRect(l.done, p)) {
    m_game.SetState(StateMainMenu);
    m_content.m_menu.GoToPage(MenuPageSettings);
    return true;
  }
  return false;
}

void PlayerSettingsScreen::Key(i32 key) {
  // In the keys-only layout, 1 exits, 2 steps the model and 3 moves to the next player.
  const bool digit1 = m_layout.m_keysOnly && key == '1';
  const bool digit2 = m_layout.m_keysOnly && key == '2';
  const bool digit3 = m_layout.m_keysOnly && key == '3';
  if (m_game.IsActionKey(key, ControlRight) || digit2) {
    StepTankModel();
  } else if (m_game.IsActionKey(key, ControlUp) || digit3) {
    const i32 players = m_content.m_roster.GetCount();
    m_selectedPlayer = players > 0 ? (m_selectedPlayer + 1) % players : 0;
    m_game.PlayClickSound();
  } else if (m_game.IsActionKey(key, ControlExit) || digit1) {
    m_game.SetState(StateMainMenu);
    m_content.m_menu.GoToPage(MenuPageSettings);
    m_game.PlayClickSound();
  }
}

void PlayerSettingsScreen::Character(char c) {
  // Only backspace and printable ASCII reach the name. Every other character is dropped.
  if (c == kBackspace || (c >= 32 && c <= 126)) EditPlayerName(c);
}

void PlayerSettingsScreen::EditPlayerName(char c) {
  // The typing sound plays only when the layout has no keyboard.
  if (m_layout.m_noKeyboard) m_game.PlaySound("typing.wav", false, false);
  String name;
  m_content.m_roster.GetName(name, m_selectedPlayer);
  if (c == kBackspace) {
    if (name.Length() > 0) name.Erase(name.Length() - 1, 1);
  } else if (static_cast<i32>(name.Length()) < kMaxPlayerNameLength) {
    name.AppendChar(c);
  }
  m_content.m_roster.SetName(m_selectedPlayer, name.CStr());
}

void PlayerSettingsScreen::StepTankModel() {
  const i32 models = m_content.m_tankModels.m_count;
  if (models <= 0) return;
  String type;
  m_content.m_roster.GetTankType(type, m_selectedPlayer);
  // A model missing from the list moves to the first one.
  i32 next = 0;
  // The last match wins. With models A, B and C and the player on C (index 2), the next model is
  // (2 + 1) % 3 = 0, which is A.
  for (i32 i = 0; i < models; ++i)
    if (m_content.m_tankModels.m_data[i].Equals(type.CStr())) next = (i + 1) % models;
  m_content.m_roster.SetTankType(m_selectedPlayer, m_content.m_tankModels.m_data[next].CStr());
}
