// The row loops in SSE2, 8 pixels per instruction (every x86-64 has it).
#include "engine/graphics/pixel_rows.h"

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>

namespace {

struct VSse2 {
  using T = __m128i;
  static constexpr int N = 8;
  static T Load(const u16* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void Store(u16* p, T v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
  static T Set1(u16 v) { return _mm_set1_epi16(static_cast<short>(v)); }
  static T Add(T a, T b) { return _mm_add_epi16(a, b); }
  static T Sub(T a, T b) { return _mm_sub_epi16(a, b); }
  static T AddSat(T a, T b) { return _mm_adds_epu16(a, b); }
  static T SubSat(T a, T b) { return _mm_subs_epu16(a, b); }
  static T MulLo(T a, T b) { return _mm_mullo_epi16(a, b); }
  static T And(T a, T b) { return _mm_and_si128(a, b); }
  static T Or(T a, T b) { return _mm_or_si128(a, b); }
  static T Xor(T a, T b) { return _mm_xor_si128(a, b); }
  static T MinI16(T a, T b) { return _mm_min_epi16(a, b); }
  static T MaxI16(T a, T b) { return _mm_max_epi16(a, b); }
  static T CmpEq(T a, T b) { return _mm_cmpeq_epi16(a, b); }
  // mask ? a : b, lane by lane.
  static T Select(T mask, T a, T b) { return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b)); }
  template <int K>
  static T Srli(T v) { return _mm_srli_epi16(v, K); }
  template <int K>
  static T Srai(T v) { return _mm_srai_epi16(v, K); }
  template <int K>
  static T Slli(T v) { return _mm_slli_epi16(v, K); }
  // SSE2 has no byte shuffle: scaled rows gather one pixel at a time.
  static constexpr auto GatherPlan = raster::ScalarGatherPlan;
  static constexpr auto Gather = raster::ScalarGather;
};

}  // namespace

namespace {
struct ScalarTail {
  static const raster::RowOps* Get() { return &raster::kScalarRows; }
};
}  // namespace

#include "engine/graphics/pixel_rows_vector.h"

namespace raster {

// Constant-initialised; the AVX2 rows finish their short tails with it.
extern const RowOps kSse2Rows;
constexpr RowOps kSse2Rows = Kernels<VSse2, ScalarTail>::Table("sse2");

const RowOps* Sse2Rows() { return &kSse2Rows; }

}  // namespace raster

#else

namespace raster {
const RowOps* Sse2Rows() { return nullptr; }
}  // namespace raster

#endif
