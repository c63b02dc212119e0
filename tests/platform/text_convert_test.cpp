/*
 * Tests the code-page conversions. The ANSI page maps each byte to the code point of the same
 * value and back. Sizes are counted with or without the terminator, a short buffer fails with
 * ERROR_INSUFFICIENT_BUFFER, and unmappable wide characters become '?'. The UTF-8 helpers
 * round-trip file names and replace bad bytes.
 */
#include "platform/text_convert.h"

#include "platform/last_error.h"

#include <gtest/gtest.h>

namespace {

TEST(TextConvert, AnsiIsLatin1BothWays) {
  const char text[] = "Caf\xE9 \xA9 \xFF";
  wchar_t wide[16];
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 16);
  ASSERT_EQ(n, 9);  // eight characters and the NUL
  // Indices follow the bytes one to one: 0xE9 is the fourth byte and 0xFF the eighth.
  EXPECT_EQ(wide[3], 0xE9);
  EXPECT_EQ(wide[7], 0xFF);
  char back[16];
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, -1, back, 16, nullptr, nullptr), 9);
  EXPECT_STREQ(back, text);
}

TEST(TextConvert, SizesAndOverflow) {
  // With length -1 the terminator is converted and counted, 3 + 1 = 4. With an explicit length of
  // 2, only those two bytes are counted.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 2, nullptr, 0), 2);
  wchar_t small[2];
  // "abc" needs four wide characters with its NUL, so a buffer of two fails with 0.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, small, 2), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  BOOL defaulted = FALSE;
  char out[4];
  const wchar_t euro[] = {0x20AC, 'x', 0};
  // 0x20AC is above 0xFF and has no byte, so it becomes '?' and sets defaulted. The 3 counts '?',
  // 'x' and the NUL.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, euro, -1, out, 4, nullptr, &defaulted), 3);
  EXPECT_STREQ(out, "?x");
  EXPECT_TRUE(defaulted);
}

TEST(TextConvert, Utf8RoundTripForFileNames) {
  const wchar_t name[] = {L'd', 0xE9, 0x20AC, 0x1F600, 0};
  const std::string utf8 = plat::WideToUtf8(name);
  EXPECT_EQ(utf8, "d\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  // Converting back gives the original wide string, including the character above 0xFFFF.
  EXPECT_EQ(plat::Utf8ToWide(utf8.c_str()), std::wstring(name));
  // An invalid byte becomes U+FFFD, and the bytes around it convert unchanged.
  EXPECT_EQ(plat::Utf8ToWide("a\xFF" "b"), std::wstring(L"a\xFFFD" L"b"));
}

}  // namespace
