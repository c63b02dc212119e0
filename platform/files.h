// Files: the handheld's file calls over POSIX.
//
// Paths in the program are Windows-style: absolute ones start with '\' and
// every separator is '\'. They become Linux paths only here, at the file-system
// boundary: '\' turns into '/' and the text is encoded as UTF-8. Names are
// case-sensitive, as Linux is.
#pragma once

#include <cstdio>

#include "platform/types.h"

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;

struct WIN32_FILE_ATTRIBUTE_DATA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
};

struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwOID;
  wchar_t cFileName[MAX_PATH];
};

enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard = 0 };

HANDLE CreateFileW(const wchar_t* name, DWORD access, DWORD shareMode, void* security, DWORD creation,
                   DWORD flags, HANDLE templateFile);
BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read, void* overlapped);
BOOL WriteFile(HANDLE file, const void* buffer, DWORD toWrite, DWORD* written, void* overlapped);
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method);
BOOL SetEndOfFile(HANDLE file);
DWORD GetFileSize(HANDLE file, DWORD* sizeHigh);
BOOL FlushFileBuffers(HANDLE file);
BOOL CloseHandle(HANDLE handle);
BOOL DeleteFileW(const wchar_t* name);
BOOL MoveFileW(const wchar_t* from, const wchar_t* to);
// With MOVEFILE_REPLACE_EXISTING an existing target is replaced in one step:
// a reader sees either the old file or the new one, never neither.
BOOL MoveFileExW(const wchar_t* from, const wchar_t* to, DWORD flags);
BOOL CreateDirectoryW(const wchar_t* name, void* security);
DWORD GetFileAttributesW(const wchar_t* name);
BOOL GetFileAttributesExW(const wchar_t* name, GET_FILEEX_INFO_LEVELS level, void* info);
// Patterns may use '*' and '?' in the last path component.
HANDLE FindFirstFileW(const wchar_t* pattern, WIN32_FIND_DATAW* data);
BOOL FindNextFileW(HANDLE find, WIN32_FIND_DATAW* data);
BOOL FindClose(HANDLE find);
BOOL GetDiskFreeSpaceExW(const wchar_t* directory, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total,
                         ULARGE_INTEGER* totalFree);

// C streams over the same path rules (the C library's own fopen would take
// the '\' separators literally).
FILE* _wfopen(const wchar_t* name, const wchar_t* mode);

namespace plat {

// fopen for a narrow (ANSI) program path.
FILE* OpenFile(const char* path, const char* mode);

// Writes a file only its owner may read or write (mode 0600), for secrets
// such as a key: the bytes go to "<path>.tmp", created afresh with that mode,
// reach the disk, then replace the file in one step. False (the old file
// untouched) when any step fails.
bool WritePrivateFile(const char* path, const void* data, size_t size);

// A file others may read or write becomes its owner's alone (mode 0600, as
// WritePrivateFile makes them).
enum class PrivateMode {
  AlreadyPrivate,  // nobody but the owner had any access: nothing changed
  Tightened,       // the mode was wider and is 0600 now
  Failed,          // the file cannot be looked at, or its mode cannot be changed
};
PrivateMode KeepFilePrivate(const char* path);

// The file descriptor behind a file handle, or -1 (for the mapping code).
int FileDescriptorOf(HANDLE file);

// Tests: replace the disk figures GetDiskFreeSpaceExW reports (null: real ones).
void OverrideDiskSpace(const u64* freeToCaller, const u64* total);

}  // namespace plat
