// The 5-6-5 pixel and the arithmetic every drawing operation shares.
//
// A pixel is a u16: red in bits 15-11 (0..31), green in bits 10-5 (0..63),
// blue in bits 4-0 (0..31). Blending weights are 6-bit (0..63); an opacity of
// 0..255 becomes the weight alpha >> 2, so 255 reaches only 63/64 of the way.
//
// These scalar forms are the reference: every faster row loop (SSE2, AVX2)
// must give the same pixels bit for bit, and the tests compare against them.
#pragma once

#include "engine/graphics/rgb565.h"  // Expand5To8, Expand6To8
#include "platform/types.h"

// The transparent colour of keyed art (full red and blue, no green).
constexpr u16 ColorKey = 0xF81F;

constexpr u16 kPixelBlack = 0x0000;
constexpr u16 kPixelWhite = 0xFFFF;

constexpr u16 kRedMask = 0xF800;
constexpr u16 kGreenMask = 0x07E0;
constexpr u16 kBlueMask = 0x001F;
constexpr u16 kRedBlueMask = 0xF81F;

constexpr u32 Red565(u16 p) { return p >> 11; }
constexpr u32 Green565(u16 p) { return (p >> 5) & 63; }
constexpr u32 Blue565(u16 p) { return p & 31; }
constexpr u16 Pack565(u32 r, u32 g, u32 b) { return static_cast<u16>((r << 11) | (g << 5) | b); }

// Opacity 0..255 to the 6-bit weight.
constexpr u32 WeightFromAlpha(u32 alpha) { return alpha >> 2; }

// Per channel c = c_t + floor((c_s - c_t) * a / 64), a in 0..63, computed the
// packed way: red and blue in one word, green in another, two multiplies.
// Each blended channel lies between its two inputs, so the red-blue word never
// carries between its fields; the arithmetic shift rounds towards -infinity.
constexpr u16 Blend565(u16 t, u16 s, u32 a) {
  const i32 tRb = t & kRedBlueMask;
  const i32 tG = t & kGreenMask;
  const i32 rb = tRb + (((static_cast<i32>(s & kRedBlueMask) - tRb) * static_cast<i32>(a)) >> 6);
  const i32 g = tG + (((static_cast<i32>(s & kGreenMask) - tG) * static_cast<i32>(a)) >> 6);
  return static_cast<u16>((rb & kRedBlueMask) | (g & kGreenMask));
}

// Per channel min(c_t + c_s, max).
constexpr u16 AddSat565(u16 t, u16 s) {
  u32 r = Red565(t) + Red565(s);
  u32 g = Green565(t) + Green565(s);
  u32 b = Blue565(t) + Blue565(s);
  return Pack565(r > 31 ? 31 : r, g > 63 ? 63 : g, b > 31 ? 31 : b);
}

// Per channel max(c_x - c_y, 0).
constexpr u16 SubSat565(u16 x, u16 y) {
  const i32 r = static_cast<i32>(Red565(x)) - static_cast<i32>(Red565(y));
  const i32 g = static_cast<i32>(Green565(x)) - static_cast<i32>(Green565(y));
  const i32 b = static_cast<i32>(Blue565(x)) - static_cast<i32>(Blue565(y));
  return Pack565(r < 0 ? 0 : r, g < 0 ? 0 : g, b < 0 ? 0 : b);
}
