// The land's profile: a random surface line per LandStyle, smoothed layer
// boundaries below it, and the textured layers painted between them.
#include <algorithm>

#include "battle/landscape.h"
#include "battle/random_draws.h"

namespace {

// lo..hi, with lo winning when the band is empty.
float ClampBand(float v, float lo, float hi) { return std::max(std::min(v, hi), lo); }

struct StepRange {
  float lo;
  float hi;
};

// The quarter of column i (1..W-1): 0 for 1..W/4-1, 1 for W/4..W/2-1,
// 2 for W/2..3W/4-1, 3 for 3W/4..W-1.
i32 QuarterOf(i32 i, i32 w) {
  if (i < w / 4) return 0;
  if (i < w / 2) return 1;
  if (i < 3 * w / 4) return 2;
  return 3;
}

// Box filter of radius r over `in` (indexes clamped to the ends), integer
// mean, with a running sum: O(W) whatever the radius.
void SmoothInto(const i16* in, i16* out, i32 w, i32 r, i32 add) {
  auto at = [&](i64 i) { return static_cast<i64>(in[std::clamp<i64>(i, 0, w - 1)]); };
  const i64 span = 2 * static_cast<i64>(r) + 1;
  i64 sum = 0;
  for (i64 i = -r; i <= r; ++i) sum += at(i);
  for (i32 x = 0; x < w; ++x) {
    const i64 v = sum / span + add;
    out[x] = static_cast<i16>(std::clamp<i64>(v, -32768, 32767));
    sum += at(static_cast<i64>(x) + r + 1) - at(static_cast<i64>(x) - r);
  }
}

}  // namespace

// Draws, in this order: Flat one U, then one draw per column; Hill and
// Gulley one U per column after the first; Plateau a parity draw, then one U
// per column; Slope a parity draw, U for the spread, then one U per column;
// Random U for the start, then one U per column.
void Landscape::GenerateProfile(GrowArray<i16>& out) {
  const i32 w = width;
  out.Free();
  if (w < 1 || !out.SetCapacity(w, false)) return;
  out.m_count = w;
  const float minRow = static_cast<float>(m_minRow);
  const float maxRow = static_cast<float>(m_maxRow);
  const i32 style = (m_style >= LandFlat && m_style <= LandRandom) ? m_style : LandRandom;

  if (style == LandFlat) {
    const i32 base = static_cast<i32>(UnitDraw(m_random) * (maxRow - minRow) + minRow);
    for (i32 x = 0; x < w; ++x) {
      const i32 v = base + m_random.Next() % 30 - 15;
      out.m_data[x] = static_cast<i16>(v < m_minRow ? m_minRow : std::min(v, m_maxRow - 1));
    }
    return;
  }

  float start = 0.0f;
  StepRange quarters[4];
  switch (style) {
    case LandHill:
      start = maxRow;
      quarters[0] = {-7, 7};
      quarters[1] = {-3, 1};
      quarters[2] = {0, 4};
      quarters[3] = {-7, 7};
      break;
    case LandGulley:
      start = minRow;
      quarters[0] = {-7, 7};
      quarters[1] = {-1, 6};
      quarters[2] = {-5, 2};
      quarters[3] = {-7, 7};
      break;
    case LandPlateau: {
      const bool fromTop = (m_random.Next() & 1) != 0;
      start = fromTop ? maxRow : minRow;
      quarters[0] = {-7, 7};
      quarters[1] = {-7, 7};
      quarters[2] = fromTop ? StepRange{-10, 0} : StepRange{0, 10};
      quarters[3] = {-7, 7};
      break;
    }
    case LandSlope: {
      // The drift per column is a float: integer division would make it 0
      // on any land wider than it is tall.
      const bool down = (m_random.Next() & 1) != 0;
      const float drop = (maxRow - minRow) / static_cast<float>(w);
      start = down ? maxRow : minRow;
      const float s = down ? -drop : drop;
      const float a = UnitDraw(m_random) * 3.0f + 1.0f;
      for (StepRange& q : quarters) q = {s - a, s + a};
      break;
    }
    default: {
      start = UnitDraw(m_random) * (maxRow - minRow) + minRow;
      const float r = static_cast<float>(m_roughness);
      for (StepRange& q : quarters) q = {-r, r};
      break;
    }
  }
  float value = start;
  out.m_data[0] = static_cast<i16>(value);
  for (i32 i = 1; i < w; ++i) {
    const StepRange& q = quarters[QuarterOf(i, w)];
    value = ClampBand(value + q.lo + UnitDraw(m_random) * (q.hi - q.lo), minRow, maxRow);
    out.m_data[i] = static_cast<i16>(value);
  }
}

