// BitmapFont's formatted drawing and word-wrapped text boxes.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/graphics/bitmap_font.h"

namespace {

constexpr size_t kMaxFormatLength = BitmapFont::kFormatBufferSize - 1;

// strlen bounded by limit + 1: tells "longer than limit" without walking a
// huge text.
bool LongerThan(const char* text, size_t limit) { return strnlen(text, limit + 1) > limit; }

// Position of the next "\r\n" at or after `from`, or `length` when none.
size_t FindLineBreak(const unsigned char* text, size_t from, size_t length) {
  for (size_t i = from; i + 1 < length; ++i)
    if (text[i] == '\r' && text[i + 1] == '\n') return i;
  return length;
}

}  // namespace

i32 BitmapFont::Printf(i32 x, i32 y, i32 flags, const char* format, ...) const {
  if (!HasStrip() || !format || LongerThan(format, kMaxFormatLength)) return 0;
  char buffer[kFormatBufferSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return DrawTextTo(m_target, x, y, flags, buffer);
}

i32 BitmapFont::PrintfTo(Surface* target, i32 x, i32 y, i32 flags, const char* format, ...) const {
  if (!format || LongerThan(format, kMaxFormatLength)) return 0;
  char buffer[kFormatBufferSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return DrawTextTo(target, x, y, flags, buffer);
}

i32 BitmapFont::PrintfBoxTo(Surface* target, i32 x, i32 y, i32 w, i32 h, i32 flags, const char* format,
                            ...) const {
  if (!format) return 0;
  const size_t size = std::strlen(format) + kFormatBufferSize;
  char* buffer = static_cast<char*>(std::malloc(size));
  if (!buffer) return 0;
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, size, format, args);
  va_end(args);
  const i32 lines = DrawTextBox(target, x, y, w, h, flags, buffer, nullptr, nullptr, -1);
  std::free(buffer);
  return lines;
}

i32 BitmapFont::PrintfBox(i32 x, i32 y, i32 w, i32 h, const char* format, ...) const {
  if (!HasStrip() || !format || LongerThan(format, kMaxFormatLength)) return 0;
  char buffer[kFormatBufferSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  // The formatted text is laid out as it is: a '%' it contains is drawn.
  return DrawTextBox(m_target, x, y, w, h, 0, buffer, nullptr, nullptr, -1);
}

i32 BitmapFont::GetWrappedHeight(const char* text, i32 width, i32* maxWidth) const {
  return DrawTextBox(m_target, 0, 0, width, -1, TextMeasure, text, nullptr, maxWidth, -1) * GetLineHeight();
}

// Paragraphs are the pieces between "\r\n" pairs (an empty one between two
// breaks counts, an empty one after the last break does not); words are the
// pieces between single blanks, so two blanks in a row make an empty word,
// while a blank ending the paragraph makes none (it neither wraps a line nor
// widens maxWidth). `consumed` counts the characters of the text accounted
// for: words, one per blank after them (the last one included) and two per
// paragraph break, so that text + consumed is where a following page continues.
i32 BitmapFont::DrawTextBox(Surface* target, i32 x, i32 y, i32 w, i32 h, i32 flags, const char* text,
                            const char** stop, i32* maxWidth, i32 maxChars) const {
  if (maxWidth) *maxWidth = 0;
  if (stop) *stop = text;
  if (!HasStrip() || !text || !*text) return 0;

  const unsigned char* const chars = reinterpret_cast<const unsigned char*>(text);
  const size_t length = std::strlen(text);
  const bool measureOnly = (flags & TextMeasure) != 0;
  if (!measureOnly) Report(target, x, y, flags, text, w, h);
  const bool budgeted = maxChars >= 0;
  const i32 space = GetCharWidth(' ');
  const i32 lineHeight = GetLineHeight();
  i32 cy = y;
  i32 lines = 0;
  size_t consumed = 0;
  bool stopped = false;

  size_t paraStart = 0;
  for (;;) {
    const size_t paraEnd = FindLineBreak(chars, paraStart, length);
    const bool anotherFollows = paraEnd + 2 < length;

    i32 cx = x;
    const i32 paraWidth = MeasureChars(chars + paraStart, paraEnd - paraStart);
    if (flags & TextCenter) cx -= paraWidth / 2;
    if (flags & TextRight) cx -= paraWidth;

    i32 wordsOnLine = 0;
    size_t wordStart = paraStart;
    while (true) {
      const void* blank = std::memchr(chars + wordStart, ' ', paraEnd - wordStart);
      const size_t wordEnd = blank ? static_cast<size_t>(static_cast<const unsigned char*>(blank) - chars) : paraEnd;
      const size_t wordLength = wordEnd - wordStart;
      const i32 wordWidth = MeasureChars(chars + wordStart, wordLength);

      if (w != -1 && cx + wordWidth > x + w && wordsOnLine > 0) {
        cx = x;
        cy += lineHeight;
        ++lines;
        wordsOnLine = 0;
        if (h != -1 && cy >= y + h) {
          stopped = true;
          break;
        }
      }

      if (!measureOnly) {
        size_t shown = wordLength;
        if (budgeted) {
          const size_t budget = static_cast<size_t>(maxChars);
          shown = consumed >= budget ? 0 : (consumed + wordLength > budget ? budget - consumed : wordLength);
        }
        DrawChars(target, cx, cy, chars + wordStart, shown);
      }
      cx += wordWidth;
      if (maxWidth && cx - x > *maxWidth) *maxWidth = cx - x;
      ++wordsOnLine;
      consumed += wordLength;
      cx += space;
      if (!blank) break;
      ++consumed;  // the blank after this word
      wordStart = wordEnd + 1;
      if (wordStart == paraEnd) break;
    }

    cy += lineHeight;
    ++lines;
    if (stopped) break;
    if (anotherFollows) consumed += 2;
    if (h != -1 && cy + lineHeight >= y + h) break;
    if (!anotherFollows) break;
    paraStart = paraEnd + 2;
  }

  if (stop) *stop = text + consumed;
  return lines;
}

String FitText(const BitmapFont& font, const char* text, i32 width) {
  if (!text) return String();
  if (font.GetTextWidth(text) <= width) return String(text);
  const i32 room = width - font.GetTextWidth("...");
  String out;
  i32 used = 0;
  for (const char* c = text; *c; ++c) {
    const i32 w = font.GetCharWidth(*c);
    if (used + w > room) break;
    out.AppendChar(*c);
    used += w;
  }
  if (room < 0) return String();
  out.Append("...");
  return out;
}
