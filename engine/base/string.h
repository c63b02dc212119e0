// String: the program's one text type (names, paths, table keys, messages,
// chat lines, serialized values).
//
// A byte string with an exactly sized heap buffer: `Length()` characters plus
// a NUL terminator, and no buffer at all when empty. There is no reserve, so
// every change of length reallocates; don't use a String as a growing
// accumulator. Operations never report errors: when memory runs out (or a
// length would pass kMaxLength) the String keeps its previous state, and an
// operation returning a String returns what it managed to build (an empty
// String for a failed copy).
//
// A String may hold NUL bytes. The operations built on the C library's text
// functions (searching, spans, fields, comparison, construction from a C
// string) stop at the first one. Comparison is case-sensitive and byte-wise;
// case conversion covers ASCII letters only (bytes 128-255 are never letters).
#pragma once

#include "platform/types.h"

class String {
 public:
  // The longest String: the buffer (length + 1 bytes) must fit in 32 bits.
  static constexpr u32 kMaxLength = 0xFFFFFFFEu;

  String() = default;
  String(const String& other);
  String(String&& other) noexcept;
  // Copies strlen(text) bytes; null or "" gives an empty String.
  String(const char* text);
  // Copies exactly `count` bytes, NULs included; null text gives an empty String.
  String(const char* text, u32 count);
  explicit String(char c);
  explicit String(unsigned char c);
  // Numbers as printf formats them: "%d", "%u", and "%f" for floating point.
  explicit String(i16 value);
  explicit String(i32 value);
  explicit String(long value);
  explicit String(u16 value);
  explicit String(u32 value);
  explicit String(unsigned long value);
  explicit String(float value);
  explicit String(double value);
  ~String();

  String& operator=(const String& other) { return Assign(other); }
  String& operator=(String&& other) noexcept;

  u32 Length() const { return m_length; }
  // The buffer, or null when the String is empty.
  const char* Chars() const { return m_chars; }
  char* Chars() { return m_chars; }
  // The characters for a C library call: never null ("" when empty).
  const char* CStr() const { return m_chars ? m_chars : ""; }

  // Nothing when `src` is this String; otherwise an exact copy.
  String& Assign(const String& src);
  // Length becomes `count`; bytes are copied up to the first NUL in `text`
  // and the rest stays zero. `text` may point into this String.
  void Assign(const char* text, u32 count);

  // New length; kept characters stay, new ones are NUL; 0 frees the buffer.
  void Resize(u32 newLength);

  // Appending a String to itself doubles it; text may point into this String.
  void Append(const String& other);
  void Append(const char* text);
  void AppendChar(const char& c);
  String Concat(const String& other) const;

  // Removes `count` characters from `start` (cut at the end); a start at or
  // past the end does nothing.
  void Erase(u32 start, u32 count);

  // n blanks put in front; n <= 0 does nothing.
  void ShiftRight(i32 n);
  // The first n characters dropped; n <= 0 does nothing, n >= length empties.
  void ShiftLeft(i32 n);
  String ShiftedRight(i32 n) const;
  String ShiftedLeft(i32 n) const;

  // n copies one after another; n = 0 gives an empty String, n < 0 a copy.
  String Repeated(i32 n) const;
  void Repeat(i32 n);

  // Reverses this String in place and returns a copy of the result.
  String Reverse();

  // Two empty Strings are equal; an empty and a non-empty one are not.
  bool Equals(const String& other) const;
  // An empty String equals null, but not "".
  bool Equals(const char* text) const;
  bool NotEquals(const String& other) const { return !Equals(other); }
  // strcmp order; an empty String compares as "".
  bool Less(const String& other) const;
  bool Greater(const String& other) const;
  bool LessOrEqual(const String& other) const;
  bool GreaterOrEqual(const String& other) const;

  // Position of the first match at or after `start` (below 0 counts as 0), or
  // -1. A start past the length, an empty String or a null needle give -1; ""
  // matches at `start` itself, so Find("", Length()) is Length().
  i32 Find(const char* needle, i32 start) const;
  // As above; an empty needle gives -1.
  i32 Find(const String& needle, i32 start) const;
  // The highest match starting at or before min(start, length) - needle
  // length, or -1. Pass INT32_MAX as start to search from the end.
  i32 ReverseFind(const String& needle, i32 start) const;
  // How many characters from `start` are in (Including) or outside
  // (Excluding) `set`; -1 for an empty String, a null set or a start past the end.
  i32 SpanIncluding(const char* set, i32 start) const;
  i32 SpanExcluding(const char* set, i32 start) const;

  // `count` characters from `start`. A negative start eats into the count
  // (a count that would go below zero reaches to the end, like any count
  // past the end): Substring(-3, 5) of "hello" is "he"; pass 0xFFFFFFFF as
  // the count for "to the end". Copying stops at a NUL.
  String Substring(i32 start, u32 count) const;

  // Field `index` between delimiters: with ',' field 0 of "a,b,c" is "a",
  // field 3 is empty. A negative index is FieldFromEnd(-index).
  String Field(i32 index, char delimiter) const;
  // The text in front of the n-th delimiter from the end, back to the
  // delimiter before it: n = 1 of "a,b,c" is "b". Empty when there are fewer
  // than n delimiters, or for n = 0.
  String FieldFromEnd(u32 n, char delimiter) const;

  // Remove the leading / trailing run of characters found in `set` (a null
  // or empty set does nothing). As with strchr, a NUL byte counts as in the set.
  void TrimLeft(const char* set);
  void TrimRight(const char* set);
  void Trim(const char* set);

  void Fill(char c);
  void MakeUpper();
  void MakeLower();
  // Returns how many characters changed.
  u32 ReplaceChar(char from, char to);
  // Replaces every match of `find`, left to right; inserted text is never
  // searched again. Returns the number of replacements (0 for an empty find,
  // or when memory runs out and nothing changed).
  u32 Replace(const String& find, const String& with);

 private:
  // The one place buffers are made and freed: the String becomes `newLength`
  // bytes whose first `count` come from `source` and the rest are zero.
  // `source` may point into the current buffer (the old buffer is freed only
  // after the copy). False, with the String untouched, when the length is
  // too long or memory runs out.
  bool Rebuild(u64 newLength, const char* source, u64 count);
  // Appends `count` bytes, which may lie inside this String.
  void AppendBytes(const char* text, u32 count);
  bool PointsInto(const char* p) const;
  void Swap(String& other);

  u32 m_length = 0;
  char* m_chars = nullptr;
};

// 'a'..'z' to upper case, 'A'..'Z' to lower case; everything else unchanged.
char CharToUpper(char c);
char CharToLower(char c);
