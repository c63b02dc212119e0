// Reading one row of a sectioned tab table (text_table.h) by column key:
// the value a row holds under a key, and numbers parsed as the C library's
// "%f" reads them in the "C" locale, whatever locale the process runs in.
#pragma once

#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "platform/types.h"

// The row's value under `key` (the first column of that exact name), or
// null when no column has the name or the row ends before it.
const String* TableRowValue(const GrowArray<String>& columns, const GrowArray<String>& values, const char* key);

// Leading blanks, one sign, digits, a fraction and an exponent: the longest
// such prefix, as "%f" reads it ("12abc" is 12). False, with *value
// untouched, when nothing parses or the result is not a finite float.
bool ParseTableFloat(const char* text, float* value);

// Reads the row's number under `key` into *value; a missing column, an empty
// value or one that does not parse leaves *value as it was. True when read.
bool ReadTableFloat(const GrowArray<String>& columns, const GrowArray<String>& values, const char* key, float* value);
