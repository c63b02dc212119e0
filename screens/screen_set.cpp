// Which screen shows each state of the front end and the battle (the game
// shows the rest itself).
#include <memory>

#include "engine/resources/resource_factories.h"
#include "game/control_actions.h"
#include "game/game_application.h"
#include "screens/battle_screen.h"
#include "screens/lobby_screen.h"
#include "screens/menu_screen.h"
#include "screens/server_browser_screen.h"

namespace {

void ReleaseImage(const char* name) { g_imageCache.Release(String(name), nullptr); }

void EnterSteelPanel(GameApplication& game) { game.SetBackgroundPanel("panels\\steel.jpg", true); }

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
