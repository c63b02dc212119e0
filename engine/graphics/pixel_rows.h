// Row loops of the raster library: the inner loops that every rectangle-shaped
// operation runs once per row, in a plain scalar form and in SSE2 and AVX2
// forms chosen at run time.
//
// The scalar rows are written straight from the pixel arithmetic of
// pixel565.h and are the reference; the vector rows must give the same pixels
// bit for bit (tests compare them on random rows). A row never reads or writes
// outside [0, n) of its arguments. Target and source rows may not overlap.
#pragma once

#include "platform/types.h"

namespace raster {

struct RowOps {
  const char* name;
  void (*fill)(u16* t, i32 n, u16 color);
  // t = blend(t, color, a), a in 0..63.
  void (*blendColor)(u16* t, i32 n, u16 color, u32 a);
  void (*blend)(u16* t, const u16* s, i32 n, u32 a);
  // Source pixels equal to key leave the target.
  void (*blendKeyed)(u16* t, const u16* s, i32 n, u32 a, u16 key);
  void (*copyKeyed)(u16* t, const u16* s, i32 n, u16 key);
  // copyKeyed over h rows of w pixels (strides in pixels): one call per
  // sprite or glyph instead of one per row.
  void (*copyKeyedRect)(u16* t, i32 tStride, const u16* s, i32 sStride, i32 w, i32 h, u16 key);
  void (*add)(u16* t, const u16* s, i32 n);         // saturating t + s
  void (*addColor)(u16* t, i32 n, u16 color);
  void (*sub)(u16* t, const u16* s, i32 n);         // clamped t - s
  void (*subColor)(u16* t, i32 n, u16 color);       // clamped t - color
  void (*reverseSub)(u16* t, const u16* s, i32 n);  // clamped s - t; s == 0 keeps t
  void (*addOrSub)(u16* t, const u16* s, i32 n);    // green(s) < 32: s - t, else t + s
  void (*bitAnd)(u16* t, const u16* s, i32 n);
  void (*bitOr)(u16* t, const u16* s, i32 n);
  void (*bitXor)(u16* t, const u16* s, i32 n);
  void (*bitNot)(u16* t, const u16* s, i32 n);      // t = ~s
  void (*andOr)(u16* t, const u16* mask, const u16* color, i32 n);  // (mask & t) | color
  // m == 0 keeps, m == 0xFFFF copies, else blend with (m & 31) * 2.
  void (*alphaMap)(u16* t, const u16* s, const u16* m, i32 n);
  // m == 0 keeps, else blend color with (m & 31) * 2.
  void (*tintMap)(u16* t, const u16* m, i32 n, u16 color);
  // Scaled rows: out[i] = src[cols[i]] for a column table that every row of
  // a blit shares. gatherPlan studies the table once (kGatherPlanBytes per 8
  // columns) so that a vector level can shuffle 8 pixels at a time where 8
  // neighbouring columns lie within 8 source pixels of a row of srcWidth.
  void (*gatherPlan)(const i32* cols, i32 n, i32 srcWidth, u8* plan);
  void (*gather)(u16* out, const u16* src, const i32* cols, const u8* plan, i32 n);
};

constexpr i32 kGatherPlanBytes = 16;

enum class SimdLevel { Scalar = 0, Sse2 = 1, Avx2 = 2 };

// The rows in use: those of DefaultSimdLevel, unless a test or benchmark
// chose another with UseSimdLevel.
const RowOps& Rows();
// The rows for rows of n pixels: those in use, or the SSE2 ones when a row
// holds no whole AVX2 vector (the same pixels with one call fewer per row).
const RowOps& RowsForWidth(i32 n);
// The rows of one level, or null when this build or processor lacks it.
const RowOps* RowsFor(SimdLevel level);
SimdLevel BestSimdLevel();
// The best level, or a lower one forced by the platform setting PLAT_SIMD
// ("scalar", "sse2", "avx2"; a level the processor lacks gives the best one
// it has, an unknown text the best), so that whole programs can be compared
// path against path.
SimdLevel DefaultSimdLevel();
// Selects the rows of a level (clamped to the best one supported); returns
// the level now in use.
SimdLevel UseSimdLevel(SimdLevel level);

// The plain gather, which the SSE2 level (no byte shuffle) shares.
void ScalarGatherPlan(const i32* cols, i32 n, i32 srcWidth, u8* plan);
void ScalarGather(u16* out, const u16* src, const i32* cols, const u8* plan, i32 n);

// The level tables, defined in their own files. The vector ones are null
// when this build or processor lacks them.
extern const RowOps kScalarRows;
const RowOps* Sse2Rows();
const RowOps* Avx2Rows();

}  // namespace raster
