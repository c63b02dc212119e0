/*
 * Reads named data into one shared, growing buffer under a single process-wide lock, asking the
 * pak archive and then loose files in the program's folder, each only when its switch is on. Load
 * allocates the buffer lazily. A source that finds the buffer too small reports the size it needs,
 * so Load can grow the buffer once and ask again. Misses are then retried after short sleeps, and
 * the outcome is noted with ResourceRequests. The buffer's count is held equal to its capacity, so
 * a zero count means there is no buffer.
 */
#include "engine/resources/resource_loader.h"

#include <cstdio>

#include "engine/base/grow_array.h"
#include "engine/base/program_paths.h"
#include "engine/resources/resource_requests.h"
#include "platform/clock.h"
#include "platform/critical_section.h"
#include "platform/files.h"
#include "platform/last_error.h"
#include "platform/text_convert.h"

PakArchive g_pakArchive;
i32 g_loaderstatus = 0;
u32 g_lastFileError = 0;

namespace {

enum Source { kStubSource, kPakSource, kLooseFileSource, kSourceCount };

// The shared buffer: its count is kept equal to its capacity.
GrowArray<u8> g_loadBuffer;
// Built before main and never torn down, so a load from a static destructor
// still finds it.
CRITICAL_SECTION& g_loadLock = *plat::NewLastingCriticalSection();
u32 g_loadBufferInitialSize = 10240;
u8 g_sourceEnabled[kSourceCount] = {0, 0, 0};

// The archive is opened with the pakPath of the first call that gets here; later calls reuse it
// whatever pakPath they pass. When the member is too big, *size is set to its size so that Load
// can grow to it.
HRESULT LoadFromPak(const char* name, const char* pakPath, u8* buffer, u32* size) {
  if (!pakPath) {
    g_loaderstatus = kLoadNoPakPath;
    return E_INVALIDARG;
  }
  if (!g_pakArchive.IsOpen() && !g_pakArchive.Open(pakPath)) {
    g_loaderstatus = kLoadPakNotOpen;
    return E_FAIL;
  }
  u32 memberSize = 0, offset = 0;
  i32 index = 0;
  if (!g_pakArchive.Directory().Find(name, &memberSize, &offset, &index)) {
    g_loaderstatus = kLoadNotInPak;
    return E_FAIL;
  }
  if (memberSize > *size) {
    g_loaderstatus = kLoadBufferTooSmall;
    *size = memberSize;
    return E_OUTOFMEMORY;
  }
  FILE* file = g_pakArchive.File();
  if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) {  // NOLINT(runtime/int): fseek's type
    g_loaderstatus = kLoadSeekFailed;
    return E_FAIL;
  }
  if (std::fread(buffer, 1, memberSize, file) != memberSize) {
    g_loaderstatus = kLoadShortRead;
    return E_FAIL;
  }
  g_loaderstatus = kLoadRead;
  *size = memberSize;
  return S_OK;
}

HRESULT LoadLooseFile(const char* name, u8* buffer, u32* size) {
  String path = GetProgramDirectory();
  path.Append(name);
  wchar_t widePath[1024];
  // The conversion returns 0 when the path and its terminator do not fit in 1024 wide characters,
  // so an overlong path fails like a missing file.
  if (MultiByteToWideChar(CP_ACP, 0, path.CStr(), -1, widePath, 1024) == 0) return E_FAIL;
  HANDLE file = CreateFileW(widePath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return E_FAIL;
  DWORD high = 0;
  const DWORD fileSize = GetFileSize(file, &high);
  // A nonzero high word means 4 GB or more, which a u32 size cannot hold, so such files are
  // refused.
  if (fileSize == INVALID_FILE_SIZE || high != 0) {
    g_lastFileError = GetLastError();
    CloseHandle(file);
    return E_FAIL;
  }
  if (fileSize > *size) {
    CloseHandle(file);
    *size = fileSize;
    return E_OUTOFMEMORY;
  }
  DWORD read = 0;
  const bool ok = ReadFile(file, buffer, fileSize, &read, nullptr) && read == fileSize;
  // ERROR_HANDLE_EOF is recorded whenever fewer bytes arrived than the file's size, even if
  // ReadFile itself failed. GetLastError is read only when the count matched but the call failed.
  if (!ok) g_lastFileError = read == fileSize ? GetLastError() : ERROR_HANDLE_EOF;
  CloseHandle(file);
  if (!ok) return E_FAIL;
  *size = fileSize;
  return S_OK;
}

// Asks the switched-on sources in turn. E_OUTOFMEMORY stops the chain so the
// buffer grows for the source that needs it.
HRESULT TrySources(const char* name, const char* pakPath, u8* buffer, u32* size) {
  if (!name || !buffer || !size) return E_INVALIDARG;
  HRESULT result = E_FAIL;  // also the stub's answer, when it is on
  // E_OUTOFMEMORY carries the needed size in *size, and a later source would overwrite it, so the
  // chain stops there.
  if (FAILED(result) && result != E_OUTOFMEMORY && g_sourceEnabled[kPakSource])
    result = LoadFromPak(name, pakPath, buffer, size);
  if (FAILED(result) && result != E_OUTOFMEMORY && g_sourceEnabled[kLooseFileSource])
    result = LoadLooseFile(name, buffer, size);
  return result;
}

// The buffer keeps count == capacity; a failed allocation leaves no buffer,
// so the next load starts again from the initial size.
bool AllocateBuffer(u64 bytes) {
  // A size of zero, a size above INT32_MAX (GrowArray counts are i32) and a failed allocation all
  // free the buffer; for example, a 3 GB loose file ends here.
  if (bytes == 0 || bytes > INT32_MAX || !g_loadBuffer.SetCapacity(static_cast<i32>(bytes), false)) {
    g_loadBuffer.Free();
    return false;
  }
  // Marking the whole capacity as used lets Load treat m_count == 0 as "no buffer".
  g_loadBuffer.m_count = g_loadBuffer.m_capacity;
  return true;
}

u32 Capacity() { return static_cast<u32>(g_loadBuffer.m_capacity); }

}  // namespace

