/*
 * Writes a whole byte buffer to a path after creating its folders, and maps a backslash program
 * path onto a host root folder.
 */
#include "content/common/file_output.h"

#include <cstdio>
#include <filesystem>

namespace content {

bool WriteFileBytes(const std::string& path, std::span<const uint8_t> bytes) {
  std::error_code error;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A folder creation error is not reported here; it surfaces as the fopen below failing.
  if (!parent.empty()) std::filesystem::create_directories(parent, error);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "cannot create %s\n", path.c_str());
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return written && closed;
}

std::string HostPathUnder(const std::string& root, std::string_view programName) {
  std::string path = root;
  // An empty root adds no slash, so the result stays relative: root "" and a\b give "a/b".
  if (!path.empty() && path.back() != '/') path += '/';
  for (char c : programName) path += c == '\\' ? '/' : c;
  return path;
}

}  // namespace content
