// Battle Heroes: the high-score table of the current game type, the
// player's battle record and medals, and "Exit".
#pragma once

#include "game/screen.h"

class BattleHeroesScreen : public Screen {
 public:
  explicit BattleHeroesScreen(GameApplication& game) : m_game(game) {}

  void Enter(i32 fromState) override;
  void Draw(Surface& target) override;
  bool Pointer(i32 event) override;
  void Key(i32 key) override;

 private:
  GameApplication& m_game;
};
