// Input in the menu states (main menu and in-game menu): the stylus is
// hit-tested with the layout the menu screen draws with; keys bound to the
// control actions move the selection and step entries; "Exit" goes back a
// page. Every change ends in the menu's change handler (menu_commands.cpp).
#include "game/control_actions.h"
#include "game/game_application.h"
#include "game/menu_page.h"

namespace {

constexpr const char kClickSound[] = "click.wav";

}  // namespace

bool GameApplication::HandleMenuPointer(i32 x, i32 y, bool released) {
  const MenuLayout layout = GetMenuLayout();
  const POINT point{x, y};
  const bool used = m_menu.HandleTap(&g_screen, &m_fonts[0], point, released, layout.yOffset, layout.margin);
  if (used) PlaySound(kClickSound, false, false);
  return used;
}

void GameApplication::HandleMenuKey(i32 key) {
  // Any key in the menu holds the attract mode back.
  m_menuIdleTimer.Reset();
  const i32 left = m_controls.GetKey(ControlLeft);
  if (key == m_controls.GetKey(ControlUp)) {
    m_menu.SelectPrevious();
    PlaySound(kClickSound, false, false);
  } else if (key == m_controls.GetKey(ControlDown)) {
    m_menu.SelectNext();
    PlaySound(kClickSound, false, false);
  } else if (key == left || key == m_controls.GetKey(ControlRight) || key == m_controls.GetKey(ControlFireCannon)) {
    // The key itself is the trigger the change handler filters on.
    m_menu.ChangeCurrentItem(key, left);
    PlaySound(kClickSound, false, false);
  }
  if (m_keysOnly) m_menu.HandleHotkey(key);
}

void GameApplication::ExitMenuPage() {
  switch (m_menu.m_currentPage) {
    case MenuPageMain:
      m_quit = 1;
      break;
    case MenuPageSettings:
      if (m_state == StateMainMenu) {
        m_menuIdleTimer.Reset();
        m_menu.GoToPage(MenuPageMain);
      } else {
        m_menu.GoToPage(MenuPageGame);
      }
      break;
    case MenuPageGame:
      SetState(StateBattle);
      break;
    case MenuPageGraphics:
    case MenuPageGameplay:
    case MenuPageAudio:
      m_menu.GoToPage(MenuPageSettings);
      break;
    case MenuPagePlay:
    case MenuPageContent:
    case MenuPageEconomy:
    case MenuPageTank:
    case MenuPageNetwork:
      m_menuIdleTimer.Reset();
      m_menu.GoToPage(MenuPageMain);
      break;
    case MenuPageMoreGraphics:
      m_menu.GoToPage(MenuPageGraphics);
      break;
    case MenuPageHost:
      m_menu.GoToPage(MenuPageNetwork);
      break;
    case MenuPageClient:
    case MenuPageQuitGame:
      m_menu.GoToPage(MenuPageGame);
      break;
    default:
      break;
  }
  PlaySound(kClickSound, false, false);
}
