// The lobby: the players wait here between battles and chat. The host counts
// down once enough players are in and then starts the battle for everyone;
// a client shows the same countdown from the host's match record.
#include <algorithm>
#include <cstdio>

#include "battle/tank.h"
#include "engine/widgets/bevel_button.h"
#include "game/game_application.h"
#include "screens/dark_band.h"

namespace {

constexpr float kReannounceSeconds = 1800.0f;

}  // namespace

bool GameApplication::LobbyScreen(bool click, i32 x, i32 y) {
  const BitmapFont& font = m_fonts[m_screenWidth >= 480 ? 2 : 7];
  const i32 h = font.GetLineHeight();
  const i32 m = m_screenWidth >= 480 ? 20 : m_screenWidth >= 240 ? 10 : 4;
  const i32 exitLeft = m_screenWidth - font.GetTextWidth("Exit") - 3;
  if (click) {
    if (x >= exitLeft && x < m_screenWidth && y >= 0 && y < h + 3) {
      SetState(StateMainMenu);
      return true;
    }
    return false;
  }

  MatchState& match = m_matchState;
  GrowArray<Tank*>& tanks = m_battle.m_tanks;
  if (!m_drawingOff) DrawBackgroundPanel();

  // The countdown, on every device; only the host acts on it.
  if (tanks.m_count < match.m_matchMinPlayers) {
    match.m_turnClock = 0.0f;
  } else if (match.m_turnClock < match.m_statTime) {
    if (match.m_turnClock == 0.0f && m_isServer && m_network) {
      char text[64];
      std::snprintf(text, sizeof text, "Starting game in %d seconds.", static_cast<int>(match.m_statTime / 10.0f));
      m_network->BroadcastMessage(text);
    }
    match.m_turnClock += match.m_updateScale * m_frameTime;
  }
  if (m_isServer && m_network && match.m_turnClock >= match.m_statTime) {
    match.m_currentRound = 1;
    match.m_currentBattle = 1;
    for (i32 i = 0; i < tanks.m_count; ++i) tanks.m_data[i]->m_playState = TankInPlay;
    m_battle.ResetBattle();
    if (!m_battle.StartBattle()) {
      // The land could not be built (reported): there is no battle to start.
      m_quit = 1;
      return false;
    }
    if (m_network->StartBattle()) {
      SetState(StateBattle);
      ShowStatusBox("Syncing server, please wait...", true);
      m_network->UpdateServer();
    }
    return false;
  }

  m_secondsSinceUpdate += m_frameTime;
  if (m_isServer && m_network && m_secondsSinceUpdate > kReannounceSeconds) {
    ShowStatusBox("Syncing server, please wait...", true);
    m_network->UpdateServer();
  }

  if (m_drawingOff) {
    m_sleep(1);
    return false;
  }

  char line[160];
  const char* role = m_isServer ? "Server" : "Client";
  if (tanks.m_count >= match.m_matchMinPlayers)
    std::snprintf(line, sizeof line, "%s starting in %.0f seconds", role,
                  static_cast<double>(std::max(0.0f, (match.m_statTime - match.m_turnClock) / 10.0f)));
  else
    std::snprintf(line, sizeof line, "%s waiting for %d players", role,
                  static_cast<int>(match.m_matchMinPlayers - tanks.m_count));
  // Centred on the screen, or in the room left of "Exit" where it would
  // reach the button.
  const i32 lineWidth = font.GetTextWidth(line);
  const i32 lineX = m_screenWidth / 2 + lineWidth / 2 < exitLeft - 2 ? m_screenWidth / 2 : (exitLeft - 2) / 2;
  font.DrawTextTo(&g_screen, lineX, 0, TextCenter, line);

  String players("Players: ");
  for (i32 i = 0; i < tanks.m_count; ++i) {
    if (i > 0) players.Append(", ");
    players.Append(tanks.m_data[i]->m_name);
  }
  const i32 listWidth = std::max(1, m_screenWidth - 2 * m);
  const i32 listTop = 2 * h;
  const i32 listHeight = font.GetWrappedHeight(players.CStr(), listWidth, nullptr);
  DrawDarkBand(g_screen, m - 1, listTop, m_screenWidth - m + 1, listTop + listHeight);
  g_screen.DrawRect(m - 3, listTop - 2, m_screenWidth - m + 3, listTop + listHeight + 2, kPixelBlack, 255);
  font.DrawTextBox(&g_screen, m, listTop, listWidth, -1, 0, players.CStr(), nullptr, nullptr, -1);

  i32 lines = h > 0 ? (m_screenHeight - listHeight - 5 * h) / h : 0;
  if (m_noKeyboard && h > 0) lines -= (m_doubleSize ? 160 : 80) / h;
  DrawChatPanel(m, listTop + listHeight + h, listWidth, std::max(0, lines));
  DrawOnScreenKeyboard();
  DrawBevelButton(&g_screen, &font, exitLeft, 0, m_screenWidth - exitLeft, h + 3, "Exit", false);
  return false;
}
