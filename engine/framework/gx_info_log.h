// The display's facts for the start-up log: the bound gx library (file, its
// attributes), the display properties and format flags, the default keys and
// what the raw frame-buffer escape reports.
//
// The text is at most kDumpSize - 1 characters (diagnostic_dump.h).
#pragma once

#include "platform/types.h"

class LogFile;
struct GxDisplay;

// Builds the whole text, then writes it in one Write. 1 when no display is
// given (nothing written), else 0.
HRESULT LogGxInfo(LogFile& log, const GxDisplay* display);
