// The row loops written once over a vector type V (SSE2: 8 pixels, AVX2: 16)
// and included by pixel_rows_sse2.cpp and pixel_rows_avx2.cpp, each with its
// own V and target options. Internal linkage only: everything here is in an
// unnamed namespace, so code built for AVX2 never stands in for the rest.
//
// Exactness: each channel sits in its own 16-bit lane (R = p >> 11,
// G = (p >> 5) & 63, B = p & 31). The blend is c_t + ((c_s - c_t) * a >> 6)
// with an arithmetic shift, which is the floor the scalar rule takes;
// |diff * a| <= 63 * 63 fits a lane. Saturating add and subtract: see AddSat.
// The last n % N pixels go to the next narrower level (AVX2 to SSE2, SSE2 to
// scalar), so no row is read or written outside [0, n).

#include "engine/graphics/pixel_rows.h"

namespace {

// Narrower::Get() gives the rows that finish what whole vectors leave.
template <class V, class Narrower>
struct Kernels {
  using T = typename V::T;
  static constexpr int N = V::N;

  // ---- drivers ----------------------------------------------------------------
  // Whole vectors only; each row then hands the rest (fewer than N pixels) to
  // the same row of the narrower level, so short rows cost no buffering.
  template <class Op>
  static inline i32 Each1(u16* t, i32 n, const Op& op) {
    i32 i = 0;
    for (; i + N <= n; i += N) V::Store(t + i, op(V::Load(t + i)));
    return i;
  }
  template <class Op>
  static inline i32 Each2(u16* t, const u16* s, i32 n, const Op& op) {
    i32 i = 0;
    for (; i + N <= n; i += N) V::Store(t + i, op(V::Load(t + i), V::Load(s + i)));
    return i;
  }
  template <class Op>
  static inline i32 Each3(u16* t, const u16* a, const u16* b, i32 n, const Op& op) {
    i32 i = 0;
    for (; i + N <= n; i += N) V::Store(t + i, op(V::Load(t + i), V::Load(a + i), V::Load(b + i)));
    return i;
  }
  // For operations that give the same result when applied twice (a keyed
  // copy, a fill): a row of at least N pixels ends with one more whole
  // vector that overlaps the previous one, instead of a narrower tail.
  // The last vector is read before anything is stored: reading just-stored
  // pixels back would stall the processor's store forwarding.
  template <class Op>
  static inline bool Overlapped2(u16* t, const u16* s, i32 n, const Op& op) {
    if (n < N) return false;
    if (n % N == 0) {
      Each2(t, s, n, op);
      return true;
    }
    const T last = op(V::Load(t + n - N), V::Load(s + n - N));
    Each2(t, s, n, op);
    V::Store(t + n - N, last);
    return true;
  }
  static const raster::RowOps& Tail() { return *Narrower::Get(); }

  // ---- pixel arithmetic on vectors ------------------------------------------------
  static inline T R(T p) { return V::template Srli<11>(p); }
  static inline T G(T p) { return V::And(V::template Srli<5>(p), V::Set1(63)); }
  static inline T B(T p) { return V::And(p, V::Set1(31)); }
  static inline T Pack(T r, T g, T b) {
    return V::Or(V::Or(V::template Slli<11>(r), V::template Slli<5>(g)), b);
  }
  // c_t + floor((c_s - c_t) * a / 64) per channel; a per lane.
  static inline T MixChannel(T ct, T cs, T a) {
    return V::Add(ct, V::template Srai<6>(V::MulLo(V::Sub(cs, ct), a)));
  }
  static inline T Blend(T t, T s, T a) {
    return Pack(MixChannel(R(t), R(s), a), MixChannel(G(t), G(s), a), MixChannel(B(t), B(s), a));
  }
  // Constant colour: (c_t * (64 - a) + C * a) >> 6 with C * a precomputed.
  struct ColorTerms {
    T inv, ra, ga, ba;
  };
  static inline ColorTerms Terms(u16 color, u32 a) {
    return {V::Set1(static_cast<u16>(64 - a)), V::Set1(static_cast<u16>((color >> 11) * a)),
            V::Set1(static_cast<u16>(((color >> 5) & 63) * a)), V::Set1(static_cast<u16>((color & 31) * a))};
  }
  static inline T BlendColor(T t, const ColorTerms& k) {
    const T r = V::template Srli<6>(V::Add(V::MulLo(R(t), k.inv), k.ra));
    const T g = V::template Srli<6>(V::Add(V::MulLo(G(t), k.inv), k.ga));
    const T b = V::template Srli<6>(V::Add(V::MulLo(B(t), k.inv), k.ba));
    return Pack(r, g, b);
  }
  // Saturating add: red at the top of the lane with the unsigned saturating
  // add; green and blue in place, where their sums cannot leave the lane, cut
  // to their maximum with a (signed) minimum.
  static inline T AddSat(T t, T s) {
    const T rm = V::Set1(0xF800), gm = V::Set1(0x07E0), bm = V::Set1(0x001F);
    const T red = V::And(V::AddSat(V::And(t, rm), V::And(s, rm)), rm);
    const T green = V::MinI16(V::Add(V::And(t, gm), V::And(s, gm)), gm);
    const T blue = V::MinI16(V::Add(V::And(t, bm), V::And(s, bm)), bm);
    return V::Or(V::Or(red, green), blue);
  }
  // Per channel max(x - y, 0), the same way round.
  static inline T SubSat(T x, T y) {
    const T rm = V::Set1(0xF800), gm = V::Set1(0x07E0), bm = V::Set1(0x001F);
    const T red = V::SubSat(V::And(x, rm), V::And(y, rm));
    const T green = V::MaxI16(V::Sub(V::And(x, gm), V::And(y, gm)), Zero());
    const T blue = V::MaxI16(V::Sub(V::And(x, bm), V::And(y, bm)), Zero());
    return V::Or(V::Or(V::And(red, rm), green), blue);
  }
  static inline T Zero() { return V::Set1(0); }

