/*
 * DebugLog packs its arguments into a va_list for DebugLogV, which checks the switch and the
 * format's length, formats one line and hands it to the log.
 */
#include "engine/base/debug_log.h"

#include <cstdio>
#include <cstring>

#include "engine/base/log_file.h"

void DebugLog(LogFile& log, bool logOn, const char* format, ...) {
  va_list args;
  va_start(args, format);
  DebugLogV(log, logOn, format, args);
  va_end(args);
}

void DebugLogV(LogFile& log, bool logOn, const char* format, va_list args) {
  // strnlen stops at the limit, so an overlong or unterminated format is not scanned past
  // kMaxDebugFormatLength characters.
  if (!logOn || !format || strnlen(format, kMaxDebugFormatLength) >= kMaxDebugFormatLength) return;
  char line[LogFile::kLineSize];
  if (std::vsnprintf(line, sizeof line, format, args) < 0) return;
  log.Write(line);
}

void DebugLogText(LogFile& log, bool logOn, const char* text) {
  if (logOn) log.Write(text);
}
