// One font strip from its catalogue entry: renders the glyphs and lays them
// out, with the height the font needs for the game's line spacings.
#pragma once

#include <string>

#include "content/fonts/font_catalog.h"
#include "content/fonts/glyph_strip_builder.h"

namespace content {

bool MakeFontStrip(const FontSpec& spec, const std::string& fontDir, GlyphStrip& strip, std::string& error);

}  // namespace content
