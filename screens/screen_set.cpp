// Which screen shows each state of the front end and the battle (the game
// shows the rest itself).
#include <memory>

#include "game/game_parts.h"
#include "game/game_services.h"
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

// Registers each screen with the game together with the states it shows. AddScreen receives
// ownership through the unique_ptr.
void InstallScreens(const GameParts& parts) {
  GameServices& game = parts.game;
  game.AddScreen(std::make_unique<MainMenuScreen>(parts), {StateMainMenu});
  auto battle = std::make_unique<BattleScreen>(parts);
  // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
  game.m_battleOverlays = battle.get();
  game.AddScreen(std::move(battle), {StateBattle});
  // The controls screen is registered with no state of its own. What AddScreen returns for it is
  // kept as m_controlsOverlay.
  game.m_controlsOverlay = game.AddScreen(std::make_unique<CustomizeControlsScreen>(parts), {});
  game.AddScreen(std::make_unique<GameMenuScreen>(parts), {StateGameMenu});
  game.AddScreen(std::make_unique<ServerBrowserScreen>(parts), {StateServerBrowser});
  game.AddScreen(std::make_unique<LobbyScreen>(parts), {StateLobby});
  game.AddScreen(std::make_unique<PlayerSettingsScreen>(parts), {StatePlayerSettings});
  game.AddScreen(std::make_unique<MunitionsDeploymentScreen>(parts), {StateMunitionsDeployment});
  game.AddScreen(std::make_unique<BattleHeroesScreen>(parts), {StateBattleHeroes});
  game.AddScreen(std::make_unique<AboutScreen>(parts), {StateAbout});
  game.AddScreen(std::make_unique<DefineWeaponsScreen>(parts), {StateDefineWeapons});
  game.AddScreen(std::make_unique<DefineLandscapesScreen>(parts), {StateDefineLandscapes});
}
