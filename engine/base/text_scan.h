// Scanning NUL-terminated narrow text held in memory: lines, blanks and
// searches that the table, key-value and chat-text readers are built from.
//
// Blanks are space and tab; line breaks are CR and LF. Bytes 128-255 are
// ordinary characters. Null texts are accepted where noted.
#pragma once

#include "platform/types.h"

// Copies the characters up to the first NUL, CR or LF into dst and
// terminates it; returns the count. -1 when more than `max` characters come
// before the end of the line: dst then holds `max` characters and no
// terminator. dst must hold max + 1 bytes.
i32 CopyLine(const char* src, char* dst, i32 max);

// Just past the first occurrence of needle, or null (also for null inputs).
const char* FindAfter(const char* text, const char* needle);

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
inline bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }
// Advance p over spaces and tabs, over CRs and LFs, or to the start of the
// next line (past its line breaks).
void SkipBlanks(const char*& p);
void SkipLineBreaks(const char*& p);
void SkipLine(const char*& p);

// Replaces trailing spaces and tabs by NUL, never going before the start.
void TrimRight(char* text);
// Replaces every `from` by `to`; returns how many (0 for null or empty text).
i32 ReplaceChar(char* text, char from, char to);
