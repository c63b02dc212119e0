/*
 * Tests TextBuilder over a fixed caller buffer. Append and Appendf add pieces until the buffer is
 * full, cutting the last piece so the text stays NUL-terminated within the given size, and Cut
 * reports that something was lost.
 */
#include "engine/base/text_builder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(TextBuilder, PiecesAreCutAtTheBufferNeverOverrun) {
  struct Case {
    const char* first;
    const char* second;  // through Appendf("%s")
    const char* expected;
    bool cut;
  };
  const Case cases[] = {
      {"ab", "cd", "abcd", false},
      {"abcdefg", "", "abcdefg", false},   // exactly fills 8 bytes
      {"abcdefgh", "", "abcdefg", true},   // one too many
      {"abcde", "xyz", "abcdexy", true},   // cut inside the formatted piece
      {"", "0123456789", "0123456", true},
      {nullptr, "a", "a", false},
  };
  for (const Case& c : cases) {
    // Four '#' guard bytes past the eight handed to TextBuilder reveal any write beyond its size.
    char buffer[8 + 4];
    std::memset(buffer, '#', sizeof buffer);
    TextBuilder text(buffer, 8);
    text.Append(c.first);
    text.Appendf("%s", c.second);
    EXPECT_STREQ(text.Text(), c.expected);
    EXPECT_EQ(text.Length(), std::strlen(c.expected));
    EXPECT_EQ(text.Cut(), c.cut) << c.expected;
    EXPECT_EQ(std::memcmp(buffer + 8, "####", 4), 0) << "wrote past the buffer";
  }
}

TEST(TextBuilder, FullBufferTakesNothingMore) {
  char buffer[4];
  TextBuilder text(buffer, sizeof buffer);
  // In four bytes 12345 fits only as "123" plus NUL, and the later pieces are then dropped.
  text.Appendf("%d", 12345);
  text.Append("z");
  text.Appendf("%c", 'y');
  EXPECT_STREQ(text.Text(), "123");
  EXPECT_TRUE(text.Cut());
}

}  // namespace
