// Battle Heroes: the high-score table of the current game type, the
// player's battle record and medals, and "Exit".
#pragma once

#include "game/screen.h"

class GameServices;
struct GameContent;
struct GameSettings;
struct InputState;
struct ScreenLayout;

class BattleHeroesScreen : public Screen {
 public:
  explicit BattleHeroesScreen(const GameParts& parts);

  void Enter(i32 fromState) override;
  void Draw(Surface& target) override;
  bool Pointer(i32 event) override;
  void Key(i32 key) override;

 private:
  GameServices& m_game;
  const GameSettings& m_settings;
  const ScreenLayout& m_layout;
  GameContent& m_content;
  const InputState& m_input;
};
