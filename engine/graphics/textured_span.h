// The TexturedSpan family: loops that sample a texture along one target row,
// from begin up to (not including) end, starting at texel (u, v) and stepping
// (du, dv) per pixel. Texel coordinates outside the texture are limited to it.
//
// Only SpanBilinearKeyed is used (by BlitRotatedSmooth); the others are
// variants of the same family offered to callers that want them.
#pragma once

#include "platform/types.h"

struct SpanTexture {
  const u16* pixels;
  i32 width, height;
};

// 17.15 fixed point, key-aware bilinear: samples equal to key are left out
// and the kept weights renormalised; samples beyond the last row or column
// count as key but as covered. The result is stored at full coverage and
// blended with coverage / 4 otherwise.
void SpanBilinearKeyed(u16* begin, u16* end, const SpanTexture& tex, i32 u, i32 v, i32 du, i32 dv, u16 key);

// The same sampling without renormalisation, key 0xF81F.
void SpanBilinearFixed(u16* begin, u16* end, const SpanTexture& tex, i32 u, i32 v, i32 du, i32 dv);
// Float coordinates and weights, key 0xF81F left out, coverage blend; the
// renormalised form scales the kept weights up to a sum of 1.
void SpanBilinearFloat(u16* begin, u16* end, const SpanTexture& tex, float u, float v, float du, float dv);
void SpanBilinearFloatRenormalised(u16* begin, u16* end, const SpanTexture& tex, float u, float v, float du,
                                   float dv);
// Float bilinear without key, stored. The quadrant form picks the 2 x 2
// neighbourhood by the quarter of the texel the sample falls into.
void SpanBilinearPlain(u16* begin, u16* end, const SpanTexture& tex, float u, float v, float du, float dv);
void SpanBilinearQuadrant(u16* begin, u16* end, const SpanTexture& tex, float u, float v, float du, float dv);
// 16.16 nearest texel; texels equal to 0xF81F skipped, the others stored.
void SpanNearest(u16* begin, u16* end, const SpanTexture& tex, i32 u, i32 v, i32 du, i32 dv);
// 17.15 bilinear with a companion image (of the texture's size) whose green
// field is each sample's 6-bit opacity: opacity-0 samples left out, weights
// renormalised, the result blended with the summed opacity / 4.
void SpanBilinearAlphaMap(u16* begin, u16* end, const SpanTexture& tex, const u16* opacity, i32 u, i32 v, i32 du,
                          i32 dv);
