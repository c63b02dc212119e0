// Define Weapons and Define Landscapes: paged lists whose rows switch a
// weapon or a landscape on and off for the games to come. Each keeps the
// page it shows for the whole run.
#pragma once

#include "game/screen.h"

class GameServices;
struct GameContent;
struct InputState;
struct ScreenLayout;

class DefineWeaponsScreen : public Screen {
 public:
  explicit DefineWeaponsScreen(const GameParts& parts);

  void Enter(i32 fromState) override;
  void Update(float dt) override;
  void Draw(Surface& target) override;
  bool Pointer(i32 event) override;
  void Key(i32 key) override;

  i32 m_page = 0;

 private:
  GameServices& m_game;
  const ScreenLayout& m_layout;
  GameContent& m_content;
  const InputState& m_input;
};

class DefineLandscapesScreen : public Screen {
 public:
  explicit DefineLandscapesScreen(const GameParts& parts);

  // The thumbnails are loaded for the visit and let go after it.
  void Enter(i32 fromState) override;
  void Leave() override;
  void Update(float dt) override;
  void Draw(Surface& target) override;
  bool Pointer(i32 event) override;
  void Key(i32 key) override;

  i32 m_page = 0;

 private:
  GameServices& m_game;
  const ScreenLayout& m_layout;
  GameContent& m_content;
  const InputState& m_input;
};
