/*
 * Implements String, a length-counted byte string kept in one heap block of length + 1 bytes,
 * zero-terminated, with a null block when empty. Every change of size goes through Rebuild, which
 * allocates, copies a prefix and zero-fills the rest. Many edits build a second String and Swap it
 * in, so a failed allocation leaves the original as it was. Searches and comparisons use C string
 * routines and so stop at the first zero byte.
 */
#include "engine/base/string.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

#include "engine/base/heap_block.h"

namespace {

// Holds any double printed with "%f" (about 310 characters at most).
constexpr size_t kNumberTextSize = 512;

}  // namespace

// --- construction -----------------------------------------------------------

String::String(const String& other) { Assign(other); }

String::String(String&& other) noexcept { Swap(other); }

String::String(const char* text) {
  // A null text gives the empty string.
  if (text) Rebuild(std::strlen(text), text, std::strlen(text));
}

String::String(const char* text, u32 count) {
  // Exactly count bytes are read, zero bytes included.
  if (text) Rebuild(count, text, count);
}

// A zero char gives length 1 holding one zero byte.
String::String(char c) { Rebuild(1, &c, 1); }

String::String(unsigned char c) : String(static_cast<char>(c)) {}

#define STRING_FROM_NUMBER(type, format)                    \
  String::String(type value) {                              \
    char text[kNumberTextSize];                             \
    std::snprintf(text, sizeof text, format, value);        \
    Rebuild(std::strlen(text), text, std::strlen(text));    \
  }
STRING_FROM_NUMBER(i16, "%d")
STRING_FROM_NUMBER(i32, "%d")
STRING_FROM_NUMBER(long, "%ld")
STRING_FROM_NUMBER(u16, "%u")
STRING_FROM_NUMBER(u32, "%u")
STRING_FROM_NUMBER(unsigned long, "%lu")
STRING_FROM_NUMBER(double, "%f")
#undef STRING_FROM_NUMBER

String::String(float value) : String(static_cast<double>(value)) {}

String::~String() { FreeBlock(m_chars); }

String& String::operator=(String&& other) noexcept {
  if (this != &other) {
    // Releasing the old block first means the source is left empty after Swap, not holding this
    // String's old text.
    Resize(0);
    Swap(other);
  }
  return *this;
}

void String::Swap(String& other) {
  std::swap(m_length, other.m_length);
  std::swap(m_chars, other.m_chars);
}

// --- the buffer -------------------------------------------------------------

bool String::Rebuild(u64 newLength, const char* source, u64 count) {
  // Length zero frees the block: empty strings own no allocation.
  if (newLength == 0) {
    FreeBlock(m_chars);
    m_chars = nullptr;
    m_length = 0;
    return true;
  }
  // Too long fails with the string unchanged. Callers that ignore the false result keep the old
  // content.
  if (newLength > kMaxLength) return false;
  if (newLength == m_length) {  // same size: rewrite in place, no allocation
    // memmove, because source may point into this same block.
    if (count) std::memmove(m_chars, source, count);
    std::memset(m_chars + count, 0, m_length - count);
    return true;
  }
  // The extra byte is the terminator. It is zeroed along with any tail past count.
  char* fresh = static_cast<char*>(AllocateBlock(newLength + 1));
  if (!fresh) return false;
  std::memset(fresh, 0, newLength + 1);
  if (count) std::memcpy(fresh, source, count);
  // The old block is freed only after the copy, so source may point into it.
  FreeBlock(m_chars);
  m_chars = fresh;
  m_length = static_cast<u32>(newLength);
  return true;
}

bool String::PointsInto(const char* p) const {
  std::less_equal<const char*> atOrBefore;
  // std::less_equal orders any two pointers, even into different objects. One past the last
  // character counts as inside.
  return m_chars && atOrBefore(m_chars, p) && atOrBefore(p, m_chars + m_length);
}

// Shrinking keeps the first newLength bytes, and growing pads with zeros.
void String::Resize(u32 newLength) { Rebuild(newLength, m_chars, std::min(m_length, newLength)); }

String& String::Assign(const String& src) {
  if (this != &src) Rebuild(src.m_length, src.m_chars, src.m_length);
  return *this;
}

