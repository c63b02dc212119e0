#include "engine/base/heap_block.h"

#include <cstdlib>

namespace {

// Negative: never fail. Otherwise the number of requests still allowed to succeed.
int g_allocationsBeforeFailure = -1;

}  // namespace

void* AllocateBlock(size_t bytes) {
  if (g_allocationsBeforeFailure == 0) return nullptr;
  if (g_allocationsBeforeFailure > 0) --g_allocationsBeforeFailure;
  return std::malloc(bytes == 0 ? 1 : bytes);
}

void FreeBlock(void* block) { std::free(block); }

void SetAllocationFailure(int successes) { g_allocationsBeforeFailure = successes; }
