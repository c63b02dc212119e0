// LogFile: the text log. Each write opens the file for appending, writes and
// closes it again, so a crash loses nothing that was written out; an optional
// time stamp starts every write. While buffering, writes collect in memory
// instead and reach the file in one piece when buffering is switched off (or
// the LogFile is destroyed).
//
// Limits: the path holds at most kMaxPathLength characters (a longer one is
// cut, and SetPath says so); one Printf writes at most
// kMaxLineLength characters, a longer result is cut. The log never reports its
// own failures: an unopenable file, or a buffer that cannot grow, drops the
// text. Single-threaded.
#pragma once

#include <cstdarg>
#include <cstddef>

#include "platform/types.h"

class LogFile {
 public:
  static constexpr u32 kPathSize = MAX_PATH;
  static constexpr u32 kMaxPathLength = kPathSize - 1;
  static constexpr u32 kLineSize = 2048;
  static constexpr u32 kMaxLineLength = kLineSize - 1;

  // Constant-initialised, so that a global LogFile works before and during the
  // other globals' construction.
  constexpr LogFile() = default;
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Null or empty: the log writes nothing. False when the path had to be cut.
  bool SetPath(const char* path);
  const char* GetPath() const { return m_path; }
  void SetTimestamp(bool on) { m_timestamp = on ? 1 : 0; }

  void Write(const char* text);
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void VPrintf(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
  // Switching buffering off writes the held text out and empties the buffer.
  void SetBuffering(bool on);
  bool IsBuffering() const { return m_buffering != 0; }
  // Write-through: every write reaches the file at once and buffering stays
  // off whatever the program asks, so that an unattended run can be watched
  // as it goes. Switching it on writes out what is held.
  void SetWriteThrough(bool on);

  // The text held back while buffering ("" when none).
  const char* BufferedText() const { return m_buffer ? m_buffer : ""; }
  size_t BufferedLength() const { return m_bufferLength; }

 private:
  void Append(const char* text, size_t length);
  void WriteToFile(const char* text, size_t length);
  void FreeBuffer();

  char m_path[kPathSize] = {};
  u8 m_timestamp = 0;
  // Held-back text, NUL-terminated. It grows geometrically: every line written
  // during play stays here until the program ends, and an exact-size buffer
  // would copy the whole log for every line.
  char* m_buffer = nullptr;
  size_t m_bufferLength = 0;
  size_t m_bufferCapacity = 0;
  u8 m_buffering = 0;
  u8 m_writeThrough = 0;
};

// The game's log, log.txt in the profile folder once start-up names it.
extern LogFile g_logFile;
