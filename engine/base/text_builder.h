// TextBuilder: a text put together piece by piece in a buffer the caller owns
// (usually on the stack), always NUL-terminated. Whatever does not fit is cut,
// never overrun; Cut() tells whether that happened. Formats must be the
// program's own texts: outside text goes in through Append or "%s".
#pragma once

#include <cstdarg>
#include <cstddef>

class TextBuilder {
 public:
  // size >= 1.
  TextBuilder(char* buffer, size_t size) : m_buffer(buffer), m_size(size) { m_buffer[0] = 0; }

  void Append(const char* text);
  void Appendf(const char* format, ...) __attribute__((format(printf, 2, 3)));

  const char* Text() const { return m_buffer; }
  size_t Length() const { return m_length; }
  bool Cut() const { return m_cut; }

 private:
  char* m_buffer;
  size_t m_size;
  size_t m_length = 0;
  bool m_cut = false;
};
