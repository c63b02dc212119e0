// Memory-mapped files over mmap.
//
// A mapping larger than its file grows the file to the mapping's size, as on
// the device. Views must start at a multiple of the allocation granularity
// (64 KiB), as there.
#pragma once

#include "platform/types.h"

constexpr DWORD PAGE_READONLY = 0x02;
constexpr DWORD PAGE_READWRITE = 0x04;
constexpr DWORD FILE_MAP_WRITE = 0x0002;
constexpr DWORD FILE_MAP_READ = 0x0004;
constexpr DWORD FILE_MAP_ALL_ACCESS = 0x000F001F;

// On the handheld a file meant for mapping is opened with its own call.
HANDLE CreateFileForMappingW(const wchar_t* name, DWORD access, DWORD shareMode, void* security, DWORD creation,
                             DWORD flags, HANDLE templateFile);
// Returns null on failure (not INVALID_HANDLE_VALUE).
HANDLE CreateFileMappingW(HANDLE file, void* security, DWORD protect, DWORD maximumSizeHigh, DWORD maximumSizeLow,
                          const wchar_t* name);
// Zero bytes: to the end of the mapping.
void* MapViewOfFile(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow, size_t bytes);
BOOL UnmapViewOfFile(const void* view);
BOOL FlushViewOfFile(const void* view, size_t bytes);

namespace plat {
// Tests: make CreateFileMappingW (every mapping) or MapViewOfFile (every view)
// fail, as on a device short of address space.
void SetFileMappingFails(bool fail);
void SetMapViewFails(bool fail);
}  // namespace plat
