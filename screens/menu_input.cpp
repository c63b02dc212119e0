// Input in the menu states (main menu and in-game menu): the stylus is
// hit-tested with the layout the menu screen draws with; keys bound to the
// control actions move the selection and step entries; "Exit" goes back a
// page. Every change ends in the menu's change handler (menu_commands.cpp).
#include <cstring>

#include "engine/graphics/surface.h"
#include "game/control_actions.h"
#include "game/game_content.h"
#include "game/game_services.h"
#include "game/input_state.h"
#include "game/menu_page.h"
#include "game/screen_layout.h"
#include "game/session_links.h"
#include "screens/menu_screen.h"

namespace {

constexpr const char kClickSound[] = "click.wav";
// The host page's way back, which also gives up a server still starting.
constexpr const char kCancelLabel[] = "Cancel";

}  // namespace

bool MenuScreen::HostStarting() const { return m_links.m_network && m_links.m_network->HostStarting(); }

void MenuScreen::GiveUpHosting() {
  m_links.m_network->GiveUpHosting();
  m_game.PlaySound(kClickSound, false, false);
}

bool MenuScreen::Pointer(i32 event) {
  const PointerState& pointer = m_input.m_pointer;
  // While a server waits for the master, the host page's entries keep the
  // values it was started with: only "Cancel" answers, and gives the wait up.
  if (HostStarting()) {
    if (event != PointerLeftUp) return false;
    const MenuLayout layout = Layout();
    const OptionsMenu& menu = m_content.m_menu;
    const i32 index = menu.ItemAt(&g_screen, &m_content.m_fonts[0], POINT{pointer.x, pointer.y}, layout.yOffset,
                                  layout.margin);
    const char* label = menu.GetItemLabel(menu.m_currentPage, index);
    if (label && std::strcmp(label, kCancelLabel) == 0) GiveUpHosting();
    return false;
  }
  if (event == PointerLeftUp) {
    HandlePointer(pointer.x, pointer.y, true);
  } else if (pointer.left) {
    HandlePointer(pointer.x, pointer.y, false);
  }
  return false;
}

void MenuScreen::Key(i32 key) {
  // "Exit" gives up a server waiting for the master; nothing else answers.
  if (HostStarting()) {
    if (m_game.IsActionKey(key, ControlExit)) GiveUpHosting();
    return;
  }
  if (m_game.IsActionKey(key, ControlExit))
    ExitPage();
  else
    HandleKey(key);
  // Offline there is nobody to chat with and the menus show no chat line:
  // an open line would only swallow the keys.
  if (m_game.IsActionKey(key, ControlChatTaunt) && m_links.m_isNetworkGame) m_input.m_chatActive = 1;
}

bool MenuScreen::HandlePointer(i32 x, i32 y, bool released) {
  const MenuLayout layout = Layout();
  const POINT point{x, y};
  const bool used =
      m_content.m_menu.HandleTap(&g_screen, &m_content.m_fonts[0], point, released, layout.yOffset, layout.margin);
  if (used) m_game.PlaySound(kClickSound, false, false);
  return used;
}

void MenuScreen::HandleKey(i32 key) {
  // Any key in the menu holds the attract mode back.
  m_game.m_menuIdleTimer.Reset();
  const i32 left = m_content.m_controls.GetKey(ControlLeft);
  if (key == m_content.m_controls.GetKey(ControlUp)) {
    m_content.m_menu.SelectPrevious();
    m_game.PlaySound(kClickSound, false, false);
  } else if (key == m_content.m_controls.GetKey(ControlDown)) {
    m_content.m_menu.SelectNext();
    m_game.PlaySound(kClickSound, false, false);
  } else if (key == left || key == m_content.m_controls.GetKey(ControlRight) ||
             key == m_content.m_controls.GetKey(ControlFireCannon)) {
    // The key itself is the trigger the change handler filters on.
    m_content.m_menu.ChangeCurrentItem(key, left);
    m_game.PlaySound(kClickSound, false, false);
  }
  if (m_layout.m_keysOnly) m_content.m_menu.HandleHotkey(key);
}

void MenuScreen::ExitPage() {
  switch (m_content.m_menu.m_currentPage) {
    case MenuPageMain:
      m_game.m_quit = 1;
      break;
    case MenuPageSettings:
      if (m_game.m_state == StateMainMenu) {
        m_game.m_menuIdleTimer.Reset();
        m_content.m_menu.GoToPage(MenuPageMain);
      } else {
        m_content.m_menu.GoToPage(MenuPageGame);
      }
      break;
    case MenuPageGame:
      m_game.SetState(StateBattle);
      break;
    case MenuPageGraphics:
    case MenuPageGameplay:
    case MenuPageAudio:
      m_content.m_menu.GoToPage(MenuPageSettings);
      break;
    case MenuPagePlay:
    case MenuPageContent:
    case MenuPageEconomy:
    case MenuPageTank:
    case MenuPageNetwork:
      m_game.m_menuIdleTimer.Reset();
      m_content.m_menu.GoToPage(MenuPageMain);
      break;
    case MenuPageMoreGraphics:
      m_content.m_menu.GoToPage(MenuPageGraphics);
      break;
    case MenuPageHost:
      m_content.m_menu.GoToPage(MenuPageNetwork);
      break;
    case MenuPageClient:
    case MenuPageQuitGame:
      m_content.m_menu.GoToPage(MenuPageGame);
      break;
    default:
      break;
  }
  m_game.PlaySound(kClickSound, false, false);
}
