// ScreenLayout: the screen's size, the measures the game lays its screens
// out by, and what the device offers for input. The game object lays the
// screen out when the display turns (its orientation hook sets the size and
// calls Layout); screens and the battle's HUD read it.
#pragma once

#include "platform/types.h"

struct GameSettings;

struct ScreenLayout {
  i32 m_screenWidth = 0;
  i32 m_screenHeight = 0;
  i32 m_panelHeight = 16;
  u8 m_doubleSize = 0;  // a screen wide enough for the double-size pictures
  i32 m_menuMargin = 0;
  i32 m_directAimReach = 175;
  i32 m_worldMargin = 50;
  i32 m_windIndicatorRadius = 8;
  // The device: the player plays with keys only (a device without a stylus
  // starts so); without a keyboard the on-screen one types.
  u8 m_keysOnly = 0;
  u8 m_noKeyboard = 1;

  // The stylus's keyboard on the screen types for a device without one; a
  // device of keys alone types with its keys.
  bool ShowsOnScreenKeyboard() const { return m_noKeyboard && !m_keysOnly; }

  // The panel's height and the double size from the screen's width; a wide
  // screen also clears the settings' high detail.
  void Layout(GameSettings& settings);
  // The screen's size against the one the game's measures were made for.
  float GetScreenSizeFactor() const;
};
