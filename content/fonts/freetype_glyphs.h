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
// a space. A glyph whose hinted pixels close a stroke into a loop or open
// one (a '5' whose lower bowl meets its stem reads as a '6') is drawn from
// the unhinted outline instead, on the hinted advance, when that keeps the
// face's counters (ReferenceCounters). False (with `error` set) when the
// face cannot be opened or sized.
bool RenderGlyphs(const std::string& faceFile, int pixelSize, GlyphRender render,
                  std::vector<GlyphCoverage>& glyphs, std::string& error);

// The closed counters (glyph_topology.h) of each of the kGlyphCount glyphs
// as the face draws them large and unhinted, where no stroke can merge with
// another: what a small rendering must keep to read as the same character.
// 0 for blank and missing glyphs.
bool ReferenceCounters(const std::string& faceFile, std::vector<int>& counters, std::string& error);

// The closed counters of a rendered glyph: pixels covered at least half
// count as ink, as the strips draw them.
int GlyphCounters(const GlyphCoverage& glyph);

}  // namespace content
