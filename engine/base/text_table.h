// Sectioned tab tables (weapons.txt, land.txt): a section is its name, then
// "{", lines, "}". Inside, the blanks after "{" and then the line breaks are
// skipped; lines end at CR or LF, empty lines are skipped, and a line longer
// than kTableLineMax ends the section there. The first line names the columns,
// tab-separated; every further line is a row, its fields tab-separated in the
// same order (two tabs make an empty field).
//
// Traps the format keeps: a section is found at the FIRST occurrence of its
// name anywhere in the text (even inside another word or section), and there
// is no escape for "}": the first one after "{" ends the section.
#pragma once

#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "platform/types.h"

constexpr i32 kTableLineMax = 1024;

// Finds the section: start just past its "{", end at its "}", which is
// overwritten by NUL until RestoreSectionEnd(end) puts it back. 0; -1 when the
// name or the "{" after it is missing; -2 when no "}" follows.
i32 FindSection(char* text, const char* name, char** start, char** end);
void RestoreSectionEnd(char* end);

// Appends every line of the text to `lines` until the end of the text (0) or
// a line too long (-1); returns that last CopyLine value.
i32 SplitLines(const char* text, GrowArray<String>& lines);

// Appends the pieces between occurrences of `delimiter` (non-empty) to
// `list`, which is not emptied first: empty pieces between two delimiters are
// kept, a delimiter at the very end adds no empty piece, an empty text adds
// nothing.
void SplitText(const char* text, const char* delimiter, GrowArray<String>& list);

// FindSection, then the section's lines (the column line first) and the
// column names split from the first line. 1, or -1 when the section is not
// found; the caller restores the "}" with RestoreSectionEnd(*end).
i32 ReadTableSection(char* text, const char* name, char** start, char** end, GrowArray<String>& lines,
                     GrowArray<String>& columns);
