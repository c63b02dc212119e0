/*
 * Allocates pixel blocks with nothrow new[] and frees them with delete[].
 */
#include "engine/graphics/pixel_memory.h"

#include <cstdint>
#include <new>

u16* AllocPixels(size_t count) {
  if (count == 0 || count > PTRDIFF_MAX / sizeof(u16)) return nullptr;
  return new (std::nothrow) u16[count];
}

void FreePixels(u16* pixels) { delete[] pixels; }
