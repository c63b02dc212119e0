// ByteStream: one object's persistent fields, described once in its Serialize,
// moved in one of three directions: counted (nothing is copied, only the total
// grows), written into a buffer, or read back from one.
//
// The bytes are raw, in the machine's (little-endian) order, one field after
// the other with no header, padding or alignment. The stream never owns its
// buffer. A transfer that does not fit in what is left of the buffer moves
// nothing and returns -1; callers stop at the first negative result and pass
// it up. One transfer moves at most kMaxTransfer bytes.
//
// Strings are stored NUL-terminated (an empty one as a single 0 byte); string
// arrays as a u32 count and the strings (array_stream.h). Reading, a value
// is only ever taken whole: one whose read fails leaves its field as it was.
#pragma once

#include <type_traits>

#include "platform/types.h"

class String;

class ByteStream {
 public:
  static constexpr u32 kMaxTransfer = 0x7FFFFFFF;

  // A new stream counts.
  ByteStream() { InitCount(); }
  ByteStream(const ByteStream&) = delete;
  ByteStream& operator=(const ByteStream&) = delete;

  void InitCount();
  // Cursor at the start, everything remaining, total 0.
  void InitBuffer(void* buffer, u32 size, bool reading);

  // Moves n bytes between the field and the buffer; n, or -1 when they do not fit.
  i32 Transfer(void* field, u32 n);
  // One plain value, by its size.
  template <typename T>
  i32 TransferValue(T& value) {
    static_assert(std::is_trivially_copyable_v<T>, "only plain values move as raw bytes");
    return Transfer(&value, sizeof value);
  }

  // Writing: the characters and their NUL. Reading: the bytes up to and
  // including the next 0 byte. The bytes moved, or a negative result: -1 when
  // the buffer ends before the 0 byte, E_OUTOFMEMORY when the String cannot
  // hold the text. A read that fails moves nothing and leaves the String as
  // it was.
  i32 TransferString(String& s);

  // When two bytes or more have been moved, every byte after the first of
  // them is combined with the first by exclusive or. Returns 0.
  static i32 XorWithFirstByte(ByteStream& stream);

  bool IsReading() const { return m_reading != 0; }
  bool IsCountOnly() const { return m_countOnly != 0; }
  const u8* Start() const { return m_start; }
  const u8* Cursor() const { return m_cursor; }
  u32 Remaining() const { return m_remaining; }
  u32 Total() const { return m_total; }

 private:
  u8 m_reading = 0;
  u8 m_countOnly = 1;
  u8* m_start = nullptr;
  u8* m_cursor = nullptr;
  u32 m_remaining = 0;
  u32 m_total = 0;
};
