// The key geometry of the on-screen keyboard pictures ("gui\lc keyboard.bmp"
// and "gui\uc keyboard.bmp"), shared by their generator and its tests.
//
// The picture is 240 x 80. Every cell of a row is separated from the next by
// one black column, the rows by one black line, and the whole is framed in
// black; nothing else is black. The keyboard widget finds the keys by walking
// one scan line per row (y = 1, 18, 34, 50, 66), so each row's faces cover
// its scan line and the black lines between rows lie off them. Cell k of a
// row is key k of the widget: the cells that type nothing (key 0 of most
// rows, the ends of the bottom row) are drawn as plates of the case, not as
// keys.
#pragma once

namespace content {

enum class KeyCell {
  Plate,      // part of the case: types nothing
  Char,       // the widget's character for this row and key
  Backspace,  // row 0, key 13
  Caps,       // row 2, key 0: switches the layer
  Enter,      // row 3, key 11
  Space,      // row 4, key 4
};

struct KeyboardCell {
  int width;  // face width in pixels; a black column follows
  KeyCell kind;
};

struct KeyboardRowLayout {
  int faceTop, faceBottom;  // inclusive
  int hitY;                 // a y inside both the face and the widget's 17-pixel hit row
  int count;
  KeyboardCell cells[14];
};

constexpr int kKeyboardPictureWidth = 240;
constexpr int kKeyboardPictureHeight = 80;
constexpr int kKeyWidth = 15;

constexpr KeyCell P = KeyCell::Plate;
constexpr KeyCell C = KeyCell::Char;

// Each row's widths plus one separator per cell add up to 239: the cells
// start at x = 1 after the left frame and the last separator is the right
// frame at x = 239.
constexpr KeyboardRowLayout kKeyboardLayout[5] = {
    {1, 15, 8, 14, {{8, P}, {15, C}, {15, C}, {15, C}, {15, C}, {15, C}, {15, C}, {15, C}, {15, C}, {15, C},
                    {15, C}, {15, C}, {15, C}, {37, KeyCell::Backspace}}},
    {17, 32, 25, 14, {{16, P}, {15, C}, {15, C}, {15, C}, {15, C}, {15, C}, {15, C}, {15, C}, {15, C}, {15, C},
                      {15, C}, {15, C}, {15, C}, {29, P}}},
    {34, 48, 41, 13, {{23, KeyCell::Caps}, {15, C}, {15, C}, {15, C}, {15, C}, {15, C}, {15, C}, {15, C},
                      {15, C}, {15, C}, {15, C}, {15, C}, {38, P}}},
    {50, 64, 58, 12, {{31, P}, {15, C}, {15, C}, {15, C}, {15, C}, {15, C}, {15, C}, {15, C}, {15, C}, {15, C},
                      {15, C}, {46, KeyCell::Enter}}},
    {66, 78, 72, 6, {{24, P}, {22, P}, {15, C}, {15, C}, {110, KeyCell::Space}, {47, P}}},
};

// The x of the first face pixel of cell `index` in `row`.
constexpr int CellLeft(const KeyboardRowLayout& row, int index) {
  int x = 1;
  for (int i = 0; i < index; ++i) x += row.cells[i].width + 1;
  return x;
}

}  // namespace content
