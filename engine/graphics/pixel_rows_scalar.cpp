// The reference row loops: one pixel at a time, straight from the formulas.
#include "engine/graphics/pixel565.h"
#include "engine/graphics/pixel_rows.h"

namespace raster {
namespace {

void Fill(u16* t, i32 n, u16 color) {
  for (i32 i = 0; i < n; ++i) t[i] = color;
}

// Every pixel goes through Blend565 with the same weight a, so the whole row moves toward one
// colour by the same fraction.
void BlendColor(u16* t, i32 n, u16 color, u32 a) {
  for (i32 i = 0; i < n; ++i) t[i] = Blend565(t[i], color, a);
}

void Blend(u16* t, const u16* s, i32 n, u32 a) {
  for (i32 i = 0; i < n; ++i) t[i] = Blend565(t[i], s[i], a);
}

// The key is tested on the source pixel, not the target, so key-coloured parts of a sprite leave
// whatever lies beneath them untouched.
void BlendKeyed(u16* t, const u16* s, i32 n, u32 a, u16 key) {
  for (i32 i = 0; i < n; ++i)
    if (s[i] != key) t[i] = Blend565(t[i], s[i], a);
}

void CopyKeyed(u16* t, const u16* s, i32 n, u16 key) {
  for (i32 i = 0; i < n; ++i)
    if (s[i] != key) t[i] = s[i];
}

// Both strides are in pixels and are added after each row, so the two images may have different
// widths; h <= 0 draws nothing.
void CopyKeyedRect(u16* t, i32 tStride, const u16* s, i32 sStride, i32 w, i32 h, u16 key) {
  for (i32 j = 0; j < h; ++j, t += tStride, s += sStride) CopyKeyed(t, s, w, key);
}

void Add(u16* t, const u16* s, i32 n) {
  for (i32 i = 0; i < n; ++i)
    if (s[i] != 0) t[i] = AddSat565(t[i], s[i]);
}

void AddColor(u16* t, i32 n, u16 color) {
  for (i32 i = 0; i < n; ++i) t[i] = AddSat565(t[i], color);
}

void Sub(u16* t, const u16* s, i32 n) {
  for (i32 i = 0; i < n; ++i)
    if (s[i] != 0) t[i] = SubSat565(t[i], s[i]);
}

void SubColor(u16* t, i32 n, u16 color) {
  for (i32 i = 0; i < n; ++i) t[i] = SubSat565(t[i], color);
}

// The result is s - t, clamped per channel, but a zero source pixel keeps the target rather than
// clamping it to 0.
void ReverseSub(u16* t, const u16* s, i32 n) {
  for (i32 i = 0; i < n; ++i)
    if (s[i] != 0) t[i] = SubSat565(s[i], t[i]);
}

// The green field of the source chooses the operation: with a green of 20 the result is s - t,
// with 40 it is t + s.
void AddOrSub(u16* t, const u16* s, i32 n) {
  for (i32 i = 0; i < n; ++i) t[i] = Green565(s[i]) < 32 ? SubSat565(s[i], t[i]) : AddSat565(t[i], s[i]);
}

void BitAnd(u16* t, const u16* s, i32 n) {
  for (i32 i = 0; i < n; ++i) t[i] = t[i] & s[i];
}

void BitOr(u16* t, const u16* s, i32 n) {
  for (i32 i = 0; i < n; ++i)
    if (s[i] != 0) t[i] = t[i] | s[i];
}

void BitXor(u16* t, const u16* s, i32 n) {
  for (i32 i = 0; i < n; ++i) t[i] = t[i] ^ s[i];
}

void BitNot(u16* t, const u16* s, i32 n) {
  for (i32 i = 0; i < n; ++i) t[i] = static_cast<u16>(~s[i]);
}

void AndOr(u16* t, const u16* mask, const u16* color, i32 n) {
  for (i32 i = 0; i < n; ++i) t[i] = static_cast<u16>((mask[i] & t[i]) | color[i]);
}

// The weight (m & 31) * 2 runs 0..62, so only 0xFFFF gives an exact copy of s; m = 1 blends with a
// = 2.
void AlphaMap(u16* t, const u16* s, const u16* m, i32 n) {
  for (i32 i = 0; i < n; ++i) {
    if (m[i] == 0) continue;
    t[i] = m[i] == 0xFFFF ? s[i] : Blend565(t[i], s[i], (m[i] & 31u) * 2);
  }
}

void TintMap(u16* t, const u16* m, i32 n, u16 color) {
  for (i32 i = 0; i < n; ++i)
    if (m[i] != 0) t[i] = Blend565(t[i], color, (m[i] & 31u) * 2);
}

// This gather reads no plan, so it writes none.
void GatherPlan(const i32*, i32, i32, u8*) {}

void Gather(u16* out, const u16* src, const i32* cols, const u8*, i32 n) {
  for (i32 i = 0; i < n; ++i) out[i] = src[cols[i]];
}

}  // namespace

// These are exported so that the SSE2 table can reuse the plain gather.
void ScalarGatherPlan(const i32* cols, i32 n, i32 srcWidth, u8* plan) { GatherPlan(cols, n, srcWidth, plan); }
void ScalarGather(u16* out, const u16* src, const i32* cols, const u8* plan, i32 n) { Gather(out, src, cols, plan, n); }

// The initialisers are positional, so their order must match the fields of RowOps.
const RowOps kScalarRows = {
    "scalar", Fill,     BlendColor, Blend,  BlendKeyed, CopyKeyed, CopyKeyedRect, Add,   AddColor, Sub, SubColor,
    ReverseSub, AddOrSub, BitAnd,   BitOr,  BitXor,     BitNot,    AndOr,         AlphaMap, TintMap,
    GatherPlan, Gather,
};

}  // namespace raster
