/*
 * Exercises the config text readers. FindConfigValue looks for the key followed by a space or tab
 * anywhere in the text, even at the end of a longer word. It copies the rest of that line, cut at
 * the first CR or LF and trimmed of blanks, and returns its length. It returns -1 when no such key
 * exists and -2 when the value is too long. ReadConfigInt, ReadConfigFloat and ReadConfigString
 * report the same -1 and -2, add -3 for an unparsable number, and leave the target untouched on
 * every failure.
 */
#include "engine/base/config_text.h"

#include <string>

#include <gtest/gtest.h>

namespace {

struct ValueCase {
  const char* name;
  std::string text;
  const char* key;
  i32 result;
  const char* value;
};

TEST(FindConfigValue, FindsTheKeyWhereABlankFollowsIt) {
  // A key glued to more letters, as in "Results", is skipped and the search goes on. A line ends
  // at its first CR or LF.
  const ValueCase cases[] = {
      {"glued occurrence skipped, later one used", "Results 7\r\nResult 1\r\n", "Result", 1, "1"},
      {"only glued occurrences", "Results 7\r\nResultX 1", "Result", -1, ""},
      {"missing key", "Other 1", "Result", -1, ""},
      {"ends at CR", "Message hello world\r\nNext x", "Message", 11, "hello world"},
      {"ends at LF", "Message hi\nNext x", "Message", 2, "hi"},
      {"ends at the end of the text", "Message last", "Message", 4, "last"},
      {"blanks on both sides trimmed", "Message \t  padded \t \r\n", "Message", 6, "padded"},
      {"tab after the key", "Port\t24400", "Port", 5, "24400"},
      {"empty value", "Message   \r\nNext 1", "Message", 0, ""},
      {"an LF line stays one line when a CR comes later", "A 1\nB 2\r\n", "A", 1, "1"},
      {"key at the end of a longer word still matches", "XResult 5", "Result", 1, "5"},
      {"255 characters fit", "V " + std::string(255, 'v'), "V", 255, nullptr},
      {"256 characters do not", "V " + std::string(256, 'v'), "V", -2, ""},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    char dst[kConfigValueMax];
    EXPECT_EQ(FindConfigValue(c.text.c_str(), c.key, dst, kConfigValueMax), c.result);
    if (c.result >= 0) {
      // A null expected value stands for the 255 'v' characters, so the long string isn't written
      // out twice.
      EXPECT_EQ(std::string(dst), c.value ? std::string(c.value) : std::string(255, 'v'));
    }
  }
}

TEST(ReadConfigNumbers, ParseOrReportWithoutTouchingTheTarget) {
  const struct {
    std::string text;
    i32 result;
    i32 value;
  } ints[] = {
      {"N 42\r\n", 1, 42},
      {"N -17 rounds", 1, -17},
      {"N 2147483647", 1, INT32_MAX},
      {"N -2147483648", 1, INT32_MIN},
      {"N 2147483648", -3, 99},
      {"N 99999999999999999999", -3, 99},
      {"N many", -3, 99},
      {"N \r\n", -3, 99},
      {"M 1", -1, 99},
      {"N " + std::string(300, '1'), -2, 99},
  };
  for (const auto& c : ints) {
    SCOPED_TRACE(c.text.substr(0, 30));
    // The target starts at 99 so that any failure which wrote to it would show. A number followed
    // by a word still parses, and 2147483648 is one past INT32_MAX, so it gives -3.
    i32 value = 99;
    EXPECT_EQ(ReadConfigInt(c.text.c_str(), "N", &value), c.result);
    EXPECT_EQ(value, c.value);
  }
  float f = 9.0f;
  EXPECT_EQ(ReadConfigFloat("F 0.25\r\n", "F", &f), 1);
  EXPECT_EQ(f, 0.25f);
  // 1e999 overflows a float and is refused like text, and f keeps the 0.25 it got earlier.
  EXPECT_EQ(ReadConfigFloat("F 1e999", "F", &f), -3);
  EXPECT_EQ(ReadConfigFloat("F x", "F", &f), -3);
  EXPECT_EQ(f, 0.25f);
}

TEST(ReadConfigString, LeavesTheStringAloneUnlessFound) {
  String value("old");
  EXPECT_EQ(ReadConfigString("Name Barrow Gunner\r\n", "Name", value), 13);
  EXPECT_TRUE(value.Equals("Barrow Gunner"));
  EXPECT_EQ(ReadConfigString("Other 1", "Name", value), -1);
  EXPECT_TRUE(value.Equals("Barrow Gunner"));
  EXPECT_EQ(ReadConfigString(("Name " + std::string(400, 'x')).c_str(), "Name", value), -2);
  EXPECT_TRUE(value.Equals("Barrow Gunner"));
}

TEST(ParseNumbers, ScanLikeTheCLibraryWithRangeChecks) {
  i32 n = 5;
  // ParseInt returns 1 when a leading number was scanned and 0 otherwise. A value out of the i32
  // range also returns 0 and keeps the old n.
  EXPECT_EQ(ParseInt("  12abc", &n), 1);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(ParseInt("abc", &n), 0);
  EXPECT_EQ(ParseInt("-99999999999", &n), 0);
  EXPECT_EQ(n, 12);
  float f = 0;
  EXPECT_EQ(ParseFloat("3.5e1", &f), 1);
  EXPECT_EQ(f, 35.0f);
  EXPECT_EQ(ParseFloat("", &f), 0);
}

}  // namespace
