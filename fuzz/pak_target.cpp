// Fuzz entry for data.pak's directory: any bytes as a whole archive. An
// accepted directory must be sorted and find every one of its entries; a
// broken promise aborts, so the fuzzer reports it.
#include <cstdlib>

#include "engine/resources/pak_archive.h"
#include "engine/resources/pak_format.h"
#include "fuzz/fuzz_targets.h"

int FuzzPakDirectory(const u8* data, size_t size) {
  PakDirectory directory;
  if (directory.ReadFromMemory(data, size) != kPakOpened) return 0;
  for (i32 i = 0; i < directory.Count(); ++i) {
    const PakEntry& e = directory.Entry(i);
    if (static_cast<u64>(e.offset) + e.size > size) std::abort();
    if (i > 0) {
      const PakEntry& before = directory.Entry(i - 1);
      if (PakCompareNames(before.name.CStr(), before.name.Length(), e.name.CStr(), e.name.Length()) > 0) std::abort();
    }
    u32 foundSize = 0, foundOffset = 0;
    i32 index = -1;
    if (!directory.Find(e.name.CStr(), &foundSize, &foundOffset, &index)) std::abort();
  }
  return 0;
}
