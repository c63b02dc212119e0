/*
 * Tests three table-cell helpers: a float parser that must find a leading number, a lookup of a
 * row value by column name, and ReadTableFloat, which joins the two and writes its output only on
 * success.
 */
#include "battle/table_row.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

GrowArray<String> Fields(const std::vector<std::string>& texts) {
  GrowArray<String> out;
  for (const std::string& t : texts) out.Add(String(t.c_str()));
  return out;
}

// Text without digits, a doubled sign, nan, inf and 1e60 (beyond float range) fail and leave v at
// -99. Null text fails too.
TEST(TableRow, ParseTableFloatReadsLikePercentF) {
  const struct {
    const char* text;
    bool ok;
    float value;
  } cases[] = {
      {"12", true, 12.0f},      {"-3.5", true, -3.5f},    {"+2", true, 2.0f},        {"  \t7", true, 7.0f},
      {"1e2", true, 100.0f},    {".5", true, 0.5f},       {"12abc", true, 12.0f},    {"0.25x", true, 0.25f},
      {"abc", false, 0.0f},     {"", false, 0.0f},        {"-", false, 0.0f},        {"+-1", false, 0.0f},
      {"--1", false, 0.0f},     {"nan", false, 0.0f},     {"inf", false, 0.0f},      {"1e60", false, 0.0f},
  };
  for (const auto& c : cases) {
    float v = -99.0f;
    EXPECT_EQ(ParseTableFloat(c.text, &v), c.ok) << c.text;
    EXPECT_EQ(v, c.ok ? c.value : -99.0f) << c.text;
  }
  float v = 1.0f;
  EXPECT_FALSE(ParseTableFloat(nullptr, &v));
}

// The duplicate column a resolves to its first position, and names are case-sensitive. A row too
// short to reach a column gives null.
TEST(TableRow, ValuesAreFoundByTheFirstColumnOfTheirKey) {
  const GrowArray<String> columns = Fields({"a", "b", "a"});
  const GrowArray<String> values = Fields({"1", "2"});
  ASSERT_NE(TableRowValue(columns, values, "a"), nullptr);
  EXPECT_STREQ(TableRowValue(columns, values, "a")->CStr(), "1");
  EXPECT_EQ(TableRowValue(columns, values, "A"), nullptr);
  const GrowArray<String> shortRow = Fields({"1"});
  EXPECT_EQ(TableRowValue(columns, shortRow, "b"), nullptr);
}

// An empty cell, a non-number and a missing column all return false, leaving v at 9.
TEST(TableRow, ReadTableFloatLeavesTheValueUnlessItParses) {
  const GrowArray<String> columns = Fields({"a", "b", "c"});
  const GrowArray<String> values = Fields({"1.5", "", "x"});
  float v = 9.0f;
  EXPECT_TRUE(ReadTableFloat(columns, values, "a", &v));
  EXPECT_EQ(v, 1.5f);
  for (const char* key : {"b", "c", "d"}) {
    v = 9.0f;
    EXPECT_FALSE(ReadTableFloat(columns, values, key, &v)) << key;
    EXPECT_EQ(v, 9.0f) << key;
  }
}

}  // namespace
