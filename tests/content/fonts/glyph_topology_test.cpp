/*
 * Checks CountHoles, CountPieces and TopologyOf against small bitmaps drawn as rows of '#' and
 * '.', which Parse flattens row by row into a 0/1 buffer with its width and row count. The cases
 * fix the connectivity rules: ink joins at corners, so a diagonal is one piece and a diamond of
 * four pixels closes a hole. Background that touches the border is never a hole. Regions with
 * fewer pixels than minArea are not counted, and a buffer too short for its stated size yields
 * zero.
 */
#include "content/fonts/glyph_topology.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace content {
namespace {

// Row-major ink, one byte per pixel: pixel (x, y) is ink[y * width + x], 1 for ink and 0 for
// background.
struct Bitmap {
  std::vector<uint8_t> ink;
  int width = 0;
  int rows = 0;
};

// Rows of '#' (ink) and '.' (background), all of one width.
Bitmap Parse(const std::vector<std::string>& rows) {
  Bitmap b;
  b.rows = static_cast<int>(rows.size());
  // Width comes from the first row, so every row must be that long for ink.size() to equal width *
  // rows.
  b.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  for (const std::string& row : rows)
    for (char c : row) b.ink.push_back(c == '#' ? 1 : 0);
  return b;
}

// With minArea 3, the two-pixel hole of a ring 4 wide is dropped, but the three-pixel hole of a
// ring 5 wide counts.
TEST(GlyphTopology, CountsTheHolesTheInkEncloses) {
  const struct {
    const char* name;
    std::vector<std::string> rows;
    int minArea;
    int holes;
  } cases[] = {
      {"blank", {"...", "..."}, 1, 0},
      {"an open stroke", {"###", "#..", "###", "..#", "###"}, 1, 0},
      {"a ring", {"###", "#.#", "###"}, 1, 1},
      {"two bowls", {"###", "#.#", "###", "#.#", "###"}, 1, 2},
      // The small '5' whose lower bowl closed onto its stem.
      {"a bowl closed onto the stem", {"##.", "#..", "###", "#.#", "#.#", "###"}, 1, 1},
      {"a gap at the edge is open", {"###", "#.#", "#.#"}, 1, 0},
      {"corners close a loop", {".#.", "#.#", ".#."}, 1, 1},
      {"background crosses no corner", {"#.#.", ".#..", "#.#.", "...."}, 1, 0},
      {"one hole of two pixels", {"####", "#..#", "####"}, 1, 1},
      {"too small to count", {"####", "#..#", "####"}, 3, 0},
      {"big enough to count", {"#####", "#...#", "#####"}, 3, 1},
  };
  for (const auto& c : cases) {
    const Bitmap b = Parse(c.rows);
    EXPECT_EQ(CountHoles(b.ink, b.width, b.rows, c.minArea), c.holes) << c.name;
  }
}

TEST(GlyphTopology, CountsTheSeparatePiecesOfInk) {
  const struct {
    const char* name;
    std::vector<std::string> rows;
    int minArea;
    int pieces;
  } cases[] = {
      {"blank", {"...", "..."}, 1, 0},
      {"a stroke", {".#.", ".#.", ".#."}, 1, 1},
      {"an i: dot and stem", {".#.", "...", ".#.", ".#."}, 1, 2},
      {"a diagonal joins at corners", {"#..", ".#.", "..#"}, 1, 1},
      // The small 'ñ' whose tilde rests on the 'n'.
      {"an accent resting on its letter", {".##.#", "#.##.", "####.", "#..#.", "#..#."}, 1, 1},
      {"the accent a row clear", {".##.#", "#.##.", ".....", "####.", "#..#.", "#..#."}, 1, 2},
      {"dots of a dieresis apart", {"#.#", "...", "###"}, 1, 3},
      {"a ring is one piece", {"###", "#.#", "###"}, 1, 1},
      {"too small to count", {"#....", ".....", "####."}, 2, 1},
  };
  for (const auto& c : cases) {
    const Bitmap b = Parse(c.rows);
    EXPECT_EQ(CountPieces(b.ink, b.width, b.rows, c.minArea), c.pieces) << c.name;
  }
}

TEST(GlyphTopology, TopologyCountsHolesAndPiecesAlike) {
  const Bitmap dotAndRing = Parse({".#..", "....", "###.", "#.#.", "###."});
  // The dot at (1, 0) and the ring are two pieces and the ring's centre is one hole, so with no
  // minArea given the result is {1, 2}. At minArea 2 the one-pixel dot and hole drop out, leaving
  // {0, 1}.
  EXPECT_EQ(TopologyOf(dotAndRing.ink, dotAndRing.width, dotAndRing.rows), (GlyphTopology{1, 2}));
  EXPECT_EQ(TopologyOf(dotAndRing.ink, dotAndRing.width, dotAndRing.rows, 2), (GlyphTopology{0, 1}))
      << "the one-pixel hole and dot are below the smallest area";
}

TEST(GlyphTopology, AnEmptyOrShortBitmapHasNoHolesOrPieces) {
  // Called without minArea, so that argument has a default. {1, 1, 1} claims 3 x 3 = 9 pixels but
  // holds 3, and the count must still be 0.
  EXPECT_EQ(CountHoles({}, 0, 0), 0);
  EXPECT_EQ(CountHoles({1, 1, 1}, 3, 3), 0) << "fewer pixels than its size";
  EXPECT_EQ(CountPieces({}, 0, 0), 0);
  EXPECT_EQ(CountPieces({1, 1, 1}, 3, 3), 0) << "fewer pixels than its size";
}

}  // namespace
}  // namespace content
