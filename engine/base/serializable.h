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
