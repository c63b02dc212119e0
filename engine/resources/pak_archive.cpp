#include "engine/resources/pak_archive.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/base/byte_cursor.h"
#include "engine/resources/pak_format.h"
#include "platform/files.h"

i32 g_pakstatus = 0;

namespace {

// The directory is read from the front of the file in growing pieces: a
// small archive is read in one go, a large one costs no more than twice its
// directory.
constexpr size_t kFirstDirectoryRead = 64 * 1024;
// Parse result when the bytes read so far end inside the directory.
constexpr i32 kNeedMore = 0;

// Walks the directory in `data` (the first `available` bytes of a file of
// `fileSize`). Without `entries` it only checks, so the entry count is proven
// by the bytes before anything is allocated for it; with them it fills them.
// kPakOpened with the count, kNeedMore, kPakDamaged or kPakOutOfMemory.
i32 WalkDirectory(const u8* data, size_t available, u64 fileSize, bool complemented, i32* count, PakEntry* entries) {
  const u8 nameMask = complemented ? 0xFF : 0x00;
  const u32 numberMask = complemented ? 0xFFFFFFFFu : 0;
  ByteCursor in(data, available);
  const i32 endOfData = available >= fileSize ? kPakDamaged : kNeedMore;
  const i32 n = in.ReadI32();
  in.ReadU8();  // the flag byte: entries are complemented whatever it says
  if (in.Failed()) return endOfData;
  if (n < 0 || static_cast<u64>(n) > (fileSize - kPakHeaderSize) / kPakMinEntrySize) return kPakDamaged;
  char name[kPakMaxReadNameLength + 1];
  for (i32 i = 0; i < n; ++i) {
    const size_t window = std::min<size_t>(in.Remaining(), kPakMaxReadNameLength + 1);
    const u8* stored = data + in.Position();
    const u8* terminator = static_cast<const u8*>(std::memchr(stored, 0, window));
    if (!terminator) return window > kPakMaxReadNameLength ? kPakDamaged : endOfData;
    const u32 length = static_cast<u32>(terminator - stored);
    // A stored 0xFF is a name byte 0: no writer makes one, and no C-string
    // name could ever find the entry.
    if (complemented && std::memchr(stored, 0xFF, length)) return kPakDamaged;
    in.Skip(length + 1);
    const u32 size = in.ReadU32() ^ numberMask;
    const u32 offset = in.ReadU32() ^ numberMask;
    if (in.Failed()) return endOfData;
    // A member reaching past the end would be read as stale buffer bytes.
    if (static_cast<u64>(offset) + size > fileSize) return kPakDamaged;
    if (entries) {
      for (u32 k = 0; k < length; ++k) name[k] = static_cast<char>(stored[k] ^ nameMask);
      PakEntry& e = entries[i];
      e.name = String(name, length);
      if (e.name.Length() != length) return kPakOutOfMemory;
      e.size = size;
      e.offset = offset;
    }
  }
  *count = n;
  return kPakOpened;
}

bool EntryLess(const PakEntry& a, const PakEntry& b) {
  return PakCompareNames(a.name.CStr(), a.name.Length(), b.name.CStr(), b.name.Length()) < 0;
}

// Selection sort of e[lo..hi]: the largest remaining entry goes to the end.
void SelectionSort(PakEntry* e, i32 lo, i32 hi) {
  for (i32 end = hi; end > lo; --end) {
    i32 largest = lo;
    for (i32 k = lo + 1; k <= end; ++k)
      if (EntryLess(e[largest], e[k])) largest = k;
    if (largest != end) std::swap(e[largest], e[end]);
  }
}

}  // namespace

i32 PakDirectory::Parse(const u8* data, size_t available, u64 fileSize) {
  i32 count = 0;
  const i32 checked = WalkDirectory(data, available, fileSize, m_complemented, &count, nullptr);
  if (checked != kPakOpened) return checked;
  m_entries.Free();
  if (!m_entries.SetCapacity(count, false)) return kPakOutOfMemory;
  m_entries.m_count = m_entries.m_capacity;
  const i32 filled = WalkDirectory(data, available, fileSize, m_complemented, &count, m_entries.m_data);
  if (filled != kPakOpened) return filled;
  Sort();
  m_sorted = 1;
  return kPakOpened;
}