HRESULT ResourceLoader::Load(const char* name, const char* pakPath, u8** data, u32* size) {
  plat::CriticalSectionLock lock(&g_loadLock);
  if (!data || !size) return E_INVALIDARG;
  if (g_loadBuffer.m_count == 0 && !AllocateBuffer(g_loadBufferInitialSize)) return E_OUTOFMEMORY;

  u32 found = Capacity();
  HRESULT result = TrySources(name, pakPath, g_loadBuffer.m_data, &found);
  // Only a larger reported size makes the buffer grow, and only once. Example: with a 10240-byte
  // buffer and a 50000-byte image, the first pass sets found to 50000, the buffer becomes 50000
  // bytes, and the second pass reads the image.
  if (result == E_OUTOFMEMORY && found > Capacity()) {
    if (!AllocateBuffer(found)) return E_OUTOFMEMORY;
    found = Capacity();
    result = TrySources(name, pakPath, g_loadBuffer.m_data, &found);
  }
  // Any failure is retried with found reset to the current capacity, including an image that is
  // still too big. The first success skips the remaining sleeps.
  static const DWORD kRetrySleeps[] = {10, 20, 30};
  for (DWORD pause : kRetrySleeps) {
    if (SUCCEEDED(result)) break;
    Sleep(pause);
    found = Capacity();
    result = TrySources(name, pakPath, g_loadBuffer.m_data, &found);
  }
  // This is noted while the loader's lock is still held, which is why ResourceRequests takes its
  // own lock only after this one.
  ResourceRequests::Note(name, SUCCEEDED(result));
  if (FAILED(result)) return result;
  *data = g_loadBuffer.m_data;
  *size = found;
  return S_OK;
}

// TrySources reads the switches under the same lock, so a change never takes effect in the middle
// of a load.
u8 ResourceLoader::EnablePakSource(u8 on) {
  plat::CriticalSectionLock lock(&g_loadLock);
  const u8 old = g_sourceEnabled[kPakSource];
  g_sourceEnabled[kPakSource] = on;
  return old;
}

u8 ResourceLoader::EnableLooseFileSource(u8 on) {
  plat::CriticalSectionLock lock(&g_loadLock);
  const u8 old = g_sourceEnabled[kLooseFileSource];
  g_sourceEnabled[kLooseFileSource] = on;
  return old;
}

// Leaves m_count at 0, so the next Load allocates g_loadBufferInitialSize bytes afresh; a pointer
// returned by an earlier Load is no longer valid.
void ResourceLoader::FreeBuffer() {
  plat::CriticalSectionLock lock(&g_loadLock);
  g_loadBuffer.Free();
}

// This takes effect only when the buffer is next allocated from empty. A value of 0 makes that
// allocation fail, and Load then returns E_OUTOFMEMORY.
void ResourceLoader::SetInitialBufferSize(u32 bytes) {
  plat::CriticalSectionLock lock(&g_loadLock);
  g_loadBufferInitialSize = bytes;
}

u32 ResourceLoader::BufferSize() {
  plat::CriticalSectionLock lock(&g_loadLock);
  return Capacity();
}
