// The band of dark lines with the screen's title in font 0 that heads every
// front-end screen.
#pragma once

#include "platform/types.h"

class GameApplication;
class Surface;

// The band's height on the game's screen.
i32 TitleBandHeight(const GameApplication& game);
// Draws the band across target with the title centred in it (no title:
// nothing drawn); its height.
i32 DrawTitleBand(const GameApplication& game, Surface& target, const char* title);
