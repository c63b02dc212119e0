// The one allocator of 5-6-5 pixel blocks. Surfaces, and the image decoders
// that hand their blocks to a Surface, allocate and free through it, so a
// block always goes back the way it came.
//
// Allocation never throws: a count that cannot be allocated (too large, or
// memory exhausted) gives null. Freeing null is allowed.
#pragma once

#include <cstddef>

#include "platform/types.h"

// A block of count 16-bit values (pixels, or the words of a run list),
// uninitialised; null when count is 0, too large to address, or memory runs out.
u16* AllocPixels(size_t count);
void FreePixels(u16* pixels);
