// The player's lifetime record: "%d Battles Won - %d Lost" and a row of
// medals for each non-zero digit of the wins (hundreds, tens, units). Shown
// by Battle Heroes and under the statistics when a human wins a war.
#pragma once

#include "platform/types.h"

class Surface;
struct GameContent;
struct GameSettings;

// The record centred at (x, y); the medal rows start a line below. Without
// all three medal pictures only the line is drawn.
void DrawBattleRecord(const GameSettings& settings, const GameContent& content, Surface& target, i32 x, i32 y);
