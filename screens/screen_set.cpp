// Which screen shows each state of the front end and the battle (the game
// shows the rest itself).
#include <memory>

#include "audio/sound_manager.h"
#include "engine/resources/resource_factories.h"
#include "game/control_actions.h"
#include "game/game_application.h"
#include "screens/battle_screen.h"

namespace {

void ReleaseImage(const char* name) { g_imageCache.Release(String(name), nullptr); }

void EnterSteelPanel(GameApplication& game) { game.SetBackgroundPanel("panels\\steel.jpg", true); }

// The main menu: the title, its decorations and the attract mode's countdown.
class MainMenuScreen : public Screen {
 public:
  explicit MainMenuScreen(GameApplication& game) : m_game(game) {}
  void Enter(i32) override {
    GameApplication& g = m_game;
    g.RestorePlayerSetup();
    g.ForceFullRefresh();
    g_soundManager.StopAllSounds();
    g.SetBackgroundPanel(g.m_screenWidth > g.m_screenHeight ? "panels\\title.jpg" : "panels\\title port.jpg", true);
    g.m_menuIdleTimer.Reset();
    g.m_menuTimer.Reset();
    g.m_menu.GoToPage(0);
    if (!g.PlayMusic("halvorin - tidewane - 09 - four-ages.mp3", 0, true)) g.PlayMusic("Four Ages.it", 0, true);
  }
  void Update(float) override { m_game.UpdateMenuScreen(true); }
  bool Pointer(i32 event) override { return MenuPointer(m_game, event); }
  void Key(i32 key) override { MenuKey(m_game, key); }

  // The menu plays its own click; a drag reaches it only while the button
  // is down.
  static bool MenuPointer(GameApplication& g, i32 event) {
    if (event == PointerLeftUp) {
      g.HandleMenuPointer(g.m_pointer.x, g.m_pointer.y, true);
    } else if (g.m_pointer.left) {
      g.HandleMenuPointer(g.m_pointer.x, g.m_pointer.y, false);
    }
    return false;
  }
  static void MenuKey(GameApplication& g, i32 key) {
    if (g.IsActionKey(key, ControlExit))
      g.ExitMenuPage();
    else
      g.HandleMenuKey(key);
    // Offline there is nobody to chat with and the menus show no chat line:
    // an open line would only swallow the keys.
    if (g.IsActionKey(key, ControlChatTaunt) && g.m_isNetworkGame) g.m_chatActive = 1;
  }

 private:
  GameApplication& m_game;
};

// The Customize Controls overlay, over whatever the state shows.
class CustomizeControlsScreen : public Screen {
 public:
  explicit CustomizeControlsScreen(GameApplication& game) : m_game(game) {}
  void Update(float) override { m_game.UpdateCustomizeControls(false); }
  bool Pointer(i32) override { return m_game.UpdateCustomizeControls(true); }
  void Key(i32 key) override { m_game.RouteControlsOverlayKey(key); }

 private:
  GameApplication& m_game;
};

// The in-game menu over the battle, which goes on behind it.
class GameMenuScreen : public Screen {
 public:
  explicit GameMenuScreen(GameApplication& game) : m_game(game) {}
  void Enter(i32) override {
    m_game.ForceFullRefresh();
    m_game.m_menu.GoToPage(2);
  }
  void Update(float) override { m_game.UpdateBattleState(); }
  bool Pointer(i32 event) override { return MainMenuScreen::MenuPointer(m_game, event); }
  void Key(i32 key) override { MainMenuScreen::MenuKey(m_game, key); }

