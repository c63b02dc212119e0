/*
 * Emulates Win32 file mappings on POSIX. CreateFileMappingW checks a file handle, sizes the
 * mapping, grows the file if needed, and registers a mapping kernel object that holds a duplicated
 * descriptor. MapViewOfFile maps a range of that descriptor shared and records each view's address
 * and length in a process-wide table guarded by a mutex. UnmapViewOfFile and FlushViewOfFile look
 * up that table to find the length that munmap and msync need. Two test switches force mapping or
 * view creation to fail.
 */
#include "platform/file_mapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include "platform/files.h"
#include "platform/kernel_object.h"
#include "platform/last_error.h"

namespace {

// Kernel object for one mapping: its own descriptor, the mapped size, and whether views may write.
class MappingObject : public plat::KernelObject {
 public:
  static constexpr Kind kKind = Kind::Mapping;
  MappingObject(int fd, u64 size, bool writable) : KernelObject(kKind), m_fd(fd), m_size(size), m_writable(writable) {}
  // The mapping keeps its own descriptor: the file handle may close first.
  ~MappingObject() override { ::close(m_fd); }
  int fd() const { return m_fd; }
  u64 size() const { return m_size; }
  bool writable() const { return m_writable; }

 private:
  int m_fd;
  u64 m_size;
  bool m_writable;
};

struct Views {
  std::mutex lock;
  std::map<const void*, size_t> live;  // view address → length
};

constinit bool g_mappingFails = false;
constinit bool g_viewFails = false;

Views& TheViews() {
  static Views* views = new Views;  // never destroyed
  return *views;
}

}  // namespace

HANDLE CreateFileForMappingW(const wchar_t* name, DWORD access, DWORD shareMode, void* security, DWORD creation,
                             DWORD flags, HANDLE templateFile) {
  return CreateFileW(name, access, shareMode, security, creation, flags, templateFile);
}

HANDLE CreateFileMappingW(HANDLE file, void*, DWORD protect, DWORD maximumSizeHigh, DWORD maximumSizeLow,
                          const wchar_t*) {
  // The fault switch is checked before the handle, so a forced failure wins even for a bad handle.
  const int fd = plat::FileDescriptorOf(file);
  if (g_mappingFails) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if (fd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (protect != PAGE_READONLY && protect != PAGE_READWRITE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    SetLastError(plat::ErrorFromErrno(errno));
    return nullptr;
  }
  const u64 fileSize = static_cast<u64>(st.st_size);
  // The two halves make one 64-bit size, and zero means the file's current size. For example, a
  // zero request on a 4096-byte file maps 4096 bytes.
  u64 size = (u64{maximumSizeHigh} << 32) | maximumSizeLow;
  if (size == 0) size = fileSize;
  if (size == 0) {
    // Mapping an empty file with no size is refused on the device too.
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const bool writable = protect == PAGE_READWRITE;
  // A read-only mapping cannot grow its file, so a size past the end is refused.
  if (size > fileSize) {
    if (!writable) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
    // Reserve the blocks now: a sparse file grown by ftruncate would turn a
    // full disk into SIGBUS on the first write through a view, instead of a
    // failed mapping here.
    const int err = ::posix_fallocate(fd, static_cast<off_t>(fileSize), static_cast<off_t>(size - fileSize));
    if (err != 0) {
      SetLastError(plat::ErrorFromErrno(err));
      return nullptr;
    }
  }
  const int own = ::dup(fd);
  if (own < 0) {
    SetLastError(plat::ErrorFromErrno(errno));
    return nullptr;
  }
  SetLastError(ERROR_SUCCESS);
  return plat::RegisterKernelObject(new MappingObject(own, size, writable));
}

void* MapViewOfFile(HANDLE handle, DWORD access, DWORD offsetHigh, DWORD offsetLow, size_t bytes) {
  auto* mapping = plat::Lookup<MappingObject>(handle);
  if (!mapping) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (g_viewFails) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const u64 offset = (u64{offsetHigh} << 32) | offsetLow;
  const bool wantWrite = (access & FILE_MAP_WRITE) != 0;
  // Asking to write through a read-only mapping reports access denied; a misaligned or
  // past-the-end offset reports a bad parameter. Example: offset 65536 on a 100000-byte mapping
  // passes, but 4096 does not.
  if ((wantWrite && !mapping->writable()) || offset % 65536 != 0 || offset >= mapping->size()) {
    SetLastError(wantWrite && !mapping->writable() ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // For example, offset 65536 in a 100000-byte mapping gives 34464 bytes, and any larger explicit
  // length is refused.
  const u64 length = bytes ? bytes : mapping->size() - offset;
  if (length > mapping->size() - offset) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  void* view = ::mmap(nullptr, length, wantWrite ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, mapping->fd(),
                      static_cast<off_t>(offset));
  if (view == MAP_FAILED) {
    SetLastError(plat::ErrorFromErrno(errno));
    return nullptr;
  }
  Views& views = TheViews();
  std::lock_guard<std::mutex> hold(views.lock);
  // The length is recorded because munmap and msync need it, while the Win32 calls pass only the
  // address.
  views.live[view] = length;
  return view;
}

BOOL UnmapViewOfFile(const void* view) {
  Views& views = TheViews();
  size_t length = 0;
  {
    std::lock_guard<std::mutex> hold(views.lock);
    auto it = views.live.find(view);
    // Only addresses that MapViewOfFile returned and that are not yet unmapped are found; a
    // pointer inside a view is refused.
    if (it == views.live.end()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    length = it->second;
    // The entry is erased under the lock, and munmap runs after the lock is dropped.
    views.live.erase(it);
  }
  ::munmap(const_cast<void*>(view), length);
  return TRUE;
}

BOOL FlushViewOfFile(const void* view, size_t bytes) {
  Views& views = TheViews();
  size_t length = 0;
  {
    std::lock_guard<std::mutex> hold(views.lock);
    auto it = views.live.find(view);
    if (it == views.live.end()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    // Zero bytes, or a count at least the view's length, flushes the whole view. For example, 100
    // bytes on a 4096-byte view flushes 100.
    length = bytes && bytes < it->second ? bytes : it->second;
  }
  return ::msync(const_cast<void*>(view), length, MS_SYNC) == 0 ? TRUE : FALSE;
}

namespace plat {
void SetFileMappingFails(bool fail) { g_mappingFails = fail; }
void SetMapViewFails(bool fail) { g_viewFails = fail; }
}  // namespace plat
