// Renders the 224 glyphs of a font strip (codes 32..255 of Windows-1252)
// from a font file through FreeType, hinted, at one pixel size.
#pragma once

#include <string>
#include <vector>

#include "content/fonts/font_catalog.h"
#include "content/fonts/glyph_strip_builder.h"

namespace content {

// Fills `glyphs` with kGlyphCount entries. Codes the code page leaves
// undefined, and characters the face lacks, come out blank with the width of
// a space. False (with `error` set) when the face cannot be opened or sized.
bool RenderGlyphs(const std::string& faceFile, int pixelSize, GlyphRender render,
                  std::vector<GlyphCoverage>& glyphs, std::string& error);

}  // namespace content
