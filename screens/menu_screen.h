// The two menu states. The main menu shows the menu tree on the title
// background, with the two title decorations, the version and the attract
// mode's countdown; the in-game menu shows the same tree reduced, drawn by
// the battle's frame over the battle, which goes on behind it, with its help
// line in a black band over the control panel. Both take the stylus and
// keys alike: the stylus is hit-tested with the layout the menu is drawn
// with, the keys bound to the control actions move the selection and step
// entries, and "Exit" goes back a page. The tree itself, its settings and
// its commands are the game's (m_menu, menu_tree.cpp, menu_commands.cpp).
#pragma once

#include "game/screen.h"

class GameServices;
struct GameContent;
struct GameSettings;
struct InputState;
struct ScreenLayout;
struct SessionLinks;

// Where the menu's list and help line go; drawing and the stylus use the
// same. Over the battle the help line covers the control panel.
struct MenuLayout {
  i32 yOffset = 0;
  i32 margin = 0;
  i32 helpY = 0;
  i32 helpBottom = 0;  // how far down a help of several lines may reach
};
MenuLayout GetMenuLayout(const GameSettings& settings, const GameContent& content, const ScreenLayout& screen,
                         bool overBattle);

// What the two menu states share: the input, and the list with its help
// line.
class MenuScreen : public Screen {
 public:
  // The menu plays its own click; a drag reaches it only while the button
  // is down.
  bool Pointer(i32 event) override;
  void Key(i32 key) override;

  // A stylus event at (x, y) (released: the lift): true when it stepped an
  // entry, which clicks.
  bool HandlePointer(i32 x, i32 y, bool released);
  // A key other than "Exit".
  void HandleKey(i32 key);
  // "Exit": back a page, into the battle, or quit.
  void ExitPage();
  // Where this state's menu goes.
  MenuLayout Layout() const { return GetMenuLayout(m_settings, m_content, m_layout, m_overBattle); }
  // "Start Host" made a server that waits for the master server.
  bool HostStarting() const;

 protected:
  MenuScreen(const GameParts& parts, bool overBattle);
  // The quit question and the list with its help line.
  void DrawMenu(Surface& target, const MenuLayout& layout) const;
  // The player gives that wait up (the session closes the server).
  void GiveUpHosting();

  GameServices& m_game;
  const GameSettings& m_settings;
  const ScreenLayout& m_layout;
  GameContent& m_content;
  InputState& m_input;
  const SessionLinks& m_links;
  const bool m_overBattle;
};

class MainMenuScreen final : public MenuScreen {
 public:
  explicit MainMenuScreen(const GameParts& parts) : MenuScreen(parts, false) {}
  void Enter(i32 fromState) override;
  // The attract mode's countdown and the decorations' clock.
  void Update(float dt) override;
  void Draw(Surface& target) override;

  // Two rows of target tiles moving apart at the screen's width a second,
  // where the clock has taken them; nothing without their picture.
  void DrawTitleTargets(Surface& target) const;
  // The logo in the bottom right corner; nothing without its picture.
  void DrawTitleLogo(Surface& target) const;

  double m_titleClock = 0.0;  // ms the title decoration has moved for
};

class GameMenuScreen final : public MenuScreen {
 public:
  explicit GameMenuScreen(const GameParts& parts) : MenuScreen(parts, true) {}
  void Enter(i32 fromState) override;
  // The battle's frame, which draws the battle and then this menu.
  void Update(float dt) override;
  // The menu over the battle's picture: the battle screen draws it at the
  // end of each battle frame while this state shows.
  void DrawOverBattle(Surface& target) const;
};
