// Whole-file reads and writes on narrow program paths ('\' separators; the
// platform layer maps them to the host's file system).
//
// Files read into a new buffer are limited to kMaxWholeFileSize: a size taken
// from the file system is outside input (ReadWholeFile reads what the master
// server sent), and the "+ 1" for the terminator must not wrap. Buffers from
// ReadFileAlloc and ReadWholeFile are new[] arrays the caller deletes with
// delete[]; they hold the bytes and a terminating NUL.
#pragma once

#include "platform/types.h"

constexpr i32 kMaxWholeFileSize = 64 * 1024 * 1024;

// Size in bytes, or -1 (null path, cannot open, seek or tell failed, or 2 GiB
// and more).
i32 FileSizeOf(const char* path);
// Reads the whole file into buffer (not terminated); its size, or -1 when it
// is missing, unreadable or larger than max.
i32 ReadFileInto(const char* path, void* buffer, i32 max);
// A new NUL-terminated buffer with the file; its size, or -1.
i32 ReadFileAlloc(const char* path, char** buffer);
// 0; -1 cannot open for writing; -2 short write; -3 close failed.
i32 WriteFileFrom(const void* buffer, i32 n, const char* path);
// As ReadFileAlloc, through the platform's file handles (read access,
// sharing read and write); -1 also when the buffer cannot be allocated.
i32 ReadWholeFile(const char* path, char** buffer);
