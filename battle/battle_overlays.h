// BattleOverlays: what the battle's frame has the screens draw and close
// with it: the control panel and its pop-ups, the HUD, the weapons depot,
// the statistics and the lifetime record under the winner, the in-game menu and the on-screen
// keyboard of the chat line. The battle calls them in its frame's order; the
// battle screen implements them, the screens layer hands it to the game
// (GameApplication::m_battleOverlays) and the game hands it to every battle
// frame (BattleFrameInputs). Without them (a headless test) the battle draws
// nothing of these.
#pragma once

#include "platform/types.h"

class BattleOverlays {
 public:
  virtual ~BattleOverlays() = default;
  // Every battle frame: the pointer's rest time, the tank labels and the
  // panel in their order, and the held stylus's repeat.
  virtual void UpdatePanel(float dt, bool paused) = 0;
  // The minimap, the battle information and the direct aim.
  virtual void DrawHud() = 0;
  // Over the battle: the front speech bubble, the help pop-ups, the rest.
  virtual void DrawPopups() = 0;
  // The panel's pop-ups close (a new battle, the battle's end).
  virtual void ClosePopups() = 0;
  // A new battle starts as the first did: the pop-ups closed and the
  // teams' table, which the last battle's results switched on, hidden.
  virtual void StartBattle() = 0;
  virtual void CloseDepot() = 0;
  // The teams' statistics table from row y under the winner; its bottom row.
  virtual i32 DrawStatistics(i32 y) = 0;
  // The player's lifetime record from row y, under the statistics of a war
  // a human won.
  virtual void DrawBattleRecord(i32 y) = 0;
  // The in-game menu over the battle.
  virtual void DrawGameMenu() = 0;
  // The on-screen keyboard while the chat line is open.
  virtual void DrawChatKeyboard() = 0;
};
