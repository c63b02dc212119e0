/*
 * Scans NUL-terminated text byte by byte with the IsBlank and IsLineBreak tests. The Skip
 * functions move the caller's pointer in place, so a reader can chain them: SkipLine moves to the
 * end of a line and then over its breaks.
 */
#include "engine/base/text_scan.h"

#include <cstring>

i32 CopyLine(const char* src, char* dst, i32 max) {
  i32 n = 0;
  while (src[n] != '\0' && !IsLineBreak(src[n])) {
    // The check comes before the copy: with max = 3 and "abcd", three bytes are copied and the
    // fourth gives -1.
    if (n >= max) return -1;
    dst[n] = src[n];
    ++n;
  }
  dst[n] = '\0';
  return n;
}

const char* FindAfter(const char* text, const char* needle) {
  if (!text || !needle) return nullptr;
  const char* found = std::strstr(text, needle);
  return found ? found + std::strlen(needle) : nullptr;
}

void SkipBlanks(const char*& p) {
  while (IsBlank(*p)) ++p;
}

void SkipLineBreaks(const char*& p) {
  while (IsLineBreak(*p)) ++p;
}

void SkipLine(const char*& p) {
  while (*p != '\0' && !IsLineBreak(*p)) ++p;
  SkipLineBreaks(p);
}

void TrimRight(char* text) {
  if (!text) return;
  size_t n = std::strlen(text);
  while (n > 0 && IsBlank(text[n - 1])) text[--n] = '\0';
}

i32 ReplaceChar(char* text, char from, char to) {
  if (!text) return 0;
  i32 count = 0;
  for (char* p = text; *p != '\0'; ++p) {
    if (*p == from) {
      *p = to;
      ++count;
    }
  }
  return count;
}
