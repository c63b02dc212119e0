/*
 * Reads and writes whole files. The stdio functions open through plat::OpenFile and measure the
 * stream with StreamSize, while ReadWholeFile uses Windows file handles on a widened path. Readers
 * return the byte count or -1. The allocating readers hand back a new[] buffer with one extra byte
 * for a NUL.
 */
#include "engine/base/file_io.h"

#include <cstdio>
#include <new>

#include "platform/files.h"
#include "platform/text_convert.h"

namespace {

// Size of an open stream, or -1; leaves it at the start.
i64 StreamSize(FILE* file) {
  // The position at the end gives the size; the seek back to the start lets the caller read from
  // byte 0.
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  const i64 size = std::ftell(file);
  if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) return -1;
  return size;
}

}  // namespace

i32 FileSizeOf(const char* path) {
  if (!path) return -1;
  FILE* file = plat::OpenFile(path, "rb");
  if (!file) return -1;
  const i64 size = StreamSize(file);
  std::fclose(file);
  // A file of 2^31 bytes or more does not fit the i32 result, so it reports -1.
  return size > INT32_MAX ? -1 : static_cast<i32>(size);
}

i32 ReadFileInto(const char* path, void* buffer, i32 max) {
  if (!path || !buffer) return -1;
  FILE* file = plat::OpenFile(path, "rb");
  if (!file) return -1;
  const i64 size = StreamSize(file);
  const bool ok = size >= 0 && size <= max &&
                  std::fread(buffer, 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
  std::fclose(file);
  return ok ? static_cast<i32>(size) : -1;
}

i32 ReadFileAlloc(const char* path, char** buffer) {
  if (!path || !buffer) return -1;
  FILE* file = plat::OpenFile(path, "rb");
  if (!file) return -1;
  const i64 size = StreamSize(file);
  // The cap bounds the allocation and keeps size + 1 from wrapping. Nothrow new gives null instead
  // of throwing, which ok then treats as failure.
  char* data = size >= 0 && size <= kMaxWholeFileSize ? new (std::nothrow) char[static_cast<size_t>(size) + 1] : nullptr;
  const bool ok = data && std::fread(data, 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
  std::fclose(file);
  if (!ok) {
    delete[] data;
    return -1;
  }
  data[size] = '\0';
  *buffer = data;
  return static_cast<i32>(size);
}

i32 WriteFileFrom(const void* buffer, i32 n, const char* path) {
  if (!path || n < 0 || (n > 0 && !buffer)) return -1;
  FILE* file = plat::OpenFile(path, "wb");
  if (!file) return -1;
  const bool written = n == 0 || std::fwrite(buffer, 1, static_cast<size_t>(n), file) == static_cast<size_t>(n);
  // The stream is closed even after a short write. A failed close can mean buffered bytes never
  // reached the file, hence the separate -3.
  const bool closed = std::fclose(file) == 0;
  if (!written) return -2;
  return closed ? 0 : -3;
}

i32 ReadWholeFile(const char* path, char** buffer) {
  if (!path || !buffer) return -1;
  HANDLE file = CreateFileW(plat::Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  DWORD high = 0;
  const DWORD size = GetFileSize(file, &high);
  char* data = nullptr;
  DWORD read = 0;
  // A nonzero high word means 4 GiB or more; it is refused along with INVALID_FILE_SIZE and
  // anything above the cap.
  bool ok = size != INVALID_FILE_SIZE && high == 0 && size <= static_cast<DWORD>(kMaxWholeFileSize);
  if (ok) data = new (std::nothrow) char[static_cast<size_t>(size) + 1];
  ok = data && ReadFile(file, data, size, &read, nullptr) && read == size;
  CloseHandle(file);
  if (!ok) {
    delete[] data;
    return -1;
  }
  data[size] = '\0';
  *buffer = data;
  return static_cast<i32>(size);
}
