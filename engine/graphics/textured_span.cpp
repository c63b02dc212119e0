/*
 * Samples a 16-bit 5-6-5 texture along one target row, one pixel per step, using fixed-point
 * (17.15 or 16.16) or float coordinates. Each bilinear sample is built in stages. FixedNeighbours
 * or FloatNeighbours find the 2 x 2 neighbours and their weights. FixedSamples, or the locals of
 * FloatKeyed, gather the kept neighbours. Mix or FloatMix combines them per channel. Put stores
 * the result at full coverage and blends it in below that. SpanBilinearKeyed does the fixed-point
 * stages inline, and every exported loop returns at once when the texture has no pixels or a zero
 * size.
 */
#include "engine/graphics/textured_span.h"

#include <cmath>

#include "engine/graphics/pixel565.h"

namespace {

// Wrapping 32-bit addition: steps of rotated quads may be negative.
inline i32 Advance(i32 a, i32 d) { return static_cast<i32>(static_cast<u32>(a) + static_cast<u32>(d)); }

// Clamps v to 0..hi. SpanNearest uses it so that negative or too-large 16.16 coordinates read the
// first or last row or column.
inline i32 Limit(i32 v, i32 hi) { return v < 0 ? 0 : (v > hi ? hi : v); }

// Up to four weighted samples, summed per channel in 8.8 fixed point.
struct FixedSamples {
  u16 pixel[4];
  u32 weight[4];
  // Counts the filled slots of pixel and weight. Keep does not check this bound, so callers must
  // offer at most four samples, as FixedNeighbours does.
  int kept = 0;
  // Grows by 64 for each sample that is kept or lies beyond the texture, so four give 256, which
  // is full coverage. Keyed-out samples add nothing.
  u32 coverage = 0;
  // Sum of the kept weights, at most 256, because the four neighbour weights of one sample add up
  // to about 256.
  u32 sum = 0;

