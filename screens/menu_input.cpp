// Input in the menu states (main menu and in-game menu): the stylus is
// hit-tested with the layout the menu screen draws with; keys bound to the
// control actions move the selection and step entries; "Exit" goes back a
// page. Every change ends in the menu's change handler (menu_commands.cpp).
#include "game/control_actions.h"
#include "game/game_application.h"
#include "game/menu_page.h"
#include "screens/menu_screen.h"

namespace {

constexpr const char kClickSound[] = "click.wav";

}  // namespace

bool MenuScreen::Pointer(i32 event) {
  const PointerState& pointer = m_game.m_pointer;
  if (event == PointerLeftUp) {
    HandlePointer(pointer.x, pointer.y, true);
  } else if (pointer.left) {
    HandlePointer(pointer.x, pointer.y, false);
  }
  return false;
}

void MenuScreen::Key(i32 key) {
  GameApplication& g = m_game;
  if (g.IsActionKey(key, ControlExit))
    ExitPage();
  else
    HandleKey(key);
  // Offline there is nobody to chat with and the menus show no chat line:
  // an open line would only swallow the keys.
  if (g.IsActionKey(key, ControlChatTaunt) && g.m_isNetworkGame) g.m_chatActive = 1;
}

bool MenuScreen::HandlePointer(i32 x, i32 y, bool released) {
  GameApplication& g = m_game;
  const MenuLayout layout = Layout();
  const POINT point{x, y};
  const bool used = g.m_menu.HandleTap(&g_screen, &g.m_fonts[0], point, released, layout.yOffset, layout.margin);
  if (used) g.PlaySound(kClickSound, false, false);
  return used;
}

void MenuScreen::HandleKey(i32 key) {
  GameApplication& g = m_game;
  // Any key in the menu holds the attract mode back.
  g.m_menuIdleTimer.Reset();
  const i32 left = g.m_controls.GetKey(ControlLeft);
  if (key == g.m_controls.GetKey(ControlUp)) {
    g.m_menu.SelectPrevious();
    g.PlaySound(kClickSound, false, false);
  } else if (key == g.m_controls.GetKey(ControlDown)) {
    g.m_menu.SelectNext();
    g.PlaySound(kClickSound, false, false);
  } else if (key == left || key == g.m_controls.GetKey(ControlRight) ||
             key == g.m_controls.GetKey(ControlFireCannon)) {
    // The key itself is the trigger the change handler filters on.
    g.m_menu.ChangeCurrentItem(key, left);
    g.PlaySound(kClickSound, false, false);
  }
  if (g.m_keysOnly) g.m_menu.HandleHotkey(key);
}

void MenuScreen::ExitPage() {
  GameApplication& g = m_game;
  switch (g.m_menu.m_currentPage) {
    case MenuPageMain:
      g.m_quit = 1;
      break;
    case MenuPageSettings:
      if (g.m_state == StateMainMenu) {
        g.m_menuIdleTimer.Reset();
        g.m_menu.GoToPage(MenuPageMain);
      } else {
        g.m_menu.GoToPage(MenuPageGame);
      }
      break;
    case MenuPageGame:
      g.SetState(StateBattle);
      break;
    case MenuPageGraphics:
    case MenuPageGameplay:
    case MenuPageAudio:
      g.m_menu.GoToPage(MenuPageSettings);
      break;
    case MenuPagePlay:
    case MenuPageContent:
    case MenuPageEconomy:
    case MenuPageTank:
    case MenuPageNetwork:
      g.m_menuIdleTimer.Reset();
      g.m_menu.GoToPage(MenuPageMain);
      break;
    case MenuPageMoreGraphics:
      g.m_menu.GoToPage(MenuPageGraphics);
      break;
    case MenuPageHost:
      g.m_menu.GoToPage(MenuPageNetwork);
      break;
    case MenuPageClient:
    case MenuPageQuitGame:
      g.m_menu.GoToPage(MenuPageGame);
      break;
    default:
      break;
  }
  g.PlaySound(kClickSound, false, false);
}
