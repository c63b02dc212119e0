// Lays rendered glyphs out as a glyph strip, the picture a bitmap font loads:
// row 0 marks each glyph with a run of the marker colour (its left column and
// width), separated by one key-coloured column; rows 1.. hold the glyphs in
// their final colours on the transparent key colour.
//
// Every glyph gets a cell as tall as the tallest glyph of the font (rows are
// aligned on a common baseline) and as wide as its advance, widened where
// ink overhangs it; outlined fonts add one pixel on every side for the
// outline. Cell widths are kept to 1..kMaxGlyphWidth.
#pragma once

#include <cstdint>
#include <vector>

#include "content/common/bmp_writer.h"

namespace content {

constexpr int kFirstGlyphCode = 32;
constexpr int kGlyphCount = 224;  // codes 32..255
constexpr int kMaxGlyphWidth = 255;
constexpr Rgb kMarkerRgb{0, 255, 255};  // 0x07FF in 5-6-5
constexpr Rgb kKeyRgb{255, 0, 255};     // 0xF81F in 5-6-5
constexpr Rgb kOutlineRgb{0, 0, 0};

// One rendered glyph: coverage 0..255 per pixel, placed relative to the pen
// position on the baseline (left to the right of it, top above it).
struct GlyphCoverage {
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  int advance = 0;
  std::vector<uint8_t> coverage;  // rows x width, top row first
};

struct StripStyle {
  Rgb textColor;
  bool outlined = false;
  int advanceAdjust = 0;
  int minGlyphHeight = 1;  // rows below the marker row; spare ones split above and below
  // At most this many rows (0: as many as the glyphs need): a taller font
  // loses its top rows, where only the accents of capitals reach.
  int maxGlyphHeight = 0;
};

struct GlyphStrip {
  RgbImage image;
  std::vector<int> offsets;  // left column of each glyph
  std::vector<int> widths;
  int baseline = 0;  // strip row of the baseline
};

// The width of the cell BuildGlyphStrip gives `glyph` in a strip of `style`.
int GlyphCellWidth(const GlyphCoverage& glyph, const StripStyle& style);

// Builds the strip from exactly kGlyphCount glyphs.
GlyphStrip BuildGlyphStrip(const std::vector<GlyphCoverage>& glyphs, const StripStyle& style);

}  // namespace content
