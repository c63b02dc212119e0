// TGA decoding from memory (see image_codecs.h for the accepted variants).
#include <algorithm>

#include "engine/base/byte_cursor.h"
#include "engine/graphics/image_codecs.h"
#include "engine/graphics/image_limits.h"
#include "engine/graphics/pixel_memory.h"
#include "engine/graphics/rgb565.h"

namespace {

constexpr u8 kTypeTrueColour = 2;
constexpr u8 kTypeRunLength = 10;

// One stored pixel of 2, 3 or 4 bytes as 5-6-5 (16-bit ones are 1-5-5-5).
u16 ConvertPixel(const u8* p, u32 bytesPerPixel) {
  if (bytesPerPixel == 2) return Rgb555To565(static_cast<u16>(p[0] | (p[1] << 8)));
  return Rgb888To565(p[2], p[1], p[0]);
}

// Stored bottom-up whatever the descriptor says: turn it top-down.
void FlipRows(u16* pixels, i32 width, i32 height) {
  for (i32 top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(pixels + static_cast<i64>(top) * width, pixels + static_cast<i64>(top + 1) * width,
                     pixels + static_cast<i64>(bottom) * width);
}

// Packets until every pixel is out; a packet passing the last pixel is cut.
bool DecodeRunLength(ByteCursor& in, u32 bytesPerPixel, i64 total, u16* pixels) {
  i64 done = 0;
  while (done < total) {
    const u8 header = in.ReadU8();
    const i64 n = std::min<i64>((header & 127) + 1, total - done);
    if (header & 128) {
      const u8* p = in.Take(bytesPerPixel);
      if (!p) return false;
      std::fill_n(pixels + done, n, ConvertPixel(p, bytesPerPixel));
    } else {
      const u8* p = in.Take(static_cast<size_t>(n) * bytesPerPixel);
      if (!p) return false;
      for (i64 i = 0; i < n; ++i) pixels[done + i] = ConvertPixel(p + i * bytesPerPixel, bytesPerPixel);
    }
    if (in.Failed()) return false;
    done += n;
  }
  return true;
}

}  // namespace

HRESULT DecodeTga(const u8* data, u32 size, u16** pixels, i32* width, i32* height) {
  if (!pixels || !width || !height) return E_INVALIDARG;
  ByteCursor in(data, size);
  const u8 idLength = in.ReadU8();
  const u8 colourMapType = in.ReadU8();
  const u8 imageType = in.ReadU8();
  in.Skip(2);  // first colour-map entry
  const u16 colourMapLength = in.ReadU16();
  const u8 colourMapEntryBits = in.ReadU8();
  in.Skip(4);  // origin
  const i16 w = in.ReadI16();
  const i16 h = in.ReadI16();
  const u8 depth = in.ReadU8();
  in.Skip(1);  // descriptor: the row order is fixed, see FlipRows
  if (in.Failed()) return E_FAIL;
  if ((imageType != kTypeTrueColour && imageType != kTypeRunLength) || (depth != 16 && depth != 24 && depth != 32) ||
      colourMapType > 1)
    return E_FAIL;
  if (!ImageSizeAllowed(w, h)) return E_FAIL;
  const u32 colourMapBytes = colourMapType == 1 ? colourMapLength * ((colourMapEntryBits + 7u) / 8u) : 0;
  if (!in.Skip(idLength) || !in.Skip(colourMapBytes)) return E_FAIL;

  const i64 total = static_cast<i64>(w) * h;
  u16* block = AllocPixels(static_cast<size_t>(total));
  if (!block) return E_OUTOFMEMORY;
  const u32 bytesPerPixel = depth / 8u;
  bool ok = true;
  if (imageType == kTypeTrueColour && depth == 16) {
    // Raw 5-6-5 in stored row order: the program's own 16-bit files rely on it.
    const u8* p = in.Take(static_cast<size_t>(total) * 2);
    ok = p != nullptr;
    for (i64 i = 0; ok && i < total; ++i) block[i] = static_cast<u16>(p[2 * i] | (p[2 * i + 1] << 8));
  } else {
    if (imageType == kTypeTrueColour) {
      const u8* p = in.Take(static_cast<size_t>(total) * bytesPerPixel);
      ok = p != nullptr;
      for (i64 i = 0; ok && i < total; ++i) block[i] = ConvertPixel(p + i * bytesPerPixel, bytesPerPixel);
    } else {
      ok = DecodeRunLength(in, bytesPerPixel, total, block);
    }
    if (ok) FlipRows(block, w, h);
  }
  if (!ok) {
    FreePixels(block);
    return E_FAIL;
  }
  *pixels = block;
  *width = w;
  *height = h;
  return S_OK;
}
