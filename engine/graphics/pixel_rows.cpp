// Run-time choice of the row loops.
#include "engine/graphics/pixel_rows.h"

#include <cstring>
#include <initializer_list>

#include "platform/settings.h"

namespace raster {
namespace {

// Both set together by UseSimdLevel; null until Rows or RowsForWidth first needs them.
const RowOps* g_rows = nullptr;
const RowOps* g_narrowRows = nullptr;  // for rows shorter than one AVX2 vector

}  // namespace

const RowOps* RowsFor(SimdLevel level) {
  switch (level) {
    case SimdLevel::Scalar:
      return &kScalarRows;
    case SimdLevel::Sse2:
      return Sse2Rows();
    case SimdLevel::Avx2:
      return Avx2Rows();
  }
  return nullptr;
}

SimdLevel BestSimdLevel() {
  // Widest level first; the first with a non-null rows table wins, scalar otherwise.
  for (SimdLevel level : {SimdLevel::Avx2, SimdLevel::Sse2})
    if (RowsFor(level)) return level;
  return SimdLevel::Scalar;
}

SimdLevel DefaultSimdLevel() {
  const SimdLevel best = BestSimdLevel();
  const char* forced = plat::GetSetting(plat::Setting::SimdLevel);
  if (!forced) return best;
  struct Name {
    const char* text;
    SimdLevel level;
  };
  constexpr Name kNames[] = {{"scalar", SimdLevel::Scalar}, {"sse2", SimdLevel::Sse2}, {"avx2", SimdLevel::Avx2}};
  for (const Name& name : kNames)
    if (std::strcmp(forced, name.text) == 0) return name.level < best ? name.level : best;
  return best;
}

SimdLevel UseSimdLevel(SimdLevel level) {
  if (level > BestSimdLevel()) level = BestSimdLevel();
  g_rows = RowsFor(level);
  // Under AVX2, narrow rows use the SSE2 loops; other levels share one table.
  g_narrowRows = level == SimdLevel::Avx2 ? RowsFor(SimdLevel::Sse2) : g_rows;
  return level;
}

const RowOps& Rows() {
  if (!g_rows) UseSimdLevel(DefaultSimdLevel());
  return *g_rows;
}

const RowOps& RowsForWidth(i32 n) {
  if (!g_rows) UseSimdLevel(DefaultSimdLevel());
  // 16 pixels of 2 bytes fill one 32-byte AVX2 vector; shorter rows take the narrow table.
  return n < 16 ? *g_narrowRows : *g_rows;
}

}  // namespace raster
