// The 24-bit BMP writer: the one layout every BMP reader takes (40-byte
// information header, bottom-up rows padded to 4 bytes).
#include <cstring>
#include <new>

#include "engine/graphics/bmp_layout.h"
#include "engine/graphics/image_codecs.h"
#include "engine/graphics/image_limits.h"
#include "engine/graphics/rgb565.h"
#include "platform/files.h"
#include "platform/text_convert.h"

// Builds the whole file in memory and writes it with one call. Output row y takes input row height
// - 1 - y, because stored rows run bottom-up. Once the buffer is allocated, it is freed on every
// path.
HRESULT SaveBmpFile(const char* path, const u16* pixels, i32 width, i32 height) {
  if (!path || !pixels || !ImageSizeAllowed(width, height)) return E_INVALIDARG;
  const u32 stride = Bmp24Stride(static_cast<u32>(width));
  const u32 fileSize = kBmp24HeaderSize + stride * static_cast<u32>(height);
  u8* image = new (std::nothrow) u8[fileSize];
  if (!image) return E_OUTOFMEMORY;
  // The zero fill sets the row padding bytes, which the pixel loop never writes.
  std::memset(image, 0, fileSize);
  PutBmp24Header(image, static_cast<u32>(width), static_cast<u32>(height));
  for (i32 y = 0; y < height; ++y) {
    const u16* in = pixels + static_cast<i64>(height - 1 - y) * width;
    u8* out = image + kBmp24HeaderSize + static_cast<u64>(stride) * y;
    for (i32 x = 0; x < width; ++x) {
      // Each stored triple runs blue, green, red: the low 5 bits, bits 5 to 10, then the top 5
      // bits, each widened to a full byte.
      out[3 * x] = Expand5To8[in[x] & 0x1F];
      out[3 * x + 1] = Expand6To8[(in[x] >> 5) & 0x3F];
      out[3 * x + 2] = Expand5To8[in[x] >> 11];
    }
  }
  HRESULT result = E_FAIL;
  if (FILE* file = plat::OpenFile(path, "wb")) {
    const bool written = std::fwrite(image, 1, fileSize, file) == fileSize;
    const bool closed = std::fclose(file) == 0;
    result = written && closed ? S_OK : E_FAIL;
    // If the write or the close fails, the partial file is deleted so no truncated BMP stays on
    // disk. The delete call takes a wide path.
    if (FAILED(result)) DeleteFileW(plat::Widen(path).c_str());
  }
  delete[] image;
  return result;
}
