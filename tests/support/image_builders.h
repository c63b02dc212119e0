// Small builders of BMP, TGA and JPEG bytes for tests and fuzz seeds: every
// header field can be set, so a case shows exactly what the file holds.
#pragma once

#include <algorithm>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "platform/types.h"

namespace testing_support {

using Bytes = std::vector<u8>;

inline void PutLe(Bytes& out, u64 value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<u8>(value >> (8 * i)));
}

// A BMP with a 40-byte information header. The palette is written as given
// (B, G, R, 0 per entry); `pixels` are the stored bytes, padding included.
struct BmpSpec {
  i32 width = 1;
  i32 height = 1;
  u16 bitCount = 24;
  u32 compression = 0;
  std::vector<u32> palette;  // 0xRRGGBB
  Bytes pixels;
  i64 dataOffset = -1;  // -1: right after the palette
  char type[2] = {'B', 'M'};
};

inline Bytes MakeBmp(const BmpSpec& spec) {
  Bytes out;
  const u32 offset = spec.dataOffset >= 0 ? static_cast<u32>(spec.dataOffset)
                                          : static_cast<u32>(54 + 4 * spec.palette.size());
  out.push_back(static_cast<u8>(spec.type[0]));
  out.push_back(static_cast<u8>(spec.type[1]));
  PutLe(out, 54 + 4 * spec.palette.size() + spec.pixels.size(), 4);
  PutLe(out, 0, 4);
  PutLe(out, offset, 4);
  PutLe(out, 40, 4);
  PutLe(out, static_cast<u32>(spec.width), 4);
  PutLe(out, static_cast<u32>(spec.height), 4);
  PutLe(out, 1, 2);
  PutLe(out, spec.bitCount, 2);
  PutLe(out, spec.compression, 4);
  PutLe(out, spec.pixels.size(), 4);
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, spec.palette.size(), 4);
  PutLe(out, 0, 4);
  for (u32 rgb : spec.palette) {
    out.push_back(static_cast<u8>(rgb));
    out.push_back(static_cast<u8>(rgb >> 8));
    out.push_back(static_cast<u8>(rgb >> 16));
    out.push_back(0);
  }
  out.insert(out.end(), spec.pixels.begin(), spec.pixels.end());
  return out;
}

// A TGA: the 18-byte header, `idLength` bytes of ID, the colour map (length x
// whole bytes per entry) and the stored pixel bytes.
struct TgaSpec {
  u8 imageType = 2;
  u8 colourMapType = 0;
  u16 colourMapLength = 0;
  u8 colourMapEntryBits = 0;
  i16 width = 1;
  i16 height = 1;
  u8 depth = 24;
  u8 descriptor = 0;
  u8 idLength = 0;
  Bytes pixels;
};

inline Bytes MakeTga(const TgaSpec& spec) {
  Bytes out;
  out.push_back(spec.idLength);
  out.push_back(spec.colourMapType);
  out.push_back(spec.imageType);
  PutLe(out, 0, 2);
  PutLe(out, spec.colourMapLength, 2);
  out.push_back(spec.colourMapEntryBits);
  PutLe(out, 0, 4);
  PutLe(out, static_cast<u16>(spec.width), 2);
  PutLe(out, static_cast<u16>(spec.height), 2);
  out.push_back(spec.depth);
  out.push_back(spec.descriptor);
  for (u8 i = 0; i < spec.idLength; ++i) out.push_back(static_cast<u8>('a' + i % 26));
  if (spec.colourMapType == 1)
    out.insert(out.end(), static_cast<size_t>(spec.colourMapLength) * ((spec.colourMapEntryBits + 7) / 8), 0x5A);
  out.insert(out.end(), spec.pixels.begin(), spec.pixels.end());
  return out;
}

// A JPEG straight from libjpeg (colour or grayscale), for inputs the
// program's own writer never makes.
struct JpegSpec {
  int width = 8;
  int height = 8;
  int components = 3;  // 1 grayscale, 3 RGB
  int quality = 90;
  bool progressive = false;
};

