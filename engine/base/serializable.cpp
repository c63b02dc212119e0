/*
 * Loads and saves Serializable objects through Windows file mappings, and falls back to heap
 * buffers when no mapping can be made. Both routes hand the object a ByteStream over the bytes, so
 * one Serialize routine both reads and writes. Save first sizes the object with a counting stream.
 * It then writes a sibling .tmp file, flushes it, closes it, and only then moves it over the
 * target. FileHandle closes the file on every return path. CheckStoredFile inspects only the
 * attributes of the file and its folder.
 */
#include "engine/base/serializable.h"

#include <cstdlib>
#include <cwchar>

#include "engine/base/byte_stream.h"
#include "platform/file_mapping.h"
#include "platform/files.h"
#include "platform/last_error.h"
#include "platform/text_convert.h"

namespace {

constexpr wchar_t kTempSuffix[] = L".tmp";
// Must equal the character count of kTempSuffix, since WidePath reserves exactly this many.
constexpr int kTempSuffixLength = 4;

// The wide form of a narrow path, with room left for the temporary suffix.
bool WidePath(const char* path, wchar_t (&wide)[MAX_PATH]) {
  if (!path || !*path) return false;
  // The output is limited to MAX_PATH - 4 wide characters with the terminator, so Save can append
  // ".tmp" within MAX_PATH. A path too long converts to 0 and fails.
  const int n = MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH - kTempSuffixLength);
  return n > 0;
}

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : m_handle(handle) {}
  ~FileHandle() { Close(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return m_handle; }
  void Close() {
    if (IsOpen()) CloseHandle(m_handle);
    // Resetting the handle makes a second Close, or the destructor after an explicit Close, do
    // nothing.
    m_handle = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE m_handle;
};

// Runs Serialize over a view of the whole mapping; null view: no view could be made.
i32 SerializeOverView(Serializable& object, HANDLE mapping, u32 size, bool reading) {
  // Offset and length 0 map the whole mapping. The stream is bounded by the size passed in.
  void* view = MapViewOfFile(mapping, reading ? FILE_MAP_READ : FILE_MAP_ALL_ACCESS, 0, 0, 0);
  if (!view) return SerializeNoView;
  ByteStream stream;
  stream.InitBuffer(view, size, reading);
  const i32 result = object.Serialize(stream);
  // Only a successful write is flushed. A failed flush becomes SerializeIoFailed, so Save discards
  // the .tmp.
  if (!reading && result >= 0 && !FlushViewOfFile(view, 0)) {
    UnmapViewOfFile(view);
    return SerializeIoFailed;
  }
  UnmapViewOfFile(view);
  return result;
}

// Writes the object into the open, empty file: mapped when possible, else
// from a heap buffer.
i32 WriteObject(Serializable& object, HANDLE file, u32 size) {
  // Mapping the empty file with a size of size bytes extends the file to that length, so the view
  // receives the bytes directly.
  HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READWRITE, 0, size, nullptr);
  if (mapping) {
    const i32 result = SerializeOverView(object, mapping, size, false);
    CloseHandle(mapping);
    return result;
  }
  void* buffer = std::malloc(size);
  if (!buffer) return SerializeIoFailed;
  ByteStream stream;
  stream.InitBuffer(buffer, size, false);
  i32 result = object.Serialize(stream);
  if (result >= 0) {
    DWORD written = 0;
    // The heap route writes the whole buffer from offset 0, and a short write counts as failure.
    if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
        !WriteFile(file, buffer, size, &written, nullptr) || written != size)
      result = SerializeIoFailed;
  }
  std::free(buffer);
  return result;
}

}  // namespace

