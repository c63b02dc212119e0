/*
 * Emulates the handheld's Win32 file calls over POSIX. Paths convert from wide strings to UTF-8
 * with backslashes turned into slashes. Open files and directory searches become kernel objects,
 * holding either a descriptor or a DIR with the folder and fnmatch pattern, registered under
 * handles that each call looks up by kind and that CloseHandle or FindClose destroy. Failures set
 * the last error, mostly translated from errno. The plat helpers add atomic private writes,
 * permission tightening, descriptor lookup for file mapping and a test override of disk space.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/host_path.h"
#include "platform/kernel_object.h"
#include "platform/last_error.h"
#include "platform/program_path.h"
#include "platform/text_convert.h"

namespace plat {
namespace {

// Owns its descriptor and closes it when the kernel object is destroyed.
class FileObject : public KernelObject {
 public:
  static constexpr Kind kKind = Kind::File;
  explicit FileObject(int fd) : KernelObject(kKind), m_fd(fd) {}
  ~FileObject() override { ::close(m_fd); }
  int fd() const { return m_fd; }

 private:
  int m_fd;
};

// Holds an open directory stream plus the folder and pattern split from the search; the stream is
// closed on destruction.
class FindObject : public KernelObject {
 public:
  static constexpr Kind kKind = Kind::Find;
  FindObject(DIR* dir, std::string folder, std::string pattern)
      : KernelObject(kKind), m_dir(dir), m_folder(std::move(folder)), m_pattern(std::move(pattern)) {}
  ~FindObject() override { closedir(m_dir); }
  DIR* dir() const { return m_dir; }
  const std::string& folder() const { return m_folder; }
  const std::string& pattern() const { return m_pattern; }

 private:
  DIR* m_dir;
  std::string m_folder;
  std::string m_pattern;
};

// Test override of the disk figures. While it is set, GetDiskFreeSpaceExW reports g_diskFree as
// both free values and g_diskTotal as the size.
bool g_diskOverridden = false;
u64 g_diskFree = 0;
u64 g_diskTotal = 0;

void FailWithErrno() { SetLastError(ErrorFromErrno(errno)); }

FILETIME ToFileTime(const timespec& ts) {
  // 100 ns steps since 1601-01-01.
  const u64 ticks = (static_cast<u64>(ts.tv_sec) + 11644473600ull) * 10000000ull + static_cast<u64>(ts.tv_nsec) / 100;
  // The low 32 bits go in the first field and the high 32 bits in the second. For example, tv_nsec
  // 250 adds 2 ticks, and the remainder below 100 ns is dropped.
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// Folders get the directory bit and files the archive bit. Either one is also marked read-only
// when access(2) says this process cannot write to it.
DWORD AttributesOf(const std::string& path, const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY | (::access(path.c_str(), W_OK) ? FILE_ATTRIBUTE_READONLY : 0);
  DWORD attributes = FILE_ATTRIBUTE_ARCHIVE;
  if (::access(path.c_str(), W_OK) != 0) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes;
}

void FillAttributeData(const std::string& path, const struct stat& st, WIN32_FILE_ATTRIBUTE_DATA* out) {
  out->dwFileAttributes = AttributesOf(path, st);
  // Linux keeps no creation time in struct stat; the last change is the nearest.
  out->ftCreationTime = ToFileTime(st.st_mtim);
  out->ftLastAccessTime = ToFileTime(st.st_atim);
  out->ftLastWriteTime = ToFileTime(st.st_mtim);
  // Folders report size zero. For example, a 5 GiB file splits into a high part of 1 and a low
  // part of 1 GiB.
  const u64 size = S_ISDIR(st.st_mode) ? 0 : static_cast<u64>(st.st_size);
  out->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  out->nFileSizeLow = static_cast<DWORD>(size);
}

// Reads entries until one matches, skipping dot entries, names the pattern rejects, and entries
// stat cannot reach. FNM_PERIOD keeps wildcards from matching a leading dot. The stream position
// stays in the FindObject, so FindNextFileW resumes after the last match.
bool FillFindData(FindObject* find, WIN32_FIND_DATAW* data) {
  while (dirent* entry = readdir(find->dir())) {
    if (!std::strcmp(entry->d_name, ".") || !std::strcmp(entry->d_name, "..")) continue;
    if (fnmatch(find->pattern().c_str(), entry->d_name, FNM_PERIOD) != 0) continue;
    std::string full = find->folder();
    full += '/';
    full += entry->d_name;
    struct stat st {};
    if (::stat(full.c_str(), &st) != 0) continue;
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    FillAttributeData(full, st, &attributes);
    *data = WIN32_FIND_DATAW{};
    data->dwFileAttributes = attributes.dwFileAttributes;
    data->ftCreationTime = attributes.ftCreationTime;
    data->ftLastAccessTime = attributes.ftLastAccessTime;
    data->ftLastWriteTime = attributes.ftLastWriteTime;
    data->nFileSizeHigh = attributes.nFileSizeHigh;
    data->nFileSizeLow = attributes.nFileSizeLow;
    const std::wstring name = Utf8ToWide(entry->d_name);
    // The name is cut to MAX_PATH - 1 wide characters so that a terminator always fits.
    const size_t n = name.size() < MAX_PATH - 1 ? name.size() : MAX_PATH - 1;
    std::wmemcpy(data->cFileName, name.data(), n);
    data->cFileName[n] = 0;
    return true;
  }
  return false;
}

}  // namespace

// After the UTF-8 conversion, backslashes become slashes and nothing else is changed.
std::string HostPath(const wchar_t* path) {
  std::string host = WideToUtf8(path);
  for (char& c : host)
    if (c == '\\') c = '/';
  return host;
}

std::string HostPathFromAnsi(const char* path) { return HostPath(Widen(path).c_str()); }

// Inverse of HostPath: slashes become backslashes.
std::wstring ProgramPathFromHost(const std::string& hostPath) {
  std::wstring path = Utf8ToWide(hostPath.c_str());
  for (wchar_t& c : path)
    if (c == L'/') c = L'\\';
  return path;
}

FILE* OpenFile(const char* path, const char* mode) {
  if (!path || !mode) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  FILE* f = std::fopen(HostPathFromAnsi(path).c_str(), mode);
  if (!f) FailWithErrno();
  return f;
}

// Any stale path.tmp is unlinked first, then the data goes to a fresh one created with O_EXCL and
// owner-only permissions. That file is synced and renamed over the target, so readers see either
// the old file or the whole new one. On any failure the temporary file is removed.
bool WritePrivateFile(const char* path, const void* data, size_t size) {
  if (!path || !*path || (!data && size)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  const std::string host = HostPathFromAnsi(path);
  const std::string temp = host + ".tmp";
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    FailWithErrno();
    return false;
  }
  const char* bytes = static_cast<const char*>(data);
  size_t done = 0;
  bool ok = true;
  while (ok && done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    // An interrupted write is retried, and a zero-byte write counts as failure so the loop cannot
    // spin.
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  if (!ok) FailWithErrno();
  // close runs even after a failure, and a failing close also fails the call.
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temp.c_str(), host.c_str()) != 0) {
    FailWithErrno();
    ok = false;
  }
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

// Returns AlreadyPrivate when no group or other permission bits are set; otherwise it resets the
// mode to owner read and write only.
PrivateMode KeepFilePrivate(const char* path) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return PrivateMode::Failed;
  }
  const std::string host = HostPathFromAnsi(path);
  struct stat st {};
  if (::stat(host.c_str(), &st) != 0) {
    FailWithErrno();
    return PrivateMode::Failed;
  }
  if ((st.st_mode & (S_IRWXG | S_IRWXO)) == 0) return PrivateMode::AlreadyPrivate;
  if (::chmod(host.c_str(), S_IRUSR | S_IWUSR) != 0) {
    FailWithErrno();
    return PrivateMode::Failed;
  }
  return PrivateMode::Tightened;
}

// Returns -1 for anything that is not a file handle, which CreateFileMappingW reports as an
// invalid handle.
int FileDescriptorOf(HANDLE file) {
  FileObject* object = Lookup<FileObject>(file);
  return object ? object->fd() : -1;
}

// Passing both pointers non-null sets the override; passing either one null clears it, and the
// real figures return.
void OverrideDiskSpace(const u64* freeToCaller, const u64* total) {
  g_diskOverridden = freeToCaller && total;
  if (g_diskOverridden) {
    g_diskFree = *freeToCaller;
    g_diskTotal = *total;
  }
}

}  // namespace plat

using plat::FileObject;
using plat::FindObject;

HANDLE CreateFileW(const wchar_t* name, DWORD access, DWORD, void*, DWORD creation, DWORD, HANDLE) {
  if (!name || !*name) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // Access picks the open mode. Read and write together give O_RDWR, write alone gives O_WRONLY,
  // and anything else, including zero, gives O_RDONLY.
  int flags = O_CLOEXEC;
  const bool read = access & GENERIC_READ;
  const bool write = access & GENERIC_WRITE;
  flags |= (read && write) ? O_RDWR : write ? O_WRONLY : O_RDONLY;
  switch (creation) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
  }
  const std::string path = plat::HostPath(name);
  // Existence is checked before open so that CREATE_ALWAYS and OPEN_ALWAYS can report
  // ERROR_ALREADY_EXISTS afterwards.
  const bool existed = ::access(path.c_str(), F_OK) == 0;
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) {
    if (creation == CREATE_NEW && errno == EEXIST) SetLastError(ERROR_FILE_EXISTS);
    else plat::FailWithErrno();
    return INVALID_HANDLE_VALUE;
  }
  struct stat st {};
  // A folder that opened read-only is closed again and refused with access denied.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // Win32 reports an existing file for these two creation modes, with success.
  SetLastError((existed && (creation == CREATE_ALWAYS || creation == OPEN_ALWAYS)) ? ERROR_ALREADY_EXISTS
                                                                                   : ERROR_SUCCESS);
  return plat::RegisterKernelObject(new FileObject(fd));
}

// Loops until toRead bytes arrive or the file ends, so a short count with TRUE means end of file.
// On an error the bytes already read are still reported.
BOOL ReadFile(HANDLE file, void* buffer, DWORD toRead, DWORD* read, void*) {
  if (read) *read = 0;
  FileObject* object = plat::Lookup<FileObject>(file);
  if (!object || (!buffer && toRead)) {
    SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  DWORD total = 0;
  auto* out = static_cast<char*>(buffer);
  while (total < toRead) {
    const ssize_t n = ::read(object->fd(), out + total, toRead - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      plat::FailWithErrno();
      if (read) *read = total;
      return FALSE;
    }
    if (n == 0) break;
    total += static_cast<DWORD>(n);
  }
  if (read) *read = total;
  return TRUE;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD toWrite, DWORD* written, void*) {
  if (written) *written = 0;
  FileObject* object = plat::Lookup<FileObject>(file);
  if (!object || (!buffer && toWrite)) {
    SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  DWORD total = 0;
  const auto* in = static_cast<const char*>(buffer);
  // Retries on EINTR and keeps writing until every byte is written or an error occurs.
  while (total < toWrite) {
    const ssize_t n = ::write(object->fd(), in + total, toWrite - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      plat::FailWithErrno();
      if (written) *written = total;
      return FALSE;
    }
    total += static_cast<DWORD>(n);
  }
  if (written) *written = total;
  return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method) {
  FileObject* object = plat::Lookup<FileObject>(file);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_SET_FILE_POINTER;
  }
  // Any method other than the three known ones is rejected before seeking.
  const int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : method == FILE_END ? SEEK_END : -1;
  if (whence < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  // Without a high part the distance is a signed 32-bit value; with one, the
  // two make a signed 64-bit value.
  const i64 offset = distanceHigh ? static_cast<i64>((static_cast<u64>(static_cast<u32>(*distanceHigh)) << 32) |
                                                     static_cast<u32>(distance))
                                  : i64{distance};
  // Example: distance -1 with no high part seeks back one byte, while a high part of 1 with
  // distance 0 seeks to 4 GiB.
  const off_t result = ::lseek(object->fd(), offset, whence);
  if (result < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  // The 64-bit position splits back into the stored high part and the returned low part.
  if (distanceHigh) *distanceHigh = static_cast<LONG>(static_cast<u64>(result) >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(result);
}

BOOL SetEndOfFile(HANDLE file) {
  FileObject* object = plat::Lookup<FileObject>(file);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Truncates or extends the file to the current position.
  const off_t position = ::lseek(object->fd(), 0, SEEK_CUR);
  if (position < 0 || ::ftruncate(object->fd(), position) != 0) {
    plat::FailWithErrno();
    return FALSE;
  }
  return TRUE;
}

DWORD GetFileSize(HANDLE file, DWORD* sizeHigh) {
  FileObject* object = plat::Lookup<FileObject>(file);
  struct stat st {};
  if (!object || ::fstat(object->fd(), &st) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_FILE_SIZE;
  }
  // The low 32 bits are returned, and the high part is stored only when the caller asks for it.
  const u64 size = static_cast<u64>(st.st_size);
  if (sizeHigh) *sizeHigh = static_cast<DWORD>(size >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size);
}

BOOL FlushFileBuffers(HANDLE file) {
  FileObject* object = plat::Lookup<FileObject>(file);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (::fsync(object->fd()) != 0) {
    plat::FailWithErrno();
    return FALSE;
  }
  return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
  if (!plat::CloseKernelObject(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

BOOL DeleteFileW(const wchar_t* name) {
  if (!name || ::unlink(plat::HostPath(name).c_str()) != 0) {
    if (name) plat::FailWithErrno();
    else SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

BOOL MoveFileW(const wchar_t* from, const wchar_t* to) {
  if (!from || !to) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string target = plat::HostPath(to);
  // MoveFile refuses to replace an existing file.
  if (::access(target.c_str(), F_OK) == 0) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (::rename(plat::HostPath(from).c_str(), target.c_str()) != 0) {
    plat::FailWithErrno();
    return FALSE;
  }
  return TRUE;
}

BOOL MoveFileExW(const wchar_t* from, const wchar_t* to, DWORD flags) {
  // Without MOVEFILE_REPLACE_EXISTING the call behaves like MoveFileW. With the flag, rename
  // replaces an existing file, but a folder target is refused.
  if (!(flags & MOVEFILE_REPLACE_EXISTING)) return MoveFileW(from, to);
  if (!from || !to) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string target = plat::HostPath(to);
  struct stat st {};
  // Only files are replaced; rename(2) would also replace an empty folder.
  if (::stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (::rename(plat::HostPath(from).c_str(), target.c_str()) != 0) {
    plat::FailWithErrno();
    return FALSE;
  }
  return TRUE;
}

BOOL CreateDirectoryW(const wchar_t* name, void*) {
  // New folders get mode 0755 before the umask is applied.
  if (!name || ::mkdir(plat::HostPath(name).c_str(), 0755) != 0) {
    if (name) plat::FailWithErrno();
    else SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return TRUE;
}

// Every failure of the Ex call gives invalid attributes, and the last error it set is left in
// place.
DWORD GetFileAttributesW(const wchar_t* name) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(name, GetFileExInfoStandard, &data)) return INVALID_FILE_ATTRIBUTES;
  return data.dwFileAttributes;
}

BOOL GetFileAttributesExW(const wchar_t* name, GET_FILEEX_INFO_LEVELS level, void* info) {
  if (!name || !info || level != GetFileExInfoStandard) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string path = plat::HostPath(name);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    plat::FailWithErrno();
    return FALSE;
  }
  plat::FillAttributeData(path, st, static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(info));
  return TRUE;
}

HANDLE FindFirstFileW(const wchar_t* pattern, WIN32_FIND_DATAW* data) {
  if (!pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::string path = plat::HostPath(pattern);
  const size_t slash = path.rfind('/');
  // "/x*" searches the root folder; a pattern without a folder, the current one.
  std::string folder = slash == std::string::npos ? std::string(".")
                       : slash == 0              ? std::string("/")
                                                 : path.substr(0, slash);
  // Only the last component is a pattern. For example, \data\*.txt searches /data for *.txt.
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) {
    plat::FailWithErrno();
    // If errno translates to file not found, the error becomes path not found, since the folder
    // itself is missing.
    if (GetLastError() == ERROR_FILE_NOT_FOUND) SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto* find = new FindObject(dir, folder, name);
  // The first match is read before any handle is registered. If there is none, deleting the object
  // closes the stream and no handle is made.
  if (!plat::FillFindData(find, data)) {
    delete find;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  return plat::RegisterKernelObject(find);
}

BOOL FindNextFileW(HANDLE handle, WIN32_FIND_DATAW* data) {
  FindObject* find = plat::Lookup<FindObject>(handle);
  if (!find || !data) {
    SetLastError(find ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // When the stream runs out, the call reports ERROR_NO_MORE_FILES, and the handle stays open
  // until FindClose.
  if (!plat::FillFindData(find, data)) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  return TRUE;
}

BOOL FindClose(HANDLE find) {
  // Only search handles are accepted, so a file handle passed here is refused rather than closed.
  if (!plat::Lookup<FindObject>(find)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return plat::CloseKernelObject(find) ? TRUE : FALSE;
}

BOOL GetDiskFreeSpaceExW(const wchar_t* directory, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total,
                         ULARGE_INTEGER* totalFree) {
  u64 available = 0, size = 0, free = 0;
  if (plat::g_diskOverridden) {
    available = free = plat::g_diskFree;
    size = plat::g_diskTotal;
  } else {
    // No folder named: the folder the program lives in.
    const std::string path = directory ? plat::HostPath(directory) : plat::HostPath(plat::ProgramDirectory().c_str());
    struct statvfs vfs {};
    if (::statvfs(path.empty() ? "/" : path.c_str(), &vfs) != 0) {
      plat::FailWithErrno();
      return FALSE;
    }
    // Block counts are scaled by the fragment size. f_bavail is what an unprivileged caller may
    // use, while f_bfree also counts reserved blocks.
    available = static_cast<u64>(vfs.f_bavail) * vfs.f_frsize;
    size = static_cast<u64>(vfs.f_blocks) * vfs.f_frsize;
    free = static_cast<u64>(vfs.f_bfree) * vfs.f_frsize;
  }
  if (freeToCaller) freeToCaller->QuadPart = available;
  if (total) total->QuadPart = size;
  if (totalFree) totalFree->QuadPart = free;
  return TRUE;
}

FILE* _wfopen(const wchar_t* name, const wchar_t* mode) {
  if (!name || !mode) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // The path converts as elsewhere, and the mode is narrowed to a plain C string for fopen.
  FILE* f = std::fopen(plat::HostPath(name).c_str(), plat::Narrow(mode).c_str());
  if (!f) plat::FailWithErrno();
  return f;
}
