// Paths of the program's own files, built from its folder, and small path
// edits. Paths are narrow Windows-style program paths ('\' separators, the
// folder of the program ending in '\'); the platform layer maps them to the
// host's file system. Names from tables, peers or servers never become paths.
#pragma once

#include "engine/base/string.h"
#include "platform/types.h"

// The program's folder, ending in '\'; empty when it is not available.
String GetProgramDirectory();
// With asIs, `name` unchanged; otherwise the program's folder followed by
// `name` (empty when the folder is not available).
void MakeProgramPath(String& out, const char* name, bool asIs);
// The program's folder, then `subPath` and '\' when one is given, creating
// each missing folder level of the sub-path. A static buffer overwritten by
// the next call; null when a level cannot be created or the path is too long.
// The first argument is not used.
const wchar_t* GetProfileDirectory(void* unused, const wchar_t* subPath);

// Size of the FileNameOfPath buffer.
constexpr u32 kFileNameMax = MAX_PATH;
// The last component of `path` with the separator in front of it (the last
// '\', else the last '/'), or the whole path when it has none, into dst
// (kFileNameMax bytes, zero-filled first; at most kFileNameMax - 1 characters).
void FileNameOfPath(const char* path, char* dst);
// Cuts the text at its last '.'.
void StripExtension(char* text);
// Removes a first character '\' or '/'.
void StripLeadingSlash(char* text);
// True when something exists at the path.
bool FileExists(const char* path);

// Finds the first free numbered name first + second + number + extension,
// the number zero-padded to `digits` (numbers 0 .. 10^digits - 1; 0 .. 9 when
// digits is 1 or less; digits above 9 count as 9). A name counts as free when
// it cannot be opened for reading. 1 with the name in dst (MAX_PATH bytes),
// 0 when every number is taken or the name does not fit.
i32 MakeUnusedFileName(const char* first, const char* second, const char* extension, i32 digits, char* dst);

// Conversions through the platform, whole string, no flags; dst gets an empty
// string first and is returned. Callers pass code page 0.
wchar_t* MultiByteToWideBuffer(wchar_t* dst, const char* text, i32 maxChars, UINT codePage);
char* WideToMultiByteBuffer(char* dst, const wchar_t* text, i32 maxBytes, UINT codePage);
