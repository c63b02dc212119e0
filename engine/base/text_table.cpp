/*
 * Reads sectioned tab tables from writable text. FindSection isolates a section by turning its "}"
 * into a NUL. SplitLines turns the bounded text into String lines through CopyLine, and SplitText
 * splits the first line into column names. ReadTableSection runs these in order and leaves the NUL
 * in place, so the caller must call RestoreSectionEnd afterwards.
 */
#include "engine/base/text_table.h"

#include <cstring>

#include "engine/base/text_scan.h"

i32 FindSection(char* text, const char* name, char** start, char** end) {
  if (!text || !name) return -1;
  char* at = std::strstr(text, name);
  if (!at) return -1;
  // The "{" is searched after the name, so text between the name and the brace is passed over.
  char* open = std::strchr(at + std::strlen(name), '{');
  if (!open) return -1;
  char* close = std::strchr(open + 1, '}');
  if (!close) return -2;
  *close = '\0';
  *start = open + 1;
  *end = close;
  return 0;
}

void RestoreSectionEnd(char* end) {
  if (end) *end = '}';
}

i32 SplitLines(const char* text, GrowArray<String>& lines) {
  char line[kTableLineMax + 1];
  const char* p = text;
  for (;;) {
    const i32 n = CopyLine(p, line, kTableLineMax);
    // 0 comes at the terminating NUL (for a section, the one put at its "}"); -1 comes from a line
    // that is too long. Either ends the split.
    if (n <= 0) return n;
    lines.Add(String(line, static_cast<u32>(n)));
    p += n;
    // Skipping every break here also skips empty lines, since CR LF LF reads as one run.
    SkipLineBreaks(p);
  }
}

void SplitText(const char* text, const char* delimiter, GrowArray<String>& list) {
  if (!text || !delimiter || !*delimiter) return;
  const size_t step = std::strlen(delimiter);
  const char* piece = text;
  while (const char* found = std::strstr(piece, delimiter)) {
    list.Add(String(piece, static_cast<u32>(found - piece)));
    piece = found + step;
  }
  // A trailing delimiter leaves piece on the NUL: "a,b," gives "a" and "b", and no empty third
  // piece.
  if (*piece != '\0') list.Add(String(piece));
}

i32 ReadTableSection(char* text, const char* name, char** start, char** end, GrowArray<String>& lines,
                     GrowArray<String>& columns) {
  if (FindSection(text, name, start, end) != 0) return -1;
  const char* p = *start;
  SkipBlanks(p);
  SkipLineBreaks(p);
  SplitLines(p, lines);
  if (lines.m_count > 0) SplitText(lines.m_data[0].CStr(), "\t", columns);
  return 1;
}
