// Player Settings: the name and tank model of each set-up player, typed on a
// keyboard or the on-screen keyboard, with a preview of the tank.
#pragma once

#include "engine/base/timer.h"
#include "game/screen.h"

class GameServices;
struct GameContent;
struct InputState;
struct ScreenLayout;

class PlayerSettingsScreen : public Screen {
 public:
  explicit PlayerSettingsScreen(const GameParts& parts);

  void Enter(i32 fromState) override;
  void Leave() override;
  void Update(float dt) override;
  void Draw(Surface& target) override;
  bool Pointer(i32 event) override;
  void Key(i32 key) override;
  void Character(char c) override;

  i32 m_selectedPlayer = 0;  // the roster's player being set up
  Timer m_cursorTimer;       // the text cursor's blink

 private:
  // A typed character (printable, or backspace) onto the player's name.
  void EditPlayerName(char c);
  // The player's tank steps to the next model of the list.
  void StepTankModel();

  GameServices& m_game;
  const ScreenLayout& m_layout;
  GameContent& m_content;
  const InputState& m_input;
};
