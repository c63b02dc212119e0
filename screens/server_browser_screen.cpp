// The server browser: the games the master server listed, a page at a time,
// with the chat box for the master's messages and four buttons. A tap picks
// a row, a double tap joins it.
#include "screens/server_browser_screen.h"

#include <algorithm>
#include <cstdio>

#include "battle/game_settings.h"
#include "engine/widgets/bevel_button.h"
#include "game/control_actions.h"
#include "game/game_content.h"
#include "game/game_parts.h"
#include "game/game_services.h"
#include "game/input_state.h"
#include "game/master_link.h"
#include "game/screen_layout.h"
#include "game/session_links.h"
#include "screens/chat_panel.h"
#include "screens/dark_band.h"
#include "screens/screen_drawing.h"
#include "screens/title_band.h"

namespace {

constexpr const char* kClickSound = "click.wav";
constexpr const char* kRefusedSound = "Panel3.wav";
constexpr const char* kButtonLabels[4] = {"Join", "Page", "Refresh", "Exit"};
enum BrowserButton : i32 { ButtonJoin, ButtonPage, ButtonRefresh, ButtonExit };
// The host's GameState while its players wait in the lobby.
constexpr i32 kLobbyState = 12;
// The least time between two server list requests.
constexpr float kRefreshSeconds = 30.0f;
// The number of master messages the chat box shows.
constexpr i32 kChatLines = 4;
constexpr const char* kListingText = "Getting list of servers, please wait...";

}  // namespace

// The layout switches at 480 pixels wide: font 2, margin 16 and gap 12 above that width, font 7,
// margin 8 and gap 4 below it.
BrowserLayout GetBrowserLayout(const GameContent& content, const ScreenLayout& layout) {
  BrowserLayout l;
  const bool wide = layout.m_screenWidth >= 480;
  l.fontIndex = wide ? 2 : 7;
  const i32 h = content.m_fonts[l.fontIndex].GetLineHeight();
  l.lineHeight = h;
  l.margin = wide ? 16 : 8;
  const i32 band = TitleBandHeight(content);
  const i32 gap = wide ? 12 : 4;
  l.tableLeft = l.margin;
  l.tableWidth = layout.m_screenWidth - 2 * l.margin;
  l.tableTop = band + gap;
  // The table takes the height left after the title band, the gap, the margins, the button row (h
  // + 4) and 5 line heights for the chat box. For example, a height of 320, h 16, margin 16, gap
  // 12 and band 30 leave 146.
  l.tableHeight = layout.m_screenHeight - 5 * h - 2 * l.margin - band - gap - (h + 4);
  l.buttonHeight = h + 4;
  l.buttonTop = layout.m_screenHeight - l.margin - l.buttonHeight;
  // Narrowed where the row is wider than the screen (below 212 pixels).
  const i32 width = wide ? 70 : 50;
  Rect row[4];
  // The pitch is the button width plus the gap, with no side margin. The width is read back from
  // the first rectangle because LayOutButtonRow may narrow all the buttons alike.
  LayOutButtonRow(layout.m_screenWidth, 4, width, width + gap, 0, l.buttonTop, l.buttonHeight, row);
  l.buttonWidth = row[0].right - row[0].left;
  for (i32 i = 0; i < 4; ++i) l.buttonLeft[i] = row[i].left;
  return l;
}

ServerBrowserScreen::ServerBrowserScreen(const GameParts& parts)
    : m_game(parts.game), m_settings(parts.settings), m_layout(parts.layout), m_content(parts.content),
      m_input(parts.input), m_links(parts.links) {}

void ServerBrowserScreen::LayOutTable(const BrowserLayout& l) {
  const i32 h = l.lineHeight;
  // A small screen with a large font leaves room for no row: one still shows,
  // and paging never divides by zero.
  m_table.topY = l.tableTop + h / 2 + (3 * h) / 2;
  m_table.rowHeight = h;
  m_table.rowsPerPage = std::max(1, h > 0 ? (l.tableHeight - (3 * h) / 2) / h - 1 : 1);
  // The row count is re-read from the server list on every layout, so it follows the master's
  // replies.
  m_table.rowCount = m_links.m_serverList.m_count;
}

void ServerBrowserScreen::Enter(i32) { m_game.SetBackgroundPanel("panels\\steel.jpg", true); }

void ServerBrowserScreen::Update(float) {
  LayOutTable(GetBrowserLayout(m_content, m_layout));
  // Chat messages advance only while drawing is on.
  if (!m_game.m_drawingOff) AdvanceChatPanel(m_game, m_content);
}

bool ServerBrowserScreen::Pointer(i32 event) {
  // Only a left release counts. A double tap joins the tapped row.
  return event == PointerLeftUp && Tap(m_input.m_pointer.x, m_input.m_pointer.y, m_input.m_doubleTap != 0);
}

