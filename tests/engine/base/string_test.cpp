/*
 * Unit tests for the engine's String class. Every result is read through Bytes, which also checks
 * the buffer invariants on each string it reads. The cases cover construction, number formatting,
 * resizing, assignment and appending (including from the string's own characters), erasing,
 * shifting, repeating, comparison, searching, slicing, fields, trimming, case conversion and
 * replacement. Most of them are tables of edge values: negative, past-the-end and 32-bit-wrapping
 * arguments. The last test runs each changing operation while a NoMemory object is alive and
 * expects the string to keep its prior contents.
 */
#include "engine/base/string.h"

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/base/heap_block.h"
#include "support/no_memory.h"

namespace {

using namespace std::string_literals;

// The bytes of a String, checking the buffer invariants on the way: no buffer
// exactly when empty, and a NUL after the last character.
std::string Bytes(const String& s) {
  if (s.Length() == 0) {
    EXPECT_EQ(s.Chars(), nullptr);
    return {};
  }
  EXPECT_NE(s.Chars(), nullptr);
  // Returning here keeps a failed EXPECT_NE from going on to read through a null pointer.
  if (!s.Chars()) return {};
  EXPECT_EQ(s.Chars()[s.Length()], '\0');
  return std::string(s.Chars(), s.Length());
}

using testing_support::NoMemory;

TEST(String, EmptyStringsOwnNoBufferAndCompareAsSpecified) {
  const String fromEmpty("");
  EXPECT_EQ(Bytes(fromEmpty), "");
  EXPECT_EQ(Bytes(String(nullptr)), "");
  // A null pointer with a nonzero count and a real text with count zero both give a string with no
  // buffer.
  EXPECT_EQ(Bytes(String(nullptr, 3)), "");
  EXPECT_EQ(Bytes(String("abc", 0)), "");

  // An empty String equals a null pointer but not the text "", and a non-empty one never equals
  // null.
  EXPECT_FALSE(fromEmpty.Equals(""));
  EXPECT_TRUE(fromEmpty.Equals(static_cast<const char*>(nullptr)));
  EXPECT_FALSE(String("a").Equals(static_cast<const char*>(nullptr)));

  const String other;
  EXPECT_TRUE(fromEmpty.Equals(other));
  EXPECT_FALSE(fromEmpty.NotEquals(other));
  EXPECT_FALSE(fromEmpty.Less(other));
  EXPECT_FALSE(fromEmpty.Greater(other));
  EXPECT_TRUE(fromEmpty.LessOrEqual(other));
  EXPECT_TRUE(fromEmpty.GreaterOrEqual(other));
  EXPECT_TRUE(fromEmpty.Less(String("a")));
  // CStr still gives a readable empty text even though Chars is null for an empty string.
  EXPECT_STREQ(fromEmpty.CStr(), "");
}

TEST(String, ConstructorsCopyTextCharactersAndExactCounts) {
  EXPECT_EQ(Bytes(String("hello")), "hello");
  EXPECT_EQ(Bytes(String("a\0b", 3)), "a\0b"s);  // NULs inside are kept
  EXPECT_EQ(Bytes(String("abcdef", 2)), "ab");
  EXPECT_EQ(Bytes(String('x')), "x");
  // A single NUL makes a length-1 string, so unlike the empty cases it owns a buffer.
  EXPECT_EQ(Bytes(String('\0')), "\0"s);
  EXPECT_EQ(Bytes(String(static_cast<unsigned char>(200))), "\xC8");
}

TEST(String, NumberConstructorsFormatLikePrintf) {
  EXPECT_EQ(Bytes(String(static_cast<i16>(-32768))), "-32768");
  EXPECT_EQ(Bytes(String(static_cast<i32>(INT_MIN))), "-2147483648");
  EXPECT_EQ(Bytes(String(static_cast<u16>(65535))), "65535");
  EXPECT_EQ(Bytes(String(static_cast<u32>(4294967295u))), "4294967295");
  EXPECT_EQ(Bytes(String(-7L)), "-7");
  EXPECT_EQ(Bytes(String(7UL)), "7");
  EXPECT_EQ(Bytes(String(1.5f)), "1.500000");
  EXPECT_EQ(Bytes(String(-0.25)), "-0.250000");
}

TEST(String, HugeDoublesFormatInFullWithoutOverrun) {
  // 1e300 prints as 301 integer digits plus ".000000", 308 characters in all, and every one must
  // come out.
  const std::string big = Bytes(String(1e300));
  ASSERT_EQ(big.size(), 301u + 7u);
  EXPECT_EQ(big.substr(0, 4), "1000");
  EXPECT_EQ(big.substr(big.size() - 7), ".000000");
  // The most negative finite double has 309 integer digits, so with the sign and the
  // seven-character fraction the result is 317 characters.
  const std::string lowest = Bytes(String(-1.7976931348623157e308));
  EXPECT_EQ(lowest.size(), 1u + 309u + 7u);
  EXPECT_EQ(lowest.substr(0, 5), "-1797");
}

TEST(String, ResizePadsWithNulAndKeepsThePrefix) {
  String s("ab");
  // Growing pads with NUL bytes, and they count toward Length; shrinking to 0 releases the buffer,
  // which Bytes checks.
  s.Resize(5);
  EXPECT_EQ(Bytes(s), "ab\0\0\0"s);
  s.Resize(1);
  EXPECT_EQ(Bytes(s), "a");
  s.Resize(0);
  EXPECT_EQ(Bytes(s), "");
}

TEST(String, ResizeToTheLargestLengthFailsAndLeavesTheString) {
  String s("ab");
  s.Resize(0xFFFFFFFFu);  // the buffer would need 2^32 bytes
  EXPECT_EQ(Bytes(s), "ab");
}

TEST(String, AssignCopiesUpToNulAndKeepsTheCount) {
  String s("old");
  // Only the characters before the source's first NUL are copied ("ab"), yet the length stays at
  // the requested 5, with the rest set to NUL.
  s.Assign("ab\0cd", 5);
  EXPECT_EQ(Bytes(s), "ab\0\0\0"s);
  // A null source empties the string whatever the count.
  s.Assign(static_cast<const char*>(nullptr), 4);
  EXPECT_EQ(Bytes(s), "");

  String t("text");
  t.Assign(t);
  EXPECT_EQ(Bytes(t), "text");
  t.Assign(String());
  EXPECT_EQ(Bytes(t), "");
}

TEST(String, AssignFromItsOwnCharactersIsSafe) {
  String s("hello world");
  // The source lies inside the string's own buffer, and the result must still be the five
  // characters it pointed at.
  s.Assign(s.Chars() + 6, 5);
  EXPECT_EQ(Bytes(s), "world");
  s.Assign(s.Chars() + 1, 4);  // same length: rewritten in place
  EXPECT_EQ(Bytes(s), "orld");
}

TEST(String, AppendGrowsAndAcceptsItsOwnCharacters) {
  String s("ab");
  // Appending the string to itself doubles it: "ab" becomes "abab".
  s.Append(s);
  EXPECT_EQ(Bytes(s), "abab");
  // Chars() + 3 points at the last "b" of "abab", so only that one character is appended.
  s.Append(s.Chars() + 3);
  EXPECT_EQ(Bytes(s), "ababb");
  s.AppendChar(s.Chars()[0]);
  EXPECT_EQ(Bytes(s), "ababba");
  // A null pointer, an empty text and an empty String each append nothing.
  s.Append(static_cast<const char*>(nullptr));
  s.Append("");
  s.Append(String());
  EXPECT_EQ(Bytes(s), "ababba");

  String empty;
  empty.AppendChar('x');
  EXPECT_EQ(Bytes(empty), "x");
}

TEST(String, ConcatLeavesBothOperandsAlone) {
  const String a("ab");
  const String b("cd");
  EXPECT_EQ(Bytes(a.Concat(b)), "abcd");
  EXPECT_EQ(Bytes(a), "ab");
  EXPECT_EQ(Bytes(a.Concat(String())), "ab");
}

TEST(String, EraseCutsCountAtTheEnd) {
  struct Case {
    u32 start, count;
    const char* expected;
  };
  // Each case erases from "hello". A start at or past the length (5, 9) changes nothing, and a
  // count reaching past the end cuts through to the end.
  const Case cases[] = {
      {1, 2, "hlo"},     {0, 0x7FFFFFFF, ""},     {5, 1, "hello"}, {9, 1, "hello"},
      {3, 100, "hel"},   {3, 0xFFFFFFFFu, "hel"},  // start + count would wrap in 32 bits
      {0, 0, "hello"},   {4, 1, "hell"},
  };
  for (const Case& c : cases) {
    String s("hello");
    s.Erase(c.start, c.count);
    EXPECT_EQ(Bytes(s), c.expected) << c.start << "," << c.count;
  }
}

TEST(String, ShiftsAddBlanksOrDropCharacters) {
  struct Case {
    const char* text;
    bool right;
    i32 n;
    const char* expected;
  };
  // ShiftRight prepends n blanks and ShiftLeft drops the first n characters, or all of them once n
  // reaches the length. A zero or negative n leaves the text as it is.
  const Case cases[] = {
      {"ab", true, 2, "  ab"}, {"ab", true, 0, "ab"}, {"ab", true, -3, "ab"}, {"", true, 2, "  "},
      {"abc", false, 1, "bc"}, {"ab", false, 5, ""},  {"ab", false, 2, ""},   {"ab", false, -1, "ab"},
      {"", false, 1, ""},
  };
  for (const Case& c : cases) {
    const String original(c.text);
    String inPlace(c.text);
    if (c.right) {
      inPlace.ShiftRight(c.n);
      EXPECT_EQ(Bytes(original.ShiftedRight(c.n)), c.expected) << c.text << " >> " << c.n;
    } else {
      inPlace.ShiftLeft(c.n);
      EXPECT_EQ(Bytes(original.ShiftedLeft(c.n)), c.expected) << c.text << " << " << c.n;
    }
    // The in-place form and the copying form must agree, and the copying form must leave the
    // original untouched.
    EXPECT_EQ(Bytes(inPlace), c.expected);
    EXPECT_EQ(Bytes(original), c.text);
  }
}

TEST(String, RepeatedJoinsCopiesAndTreatsNegativeAsOne) {
  struct Case {
    const char* text;
    i32 n;
    const char* expected;
  };
  // Repeated joins n copies and 0 gives empty, while a negative count acts as 1.
  const Case cases[] = {
      {"ab", 3, "ababab"}, {"ab", 1, "ab"}, {"ab", 0, ""}, {"ab", -2, "ab"}, {"", 5, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Bytes(String(c.text).Repeated(c.n)), c.expected) << c.text << " x " << c.n;
    String s(c.text);
    s.Repeat(c.n);
    EXPECT_EQ(Bytes(s), c.expected) << c.text << " x " << c.n;
  }
}

TEST(String, RepeatedBeyondTheLargestLengthGivesEmptyAndRepeatKeeps) {
  String s("abc");  // 3 * (2^31 - 1) characters cannot be held
  // The total length is out of range, so Repeated returns an empty String while Repeat keeps
  // "abc".
  EXPECT_EQ(Bytes(s.Repeated(INT_MAX)), "");
  s.Repeat(INT_MAX);
  EXPECT_EQ(Bytes(s), "abc");
}

TEST(String, ReverseWorksInPlaceAndReturnsTheResult) {
  String s("abc");
  EXPECT_EQ(Bytes(s.Reverse()), "cba");
  EXPECT_EQ(Bytes(s), "cba");
  String empty;
  EXPECT_EQ(Bytes(empty.Reverse()), "");
}

TEST(String, ComparisonsFollowStrcmpOrder) {
  struct Case {
    const char* a;
    const char* b;
    int order;  // sign of strcmp(a, b)
  };
  // Bytes are compared as unsigned, so 0xE9 sorts after 'z', and 'B' (66) sorts before 'a' (97).
  const Case cases[] = {
      {"", "", 0},     {"", "a", -1},    {"a", "", 1},    {"a", "a", 0},    {"ab", "abc", -1},
      {"abc", "abd", -1}, {"b", "a", 1}, {"B", "a", -1},  {"\xE9", "z", 1},  // bytes compare unsigned
  };
  for (const Case& c : cases) {
    const String a(c.a);
    const String b(c.b);
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(a.Equals(b), c.order == 0);
    EXPECT_EQ(a.NotEquals(b), c.order != 0);
    EXPECT_EQ(a.Less(b), c.order < 0);
    EXPECT_EQ(a.Greater(b), c.order > 0);
    EXPECT_EQ(a.LessOrEqual(b), c.order <= 0);
    EXPECT_EQ(a.GreaterOrEqual(b), c.order >= 0);
    // The text overload is only checked for non-empty b, since an empty String equals null but not
    // "".
    if (*c.b) {
      EXPECT_EQ(a.Equals(c.b), c.order == 0);
    }
  }
}

TEST(String, FindSearchesFromStart) {
  struct Case {
    const char* text;
    const char* needle;
    i32 start;
    i32 expected;
  };
  // A negative start counts as 0. An empty text needle matches at the start itself up to the
  // length (5 in "hello") but not past it (6). An empty haystack or a null needle gives -1.
  const Case cases[] = {
      {"hello", "l", 0, 2},   {"hello", "l", 3, 3},   {"hello", "lo", 0, 3}, {"hello", "x", 0, -1},
      {"hello", "h", -5, 0},  {"hello", "o", 5, -1},  {"hello", "", 5, 5},   {"hello", "", 6, -1},
      {"hello", "", 2, 2},    {"hello", "l", 6, -1},  {"", "a", 0, -1},      {"", "", 0, -1},
      {"hello", nullptr, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(String(c.text).Find(c.needle, c.start), c.expected)
        << c.text << " / " << (c.needle ? c.needle : "null") << " @" << c.start;
  }
  // An empty String needle gives -1, unlike the empty text needle in the table.
  EXPECT_EQ(String("abc").Find(String(), 0), -1);
  // The search begins at index 2, so the "bc" at 1 is skipped and the one at 3 is found.
  EXPECT_EQ(String("abcbc").Find(String("bc"), 2), 3);
}

TEST(String, ReverseFindReturnsTheHighestMatchBeforeStart) {
  struct Case {
    const char* text;
    const char* needle;
    i32 start;
    i32 expected;
  };
  // A match counts only if it ends at or before start. In "abab" with start 3, the "ab" at 2 would
  // end at 4, so the one at 0 is returned. INT_MAX searches the whole text, and an empty needle or
  // a negative start gives -1.
  const Case cases[] = {
      {"\\x.exe", "\\", INT_MAX, 0}, {"\\a\\b", "\\", INT_MAX, 2}, {"abab", "ab", INT_MAX, 2},
      {"abab", "ab", 3, 0},          {"abab", "b", 2, 1},          {"abab", "x", INT_MAX, -1},
      {"ab", "abc", INT_MAX, -1},    {"abab", "a", -1, -1},        {"", "a", INT_MAX, -1},
      {"abc", "", INT_MAX, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(String(c.text).ReverseFind(String(c.needle), c.start), c.expected) << c.text << " / " << c.needle;
}

TEST(String, SpansCountCharactersInOrOutsideTheSet) {
  struct Case {
    const char* text;
    const char* set;
    i32 start;
    i32 including, excluding;
  };
  // From start, SpanIncluding counts the characters in the set and SpanExcluding those outside it.
  // A negative start counts as 0 and a start at the length gives 0. A start past the length, an
  // empty text or a null set gives -1.
  const Case cases[] = {
      {"  ab", " ", 0, 2, 0},    {"ab  cd", " ", 2, 2, 0}, {"abc", "c", -4, 0, 2},
      {"abc", "x", 3, 0, 0},     {"abc", "x", 4, -1, -1},  {"", " ", 0, -1, -1},
      {"abc", nullptr, 0, -1, -1},
  };
  for (const Case& c : cases) {
    const String s(c.text);
    EXPECT_EQ(s.SpanIncluding(c.set, c.start), c.including) << c.text << " @" << c.start;
    EXPECT_EQ(s.SpanExcluding(c.set, c.start), c.excluding) << c.text << " @" << c.start;
  }
}

TEST(String, SubstringClampsStartAndCount) {
  struct Case {
    i32 start;
    u32 count;
    const char* expected;
  };
  // A negative start shortens the count too: start -3 with count 5 keeps indices 0 to 1, giving
  // "he". A start at or past the length gives empty.
  const Case cases[] = {
      {2, 100, "llo"},        {7, 1, ""},  {-3, 5, "he"},          {2, 0xFFFFFFFFu, "llo"},
      {-3, 1, "hello"},       // the count went below zero: to the end
      {-1, 0xFFFFFFFFu, "hello"}, {0, 0, ""}, {5, 1, ""},  {1, 3, "ell"}, {0, 5, "hello"},
  };
  const String s("hello");
  for (const Case& c : cases) EXPECT_EQ(Bytes(s.Substring(c.start, c.count)), c.expected) << c.start << "," << c.count;
  EXPECT_EQ(Bytes(String().Substring(0, 3)), "");
}

TEST(String, FieldCountsDelimitersFromEitherEnd) {
  struct Case {
    const char* text;
    i32 index;
    const char* expected;
  };
  // Index n is the piece after n commas. A negative index -k is the k-th piece before the last
  // one, so in "a,b,c" -1 is "b" and -3 is empty. An index beyond the pieces, INT_MIN included,
  // gives empty.
  const Case cases[] = {
      {"a,b,c", 0, "a"},  {"a,b,c", 1, "b"},  {"a,b,c", 2, "c"},  {"a,b,c", 3, ""},    {"a,b,c", -1, "b"},
      {"a,b,c", -2, "a"}, {"a,b,c", -3, ""},  {"a,b", -1, "a"},   {"abc", 0, "abc"},   {"abc", 1, ""},
      {",x,", 0, ""},     {",x,", 1, "x"},    {",x,", 2, ""},     {"", 0, ""},         {"a,,b", -1, ""},
      {"a,b,c", INT_MIN, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Bytes(String(c.text).Field(c.index, ',')), c.expected) << c.text << " #" << c.index;
}

TEST(String, FieldWithNulDelimiterStaysInsideTheBuffer) {
  const String s("abc");
  // With NUL as delimiter the whole text is field 0, and later fields are empty rather than read
  // from beyond the terminator.
  EXPECT_EQ(Bytes(s.Field(0, '\0')), "abc");
  EXPECT_EQ(Bytes(s.Field(1, '\0')), "");
  EXPECT_EQ(Bytes(s.Field(5, '\0')), "");
}

TEST(String, TrimRemovesRunsOfSetCharacters) {
  struct Case {
    const char* text;
    const char* set;
    int side;  // -1 left, 1 right, 0 both
    const char* expected;
  };
  // A null or empty set removes nothing, and a text made only of set characters trims to empty
  // from either side.
  const Case cases[] = {
      {"   ", " ", -1, ""},          {"  ab ", " ", -1, "ab "},    {"ab", " ", -1, "ab"},
      {"ab  ", " ", 1, "ab"},        {"ab", " ", 1, "ab"},         {"  ", " ", 1, ""},
      {"\t a b \t", " \t", 0, "a b"}, {" ab ", nullptr, 0, " ab "}, {" ab ", "", 0, " ab "},
      {"xxaxx", "x", 0, "a"},        {"", " ", 0, ""},
  };
  for (const Case& c : cases) {
    String s(c.text);
    if (c.side < 0) s.TrimLeft(c.set);
    if (c.side > 0) s.TrimRight(c.set);
    if (c.side == 0) s.Trim(c.set);
    EXPECT_EQ(Bytes(s), c.expected) << '"' << c.text << '"';
  }
}

TEST(String, TrimRightAlsoDropsNulPadding) {
  String s("ab");
  // This leaves two NUL bytes after "ab". TrimRight removes them although the set holds only a
  // blank.
  s.Resize(4);
  s.TrimRight(" ");
  EXPECT_EQ(Bytes(s), "ab");
}

TEST(String, CaseConversionTouchesAsciiLettersOnly) {
  // Every byte value is tried, so only 'a'-'z' and 'A'-'Z' may change, while bytes above 127 and
  // the punctuation next to the letter ranges stay as they are.
  char all[256];
  for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i + 1);  // 1..255, then 0
  String upper(all, 256);
  String lower(all, 256);
  upper.MakeUpper();
  lower.MakeLower();
  for (int i = 0; i < 256; ++i) {
    // Entry i holds byte (i + 1) mod 256, matching how all was filled.
    const int byte = (i + 1) & 0xFF;
    const int wantUpper = (byte >= 'a' && byte <= 'z') ? byte - 32 : byte;
    const int wantLower = (byte >= 'A' && byte <= 'Z') ? byte + 32 : byte;
    EXPECT_EQ(static_cast<unsigned char>(upper.Chars()[i]), wantUpper) << byte;
    EXPECT_EQ(static_cast<unsigned char>(lower.Chars()[i]), wantLower) << byte;
    EXPECT_EQ(static_cast<unsigned char>(CharToUpper(static_cast<char>(byte))), wantUpper);
    EXPECT_EQ(static_cast<unsigned char>(CharToLower(static_cast<char>(byte))), wantLower);
  }
}

TEST(String, FillAndReplaceCharKeepTheLength) {
  String s("a-b-c");
  // ReplaceChar returns how many characters it changed, here the two dashes.
  EXPECT_EQ(s.ReplaceChar('-', '+'), 2u);
  EXPECT_EQ(Bytes(s), "a+b+c");
  EXPECT_EQ(s.ReplaceChar('x', 'y'), 0u);
  s.Fill('z');
  EXPECT_EQ(Bytes(s), "zzzzz");
  String empty;
  empty.Fill('z');
  // An empty string has no characters, so even replacing NUL finds nothing and no buffer appears.
  EXPECT_EQ(empty.ReplaceChar('\0', 'a'), 0u);
  EXPECT_EQ(Bytes(empty), "");
}

TEST(String, ReplaceNeverSearchesInsertedText) {
  struct Case {
    const char* text;
    const char* find;
    const char* with;
    u32 count;
    const char* expected;
  };
  // Scanning goes on after each inserted text, so "aaa" with a to aa gives six a's. Matches don't
  // overlap: "aaaa" with aa to b gives "bb". An empty find text replaces nothing.
  const Case cases[] = {
      {"aaa", "a", "aa", 3, "aaaaaa"}, {"abcabc", "bc", "", 2, "aa"},   {"abc", "", "x", 0, "abc"},
      {"abc", "d", "x", 0, "abc"},     {"hello", "l", "L", 2, "heLLo"}, {"x", "x", "xyx", 1, "xyx"},
      {"aaaa", "aa", "b", 2, "bb"},    {"abc", "abc", "", 1, ""},       {"", "a", "b", 0, ""},
      {"a.b.c", ".", "\\", 2, "a\\b\\c"},
  };
  for (const Case& c : cases) {
    String s(c.text);
    EXPECT_EQ(s.Replace(String(c.find), String(c.with)), c.count) << c.text;
    EXPECT_EQ(Bytes(s), c.expected) << c.text;
  }
  String self("ab");
  // Using the string itself as the find text replaces its whole text once.
  EXPECT_EQ(self.Replace(self, String("z")), 1u);
  EXPECT_EQ(Bytes(self), "z");
}

TEST(String, CopiesOwnTheirCharactersAndMovesLeaveEmpty) {
  String a("abc");
  String b(a);
  b.MakeUpper();
  EXPECT_EQ(Bytes(a), "abc");
  String c(std::move(b));
  EXPECT_EQ(Bytes(c), "ABC");
  EXPECT_EQ(Bytes(b), "");  // NOLINT(bugprone-use-after-move): moved-from is empty by design
  // Copy assignment takes c's current text, "ABC", made upper case in b before the move.
  a = c;
  EXPECT_EQ(Bytes(a), "ABC");
  a = String("x");
  EXPECT_EQ(Bytes(a), "x");
}

TEST(String, FailedAllocationLeavesEveryOperationUnchanged) {
  struct Case {
    const char* name;
    std::function<void(String&)> op;
  };
  const String ell("l");
  const String doubled("LL");
  const Case cases[] = {
      {"Append", [](String& s) { s.Append("xyz"); }},
      {"AppendSelf", [](String& s) { s.Append(s); }},
      {"AppendChar", [](String& s) { s.AppendChar('x'); }},
      {"AssignText", [](String& s) { s.Assign("longer text", 11); }},
      {"Resize", [](String& s) { s.Resize(20); }},
      {"Erase", [](String& s) { s.Erase(1, 2); }},
      {"ShiftRight", [](String& s) { s.ShiftRight(3); }},
      {"ShiftLeft", [](String& s) { s.ShiftLeft(1); }},
      {"Repeat", [](String& s) { s.Repeat(3); }},
      {"TrimLeft", [](String& s) { s.TrimLeft("h"); }},
      {"TrimRight", [](String& s) { s.TrimRight("o"); }},
      {"Replace", [&](String& s) { s.Replace(ell, doubled); }},
  };
  // Each case starts from a fresh "hello" and runs its operation only inside the NoMemory scope;
  // the string is checked after that scope ends.
  for (const Case& c : cases) {
    String s("hello");
    {
      NoMemory failing;
      c.op(s);
    }
    EXPECT_EQ(Bytes(s), "hello") << c.name;
  }
  NoMemory failing;
  // Under NoMemory, construction from text or from a number gives an empty String rather than a
  // partial one.
  EXPECT_EQ(Bytes(String("abc")), "");
  EXPECT_EQ(Bytes(String(12345)), "");
}

}  // namespace
