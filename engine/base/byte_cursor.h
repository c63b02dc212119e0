// ByteCursor: a bounded little-endian reader over bytes held in memory.
//
// Every reader of outside bytes (data.pak's directory, BMP and TGA headers and
// pixels, the JPEG memory source, key-binding streams) goes through it, so no
// header value can make a read run past the end of its input. A read that does
// not fit returns 0 (or copies nothing), leaves the position where it was and
// sets a sticky failure flag; every later read then fails too. Callers do a
// group of reads and check Failed() once:
//
//   ByteCursor in(data, size);
//   u32 count = in.ReadU32();
//   u8 flag = in.ReadU8();
//   if (in.Failed()) return E_FAIL;
//
// The cursor does not own the bytes; they must outlive it.
#pragma once

#include <cstring>

#include "platform/types.h"

class ByteCursor {
 public:
  ByteCursor(const void* data, size_t size)
      : m_data(static_cast<const u8*>(data)), m_size(data ? size : 0) {}

  u8 ReadU8() {
    const u8* p = Take(1);
    return p ? p[0] : 0;
  }
  u16 ReadU16() {
    const u8* p = Take(2);
    return p ? static_cast<u16>(p[0] | (p[1] << 8)) : 0;
  }
  u32 ReadU32() {
    const u8* p = Take(4);
    return p ? static_cast<u32>(p[0]) | (static_cast<u32>(p[1]) << 8) | (static_cast<u32>(p[2]) << 16) |
                   (static_cast<u32>(p[3]) << 24)
             : 0;
  }
  i16 ReadI16() { return static_cast<i16>(ReadU16()); }
  i32 ReadI32() { return static_cast<i32>(ReadU32()); }

  // Copies n bytes to dst, or nothing (and fails) when fewer remain.
  bool ReadBytes(void* dst, size_t n) {
    const u8* p = Take(n);
    if (p && n) std::memcpy(dst, p, n);
    return p != nullptr;
  }
  // The next n bytes in place, advancing past them; null (and failed) when
  // fewer remain.
  const u8* Take(size_t n) {
    if (m_failed || n > m_size - m_pos) {
      m_failed = true;
      return nullptr;
    }
    const u8* p = m_data + m_pos;
    m_pos += n;
    return p;
  }
  bool Skip(size_t n) { return Take(n) != nullptr; }
  // Moves to an absolute position inside the input (the end included).
  bool Seek(size_t position) {
    if (m_failed || position > m_size) {
      m_failed = true;
      return false;
    }
    m_pos = position;
    return true;
  }

  size_t Position() const { return m_pos; }
  size_t Size() const { return m_size; }
  size_t Remaining() const { return m_failed ? 0 : m_size - m_pos; }
  bool Failed() const { return m_failed; }

 private:
  const u8* m_data;
  size_t m_size;
  size_t m_pos = 0;
  bool m_failed = false;
};
