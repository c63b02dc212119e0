// The error paths that end the program, and the fault box.
//
// ReportError is the one way an error ends the game: the message goes to the
// debug log and to standard output at once, and into the application's error
// text, which the framework shows in a box while the window is torn down.
// The game object's ReportError hands its application, log and logging switch
// to this one.
//
// Limits: a message is cut to kMaxErrorLength characters (the error box then
// cuts message and code line to the 259 characters it holds).
#pragma once

#include <cstdarg>

#include "platform/types.h"

class Application;
class LogFile;

// The number after "Error code 0x" in the out-of-memory message: it names the
// place that ran out. These are the engine's and the sound's; the game and
// the battle number their own places the same way.
enum OutOfMemoryCode : i32 {
  OomImage = 8474,
  OomSound = 21036,
};

// The out-of-memory message; its one argument is an OutOfMemoryCode.
constexpr char kOutOfMemoryFormat[] = "Out of memory.\r\nError code 0x%05d.";

constexpr u32 kErrorSize = 1024;
constexpr u32 kMaxErrorLength = kErrorSize - 1;

// Null format: the application stores its "invalid description" text.
// Returns the result of Application::SetError.
HRESULT ReportError(Application& app, LogFile& log, bool logOn, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
HRESULT ReportErrorV(Application& app, LogFile& log, bool logOn, const char* format, va_list args)
    __attribute__((format(printf, 4, 0)));

// What the system tells about a fault: its code, flags and address.
struct FaultRecord {
  DWORD code;
  DWORD flags;
  const void* address;
};

// Where players are asked to send their log after a fault.
constexpr char kSupportAddress[] = "support@barrowgun.example";

// A box captioned "Fatal Error" with the text, the fault's code, flags and
// address, and a request to send log.txt to kSupportAddress. Returns 1.
HRESULT ShowFatalErrorBox(const char* text, const FaultRecord& fault);
