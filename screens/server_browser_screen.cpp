// The server browser: the games the master server listed, a page at a time,
// with the chat box for the master's messages and four buttons. A tap picks
// a row, a double tap joins it.
#include <algorithm>
#include <cstdio>

#include "engine/widgets/bevel_button.h"
#include "game/game_application.h"
#include "screens/dark_band.h"
#include "screens/screen_drawing.h"

namespace {

constexpr const char* kClickSound = "click.wav";
constexpr const char* kRefusedSound = "Panel3.wav";
constexpr const char* kButtonLabels[4] = {"Join", "Page", "Refresh", "Exit"};
enum BrowserButton : i32 { ButtonJoin, ButtonPage, ButtonRefresh, ButtonExit };
// The host's GameState while its players wait in the lobby.
constexpr i32 kLobbyState = 12;
constexpr float kRefreshSeconds = 30.0f;
constexpr i32 kChatLines = 4;

}  // namespace

GameApplication::BrowserLayout GameApplication::GetBrowserLayout() const {
  BrowserLayout l;
  const bool wide = m_screenWidth >= 480;
  l.fontIndex = wide ? 2 : 7;
  const i32 h = m_fonts[l.fontIndex].GetLineHeight();
  l.lineHeight = h;
  l.margin = wide ? 16 : 8;
  const i32 band = TitleBandHeight();
  const i32 gap = wide ? 12 : 4;
  l.tableLeft = l.margin;
  l.tableWidth = m_screenWidth - 2 * l.margin;
  l.tableTop = band + gap;
  l.tableHeight = m_screenHeight - 5 * h - 2 * l.margin - band - gap - (h + 4);
  l.buttonHeight = h + 4;
  l.buttonTop = m_screenHeight - l.margin - l.buttonHeight;
  // Narrowed where the row is wider than the screen (below 212 pixels).
  const i32 width = wide ? 70 : 50;
  Rect row[4];
  LayOutButtonRow(m_screenWidth, 4, width, width + gap, 0, l.buttonTop, l.buttonHeight, row);
  l.buttonWidth = row[0].right - row[0].left;
  for (i32 i = 0; i < 4; ++i) l.buttonLeft[i] = row[i].left;
  return l;
}

