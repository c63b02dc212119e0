/*
 * GetMemoryUseDelta reports how far free physical memory has fallen since its first call, which
 * returns 0: from 40 MB free, 37 gives 3 MB and 41 gives -1 MB.
 */
#include "engine/base/memory_use.h"

#include <gtest/gtest.h>

#include "platform/win32.h"

namespace {

TEST(GetMemoryUseDelta, FirstCallIsZeroThenCountsFromThere) {
  MEMORYSTATUS status{};
  status.dwTotalPhys = 64u << 20;
  status.dwAvailPhys = 40u << 20;
  plat::OverrideMemoryStatus(&status);
  EXPECT_EQ(GetMemoryUseDelta(), 0);
  status.dwAvailPhys = 37u << 20;
  plat::OverrideMemoryStatus(&status);
  EXPECT_EQ(GetMemoryUseDelta(), 3 << 20);
  status.dwAvailPhys = 41u << 20;
  plat::OverrideMemoryStatus(&status);
  EXPECT_EQ(GetMemoryUseDelta(), -(1 << 20));
  plat::OverrideMemoryStatus(nullptr);
}

}  // namespace