  void Beyond() { coverage += 64; }
  void Keep(u16 p, u32 w) {
    pixel[kept] = p;
    weight[kept++] = w;
    coverage += 64;
    sum += w;
  }
  // Scales the kept weights up towards 256 when some were left out.
  void Renormalise() {
    // Nothing to do when all four samples were kept, since their weights already total about 256,
    // or when none was.
    if (kept == 4 || sum == 0) return;
    // The net effect is multiplying each weight by floor(256 / sum). For example, sum 64 gives s =
    // 4 * 256, so each weight is multiplied by 4. Because sum is at most 256, the divisor never
    // exceeds 32768.
    const u32 s = (32768 / (sum * 128)) * 256;
    for (int i = 0; i < kept; ++i) weight[i] = (s * weight[i]) >> 8;
  }
  u16 Mix() const {
    u32 r = 0, g = 0, b = 0;
    for (int i = 0; i < kept; ++i) {
      // Each channel is moved into 8.8 form: red's bits 11-15 shifted right by 3 land at bits
      // 8-12, green is multiplied by 8 and blue is shifted left by 8. Multiplied by a weight of up
      // to 256, each term is shifted down by 16 to give the channel. For example, one pixel with
      // red 20 at weight 256 gives 20 << 16, which becomes 20.
      r += ((pixel[i] >> 3) & 0x1F00u) * weight[i];
      g += ((pixel[i] & 0x07E0u) * 8) * weight[i];
      b += ((pixel[i] & 31u) << 8) * weight[i];
    }
    return Pack565(r >> 16, g >> 16, b >> 16);
  }
};

// The four 17.15 neighbours of (u, v) with their weights in 1/256. Calls
// visit(pixel index or -1 when beyond the texture, weight).
template <typename Visit>
void FixedNeighbours(const SpanTexture& tex, i32 u, i32 v, Visit visit) {
  if (u < 0) u = 0;
  if (v < 0) v = 0;
  // The integer texel part is limited to the last column. Past the edge the fraction is still
  // taken from u, so part of the weight falls on the right or lower neighbour, which is then
  // reported as -1.
  const i32 x = (u >> 15) < tex.width - 1 ? (u >> 15) : tex.width - 1;
  const i32 y = (v >> 15) < tex.height - 1 ? (v >> 15) : tex.height - 1;
  const u32 fu = static_cast<u32>(u) & 0x7FFF, fv = static_cast<u32>(v) & 0x7FFF;
  const bool right = x + 1 < tex.width, below = y + 1 < tex.height;
  const i32 at = y * tex.width + x;
  // Each product of two 15-bit complements is at most 2^30, and >> 22 scales it to 0..256. At fu =
  // fv = 16384 all four weights are 64.
  visit(at, ((32768 - fv) * (32768 - fu)) >> 22);
  visit(below ? at + tex.width : -1, ((32768 - fu) * fv) >> 22);
  visit(right ? at + 1 : -1, ((32768 - fv) * fu) >> 22);
  visit(right && below ? at + tex.width + 1 : -1, (fv * fu) >> 22);
}

// Coverage 256 (all four neighbours kept or beyond the texture) stores the value. Anything less
// blends it in with coverage / 4, so 192 gives 48.
inline void Put(u16& t, u16 value, u32 coverage) { t = coverage >= 256 ? value : Blend565(t, value, coverage >> 2); }

// Float neighbours: (x, y) = floor of the clamped position, weights from the
// fractions.
template <typename Visit>
void FloatNeighbours(const SpanTexture& tex, float u, float v, Visit visit) {
  // Written as !(u >= 0) so that a NaN coordinate is also clamped to 0.
  if (!(u >= 0.0f)) u = 0.0f;
  if (!(v >= 0.0f)) v = 0.0f;
  const float fxFloor = std::floor(u), fyFloor = std::floor(v);
  const i32 x = fxFloor < static_cast<float>(tex.width - 1) ? static_cast<i32>(fxFloor) : tex.width - 1;
  const i32 y = fyFloor < static_cast<float>(tex.height - 1) ? static_cast<i32>(fyFloor) : tex.height - 1;
  const float fx = u - fxFloor, fy = v - fyFloor;
  const bool right = x + 1 < tex.width, below = y + 1 < tex.height;
  const i32 at = y * tex.width + x;
  // The four float weights sum to 1 before any neighbour is left out.
  visit(at, (1.0f - fx) * (1.0f - fy));
  visit(below ? at + tex.width : -1, (1.0f - fx) * fy);
  visit(right ? at + 1 : -1, fx * (1.0f - fy));
  visit(right && below ? at + tex.width + 1 : -1, fx * fy);
}

u16 FloatMix(const u16* p, const float* w, int n, float scale) {
  float r = 0, g = 0, b = 0;
  for (int i = 0; i < n; ++i) {
    r += static_cast<float>(Red565(p[i])) * w[i];
    g += static_cast<float>(Green565(p[i])) * w[i];
    b += static_cast<float>(Blue565(p[i])) * w[i];
  }
  // Scales a weighted channel and truncates it, saturating at the field's maximum of 31 or 63.
  auto field = [scale](float c, u32 max) {
    const float v = c * scale;
    return v >= static_cast<float>(max) ? max : static_cast<u32>(v);
  };
  return Pack565(field(r, 31), field(g, 63), field(b, 31));
}

// Float counterpart of SpanBilinearFixed, leaving out ColorKey. With renormalise set, the kept
// weights are scaled by 1 / sum: two kept samples at 0.25 each give scale 2, so each counts as
// 0.5.
void FloatKeyed(u16* t, u16* end, const SpanTexture& tex, float u, float v, float du, float dv, bool renormalise) {
  if (!tex.pixels || tex.width < 1 || tex.height < 1) return;
  for (; t < end; ++t, u += du, v += dv) {
    u16 p[4];
    float w[4];
    int kept = 0;
    u32 coverage = 0;
    float sum = 0.0f;
    FloatNeighbours(tex, u, v, [&](i32 at, float weight) {
      if (at < 0) {
        coverage += 64;
      } else if (tex.pixels[at] != ColorKey) {
        p[kept] = tex.pixels[at];
        w[kept++] = weight;
        coverage += 64;
        sum += weight;
      }
    });
    // A pixel with no kept sample, or only kept samples of zero weight, leaves the target
    // untouched.
    if (kept == 0 || !(sum > 0.0f)) continue;
    Put(*t, FloatMix(p, w, kept, renormalise ? 1.0f / sum : 1.0f), coverage);
  }
}

}  // namespace

