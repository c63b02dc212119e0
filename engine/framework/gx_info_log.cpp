/*
 * Writes a block of display diagnostics to the log. The text is built in a fixed stack buffer
 * through TextBuilder in a set order: the bound library's path and file facts, then the GX display
 * properties with one line per set format bit, the DRAM flag, the key list, and last what the raw
 * frame-buffer escape reports on the screen DC. Each helper returns early when a system call fails
 * and leaves its section short rather than failing the log. All of it goes to the log in one
 * Write.
 */
#include "engine/framework/gx_info_log.h"

#include <cinttypes>

#include "engine/base/diagnostic_dump.h"
#include "engine/base/log_file.h"
#include "engine/base/text_builder.h"
#include "engine/framework/gx_display.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gdi.h"
#include "platform/module.h"
#include "platform/text_convert.h"

namespace {

void AppendLibraryFacts(TextBuilder& text, HMODULE library) {
  wchar_t path[MAX_PATH];
  // A null library or a failed path lookup skips the whole library section, including the "DLL
  // path" line.
  if (!library || GetModuleFileNameW(library, path, MAX_PATH) == 0) return;
  char narrow[MAX_PATH];
  // A failed conversion logs an empty path instead of leaving the buffer unterminated.
  if (WideCharToMultiByte(CP_ACP, 0, path, -1, narrow, sizeof narrow, nullptr, nullptr) == 0) narrow[0] = 0;
  text.Append("DLL path: ");
  text.Append(narrow);
  text.Append("\n");
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // When the attributes cannot be read, only the path line is written.
  if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data)) return;
  SYSTEMTIME created{};
  FileTimeToSystemTime(&data.ftCreationTime, &created);
  text.Appendf("DLL attrib: 0x%08x\n", static_cast<unsigned>(data.dwFileAttributes));
  // The size is printed as its high and low 32-bit halves; a 70000-byte file prints "0 70000".
  text.Appendf("DLL size: %u %u\n", static_cast<unsigned>(data.nFileSizeHigh), static_cast<unsigned>(data.nFileSizeLow));
  text.Appendf("DLL created: %d %02d %02d %02d:%02d\n", created.wYear, created.wMonth, created.wDay, created.wHour,
               created.wMinute);
}

void AppendFormatFlags(TextBuilder& text, u32 format) {
  struct Flag {
    u32 bit;
    const char* line;
  };
  // Each set bit adds its own line, so a format with two bits lists both, and a format with none
  // leaves only the heading.
  static constexpr Flag kFlags[] = {
      {0x8, "Screen is rotated 270 degrees.\n"},
      {0x10, "Pixel values are indexes into a palette.\n"},
      {0x20, "Pixel values contain actual level information.\n"},
      {0x40, "555\n"},
      {0x80, "565\n"},
      {0x100, "888\n"},
      {0x200, "444\n"},
      {0x400, "Direct Inverted\n"},
  };
  text.Append("format flags:\n");
  for (const Flag& f : kFlags)
    if (format & f.bit) text.Append(f.line);
}

void AppendRawFrameBuffer(TextBuilder& text) {
  text.Append("GETRAWFRAMEBUFFER info\n");
  HDC dc = GetDC(nullptr);
  RawFrameBufferInfo info{};
  // Without a DC the escape is not attempted and 0 is logged as its result; the info struct itself
  // is the output buffer, sized to it.
  const int result = dc ? ExtEscape(dc, GETRAWFRAMEBUFFER, 0, nullptr, sizeof info, reinterpret_cast<char*>(&info)) : 0;
  text.Appendf("ExtEscape returned %d\n", result);
  // Only a positive result means the struct was filled; zero or a negative value logs just the
  // return code.
  if (result > 0) {
    text.Appendf("HDC %08" PRIxPTR "\n", reinterpret_cast<uintptr_t>(dc));
    text.Appendf("cxPixels:%d cyPixels:%d\n", info.cxPixels, info.cyPixels);
    text.Appendf("cxStride:%d cyStride:%d\n", info.cxStride, info.cyStride);
    text.Appendf("pFramePointer: %08" PRIxPTR "\n", reinterpret_cast<uintptr_t>(info.pFramePointer));
    text.Appendf("wBPP: %u\n", static_cast<unsigned>(info.wBPP));
    text.Appendf("wFormat: %u\n", static_cast<unsigned>(info.wFormat));
  }
  // The screen DC is released only if one was obtained.
  if (dc) ReleaseDC(nullptr, dc);
}

}  // namespace

HRESULT LogGxInfo(LogFile& log, const GxDisplay* display) {
  // A null display writes nothing and returns S_FALSE.
  if (!display) return S_FALSE;
  // Text beyond kDumpSize - 1 characters is cut by TextBuilder, so the log gets a truncated block
  // rather than an overrun.
  char buffer[kDumpSize];
  TextBuilder text(buffer, sizeof buffer);
  text.Append("GAPI properties:\n");
  AppendLibraryFacts(text, display->m_library);

  const GXDisplayProperties& p = display->m_properties;
  text.Appendf("width:%d height:%d\n", static_cast<int>(p.cxWidth), static_cast<int>(p.cyHeight));
  text.Appendf("xpitch:%d ypitch:%d\n", p.cbxPitch, p.cbyPitch);
  text.Appendf("ffFormat:0x%08x\n", static_cast<unsigned>(p.ffFormat));
  AppendFormatFlags(text, p.ffFormat);
  // m_isDramBuffer is reported as a plain 0 or 1, whatever non-zero value it holds.
  text.Append(display->m_isDramBuffer ? "DRAM Buffer: 1\n" : "DRAM Buffer: 0\n");

  const GXKeyList& k = display->m_keys;
  text.Appendf("vkUp:    %d\n", k.vkUp);
  text.Appendf("vkDown:  %d\n", k.vkDown);
  text.Appendf("vkLeft:  %d\n", k.vkLeft);
  text.Appendf("vkRight: %d\n", k.vkRight);
  text.Appendf("vkA:     %d\n", k.vkA);
  text.Appendf("vkB:     %d\n", k.vkB);
  text.Appendf("vkC:     %d\n", k.vkC);
  text.Appendf("vkStart: %d\n", k.vkStart);

  // The escape is queried afresh here on the screen DC, independent of whether GX opened or which
  // geometry the display chose.
  AppendRawFrameBuffer(text);
  text.Append("\n");
  // One Write keeps the block together in the log.
  log.Write(text.Text());
  return S_OK;
}