void Landscape::BuildProfile(i32 minRow, i32 maxRow, i32 topLimit, bool generate) {
  const i32 n = m_layers.m_count;
  const i32 w = width;
  if (n < 1 || w < 1 || m_tops.m_count != w) return;
  m_minRow = minRow;
  m_maxRow = maxRow;
  m_topLimit = topLimit;

  // n + 1 boundaries: 0 the raw profile, 1 the smoothed surface, i + 2 the
  // lower edge of layer i.
  GrowArray<GrowArray<i16>> bounds;
  if (!bounds.SetCapacity(n + 1, false)) return;
  bounds.m_count = n + 1;
  for (i32 b = 0; b <= n; ++b) {
    if (!bounds.m_data[b].SetCapacity(w, false)) return;
    bounds.m_data[b].m_count = w;
  }
  i32 next = 1;
  if (generate) {
    GenerateProfile(bounds.m_data[0]);
    if (bounds.m_data[0].m_count != w) return;
  } else {
    std::copy(m_tops.m_data, m_tops.m_data + w, bounds.m_data[0].m_data);
    if (n >= 1) std::copy(m_tops.m_data, m_tops.m_data + w, bounds.m_data[1].m_data);
    next = 2;
  }
  i32 r = m_smoothRadius;
  for (i32 level = next; level <= n; ++level, r += 3) {
    const i16* above = bounds.m_data[level - 1].m_data;
    i16* out = bounds.m_data[level].m_data;
    const i32 depth = level >= 2 ? m_layerDepths.m_data[level - 2] : 0;
    SmoothInto(above, out, w, std::max(r, 0), depth);
    if (level >= 2)
      for (i32 x = 0; x < w; ++x) out[x] = std::max(out[x], above[x]);
  }
  if (generate) {
    std::copy(bounds.m_data[1].m_data, bounds.m_data[1].m_data + w, m_tops.m_data);
    std::fill(m_sentHeights.m_data, m_sentHeights.m_data + m_sentHeights.m_count, static_cast<i16>(0));
  }

  // Paint each layer down to the next boundary (the last one to the bottom),
  // its texture tiled at land coordinates.
  const i32 h = height;
  for (i32 layer = 0; layer < n; ++layer) {
    const Surface* texture = m_layers.m_data[layer];
    if (!texture || !texture->pixels || texture->width < 1 || texture->height < 1) continue;
    const i32 tw = texture->width;
    const i32 th = texture->height;
    const i16* upper = bounds.m_data[layer + 1].m_data;
    const i16* lower = layer + 2 <= n ? bounds.m_data[layer + 2].m_data : nullptr;
    for (i32 x = 0; x < w; ++x) {
      const i32 y0 = std::clamp<i32>(upper[x], 0, h);
      const i32 y1 = lower ? std::clamp<i32>(lower[x], 0, h) : h;
      const u16* column = texture->pixels + x % tw;
      i32 ty = y0 % th;
      u16* dst = pixels + static_cast<size_t>(y0) * w + x;
      for (i32 y = y0; y < y1; ++y, dst += w) {
        *dst = column[static_cast<size_t>(ty) * tw];
        if (++ty == th) ty = 0;
      }
    }
  }
  ResetSettling();
}
