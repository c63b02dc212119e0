// Fuzz entries for the image decoders: decode, read every pixel handed out
// (so a short block shows up under the sanitizers), free.
#include "engine/graphics/image_codecs.h"
#include "engine/graphics/pixel_memory.h"
#include "fuzz/fuzz_targets.h"

namespace {

using Decoder = HRESULT (*)(const u8*, u32, u16**, i32*, i32*);

int Run(Decoder decode, const u8* data, size_t size) {
  if (size > 0xFFFFFFFFu) return 0;
  u16* pixels = nullptr;
  i32 width = 0, height = 0;
  if (decode(data, static_cast<u32>(size), &pixels, &width, &height) == S_OK) {
    volatile u32 sum = 0;
    for (i64 i = 0; i < static_cast<i64>(width) * height; ++i) sum = sum + pixels[i];
    FreePixels(pixels);
  }
  return 0;
}

}  // namespace

int FuzzBmp(const u8* data, size_t size) { return Run(DecodeBmp, data, size); }
int FuzzTga(const u8* data, size_t size) { return Run(DecodeTga, data, size); }
int FuzzJpeg(const u8* data, size_t size) { return Run(DecodeJpeg, data, size); }
