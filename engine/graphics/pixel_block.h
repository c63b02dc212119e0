// The pixel blocks decoders hand out: allocated without throwing, freed by
// whoever adopts them (a Surface) with the matching call.
#pragma once

#include "engine/graphics/pixel_memory.h"
#include "platform/types.h"

inline u16* NewPixelBlock(i64 count) { return count > 0 ? AllocPixels(static_cast<size_t>(count)) : nullptr; }
inline void DeletePixelBlock(u16* pixels) { FreePixels(pixels); }
