// Makes every allocation through the engine's heap fail while it lives.
#pragma once

#include "engine/base/heap_block.h"

namespace testing_support {

struct NoMemory {
  NoMemory() { SetAllocationFailure(0); }
  ~NoMemory() { SetAllocationFailure(-1); }
  NoMemory(const NoMemory&) = delete;
  NoMemory& operator=(const NoMemory&) = delete;
};

}  // namespace testing_support
