// The call that draws the game's rotated, scaled, colour-keyed sprites
// (tanks, shots, crates, panel pieces): angle from the quarter-degree sine
// table, key ColorKey, full strength. The lookup tables must be built first.
#pragma once

#include "engine/graphics/surface.h"

// Turns by -angleDegrees cut to whole degrees (45.7 turns by -45); smooth
// chooses BlitRotatedSmooth over BlitRotated. Non-finite angles turn nothing.
void DrawSpriteRotated(Surface& target, const Surface& sprite, i32 x, i32 y, i32 pivotX, i32 pivotY,
                       float angleDegrees, float scale, bool smooth);
