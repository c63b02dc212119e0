// The on-screen keyboard pictures, lower and upper case: steel keys with
// stencilled legends and olive special keys set in a riveted gunmetal case,
// drawn to the key geometry of keyboard_layout.h. The legends are the
// characters the keyboard widget types for each key, so picture and widget
// cannot disagree.
#pragma once

#include <string>

#include "engine/graphics/bitmap_font.h"
#include "engine/graphics/surface.h"

namespace content {

// `font` draws the legends (a white glyph strip).
void DrawKeyboard(Surface& out, const BitmapFont& font, bool upper);

// Checks a picture against the widget that will read it: exactly the
// separators of the layout are black on every scan line, and a tap on each
// cell, at the picture's size and doubled, types what the cell shows. False
// with the first mismatch described.
bool CheckKeyboard(const Surface& picture, bool upper, std::string& error);

}  // namespace content
