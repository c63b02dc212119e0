/*
 * Counts the two shape features a glyph is compared by. Holes are found by flooding background
 * across edges only, from a one-pixel frame laid around the bitmap, so every background region
 * that reaches the border joins the outside and what stays unvisited is enclosed. Pieces are found
 * by flooding ink across edges and corners. Both take the same `minArea`, and TopologyOf pairs the
 * two counts. On a zero size or a buffer shorter than width x rows, both counts are zero.
 */
#include "content/fonts/glyph_topology.h"

#include <cstddef>

namespace content {

int CountHoles(const std::vector<uint8_t>& ink, int width, int rows, int minArea) {
  if (width <= 0 || rows <= 0 || ink.size() < static_cast<size_t>(width) * rows) return 0;
  // A frame of background around the bitmap joins everything that reaches
  // the edge into one region, the outside.
  const int w = width + 2;
  const int h = rows + 2;
  std::vector<uint8_t> visited(static_cast<size_t>(w) * h, 0);
  // Frame cells are never ink, which is what lets the flood from the corner travel all the way
  // round the bitmap.
  auto isInk = [&](int x, int y) {
    if (x < 1 || y < 1 || x > width || y > rows) return false;
    return ink[static_cast<size_t>(y - 1) * width + (x - 1)] != 0;
  };
  // Marks the region of (x, y); returns its size.
  std::vector<int> stack;
  auto flood = [&](int x, int y) {
    int size = 0;
    stack.assign(1, y * w + x);
    visited[static_cast<size_t>(y) * w + x] = 1;
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      ++size;
      const int cx = at % w;
      const int cy = at / w;
      // Only four neighbours: background cannot slip between two ink pixels that meet at a corner,
      // so a diagonal join still seals a counter.
      const int next[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
      for (const auto& n : next) {
        if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
        const size_t k = static_cast<size_t>(n[1]) * w + n[0];
        if (visited[k] || isInk(n[0], n[1])) continue;
        visited[k] = 1;
        stack.push_back(n[1] * w + n[0]);
      }
    }
    return size;
  };
  // The outside is flooded first and never counted, whatever its size.
  flood(0, 0);
  int holes = 0;
  for (int y = 1; y <= rows; ++y)
    for (int x = 1; x <= width; ++x)
      if (!visited[static_cast<size_t>(y) * w + x] && !isInk(x, y) && flood(x, y) >= minArea) ++holes;
  return holes;
}

int CountPieces(const std::vector<uint8_t>& ink, int width, int rows, int minArea) {
  if (width <= 0 || rows <= 0 || ink.size() < static_cast<size_t>(width) * rows) return 0;
  std::vector<uint8_t> visited(static_cast<size_t>(width) * rows, 0);
  std::vector<int> stack;
  int pieces = 0;
  for (int start = 0; start < width * rows; ++start) {
    if (!ink[static_cast<size_t>(start)] || visited[static_cast<size_t>(start)]) continue;
    int size = 0;
    stack.assign(1, start);
    visited[static_cast<size_t>(start)] = 1;
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      ++size;
      const int cx = at % width;
      const int cy = at / width;
      // Eight neighbours, the pixel itself among them; it is already visited and is skipped.
      for (int y = cy - 1; y <= cy + 1; ++y) {
        for (int x = cx - 1; x <= cx + 1; ++x) {
          if (x < 0 || y < 0 || x >= width || y >= rows) continue;
          const size_t k = static_cast<size_t>(y) * width + x;
          if (!ink[k] || visited[k]) continue;
          visited[k] = 1;
          stack.push_back(y * width + x);
        }
      }
    }
    // A piece below `minArea` stays marked, so none of its pixels can start it again.
    if (size >= minArea) ++pieces;
  }
  return pieces;
}

GlyphTopology TopologyOf(const std::vector<uint8_t>& ink, int width, int rows, int minArea) {
  return GlyphTopology{CountHoles(ink, width, rows, minArea), CountPieces(ink, width, rows, minArea)};
}

}  // namespace content