void ServerBrowserScreen::Key(i32 key) {
  if (m_game.IsActionKey(key, ControlUp)) {
    MoveSelection(-1);
  } else if (m_game.IsActionKey(key, ControlDown)) {
    MoveSelection(1);
  } else if (m_game.IsActionKey(key, ControlFireCannon)) {
    JoinServer();
  } else if (m_game.IsActionKey(key, ControlExit)) {
    m_game.SetState(StateMainMenu);
  } else if (m_game.IsActionKey(key, ControlChatTaunt)) {
    // The browser's chat box takes the console's "password" for the
    // server about to be joined.
    m_input.m_chatActive = 1;
  }
}

// Positive notches move the selection up the list.
void ServerBrowserScreen::Wheel(i32 notches) { MoveSelection(-notches); }

bool ServerBrowserScreen::Tap(i32 x, i32 y, bool doubleTap) {
  const BrowserLayout l = GetBrowserLayout(m_content, m_layout);
  LayOutTable(l);
  const i32 h = l.lineHeight;
  PagedTable& table = m_table;
  // On a smartphone the buttons are neither drawn nor hit-tested, so taps go straight to the
  // table.
  const bool buttons = !m_game.IsSmartphone();
  i32 hit = -1;
  for (i32 i = 0; buttons && i < 4; ++i)
    if (x >= l.buttonLeft[i] && x < l.buttonLeft[i] + l.buttonWidth && y >= l.buttonTop &&
        y < l.buttonTop + l.buttonHeight)
      hit = i;
  switch (hit) {
    case ButtonJoin:
      m_game.PlaySound(kClickSound, false, false);
      JoinServer();
      return true;
    case ButtonPage:
      m_game.PlaySound(kClickSound, false, false);
      // Wraps to 0 after page rowCount / rowsPerPage. With 13 rows and 6 per page the pages run 0,
      // 1, 2, 0. The selection moves to the first row of the new page.
      if (++table.page > table.rowCount / table.rowsPerPage) table.page = 0;
      table.selectedRow = table.page * table.rowsPerPage;
      return true;
    case ButtonRefresh: {
      m_game.PlaySound(kClickSound, false, false);
      const float elapsed = m_links.m_refreshTimer.GetElapsedSeconds();
      // A refused refresh reports the whole seconds left. After 12.7 s the message says 30 - 12 =
      // 18 more seconds.
      if (elapsed > kRefreshSeconds) {
        m_links.m_refreshTimer.Reset();
        if (m_links.m_master) m_links.m_master->ListServers();
      } else {
        m_game.AddMessage("Please wait %d more seconds between refreshes.",
                     static_cast<int>(kRefreshSeconds) - static_cast<int>(elapsed));
      }
      return true;
    }
    case ButtonExit:
      m_game.PlaySound(kClickSound, false, false);
      m_game.SetState(StateMainMenu);
      return true;
    default:
      break;
  }
  // A row of the current page.
  if (x < l.tableLeft || x >= l.tableLeft + l.tableWidth || y < table.topY || h <= 0) return false;
  const i32 row = (y - table.topY) / h;
  // Rows past the page are rejected, but a row past the list's end can still be selected.
  // JoinServer checks the index.
  if (row >= table.rowsPerPage) return false;
  table.hitRow = row;
  table.selectedRow = table.page * table.rowsPerPage + row;
  // A double tap selects the row first, then joins it.
  if (doubleTap) {
    m_game.PlaySound(kClickSound, false, false);
    JoinServer();
  }
  return true;
}