void String::Assign(const char* text, u32 count) {
  if (!text) {
    Resize(0);
    return;
  }
  // strnlen stops at a zero inside count, and the remainder is zero-filled: Assign("ab", 4) gives
  // length 4 holding a, b, 0, 0.
  Rebuild(count, text, strnlen(text, count));
}

// --- growth and shrinking ---------------------------------------------------

void String::AppendBytes(const char* text, u32 count) {
  if (count == 0) return;
  // The text may lie in our own buffer, which the growth replaces: the new
  // buffer starts with the same bytes, so read it from there.
  const bool own = PointsInto(text);
  const size_t offset = own ? static_cast<size_t>(text - m_chars) : 0;
  const u32 oldLength = m_length;
  // Rebuild copies the first oldLength bytes, so offset still finds the source in the new block.
  // If Rebuild fails, nothing is appended.
  if (!Rebuild(u64{oldLength} + count, m_chars, oldLength)) return;
  std::memcpy(m_chars + oldLength, own ? m_chars + offset : text, count);
}

void String::Append(const String& other) { AppendBytes(other.m_chars, other.m_length); }

void String::Append(const char* text) {
  // The length is clipped to kMaxLength before narrowing to u32, so a huge text cannot wrap to a
  // small count.
  if (text) AppendBytes(text, static_cast<u32>(std::min<size_t>(std::strlen(text), kMaxLength)));
}

void String::AppendChar(const char& c) { AppendBytes(&c, 1); }

String String::Concat(const String& other) const {
  String result(*this);
  result.Append(other);
  return result;
}

void String::Erase(u32 start, u32 count) {
  if (start >= m_length) return;
  // Example: length 10 and Erase(7, 5) removes 3 and leaves no tail. A start at or past the end
  // changes nothing.
  const u32 removed = static_cast<u32>(std::min<u64>(count, m_length - start));
  const u32 tail = m_length - start - removed;
  String built;
  // Building a separate String keeps this one whole if allocation fails.
  if (!built.Rebuild(u64{m_length} - removed, m_chars, start)) return;
  if (tail) std::memcpy(built.m_chars + start, m_chars + start + removed, tail);
  Swap(built);
}

void String::ShiftRight(i32 n) {
  if (n <= 0) return;
  String built;
  // With no source, Rebuild gives a zeroed block. n spaces go first, then the old text: "ab"
  // shifted by 2 becomes "  ab".
  if (!built.Rebuild(u64{m_length} + static_cast<u32>(n), nullptr, 0)) return;
  std::memset(built.m_chars, ' ', static_cast<size_t>(n));
  if (m_length) std::memcpy(built.m_chars + n, m_chars, m_length);
  Swap(built);
}

void String::ShiftLeft(i32 n) {
  if (n <= 0 || m_length == 0) return;
  // Shifting by the whole length or more empties the string.
  if (static_cast<u32>(n) >= m_length) {
    Resize(0);
    return;
  }
  const u32 kept = m_length - static_cast<u32>(n);
  // The source lies in the old block, which Rebuild frees only after copying from it.
  Rebuild(kept, m_chars + n, kept);
}

String String::ShiftedRight(i32 n) const {
  String result(*this);
  result.ShiftRight(n);
  return result;
}

String String::ShiftedLeft(i32 n) const {
  String result(*this);
  result.ShiftLeft(n);
  return result;
}

String String::Repeated(i32 n) const {
  // A negative count returns an unchanged copy, and a zero count returns empty.
  if (n < 0) return *this;
  String result;
  if (n == 0 || m_length == 0) return result;
  // Example: "ab" times 3 gives a total of 6. Rebuild places the first copy, and the loop adds the
  // others at 2 and 4. A total above the limit returns empty.
  const u64 total = u64{m_length} * static_cast<u32>(n);
  if (!result.Rebuild(total, m_chars, m_length)) return result;
  for (u64 at = m_length; at < total; at += m_length) std::memcpy(result.m_chars + at, m_chars, m_length);
  return result;
}

void String::Repeat(i32 n) {
  String result = Repeated(n);
  const bool wantsEmpty = n == 0 || m_length == 0;
  // An empty result that was not asked for means Repeated failed, so the string is kept. For
  // negative n the copy swaps in unchanged.
  if (result.m_length != 0 || wantsEmpty) Swap(result);
}

String String::Reverse() {
  // Reverses in place, then returns a copy of the reversed text.
  if (m_chars) std::reverse(m_chars, m_chars + m_length);
  return *this;
}

