/*
 * Reports physical memory in use as a change since the first call. The first reading is kept in
 * file-scope state and is never reset.
 */
#include "engine/base/memory_use.h"

#include "platform/system_info.h"

namespace {

i64 MemoryInUse() {
  MEMORYSTATUS status{};
  status.dwLength = sizeof status;
  GlobalMemoryStatus(&status);
  return static_cast<i64>(status.dwTotalPhys) - static_cast<i64>(status.dwAvailPhys);
}

bool g_haveBase = false;
i64 g_base = 0;

}  // namespace

i64 GetMemoryUseDelta() {
  const i64 now = MemoryInUse();
  if (!g_haveBase) {
    g_haveBase = true;
    g_base = now;
  }
  return now - g_base;
}
