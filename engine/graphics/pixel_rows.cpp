// Run-time choice of the row loops.
#include "engine/graphics/pixel_rows.h"

#include <initializer_list>

namespace raster {
namespace {

const RowOps* g_rows = nullptr;

}  // namespace

const RowOps* RowsFor(SimdLevel level) {
  switch (level) {
    case SimdLevel::Scalar:
      return &kScalarRows;
    default:
      return nullptr;
  }
}

SimdLevel BestSimdLevel() {
  for (SimdLevel level : {SimdLevel::Avx2, SimdLevel::Sse2})
    if (RowsFor(level)) return level;
  return SimdLevel::Scalar;
}

SimdLevel UseSimdLevel(SimdLevel level) {
  if (level > BestSimdLevel()) level = BestSimdLevel();
  g_rows = RowsFor(level);
  return level;
}

const RowOps& Rows() {
  if (!g_rows) g_rows = RowsFor(BestSimdLevel());
  return *g_rows;
}

}  // namespace raster
