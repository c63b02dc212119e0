// Customize Controls: the overlay that lists the rebindable actions with
// their keys and rebinds them one after the other. The menu opens it over
// whatever the state shows (GameApplication::m_controlsScreenOpen); while
// open it takes every key and tap.
#pragma once

#include "game/screen.h"

class CustomizeControlsScreen : public Screen {
 public:
  explicit CustomizeControlsScreen(GameApplication& game) : m_game(game) {}

  void Draw(Surface& target) override;
  bool Pointer(i32 event) override;
  void Key(i32 key) override;

  // The action waiting for a key, -1 when none.
  i32 m_definingAction = -1;

 private:
  // Binds key (-1: none) to m_definingAction and moves on; after the last
  // action the bindings are saved and the overlay goes idle.
  void AssignControlKey(i32 key);

  GameApplication& m_game;
};
