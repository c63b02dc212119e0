// Craters: the disc an explosion blows out of the land, the land above it
// that falls back as columns, the debris it throws, and the bookkeeping of
// which columns an explosion changed.
//
// The disc of radius r around (cx, cy) is taken column by column from the
// circle span table: column cx - r + k (k = 0 .. 2r - 1, half-open) loses rows
// cy - w(k) .. cy + w(k) - 1. Nothing outside that disc is removed; the land
// above it is lifted off as a falling column and lands again. So after every
// crater the image and the tops agree: sky above each column's top, land from
// it down.
//
// Falling columns carry their rows one lower than the image rows they were
// lifted from (a column at y = b holds image rows b-1 up to t), so in column
// coordinates the disc of column x is rows cy - w + 1 .. cy + w, which is what
// CutFallingColumns(x, cy + w, cy - w) removes.
#include <algorithm>

#include "battle/circle_chords.h"
#include "battle/float_to_int.h"
#include "battle/landscape.h"
#include "battle/random_draws.h"
#include "engine/base/math_tables.h"

namespace {

// The span x0 .. x1-1 as SaveSpan and FindChangedColumns take it.
void SnapshotSpan(i32 cx, i32 radius, i32 w, i32& x0, i32& x1) {
  const i64 left = static_cast<i64>(cx) - radius;
  const i64 right = static_cast<i64>(cx) + radius;
  x0 = static_cast<i32>(std::clamp<i64>(left, 0, std::max(w - 1, 0)));
  x1 = static_cast<i32>(std::clamp<i64>(right, 0, w));
}

}  // namespace

template <class RowsOf>
void Landscape::CutSpan(i32 x0, i32 x1, RowsOf rowsOf) {
  GrowArray<FallingColumn*> splits;
  for (i32 i = 0; i < m_fallingColumns.m_count; ++i) {
    FallingColumn* column = m_fallingColumns.m_data[i];
    const i32 x = TruncToInt(column->x);
    if (x < x0 || x >= x1) continue;
    const CutRows rows = rowsOf(x);
    if (!(rows.top < rows.bottom && rows.bottom >= 0 && rows.top <= height)) continue;
    FallingColumn* split = nullptr;
    if (CutOneColumn(*column, rows.bottom, rows.top, split)) {
      delete column;
      m_fallingColumns.RemoveSwap(i);  // the column moved into slot i is examined next
    }
    if (split && !splits.Add(split)) delete split;
  }
  for (i32 i = 0; i < splits.m_count; ++i) AddFallingColumn(splits.m_data[i]);
}

bool Landscape::AddFallingColumn(FallingColumn* column) {
  if (m_fallingColumns.m_count >= kMaxFallingColumns || !m_fallingColumns.Add(column)) {
    delete column;
    return false;
  }
  return true;
}

i32 Landscape::DetachColumn(i32 x, i32 bottomRow, i32 topRow) {
  const i32 h = height;
  if (!(topRow < bottomRow && bottomRow >= 0 && topRow <= h) || x < 0 || x >= width) return 0;
  const i32 b = std::min(h, bottomRow);
  const i32 t = std::max(0, topRow);
  if (b <= t) return 0;
  auto* column = new (std::nothrow) FallingColumn;
  if (!column) return 0;
  column->x = static_cast<float>(x);
  column->y = static_cast<float>(b);
  if (!column->pixels.SetCapacity(b - t, false)) {
    delete column;
    return 0;
  }
  column->pixels.m_count = b - t;
  for (i32 y = b - 1, k = 0; y >= t; --y, ++k) column->pixels.m_data[k] = pixels[static_cast<size_t>(y) * width + x];
  return AddFallingColumn(column) ? b - t : 0;
}

// One falling column against the cut of rows topRow + 1 .. bottomRow (its own
// row numbering). True when the whole column goes; a column cut through
// leaves its upper part as a new column in `split`.
bool Landscape::CutOneColumn(FallingColumn& c, i32 bottomRow, i32 topRow, FallingColumn*& split) {
  split = nullptr;
  const i32 count = c.pixels.m_count;
  const i32 yb = TruncToInt(c.y);
  const i32 yt = yb - count;  // the column covers rows yt + 1 .. yb
  if (topRow > yb || bottomRow < yt) return false;
  if (topRow <= yt && bottomRow >= yb) return true;
  if (topRow <= yt) {
    // The upper part: keep rows bottomRow + 1 .. yb.
    c.pixels.m_count = std::max(0, yb - bottomRow);
    return false;
  }
  if (bottomRow >= yb) {
    // The lower part: the lowest yb - topRow pixels go, the rest keeps its rows.
    const i32 drop = yb - topRow;
    c.pixels.RemoveAt(0, drop);
    c.y -= static_cast<float>(drop);
    return false;
  }
  // Through the middle: rows yt + 1 .. topRow go on as a new column.
  auto* upper = new (std::nothrow) FallingColumn;
  if (upper) {
    upper->x = c.x;
    upper->y = static_cast<float>(topRow);
    upper->vx = c.vx;
    upper->vy = c.vy;
    const i32 from = yb - topRow;
    if (upper->pixels.SetCapacity(count - from, false)) {
      upper->pixels.m_count = count - from;
      std::copy(c.pixels.m_data + from, c.pixels.m_data + count, upper->pixels.m_data);
      split = upper;
    } else {
      delete upper;
    }
  }
  c.pixels.m_count = yb - bottomRow;
  return false;
}