  // ---- the rows -------------------------------------------------------------------
  // The per-vector operations are function objects, not lambdas: GCC builds
  // lambdas without the file's target options.
  struct ConstOp {
    T c;
    T operator()(T) const { return c; }
  };
  struct BlendColorOp {
    ColorTerms k;
    T operator()(T t) const { return BlendColor(t, k); }
  };
  struct BlendOp {
    T a;
    T operator()(T t, T s) const { return Blend(t, s, a); }
  };
  struct BlendKeyedOp {
    T a, key;
    T operator()(T t, T s) const { return V::Select(V::CmpEq(s, key), t, Blend(t, s, a)); }
  };
  struct CopyKeyedOp {
    T key;
    T operator()(T t, T s) const { return V::Select(V::CmpEq(s, key), t, s); }
  };
  struct AddOp {
    T operator()(T t, T s) const { return AddSat(t, s); }
  };
  struct AddColorOp {
    T c;
    T operator()(T t) const { return AddSat(t, c); }
  };
  struct SubOp {
    T operator()(T t, T s) const { return SubSat(t, s); }
  };
  struct SubColorOp {
    T c;
    T operator()(T t) const { return SubSat(t, c); }
  };
  struct ReverseSubOp {
    T operator()(T t, T s) const { return V::Select(V::CmpEq(s, Zero()), t, SubSat(s, t)); }
  };
  struct AddOrSubOp {
    // Green below 32 exactly when its top bit (bit 10 of the pixel) is clear.
    T operator()(T t, T s) const {
      return V::Select(V::CmpEq(V::And(s, V::Set1(0x0400)), Zero()), SubSat(s, t), AddSat(t, s));
    }
  };
  struct AndOp {
    T operator()(T t, T s) const { return V::And(t, s); }
  };
  struct OrOp {
    T operator()(T t, T s) const { return V::Or(t, s); }
  };
  struct XorOp {
    T operator()(T t, T s) const { return V::Xor(t, s); }
  };
  struct NotOp {
    T operator()(T, T s) const { return V::Xor(s, V::Set1(0xFFFF)); }
  };
  struct AndOrOp {
    T operator()(T t, T m, T c) const { return V::Or(V::And(m, t), c); }
  };
  struct AlphaMapOp {
    // Map 0 gives weight 0 (the target stays); 0xFFFF copies.
    T operator()(T t, T s, T m) const {
      const T a = V::template Slli<1>(V::And(m, V::Set1(31)));
      return V::Select(V::CmpEq(m, V::Set1(0xFFFF)), s, Blend(t, s, a));
    }
  };
  struct TintMapOp {
    T c;
    T operator()(T t, T m) const { return Blend(t, c, V::template Slli<1>(V::And(m, V::Set1(31)))); }
  };