// --- comparison -------------------------------------------------------------

bool String::Equals(const String& other) const {
  // An empty side has a null block, so length decides before strcmp ever sees it.
  if (m_length == 0 || other.m_length == 0) return m_length == other.m_length;
  return m_length == other.m_length && std::strcmp(m_chars, other.m_chars) == 0;
}

bool String::Equals(const char* text) const {
  // An empty String matches only a null pointer, and a non-empty String never matches null.
  if (m_length == 0 || !text) return m_length == 0 && !text;
  return std::strcmp(m_chars, text) == 0;
}

// Byte order as strcmp gives it. Bytes after a zero byte do not count.
bool String::Less(const String& other) const { return std::strcmp(CStr(), other.CStr()) < 0; }
bool String::Greater(const String& other) const { return std::strcmp(CStr(), other.CStr()) > 0; }
bool String::LessOrEqual(const String& other) const { return std::strcmp(CStr(), other.CStr()) <= 0; }
bool String::GreaterOrEqual(const String& other) const { return std::strcmp(CStr(), other.CStr()) >= 0; }

// --- searching --------------------------------------------------------------

i32 String::Find(const char* needle, i32 start) const {
  if (m_length == 0 || !needle) return -1;
  if (start < 0) start = 0;
  // A negative start is clamped to 0. A start past the end returns -1 before strstr could read
  // beyond the block.
  if (static_cast<u32>(start) > m_length) return -1;
  const char* hit = std::strstr(m_chars + start, needle);
  return hit ? static_cast<i32>(hit - m_chars) : -1;
}

i32 String::Find(const String& needle, i32 start) const {
  // An empty needle finds nothing here, whereas strstr would match at start.
  if (needle.m_length == 0) return -1;
  return Find(needle.m_chars, start);
}

i32 String::ReverseFind(const String& needle, i32 start) const {
  if (m_length == 0 || needle.m_length == 0) return -1;
  // The first try is the last position where the needle fits before start: length 10, needle 3 and
  // start 20 try 7 first, then step back.
  const i64 from = std::min<i64>(start, m_length) - needle.m_length;
  for (i64 at = from; at >= 0; --at)
    if (std::strncmp(m_chars + at, needle.m_chars, needle.m_length) == 0) return static_cast<i32>(at);
  return -1;
}

i32 String::SpanIncluding(const char* set, i32 start) const {
  if (m_length == 0 || !set) return -1;
  if (start < 0) start = 0;
  if (static_cast<u32>(start) > m_length) return -1;
  // The result is a span length counted from start, not an index.
  return static_cast<i32>(std::strspn(m_chars + start, set));
}

i32 String::SpanExcluding(const char* set, i32 start) const {
  if (m_length == 0 || !set) return -1;
  if (start < 0) start = 0;
  if (static_cast<u32>(start) > m_length) return -1;
  return static_cast<i32>(std::strcspn(m_chars + start, set));
}

String String::Substring(i32 start, u32 count) const {
  // 64-bit arithmetic: a count near 2^32 must not wrap around the length.
  i64 first = start;
  i64 wanted = count;
  if (first < 0) {
    // A negative start eats into count: Substring(-2, 5) takes 3 characters from position 0.
    wanted += first;
    if (wanted < 0) wanted = m_length;  // a count gone negative reaches to the end
    first = 0;
  } else {
    first = std::min<i64>(first, m_length);
  }
  String result;
  if (m_length == 0 || first == m_length) return result;
  // The count is cut at the end: for length 5, Substring(3, 10) gives 2 characters.
  if (first + wanted > m_length) wanted = m_length - first;
  result.Assign(m_chars + first, static_cast<u32>(wanted));
  return result;
}

String String::Field(i32 index, char delimiter) const {
  // A negative index goes to FieldFromEnd with its magnitude, so -1 becomes 1.
  if (index < 0) return FieldFromEnd(0u - static_cast<u32>(index), delimiter);
  // strchr would "find" a NUL delimiter at the terminator and lead past the buffer.
  auto nextDelimiter = [delimiter](const char* p) { return delimiter ? std::strchr(p, delimiter) : nullptr; };
  String result;
  if (m_length == 0) return result;
  const char* field = m_chars;
  // Each skip passes one delimiter, and too few delimiters give empty. For "a,b,c" with index 2,
  // two skips land on c, which runs to the end.
  for (i32 skipped = 0; skipped < index; ++skipped) {
    const char* next = nextDelimiter(field);
    if (!next) return result;
    field = next + 1;
  }
  const char* end = nextDelimiter(field);
  const size_t size = end ? static_cast<size_t>(end - field) : std::strlen(field);
  result.Assign(field, static_cast<u32>(size));
  return result;
}

