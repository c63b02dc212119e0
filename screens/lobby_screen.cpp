// The lobby: the players wait here between battles and chat. The host counts
// down once enough players are in and then starts the battle for everyone;
// a client shows the same countdown from the host's match record.
#include "screens/lobby_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/battle.h"
#include "battle/game_settings.h"
#include "battle/tank.h"
#include "engine/base/count_noun.h"
#include "engine/base/rect.h"
#include "engine/widgets/bevel_button.h"
#include "game/control_actions.h"
#include "game/game_content.h"
#include "game/game_parts.h"
#include "game/game_services.h"
#include "game/input_state.h"
#include "game/screen_layout.h"
#include "game/session_links.h"
#include "screens/keyboard_panel.h"
#include "screens/chat_panel.h"
#include "screens/dark_band.h"

namespace {

constexpr float kReannounceSeconds = 1800.0f;
constexpr const char kSyncing[] = "Syncing server, please wait...";
// The players' list's frame stands this far outside its text; the Exit
// button's caption this far inside its edges.
constexpr i32 kListFrame = 3;
constexpr i32 kExitPadding = 4;
constexpr i32 kExitTop = 1;

// "Players: " and the names of the tanks in the lobby.
String PlayerList(const Battle& battle) {
  const GrowArray<Tank*>& tanks = battle.Tanks();
  String players("Players: ");
  for (i32 i = 0; i < tanks.m_count; ++i) {
    if (i > 0) players.Append(", ");
    players.Append(tanks.m_data[i]->m_name);
  }
  return players;
}

// Where the lobby's parts go; drawing and the stylus use the same.
struct LobbyLayout {
  const BitmapFont* font = nullptr;
  i32 lineHeight = 0;
  i32 margin = 0;
  Rect exit;         // the "Exit" button, right-aligned with the list's frame
  i32 listTop = 0;   // the players' list, wrapped
  i32 listWidth = 0;
  i32 listHeight = 0;
  i32 chatLines = 0;  // the chat box under the list
};

LobbyLayout LayOutLobby(const GameContent& content, const ScreenLayout& layout, const char* players) {
  LobbyLayout l;
  const i32 W = layout.m_screenWidth;
  l.font = &content.m_fonts[W >= 480 ? 2 : 7];
  const i32 h = l.font->GetLineHeight();
  l.lineHeight = h;
  l.margin = W >= 480 ? 20 : W >= 240 ? 10 : 4;
  // Clear of the screen's edges: its right side lines up with the frame of
  // the players' list, its top a pixel down.
  const i32 exitRight = W - l.margin + kListFrame;
  l.exit = Rect{exitRight - l.font->GetTextWidth("Exit") - 2 * kExitPadding, kExitTop, exitRight, kExitTop + h + 3};
  l.listWidth = std::max(1, W - 2 * l.margin);
  l.listTop = 2 * h;
  l.listHeight = l.font->GetWrappedHeight(players, l.listWidth, nullptr);
  i32 lines = h > 0 ? (layout.m_screenHeight - l.listHeight - 5 * h) / h : 0;
  // The on-screen keyboard takes the bottom of the screen.
  if (layout.ShowsOnScreenKeyboard() && h > 0) lines -= (layout.m_doubleSize ? 160 : 80) / h;
  l.chatLines = std::max(0, lines);
  return l;
}

}  // namespace

LobbyScreen::LobbyScreen(const GameParts& parts)
    : m_game(parts.game), m_settings(parts.settings), m_layout(parts.layout), m_content(parts.content),
      m_input(parts.input), m_links(parts.links), m_battle(parts.battle) {}

void LobbyScreen::Enter(i32) { m_game.SetBackgroundPanel("panels\\steel.jpg", true); }

