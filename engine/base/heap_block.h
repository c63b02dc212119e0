// Raw heap blocks for the engine's base containers (String, GrowArray).
//
// Allocation never throws: a failed request returns null and the container
// keeps its previous state. Tests can make requests fail on purpose, to prove
// that promise on paths that a real machine almost never takes.
#pragma once

#include <cstddef>

// Null when memory runs out (or when a test has asked for a failure).
void* AllocateBlock(size_t bytes);
// Accepts null.
void FreeBlock(void* block);

// Test seam: after `successes` more successful allocations, every request
// fails until this is called again with a negative value (the default).
void SetAllocationFailure(int successes);
