/*
 * Implements the three modes of ByteStream. Counting only grows m_total. The buffer modes copy
 * through m_cursor and shrink m_remaining. Transfer checks every limit before it touches memory,
 * so a failed transfer moves nothing. TransferString reads by scanning for the NUL and commits the
 * cursor only after the String is built. XorWithFirstByte works over the m_total bytes moved so
 * far, starting at m_start.
 */
#include "engine/base/byte_stream.h"

#include <cstring>
#include <utility>

#include "engine/base/string.h"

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
    // The total is a u32, so the count is refused rather than wrapped. For example, a total of
    // 0xFFFFFFF0 plus 0x20 bytes gives -1.
    if (n > 0xFFFFFFFFu - m_total) return -1;
    m_total += n;
    return static_cast<i32>(n);
  }
  if (n > m_remaining) return -1;
  // An empty transfer succeeds before the null check, so a null field with n 0 returns 0.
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

i32 ByteStream::TransferString(String& s) {
  if (!m_reading) {
    if (s.Length() == 0) {
      u8 nul = 0;
      return Transfer(&nul, 1);
    }
    if (s.Length() >= kMaxTransfer) return -1;
    return Transfer(s.Chars(), s.Length() + 1);
  }
  // A counting stream has no bytes to scan, so a string read there always fails.
  if (m_countOnly || m_remaining == 0) return -1;
  // The whole text at once: a String grows by exact reallocation, so adding
  // byte by byte would copy the text once per character.
  const u8* nul = static_cast<const u8*>(std::memchr(m_cursor, 0, m_remaining));
  // Cut before its NUL: nothing moves and `s` keeps what it held.
  if (!nul) return -1;
  const u32 length = static_cast<u32>(nul - m_cursor);
  if (length >= kMaxTransfer) return -1;
  String text;
  if (length > 0) {
    text.Assign(reinterpret_cast<const char*>(m_cursor), length);
    // Assign returning a length other than the one asked is taken as a failed allocation.
    if (text.Length() != length) return E_OUTOFMEMORY;
  }
  // `s` changes only here, after the text is built, so every earlier return leaves it untouched.
  s = std::move(text);
  m_cursor += length + 1;
  m_remaining -= length + 1;
  m_total += length + 1;
  return static_cast<i32>(length + 1);
}

i32 ByteStream::XorWithFirstByte(ByteStream& stream) {
  // The key is the first byte itself and stays as it is. With key 0x5A, a later 0x5A becomes 0 and
  // 0x00 becomes 0x5A.
  if (stream.m_countOnly || !stream.m_start || stream.m_total < 2) return 0;
  const u8 key = stream.m_start[0];
  for (u32 i = 1; i < stream.m_total; ++i) stream.m_start[i] ^= key;
  return 0;
}
