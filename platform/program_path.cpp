/*
 * Finds the running executable through /proc/self/exe and turns it into a program path. The
 * ProgramDir setting replaces its folder but keeps its file name. ProgramDirectory cuts that path
 * after its last '\'.
 */
#include "platform/program_path.h"

#include <unistd.h>

#include <climits>

#include "platform/files.h"
#include "platform/host_path.h"
#include "platform/settings.h"
#include "platform/text_convert.h"

namespace plat {

std::wstring ProgramFilePath() {
  char buffer[PATH_MAX + 1];
  // readlink writes no terminator, so the string is built from its returned length.
  const ssize_t n = ::readlink("/proc/self/exe", buffer, PATH_MAX);
  std::string exe = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string("/barrowgun");
  if (const char* dir = GetSetting(Setting::ProgramDir)) {
    const size_t slash = exe.rfind('/');
    std::string folder = dir;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    exe = folder + "/" + exe.substr(slash == std::string::npos ? 0 : slash + 1);
  }
  return ProgramPathFromHost(exe);
}

std::wstring ProgramDirectory() {
  std::wstring path = ProgramFilePath();
  const size_t slash = path.rfind(L'\\');
  // A path with no '\' gives the root "\".
  return slash == std::wstring::npos ? std::wstring(L"\\") : path.substr(0, slash + 1);
}

}  // namespace plat