bool GameApplication::ServerBrowserScreen(bool click, i32 x, i32 y, bool doubleTap) {
  const BrowserLayout l = GetBrowserLayout();
  const BitmapFont& font = m_fonts[l.fontIndex];
  const i32 h = l.lineHeight;
  PagedTable& table = m_serverTable;
  // A small screen with a large font leaves room for no row: one still shows,
  // and paging never divides by zero.
  table.topY = l.tableTop + h / 2 + (3 * h) / 2;
  table.rowHeight = h;
  table.rowsPerPage = std::max(1, h > 0 ? (l.tableHeight - (3 * h) / 2) / h - 1 : 1);
  table.rowCount = m_serverList.m_count;

  if (click) {
    const bool buttons = !m_smartphone;
    i32 hit = -1;
    for (i32 i = 0; buttons && i < 4; ++i)
      if (x >= l.buttonLeft[i] && x < l.buttonLeft[i] + l.buttonWidth && y >= l.buttonTop &&
          y < l.buttonTop + l.buttonHeight)
        hit = i;
    switch (hit) {
      case ButtonJoin:
        PlaySound(kClickSound, false, false);
        JoinServer();
        return true;
      case ButtonPage:
        PlaySound(kClickSound, false, false);
        if (++table.page > table.rowCount / table.rowsPerPage) table.page = 0;
        table.selectedRow = table.page * table.rowsPerPage;
        return true;
      case ButtonRefresh: {
        PlaySound(kClickSound, false, false);
        const float elapsed = m_refreshTimer.GetElapsedSeconds();
        if (elapsed > kRefreshSeconds) {
          m_refreshTimer.Reset();
          if (m_master) m_master->ListServers();
        } else {
          AddMessage("Please wait %d more seconds between refreshes.",
                     static_cast<int>(kRefreshSeconds) - static_cast<int>(elapsed));
        }
        return true;
      }
      case ButtonExit:
        PlaySound(kClickSound, false, false);
        SetState(StateMainMenu);
        return true;
      default:
        break;
    }
    // A row of the current page.
    if (x < l.tableLeft || x >= l.tableLeft + l.tableWidth || y < table.topY || h <= 0) return false;
    const i32 row = (y - table.topY) / h;
    if (row >= table.rowsPerPage) return false;
    table.hitRow = row;
    table.selectedRow = table.page * table.rowsPerPage + row;
    if (doubleTap) {
      PlaySound(kClickSound, false, false);
      JoinServer();
    }
    return true;
  }

  if (m_drawingOff) return false;
  DrawBackgroundPanel();
  DrawTitleBand("Servers", false);

  const i32 left = l.tableLeft;
  const i32 right = l.tableLeft + l.tableWidth;
  const i32 top = l.tableTop;
  const i32 bottom = l.tableTop + std::max(0, l.tableHeight);
  DrawDarkBand(g_screen, left, top, right, bottom);
  g_screen.DrawRect(left, top, right, bottom, kPixelBlack, 255);
  const i32 headY = top + h / 2;
  // The status column is centred in the table, or moved right, up to the
  // players' column, where a narrow table has no room for it there; names
  // are cut before it.
  i32 statusWidth = font.GetTextWidth("Status");
  for (const char* status : {"Waiting", "Playing", "Full"}) statusWidth = std::max(statusWidth, font.GetTextWidth(status));
  const i32 gap = std::max(2, h / 2);
  const i32 playersLeft = right - h / 2 - std::max(font.GetTextWidth("Players"), font.GetTextWidth("99 / 99"));
  const i32 statusX = std::min(left + l.tableWidth / 2, playersLeft - gap - (statusWidth + 1) / 2);
  const i32 nameLeft = left + h / 2;
  const i32 nameRoom = statusX - statusWidth / 2 - gap - nameLeft;
  const char* nameTitle = font.GetTextWidth("Server Name") <= nameRoom ? "Server Name" : "Server";
  font.DrawTextTo(&g_screen, nameLeft, headY, 0, FitText(font, nameTitle, nameRoom).CStr());
  font.DrawTextTo(&g_screen, statusX, headY, TextCenter, "Status");
  font.DrawTextTo(&g_screen, right - h / 2, headY, TextRight, "Players");
  g_screen.DrawHLine(headY + h, left + h / 2, right - h / 2, kPixelWhite, 255);

  for (i32 r = 0; r < table.rowsPerPage; ++r) {
    const i32 index = table.page * table.rowsPerPage + r;
    if (index >= m_serverList.m_count) break;
    const ServerListEntry& entry = m_serverList.m_data[index];
    const i32 rowY = table.topY + r * h;
    if (index == table.selectedRow) g_screen.DrawRect(left + 2, rowY, right - 2, rowY + h, kPixelWhite, 255);
    font.DrawTextTo(&g_screen, nameLeft, rowY, 0, FitText(font, entry.name.CStr(), nameRoom).CStr());
    const char* status = entry.state == kLobbyState                ? "Waiting"
                         : entry.curPlayers < entry.maxPlayers ? "Playing"
                                                               : "Full";
    font.DrawTextTo(&g_screen, statusX, rowY, TextCenter, status);
    char players[32];
    std::snprintf(players, sizeof players, "%d / %d", static_cast<int>(entry.curPlayers),
                  static_cast<int>(entry.maxPlayers));
    font.DrawTextTo(&g_screen, right - h / 2, rowY, TextRight, players);
  }

  // The chat box between the table and the buttons: the master's messages.
  const i32 chatTop = bottom + h / 2;
  DrawDarkBand(g_screen, left, chatTop - h / 2, right, chatTop + (9 * h) / 2);
  DrawChatPanel(left + h / 2, chatTop, l.tableWidth - h, kChatLines);

  if (!m_smartphone)
    for (i32 i = 0; i < 4; ++i)
      DrawBevelButton(&g_screen, &font, l.buttonLeft[i], l.buttonTop, l.buttonWidth, l.buttonHeight,
                      kButtonLabels[i], false);
  return false;
}

bool GameApplication::JoinServer() {
  const i32 index = m_serverTable.selectedRow;
  if (index < 0 || index >= m_serverList.m_count) {
    AddMessage("Please select a server.  If no servers are shown refresh this page or start your own server.");
    PlaySound(kRefusedSound, false, false);
    return false;
  }
  const ServerListEntry& entry = m_serverList.m_data[index];
  if (entry.curPlayers >= entry.maxPlayers) {
    AddMessage("Can't join %s server is full.", entry.name.CStr());
    PlaySound(kRefusedSound, false, false);
    return false;
  }
  if (!m_network) return false;
  // The list may be replaced while connecting: the strings go as copies.
  const String host = entry.hostAddress;
  const String name = entry.name;
  if (FAILED(m_network->ConnectToServer(host.CStr(), entry.port, name.CStr()))) return false;
  m_attractRunning = 0;
  m_matchState.m_turnClock = 0.0f;
  m_loadStep = 0;
  SetState(StateLoading);
  m_chatLog.Clear();
  return true;
}
