/*
 * TableRowValue pairs a row's values with the column names by index. ReadTableFloat finds the text
 * that way and hands it to ParseTableFloat, which handles blanks and the sign itself and leaves
 * the digits to std::from_chars, whose parsing ignores the locale.
 */
#include "battle/table_row.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool IsNumberBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

const String* TableRowValue(const GrowArray<String>& columns, const GrowArray<String>& values, const char* key) {
  for (i32 i = 0; i < columns.m_count; ++i) {
    if (!columns.m_data[i].Equals(key)) continue;
    return i < values.m_count ? &values.m_data[i] : nullptr;
  }
  return nullptr;
}

bool ParseTableFloat(const char* text, float* value) {
  if (!text || !value) return false;
  const char* p = text;
  while (IsNumberBlank(*p)) ++p;
  // from_chars takes a minus but no plus; "%f" takes either, once.
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
    // A second sign, as in "+-3", fails instead of parsing as negative.
    if (*p == '+' || *p == '-') return false;
  }
  float parsed = 0.0f;
  const std::from_chars_result result = std::from_chars(p, p + std::strlen(p), parsed, std::chars_format::general);
  // ptr == p rejects text with no digits, such as "-" or "x"; an out-of-range value fails through
  // ec.
  if (result.ec != std::errc() || result.ptr == p || !std::isfinite(parsed)) return false;
  *value = negative ? -parsed : parsed;
  return true;
}

bool ReadTableFloat(const GrowArray<String>& columns, const GrowArray<String>& values, const char* key, float* value) {
  const String* text = TableRowValue(columns, values, key);
  return text && text->Length() > 0 && ParseTableFloat(text->CStr(), value);
}
