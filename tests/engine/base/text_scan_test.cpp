/*
 * Tests the C-string helpers. CopyLine copies one line up to a limit, FindAfter points past a
 * match, the Skip functions advance a pointer, and TrimRight and ReplaceChar edit a buffer in
 * place. Null inputs are accepted where tested.
 */
#include "engine/base/text_scan.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(CopyLine, StopsAtLineEndsAndRefusesLinesLongerThanMax) {
  const struct {
    const char* src;
    i32 max;
    i32 result;
    const char* copied;  // what dst holds (terminated or not)
  } cases[] = {
      {"abc\r\ndef", 10, 3, "abc"},
      {"abc\ndef", 10, 3, "abc"},
      {"abc", 3, 3, "abc"},   // exactly max fits, terminated at dst[max]
      {"abcd", 3, -1, "abc"},  // max characters, no terminator
      {"\r\nabc", 10, 0, ""},
      {"", 10, 0, ""},
      {"\xE9t\xE9\n", 10, 3, "\xE9t\xE9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.src);
    char dst[16];
    // Filling dst with '#' shows whether a terminator was written; on a -1 result dst[n] is still
    // '#'.
    std::memset(dst, '#', sizeof dst);
    EXPECT_EQ(CopyLine(c.src, dst, c.max), c.result);
    const size_t n = std::strlen(c.copied);
    EXPECT_EQ(std::string(dst, n), c.copied);
    EXPECT_EQ(dst[n], c.result < 0 ? '#' : '\0');
  }
}

TEST(FindAfter, PointsJustPastTheFirstMatch) {
  const char* text = "key=value key=other";
  EXPECT_EQ(FindAfter(text, "key="), text + 4);
  EXPECT_EQ(FindAfter(text, "none"), nullptr);
  EXPECT_EQ(FindAfter(nullptr, "a"), nullptr);
  EXPECT_EQ(FindAfter(text, nullptr), nullptr);
}

TEST(Skipping, BlanksLineBreaksAndWholeLines) {
  const char* text = " \t\r\n\r\nnext line\r\nthird";
  const char* p = text;
  // SkipBlanks stops at the '\r' at index 2. SkipLineBreaks then passes both CRLF pairs to index
  // 6, and each SkipLine moves past the next line break.
  SkipBlanks(p);
  EXPECT_EQ(p, text + 2);
  SkipLineBreaks(p);
  EXPECT_EQ(p, text + 6);
  SkipLine(p);
  EXPECT_STREQ(p, "third");
  SkipLine(p);
  EXPECT_EQ(*p, '\0');
  SkipLine(p);  // at the end it stays there
  EXPECT_EQ(*p, '\0');
}

TEST(TrimRight, RemovesTrailingBlanksOnly) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"ab \t ", "ab"}, {"  ", ""}, {"a b", "a b"}, {"", ""}, {"x\r", "x\r"}};
  for (const auto& c : cases) {
    char buffer[16];
    std::strcpy(buffer, c.in);
    // Only blanks and tabs count, so a trailing '\r' stays.
    TrimRight(buffer);
    EXPECT_STREQ(buffer, c.out) << '"' << c.in << '"';
  }
  TrimRight(nullptr);
}

TEST(ReplaceChar, CountsReplacements) {
  char path[] = "gui\\vesk\\dialog.bmp";
  // Both backslashes are replaced and the count 2 is returned.
  EXPECT_EQ(ReplaceChar(path, '\\', '/'), 2);
  EXPECT_STREQ(path, "gui/vesk/dialog.bmp");
  char empty[] = "";
  EXPECT_EQ(ReplaceChar(empty, 'a', 'b'), 0);
  EXPECT_EQ(ReplaceChar(nullptr, 'a', 'b'), 0);
}

}  // namespace
