// Loads a generated strip file the way the game reads a font (the BMP
// decoder, then the glyph table), for the strip checks and the sample sheet.
#pragma once

#include <string>

#include "engine/graphics/bitmap_font.h"

namespace content {

// False when the file cannot be read or decoded, or has no glyph table.
bool LoadFontStripFile(const std::string& path, BitmapFont& font);

}  // namespace content
