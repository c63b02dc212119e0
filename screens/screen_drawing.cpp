/*
 * Implements the shared screen helpers: striped line bands, a centred button row that shrinks to
 * fit the screen, word-wrapped centred text that can also just count its lines, optional image
 * lookup in the image cache, and name cleaning for display.
 */
#include "screens/screen_drawing.h"

#include <algorithm>

#include "engine/graphics/bitmap_font.h"
#include "engine/graphics/surface.h"
#include "engine/resources/resource_factories.h"

void DrawLineBand(Surface& target, i32 x0, i32 y0, i32 x1, i32 y1, u16 color, u8 even, u8 odd) {
  // Parity is taken from y0, not from the screen's row numbers.
  for (i32 y = y0; y < y1; ++y) target.DrawHLine(y, x0, x1, color, ((y - y0) & 1) ? odd : even);
}

void LayOutButtonRow(i32 screenWidth, i32 count, i32 width, i32 pitch, i32 margin, i32 top, i32 height, Rect* out) {
  if (count <= 0) return;
  // Worked case: screen 200, count 4, width 50, pitch 54, margin 0. The row is 212, which is too
  // wide. The gap becomes max(2, 0) = 2, the width becomes min(50, 194 / 4) = 48, the row becomes
  // 198, and left is 1.
  i32 gap = pitch - width;
  i32 row = (count - 1) * pitch + width;
  const i32 room = screenWidth - 2 * margin;
  if (row > room) {
    // The gaps give way first, down to 2 pixels; then the buttons.
    if (count > 1) gap = std::max(std::min(gap, 2), (room - count * width) / (count - 1));
    width = std::max(1, std::min(width, (room - (count - 1) * gap) / count));
    pitch = width + gap;
    row = (count - 1) * pitch + width;
  }
  const i32 left = (screenWidth - row) / 2;
  for (i32 i = 0; i < count; ++i) out[i] = Rect{left + i * pitch, top, left + i * pitch + width, top + height};
}

i32 DrawCentredLines(Surface* target, const BitmapFont& font, i32 cx, i32 y, i32 width, const char* text) {
  // Null or empty text draws nothing and returns 0 lines.
  if (!text || !*text) return 0;
  i32 lines = 0;
  String line;
  const auto flush = [&] {
    if (target) font.DrawTextTo(target, cx, y + lines * font.GetLineHeight(), TextCenter, line.CStr());
    ++lines;
    line = String();
  };
  const char* word = text;
  while (*word) {
    const char* end = word;
    while (*end && *end != ' ') ++end;
    String candidate = line;
    if (candidate.Length() > 0) candidate.AppendChar(' ');
    candidate.Append(String(word, static_cast<u32>(end - word)).CStr());
    // A word starts a new line only when the current line already has words, so a word too wide
    // for `width` still gets a line of its own.
    if (line.Length() > 0 && font.GetTextWidth(candidate.CStr()) > width) {
      flush();
      candidate = String(word, static_cast<u32>(end - word));
    }
    line = candidate;
    // Steps past exactly one space. The end of the text stops the loop.
    word = *end ? end + 1 : end;
  }
  if (line.Length() > 0) flush();
  return lines;
}

Surface* FindOptionalImage(const char* name, const char* pakPath) {
  void* handle = nullptr;
  // A null name or a failed cache acquire both give null. The cache's handle is taken to be a
  // Surface.
  if (!name || FAILED(g_imageCache.Acquire(String(name), &handle, pakPath))) return nullptr;
  return static_cast<Surface*>(handle);
}

String ShowableName(const char* name, i32 maxLength) {
  String out;
  if (!name) return out;
  // Stops at the terminator or after maxLength characters, whichever comes first.
  for (i32 i = 0; name[i] && i < maxLength; ++i) {
    const char c = name[i];
    out.AppendChar(c >= 32 && c <= 126 ? c : '?');
  }
  return out;
}
