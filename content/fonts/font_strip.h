// One font strip from its catalogue entry: renders the glyphs and lays them
// out, with the height the font needs for the game's line spacings.
#pragma once

#include <string>
#include <vector>

#include "content/fonts/font_catalog.h"
#include "content/fonts/glyph_strip_builder.h"

namespace content {

// The face is the first file in fontDirs with the font's file name.
bool MakeFontStrip(const FontSpec& spec, const std::vector<std::string>& fontDirs, GlyphStrip& strip,
                   std::string& error);

}  // namespace content