void SpanBilinearKeyed(u16* t, u16* end, const SpanTexture& tex, i32 u, i32 v, i32 du, i32 dv, u16 key) {
  // The same sampling as FixedNeighbours and FixedSamples, written out flat:
  // this loop draws every tank, crate and shot at the high detail level.
  // Renormalising by (32768 / (sum * 128)) * 256 and shifting by 8 is the
  // whole factor 256 / sum; (c << 8) * w summed and shifted by 16 is
  // (c * w summed) >> 8.
  if (!tex.pixels || tex.width < 1 || tex.height < 1) return;
  const i32 w = tex.width, h = tex.height;
  for (; t < end; ++t, u = Advance(u, du), v = Advance(v, dv)) {
    const i32 uu = u < 0 ? 0 : u, vv = v < 0 ? 0 : v;
    const i32 x = (uu >> 15) < w - 1 ? (uu >> 15) : w - 1;
    const i32 y = (vv >> 15) < h - 1 ? (vv >> 15) : h - 1;
    const u32 fu = static_cast<u32>(uu) & 0x7FFF, fv = static_cast<u32>(vv) & 0x7FFF;
    const bool right = x + 1 < w, below = y + 1 < h;
    const u16* p = tex.pixels + static_cast<size_t>(y) * w + x;
    // Missing neighbours read as key, so their k flags below are 0 and p[w] or p[1] is never read
    // past the texture.
    const u16 s00 = p[0], s01 = below ? p[w] : key, s10 = right ? p[1] : key, s11 = right && below ? p[w + 1] : key;
    const u32 k00 = s00 != key, k01 = below && s01 != key, k10 = right && s10 != key, k11 = right && below && s11 != key;
    u32 w00 = k00 * (((32768 - fv) * (32768 - fu)) >> 22), w01 = k01 * (((32768 - fu) * fv) >> 22);
    u32 w10 = k10 * (((32768 - fv) * fu) >> 22), w11 = k11 * ((fv * fu) >> 22);
    const u32 sum = w00 + w01 + w10 + w11;
    if (sum == 0) continue;
    const u32 kept = k00 + k01 + k10 + k11;
    // Neighbours beyond the edge count as covered. In the last column (right false, below true)
    // with no key samples, kept 2 plus 0 plus 1 plus 1 gives 4 * 64 = 256, so the pixel is stored
    // rather than blended.
    const u32 coverage = 64 * (kept + !below + !right + !(right && below));
    if (kept < 4) {
      // Integer 256 / sum: two kept weights summing to 128 give factor 2, and one weight of 64
      // gives factor 4.
      const u32 factor = 256 / sum;
      w00 *= factor;
      w01 *= factor;
      w10 *= factor;
      w11 *= factor;
    }
    // The weights now total at most 256, so >> 8 returns each 5- or 6-bit channel.
    const u32 r = (Red565(s00) * w00 + Red565(s01) * w01 + Red565(s10) * w10 + Red565(s11) * w11) >> 8;
    const u32 g = (Green565(s00) * w00 + Green565(s01) * w01 + Green565(s10) * w10 + Green565(s11) * w11) >> 8;
    const u32 b = (Blue565(s00) * w00 + Blue565(s01) * w01 + Blue565(s10) * w10 + Blue565(s11) * w11) >> 8;
    Put(*t, Pack565(r, g, b), coverage);
  }
}

// Kept weights are used as they are. At fu = fv = 16384 with one keyed neighbour, three weights of
// 64 give channels at 192/256 of their mean, blended at coverage 192.
void SpanBilinearFixed(u16* t, u16* end, const SpanTexture& tex, i32 u, i32 v, i32 du, i32 dv) {
  if (!tex.pixels || tex.width < 1 || tex.height < 1) return;
  for (; t < end; ++t, u = Advance(u, du), v = Advance(v, dv)) {
    FixedSamples s;
    FixedNeighbours(tex, u, v, [&](i32 at, u32 w) {
      if (at < 0)
        s.Beyond();
      else if (tex.pixels[at] != ColorKey)
        s.Keep(tex.pixels[at], w);
    });
    // A pixel with no kept sample of nonzero weight leaves the target as it was.
    if (s.sum == 0) continue;
    Put(*t, s.Mix(), s.coverage);
  }
}

void SpanBilinearFloat(u16* t, u16* end, const SpanTexture& tex, float u, float v, float du, float dv) {
  FloatKeyed(t, end, tex, u, v, du, dv, false);
}

void SpanBilinearFloatRenormalised(u16* t, u16* end, const SpanTexture& tex, float u, float v, float du, float dv) {
  FloatKeyed(t, end, tex, u, v, du, dv, true);
}

