/*
 * Builds text in the caller's buffer. m_length is always the position of the terminator, and m_cut
 * records that text was dropped. Append cuts its copy itself; Appendf lets vsnprintf cut and then
 * reads the full length it reports.
 */
#include "engine/base/text_builder.h"

#include <cstdio>
#include <cstring>

void TextBuilder::Append(const char* text) {
  if (!text) return;
  const size_t room = m_size - 1 - m_length;
  size_t n = std::strlen(text);
  if (n > room) {
    n = room;
    m_cut = true;
  }
  std::memcpy(m_buffer + m_length, text, n);
  m_length += n;
  m_buffer[m_length] = 0;
}

void TextBuilder::Appendf(const char* format, ...) {
  if (!format) return;
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(m_buffer + m_length, m_size - m_length, format, args);
  va_end(args);
  if (n < 0) {
    m_buffer[m_length] = 0;
    return;
  }
  // vsnprintf reports the length it wanted. With 5 bytes of room and 8 wanted, it wrote 4
  // characters, so the length lands on the last byte of the buffer.
  if (static_cast<size_t>(n) >= m_size - m_length) {
    m_cut = true;
    m_length = m_size - 1;
  } else {
    m_length += static_cast<size_t>(n);
  }
}
