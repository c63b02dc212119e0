// Customize Controls: the overlay that lists the rebindable actions with
// their keys and rebinds them one after the other. The menu opens it over
// whatever the state shows (GameServices::m_controlsScreenOpen); while
// open it takes every key and tap.
#pragma once

#include "game/screen.h"

class GameServices;
struct GameContent;
struct InputState;
struct ScreenLayout;

class CustomizeControlsScreen : public Screen {
 public:
  explicit CustomizeControlsScreen(const GameParts& parts);

  void Draw(Surface& target) override;
  bool Pointer(i32 event) override;
  void Key(i32 key) override;

  // The action waiting for a key, -1 when none.
  i32 m_definingAction = -1;

 private:
  // Binds key (-1: none) to m_definingAction and moves on; after the last
  // action the bindings are saved and the overlay goes idle.
  void AssignControlKey(i32 key);

  GameServices& m_game;
  const ScreenLayout& m_layout;
  GameContent& m_content;
  const InputState& m_input;
};