StoredFileAccess CheckStoredFile(const char* path) {
  wchar_t wide[MAX_PATH];
  if (!WidePath(path, wide)) return StoredFileAccess::Unreachable;
  const DWORD attributes = GetFileAttributesW(wide);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    // Only not-found errors mean nothing is there. Access denied or any other error leaves the
    // state unknown.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? StoredFileAccess::Missing
                                                                           : StoredFileAccess::Unreachable;
  }
  // The file's own read-only attribute is reported before the folder is looked at.
  if (attributes & FILE_ATTRIBUTE_READONLY) return StoredFileAccess::FileReadOnly;
  // The folder: everything before the last separator ("." for a bare name).
  wchar_t folder[MAX_PATH];
  std::wcscpy(folder, wide);
  wchar_t* cut = std::wcsrchr(folder, L'\\');
  if (!cut) cut = std::wcsrchr(folder, L'/');
  // The separator as first character keeps the root: "\a.sav" checks "\". "saves\a.sav" checks
  // "saves", and a bare "a.sav" checks ".".
  if (cut == folder) {
    cut[1] = 0;
  } else if (cut) {
    *cut = 0;
  } else {
    std::wcscpy(folder, L".");
  }
  const DWORD folderAttributes = GetFileAttributesW(folder);
  if (folderAttributes == INVALID_FILE_ATTRIBUTES) return StoredFileAccess::Unreachable;
  // The folder must accept new files, because Save creates the .tmp beside the target.
  if (folderAttributes & FILE_ATTRIBUTE_READONLY) return StoredFileAccess::FolderReadOnly;
  return StoredFileAccess::Replaceable;
}

// The base implementation moves nothing, so Load and Save on a plain Serializable return -1.
i32 Serializable::Serialize(ByteStream&) { return -1; }

u32 Serializable::GetSerializedSize() {
  ByteStream stream;
  stream.InitCount();
  // Counting runs Serialize with no buffer. A negative result becomes size 0, which Save treats as
  // nothing to write.
  return Serialize(stream) < 0 ? 0 : stream.Total();
}

i32 Serializable::Load(const char* path) {
  wchar_t wide[MAX_PATH];
  if (!WidePath(path, wide)) return SerializeOpenFailed;
  // Reading asks for read access alone: a file the user may read but not
  // write (read-only media, a write-protected or borrowed file) still loads.
  FileHandle file(CreateFileForMappingW(wide, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen()) return SerializeOpenFailed;
  DWORD sizeHigh = 0;
  const DWORD size = GetFileSize(file.Get(), &sizeHigh);
  // A file of 4 GiB or more has a nonzero high part and is refused, because the stream size is
  // u32.
  if (size == INVALID_FILE_SIZE || sizeHigh != 0) return SerializeIoFailed;

  // Size 0 maps the file's whole length.
  HANDLE mapping = CreateFileMappingW(file.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping) {
    const i32 result = SerializeOverView(*this, mapping, size, true);
    CloseHandle(mapping);
    return result;
  }
  // No mapping (an empty file never maps): read it into the heap.
  if (size == 0) return SerializeIoFailed;
  void* buffer = std::malloc(size);
  if (!buffer) return SerializeIoFailed;
  DWORD read = 0;
  i32 result = SerializeIoFailed;
  if (SetFilePointer(file.Get(), 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
      ReadFile(file.Get(), buffer, size, &read, nullptr) && read == size) {
    ByteStream stream;
    stream.InitBuffer(buffer, size, true);
    // Load returns whatever Serialize returns, so its own negative codes pass through beside the
    // Serialize* codes.
    result = Serialize(stream);
  }
  std::free(buffer);
  return result;
}

i32 Serializable::Save(const char* path) {
  wchar_t wide[MAX_PATH];
  if (!WidePath(path, wide)) return SerializeOpenFailed;
  // Nothing to write (or Serialize failed while counting): the stored file stays.
  const u32 size = GetSerializedSize();
  if (size == 0) return SerializeIoFailed;

  wchar_t temp[MAX_PATH];
  // The .tmp name is the full target path plus the suffix, so it lies in the same folder and the
  // final step is a rename.
  std::swprintf(temp, MAX_PATH, L"%ls%ls", wide, kTempSuffix);
  FileHandle file(
      CreateFileForMappingW(temp, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen()) return SerializeOpenFailed;
  i32 result = WriteObject(*this, file.Get(), size);
  // Flushing before the move keeps a crash from leaving a replaced file whose data never reached
  // the disk.
  if (result >= 0 && !FlushFileBuffers(file.Get())) result = SerializeIoFailed;
  // The handle is closed before MoveFileExW, so the file is no longer held open when it is
  // renamed.
  file.Close();
  if (result >= 0 && !MoveFileExW(temp, wide, MOVEFILE_REPLACE_EXISTING)) result = SerializeIoFailed;
  // Any failure removes the temporary file. The target is untouched, because the move is the last
  // step.
  if (result < 0) DeleteFileW(temp);
  return result;
}
