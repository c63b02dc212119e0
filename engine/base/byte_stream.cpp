#include "engine/base/byte_stream.h"

#include <cstring>

void ByteStream::InitCount() {
  m_reading = 0;
  m_countOnly = 1;
  m_start = m_cursor = nullptr;
  m_remaining = 0;
  m_total = 0;
}

void ByteStream::InitBuffer(void* buffer, u32 size, bool reading) {
  m_reading = reading ? 1 : 0;
  m_countOnly = 0;
  m_start = m_cursor = static_cast<u8*>(buffer);
  m_remaining = buffer ? size : 0;
  m_total = 0;
}

i32 ByteStream::Transfer(void* field, u32 n) {
  if (n > kMaxTransfer) return -1;
  if (m_countOnly) {
    if (n > 0xFFFFFFFFu - m_total) return -1;
    m_total += n;
    return static_cast<i32>(n);
  }
  if (n > m_remaining) return -1;
  if (n == 0) return 0;
  if (!field) return -1;
  if (m_reading) {
    std::memcpy(field, m_cursor, n);
  } else {
    std::memcpy(m_cursor, field, n);
  }
  m_cursor += n;
  m_remaining -= n;
  m_total += n;
  return static_cast<i32>(n);
}

i32 ByteStream::XorWithFirstByte(ByteStream& stream) {
  if (stream.m_countOnly || !stream.m_start || stream.m_total < 2) return 0;
  const u8 key = stream.m_start[0];
  for (u32 i = 1; i < stream.m_total; ++i) stream.m_start[i] ^= key;
  return 0;
}