void LobbyScreen::Update(float) {
  MatchState& match = m_settings.m_matchState;
  const GrowArray<Tank*>& tanks = m_battle.Tanks();
  m_shows = Shows::Lobby;

  // The countdown, on every device; only the host acts on it.
  if (tanks.m_count < match.m_matchMinPlayers) {
    match.m_turnClock = 0.0f;
  } else if (match.m_turnClock < match.m_statTime) {
    if (match.m_turnClock == 0.0f && m_links.m_isServer && m_links.m_network) {
      char text[64];
      const int seconds = static_cast<int>(match.m_statTime / 10.0f);
      std::snprintf(text, sizeof text, "Starting game in %d %s.", seconds, CountNoun(seconds, "second", "seconds"));
      m_links.m_network->BroadcastMessage(text);
    }
    match.m_turnClock += match.m_updateScale * m_game.m_frameTime;
  }
  // The status boxes show at once (ShowStatusBox presents them).
  if (m_links.m_isServer && m_links.m_network && match.m_turnClock >= match.m_statTime) {
    m_shows = Shows::Panel;
    match.m_currentRound = 1;
    match.m_currentBattle = 1;
    m_battle.PutEveryTankInPlay();
    m_battle.ResetBattle();
    if (!m_battle.StartBattle()) {
      // The land could not be built (reported): there is no battle to start.
      m_game.m_quit = 1;
    } else if (m_links.m_network->StartBattle()) {
      m_game.SetState(StateBattle);
      m_shows = Shows::PanelAndStatus;
      m_game.ShowStatusBox(kSyncing, true);
      m_links.m_network->UpdateServer();
    }
  } else {
    m_links.m_secondsSinceUpdate += m_game.m_frameTime;
    if (m_links.m_isServer && m_links.m_network && m_links.m_secondsSinceUpdate > kReannounceSeconds) {
      m_game.ShowStatusBox(kSyncing, true);
      m_links.m_network->UpdateServer();
    }
    if (m_game.m_drawingOff)
      m_game.m_sleep(1);
    else
      AdvanceChatPanel(m_game, m_content);
  }

  if (m_links.m_network) m_links.m_network->Service();
}

void LobbyScreen::Draw(Surface& target) {
  m_game.DrawBackgroundPanel();
  if (m_shows == Shows::PanelAndStatus) m_game.ShowStatusBox(kSyncing, false);
  if (m_shows == Shows::Lobby) {
    const MatchState& match = m_settings.m_matchState;
    const GrowArray<Tank*>& tanks = m_battle.Tanks();
    const String players = PlayerList(m_battle);
    const LobbyLayout l = LayOutLobby(m_content, m_layout, players.CStr());
    const BitmapFont& font = *l.font;
    const i32 W = m_layout.m_screenWidth;
    const i32 m = l.margin;

    char line[160];
    const char* role = m_links.m_isServer ? "Server" : "Client";
    if (tanks.m_count >= match.m_matchMinPlayers) {
      const int seconds = static_cast<int>(std::lround(std::max(0.0f, (match.m_statTime - match.m_turnClock) / 10.0f)));
      std::snprintf(line, sizeof line, "%s starting in %d %s", role, seconds, CountNoun(seconds, "second", "seconds"));
    } else {
      const int missing = static_cast<int>(match.m_matchMinPlayers - tanks.m_count);
      std::snprintf(line, sizeof line, "%s waiting for %d %s", role, missing, CountNoun(missing, "player", "players"));
    }
    // Centred on the screen, or in the room left of "Exit" where it would
    // reach the button.
    const i32 lineWidth = font.GetTextWidth(line);
    const i32 lineX = W / 2 + lineWidth / 2 < l.exit.left - 2 ? W / 2 : (l.exit.left - 2) / 2;
    font.DrawTextTo(&target, lineX, 0, TextCenter, line);

    DrawDarkBand(target, m - 1, l.listTop, W - m + 1, l.listTop + l.listHeight);
    target.DrawRect(m - kListFrame, l.listTop - 2, W - m + kListFrame, l.listTop + l.listHeight + 2, kPixelBlack, 255);
    font.DrawTextBox(&target, m, l.listTop, l.listWidth, -1, 0, players.CStr(), nullptr, nullptr, -1);

    DrawChatPanel(m_game, m_content, m_layout, m_input, target, m, l.listTop + l.listHeight + l.lineHeight, l.listWidth,
                  l.chatLines);
    DrawOnScreenKeyboard(m_content, m_layout, target);
    DrawBevelButton(&target, &font, l.exit.left, l.exit.top, l.exit.right - l.exit.left, l.exit.bottom - l.exit.top,
                    "Exit", false);
  }
  m_game.DrawWaitForHost();
}

bool LobbyScreen::Pointer(i32 event) {
  if (event != PointerLeftUp) return false;
  if (HandleKeyboardPointer(m_game, m_content, m_layout, m_input)) return true;
  const String players = PlayerList(m_battle);
  const LobbyLayout l = LayOutLobby(m_content, m_layout, players.CStr());
  const i32 x = m_input.m_pointer.x;
  const i32 y = m_input.m_pointer.y;
  if (PointInRect(l.exit, POINT{x, y})) {
    m_game.SetState(StateMainMenu);
    return true;
  }
  return false;
}

void LobbyScreen::Key(i32 key) {
  if (m_game.IsActionKey(key, ControlChatTaunt))
    m_input.m_chatActive = 1;
  else if (m_game.IsActionKey(key, ControlExit))
    m_game.SetState(StateMainMenu);
}
