// Reaching the battle screen's parts from a test: the screen the game
// installed for the battle state, its weapons depot, control panel and HUD,
// and their frames as the battle's frame runs them (brought up to date,
// then drawn onto the game's screen).
#pragma once

#include "game/game_application.h"
#include "screens/battle_screen.h"

namespace battle_fixture {

inline BattleScreen& BattleScreenOf(GameApplication& game) {
  return static_cast<BattleScreen&>(game.ScreenFor(StateBattle));
}
inline WeaponsDepot& DepotOf(GameApplication& game) { return BattleScreenOf(game).m_depot; }
inline BattlePanel& PanelOf(GameApplication& game) { return BattleScreenOf(game).m_panel; }
inline BattleHud& HudOf(GameApplication& game) { return BattleScreenOf(game).m_hud; }

inline void DrawPanel(GameApplication& game) {
  PanelOf(game).Update();
  PanelOf(game).Draw(g_screen);
}
inline void DrawDepot(GameApplication& game, float dt) {
  DepotOf(game).Update(dt);
  DepotOf(game).Draw(g_screen);
}
// The wind indicator's frame; false when there is no wind to show.
inline bool DrawWind(GameApplication& game) {
  HudOf(game).UpdateWindIndicator();
  return HudOf(game).DrawWindIndicator(g_screen);
}
// The battle information from row y as the HUD draws it; its bottom.
inline i32 DrawInfo(GameApplication& game, i32 y) {
  HudOf(game).m_textBottom = HudOf(game).DrawInfo(nullptr, y);
  return HudOf(game).DrawInfo(&g_screen, y);
}

}  // namespace battle_fixture
