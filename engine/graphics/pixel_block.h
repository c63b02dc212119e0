// The pixel blocks decoders hand out: allocated without throwing, freed by
// whoever adopts them (a Surface) with the matching call.
#pragma once

#include <new>

#include "platform/types.h"

inline u16* NewPixelBlock(i64 count) { return count > 0 ? new (std::nothrow) u16[static_cast<size_t>(count)] : nullptr; }
inline void DeletePixelBlock(u16* pixels) { delete[] pixels; }
