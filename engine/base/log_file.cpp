/*
 * Implements the text log. Write sends text either to the memory buffer (Append) or straight to
 * the file (WriteToFile), and VPrintf formats into a fixed line before calling Write. SetBuffering
 * and SetWriteThrough share the buffering flag: write-through forces buffering off, and switching
 * buffering off flushes and frees the held text. An empty path silences Write and VPrintf.
 */
#include "engine/base/log_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>

#include "platform/clock.h"
#include "platform/files.h"

constinit LogFile g_logFile;

namespace {
constexpr size_t kFirstBufferCapacity = 4096;
}

LogFile::~LogFile() {
  // Switching buffering off first writes the held text out, so nothing collected is lost at
  // destruction.
  if (m_buffering) SetBuffering(false);
  FreeBuffer();
  m_path[0] = 0;
}

bool LogFile::SetPath(const char* path) {
  m_path[0] = 0;
  if (!path) return true;
  const size_t length = std::strlen(path);
  const size_t kept = std::min<size_t>(length, kMaxPathLength);
  std::memcpy(m_path, path, kept);
  m_path[kept] = 0;
  return kept == length;
}

void LogFile::Write(const char* text) {
  if (!m_path[0] || !text) return;
  if (m_buffering) {
    Append(text, std::strlen(text));
  } else {
    WriteToFile(text, std::strlen(text));
  }
}

void LogFile::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VPrintf(format, args);
  va_end(args);
}

void LogFile::VPrintf(const char* format, va_list args) {
  if (!m_path[0] || !format) return;
  char line[kLineSize];
  // vsnprintf cuts a longer result to kMaxLineLength characters and terminates it.
  if (std::vsnprintf(line, sizeof line, format, args) < 0) return;
  Write(line);
}

void LogFile::SetWriteThrough(bool on) {
  m_writeThrough = on ? 1 : 0;
  if (on) SetBuffering(false);
}

void LogFile::SetBuffering(bool on) {
  // With write-through on, a request to buffer is ignored. Any call with on false flushes whatever
  // is held.
  m_buffering = on && !m_writeThrough ? 1 : 0;
  if (on) return;
  if (m_bufferLength && m_path[0]) WriteToFile(m_buffer, m_bufferLength);
  FreeBuffer();
}

void LogFile::Append(const char* text, size_t length) {
  if (length == 0) return;
  // The + 1 leaves room for the terminator. Capacity starts at 4096 and doubles: a 4096 buffer
  // holding 4000 characters that receives 200 more needs 4201, so it grows to 8192.
  const size_t needed = m_bufferLength + length + 1;
  if (needed > m_bufferCapacity) {
    size_t capacity = m_bufferCapacity ? m_bufferCapacity : kFirstBufferCapacity;
    while (capacity < needed) {
      // Doubling beyond SIZE_MAX / 2 would wrap, so the line is dropped instead.
      if (capacity > SIZE_MAX / 2) return;
      capacity *= 2;
    }
    char* grown = static_cast<char*>(std::realloc(m_buffer, capacity));
    if (!grown) return;  // out of memory: the line is dropped, the held text kept
    m_buffer = grown;
    m_bufferCapacity = capacity;
  }
  std::memcpy(m_buffer + m_bufferLength, text, length);
  m_bufferLength += length;
  m_buffer[m_bufferLength] = 0;
}

void LogFile::WriteToFile(const char* text, size_t length) {
  // The file is opened in append mode for each write and closed right after, so nothing stays in a
  // stdio buffer between writes.
  FILE* file = plat::OpenFile(m_path, "at");
  if (!file) return;
  if (m_timestamp) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char stamp[64];
    const int n = std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d:%03d %02d.%02d.%02d  ", now.wHour, now.wMinute,
                                now.wSecond, now.wMilliseconds, now.wMonth, now.wDay, now.wYear);
    // The written length is capped at the array's text length in case snprintf reports a longer
    // result that it cut.
    if (n > 0) std::fwrite(stamp, 1, std::min(static_cast<size_t>(n), sizeof stamp - 1), file);
  }
  std::fwrite(text, 1, length, file);
  std::fclose(file);
}

void LogFile::FreeBuffer() {
  std::free(m_buffer);
  m_buffer = nullptr;
  m_bufferLength = 0;
  m_bufferCapacity = 0;
}
