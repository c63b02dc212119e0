/*
 * Turns a tap into a key by reading the keyboard picture itself. HitTest finds the row from the
 * fixed row height, KeyboardKeyAt finds the key number on that row's scan line, and the current
 * layer's row text gives the character. The caps key flips m_shift, which also picks the picture
 * Draw blits, so the placement corner must match where that picture is drawn for taps to line up.
 */
#include "engine/widgets/on_screen_keyboard.h"

#include "engine/graphics/surface.h"

const char* const KeyboardRows[2][kKeyboardRowCount] = {
    {" 1234567890-=", " qwertyuiop[]", " asdfghjkl;'", " zxcvbnm,./", "  `\\     "},
    {" !@#$%^&*()_+", " QWERTYUIOP{}", " ASDFGHJKL:\"", " ZXCVBNM<>?", "  ~|     "},
};

const i32 kKeyboardScanLines[kKeyboardRowCount] = {1, 18, 34, 50, 66};

namespace {

// The keys of each row that type a character of KeyboardRows.
struct KeyRange {
  i32 first, last;
};
// Keys outside a row's range type nothing unless HitTest has mapped them before this check; in the
// bottom row, keys 2 to 4 index its text directly.
constexpr KeyRange kTypingKeys[kKeyboardRowCount] = {{1, 12}, {1, 12}, {1, 11}, {1, 10}, {2, 4}};

}  // namespace

void OnScreenKeyboard::SetPlacement(i32 x, i32 y, i32 w, i32 h) {
  m_x = x;
  m_y = y;
  m_width = w;
  m_height = h;
}

void OnScreenKeyboard::Draw(Surface* target, const Surface* lowerBitmap, const Surface* upperBitmap) const {
  const Surface* bitmap = m_shift ? upperBitmap : lowerBitmap;
  if (target && bitmap) target->Blit(*bitmap, m_x, m_y);
}

i32 KeyboardKeyAt(const Surface& bitmap, i32 scanY, i32 x, i32 step) {
  if (!bitmap.pixels || step < 1 || scanY < 0 || scanY >= bitmap.height || x < 0 || x >= bitmap.width) return -1;
  const u16* line = bitmap.pixels + static_cast<i64>(scanY) * bitmap.width;
  const i32 width = bitmap.width;
  // Edges: 0, each black pixel reached by stepping on from the last edge,
  // and the width. Key k lies strictly between edge k and edge k + 1.
  i32 edge = 0;
  // Traced with step 1 and black pixels at 5 and 9: key 0 spans x 1 to 4 and key 1 spans x 6 to 8,
  // while x 0 and x 5 stop at the x <= next check.
  for (i32 key = 0;; ++key) {
    i32 next = edge + step;
    while (next < width && line[next] != 0) next += step;
    if (next > width) next = width;
    if (x > edge && x < next) return key;
    // Once x is at or before the edge just found, no later key can hold it.
    if (x <= next || next >= width) return -1;
    edge = next;
  }
}

i32 OnScreenKeyboard::HitTest(i32 x, i32 y, const Surface* bitmap, i32 scale) {
  if (!bitmap || !bitmap->pixels || scale < 1) return -1;
  const i64 rx = i64{x} - m_x;
  const i64 ry = i64{y} - m_y;
  if (rx < 0 || ry < 0 || rx >= bitmap->width || ry >= bitmap->height) return -1;
  // Done in i64 so that a large scale cannot overflow the row height.
  const i64 row = ry / (i64{kKeyboardRowHeight} * scale);
  if (row >= kKeyboardRowCount) return -1;
  const i64 scanY = i64{kKeyboardScanLines[row]} * scale;
  if (scanY >= bitmap->height) return -1;
  const i32 key = KeyboardKeyAt(*bitmap, static_cast<i32>(scanY), static_cast<i32>(rx), scale);
  if (key < 0) return -1;

  if (row == 2 && key == 0) {
    m_shift = m_shift ? 0 : 1;
    return -1;
  }
  if (row == 0 && key == 13) return kKeyboardBackspace;
  if (row == 3 && key >= 11) return kKeyboardEnter;
  const KeyRange range = kTypingKeys[row];
  if (key < range.first || key > range.last) return -1;
  // The cast keeps characters above 127 positive, so they stay apart from -1.
  return static_cast<unsigned char>(KeyboardRows[m_shift ? 1 : 0][row][key]);
}