inline Bytes MakeJpeg(const JpegSpec& spec) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;  // NOLINT(runtime/int): libjpeg's type
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(spec.width);
  cinfo.image_height = static_cast<JDIMENSION>(spec.height);
  cinfo.input_components = spec.components;
  cinfo.in_color_space = spec.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, spec.quality, TRUE);
  if (spec.progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(spec.width) * spec.components);
  for (int y = 0; y < spec.height; ++y) {
    for (int x = 0; x < spec.width; ++x)
      for (int c = 0; c < spec.components; ++c)
        row[static_cast<size_t>(x * spec.components + c)] = static_cast<JSAMPLE>((x * 37 + y * 11 + c * 80) & 0xFF);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  Bytes out(buffer, buffer + size);
  free(buffer);
  return out;
}

// A hostile progressive JPEG: a colour frame of width x height, then `scans`
// scans that carry almost nothing. Each is an AC scan of the first component
// whose only data are end-of-band runs over every block, a few bytes, yet a
// decoder walks all the blocks for each. Nothing else is sent, so the
// picture decodes (when it does) to flat grey.
inline Bytes MakeScanFloodJpeg(int width, int height, int scans) {
  Bytes out = {0xFF, 0xD8};
  auto put16 = [&](int v) {
    out.push_back(static_cast<u8>(v >> 8));
    out.push_back(static_cast<u8>(v));
  };
  // One quantisation table of ones.
  out.insert(out.end(), {0xFF, 0xDB});
  put16(67);
  out.push_back(0);
  out.insert(out.end(), 64, 1);
  // Progressive frame, three components, no subsampling.
  out.insert(out.end(), {0xFF, 0xC2});
  put16(17);
  out.push_back(8);
  put16(height);
  put16(width);
  out.push_back(3);
  for (u8 c = 1; c <= 3; ++c) out.insert(out.end(), {c, 0x11, 0});
  // AC table 0: the fifteen end-of-band run symbols EOB0..EOB14, 4-bit codes
  // 0000.. in symbol order.
  out.insert(out.end(), {0xFF, 0xC4});
  put16(2 + 1 + 16 + 15);
  out.push_back(0x10);
  for (int length = 1; length <= 16; ++length) out.push_back(length == 4 ? 15 : 0);
  for (u8 n = 0; n <= 14; ++n) out.push_back(static_cast<u8>(n << 4));
  // The scan data: runs covering every block of the first component.
  Bytes data;
  u32 bits = 0;
  int count = 0;
  auto putBits = [&](u32 value, int n) {
    for (int i = n - 1; i >= 0; --i) {
      bits = (bits << 1) | ((value >> i) & 1);
      if (++count == 8) {
        data.push_back(static_cast<u8>(bits));
        if (bits == 0xFF) data.push_back(0);  // byte stuffing
        bits = 0;
        count = 0;
      }
    }
  };
  long remaining = static_cast<long>((width + 7) / 8) * ((height + 7) / 8);  // NOLINT(runtime/int)
  while (remaining > 0) {
    int n = 14;
    while (n > 0 && remaining < (1L << n)) --n;
    const long run = std::min(remaining, (1L << (n + 1)) - 1);  // NOLINT(runtime/int)
    putBits(static_cast<u32>(n), 4);
    putBits(static_cast<u32>(run - (1L << n)), n);
    remaining -= run;
  }
  if (count) putBits(0x7F, 8 - count);  // pad with ones
  for (int s = 0; s < scans; ++s) {
    out.insert(out.end(), {0xFF, 0xDA});
    put16(8);
    out.insert(out.end(), {1, 1, 0x00, 1, 63, 0});
    out.insert(out.end(), data.begin(), data.end());
  }
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}

// The position of the first SOFn marker's height field, or 0.
inline size_t JpegFrameSizeOffset(const Bytes& jpeg) {
  for (size_t i = 2; i + 8 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) return i + 5;
  return 0;
}

// Sets the height and width stored in the frame header.
inline void SetJpegFrameSize(Bytes& jpeg, u16 width, u16 height) {
  const size_t at = JpegFrameSizeOffset(jpeg);
  if (!at) return;
  jpeg[at] = static_cast<u8>(height >> 8);
  jpeg[at + 1] = static_cast<u8>(height);
  jpeg[at + 2] = static_cast<u8>(width >> 8);
  jpeg[at + 3] = static_cast<u8>(width);
}

}  // namespace testing_support
