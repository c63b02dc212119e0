// Skin sheets built in the widget tests: each of the 3 x 3 pieces in its own
// colour, so a drawn pixel tells which piece (and which column of it) landed
// where.
#pragma once

#include "engine/graphics/surface.h"

namespace skin_fixture {

constexpr u16 kBackground = 0x2104;

// Piece (col, row) of the sheet, 0..2 each.
constexpr u16 PieceColor(int col, int row) { return static_cast<u16>(0x4000 + 0x100 * (row * 3 + col)); }
// The first column of the top-middle piece, so copies of it can be counted.
constexpr u16 kMiddleMarker = 0x7777;

// A w x h sheet cut into thirds (centre w/3 x h/3, corners the rest).
inline void BuildSkin(Surface& skin, int w, int h) {
  skin.Create(w, h);
  const int cw = w / 3, ch = h / 3;
  const int kw = (w - cw) / 2, kh = (h - ch) / 2;
  for (int y = 0; y < h; ++y) {
    const int row = y < kh ? 0 : (y < kh + ch ? 1 : 2);
    for (int x = 0; x < w; ++x) {
      const int col = x < kw ? 0 : (x < kw + cw ? 1 : 2);
      skin.pixels[y * w + x] = PieceColor(col, row);
    }
  }
  for (int y = 0; y < kh; ++y) skin.pixels[y * w + kw] = kMiddleMarker;
}

inline void BuildSolid(Surface& image, int w, int h, u16 color) {
  image.Create(w, h);
  image.Fill(color);
}

inline void MakeTarget(Surface& target, int w, int h) {
  target.Create(w, h);
  target.Fill(kBackground);
}

}  // namespace skin_fixture
