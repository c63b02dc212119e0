// PakArchive: the reader of data.pak (format in pak_format.h). Opening reads
// and checks the whole directory, sorts it for binary search, and keeps the
// file open for member reads.
//
// The directory is outside input (a mod's or a damaged data.pak): every read
// is bounded by the file's size. A count that the file cannot hold, a name
// without its terminator or longer than kPakMaxReadNameLength, a file ending
// inside the directory, a name holding a byte 0 (stored as 0xFF), or a
// member reaching past the end of the file marks the archive damaged
// (kPakDamaged) and nothing of it is kept.
#pragma once

#include <cstdio>

#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "platform/types.h"

// Status of opening the archive (g_pakstatus).
constexpr i32 kPakOpened = 1;
constexpr i32 kPakNoPath = -1;
constexpr i32 kPakBadExtension = -2;  // neither ".pak" nor ".dat" in the path
constexpr i32 kPakCannotOpen = -3;
constexpr i32 kPakOutOfMemory = -4;
constexpr i32 kPakCannotReopen = -5;  // the second open, for member reads
constexpr i32 kPakDamaged = -6;

struct PakEntry {
  String name;
  u32 size = 0;
  u32 offset = 0;
};

class PakDirectory {
 public:
  PakDirectory() { m_entries.m_growBy = 1; }

  // Reads, checks and sorts the directory of the file at `path`: kPakOpened
  // or a negative status, the directory then empty.
  i32 Read(const char* path);
  // The same for an archive held in memory (size = the whole file).
  i32 ReadFromMemory(const u8* data, size_t size);
  // Finds `name` (null counts as ""); its size, offset and index go out.
  bool Find(const char* name, u32* size, u32* offset, i32* index) const;
  void Clear();

  i32 Count() const { return m_entries.m_count; }
  const PakEntry& Entry(i32 index) const { return m_entries.m_data[index]; }

 private:
  i32 Parse(const u8* data, size_t available, u64 fileSize);
  void Sort();

  GrowArray<PakEntry> m_entries;
  u8 m_complemented = 1;  // names and numbers are stored complemented; set from construction on
  u8 m_sorted = 0;
};

class PakArchive {
 public:
  PakArchive() = default;
  ~PakArchive() { Close(); }
  PakArchive(const PakArchive&) = delete;
  PakArchive& operator=(const PakArchive&) = delete;

  // Reads the directory, then opens the file again for member reads; the
  // status goes to g_pakstatus. A failed open leaves the archive closed.
  bool Open(const char* path);
  // Closes the file and empties the path and the directory; 0.
  i32 Close();

  bool IsOpen() const { return m_file != nullptr; }
  FILE* File() const { return m_file; }
  const PakDirectory& Directory() const { return m_directory; }
  const String& Path() const { return m_path; }

 private:
  FILE* m_file = nullptr;
  PakDirectory m_directory;
  String m_path;
};

// The status of the last PakArchive::Open (kPakOpened or negative); the game
// logs it when weapons.txt cannot be loaded.
extern i32 g_pakstatus;