 private:
  GameApplication& m_game;
};

class ServerBrowserScreen : public Screen {
 public:
  explicit ServerBrowserScreen(GameApplication& game) : m_game(game) {}
  void Enter(i32) override { EnterSteelPanel(m_game); }
  void Update(float) override { m_game.ServerBrowserScreen(false); }
  bool Pointer(i32 event) override {
    GameApplication& g = m_game;
    return event == PointerLeftUp && g.ServerBrowserScreen(true, g.m_pointer.x, g.m_pointer.y, g.m_doubleTap != 0);
  }
  void Key(i32 key) override {
    GameApplication& g = m_game;
    if (g.IsActionKey(key, ControlUp)) {
      g.MoveBrowserSelection(-1);
    } else if (g.IsActionKey(key, ControlDown)) {
      g.MoveBrowserSelection(1);
    } else if (g.IsActionKey(key, ControlFireCannon)) {
      g.JoinServer();
    } else if (g.IsActionKey(key, ControlExit)) {
      g.SetState(StateMainMenu);
    } else if (g.IsActionKey(key, ControlChatTaunt)) {
      // The browser's chat box takes the console's "password" for the
      // server about to be joined.
      g.m_chatActive = 1;
    }
  }
  void Wheel(i32 notches) override { m_game.MoveBrowserSelection(-notches); }

 private:
  GameApplication& m_game;
};

// The lobby counts down before the session is serviced, and runs without
// the frame's extras.
class LobbyScreen : public Screen {
 public:
  explicit LobbyScreen(GameApplication& game) : m_game(game) {}
  void Enter(i32) override { EnterSteelPanel(m_game); }
  void Update(float) override {
    m_game.LobbyScreen(false);
    if (m_game.m_network) m_game.m_network->Service();
  }
  void Draw(Surface&) override { m_game.DrawWaitForHost(); }
  bool Pointer(i32 event) override {
    GameApplication& g = m_game;
    if (event != PointerLeftUp) return false;
    if (g.m_noKeyboard && g.HandleKeyboardPointer()) return true;
    return g.LobbyScreen(true, g.m_pointer.x, g.m_pointer.y);
  }
  void Key(i32 key) override {
    GameApplication& g = m_game;
    if (g.IsActionKey(key, ControlChatTaunt))
      g.m_chatActive = 1;
    else if (g.IsActionKey(key, ControlExit))
      g.SetState(StateMainMenu);
  }
  bool RunsFrameExtras() const override { return false; }
  bool ServicesNetworkItself() const override { return true; }

 private:
  GameApplication& m_game;
};

class PlayerSettingsScreen : public Screen {
 public:
  explicit PlayerSettingsScreen(GameApplication& game) : m_game(game) {}
  void Enter(i32) override {
    m_game.m_cursorTimer.Reset();
    EnterSteelPanel(m_game);
  }
  void Leave() override {
    ReleaseImage("gui\\lc keyboard.bmp");
    ReleaseImage("gui\\uc keyboard.bmp");
  }
  void Update(float) override { m_game.UpdatePlayerSettingsScreen(false); }
  bool Pointer(i32) override { return m_game.UpdatePlayerSettingsScreen(true); }
  void Key(i32 key) override { m_game.RoutePlayerSettingsKey(key); }
  void Character(char c) override {
    constexpr char kBackspace = 8;
    if (c == kBackspace || (c >= 32 && c <= 126)) m_game.EditPlayerName(c);
  }

 private:
  GameApplication& m_game;
};

class MunitionsDeploymentScreen : public Screen {
 public:
  explicit MunitionsDeploymentScreen(GameApplication& game) : m_game(game) {}
  void Enter(i32) override { EnterSteelPanel(m_game); }
  void Leave() override { m_game.ReleaseMunitionsDraft(); }
  void Update(float) override { m_game.UpdateMunitionsDeploymentScreen(false); }
  bool Pointer(i32 event) override { return event == PointerLeftUp && m_game.UpdateMunitionsDeploymentScreen(true); }
  void Key(i32 key) override { m_game.RouteDeploymentKey(key); }

 private:
  GameApplication& m_game;
};

class BattleHeroesScreen : public Screen {
 public:
  explicit BattleHeroesScreen(GameApplication& game) : m_game(game) {}
  void Enter(i32) override { EnterSteelPanel(m_game); }
  void Update(float) override { m_game.UpdateBattleHeroesScreen(false); }
  bool Pointer(i32 event) override { return event == PointerLeftUp && m_game.UpdateBattleHeroesScreen(true); }
  void Key(i32) override {
    m_game.SetState(StateMainMenu);
    m_game.PlayClickSound();
  }

