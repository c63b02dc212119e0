/*
 * Gathers device facts from Windows system calls and writes them to a LogFile. LogSystemInfo
 * builds one text in a stack buffer through TextBuilder and writes it once at the end. Each query
 * the system refuses gets a failure line in its place. LogTimerInfo prints each timer reading with
 * its own Printf. QuerySystemText and ProcessorName turn raw system answers into narrow text for
 * the system dump.
 */
#include "engine/base/diagnostic_dump.h"

#include <cinttypes>

#include "engine/base/log_file.h"
#include "engine/base/text_builder.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/system_info.h"
#include "platform/text_convert.h"

namespace {

constexpr double kBytesPerMb = 1048576.0;
constexpr int kInfoChars = 256;

// A system text query into narrow characters; false when the system refuses.
bool QuerySystemText(UINT action, char* out, int outSize) {
  wchar_t wide[kInfoChars] = {};
  if (!SystemParametersInfoW(action, sizeof wide, wide, 0)) return false;
  // The last wide character is forced to 0 in case the system filled the whole buffer without a
  // terminator.
  wide[kInfoChars - 1] = 0;
  // A failed conversion leaves an empty string rather than whatever `out` held before, yet the
  // query still counts as answered.
  if (WideCharToMultiByte(CP_ACP, 0, wide, -1, out, outSize, nullptr, nullptr) == 0) out[0] = 0;
  out[outSize - 1] = 0;
  return true;
}

}  // namespace

const char* ProcessorName(DWORD processorType) {
  struct Entry {
    DWORD type;
    const char* name;
  };
  // A linear search over nine entries; any type not listed falls through to "Unknown".
  static constexpr Entry kNames[] = {
      {386, "Intel 386"},  {403, "PPC 403"},    {486, "Intel 486"},        {586, "Intel Pentium"},
      {1824, "Intel 720"}, {2577, "Intel Strong Arm"}, {4000, "Mips R4000"}, {10003, "Hitachi SH3"},
      {10005, "Hitachi SH4"},
  };
  for (const Entry& e : kNames)
    if (e.type == processorType) return e.name;
  return "Unknown";
}

HRESULT LogSystemInfo(LogFile& log) {
  // Every Append and Appendf writes into this stack buffer; text beyond kDumpSize - 1 characters
  // is cut.
  char buffer[kDumpSize];
  TextBuilder text(buffer, sizeof buffer);
  char info[kInfoChars];

  if (QuerySystemText(SPI_GETOEMINFO, info, sizeof info)) {
    text.Append("OEM: ");
    text.Append(info);
  } else {
    text.Append("Could not get oem info.");
  }
  text.Append("\n");

  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  text.Append("Processor: ");
  text.Append(ProcessorName(system.dwProcessorType));
  text.Append("\n");

  if (QuerySystemText(SPI_GETPLATFORMTYPE, info, sizeof info)) {
    text.Append("Platform: ");
    text.Append(info);
  } else {
    text.Append("Could not get platform info.");
  }
  text.Append("\n");

  OSVERSIONINFOW version{};
  // The size field must be set before the call, or GetVersionExW rejects the structure.
  version.dwOSVersionInfoSize = sizeof version;
  if (GetVersionExW(&version)) {
    text.Appendf("Version: %u.%u\nBuild %u\n", version.dwMajorVersion, version.dwMinorVersion, version.dwBuildNumber);
    text.Appendf("Platform: %u\n", version.dwPlatformId);
    // szCSDVersion holds 128 wide characters; forcing the last to 0 makes the conversion below
    // stop inside the array.
    version.szCSDVersion[127] = 0;
    if (version.szCSDVersion[0]) {
      WideCharToMultiByte(CP_ACP, 0, version.szCSDVersion, -1, info, sizeof info, nullptr, nullptr);
      info[sizeof info - 1] = 0;
      text.Appendf("Info: %s\n", info);
    }
  } else {
    text.Append("Could not get version info.\n");
  }

  MEMORYSTATUS memory{};
  memory.dwLength = sizeof memory;
  GlobalMemoryStatus(&memory);
  text.Appendf("Mem load: %d\n", static_cast<int>(memory.dwMemoryLoad));
  // Byte counts become megabytes by dividing by 2^20; for example, 67108864 bytes prints as 64.00
  // MB.
  text.Appendf("Mem phys total: %.2f MB\n", memory.dwTotalPhys / kBytesPerMb);
  text.Appendf("Mem phys avail: %.2f MB\n", memory.dwAvailPhys / kBytesPerMb);
  text.Appendf("Mem virt total: %.2f MB\n", memory.dwTotalVirtual / kBytesPerMb);
  text.Appendf("Mem virt avail: %.2f MB\n", memory.dwAvailVirtual / kBytesPerMb);

  ULARGE_INTEGER freeToCaller{}, total{};
  // A null directory asks about the current directory's disk; freeToCaller is what this process
  // may use, which can be less than the disk's total free space.
  if (GetDiskFreeSpaceExW(nullptr, &freeToCaller, &total, nullptr)) {
    text.Appendf("Free disk: %.2f MB\n", static_cast<double>(freeToCaller.QuadPart) / kBytesPerMb);
    text.Appendf("Total disk: %.2f MB\n", static_cast<double>(total.QuadPart) / kBytesPerMb);
  } else {
    text.Append("Could not get disk info.\n");
  }
  text.Append("\n");

  log.Write(text.Text());
  return S_OK;
}

HRESULT LogTimerInfo(LogFile& log) {
  LARGE_INTEGER frequency{}, counter{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  // Each 64-bit reading is printed as its high and low 32-bit halves; the counter is also printed
  // as one unsigned number.
  log.Printf("QPF: %u %u\n", static_cast<unsigned>(frequency.u.HighPart), static_cast<unsigned>(frequency.u.LowPart));
  log.Printf("QPC: %u %u\n", static_cast<unsigned>(counter.u.HighPart), static_cast<unsigned>(counter.u.LowPart));
  log.Printf("QPC: %" PRIu64 "\n", static_cast<u64>(counter.QuadPart));
  // GetTickCount counts milliseconds since system start and wraps after about 49.7 days.
  log.Printf("GTC: %u\n", static_cast<unsigned>(GetTickCount()));
  log.Write("\n");
  return S_OK;
}
