// Munitions Deployment: the draft the game prepared for a new battle
// (GameApplication::PrepareMunitionsDraft), drawn with its buttons and
// picked from by taps and keys; the battle goes on once the pool is dealt
// out. Leaving the screen lets go of the draft.
#pragma once

#include "game/screen.h"

class MunitionsDeploymentScreen : public Screen {
 public:
  explicit MunitionsDeploymentScreen(GameApplication& game) : m_game(game) {}

  void Enter(i32 fromState) override;
  void Leave() override;
  void Draw(Surface& target) override;
  bool Pointer(i32 event) override;
  void Key(i32 key) override;

 private:
  // The draft is done: its picks are handed on and the battle goes on.
  void StartDeployedBattle();

  GameApplication& m_game;
};
