/*
 * Answers device-info queries from the settings layer and the host. The parameter query serves
 * only the platform type and OEM text, the version comes from the OS version setting, and
 * processor and memory figures come from sysconf, sysinfo and /proc/meminfo, with byte counts
 * clamped to 32 bits. Test hooks can force the parameter query to fail or replace the memory
 * status wholesale.
 */
#include "platform/system_info.h"

#include <sys/sysinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/last_error.h"
#include "platform/settings.h"
#include "platform/text_convert.h"

namespace {

constinit bool g_spiFails = false;
constinit bool g_memoryOverridden = false;
constinit MEMORYSTATUS g_memory{};

// Clamps rather than wraps: 6 GiB (6442450944) becomes 0xFFFFFFFF instead of 2 GiB.
DWORD Saturate(u64 v) { return v > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(v); }

// MemAvailable from /proc/meminfo, in bytes; 0 when it cannot be read.
u64 AvailableMemory() {
  FILE* f = std::fopen("/proc/meminfo", "r");
  if (!f) return 0;
  char line[256];
  u64 kb = 0;
  while (std::fgets(line, sizeof line, f)) {
    unsigned long long value = 0;
    // Each line is tried against the pattern; only the MemAvailable line matches, and its value is
    // in KiB.
    if (std::sscanf(line, "MemAvailable: %llu kB", &value) == 1) {
      kb = value;
      break;
    }
  }
  std::fclose(f);
  return kb * 1024;
}

}  // namespace

BOOL SystemParametersInfoW(UINT action, UINT uiParam, void* pvParam, UINT) {
  if (action != SPI_GETPLATFORMTYPE && action != SPI_GETOEMINFO) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // uiParam is a byte count; less than one wchar_t leaves no room even for the terminator.
  if (g_spiFails || !pvParam || uiParam < sizeof(wchar_t)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const char* text = plat::GetSetting(action == SPI_GETPLATFORMTYPE ? plat::Setting::PlatformType : plat::Setting::OemInfo);
  const std::wstring wide = plat::Widen(text ? text : "");
  const size_t capacity = uiParam / sizeof(wchar_t);
  // Keeps one slot for the terminator: with a 4-byte wchar_t, uiParam 12 gives capacity 3, so
  // "PocketPC" is cut to "Po".
  const size_t n = wide.size() < capacity - 1 ? wide.size() : capacity - 1;
  auto* out = static_cast<wchar_t*>(pvParam);
  std::wmemcpy(out, wide.data(), n);
  out[n] = 0;
  return TRUE;
}

BOOL GetVersionExW(OSVERSIONINFOW* info) {
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  unsigned major = 5, minor = 2, build = 0;
  // Fields missing from the text keep their defaults: "6.0" gives 6.0.0, and text that does not
  // start with a number leaves 5.2.0.
  if (const char* v = plat::GetSetting(plat::Setting::OsVersion)) std::sscanf(v, "%u.%u.%u", &major, &minor, &build);
  info->dwMajorVersion = major;
  info->dwMinorVersion = minor;
  info->dwBuildNumber = build;
  info->dwPlatformId = VER_PLATFORM_WIN32_CE;
  info->szCSDVersion[0] = 0;
  return TRUE;
}

void GetSystemInfo(SYSTEM_INFO* info) {
  if (!info) return;
  *info = SYSTEM_INFO{};
  info->dwPageSize = static_cast<DWORD>(sysconf(_SC_PAGESIZE));
  info->dwAllocationGranularity = 65536;
  const long cpus = sysconf(_SC_NPROCESSORS_ONLN);
  info->dwNumberOfProcessors = cpus > 0 ? static_cast<DWORD>(cpus) : 1;
  info->dwActiveProcessorMask = 1;
  const char* type = plat::GetSetting(plat::Setting::ProcessorType);
  // strtoul stops at the first non-digit, so "586" gives 586 and non-numeric text gives 0.
  info->dwProcessorType = type ? static_cast<DWORD>(std::strtoul(type, nullptr, 10)) : 0;
}

void GlobalMemoryStatus(MEMORYSTATUS* status) {
  if (!status) return;
  // The stored snapshot is returned with dwLength set to the structure size, whatever the test
  // stored there.
  if (g_memoryOverridden) {
    *status = g_memory;
    status->dwLength = sizeof(MEMORYSTATUS);
    return;
  }
  struct sysinfo si {};
  sysinfo(&si);
  const u64 unit = si.mem_unit ? si.mem_unit : 1;
  const u64 total = static_cast<u64>(si.totalram) * unit;
  u64 available = AvailableMemory();
  // Without a readable MemAvailable line, sysinfo's free RAM stands in.
  if (available == 0) available = static_cast<u64>(si.freeram) * unit;
  *status = MEMORYSTATUS{};
  status->dwLength = sizeof(MEMORYSTATUS);
  // Percentage in use, e.g. 8 GiB total with 2 GiB available gives 75.
  status->dwMemoryLoad = total ? static_cast<DWORD>((total - available) * 100 / total) : 0;
  status->dwTotalPhys = Saturate(total);
  status->dwAvailPhys = Saturate(available);
  status->dwTotalPageFile = Saturate(static_cast<u64>(si.totalswap) * unit);
  status->dwAvailPageFile = Saturate(static_cast<u64>(si.freeswap) * unit);
  // A handheld process had a 32 MB slot; here the address space is not the limit.
  status->dwTotalVirtual = 0xFFFFFFFFu;
  status->dwAvailVirtual = 0xFFFFFFFFu;
}

namespace plat {
void SetSystemParametersFail(bool fail) { g_spiFails = fail; }
void OverrideMemoryStatus(const MEMORYSTATUS* status) {
  g_memoryOverridden = status != nullptr;
  if (status) g_memory = *status;
}
}  // namespace plat
