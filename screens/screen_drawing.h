// Small drawing and look-up helpers the front-end screens share: the dark
// bands behind their lists and texts, optional pictures from the image
// cache, and player names made safe to show.
#pragma once

#include "engine/base/rect.h"
#include "engine/base/string.h"
#include "engine/graphics/bitmap_font.h"
#include "engine/widgets/bevel_button.h"
#include "platform/types.h"

class BitmapFont;
class Surface;

// Lines of `color` on every row over x0 .. x1 - 1 and y0 .. y1 - 1: the even
// rows (from y0) at alpha `even`, the odd ones at alpha `odd`.
void DrawLineBand(Surface& target, i32 x0, i32 y0, i32 x1, i32 y1, u16 color, u8 even, u8 odd);
// The same in black: the dark bands behind texts.
inline void DrawDarkBand(Surface& target, i32 x0, i32 y0, i32 x1, i32 y1, u8 even, u8 odd) {
  DrawLineBand(target, x0, y0, x1, y1, 0, even, odd);
}

// A row of `count` buttons of `width` pixels, `pitch` apart, centred on a
// screen `screenWidth` wide, with its top at `top` and `height` high. A row
// wider than the screen less `margin` on each side narrows its gaps, down
// to 2 pixels, then its buttons (never below 1 pixel). Writes `count` rects.
void LayOutButtonRow(i32 screenWidth, i32 count, i32 width, i32 pitch, i32 margin, i32 top, i32 height, Rect* out);

// `text` broken between words into lines no wider than `width` (a word
// wider than that stands alone on its line), each centred on cx, the first
// with its top at y, one line height apart; nothing drawn for a null target.
// Returns the number of lines.
i32 DrawCentredLines(Surface* target, const BitmapFont& font, i32 cx, i32 y, i32 width, const char* text);

// An image from the image cache that a screen can do without: null when it
// is missing, and nothing is reported (a missing optional picture must never
// end the game).
Surface* FindOptionalImage(const char* name, const char* pakPath);

// Player names are typed as printable ASCII, at most this many characters.
constexpr i32 kMaxPlayerNameLength = 11;

// A stored name as it may be shown: cut to `maxLength` characters, and every
// byte outside 32..126 shown as '?' (settings.dat is outside input).
String ShowableName(const char* name, i32 maxLength);
