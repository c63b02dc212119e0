// The on-screen keyboard's geometry: 240 x 80 pixels in five rows of keys,
// the same for both layers. The widget finds the keys by walking one scan
// line per row (y = 1, 18, 34, 50, 66) for black separator pixels, and maps
// key k of a row to a character by the row's layout (key 0 of row 2 is caps,
// key 13 of row 0 backspace, keys 11 and up of row 3 enter, key 4 of row 4
// the space bar). So: every key edge is one black pixel wide on its row's
// scan line, nothing else there is black, and the horizontal separators lie
// between the scan lines.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace content {

constexpr int kKeyboardWidth = 240;
constexpr int kKeyboardHeight = 80;
constexpr std::array<int, 5> kKeyboardScanLines = {1, 18, 34, 50, 66};
// Rows of separator lines: each row of keys lies between two of them.
constexpr std::array<int, 6> kKeyboardRowLines = {0, 17, 33, 49, 65, 79};

struct KeyCap {
  int width;               // including its left separator column
  std::string_view lower;  // label on the lower-case layer ("" for a blank key)
  std::string_view upper;
};

// The keys of a row, left to right; their widths add up to kKeyboardWidth.
const std::vector<KeyCap>& KeyboardRow(int row);

}  // namespace content
