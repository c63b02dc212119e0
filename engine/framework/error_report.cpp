/*
 * Formats an error message once, sends it to the debug log and standard output, and stores it,
 * widened, as the application's error text through SetError. ReportError is only the variadic
 * front of ReportErrorV. ShowFatalErrorBox builds a fault report in a fixed buffer and shows it in
 * a modal box.
 */
#include "engine/framework/error_report.h"

#include <cinttypes>
#include <cstdio>

#include "engine/base/debug_log.h"
#include "engine/base/log_file.h"
#include "engine/base/text_builder.h"
#include "engine/framework/application.h"
#include "platform/message_box.h"
#include "platform/text_convert.h"

HRESULT ReportError(Application& app, LogFile& log, bool logOn, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const HRESULT hr = ReportErrorV(app, log, logOn, format, args);
  va_end(args);
  return hr;
}

HRESULT ReportErrorV(Application& app, LogFile& log, bool logOn, const char* format, va_list args) {
  if (!format) return app.SetError(nullptr, 0);
  char message[kErrorSize];
  // vsnprintf cuts the text to kErrorSize - 1 characters; on an encoding failure the message is
  // left empty rather than unterminated.
  if (std::vsnprintf(message, sizeof message, format, args) < 0) message[0] = 0;
  // As plain text: a '%' in the message must reach the log unchanged.
  DebugLogText(log, logOn, message);
  std::printf("Error: %s\n", message);
  std::fflush(stdout);
  wchar_t wide[kErrorSize];
  // A failed or overlong conversion also leaves an empty text, so SetError always receives a
  // terminated string.
  if (MultiByteToWideChar(CP_ACP, 0, message, -1, wide, kErrorSize) == 0) wide[0] = 0;
  return app.SetError(wide, static_cast<u32>(E_FAIL));
}

HRESULT ShowFatalErrorBox(const char* text, const FaultRecord& fault) {
  char buffer[kErrorSize + 512];
  TextBuilder box(buffer, sizeof buffer);
  box.Append(text);
  box.Appendf("\nCode: 0x%08x\nFlags: 0x%08x\nAddress: 0x%08" PRIxPTR "\n", static_cast<unsigned>(fault.code),
              static_cast<unsigned>(fault.flags), reinterpret_cast<uintptr_t>(fault.address));
  box.Appendf("\nPlease send the file log.txt from the game's folder, with the steps that led to this error, to %s.",
              kSupportAddress);
  wchar_t wide[sizeof buffer];
  // The wide buffer holds as many characters as the narrow one has bytes, so every character
  // converted from the box text fits.
  if (MultiByteToWideChar(CP_ACP, 0, box.Text(), -1, wide, static_cast<int>(sizeof buffer)) == 0) wide[0] = 0;
  MessageBoxW(nullptr, wide, L"Fatal Error", MB_OK | MB_ICONHAND | MB_SETFOREGROUND);
  return S_FALSE;
}
