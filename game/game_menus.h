// GameMenus: the game's menu tree and what its entries do. The tree
// (menu_tree.cpp) is every page of the content's menu as data, its value
// entries bound to the settings record; the change handler
// (menu_commands.cpp) carries out the entry the menu just stepped: commands
// change the state or the page, start games and quit, and some values
// restart the sound, set volumes, turn the screen or rescale the tanks.
// The game object owns one and hands it to the menu as the handler's user
// data.
#pragma once

#include "platform/types.h"

class Battle;
class GameServices;
class GameSound;
class OptionsMenu;
class String;
struct GameContent;
struct GameParts;
struct GameSettings;
struct MenuCommand;
struct OptionItem;
struct ScreenLayout;
struct SessionLinks;

class GameMenus {
 public:
  explicit GameMenus(const GameParts& parts);
  GameMenus(const GameMenus&) = delete;
  GameMenus& operator=(const GameMenus&) = delete;

  // Appends page `page` (MenuPage) of the menu tree with its entries (the
  // "Game Content" entry only on devices with a stylus). False for an
  // unknown page or when an entry could not be added.
  bool AddMenuPage(i32 page);
  // The menu's change handler; userData is the menus object.
  static i32 OnMenuChanged(OptionsMenu* menu, void* userData, i32 trigger, String* pageName, String* pageTitle,
                           OptionItem* item);
  // Carries out the entry the menu just stepped (a value entry already
  // holds its new value), for a tap or keypad hot key (trigger 1) or one of
  // the keys that step entries; then the Detail preset. Other triggers do
  // nothing.
  void HandleMenuCommand(OptionsMenu* menu, i32 trigger, String* pageName, String* pageTitle, OptionItem* item);

 private:
  void RunMenuCommand(i32 page, const MenuCommand& command);
  // "Done" and "Cancel": back to the page this one was reached from.
  void GoBack(i32 page);
  // "Update Scale" changed in the menu: over a battle it is the battle's
  // speed at once and the one the main menu gives back.
  void SetPlayerUpdateScale();

  GameServices& m_game;
  GameSettings& m_settings;
  const ScreenLayout& m_layout;
  GameContent& m_content;
  SessionLinks& m_links;
  Battle& m_battle;
  GameSound& m_sound;
};
