// The dark band behind the lobby's player list and chat: every second row
// black, the rows between black at 200 of 255, so the background shows
// faintly through.
#pragma once

#include "engine/graphics/surface.h"

inline void DrawDarkBand(Surface& target, i32 left, i32 top, i32 right, i32 bottom) {
  for (i32 y = top; y < bottom; ++y) target.DrawHLine(y, left, right, 0x0000, (y - top) % 2 == 0 ? 255 : 200);
}
