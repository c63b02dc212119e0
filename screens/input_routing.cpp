// The screens' keys that still live on the game object: Player Settings
// (the name being typed and its keys), About, the Customize Controls overlay
// and the server browser's selection. Keys are compared with the keys bound
// to the control actions (m_controls), never with fixed codes, except the
// digit shortcuts of a keys-only device. The routing that reaches them is
// the game's (game/input_routing.cpp).
#include <algorithm>

#include "game/control_actions.h"
#include "game/game_application.h"
#include "game/menu_page.h"

namespace {

constexpr i32 kF9 = 120;
constexpr i32 kHashKey = 35;
constexpr char kBackspace = 8;
constexpr i32 kMaxPlayerName = 11;

}  // namespace

void GameApplication::EditPlayerName(char c) {
  if (m_noKeyboard) PlaySound("typing.wav", false, false);
  String name;
  m_roster.GetName(name, m_selectedPlayer);
  if (c == kBackspace) {
    if (name.Length() > 0) name.Erase(name.Length() - 1, 1);
  } else if (static_cast<i32>(name.Length()) < kMaxPlayerName) {
    name.AppendChar(c);
  }
  m_roster.SetName(m_selectedPlayer, name.CStr());
}

void GameApplication::RoutePlayerSettingsKey(i32 key) {
  const bool digit1 = m_keysOnly && key == '1';
  const bool digit2 = m_keysOnly && key == '2';
  const bool digit3 = m_keysOnly && key == '3';
  if (IsActionKey(key, ControlRight) || digit2) {
    const i32 models = m_tankModels.m_count;
    if (models <= 0) return;
    String type;
    m_roster.GetTankType(type, m_selectedPlayer);
    i32 next = 0;
    for (i32 i = 0; i < models; ++i)
      if (m_tankModels.m_data[i].Equals(type.CStr())) next = (i + 1) % models;
    m_roster.SetTankType(m_selectedPlayer, m_tankModels.m_data[next].CStr());
  } else if (IsActionKey(key, ControlUp) || digit3) {
    const i32 players = m_roster.GetCount();
    m_selectedPlayer = players > 0 ? (m_selectedPlayer + 1) % players : 0;
    PlayClickSound();
  } else if (IsActionKey(key, ControlExit) || digit1) {
    SetState(StateMainMenu);
    m_menu.GoToPage(MenuPageSettings);
    PlayClickSound();
  }
}

void GameApplication::HandleAboutKey(i32 key) {
  const i32 pages = m_aboutPages.m_count;
  const bool digit = m_keysOnly && key >= '0' && key <= '9';
  if (IsActionKey(key, ControlUp) || IsActionKey(key, ControlLeft)) {
    if (m_aboutPage > 0) --m_aboutPage;
    PlayClickSound();
  } else if (IsActionKey(key, ControlDown) || IsActionKey(key, ControlRight) || (m_keysOnly && key == '1')) {
    // The pages of about.txt follow the maker and statistics pages.
    if (m_aboutPage <= pages) ++m_aboutPage;
    PlayClickSound();
  } else if (IsActionKey(key, ControlFireCannon) || IsActionKey(key, ControlExit) || digit) {
    SetState(StateMainMenu);
    PlayClickSound();
  }
}

void GameApplication::RouteControlsOverlayKey(i32 key) {
  if (m_definingAction >= 0) {
    // The '#' key of a keys-only device unbinds: it arrives as F9, or as the
    // character code where a device reports that.
    const bool unbind = m_keysOnly && (key == kHashKey || key == kF9);
    AssignControlKey(unbind ? -1 : key);
  } else if (m_keysOnly && key == '1') {
    m_definingAction = 0;
  } else if (m_keysOnly && key == '3') {
    SetDefaultControls();
    SerializeControls(true);
  } else {
    // Back to the Settings page it was opened from: over a battle that is
    // the in-game menu's, and the battle goes on.
    m_controlsScreenOpen = 0;
    if (m_state != StateGameMenu) SetState(StateMainMenu);
    m_menu.GoToPage(MenuPageSettings);
  }
  PlayClickSound();
}

// The browser's selection moves by `rows`, held to the rows there are; the
// page follows it.
void GameApplication::MoveBrowserSelection(i32 rows) {
  PagedTable& table = m_serverTable;
  if (table.rowCount <= 0) return;
  table.selectedRow = std::clamp(table.selectedRow + rows, 0, table.rowCount - 1);
  if (table.rowsPerPage > 0) table.page = table.selectedRow / table.rowsPerPage;
}
