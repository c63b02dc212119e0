// The lobby: the players wait here between battles and chat. The host counts
// down once enough players are in and then starts the battle for everyone;
// a client shows the same countdown from the host's match record.
#include "screens/lobby_screen.h"

#include <algorithm>
#include <cstdio>

#include "battle/tank.h"
#include "engine/widgets/bevel_button.h"
#include "game/control_actions.h"
#include "game/game_application.h"
#include "screens/keyboard_panel.h"
#include "screens/chat_panel.h"
#include "screens/dark_band.h"

namespace {

constexpr float kReannounceSeconds = 1800.0f;
constexpr const char kSyncing[] = "Syncing server, please wait...";

// "Players: " and the names of the tanks in the lobby.
String PlayerList(const GameApplication& game) {
  const GrowArray<Tank*>& tanks = game.m_battle.m_tanks;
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
  i32 exitLeft = 0;  // "Exit" from here to the right edge, a line high
  i32 listTop = 0;   // the players' list, wrapped
  i32 listWidth = 0;
  i32 listHeight = 0;
  i32 chatLines = 0;  // the chat box under the list
};

LobbyLayout LayOutLobby(const GameApplication& game, const char* players) {
  LobbyLayout l;
  const i32 W = game.m_screenWidth;
  l.font = &game.m_fonts[W >= 480 ? 2 : 7];
  const i32 h = l.font->GetLineHeight();
  l.lineHeight = h;
  l.margin = W >= 480 ? 20 : W >= 240 ? 10 : 4;
  l.exitLeft = W - l.font->GetTextWidth("Exit") - 3;
  l.listWidth = std::max(1, W - 2 * l.margin);
  l.listTop = 2 * h;
  l.listHeight = l.font->GetWrappedHeight(players, l.listWidth, nullptr);
  i32 lines = h > 0 ? (game.m_screenHeight - l.listHeight - 5 * h) / h : 0;
  // The on-screen keyboard takes the bottom of the screen.
  if (game.m_noKeyboard && h > 0) lines -= (game.m_doubleSize ? 160 : 80) / h;
  l.chatLines = std::max(0, lines);
  return l;
}

}  // namespace

void LobbyScreen::Enter(i32) { m_game.SetBackgroundPanel("panels\\steel.jpg", true); }

void LobbyScreen::Update(float) {
  GameApplication& g = m_game;
  MatchState& match = g.m_matchState;
  GrowArray<Tank*>& tanks = g.m_battle.m_tanks;
  m_shows = Shows::Lobby;

  // The countdown, on every device; only the host acts on it.
  if (tanks.m_count < match.m_matchMinPlayers) {
    match.m_turnClock = 0.0f;
  } else if (match.m_turnClock < match.m_statTime) {
    if (match.m_turnClock == 0.0f && g.m_isServer && g.m_network) {
      char text[64];
      std::snprintf(text, sizeof text, "Starting game in %d seconds.", static_cast<int>(match.m_statTime / 10.0f));
      g.m_network->BroadcastMessage(text);
    }
    match.m_turnClock += match.m_updateScale * g.m_frameTime;
  }
  // The status boxes show at once (ShowStatusBox presents them).
  if (g.m_isServer && g.m_network && match.m_turnClock >= match.m_statTime) {
    m_shows = Shows::Panel;
    match.m_currentRound = 1;
    match.m_currentBattle = 1;
    for (i32 i = 0; i < tanks.m_count; ++i) tanks.m_data[i]->m_playState = TankInPlay;
    g.m_battle.ResetBattle();
    if (!g.m_battle.StartBattle()) {
      // The land could not be built (reported): there is no battle to start.
      g.m_quit = 1;
    } else if (g.m_network->StartBattle()) {
      g.SetState(StateBattle);
      m_shows = Shows::PanelAndStatus;
      g.ShowStatusBox(kSyncing, true);
      g.m_network->UpdateServer();
    }
  } else {
    g.m_secondsSinceUpdate += g.m_frameTime;
    if (g.m_isServer && g.m_network && g.m_secondsSinceUpdate > kReannounceSeconds) {
      g.ShowStatusBox(kSyncing, true);
      g.m_network->UpdateServer();
    }
    if (g.m_drawingOff)
      g.m_sleep(1);
    else
      AdvanceChatPanel(g);
  }

  if (g.m_network) g.m_network->Service();
}

void LobbyScreen::Draw(Surface& target) {
  GameApplication& g = m_game;
  g.DrawBackgroundPanel();
  if (m_shows == Shows::PanelAndStatus) g.ShowStatusBox(kSyncing, false);
  if (m_shows == Shows::Lobby) {
    const MatchState& match = g.m_matchState;
    const GrowArray<Tank*>& tanks = g.m_battle.m_tanks;
    const String players = PlayerList(g);
    const LobbyLayout l = LayOutLobby(g, players.CStr());
    const BitmapFont& font = *l.font;
    const i32 W = g.m_screenWidth;
    const i32 m = l.margin;

    char line[160];
    const char* role = g.m_isServer ? "Server" : "Client";
    if (tanks.m_count >= match.m_matchMinPlayers)
      std::snprintf(line, sizeof line, "%s starting in %.0f seconds", role,
                    static_cast<double>(std::max(0.0f, (match.m_statTime - match.m_turnClock) / 10.0f)));
    else
      std::snprintf(line, sizeof line, "%s waiting for %d players", role,
                    static_cast<int>(match.m_matchMinPlayers - tanks.m_count));
    // Centred on the screen, or in the room left of "Exit" where it would
    // reach the button.
    const i32 lineWidth = font.GetTextWidth(line);
    const i32 lineX = W / 2 + lineWidth / 2 < l.exitLeft - 2 ? W / 2 : (l.exitLeft - 2) / 2;
    font.DrawTextTo(&target, lineX, 0, TextCenter, line);

    DrawDarkBand(target, m - 1, l.listTop, W - m + 1, l.listTop + l.listHeight);
    target.DrawRect(m - 3, l.listTop - 2, W - m + 3, l.listTop + l.listHeight + 2, kPixelBlack, 255);
    font.DrawTextBox(&target, m, l.listTop, l.listWidth, -1, 0, players.CStr(), nullptr, nullptr, -1);

    DrawChatPanel(g, target, m, l.listTop + l.listHeight + l.lineHeight, l.listWidth, l.chatLines);
    DrawOnScreenKeyboard(g, g, target);
    DrawBevelButton(&target, &font, l.exitLeft, 0, W - l.exitLeft, l.lineHeight + 3, "Exit", false);
  }
  g.DrawWaitForHost();
}

bool LobbyScreen::Pointer(i32 event) {
  GameApplication& g = m_game;
  if (event != PointerLeftUp) return false;
  if (g.m_noKeyboard && HandleKeyboardPointer(g, g, g, g)) return true;
  const String players = PlayerList(g);
  const LobbyLayout l = LayOutLobby(g, players.CStr());
  const i32 x = g.m_pointer.x;
  const i32 y = g.m_pointer.y;
  if (x >= l.exitLeft && x < g.m_screenWidth && y >= 0 && y < l.lineHeight + 3) {
    g.SetState(StateMainMenu);
    return true;
  }
  return false;
}

void LobbyScreen::Key(i32 key) {
  GameApplication& g = m_game;
  if (g.IsActionKey(key, ControlChatTaunt))
    g.m_chatActive = 1;
  else if (g.IsActionKey(key, ControlExit))
    g.SetState(StateMainMenu);
}
