/*
 * Builds paths under the program's folder and edits narrow path texts in caller buffers.
 * GetProgramDirectory narrows the platform's program file path and keeps it up to its last
 * backslash, and MakeProgramPath appends a name to that. GetProfileDirectory creates missing
 * folder levels and copies its result into one static buffer shared by every call.
 * MakeUnusedFileName tries numbered names in order until one cannot be opened.
 */
#include "engine/base/program_paths.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/files.h"
#include "platform/last_error.h"
#include "platform/program_path.h"
#include "platform/text_convert.h"

String GetProgramDirectory() {
  const std::string file = plat::Narrow(plat::ProgramFilePath().c_str());
  // Only a backslash counts as a separator here. With none, the folder is empty, and
  // MakeProgramPath then gives an empty path too.
  const size_t slash = file.rfind('\\');
  if (slash == std::string::npos) return String();
  return String(file.c_str(), static_cast<u32>(slash + 1));
}

void MakeProgramPath(String& out, const char* name, bool asIs) {
  if (asIs) {
    out = String(name);
    return;
  }
  String path = GetProgramDirectory();
  if (path.Length() == 0) {
    out = String();
    return;
  }
  path.Append(name);
  out = path;
}

const wchar_t* GetProfileDirectory(void*, const wchar_t* subPath) {
  static wchar_t buffer[1024];
  const std::wstring folder = plat::ProgramDirectory();
  std::wstring path = folder;
  if (subPath && *subPath) {
    path += subPath;
    path += L'\\';
    // Create each level below the program's folder, outermost first.
    for (size_t i = folder.size(); i < path.size(); ++i) {
      // Starting at the folder's length skips separators inside the program folder itself. Each
      // backslash in the sub-path, including the one just appended, ends one level to create.
      if (path[i] != L'\\') continue;
      const std::wstring level = path.substr(0, i);
      // An existing level is not an error. Any other failure returns null before the static buffer
      // is touched, so it keeps the previous call's text.
      if (!CreateDirectoryW(level.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return nullptr;
    }
  }
  // The buffer holds 1023 characters plus the terminator. A longer path gives null rather than a
  // cut path.
  if (path.size() >= sizeof buffer / sizeof buffer[0]) return nullptr;
  std::wmemcpy(buffer, path.c_str(), path.size() + 1);
  return buffer;
}

void FileNameOfPath(const char* path, char* dst) {
  // Zero-filling first keeps dst terminated, because strncpy of kFileNameMax - 1 bytes writes no
  // terminator when the source is that long.
  std::memset(dst, 0, kFileNameMax);
  if (!path) return;
  const char* from = std::strrchr(path, '\\');
  if (!from) from = std::strrchr(path, '/');
  if (!from) from = path;
  // A component from a table row may be longer than any real file name: cut it.
  std::strncpy(dst, from, kFileNameMax - 1);
}

void StripExtension(char* text) {
  if (!text) return;
  // Only the last dot counts, wherever it is: "a.b.c" becomes "a.b".
  if (char* dot = std::strrchr(text, '.')) *dot = '\0';
}

void StripLeadingSlash(char* text) {
  // Moving strlen(text) bytes from text + 1 shifts the rest down by one, terminator included.
  if (text && (text[0] == '\\' || text[0] == '/')) std::memmove(text, text + 1, std::strlen(text));
}

bool FileExists(const char* path) {
  if (!path) return false;
  WIN32_FIND_DATAW found;
  // Any successful search on the widened path, file or folder, counts as existing. The search
  // handle is closed at once.
  HANDLE search = FindFirstFileW(plat::Widen(path).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return true;
}

i32 MakeUnusedFileName(const char* first, const char* second, const char* extension, i32 digits, char* dst) {
  if (!dst) return 0;
  if (digits > 9) digits = 9;
  char format[32];
  // For digits 3 this builds %s%s%03d%s. A negative digits gives width 0, which prints the number
  // unpadded.
  std::snprintf(format, sizeof format, "%%s%%s%%0%dd%%s", digits < 0 ? 0 : digits);
  i32 limit = 10;
  // limit is 10^digits: 3 digits give 1000 candidates, 000 to 999.
  for (i32 i = 1; i < digits; ++i) limit *= 10;
  char name[MAX_PATH];
  for (i32 n = 0; n < limit; ++n) {
    // The format is our own; the texts go in as arguments.
    const int length = std::snprintf(name, sizeof name, format, first ? first : "", second ? second : "", n,
                                     extension ? extension : "");
    // A name that would be cut, or a formatting error, ends the whole search with 0.
    if (length < 0 || length >= static_cast<int>(sizeof name)) return 0;
    FILE* file = plat::OpenFile(name, "rb");
    if (!file) {
      // length + 1 copies the terminator too.
      std::memcpy(dst, name, static_cast<size_t>(length) + 1);
      return 1;
    }
    std::fclose(file);
  }
  return 0;
}

wchar_t* MultiByteToWideBuffer(wchar_t* dst, const char* text, i32 maxChars, UINT codePage) {
  // Nothing is written without a buffer or room. Otherwise dst starts empty, so a failed
  // conversion still leaves a terminated string.
  if (!dst || maxChars < 1) return dst;
  dst[0] = L'\0';
  if (text) MultiByteToWideChar(codePage, 0, text, -1, dst, maxChars);
  return dst;
}

char* WideToMultiByteBuffer(char* dst, const wchar_t* text, i32 maxBytes, UINT codePage) {
  if (!dst || maxBytes < 1) return dst;
  dst[0] = '\0';
  if (text) WideCharToMultiByte(codePage, 0, text, -1, dst, maxBytes, nullptr, nullptr);
  return dst;
}
