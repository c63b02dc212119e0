/*
 * Exercises ByteCursor, a read cursor over a fixed byte range. Reads of 8, 16 and 32 bits come out
 * little-endian and advance the position. Signed reads sign-extend. A read that does not fit
 * returns zero and copies nothing, and it leaves Position where it was. It also switches the
 * cursor into a sticky failed state: from then on Remaining is 0 and every later read or Take
 * fails.
 */
#include "engine/base/byte_cursor.h"

#include <gtest/gtest.h>

namespace {

// Ten bytes, so that the first test consumes them exactly: 4 + 2 + 1 + 1 + 2.
const u8 kBytes[] = {0x01, 0x02, 0x03, 0x04, 0xFE, 0xFF, 0x80, 0x00, 0x00, 0x80};

TEST(ByteCursor, ReadsLittleEndianValuesInOrder) {
  ByteCursor in(kBytes, sizeof kBytes);
  EXPECT_EQ(in.ReadU32(), 0x04030201u);
  // The bytes 0xFE 0xFF form 0xFFFE, which reads as -2 when signed.
  EXPECT_EQ(in.ReadI16(), -2);
  EXPECT_EQ(in.ReadU8(), 0x80);
  EXPECT_EQ(in.ReadU8(), 0x00);
  EXPECT_EQ(in.ReadU16(), 0x8000);
  EXPECT_FALSE(in.Failed());
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(in.Position(), sizeof kBytes);
}

TEST(ByteCursor, SignedReadsSignExtend) {
  const u8 bytes[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80};
  ByteCursor in(bytes, sizeof bytes);
  EXPECT_EQ(in.ReadI32(), -1);
  EXPECT_EQ(in.ReadI32(), INT32_MIN);
}

// Each row: bytes available, then a read that does not fit.
struct ShortRead {
  size_t available;
  int width;  // 1, 2, 4 or 0 for a 3-byte ReadBytes
};

TEST(ByteCursor, ReadPastTheEndReturnsZeroKeepsPositionAndFailsForGood) {
  // Each pair is {bytes available, read width}. For example {3, 4} asks for a 32-bit read with
  // only three bytes left.
  const ShortRead cases[] = {{0, 1}, {1, 2}, {3, 4}, {2, 0}};
  for (const ShortRead& c : cases) {
    SCOPED_TRACE(testing::Message() << "available " << c.available << " width " << c.width);
    ByteCursor in(kBytes, c.available);
    u8 copy[3] = {0xAA, 0xAA, 0xAA};
    u32 value = 1;
    switch (c.width) {
      case 1: value = in.ReadU8(); break;
      case 2: value = in.ReadU16(); break;
      case 4: value = in.ReadU32(); break;
      default: EXPECT_FALSE(in.ReadBytes(copy, 3)); value = 0;
    }
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(copy[0], 0xAA);  // nothing copied by a short ReadBytes
    EXPECT_TRUE(in.Failed());
    // After a failure, Position stays at 0 while Remaining reports 0.
    EXPECT_EQ(in.Position(), 0u);
    EXPECT_EQ(in.Remaining(), 0u);
    // Sticky: even a read that would fit now fails.
    EXPECT_EQ(in.ReadU8(), 0);
    EXPECT_EQ(in.Take(0), nullptr);
  }
}

TEST(ByteCursor, SkipTakeAndSeekStayInsideTheInput) {
  ByteCursor in(kBytes, sizeof kBytes);
  EXPECT_TRUE(in.Skip(4));
  const u8* p = in.Take(2);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p, kBytes + 4);
  // The end is a valid seek target, and a Take(0) there still returns a non-null pointer.
  EXPECT_TRUE(in.Seek(sizeof kBytes));  // the end itself is a valid position
  EXPECT_NE(in.Take(0), nullptr);
  EXPECT_FALSE(in.Failed());
  EXPECT_FALSE(in.Seek(sizeof kBytes + 1));
  EXPECT_TRUE(in.Failed());
}

TEST(ByteCursor, HugeSkipDoesNotWrapAround) {
  ByteCursor in(kBytes, sizeof kBytes);
  // At position 1, adding SIZE_MAX would wrap around to 0, so Skip must compare against the bytes
  // left rather than add.
  in.ReadU8();
  EXPECT_FALSE(in.Skip(SIZE_MAX));
  EXPECT_TRUE(in.Failed());
}

TEST(ByteCursor, NullDataIsAnEmptyInput) {
  // Null data gives an empty input even when the stated size is 100.
  ByteCursor in(nullptr, 100);
  EXPECT_EQ(in.Size(), 0u);
  EXPECT_EQ(in.ReadU8(), 0);
  EXPECT_TRUE(in.Failed());
}

}  // namespace
