// The row loops in AVX2, 16 pixels per instruction. Only this file is built
// for AVX2 (the rest of the program runs on any x86-64); the dispatcher uses
// it when the processor reports AVX2.
#include "engine/graphics/pixel_rows.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

namespace raster {
extern const RowOps kSse2Rows;  // pixel_rows_sse2.cpp
}  // namespace raster

// Everything from here to the pop is built for AVX2 and has internal linkage.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace {

struct VAvx2 {
  using T = __m256i;
  static constexpr int N = 16;
  static T Load(const u16* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static void Store(u16* p, T v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
  static T Set1(u16 v) { return _mm256_set1_epi16(static_cast<short>(v)); }
  static T Add(T a, T b) { return _mm256_add_epi16(a, b); }
  static T Sub(T a, T b) { return _mm256_sub_epi16(a, b); }
  static T AddSat(T a, T b) { return _mm256_adds_epu16(a, b); }
  static T SubSat(T a, T b) { return _mm256_subs_epu16(a, b); }
  static T MulLo(T a, T b) { return _mm256_mullo_epi16(a, b); }
  static T And(T a, T b) { return _mm256_and_si256(a, b); }
  static T Or(T a, T b) { return _mm256_or_si256(a, b); }
  static T Xor(T a, T b) { return _mm256_xor_si256(a, b); }
  static T MinI16(T a, T b) { return _mm256_min_epi16(a, b); }
  static T MaxI16(T a, T b) { return _mm256_max_epi16(a, b); }
  static T CmpEq(T a, T b) { return _mm256_cmpeq_epi16(a, b); }
  static T Select(T mask, T a, T b) { return _mm256_blendv_epi8(b, a, mask); }
  template <int K>
  static T Srli(T v) { return _mm256_srli_epi16(v, K); }
  template <int K>
  static T Srai(T v) { return _mm256_srai_epi16(v, K); }
  template <int K>
  static T Slli(T v) { return _mm256_slli_epi16(v, K); }

  // A group of 8 columns whose sources all lie in src[base .. base + 7] (and
  // the 8-pixel load stays inside the row) is one byte shuffle; its plan
  // holds the shuffle control. Other groups are marked 0x80 and gathered
  // one by one.
  static void GatherPlan(const i32* cols, i32 n, i32 srcWidth, u8* plan) {
    for (i32 i = 0; i + 8 <= n; i += 8, plan += raster::kGatherPlanBytes) {
      const i32 base = cols[i];
      bool fits = base + 8 <= srcWidth;
      for (i32 k = 0; k < 8 && fits; ++k) {
        const i32 d = cols[i + k] - base;
        fits = d >= 0 && d <= 7;
        plan[2 * k] = static_cast<u8>(2 * d);
        plan[2 * k + 1] = static_cast<u8>(2 * d + 1);
      }
      if (!fits) plan[0] = 0x80;
    }
  }
  static void Gather(u16* out, const u16* src, const i32* cols, const u8* plan, i32 n) {
    i32 i = 0;
    for (; i + 8 <= n; i += 8, plan += raster::kGatherPlanBytes) {
      if (plan[0] & 0x80) {
        for (i32 k = 0; k < 8; ++k) out[i + k] = src[cols[i + k]];
        continue;
      }
      const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + cols[i]));
      const __m128i control = _mm_loadu_si128(reinterpret_cast<const __m128i*>(plan));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_shuffle_epi8(window, control));
    }
    for (; i < n; ++i) out[i] = src[cols[i]];
  }
};

// Fewer than 16 pixels left: the SSE2 rows (built for any x86-64) finish.
struct Sse2Tail {
  static const raster::RowOps* Get() { return &raster::kSse2Rows; }
};

}  // namespace

#include "engine/graphics/pixel_rows_vector.h"

namespace {
constexpr raster::RowOps kAvx2Rows = Kernels<VAvx2, Sse2Tail>::Table("avx2");
}  // namespace

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

namespace raster {

const RowOps* Avx2Rows() {
  // Also right when first asked from a static initialiser.
  static const bool supported = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);
  return supported ? &kAvx2Rows : nullptr;
}

}  // namespace raster

#else

namespace raster {
const RowOps* Avx2Rows() { return nullptr; }
}  // namespace raster

#endif