void SpanBilinearPlain(u16* t, u16* end, const SpanTexture& tex, float u, float v, float du, float dv) {
  if (!tex.pixels || tex.width < 1 || tex.height < 1) return;
  for (; t < end; ++t, u += du, v += dv) {
    // Neighbours beyond the last row or column repeat the edge texel.
    const float cu = u >= 0.0f ? u : 0.0f, cv = v >= 0.0f ? v : 0.0f;
    const float xf = std::floor(cu), yf = std::floor(cv);
    const i32 x0 = xf < static_cast<float>(tex.width - 1) ? static_cast<i32>(xf) : tex.width - 1;
    const i32 y0 = yf < static_cast<float>(tex.height - 1) ? static_cast<i32>(yf) : tex.height - 1;
    // At the last row or column, x1 or y1 repeats x0 or y0, so all four reads stay inside. Every
    // pixel is stored, with no key and no coverage.
    const i32 x1 = x0 + 1 < tex.width ? x0 + 1 : x0, y1 = y0 + 1 < tex.height ? y0 + 1 : y0;
    const float fx = cu - xf, fy = cv - yf;
    const u16 p[4] = {tex.pixels[y0 * tex.width + x0], tex.pixels[y0 * tex.width + x1], tex.pixels[y1 * tex.width + x0],
                      tex.pixels[y1 * tex.width + x1]};
    // The weight order matches p: top-left, top-right, bottom-left, bottom-right.
    const float w[4] = {(1.0f - fx) * (1.0f - fy), fx * (1.0f - fy), (1.0f - fx) * fy, fx * fy};
    *t = FloatMix(p, w, 4, 1.0f);
  }
}

void SpanBilinearQuadrant(u16* t, u16* end, const SpanTexture& tex, float u, float v, float du, float dv) {
  if (!tex.pixels || tex.width < 1 || tex.height < 1) return;
  for (; t < end; ++t, u += du, v += dv) {
    // Texel centres lie at +0.5: a sample in the left half of its texel
    // blends with the texel to the left, in the right half with the one to
    // the right (likewise vertically).
    const float su = u - 0.5f, sv = v - 0.5f;
    const float x0f = std::floor(su), y0f = std::floor(sv);
    const float fx = su - x0f, fy = sv - y0f;
    auto clampX = [&](float f) { return f < 0.0f ? 0 : (f >= static_cast<float>(tex.width - 1) ? tex.width - 1 : static_cast<i32>(f)); };
    auto clampY = [&](float f) { return f < 0.0f ? 0 : (f >= static_cast<float>(tex.height - 1) ? tex.height - 1 : static_cast<i32>(f)); };
    // Both corners are clamped separately. At u = 0.25, su = -0.25 gives x0f = -1 and fx = 0.75,
    // and x0 and x1 are both 0, so the edge texel is taken alone.
    const i32 x0 = clampX(x0f), x1 = clampX(x0f + 1.0f), y0 = clampY(y0f), y1 = clampY(y0f + 1.0f);
    const u16 p[4] = {tex.pixels[y0 * tex.width + x0], tex.pixels[y0 * tex.width + x1], tex.pixels[y1 * tex.width + x0],
                      tex.pixels[y1 * tex.width + x1]};
    const float w[4] = {(1.0f - fx) * (1.0f - fy), fx * (1.0f - fy), (1.0f - fx) * fy, fx * fy};
    *t = FloatMix(p, w, 4, 1.0f);
  }
}

// Coordinates here are 16.16, not 17.15, and the texel index is the coordinate >> 16 after the
// wrapping steps.
void SpanNearest(u16* t, u16* end, const SpanTexture& tex, i32 u, i32 v, i32 du, i32 dv) {
  if (!tex.pixels || tex.width < 1 || tex.height < 1) return;
  for (; t < end; ++t, u = Advance(u, du), v = Advance(v, dv)) {
    const u16 p = tex.pixels[Limit(v >> 16, tex.height - 1) * tex.width + Limit(u >> 16, tex.width - 1)];
    // ColorKey texels leave the target pixel as it was.
    if (p != ColorKey) *t = p;
  }
}

void SpanBilinearAlphaMap(u16* t, u16* end, const SpanTexture& tex, const u16* opacity, i32 u, i32 v, i32 du,
                          i32 dv) {
  if (!tex.pixels || !opacity || tex.width < 1 || tex.height < 1) return;
  for (; t < end; ++t, u = Advance(u, du), v = Advance(v, dv)) {
    FixedSamples s;
    u32 summedOpacity = 0;
    FixedNeighbours(tex, u, v, [&](i32 at, u32 w) {
      // Neighbours beyond the texture add neither weight nor coverage here, unlike in the keyed
      // loops.
      if (at < 0) return;
      const u32 o = Green565(opacity[at]);
      if (o == 0) return;
      s.Keep(tex.pixels[at], w);
      summedOpacity += o;
    });
    if (s.sum == 0) continue;
    // After the kept weights are raised, the blend uses the summed green opacity / 4. Two samples
    // at 63 give 126 / 4 = 31, and four at 63 give 63.
    s.Renormalise();
    *t = Blend565(*t, s.Mix(), summedOpacity / 4);
  }
}