 private:
  GameApplication& m_game;
};

class AboutScreen : public Screen {
 public:
  explicit AboutScreen(GameApplication& game) : m_game(game) {}
  void Enter(i32) override {
    m_game.m_aboutPage = 0;
    m_game.m_aboutTextFailed = 0;
    EnterSteelPanel(m_game);
  }
  void Leave() override {
    m_game.m_aboutPages.Free();
    m_game.m_aboutFlares.Clear();
    ReleaseImage("gui\\controls.bmp");
    ReleaseImage("gui\\corvale engine.bmp");
    ReleaseImage("gui\\marw.bmp");
  }
  void Update(float dt) override { m_game.UpdateAboutScreen(dt, false); }
  bool Pointer(i32 event) override { return event == PointerLeftUp && m_game.UpdateAboutScreen(0.0f, true); }
  void Key(i32 key) override { m_game.HandleAboutKey(key); }

 private:
  GameApplication& m_game;
};

class DefineWeaponsScreen : public Screen {
 public:
  explicit DefineWeaponsScreen(GameApplication& game) : m_game(game) {}
  void Enter(i32) override { EnterSteelPanel(m_game); }
  void Update(float dt) override { m_game.UpdateDefineWeaponsScreen(dt, false); }
  bool Pointer(i32 event) override { return event == PointerLeftUp && m_game.UpdateDefineWeaponsScreen(0.0f, true); }
  void Key(i32 key) override {
    GameApplication& g = m_game;
    if (g.IsActionKey(key, ControlExit) || (g.m_keysOnly && key >= '0' && key <= '9')) g.SetState(StateMainMenu);
  }

 private:
  GameApplication& m_game;
};

class DefineLandscapesScreen : public Screen {
 public:
  explicit DefineLandscapesScreen(GameApplication& game) : m_game(game) {}
  void Enter(i32) override {
    EnterSteelPanel(m_game);
    m_game.LoadLandscapeThumbnails();
  }
  void Leave() override { m_game.FreeLandscapeThumbnails(); }
  void Update(float dt) override { m_game.UpdateDefineLandscapesScreen(dt, false); }
  bool Pointer(i32 event) override {
    return event == PointerLeftUp && m_game.UpdateDefineLandscapesScreen(0.0f, true);
  }
  void Key(i32 key) override {
    if (m_game.IsActionKey(key, ControlExit)) m_game.SetState(StateMainMenu);
  }

 private:
  GameApplication& m_game;
};

}  // namespace

void InstallScreens(GameApplication& game) {
  game.AddScreen(std::make_unique<MainMenuScreen>(game), {StateMainMenu});
  auto battle = std::make_unique<BattleScreen>(game);
  game.m_battleOverlays = battle.get();
  game.AddScreen(std::move(battle), {StateBattle});
  game.m_controlsOverlay = game.AddScreen(std::make_unique<CustomizeControlsScreen>(game), {});
  game.AddScreen(std::make_unique<GameMenuScreen>(game), {StateGameMenu});
  game.AddScreen(std::make_unique<ServerBrowserScreen>(game), {StateServerBrowser});
  game.AddScreen(std::make_unique<LobbyScreen>(game), {StateLobby});
  game.AddScreen(std::make_unique<PlayerSettingsScreen>(game), {StatePlayerSettings});
  game.AddScreen(std::make_unique<MunitionsDeploymentScreen>(game), {StateMunitionsDeployment});
  game.AddScreen(std::make_unique<BattleHeroesScreen>(game), {StateBattleHeroes});
  game.AddScreen(std::make_unique<AboutScreen>(game), {StateAbout});
  game.AddScreen(std::make_unique<DefineWeaponsScreen>(game), {StateDefineWeapons});
  game.AddScreen(std::make_unique<DefineLandscapesScreen>(game), {StateDefineLandscapes});
}
