// The closed counters of a glyph: the holes its ink encloses (one in 'o',
// two in '8', none in '5'). A small rendering that closes a stroke into a
// loop, or opens one, reads as another character however few pixels moved,
// so the font strips keep each glyph's count as its face has it.
#pragma once

#include <cstdint>
#include <vector>

namespace content {

// Holes in `ink` (rows x width, top row first, nonzero = ink): regions of
// background that do not reach the bitmap's edge. Ink touching only at a
// corner still closes a loop (ink joins diagonally, background only across
// edges); a region of fewer than `minArea` pixels is not counted.
int CountHoles(const std::vector<uint8_t>& ink, int width, int rows, int minArea = 1);

}  // namespace content