String String::FieldFromEnd(u32 n, char delimiter) const {
  String result;
  if (n == 0 || m_length == 0) return result;
  // Example: "a,b,c" with n 1 finds the last delimiter at 3. The scan back stops at 1, so the
  // result is "b", the field before that delimiter.
  i64 at = m_length - 1;
  for (u32 found = 0; at >= 0; --at) {
    if (m_chars[at] == delimiter && ++found == n) break;
  }
  if (at < 0) return result;  // fewer than n delimiters
  i64 begin = at - 1;
  while (begin >= 0 && m_chars[begin] != delimiter) --begin;
  ++begin;
  result.Assign(m_chars + begin, static_cast<u32>(at - begin));
  return result;
}

// --- editing in place -------------------------------------------------------

void String::TrimLeft(const char* set) {
  if (!set || !*set || m_length == 0) return;
  u32 first = 0;
  while (first < m_length && std::strchr(set, m_chars[first])) ++first;
  if (first) Rebuild(m_length - first, m_chars + first, m_length - first);
}

void String::TrimRight(const char* set) {
  if (!set || !*set || m_length == 0) return;
  u32 end = m_length;
  while (end > 0 && std::strchr(set, m_chars[end - 1])) --end;
  Resize(end);
}

void String::Trim(const char* set) {
  TrimLeft(set);
  TrimRight(set);
}

void String::Fill(char c) {
  if (m_chars) std::memset(m_chars, c, m_length);
}

void String::MakeUpper() {
  // Only ASCII letters change; every other byte stays as it is.
  for (u32 i = 0; i < m_length; ++i) m_chars[i] = CharToUpper(m_chars[i]);
}

void String::MakeLower() {
  for (u32 i = 0; i < m_length; ++i) m_chars[i] = CharToLower(m_chars[i]);
}

u32 String::ReplaceChar(char from, char to) {
  u32 changed = 0;
  for (u32 i = 0; i < m_length; ++i) {
    if (m_chars[i] == from) {
      m_chars[i] = to;
      ++changed;
    }
  }
  return changed;
}

u32 String::Replace(const String& find, const String& with) {
  if (find.m_length == 0 || m_length == 0) return 0;
  // Matches are taken left to right in this String; the search resumes after
  // each match, so inserted text is never searched again.
  u32 matches = 0;
  // Counting first gives the exact new length, so only one allocation is needed. Matches do not
  // overlap: "aaaa" with find "aa" counts 2.
  for (const char* hit = std::strstr(m_chars, find.m_chars); hit; hit = std::strstr(hit + find.m_length, find.m_chars))
    ++matches;
  if (matches == 0) return 0;

  // Example: length 10, 2 matches, a 3-byte find and a 5-byte with give 10 - 6 + 10 = 14.
  const u64 newLength = u64{m_length} - u64{matches} * find.m_length + u64{matches} * with.m_length;
  String built;
  // If the new block cannot be made, the string is unchanged and 0 is returned.
  if (!built.Rebuild(newLength, nullptr, 0)) return 0;
  char* out = built.m_chars;
  const char* in = m_chars;
  for (const char* hit = std::strstr(in, find.m_chars); hit; hit = std::strstr(in, find.m_chars)) {
    const size_t before = static_cast<size_t>(hit - in);
    if (before) std::memcpy(out, in, before);
    out += before;
    if (with.m_length) std::memcpy(out, with.m_chars, with.m_length);
    out += with.m_length;
    in = hit + find.m_length;
  }
  // The text after the last match is copied. The terminator is already zero in built.
  const size_t rest = static_cast<size_t>(m_chars + m_length - in);
  if (rest) std::memcpy(out, in, rest);
  Swap(built);
  return matches;
}

// Only 'a' to 'z' move, by 32. Every other byte, including any with the top bit set, is returned
// unchanged.
char CharToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

char CharToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
