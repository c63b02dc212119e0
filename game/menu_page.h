// MenuPage: the pages of the game's menu tree (m_menu), by the index each
// has in the tree. The pages are added in this order, so the index is also
// the page's position in OptionsMenu::m_pages.
#pragma once

#include "platform/types.h"

enum MenuPage : i32 {
  MenuPageMain = 0,          // "Main Menu"
  MenuPageSettings = 1,      // "Settings"
  MenuPageGame = 2,          // "Game Menu": the menu over a running battle
  MenuPageGraphics = 3,      // "Graphics Options"
  MenuPageGameplay = 4,      // "Gameplay Options"
  MenuPageAudio = 5,         // "Audio Options"
  MenuPagePlay = 6,          // "Play"
  MenuPageMoreGraphics = 7,  // "Graphics Options", the second page
  MenuPageContent = 8,       // "Game Content"
  MenuPageEconomy = 9,       // "Economy Options"
  MenuPageTank = 10,         // "Tank Options"
  MenuPageNetwork = 11,      // "Network Game"
  MenuPageHost = 12,         // "Host Server"
  MenuPageClient = 13,       // "Client Settings": the settings of a network game
  MenuPageQuitGame = 14,     // "Quit Game": the question "Quit this game?"
  MenuPageCount = 15,
};
