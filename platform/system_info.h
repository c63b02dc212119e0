// Facts about the device: platform type and OEM texts, OS version, processor,
// memory. Desktop defaults come from settings.h; tests override them there or
// through the calls below.
#pragma once

#include "platform/types.h"

constexpr UINT SPI_GETPLATFORMTYPE = 257;
constexpr UINT SPI_GETOEMINFO = 258;

struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  wchar_t szCSDVersion[128];
};

struct SYSTEM_INFO {
  WORD wProcessorArchitecture;
  WORD wReserved;
  DWORD dwPageSize;
  void* lpMinimumApplicationAddress;
  void* lpMaximumApplicationAddress;
  DWORD dwActiveProcessorMask;
  DWORD dwNumberOfProcessors;
  DWORD dwProcessorType;
  DWORD dwAllocationGranularity;
  WORD wProcessorLevel;
  WORD wProcessorRevision;
};

struct MEMORYSTATUS {
  DWORD dwLength;
  DWORD dwMemoryLoad;
  DWORD dwTotalPhys;
  DWORD dwAvailPhys;
  DWORD dwTotalPageFile;
  DWORD dwAvailPageFile;
  DWORD dwTotalVirtual;
  DWORD dwAvailVirtual;
};

constexpr DWORD VER_PLATFORM_WIN32_CE = 3;

// The texts for SPI_GETPLATFORMTYPE and SPI_GETOEMINFO: the buffer is wide,
// its size given in bytes in uiParam; the text is cut to fit.
BOOL SystemParametersInfoW(UINT action, UINT uiParam, void* pvParam, UINT winIni);
BOOL GetVersionExW(OSVERSIONINFOW* info);
void GetSystemInfo(SYSTEM_INFO* info);
// Byte counts above 4 GiB are reported as 0xFFFFFFFF.
void GlobalMemoryStatus(MEMORYSTATUS* status);

namespace plat {
// Tests: make the two text queries fail, and replace the memory figures.
void SetSystemParametersFail(bool fail);
void OverrideMemoryStatus(const MEMORYSTATUS* status);  // null: real figures
}  // namespace plat
