#include "content/images/keyboard_layout.h"

namespace content {
namespace {

std::vector<KeyCap> Letters(std::string_view lower, std::string_view upper, int width) {
  std::vector<KeyCap> keys;
  for (size_t i = 0; i < lower.size(); ++i) keys.push_back({width, lower.substr(i, 1), upper.substr(i, 1)});
  return keys;
}

std::vector<KeyCap> Join(std::vector<KeyCap> a, const std::vector<KeyCap>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

const std::vector<KeyCap>& KeyboardRow(int row) {
  static const std::vector<KeyCap> rows[5] = {
      // Row 0: a blank key, the digits and signs, backspace.
      Join(Join({{10, "", ""}}, Letters("1234567890-=", "!@#$%^&*()_+", 16)), {{38, "Back", "Back"}}),
      // Row 1: tab (types nothing), the top letter row and its brackets.
      Join(Join({{32, "Tab", "Tab"}}, Letters("qwertyuiop[", "QWERTYUIOP{", 17)), {{21, "]", "}"}}),
      // Row 2: caps (switches the layer), the middle letters.
      Join(Join({{40, "Caps", "CAPS"}}, Letters("asdfghjkl;", "ASDFGHJKL:", 18)), {{20, "'", "\""}}),
      // Row 3: a blank key, the bottom letters, enter.
      Join(Join({{12, "", ""}}, Letters("zxcvbnm,./", "ZXCVBNM<>?", 18)), {{48, "Enter", "Enter"}}),
      // Row 4: two blank keys, grave and backslash, the space bar.
      {{30, "", ""}, {30, "", ""}, {20, "`", "~"}, {20, "\\", "|"}, {140, "space", "SPACE"}},
  };
  return rows[row];
}

}  // namespace content