  static void Fill(u16* t, i32 n, u16 color) {
    const T c = V::Set1(color);
    if (n < N) {
      Tail().fill(t, n, color);
      return;
    }
    const i32 i = Each1(t, n, ConstOp{c});
    if (i < n) V::Store(t + n - N, c);
  }
  static void BlendColorRow(u16* t, i32 n, u16 color, u32 a) {
    const i32 i = Each1(t, n, BlendColorOp{Terms(color, a)});
    if (i < n) Tail().blendColor(t + i, n - i, color, a);
  }
  static void BlendRow(u16* t, const u16* s, i32 n, u32 a) {
    const i32 i = Each2(t, s, n, BlendOp{V::Set1(static_cast<u16>(a))});
    if (i < n) Tail().blend(t + i, s + i, n - i, a);
  }
  static void BlendKeyedRow(u16* t, const u16* s, i32 n, u32 a, u16 key) {
    const i32 i = Each2(t, s, n, BlendKeyedOp{V::Set1(static_cast<u16>(a)), V::Set1(key)});
    if (i < n) Tail().blendKeyed(t + i, s + i, n - i, a, key);
  }
  static void CopyKeyedRow(u16* t, const u16* s, i32 n, u16 key) {
    if (!Overlapped2(t, s, n, CopyKeyedOp{V::Set1(key)})) Tail().copyKeyed(t, s, n, key);
  }
  static void CopyKeyedRect(u16* t, i32 tStride, const u16* s, i32 sStride, i32 w, i32 h, u16 key) {
    for (i32 j = 0; j < h; ++j, t += tStride, s += sStride) CopyKeyedRow(t, s, w, key);
  }
  static void AddRow(u16* t, const u16* s, i32 n) {
    const i32 i = Each2(t, s, n, AddOp{});
    if (i < n) Tail().add(t + i, s + i, n - i);
  }
  static void AddColorRow(u16* t, i32 n, u16 color) {
    const i32 i = Each1(t, n, AddColorOp{V::Set1(color)});
    if (i < n) Tail().addColor(t + i, n - i, color);
  }
  static void SubRow(u16* t, const u16* s, i32 n) {
    const i32 i = Each2(t, s, n, SubOp{});
    if (i < n) Tail().sub(t + i, s + i, n - i);
  }
  static void SubColorRow(u16* t, i32 n, u16 color) {
    const i32 i = Each1(t, n, SubColorOp{V::Set1(color)});
    if (i < n) Tail().subColor(t + i, n - i, color);
  }
  static void ReverseSubRow(u16* t, const u16* s, i32 n) {
    const i32 i = Each2(t, s, n, ReverseSubOp{});
    if (i < n) Tail().reverseSub(t + i, s + i, n - i);
  }
  static void AddOrSubRow(u16* t, const u16* s, i32 n) {
    const i32 i = Each2(t, s, n, AddOrSubOp{});
    if (i < n) Tail().addOrSub(t + i, s + i, n - i);
  }
  static void AndRow(u16* t, const u16* s, i32 n) {
    const i32 i = Each2(t, s, n, AndOp{});
    if (i < n) Tail().bitAnd(t + i, s + i, n - i);
  }
  static void OrRow(u16* t, const u16* s, i32 n) {
    const i32 i = Each2(t, s, n, OrOp{});
    if (i < n) Tail().bitOr(t + i, s + i, n - i);
  }
  static void XorRow(u16* t, const u16* s, i32 n) {
    const i32 i = Each2(t, s, n, XorOp{});
    if (i < n) Tail().bitXor(t + i, s + i, n - i);
  }
  static void NotRow(u16* t, const u16* s, i32 n) {
    const i32 i = Each2(t, s, n, NotOp{});
    if (i < n) Tail().bitNot(t + i, s + i, n - i);
  }
  static void AndOrRow(u16* t, const u16* mask, const u16* color, i32 n) {
    const i32 i = Each3(t, mask, color, n, AndOrOp{});
    if (i < n) Tail().andOr(t + i, mask + i, color + i, n - i);
  }
  static void AlphaMapRow(u16* t, const u16* s, const u16* m, i32 n) {
    const i32 i = Each3(t, s, m, n, AlphaMapOp{});
    if (i < n) Tail().alphaMap(t + i, s + i, m + i, n - i);
  }
  static void TintMapRow(u16* t, const u16* m, i32 n, u16 color) {
    const i32 i = Each2(t, m, n, TintMapOp{V::Set1(color)});
    if (i < n) Tail().tintMap(t + i, m + i, n - i, color);
  }

  static constexpr raster::RowOps Table(const char* name) {
    return {name,    Fill,   BlendColorRow, BlendRow, BlendKeyedRow, CopyKeyedRow, CopyKeyedRect, AddRow, AddColorRow,
            SubRow,  SubColorRow, ReverseSubRow, AddOrSubRow, AndRow, OrRow, XorRow, NotRow, AndOrRow, AlphaMapRow,
            TintMapRow, V::GatherPlan, V::Gather};
  }
};

}  // namespace
