// The game's debug lines: written to a log only while logging is on. The
// game object's DebugLog and DebugLogText hand their log and their switch to
// these.
//
// A format of kMaxDebugFormatLength characters or more is not written at all;
// a formatted line is cut to LogFile::kMaxLineLength characters. Outside text
// (names, chat, server replies) goes through DebugLogText or "%s", never as
// the format.
#pragma once

#include <cstdarg>

#include "platform/types.h"

class LogFile;

constexpr u32 kMaxDebugFormatLength = 2001;

void DebugLog(LogFile& log, bool logOn, const char* format, ...) __attribute__((format(printf, 3, 4)));
void DebugLogV(LogFile& log, bool logOn, const char* format, va_list args) __attribute__((format(printf, 3, 0)));
// The text as it is, unformatted.
void DebugLogText(LogFile& log, bool logOn, const char* text);