void Landscape::CutFallingColumns(i32 x, i32 bottomRow, i32 topRow) {
  if (!(topRow < bottomRow && bottomRow >= 0 && topRow <= height)) return;
  CutSpan(x, x + 1, [&](i32) { return CutRows{bottomRow, topRow}; });
}

void Landscape::Crater(i32 cx, i32 cy, i32 radius, float debrisFactor) {
  const i32 w = width;
  const i32 h = height;
  if (w < 1 || m_tops.m_count != w) return;
  CircleChords spans(radius);
  if (!spans.Ok()) return;
  cx = std::clamp(cx, -kLandCoordinateLimit, kLandCoordinateLimit);
  cy = std::clamp(cy, -kLandCoordinateLimit, kLandCoordinateLimit);
  const i32 x0 = std::max(0, cx - radius);
  const i32 x1 = std::min(cx + radius, w);

  // Falling land inside the disc is cut first, in one pass over the list.
  CutSpan(x0, x1, [&](i32 x) {
    const i32 half = spans.HalfChord(x - cx + radius);
    return CutRows{cy + half, cy - half};
  });

  i64 removed = 0;
  for (i32 x = x0; x < x1; ++x) {
    const i32 half = spans.HalfChord(x - cx + radius);
    const i32 bottom = cy + half;
    const i32 top = cy - half;
    const i32 oldTop = m_tops.m_data[x];
    const i32 detached = DetachColumn(x, top, oldTop);
    const i32 newTop = std::min(bottom, h);
    if (newTop > oldTop) {
      RestoreColumn(x, oldTop, newTop);
      m_tops.m_data[x] = static_cast<i16>(newTop);
      removed += (newTop - oldTop) - detached;
    }
  }
  if (x0 < x1) MarkColumnsChanged(x0, x1 - 1);

  // Loose land and grains caught in the blast go with it.
  const float r2 = static_cast<float>(radius) * static_cast<float>(radius);
  const float fcx = static_cast<float>(cx);
  const float fcy = static_cast<float>(cy);
  for (i32 i = 0; i < m_fallingPixels.m_count; ++i) {
    const FallingPixel& p = m_fallingPixels.m_data[i];
    if ((p.x - fcx) * (p.x - fcx) + (p.y - fcy) * (p.y - fcy) < r2) {
      m_fallingPixels.RemoveSwap(i);
      ++removed;
    }
  }
  for (i32 i = 0; i < m_hazards.m_count; ++i) {
    const HazardZone& g = m_hazards.m_data[i];
    if ((g.x - fcx) * (g.x - fcx) + (g.y - fcy) * (g.y - fcy) < r2) {
      m_hazards.RemoveSwap(i);
      ++removed;
    }
  }

  // Debris: per pixel the angle, cosine and sine jitter, grey, distance and
  // speed, in that order.
  if (debrisFactor > 0.0f) {
    const float wanted = static_cast<float>(removed) * debrisFactor;
    const i32 n = std::min(TruncToInt(wanted), kMaxDebrisPerCrater);
    for (i32 i = 0; i < n; ++i) {
      if (m_fallingPixels.m_count >= kMaxFallingPixels) break;
      const i32 angle = m_random.Next() % 360;
      const float c = SineTable::CosJitter(angle, m_random);
      const float s = SineTable::SinJitter(angle, m_random);
      const i32 grey = m_random.Next() % 100 + 30;
      const float d = UnitDraw(m_random) * static_cast<float>(radius);
      const float v = UnitDraw(m_random) * 8.0f + 2.0f;
      const i32 slot = m_fallingPixels.AddSlot();
      if (slot < 0) break;
      m_fallingPixels.m_data[slot] = FallingPixel{fcx + d * c, fcy + d * s, v * c, v * s, EarthColor(grey)};
    }
  }
  m_unsettled = true;
}

void Landscape::SaveSpan(i32 cx, i32 radius) {
  i32 x0 = 0;
  i32 x1 = 0;
  SnapshotSpan(cx, radius, m_tops.m_count, x0, x1);
  for (i32 x = x0; x < x1; ++x)
    if (!m_snapshot.Add(m_tops.m_data[x])) break;
}

void Landscape::FindChangedColumns(i32 cx, i32 radius, i32& first, i32& last) {
  first = -1;
  last = -1;
  i32 x0 = 0;
  i32 x1 = 0;
  SnapshotSpan(cx, radius, m_tops.m_count, x0, x1);
  if (x1 <= x0) return;  // the snapshot is kept
  for (i32 x = x0, j = 0; x < x1 && j < m_snapshot.m_count; ++x, ++j) {
    if (m_tops.m_data[x] == m_snapshot.m_data[j]) continue;
    if (first < 0) first = x;
    last = x;
  }
  m_snapshot.m_count = 0;
}
