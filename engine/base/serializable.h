// Serializable: an object that stores itself in a file through its one
// Serialize operation (see byte_stream.h), loaded and saved through a
// memory-mapped view of the file, or through a heap buffer where no mapping
// can be made.
//
// Saving never destroys the stored file: the new bytes go to "<path>.tmp" in
// the same folder, which replaces the file only once it is complete. A save
// that fails, or a crash during one, leaves the old file as it was (and at
// worst a stale .tmp, which the next save overwrites).
//
// Loading asks for read access alone, so a file the user may read but not
// write still loads. Whether a save may then replace it is the caller's
// question to ask first (CheckStoredFile): a save replaces the file by name,
// which its folder allows even where the file itself refuses writing.
//
// Files are at most 4 GiB - 1 bytes; paths at most MAX_PATH - 5 characters
// (room for ".tmp").
#pragma once

#include "platform/types.h"

class ByteStream;

// File results of Load and Save; any other result is the one Serialize gave.
enum SerializeFileResult : i32 {
  SerializeOpenFailed = -11,  // the file cannot be opened or created
  SerializeIoFailed = -12,    // reading or writing failed; also an empty file
  SerializeNoView = -13,      // no view of the file mapping can be made
};

// What a save could do to the file at a path, as the file system stands.
enum class StoredFileAccess : i32 {
  Missing,         // nothing there: a save creates it
  Replaceable,     // there, and both the file and its folder may be written
  FileReadOnly,    // there, but the user may not write the file
  FolderReadOnly,  // there, but its folder refuses the new file a save makes
  Unreachable,     // something may be there, but it cannot even be looked at
};
StoredFileAccess CheckStoredFile(const char* path);

class Serializable {
 public:
  virtual ~Serializable() = default;
  // The number of bytes moved, or a negative value on failure.
  virtual i32 Serialize(ByteStream& stream);

  // The bytes Serialize would write, or 0 when it fails.
  u32 GetSerializedSize();
  // Paths are narrow program paths.
  i32 Load(const char* path);
  i32 Save(const char* path);
};
