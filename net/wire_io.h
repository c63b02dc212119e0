// Little-endian stores for packet assembly, and the float load that goes with
// ByteCursor (engine/base/byte_cursor.h), which does every bounded read of a
// received packet.
//
// Values are written byte by byte in wire order, so the layout does not
// depend on the host's byte order or on struct padding. A store that does
// not fit writes nothing and sets a sticky failure flag, as ByteCursor does
// for reads.
#pragma once

#include <bit>
#include <cstring>
#include <limits>

#include "engine/base/byte_cursor.h"
#include "platform/types.h"

static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559, "the wire carries IEEE singles");

inline float ReadF32(ByteCursor& in) { return std::bit_cast<float>(in.ReadU32()); }

class WireWriter {
 public:
  WireWriter(u8* data, size_t size) : m_data(data), m_size(data ? size : 0) {}

  void U8(u8 v) {
    if (u8* p = Take(1)) p[0] = v;
  }
  void U16(u16 v) {
    if (u8* p = Take(2)) {
      p[0] = static_cast<u8>(v);
      p[1] = static_cast<u8>(v >> 8);
    }
  }
  void U32(u32 v) {
    if (u8* p = Take(4)) {
      p[0] = static_cast<u8>(v);
      p[1] = static_cast<u8>(v >> 8);
      p[2] = static_cast<u8>(v >> 16);
      p[3] = static_cast<u8>(v >> 24);
    }
  }
  void I16(i16 v) { U16(static_cast<u16>(v)); }
  void I32(i32 v) { U32(static_cast<u32>(v)); }
  void F32(float v) { U32(std::bit_cast<u32>(v)); }
  void Bytes(const void* src, size_t n) {
    if (u8* p = Take(n); p && n) std::memcpy(p, src, n);
  }
  void Zero(size_t n) {
    if (u8* p = Take(n); p && n) std::memset(p, 0, n);
  }

  size_t Position() const { return m_pos; }
  bool Failed() const { return m_failed; }

 private:
  u8* Take(size_t n) {
    if (m_failed || n > m_size - m_pos) {
      m_failed = true;
      return nullptr;
    }
    u8* p = m_data + m_pos;
    m_pos += n;
    return p;
  }

  u8* m_data;
  size_t m_size;
  size_t m_pos = 0;
  bool m_failed = false;
};
