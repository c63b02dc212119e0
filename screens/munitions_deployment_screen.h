// Munitions Deployment: the draft the game prepared for a new battle
// (PrepareMunitionsDraft, game/munitions_deployment.h), drawn with its buttons and
// picked from by taps and keys; the battle goes on once the pool is dealt
// out. Leaving the screen lets go of the draft.
#pragma once

#include "game/screen.h"

class Battle;
class GameServices;
struct GameContent;
struct InputState;
struct ScreenLayout;

class MunitionsDeploymentScreen : public Screen {
 public:
  explicit MunitionsDeploymentScreen(const GameParts& parts);

  void Enter(i32 fromState) override;
  void Leave() override;
  void Draw(Surface& target) override;
  bool Pointer(i32 event) override;
  void Key(i32 key) override;

 private:
  // The draft is done: its picks are handed on and the battle goes on.
  void StartDeployedBattle();

  GameServices& m_game;
  const ScreenLayout& m_layout;
  GameContent& m_content;
  const InputState& m_input;
  Battle& m_battle;  // the draft's end deals the picks out
};
