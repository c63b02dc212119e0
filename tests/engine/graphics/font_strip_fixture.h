// Small glyph strips built in the tests, and a readable view of drawn rows.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/bitmap_font.h"

namespace font_fixture {

constexpr u16 kBackground = 0x2104;

// Glyph k is filled with this colour, so a drawn row tells which glyph lies where.
constexpr u16 GlyphColor(int k) { return static_cast<u16>(0x0800 | k); }

// Makes `font` a strip of glyphs with the given widths, `glyphHeight` rows
// each, separated by one-column gaps, and reads its table. When `keyColumn`
// is set, the last column of every glyph wider than 1 is ColorKey.
inline void BuildStrip(BitmapFont& font, const std::vector<int>& widths, int glyphHeight, bool keyColumn = false) {
  int total = 0;
  for (int w : widths) total += w + 1;
  font.Create(total, glyphHeight + 1);
  font.Fill(0x0000);
  int x = 0;
  for (size_t k = 0; k < widths.size(); ++k) {
    for (int i = 0; i < widths[k]; ++i) {
      font.pixels[x + i] = GlyphMarkerColor;
      const bool key = keyColumn && widths[k] > 1 && i == widths[k] - 1;
      for (int row = 1; row <= glyphHeight; ++row)
        font.pixels[row * font.width + x + i] = key ? ColorKey : GlyphColor(static_cast<int>(k));
    }
    x += widths[k] + 1;
  }
  font.LoadGlyphTable();
}

// A full 224-glyph strip; glyph k is 1 + k % 3 wide.
inline void BuildFullStrip(BitmapFont& font, int glyphHeight) {
  std::vector<int> widths;
  for (int k = 0; k < BitmapFont::kGlyphSlots; ++k) widths.push_back(1 + k % 3);
  BuildStrip(font, widths, glyphHeight);
}

// Row y of the surface as text: '.' for the background, the character of
// glyph k (code 32 + k) where its colour lies, '?' for anything else. Tests
// keep '.' out of their texts.
inline std::string RowText(const Surface& s, int y) {
  std::string out;
  for (int x = 0; x < s.width; ++x) {
    const u16 p = s.pixels[y * s.width + x];
    const int k = p & 0xFF;
    if (p == kBackground) {
      out += '.';
    } else if ((p & 0xFF00) == 0x0800 && 32 + k <= 126) {
      out += static_cast<char>(32 + k);
    } else {
      out += '?';
    }
  }
  return out;
}

inline bool SameSurface(const Surface& a, const Surface& b) {
  if (a.width != b.width || a.height != b.height) return false;
  for (int i = 0; i < a.width * a.height; ++i)
    if (a.pixels[i] != b.pixels[i]) return false;
  return true;
}

inline void MakeTarget(Surface& target, int w, int h) {
  target.Create(w, h);
  target.Fill(kBackground);
}

}  // namespace font_fixture
