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
};

enum class SimdLevel { Scalar = 0, Sse2 = 1, Avx2 = 2 };

// The rows in use: the best level the processor supports, unless a test or
// benchmark chose another with UseSimdLevel.
const RowOps& Rows();
// The rows of one level, or null when this build or processor lacks it.
const RowOps* RowsFor(SimdLevel level);
SimdLevel BestSimdLevel();
// Selects the rows of a level (clamped to the best one supported); returns
// the level now in use.
SimdLevel UseSimdLevel(SimdLevel level);

// The level tables, defined in their own files.
extern const RowOps kScalarRows;

}  // namespace raster
