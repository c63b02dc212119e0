// The minimap's rectangle and scales, from the screen and the land alone:
// the drawing and the drag read the same numbers. Every division is by a
// quantity kept at 1 or more.
#pragma once

#include "platform/types.h"

struct MinimapLayout {
  bool shown = false;  // the land is wider than the screen
  i32 left = 0;
  i32 top = 0;
  i32 width = 0;
  i32 height = 0;
  i32 worldWidth = 0;
  float scaleX = 0.0f;  // map pixels per land column
  float scaleY = 0.0f;  // map pixels per land row
  i32 viewWidth = 0;    // the screen's part of the land, in map pixels
  i32 viewX = 0;
};

MinimapLayout LayOutMinimap(i32 screenWidth, bool doubleSize, i32 worldWidth, i32 landHeight, float cameraX);
