// The 24-bit BMP layout every BMP reader takes, shared by the program's
// writer and the content tools: a 14-byte file header, a 40-byte information
// header, then bottom-up rows of B, G, R bytes padded to 4 bytes.
#pragma once

#include "platform/types.h"

constexpr u32 kBmp24HeaderSize = 54;

// Bytes of one stored row.
constexpr u32 Bmp24Stride(u32 width) { return (width * 3 + 3) & ~3u; }

// Fills the 54 header bytes for a width x height picture (both at least 1).
inline void PutBmp24Header(u8* header, u32 width, u32 height) {
  const auto put = [header](u32 at, u32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) header[at + i] = static_cast<u8>(value >> (8 * i));
  };
  const u32 dataSize = Bmp24Stride(width) * height;
  for (u32 i = 0; i < kBmp24HeaderSize; ++i) header[i] = 0;
  header[0] = 'B';
  header[1] = 'M';
  put(2, kBmp24HeaderSize + dataSize, 4);
  put(10, kBmp24HeaderSize, 4);
  put(14, 40, 4);
  put(18, width, 4);
  put(22, height, 4);  // positive: rows stored bottom-up
  put(26, 1, 2);       // planes
  put(28, 24, 2);      // bits per pixel, no compression
  put(34, dataSize, 4);
}
