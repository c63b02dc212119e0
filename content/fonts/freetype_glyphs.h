// Renders the 224 glyphs of a font strip (codes 32..255 of Windows-1252)
// from a font file through FreeType, hinted, at one pixel size.
#pragma once

#include <string>
#include <vector>

#include "content/fonts/font_catalog.h"
#include "content/fonts/glyph_strip_builder.h"
#include "content/fonts/glyph_topology.h"

namespace content {

// Fills `glyphs` with kGlyphCount entries. Codes the code page leaves
// undefined, and characters the face lacks, come out blank with the width of
// a space. A glyph is first drawn hinted, or from its unhinted outline where
// the hinter closes or opens a counter (a '5' whose lower bowl meets its
// stem reads as a '6'). One whose first drawing still changes its shape
// (ReferenceTopology: a counter filled, an accent run into its letter as in
// a blotted 'ñ'), and an accented letter drawn exactly like another glyph,
// is drawn again the first way that mends it within the room the first
// drawings take: its accents clear of the letter, lightly hinted, a shade
// thinner or bolder (Redraw in the source lists the order). A glyph no way
// mends stays as first drawn. Advances are always the hinted ones; given
// the style of the strip the glyphs are for (`cells`), a glyph keeps the
// width of its first drawing's cell too, unless only another width mends it.
// False (with `error` set) when the face cannot be opened or sized.
bool RenderGlyphs(const std::string& faceFile, int pixelSize, GlyphRender render, const StripStyle* cells,
                  std::vector<GlyphCoverage>& glyphs, std::string& error);

// The topology (glyph_topology.h) of each of the kGlyphCount glyphs as the
// face draws them large and unhinted, where no stroke can merge with another:
// what a small rendering must keep to read as the same character. Zero counts
// for blank and missing glyphs.
bool ReferenceTopology(const std::string& faceFile, std::vector<GlyphTopology>& topology, std::string& error);

// The topology of a rendered glyph: pixels covered at least half count as
// ink, as the strips draw them.
GlyphTopology TopologyOfGlyph(const GlyphCoverage& glyph);

}  // namespace content
