/*
 * Pins down the fixed-width text helpers for wire messages: copying text into a field, reading it
 * back out, and cleaning names and chat lines. Each test pre-fills its buffers with marker bytes
 * or builds the input by hand, so the whole field, zero padding included, can be compared byte for
 * byte.
 */
#include "net/wire_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(CopyWireText, CutsAtTheLimitAndZeroesTheRest) {
  char field[8];
  std::memset(field, 'x', sizeof field);
  // With a limit of 5 and an 8-byte field, five bytes are copied and the other three, which held
  // 'x', are zeroed.
  CopyWireText(field, sizeof field, "abcdefghij", 5);
  EXPECT_EQ(std::string(field, 8), std::string("abcde\0\0\0", 8));
  CopyWireText(field, sizeof field, "abcdefghij", 100);  // never past capacity - 1
  EXPECT_EQ(std::string(field, 8), std::string("abcdefg\0", 8));
  // A null source copies nothing, but all eight bytes are still zeroed.
  CopyWireText(field, sizeof field, nullptr, 5);
  EXPECT_EQ(std::string(field, 8), std::string(8, '\0'));
}

TEST(ReadWireText, StopsAtTheFirstNulOrTheFieldsEndOrTheLimit) {
  const u8 full[4] = {'a', 'b', 'c', 'd'};
  char out[6];
  ReadWireText(full, 4, 10, out, sizeof out);
  EXPECT_STREQ(out, "abcd");
  ReadWireText(full, 4, 2, out, sizeof out);
  EXPECT_STREQ(out, "ab");
  // The NUL at index 1 ends the text even though 'c' and 'd' follow, and every byte of out after
  // 'a' comes back zero.
  const u8 early[4] = {'a', 0, 'c', 'd'};
  ReadWireText(early, 4, 10, out, sizeof out);
  EXPECT_EQ(std::string(out, 6), std::string("a\0\0\0\0\0", 6));
  char tiny[3];
  // A 3-byte output holds two characters plus the NUL, so here the output size is what caps the
  // read, below both the field length 4 and the limit 10.
  ReadWireText(full, 4, 10, tiny, sizeof tiny);
  EXPECT_STREQ(tiny, "ab");
}

TEST(SanitizeName, BlanksAndControlBytesGoAndNothingLeftIsPlayer) {
  const std::pair<const char*, const char*> cases[] = {
      {"Ann", "Ann"},          {" A n n ", "Ann"}, {"A\tB\x7F" "C\xFF", "ABC"},
      {"", "Player"},          {"  \t ", "Player"}, {"~!{}", "~!{}"},
  };
  for (const auto& [in, out] : cases) {
    char buffer[16] = {};
    std::strncpy(buffer, in, sizeof buffer - 1);
    SanitizeName(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, out) << "[" << in << "]";
  }
  // The last byte of the buffer becomes the NUL, whatever it held.
  char full[8];
  std::memset(full, 'z', sizeof full);
  SanitizeName(full, sizeof full);
  EXPECT_STREQ(full, "zzzzzzz");
}

TEST(SanitizeChat, BytesOutside32To126BecomeBlanks) {
  // 0x7F and 0xC8 each become one blank, so with the space already after 0xC8 there are two blanks
  // between c and d.
  char text[] = "a\tb\x7F" "c\xC8 d~";
  SanitizeChat(text);
  EXPECT_STREQ(text, "a b c  d~");
}

}  // namespace
