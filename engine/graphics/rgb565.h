// Conversions between 8-bit red, green, blue channels and 5-6-5 pixels,
// shared by the image readers, the writers and the content tools.
#pragma once

#include "platform/types.h"

// 8-bit channels to 5-6-5: the low bits of each channel are dropped.
constexpr u16 Rgb888To565(u32 r, u32 g, u32 b) {
  return static_cast<u16>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | ((b & 0xFF) >> 3));
}

// A 5-5-5 word (bits 14-10 red, 9-5 green, 4-0 blue; bit 15 ignored) as 5-6-5:
// green moves up one bit and its new lowest bit is 0.
constexpr u16 Rgb555To565(u16 v) { return static_cast<u16>(((v & 0x7FE0) << 1) | (v & 0x1F)); }

namespace rgb565_detail {
// A plain table rather than std::array: this header is in every raster file.
template <int Bits>
struct ExpandTable {
  u8 value[1 << Bits];
  constexpr u8 operator[](u32 field) const { return value[field]; }
};
template <int Bits>
constexpr ExpandTable<Bits> MakeExpandTable() {
  ExpandTable<Bits> table{};
  constexpr int top = (1 << Bits) - 1;
  for (int v = 0; v <= top; ++v) table.value[v] = static_cast<u8>(v * 255 / top);
  return table;
}
}  // namespace rgb565_detail

// 5-bit and 6-bit fields back to 8 bits, rounded down: v * 255 / 31 and
// v * 255 / 63, so the largest value gives 255.
inline constexpr rgb565_detail::ExpandTable<5> Expand5To8 = rgb565_detail::MakeExpandTable<5>();
inline constexpr rgb565_detail::ExpandTable<6> Expand6To8 = rgb565_detail::MakeExpandTable<6>();
