// Small drawing and look-up helpers the front-end screens share: the dark
// bands behind their lists and texts, optional pictures from the image
// cache, and player names made safe to show.
#pragma once

#include "engine/base/string.h"
#include "engine/widgets/bevel_button.h"
#include "platform/types.h"

class Surface;

// Lines of `color` on every row over x0 .. x1 - 1 and y0 .. y1 - 1: the even
// rows (from y0) at alpha `even`, the odd ones at alpha `odd`.
void DrawLineBand(Surface& target, i32 x0, i32 y0, i32 x1, i32 y1, u16 color, u8 even, u8 odd);
// The same in black: the dark bands behind texts.
inline void DrawDarkBand(Surface& target, i32 x0, i32 y0, i32 x1, i32 y1, u8 even, u8 odd) {
  DrawLineBand(target, x0, y0, x1, y1, 0, even, odd);
}

// An image from the image cache that a screen can do without: null when it
// is missing, and nothing is reported (a missing optional picture must never
// end the game).
Surface* FindOptionalImage(const char* name, const char* pakPath);

// Player names are typed as printable ASCII, at most this many characters.
constexpr i32 kMaxPlayerNameLength = 11;

// A stored name as it may be shown: cut to `maxLength` characters, and every
// byte outside 32..126 shown as '?' (settings.dat is outside input).
String ShowableName(const char* name, i32 maxLength);
