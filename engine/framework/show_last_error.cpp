/*
 * Shows the system's message for the calling thread's last error in a message box, falling back to
 * the code in hex and decimal when the system has no text.
 */
#include "engine/framework/show_last_error.h"

#include <cwchar>

#include "platform/format_message.h"
#include "platform/last_error.h"
#include "platform/message_box.h"

void ShowLastError() {
  // Read first, before any other call can overwrite the thread's last error.
  const DWORD code = GetLastError();
  wchar_t* text = nullptr;
  const DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  if (FormatMessageW(flags, nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr) && text) {
    MessageBoxW(nullptr, text, L"Error", MB_ICONASTERISK | MB_SETFOREGROUND);
    // The buffer is allocated by FormatMessageW and must be released with LocalFree.
    LocalFree(text);
    return;
  }
  wchar_t generic[64];
  // Code 5 shows as "0x00000005" on one line and "5" on the next.
  std::swprintf(generic, sizeof generic / sizeof generic[0], L"0x%08x\r\n%u", code, code);
  MessageBoxW(nullptr, generic, L"Generic Error", MB_ICONASTERISK | MB_SETFOREGROUND);
}
