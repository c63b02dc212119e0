// The device facts written to the log at start-up: system (OEM, processor,
// platform, OS version, memory, disk) and timer (counter frequency and value,
// tick count). The display's facts are in the framework (LogGxInfo).
//
// Each dump is at most kDumpSize - 1 characters (a longer text is cut).
#pragma once

#include "platform/types.h"

class LogFile;

constexpr u32 kDumpSize = 2048;

// Builds the whole text, then writes it in one Write. Returns 0.
HRESULT LogSystemInfo(LogFile& log);
// One Printf per line. Returns 0.
HRESULT LogTimerInfo(LogFile& log);

// The processor's name by its type number ("Unknown" for any other).
const char* ProcessorName(DWORD processorType);
