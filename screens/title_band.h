// The band of dark lines with the screen's title in font 0 that heads every
// front-end screen.
#pragma once

#include "platform/types.h"

class Surface;
struct GameContent;
struct ScreenLayout;

// The band's height with the game's fonts.
i32 TitleBandHeight(const GameContent& content);
// Draws the band across target with the title centred in it (no title:
// nothing drawn); its height.
i32 DrawTitleBand(const GameContent& content, const ScreenLayout& layout, Surface& target, const char* title);
