/*
 * Gives the handheld's system texts for a small fixed table of error codes: a call without
 * FORMAT_MESSAGE_FROM_SYSTEM, or with no buffer, fails with ERROR_INVALID_PARAMETER, and an
 * unknown code fails with ERROR_MR_MID_NOT_FOUND. The text goes either into a zero-filled block
 * from LocalAlloc, released with LocalFree, or into the caller's buffer, cut to fit and
 * terminated.
 */
#include "platform/format_message.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/last_error.h"
#include "platform/module.h"
#include "platform/text_convert.h"

namespace {

struct Text {
  DWORD code;
  const wchar_t* text;
};

constexpr Text kTexts[] = {
    {ERROR_FILE_NOT_FOUND, L"The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, L"The system cannot find the path specified."},
    {ERROR_ACCESS_DENIED, L"Access is denied."},
    {ERROR_INVALID_HANDLE, L"The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, L"Not enough storage is available to process this command."},
    {ERROR_INVALID_PARAMETER, L"The parameter is incorrect."},
    {ERROR_MOD_NOT_FOUND, L"The specified module could not be found."},
    {ERROR_PROC_NOT_FOUND, L"The specified procedure could not be found."},
};

}  // namespace

DWORD FormatMessageW(DWORD flags, const void*, DWORD messageId, DWORD, wchar_t* buffer, DWORD size, va_list*) {
  if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring text;
  for (const Text& t : kTexts)
    if (t.code == messageId) text = t.text;
  if (text.empty()) {
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
  }
  const char* reason = plat::LastModuleErrorText();
  // Only a module that could not be found gets the loader's reason, and only when that reason is
  // non-empty.
  if (messageId == ERROR_MOD_NOT_FOUND && reason && *reason) text += L" (" + plat::Utf8ToWide(reason) + L")";
  text += L"\r\n";
  if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    auto* copy = static_cast<wchar_t*>(LocalAlloc(0, (text.size() + 1) * sizeof(wchar_t)));
    if (!copy) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    // The terminator is copied too. In this mode the buffer argument is really a wchar_t** that
    // receives the block, and the count returned leaves the terminator out.
    std::wmemcpy(copy, text.c_str(), text.size() + 1);
    *reinterpret_cast<wchar_t**>(buffer) = copy;
    return static_cast<DWORD>(text.size());
  }
  if (size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // Leaves room for the terminator: with size 10 and a 45-character text, n is 9, buffer[9]
  // becomes 0 and 9 is returned.
  const size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::wmemcpy(buffer, text.c_str(), n);
  buffer[n] = 0;
  return static_cast<DWORD>(n);
}

// A request for zero bytes still gets one byte, so a successful call never returns null.
HLOCAL LocalAlloc(UINT, size_t bytes) { return std::calloc(1, bytes ? bytes : 1); }

HLOCAL LocalFree(HLOCAL memory) {
  std::free(memory);
  return nullptr;
}