void ServerBrowserScreen::Draw(Surface& target) {
  const BrowserLayout l = GetBrowserLayout(m_content, m_layout);
  const BitmapFont& font = m_content.m_fonts[l.fontIndex];
  const i32 h = l.lineHeight;
  const PagedTable& table = m_table;
  m_game.DrawBackgroundPanel();
  DrawTitleBand(m_content, m_layout, target, "Servers");

  const i32 left = l.tableLeft;
  const i32 right = l.tableLeft + l.tableWidth;
  const i32 top = l.tableTop;
  const i32 bottom = l.tableTop + std::max(0, l.tableHeight);
  DrawDarkBand(target, left, top, right, bottom);
  target.DrawRect(left, top, right, bottom, kPixelBlack, 255);
  const i32 headY = top + h / 2;
  // The status column is centred in the table, or moved right, up to the
  // players' column, where a narrow table has no room for it there; names
  // are cut before it.
  i32 statusWidth = font.GetTextWidth("Status");
  for (const char* status : {"Waiting", "Playing", "Full"}) statusWidth = std::max(statusWidth, font.GetTextWidth(status));
  const i32 gap = std::max(2, h / 2);
  // The players column is as wide as the wider of "Players" and "99 / 99".
  const i32 playersLeft = right - h / 2 - std::max(font.GetTextWidth("Players"), font.GetTextWidth("99 / 99"));
  const i32 statusX = std::min(left + l.tableWidth / 2, playersLeft - gap - (statusWidth + 1) / 2);
  const i32 nameLeft = left + h / 2;
  // Names get the width left of the status column, less the gap. Both the title and every row's
  // name are cut to it.
  const i32 nameRoom = statusX - statusWidth / 2 - gap - nameLeft;
  const char* nameTitle = font.GetTextWidth("Server Name") <= nameRoom ? "Server Name" : "Server";
  font.DrawTextTo(&target, nameLeft, headY, 0, FitText(font, nameTitle, nameRoom).CStr());
  font.DrawTextTo(&target, statusX, headY, TextCenter, "Status");
  font.DrawTextTo(&target, right - h / 2, headY, TextRight, "Players");
  target.DrawHLine(headY + h, left + h / 2, right - h / 2, kPixelWhite, 255);

  const GrowArray<ServerListEntry>& servers = m_links.m_serverList;
  for (i32 r = 0; r < table.rowsPerPage; ++r) {
    const i32 index = table.page * table.rowsPerPage + r;
    if (index >= servers.m_count) break;
    const ServerListEntry& entry = servers.m_data[index];
    const i32 rowY = table.topY + r * h;
    if (index == table.selectedRow) target.DrawRect(left + 2, rowY, right - 2, rowY + h, kPixelWhite, 255);
    font.DrawTextTo(&target, nameLeft, rowY, 0, FitText(font, entry.name.CStr(), nameRoom).CStr());
    // A host in the lobby state shows Waiting. Otherwise a game with free places shows Playing,
    // and a full one shows Full.
    const char* status = entry.state == kLobbyState                ? "Waiting"
                         : entry.curPlayers < entry.maxPlayers ? "Playing"
                                                               : "Full";
    font.DrawTextTo(&target, statusX, rowY, TextCenter, status);
    char players[32];
    std::snprintf(players, sizeof players, "%d / %d", static_cast<int>(entry.curPlayers),
                  static_cast<int>(entry.maxPlayers));
    font.DrawTextTo(&target, right - h / 2, rowY, TextRight, players);
  }

  // The chat box between the table and the buttons: the master's messages.
  const i32 chatTop = bottom + h / 2;
  // The band spans 5 line heights, from h/2 above chatTop to 9h/2 below it, which matches the 5h
  // the layout keeps for it.
  DrawDarkBand(target, left, chatTop - h / 2, right, chatTop + (9 * h) / 2);
  DrawChatPanel(m_game, m_content, m_layout, m_input, target, left + h / 2, chatTop, l.tableWidth - h, kChatLines);

  if (!m_game.IsSmartphone())
    for (i32 i = 0; i < 4; ++i)
      DrawBevelButton(&target, &font, l.buttonLeft[i], l.buttonTop, l.buttonWidth, l.buttonHeight,
                      kButtonLabels[i], false);
  // The list is on its way; the screen goes on meanwhile.
  if (m_links.m_master && m_links.m_master->Listing()) m_game.ShowStatusBox(kListingText, false);
}

bool ServerBrowserScreen::JoinServer() {
  const i32 index = m_table.selectedRow;
  // Catches both no selection (-1) and a row past the end of the list.
  if (index < 0 || index >= m_links.m_serverList.m_count) {
    m_game.AddMessage("Please select a server.  If no servers are shown refresh this page or start your own server.");
    m_game.PlaySound(kRefusedSound, false, false);
    return false;
  }
  const ServerListEntry& entry = m_links.m_serverList.m_data[index];
  if (entry.curPlayers >= entry.maxPlayers) {
    m_game.AddMessage("Can't join %s server is full.", entry.name.CStr());
    m_game.PlaySound(kRefusedSound, false, false);
    return false;
  }
  // With no network link the join fails without a message.
  if (!m_links.m_network) return false;
  // The list may be replaced while connecting: the strings go as copies.
  const String host = entry.hostAddress;
  const String name = entry.name;
  // If the connection fails, no state is changed.
  if (FAILED(m_links.m_network->ConnectToServer(host.CStr(), entry.port, name.CStr()))) return false;
  // A join turns the attract mode off, zeroes the turn clock and the load step, switches to
  // Loading and clears the chat log.
  m_game.m_attractRunning = 0;
  m_settings.m_matchState.m_turnClock = 0.0f;
  m_game.m_loadStep = 0;
  m_game.SetState(StateLoading);
  m_content.m_chatLog.Clear();
  return true;
}

// The selection moves by `rows`, held to the rows there are; the page
// follows it.
void ServerBrowserScreen::MoveSelection(i32 rows) {
  PagedTable& table = m_table;
  // An empty list leaves both the selection and the page as they are.
  if (table.rowCount <= 0) return;
  table.selectedRow = std::clamp(table.selectedRow + rows, 0, table.rowCount - 1);
  // The page follows the selection. For example, row 7 with 6 rows per page lands on page 1.
  if (table.rowsPerPage > 0) table.page = table.selectedRow / table.rowsPerPage;
}