// Quicksort with an explicit stack: the middle entry is the pivot, swapped to
// the front; both scans stop at keys equal to it, so a directory of equal
// names still splits evenly. The larger part is pushed and the smaller one
// continued, so the stack never holds more than log2(count) ranges.
void PakDirectory::Sort() {
  PakEntry* e = m_entries.m_data;
  struct Range {
    i32 lo, hi;
  } stack[64];
  i32 top = 0;
  i32 lo = 0, hi = m_entries.m_count - 1;
  for (;;) {
    while (hi - lo + 1 > 8) {
      std::swap(e[lo], e[lo + (hi - lo) / 2]);
      const PakEntry& pivot = e[lo];
      i32 i = lo, j = hi + 1;
      for (;;) {
        do ++i;
        while (i <= hi && EntryLess(e[i], pivot));
        do --j;
        while (EntryLess(pivot, e[j]));
        if (i >= j) break;
        std::swap(e[i], e[j]);
      }
      std::swap(e[lo], e[j]);
      if (j - lo < hi - j) {
        stack[top++] = {j + 1, hi};
        hi = j - 1;
      } else {
        stack[top++] = {lo, j - 1};
        lo = j + 1;
      }
    }
    if (lo < hi) SelectionSort(e, lo, hi);
    if (top == 0) break;
    --top;
    lo = stack[top].lo;
    hi = stack[top].hi;
  }
}

i32 PakDirectory::ReadFromMemory(const u8* data, size_t size) {
  Clear();
  const i32 status = Parse(data, size, size);
  if (status != kPakOpened) Clear();
  return status == kNeedMore ? kPakDamaged : status;
}

i32 PakDirectory::Read(const char* path) {
  Clear();
  if (!path) return kPakNoPath;
  if (!std::strstr(path, ".pak") && !std::strstr(path, ".dat")) return kPakBadExtension;
  FILE* file = plat::OpenFile(path, "rb");
  if (!file) return kPakCannotOpen;
  i64 fileSize = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) fileSize = std::ftell(file);
  if (fileSize < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
    std::fclose(file);
    return kPakCannotOpen;
  }
  const u64 total = static_cast<u64>(fileSize);
  GrowArray<u8> bytes;
  u64 have = 0;
  u64 want = std::min<u64>(total, kFirstDirectoryRead);
  i32 status = kNeedMore;
  while (status == kNeedMore) {
    if (want > INT32_MAX || !bytes.SetCapacity(static_cast<i32>(std::max<u64>(want, 1)), true)) {
      status = want > INT32_MAX ? kPakDamaged : kPakOutOfMemory;
      break;
    }
    const size_t toRead = static_cast<size_t>(want - have);
    if (std::fread(bytes.m_data + have, 1, toRead, file) != toRead) {
      status = kPakDamaged;  // shorter than its own size a moment ago
      break;
    }
    have = want;
    status = Parse(bytes.m_data, static_cast<size_t>(have), total);
    want = std::min<u64>(total, want * 2);
  }
  std::fclose(file);
  if (status != kPakOpened) Clear();
  return status;
}

bool PakDirectory::Find(const char* name, u32* size, u32* offset, i32* index) const {
  const char* key = name ? name : "";
  const u32 keyLength = static_cast<u32>(std::strlen(key));
  i32 lo = 0, hi = m_entries.m_count - 1;
  while (lo <= hi) {
    const i32 mid = lo + (hi - lo) / 2;
    const PakEntry& e = m_entries.m_data[mid];
    const int order = PakCompareNames(key, keyLength, e.name.CStr(), e.name.Length());
    if (order == 0) {
      if (size) *size = e.size;
      if (offset) *offset = e.offset;
      if (index) *index = mid;
      return true;
    }
    if (order < 0)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return false;
}

void PakDirectory::Clear() {
  m_entries.Free();
  m_sorted = 0;
}

bool PakArchive::Open(const char* path) {
  Close();
  g_pakstatus = m_directory.Read(path);
  if (g_pakstatus < 0) return false;
  m_file = plat::OpenFile(path, "rb");
  if (!m_file) {
    g_pakstatus = kPakCannotReopen;
    m_directory.Clear();
    return false;
  }
  m_path = String(path);
  return true;
}

i32 PakArchive::Close() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
  m_path = String();
  m_directory.Clear();
  return 0;
}
