/*
 * Exercises SerializeStringArray and GrowArray<i32>::Serialize through ByteStream in all three of
 * its modes: counting (default-constructed), writing into a buffer, and reading back from it. Each
 * round trip first counts the size, then writes into a buffer of exactly that size and compares
 * the bytes with a little-endian count followed by the elements. It then reads them into an array
 * that already holds an old entry. The bad-input tables check that a failed read returns a
 * negative value and leaves the array's old contents and its count/capacity bookkeeping as they
 * were.
 */
#include "engine/base/array_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/byte_stream.h"
#include "engine/base/string.h"
#include "support/string_array.h"

namespace {

// Builds a GrowArray by adding one String per text, in order.
GrowArray<String> Strings(const std::vector<const char*>& texts) {
  GrowArray<String> array;
  for (const char* t : texts) array.Add(String(t));
  return array;
}

using testing_support::Texts;

// Copies the four bytes of v in the order the host stores them; the tests use this as the expected
// little-endian encoding.
std::string LittleEndian(i32 v) {
  std::string s(4, '\0');
  std::memcpy(s.data(), &v, 4);
  return s;
}

TEST(SerializeStringArray, RoundTripsCountAndStrings) {
  GrowArray<String> out = Strings({"a", "", "xyz"});
  ByteStream counter;
  // 11 bytes = 4 for the count + "a\0" (2) + "\0" (1) + "xyz\0" (4).
  ASSERT_EQ(SerializeStringArray(counter, out), 11);
  u8 buffer[11];
  ByteStream writer;
  writer.InitBuffer(buffer, sizeof buffer, false);
  ASSERT_EQ(SerializeStringArray(writer, out), 11);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 11), LittleEndian(3) + std::string("a\0\0xyz\0", 7));

  // The array starts with "stale" so the test shows that a successful read replaces the contents
  // instead of appending.
  GrowArray<String> in = Strings({"stale"});
  ByteStream reader;
  reader.InitBuffer(buffer, sizeof buffer, true);
  ASSERT_EQ(SerializeStringArray(reader, in), 11);
  EXPECT_EQ(Texts(in), (std::vector<std::string>{"a", "", "xyz"}));
}

TEST(SerializeStringArray, ReadingBadCountsAndShortStreams) {
  struct Case {
    const char* what;
    std::string bytes;
    i32 result;  // 0 stands for "negative"
    std::vector<std::string> kept;
  };
  // Count 0 returns just the 4 count bytes and leaves the trailing "ab" unread. Every other case
  // must fail and keep {"stale"}, including a count of 3 with only two terminators, and a third
  // string that runs off the end without its zero.
  const Case cases[] = {
      {"count 0", LittleEndian(0) + "ab", 4, {}},
      {"count -5", LittleEndian(-5) + std::string("ab\0", 3), 0, {"stale"}},
      {"count 0x80000000", LittleEndian(INT32_MIN) + std::string("ab\0", 3), 0, {"stale"}},
      {"no count", std::string("\x01\0", 2), 0, {"stale"}},
      {"count beyond the bytes left", LittleEndian(0x7FFFFFFF) + std::string(10, 'a'), 0, {"stale"}},
      {"count one beyond the bytes left", LittleEndian(3) + std::string("\0\0", 2), 0, {"stale"}},
      {"third string unterminated", LittleEndian(3) + std::string("a\0bc\0xy", 7), 0, {"stale"}},
      {"stream ends after two", LittleEndian(5) + std::string("a\0b\0", 4) + "c", 0, {"stale"}},
  };
  for (const Case& c : cases) {
    GrowArray<String> in = Strings({"stale"});
    ByteStream reader;
    reader.InitBuffer(const_cast<char*>(c.bytes.data()), static_cast<u32>(c.bytes.size()), true);
    const i32 r = SerializeStringArray(reader, in);
    if (c.result) {
      EXPECT_EQ(r, c.result) << c.what;
    } else {
      EXPECT_LT(r, 0) << c.what;
    }
    EXPECT_EQ(Texts(in), c.kept) << c.what;
    // Even a failed read must leave m_count no greater than m_capacity.
    EXPECT_LE(in.m_count, in.m_capacity) << c.what;
  }
}

TEST(GrowArraySerialize, IntArraysRoundTripLittleEndian) {
  GrowArray<i32> out;
  for (i32 v : {1, -2, 0x01020304}) out.Add(v);
  ByteStream counter;
  // 16 bytes = a 4-byte count + 3 elements of 4 bytes each.
  EXPECT_EQ(GrowArray<i32>::Serialize(counter, out), 16);
  u8 buffer[16];
  ByteStream writer;
  writer.InitBuffer(buffer, sizeof buffer, false);
  ASSERT_EQ(GrowArray<i32>::Serialize(writer, out), 16);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 16),
            LittleEndian(3) + LittleEndian(1) + LittleEndian(-2) + LittleEndian(0x01020304));

  GrowArray<i32> in;
  in.Add(99);
  ByteStream reader;
  reader.InitBuffer(buffer, sizeof buffer, true);
  ASSERT_EQ(GrowArray<i32>::Serialize(reader, in), 16);
  ASSERT_EQ(in.m_count, 3);
  EXPECT_EQ(in.m_data[0], 1);
  EXPECT_EQ(in.m_data[1], -2);
  EXPECT_EQ(in.m_data[2], 0x01020304);

  GrowArray<i32> empty;
  writer.InitBuffer(buffer, sizeof buffer, false);
  // An empty array writes only its count: four zero bytes.
  EXPECT_EQ(GrowArray<i32>::Serialize(writer, empty), 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), LittleEndian(0));
}

TEST(GrowArraySerialize, ReadingBadCountsAndShortStreams) {
  struct Case {
    const char* what;
    std::string bytes;
    i32 result;  // 0 stands for "negative"
    std::vector<i32> kept;
  };
  // A count of 0x7FFFFFFF or 0x40000000 with few or no element bytes after it must give -1 and
  // keep {99}, just like a negative count.
  const Case cases[] = {
      {"count 0", LittleEndian(0), 4, {}},
      {"count -1", LittleEndian(-1) + LittleEndian(7), 0, {99}},
      {"count 0x80000000", LittleEndian(INT32_MIN) + LittleEndian(7), 0, {99}},
      {"no count", std::string("\x05\0\0", 3), 0, {99}},
      {"ends after two of five", LittleEndian(5) + LittleEndian(10) + LittleEndian(20) + "\x1E\0", 0, {99}},
      {"hostile count", LittleEndian(0x7FFFFFFF) + LittleEndian(10), 0, {99}},
      {"count but no elements", LittleEndian(0x40000000), 0, {99}},
  };
  for (const Case& c : cases) {
    GrowArray<i32> in;
    in.Add(99);
    ByteStream reader;
    reader.InitBuffer(const_cast<char*>(c.bytes.data()), static_cast<u32>(c.bytes.size()), true);
    const i32 r = GrowArray<i32>::Serialize(reader, in);
    if (c.result) {
      EXPECT_EQ(r, c.result) << c.what;
    } else {
      EXPECT_EQ(r, -1) << c.what;
    }
    EXPECT_EQ(std::vector<i32>(in.m_data, in.m_data + in.m_count), c.kept) << c.what;
    // For i32 arrays the test expects count and capacity to stay equal after every case, a tighter
    // rule than the string test's <=.
    EXPECT_EQ(in.m_count, in.m_capacity) << c.what;
  }
}

}  // namespace
