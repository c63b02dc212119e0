// The shape of a glyph as a reader tells it: the closed counters its ink
// encloses (one in 'o', two in '8', none in '5') and the separate pieces it
// is drawn in (two in 'i', three in 'ü'). A small rendering that closes a
// stroke into a loop, fills one, or runs an accent into its letter reads as
// another character or as a blot however few pixels moved, so the font
// strips keep each glyph's counts as its face has them.
#pragma once

#include <cstdint>
#include <vector>

namespace content {

// Holes in `ink` (rows x width, top row first, nonzero = ink): regions of
// background that do not reach the bitmap's edge. Ink touching only at a
// corner still closes a loop (ink joins diagonally, background only across
// edges); a region of fewer than `minArea` pixels is not counted.
int CountHoles(const std::vector<uint8_t>& ink, int width, int rows, int minArea = 1);

// Pieces of ink in `ink`: regions of ink joined across edges or corners (a
// diagonal stroke is one piece); a piece of fewer than `minArea` pixels is
// not counted.
int CountPieces(const std::vector<uint8_t>& ink, int width, int rows, int minArea = 1);

struct GlyphTopology {
  int holes = 0;
  int pieces = 0;
  bool operator==(const GlyphTopology&) const = default;
};

// Both counts, with one smallest area for holes and pieces.
GlyphTopology TopologyOf(const std::vector<uint8_t>& ink, int width, int rows, int minArea = 1);

}  // namespace content
