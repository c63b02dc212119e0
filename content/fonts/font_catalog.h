// The fifteen font strips the game loads from "fonts\<name>.bmp", and how
// each is drawn from the Liberation faces that stand in for the named ones.
//
// The number in a name is the size of the original face; `pixelSize` is the
// em size in pixels we render it at, chosen by eye for the screens the font
// serves (below 240, 240-479 and 480 or more pixels wide). Each strip is made
// tall enough that every line spacing the game sets on it (font_slots.h)
// leaves a line height of at least 1, and no taller than a layout that stacks
// its lines allows (`maxGlyphHeight`: the medium screens' menu font keeps a
// line of 16, so that twelve entries and the help line share a 240-pixel
// screen; its capitals' accents lose their top row), and as tall as a layout
// that places lines by it needs (`minGlyphHeight`: the medium screens' small
// font is drawn a size smaller, so that the longest weapon names fit the
// panel's cell, and keeps the line of 15 the menus' help line is placed by).
#pragma once

#include <cstddef>

#include "content/common/bmp_writer.h"

namespace content {

enum class GlyphRender {
  Mono,       // 1-bit hinted rendering: crisp pixels, no blending needed
  Smoothed,   // anti-aliased, blended into the outline (outlined fonts only)
};

struct FontSpec {
  const char* name;        // the file name without folder and extension
  const char* faceFile;    // a face file in one of the font folders
  int pixelSize;           // em size in pixels
  bool outlined;           // one-pixel dark outline around every glyph
  GlyphRender render;
  Rgb textColor;
  int advanceAdjust;       // pixels added to each glyph's advance
  int maxGlyphHeight = 0;  // rows at most (0: as the glyphs need); see below
  int minGlyphHeight = 0;  // rows at least, beyond what the line spacings need
};

extern const FontSpec kFontCatalog[];
extern const size_t kFontCatalogSize;

}  // namespace content
