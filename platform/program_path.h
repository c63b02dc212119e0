// Where the program lives: its file name and folder as program paths
// ('\' separators; see files.h).
#pragma once

#include <string>

#include "platform/types.h"

namespace plat {

// The program file, e.g. "\home\me\barrowgun\barrowgun". PLAT_PROGRAM_DIR
// replaces its folder (tests and installed layouts use it).
std::wstring ProgramFilePath();
// The program's folder, ending in '\'.
std::wstring ProgramDirectory();

}  // namespace plat
