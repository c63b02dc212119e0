// Runs one of the image decoders over test bytes and keeps what it gave back
// (result, size and a copy of the pixels), freeing the decoder's block.
#pragma once

#include <vector>

#include "engine/graphics/pixel_memory.h"
#include "platform/types.h"

namespace testing_support {

struct Decoded {
  HRESULT result = E_FAIL;
  i32 width = -7;
  i32 height = -7;
  std::vector<u16> pixels;
};

using ImageDecoder = HRESULT (*)(const u8* data, u32 size, u16** pixels, i32* width, i32* height);

inline Decoded DecodeWith(ImageDecoder decoder, const std::vector<u8>& file, size_t size) {
  Decoded d;
  u16* block = nullptr;
  d.result = decoder(file.data(), static_cast<u32>(size), &block, &d.width, &d.height);
  if (block) {
    d.pixels.assign(block, block + static_cast<size_t>(d.width) * d.height);
    FreePixels(block);
  }
  return d;
}

}  // namespace testing_support
