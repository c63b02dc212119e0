// BMP decoding from memory (see image_codecs.h for the accepted variants).
#include <cstring>

#include "engine/base/byte_cursor.h"
#include "engine/graphics/image_codecs.h"
#include "engine/graphics/image_limits.h"
#include "engine/graphics/pixel_memory.h"
#include "engine/graphics/rgb565.h"

namespace {

constexpr u32 kCompressionNone = 0;
constexpr u32 kCompressionRle8 = 1;

struct BmpHeader {
  u32 dataOffset;
  i32 width;
  i32 height;
  u16 bitCount;
  u32 compression;
};

bool ReadHeader(ByteCursor& in, BmpHeader& h) {
  const u8 b = in.ReadU8();
  const u8 m = in.ReadU8();
  in.Skip(8);  // file size, two reserved words
  h.dataOffset = in.ReadU32();
  in.Skip(4);  // information header size: the 40-byte layout is read whatever it says
  h.width = in.ReadI32();
  h.height = in.ReadI32();
  in.Skip(2);  // planes
  h.bitCount = in.ReadU16();
  h.compression = in.ReadU32();
  in.Skip(20);  // image size, resolutions, colours used and important
  return !in.Failed() && b == 'B' && m == 'M';
}

bool SupportedBitCount(u16 bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// One stored row of `width` pixels into 5-6-5; `row` holds at least the
// unpadded row bytes.
void ConvertRow(const u8* row, u16 bits, const u16* palette, i32 width, u16* out) {
  switch (bits) {
    case 1:
      for (i32 x = 0; x < width; ++x) out[x] = palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
      break;
    case 4:
      for (i32 x = 0; x < width; ++x) out[x] = palette[(x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4)];
      break;
    case 8:
      for (i32 x = 0; x < width; ++x) out[x] = palette[row[x]];
      break;
    case 16:
      for (i32 x = 0; x < width; ++x) out[x] = Rgb555To565(static_cast<u16>(row[2 * x] | (row[2 * x + 1] << 8)));
      break;
    case 24:
      for (i32 x = 0; x < width; ++x) out[x] = Rgb888To565(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
      break;
    default:  // 32
      for (i32 x = 0; x < width; ++x) out[x] = Rgb888To565(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
      break;
  }
}

// Uncompressed rows start right after the palette. The last row need not
// carry its padding; anything shorter fails.
bool DecodeRows(ByteCursor& in, const BmpHeader& h, const u16* palette, i32 width, i32 height, bool topDown,
                u16* pixels) {
  const u64 rowBytes = (static_cast<u64>(width) * h.bitCount + 7) / 8;
  const u64 stride = (static_cast<u64>(width) * h.bitCount + 31) / 32 * 4;
  const u64 needed = stride * static_cast<u64>(height - 1) + rowBytes;
  const u8* data = in.Take(static_cast<size_t>(needed));
  if (!data) return false;
  for (i32 i = 0; i < height; ++i) {
    const i32 y = topDown ? i : height - 1 - i;
    ConvertRow(data + stride * static_cast<u64>(i), h.bitCount, palette, width,
               pixels + static_cast<i64>(y) * width);
  }
  return true;
}

// RLE8, always bottom-up. The input running out ends the bitmap like the
// end-of-bitmap code; so does the row leaving the top. The rest of the
// current row and every row above it then take palette entry 0.
void DecodeRle8(ByteCursor& in, const u16* palette, i32 width, i32 height, u16* pixels) {
  const u16 background = palette[0];
  i32 row = height - 1;
  i64 x = 0;
  auto put = [&](u16 colour) {
    if (x < width) pixels[static_cast<i64>(row) * width + x] = colour;
  };
  while (row >= 0) {
    const u8 count = in.ReadU8();
    const u8 value = in.ReadU8();
    if (in.Failed()) break;
    if (count > 0) {
      for (u32 i = 0; i < count && x < width; ++i, ++x) put(palette[value]);
    } else if (value == 0) {  // end of line
      for (; x < width; ++x) put(background);
      --row;
      x = 0;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // delta: skipped pixels take the background
      const u8 dx = in.ReadU8();
      const u8 dy = in.ReadU8();
      if (in.Failed()) break;
      // x wraps to the next row up as soon as it reaches the width, so a
      // delta of whole rows from column 0 lands at column 0 again.
      i64 skip = dx + static_cast<i64>(dy) * width;
      while (skip > 0 && row >= 0) {
        if (x >= width) {  // already past the edge after an absolute run
          x = 0;
          --row;
          continue;
        }
        put(background);
        --skip;
        if (++x >= width) {
          x = 0;
          --row;
        }
      }
    } else {  // absolute run of `value` indices, padded to a word
      const u8* run = in.Take(value + (value & 1));
      if (!run) break;
      for (u32 i = 0; i < value; ++i, ++x) put(palette[run[i]]);
    }
  }
  if (row < 0) return;
  for (; x < width; ++x) put(background);
  for (i64 i = 0; i < static_cast<i64>(row) * width; ++i) pixels[i] = background;
}

}  // namespace

HRESULT DecodeBmp(const u8* data, u32 size, u16** pixels, i32* width, i32* height) {
  if (!pixels || !width || !height) return E_INVALIDARG;
  ByteCursor in(data, size);
  BmpHeader h;
  if (!ReadHeader(in, h)) return E_FAIL;
  if (h.compression != kCompressionNone && !(h.compression == kCompressionRle8 && h.bitCount == 8)) return E_FAIL;
  // Unsupported bit counts fail here, before the allocation: same result, no wasted block.
  if (!SupportedBitCount(h.bitCount)) return E_FAIL;

  const bool topDown = h.height < 0;
  const i64 w = h.width;
  const i64 hgt = topDown ? -static_cast<i64>(h.height) : h.height;
  if (!ImageSizeAllowed(w, hgt)) return E_FAIL;

  u16 palette[256] = {};
  if (h.bitCount <= 8) {
    const u32 entries = 1u << h.bitCount;
    const u8* raw = in.Take(4 * entries);
    if (!raw) return E_FAIL;
    for (u32 i = 0; i < entries; ++i) palette[i] = Rgb888To565(raw[4 * i + 2], raw[4 * i + 1], raw[4 * i]);
  }

  u16* block = AllocPixels(static_cast<size_t>(w * hgt));
  if (!block) return E_OUTOFMEMORY;
  const i32 outW = static_cast<i32>(w);
  const i32 outH = static_cast<i32>(hgt);
  if (h.compression == kCompressionRle8) {
    ByteCursor rle(data, size);
    rle.Seek(h.dataOffset);  // an offset past the end leaves an empty stream
    DecodeRle8(rle, palette, outW, outH, block);
  } else if (!DecodeRows(in, h, palette, outW, outH, topDown, block)) {
    FreePixels(block);
    return E_FAIL;
  }
  *pixels = block;
  *width = outW;
  *height = outH;
  return S_OK;
}
