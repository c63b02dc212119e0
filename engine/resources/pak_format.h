// The data.pak format, shared by the reader (PakDirectory) and the writer
// tool, so the two cannot drift apart.
//
// Little-endian. A 5-byte header: the entry count (signed 32-bit) and a flag
// byte (the writer stores 1; the reader ignores it, 0 reads the same). Then
// the directory, one entry after another: the name's bytes each stored
// complemented, a terminating 0 stored as is, then the member's size and its
// offset from the start of the file (u32 each, all four bytes complemented).
// Member data lie anywhere at their offsets. Names are paths relative to the
// data root with '\' separators, matched case-sensitively; a name byte 0xFF
// cannot be stored (its complement would end the name), nor can 0.
//
// Entries are ordered by name length, then by the C comparison of the name
// bytes: the reader sorts into that order and searches it; the writer stores
// it so its output is reproducible.
#pragma once

#include <cstring>

#include "platform/types.h"

constexpr u32 kPakHeaderSize = 5;
constexpr u8 kPakFlagComplemented = 1;
// Size and offset after each name's terminator.
constexpr u32 kPakEntryNumbersSize = 8;
// The smallest possible entry: an empty name's terminator and the numbers.
constexpr u32 kPakMinEntrySize = 1 + kPakEntryNumbersSize;
// Longest name the reader accepts; a longer one marks the directory damaged.
constexpr u32 kPakMaxReadNameLength = 1023;
// Longest name the writer stores: a program path must still fit MAX_PATH.
constexpr u32 kPakMaxWriteNameLength = 259;

constexpr u8 PakComplement(u8 b) { return static_cast<u8>(~b); }
constexpr u32 PakComplement(u32 v) { return ~v; }
constexpr bool PakNameByteStorable(u8 b) { return b != 0x00 && b != 0xFF; }

// The directory order: shorter names first, equal lengths by strcmp.
inline int PakCompareNames(const char* a, u32 lengthA, const char* b, u32 lengthB) {
  if (lengthA != lengthB) return lengthA < lengthB ? -1 : 1;
  return lengthA == 0 ? 0 : std::strcmp(a, b);
}
