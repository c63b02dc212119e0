// Which screen shows each state of the front end and the battle (the game
// shows the rest itself).
#include <memory>

#include "game/game_application.h"
#include "screens/about_screen.h"
#include "screens/battle_heroes_screen.h"
#include "screens/battle_screen.h"
#include "screens/customize_controls.h"
#include "screens/define_lists_screen.h"
#include "screens/lobby_screen.h"
#include "screens/menu_screen.h"
#include "screens/munitions_deployment_screen.h"
#include "screens/player_settings_screen.h"
#include "screens/server_browser_screen.h"

void InstallScreens(const GameParts& parts) {
  // The screens take the game object until they are handed its parts.
  GameApplication& game = static_cast<GameApplication&>(parts.game);
  game.AddScreen(std::make_unique<MainMenuScreen>(game), {StateMainMenu});
  auto battle = std::make_unique<BattleScreen>(parts);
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
