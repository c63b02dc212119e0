// Key-value text: "key<blanks>value" lines, as in the master server's
// replies and the game's small text settings.
//
// A key counts only where a blank follows it; an occurrence glued to more
// text ("Results") is skipped and the search goes on. The key itself may end
// a longer word ("XResult 1" matches "Result"). The value runs from the first
// non-blank after the key to the end of its line (CR or LF), trimmed on the
// right. Numbers are parsed with range checks: text that is not a number, or
// out of the type's range, is an error rather than undefined behaviour.
#pragma once

#include "engine/base/string.h"
#include "platform/types.h"

// Buffer size of the Read* helpers: values of 255 characters fit.
constexpr i32 kConfigValueMax = 256;

// Copies the value of `key` into dst (max bytes) and returns its length;
// -1 when the key is missing, -2 when the value does not fit (length >= max;
// dst is then left empty).
i32 FindConfigValue(const char* text, const char* key, char* dst, i32 max);

// 1 read, -1 missing, -2 too long, -3 not a number; the target is untouched
// unless 1. Leading blanks and trailing text after the number are ignored,
// as a "%d" / "%f" scan would.
i32 ReadConfigInt(const char* text, const char* key, i32* value);
i32 ReadConfigFloat(const char* text, const char* key, float* value);
// The value into `value`; missing or too long leaves it unchanged. Returns
// FindConfigValue's result.
i32 ReadConfigString(const char* text, const char* key, String& value);

// The whole text as a number: 1 read, 0 not a number (or out of range);
// the target is untouched unless 1.
i32 ParseInt(const char* text, i32* value);
i32 ParseFloat(const char* text, float* value);
