// The landscape side of network play. The host sends surface heights (its
// land's tops); a client scales them to its own land and builds or patches
// its land from them. Everything received is checked before use: counts,
// heights, spans and scales from a peer never index past an array or divide
// by zero, and a malformed update changes nothing.
#include <algorithm>
#include <cmath>

#include "battle/float_to_int.h"
#include "battle/landscape.h"
#include "battle/random_draws.h"

namespace {

// The row a received sample becomes: scaled, truncated, kept to lo..hi.
i32 ReceivedTop(i16 sample, float scale, i32 lo, i32 hi) {
  return std::clamp(TruncToInt(static_cast<float>(sample) * scale), lo, hi);
}

}  // namespace

bool Landscape::SetHeights(const i16* samples, i32 count, i32 sourceHeight, float scaleX, float scaleY) {
  (void)scaleX;
  const i32 w = width;
  const i32 h = height;
  if (!samples || count < 1 || sourceHeight < 1 || !std::isfinite(scaleY) || w < 1) return false;
  if (!m_tops.SetCapacity(w, false) || !m_sentHeights.SetCapacity(w, false)) {
    m_tops.Free();
    m_sentHeights.Free();
    return false;
  }
  m_tops.m_count = w;
  m_sentHeights.m_count = w;
  const i32 limit = std::clamp(m_topLimit, 0, h);
  const float fy = static_cast<float>(h) / static_cast<float>(sourceHeight) * scaleY;
  const float step = static_cast<float>(count) / static_cast<float>(w);
  float index = 0.0f;
  for (i32 c = 0; c < w; ++c, index += step) {
    const i32 i = std::clamp(TruncToInt(index), 0, count - 1);
    m_tops.m_data[c] = static_cast<i16>(ReceivedTop(samples[i], fy, limit, h));
  }
  std::copy(m_tops.m_data, m_tops.m_data + w, m_sentHeights.m_data);
  ResetSettling();
  return true;
}

// Draws: one grey per earth pixel added, columns left to right, rows top
// down.
bool Landscape::ApplyHeightSpan(const i16* samples, i32 first, i32 end, i32 count, i32 sourceHeight,
                                float scaleX, float scaleY) {
  const i32 w = width;
  const i32 h = height;
  if (!samples || count < 1 || sourceHeight < 1 || first < 0 || end < first || end > count) return false;
  if (!std::isfinite(scaleX) || !std::isfinite(scaleY)) return false;
  // Updates before the land was received have nothing to patch.
  if (w < 1 || m_tops.m_count != w || m_sentHeights.m_count != w) return false;

  const float fx = static_cast<float>(w) / static_cast<float>(count) * scaleX;
  const float fy = static_cast<float>(h) / static_cast<float>(sourceHeight) * scaleY;
  const i32 c0 = std::clamp(TruncToInt(static_cast<float>(first) * fx), 0, w);
  const i32 c1 = std::clamp(TruncToInt(static_cast<float>(end) * fx), 0, w);
  const i32 limit = std::clamp(m_topLimit, 0, h);
  // The slots hold the span's heights from slot 0 on; nothing behind them is read.
  const i32 filled = end - first;
  const float step = static_cast<float>(count) / static_cast<float>(w);
  float index = 0.0f;
  if (filled > 0) {
    for (i32 c = c0; c < c1; ++c, index += step) {
      const i32 i = std::clamp(TruncToInt(index), 0, filled - 1);
      m_sentHeights.m_data[c] = static_cast<i16>(ReceivedTop(samples[i], fy, limit, h));
    }
  }

  i32 changedFrom = w;
  i32 changedTo = -1;
  for (i32 c = 0; c < w; ++c) {
    const i32 now = m_tops.m_data[c];
    const i32 target = m_sentHeights.m_data[c];
    if (target == now) continue;
    if (target < now) {
      for (i32 y = target; y < now; ++y) {
        const i32 grey = m_random.Next() % 90 + 70;
        PutLand(c, y, EarthColor(grey));
      }
    } else {
      RestoreColumn(c, now, target);
    }
    m_tops.m_data[c] = static_cast<i16>(target);
    changedFrom = std::min(changedFrom, c);
    changedTo = c;
  }
  if (changedTo >= 0) MarkColumnsChanged(changedFrom, changedTo);
  return true;
}

void Landscape::GetChangedSpan(u16& first, u16& last) {
  const i32 w = std::min(m_tops.m_count, m_sentHeights.m_count);
  first = static_cast<u16>(width);
  last = 0;
  for (i32 c = 0; c < w; ++c) {
    if (m_tops.m_data[c] == m_sentHeights.m_data[c]) continue;
    m_sentHeights.m_data[c] = m_tops.m_data[c];
    if (first == width) first = static_cast<u16>(c);
    last = static_cast<u16>(c);
  }
}

u32 Landscape::SurfaceDigest() const {
  u32 digest = 2166136261u;
  for (i32 c = 0; c < m_tops.m_count; ++c) {
    const u16 top = static_cast<u16>(m_tops.m_data[c]);
    digest = (digest ^ (top & 0xFFu)) * 16777619u;
    digest = (digest ^ (top >> 8)) * 16777619u;
  }
  return digest;
}
