/*
 * Exercises ByteStream in three modes. A default-constructed stream only counts, and accepts null
 * pointers. InitBuffer with false writes into a buffer, and with true reads from it. The same
 * Serialize code runs through every mode, so the count predicts the size of the write exactly. A
 * transfer returns the bytes it moved, or -1 when they don't fit, in which case nothing is moved
 * and the cursor and total stay put. Strings move with their terminator, and XorWithFirstByte
 * rewrites bytes already written.
 */
#include "engine/base/byte_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/base/string.h"

namespace {

// A few fields of the kinds stored files hold, moved in one Serialize.
struct Fields {
  u8 flag = 0;
  u32 count = 0;
  float scale = 0;
  char tag[3] = {};

  // The braced list evaluates all four transfers, in order, before the loop looks at any result.
  // The early return therefore only picks the value to report: later transfers have already been
  // attempted.
  i32 Serialize(ByteStream& stream) {
    i32 total = 0;
    for (i32 r : {stream.TransferValue(flag), stream.TransferValue(count), stream.TransferValue(scale),
                  stream.Transfer(tag, sizeof tag)}) {
      if (r < 0) return r;
      total += r;
    }
    return total;
  }
};

TEST(ByteStream, CountingNeverTouchesMemoryAndMatchesTheWrite) {
  ByteStream counter;
  EXPECT_TRUE(counter.IsCountOnly());
  // A null field: any copy would crash.
  EXPECT_EQ(counter.Transfer(nullptr, 7), 7);
  EXPECT_EQ(counter.Transfer(nullptr, 0), 0);
  EXPECT_EQ(counter.Total(), 7u);
  EXPECT_EQ(counter.Cursor(), nullptr);

  Fields fields;
  counter.InitCount();
  // 12 bytes = 1 (flag) + 4 (count) + 4 (float) + 3 (tag).
  EXPECT_EQ(fields.Serialize(counter), 12);
  u8 buffer[12];
  ByteStream writer;
  writer.InitBuffer(buffer, sizeof buffer, false);
  EXPECT_EQ(fields.Serialize(writer), 12);
  EXPECT_EQ(writer.Total(), counter.Total());
  EXPECT_EQ(writer.Remaining(), 0u);
}

TEST(ByteStream, WriteThenReadRoundTripsRawLittleEndianBytes) {
  Fields out{0xA5, 0x01020304, 1.5f, {'a', 'b', 'c'}};
  u8 buffer[12];
  ByteStream stream;
  stream.InitBuffer(buffer, sizeof buffer, false);
  ASSERT_EQ(out.Serialize(stream), 12);
  // 0x01020304 is stored low byte first. 1.5f has the IEEE 754 bit pattern 0x3FC00000, stored as
  // 00 00 C0 3F.
  const u8 expected[12] = {0xA5, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0xC0, 0x3F, 'a', 'b', 'c'};
  EXPECT_EQ(std::memcmp(buffer, expected, sizeof expected), 0);

  Fields in;
  stream.InitBuffer(buffer, sizeof buffer, true);
  EXPECT_TRUE(stream.IsReading());
  ASSERT_EQ(in.Serialize(stream), 12);
  EXPECT_EQ(in.flag, 0xA5);
  EXPECT_EQ(in.count, 0x01020304u);
  EXPECT_EQ(in.scale, 1.5f);
  EXPECT_EQ(std::memcmp(in.tag, "abc", 3), 0);
}

TEST(ByteStream, TransferThatDoesNotFitMovesNothing) {
  struct Case {
    bool reading;
    u32 size;
    u32 first;   // bytes moved before the failing transfer
    u32 failing; // bytes asked for
  };
  // Each case is {reading, buffer size, bytes moved first, bytes then asked for}. For example
  // {false, 7, 4, 4} leaves 3 bytes free for a request of 4. {true, 8, 0, 0xFFFFFFFF} is a request
  // large enough to wrap a 32-bit sum.
  const Case cases[] = {
      {false, 7, 4, 4}, {true, 7, 4, 4}, {false, 0, 0, 1}, {true, 3, 0, 4}, {false, 8, 8, 1},
      {true, 8, 0, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    u8 buffer[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    u8 field[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    ByteStream stream;
    stream.InitBuffer(buffer, c.size, c.reading);
    ASSERT_EQ(stream.Transfer(field, c.first), static_cast<i32>(c.first));
    // These snapshots prove that the failing transfer copied no part of its bytes in either
    // direction.
    const u8 bufferBefore[8] = {buffer[0], buffer[1], buffer[2], buffer[3], buffer[4], buffer[5], buffer[6], buffer[7]};
    const u8 fieldBefore[8] = {field[0], field[1], field[2], field[3], field[4], field[5], field[6], field[7]};
    EXPECT_EQ(stream.Transfer(field, c.failing), -1);
    EXPECT_EQ(stream.Cursor(), buffer + c.first);
    EXPECT_EQ(stream.Remaining(), c.size - c.first);
    EXPECT_EQ(stream.Total(), c.first);
    EXPECT_EQ(std::memcmp(buffer, bufferBefore, 8), 0);
    EXPECT_EQ(std::memcmp(field, fieldBefore, 8), 0);
  }
}

TEST(ByteStream, CountingRefusesTransfersItCouldNotReportOrTotal) {
  ByteStream counter;
  // One transfer is capped at kMaxTransfer. Two maximal transfers give a total of 0xFFFFFFFE, so
  // kMaxTransfer is 0x7FFFFFFF. Another 2 bytes would reach 2^32 and wrap, so that transfer is
  // refused and the total is left unchanged.
  EXPECT_EQ(counter.Transfer(nullptr, ByteStream::kMaxTransfer + 1), -1);
  EXPECT_EQ(counter.Transfer(nullptr, ByteStream::kMaxTransfer), static_cast<i32>(ByteStream::kMaxTransfer));
  EXPECT_EQ(counter.Transfer(nullptr, ByteStream::kMaxTransfer), static_cast<i32>(ByteStream::kMaxTransfer));
  EXPECT_EQ(counter.Transfer(nullptr, 2), -1);  // the total would wrap
  EXPECT_EQ(counter.Total(), 0xFFFFFFFEu);
}

TEST(ByteStream, StringsAreWrittenWithTheirTerminator) {
  struct Case {
    const char* text;
    std::string bytes;
  };
  const Case cases[] = {
      {"", std::string("\0", 1)},
      {"abc", std::string("abc\0", 4)},
      {"\xE9t\xE9", std::string("\xE9t\xE9\0", 4)},
  };
  for (const Case& c : cases) {
    String s(c.text);
    ByteStream counter;
    EXPECT_EQ(counter.TransferString(s), static_cast<i32>(c.bytes.size()));
    u8 buffer[8] = {};
    ByteStream writer;
    writer.InitBuffer(buffer, sizeof buffer, false);
    EXPECT_EQ(writer.TransferString(s), static_cast<i32>(c.bytes.size()));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), writer.Total()), c.bytes);

    // The target string starts with other text so the test shows the read replacing it.
    String back("old text");
    ByteStream reader;
    reader.InitBuffer(buffer, writer.Total(), true);
    EXPECT_EQ(reader.TransferString(back), static_cast<i32>(c.bytes.size()));
    EXPECT_TRUE(back.Equals(s)) << c.text;
    EXPECT_EQ(reader.Remaining(), 0u);
  }
}

TEST(ByteStream, StringReadStopsAtTheFirstZeroByte) {
  const char bytes[] = {'a', 'b', 0, 0, 'x', 'y', 'z', 0};
  ByteStream reader;
  reader.InitBuffer(const_cast<char*>(bytes), sizeof bytes, true);
  String s;
  // A read returns the bytes it consumed, terminator included: "ab" plus the zero gives 3.
  EXPECT_EQ(reader.TransferString(s), 3);
  EXPECT_STREQ(s.CStr(), "ab");
  EXPECT_EQ(reader.TransferString(s), 1);
  // A lone zero byte reads as an empty string whose Chars() is null.
  EXPECT_EQ(s.Length(), 0u);
  EXPECT_EQ(s.Chars(), nullptr);
  EXPECT_EQ(reader.TransferString(s), 4);
  EXPECT_STREQ(s.CStr(), "xyz");
  EXPECT_EQ(reader.Total(), 8u);
  EXPECT_EQ(reader.TransferString(s), -1);  // nothing left
  EXPECT_STREQ(s.CStr(), "xyz");
}

TEST(ByteStream, StringWithoutTerminatorBeforeTheEndFails) {
  const char bytes[] = {'a', 'b'};
  ByteStream reader;
  reader.InitBuffer(const_cast<char*>(bytes), sizeof bytes, true);
  String s("old");
  // A string with no terminator before the end consumes nothing and leaves the target as it was.
  EXPECT_LT(reader.TransferString(s), 0);
  EXPECT_STREQ(s.CStr(), "old");
  EXPECT_EQ(reader.Total(), 0u);
  EXPECT_EQ(reader.Remaining(), 2u);

  // Writing a string that does not fit moves none of it.
  u8 buffer[3] = {7, 7, 7};
  ByteStream writer;
  writer.InitBuffer(buffer, sizeof buffer, false);
  String abc("abc");
  // "abc" needs 4 bytes including its zero, but the buffer has only 3.
  EXPECT_EQ(writer.TransferString(abc), -1);
  EXPECT_EQ(writer.Total(), 0u);
  EXPECT_EQ(buffer[0], 7);
}

TEST(ByteStream, XorWithFirstByteCombinesTheBytesMovedAfterTheFirst) {
  u8 buffer[6] = {0x0F, 0x01, 0xF0, 0xFF, 0x77, 0x77};
  ByteStream stream;
  stream.InitBuffer(buffer, sizeof buffer, false);
  // Each byte moved after the first is XORed with the first. For example 0x01 ^ 0x0F = 0x0E and
  // 0xFF ^ 0x0F = 0xF0. The 0x77 bytes that were never moved are left alone, and the call returns
  // 0 each time.
  EXPECT_EQ(ByteStream::XorWithFirstByte(stream), 0);  // nothing moved yet
  u8 moved[4] = {0x0F, 0x01, 0xF0, 0xFF};
  ASSERT_EQ(stream.Transfer(moved, 4), 4);
  EXPECT_EQ(ByteStream::XorWithFirstByte(stream), 0);
  const u8 expected[6] = {0x0F, 0x0E, 0xFF, 0xF0, 0x77, 0x77};
  EXPECT_EQ(std::memcmp(buffer, expected, 6), 0);

  // With only one byte moved there is nothing after the first to change, and a counting stream has
  // no buffer to change.
  u8 one[1] = {0x55};
  stream.InitBuffer(one, 1, false);
  ASSERT_EQ(stream.Transfer(one, 1), 1);
  EXPECT_EQ(ByteStream::XorWithFirstByte(stream), 0);
  EXPECT_EQ(one[0], 0x55);
  ByteStream counter;
  counter.Transfer(nullptr, 5);
  EXPECT_EQ(ByteStream::XorWithFirstByte(counter), 0);
}

}  // namespace
