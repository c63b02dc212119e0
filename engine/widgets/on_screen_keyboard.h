// OnScreenKeyboard: turns stylus taps on a keyboard picture into characters,
// for devices without a keyboard.
//
// The picture alone defines the keys: rows are 17 pixels high (34 at scale 2)
// and the keys of a row lie between the black (0x0000) pixels of one scan
// line per row (y = 1, 18, 34, 50, 66, times the scale), stepped through at
// the scale. A separator must be one step wide on its scan line: two black
// steps in a row make an empty key that shifts the rest of the row's
// numbering. Key k of a row types KeyboardRows[layer][row][k] for the keys
// in range; row 2 key 0 is the caps key, row 0 key 13 Backspace (8), row 3
// key 11 and beyond Enter (13).
//
// Both layers' pictures must share one key geometry: hit-testing reads
// whichever picture is passed in. A picture too small for a scan line, a
// scale below 1 or a tap outside the picture types nothing (-1).
#pragma once

#include "platform/types.h"

class Surface;

constexpr i32 kKeyboardRowCount = 5;
constexpr i32 kKeyboardRowHeight = 17;
constexpr i32 kKeyboardBackspace = 8;
constexpr i32 kKeyboardEnter = 13;

// The characters of each row by key number, lower layer then upper layer.
extern const char* const KeyboardRows[2][kKeyboardRowCount];
// The scan line of each row at scale 1.
extern const i32 kKeyboardScanLines[kKeyboardRowCount];

class OnScreenKeyboard {
 public:
  void SetPlacement(i32 x, i32 y, i32 w, i32 h);
  // The picture of the current layer, opaque, at the placement's corner.
  void Draw(Surface* target, const Surface* lowerBitmap, const Surface* upperBitmap) const;
  // The character typed, 8 (Backspace), 13 (Enter), or -1. A tap on the caps
  // key flips m_shift and types nothing.
  i32 HitTest(i32 x, i32 y, const Surface* bitmap, i32 scale);

  u8 m_shift = 1;  // 1: the upper-case layer is shown and typed
  i32 m_x = 0;
  i32 m_y = 0;
  i32 m_width = 0;
  i32 m_height = 0;
};

// The number of the key containing x on the picture's scan line y (keys lie
// strictly between separators), or -1 when x is on a separator or outside.
i32 KeyboardKeyAt(const Surface& bitmap, i32 scanY, i32 x, i32 step);
