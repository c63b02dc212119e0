/*
 * Copies, reads and cleans packet text with a bound on every copy. Each copy stops at a limit
 * below the buffer size and zero-fills the rest, so its result is always NUL-terminated. Names are
 * reduced to printable characters without blanks.
 */
#include "net/wire_text.h"

#include <algorithm>
#include <cstring>

namespace {

bool Printable(u8 c) { return c >= 32 && c <= 126; }

}  // namespace

void CopyWireText(char* field, size_t capacity, const char* text, size_t maxChars) {
  if (!field || capacity == 0) return;
  const size_t limit = std::min(maxChars, capacity - 1);
  size_t n = 0;
  if (text)
    while (n < limit && text[n] != '\0') ++n;
  if (n) std::memcpy(field, text, n);
  std::memset(field + n, 0, capacity - n);
}

void ReadWireText(const u8* field, size_t fieldBytes, size_t maxChars, char* out, size_t capacity) {
  if (!out || capacity == 0) return;
  // Capacity - 1 keeps room for the NUL, and fieldBytes keeps the scan inside a raw field that
  // holds no NUL.
  const size_t limit = std::min({maxChars, fieldBytes, capacity - 1});
  size_t n = 0;
  while (n < limit && field[n] != 0) ++n;
  if (n) std::memcpy(out, field, n);
  std::memset(out + n, 0, capacity - n);
}

void SanitizeName(char* buffer, size_t n) {
  if (!buffer || n == 0) return;
  for (size_t i = 0; i + 1 < n; ++i)
    if (!Printable(static_cast<u8>(buffer[i]))) buffer[i] = ' ';
  // The forced NUL stops the compaction loop below inside the buffer.
  buffer[n - 1] = '\0';
  size_t kept = 0;
  for (size_t i = 0; buffer[i] != '\0'; ++i)
    if (buffer[i] != ' ') buffer[kept++] = buffer[i];
  buffer[kept] = '\0';
  if (kept == 0) CopyWireText(buffer, n, "Player", n - 1);
}

void SanitizeChat(char* text) {
  if (!text) return;
  for (; *text; ++text)
    if (!Printable(static_cast<u8>(*text))) *text = ' ';
}
