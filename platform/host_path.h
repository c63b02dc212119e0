// Program paths and Linux paths: the one conversion between them, for the
// platform layer's own file code and for build tools that write files the
// program reads. Program paths use '\' separators; Linux paths '/' and UTF-8.
#pragma once

#include <string>

namespace plat {

// The Linux path of a program path ('\' → '/', UTF-8).
std::string HostPath(const wchar_t* path);
std::string HostPathFromAnsi(const char* path);
// The program path of a Linux path ('/' → '\').
std::wstring ProgramPathFromHost(const std::string& hostPath);

}  // namespace plat
