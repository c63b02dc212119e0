// Land added and land carved by shape: earth that falls from the sky, the
// land stamp placed beside a tank, and the holes rays and beams cut by mask.
#include <algorithm>

#include "battle/circle_chords.h"
#include "battle/float_to_int.h"
#include "battle/landscape.h"
#include "battle/random_draws.h"
#include "engine/base/math_tables.h"

// Draws: the base grey once, then one per pixel, columns left to right,
// pixels bottom up.
void Landscape::AddDirt(i32 cx, i32 cy, i32 radius) {
  // The base grey is drawn whatever the radius: a blast whose earth rounds
  // down to nothing still takes its draw, so the battle's later draws keep
  // their places.
  const i32 base = m_random.Next() % 40 + 70;
  const i32 w = width;
  if (w < 1 || radius < 1) return;
  CircleChords chords(radius);
  if (!chords.Ok()) return;
  cx = std::clamp(cx, -kLandCoordinateLimit, kLandCoordinateLimit);
  cy = std::clamp(cy, -kLandCoordinateLimit, kLandCoordinateLimit);
  const i32 x0 = std::max(0, cx - radius);
  const i32 x1 = std::min(cx + radius, w);
  for (i32 x = x0; x < x1; ++x) {
    const i32 half = chords.HalfChord(x - cx + radius);
    if (half <= 0) continue;
    if (m_fallingColumns.m_count >= kMaxFallingColumns) break;
    auto* column = new (std::nothrow) FallingColumn;
    if (!column) break;
    column->x = static_cast<float>(x);
    column->y = static_cast<float>(cy + half);
    if (!column->pixels.SetCapacity(2 * half, false)) {
      delete column;
      break;
    }
    column->pixels.m_count = 2 * half;
    for (i32 k = 0; k < 2 * half; ++k) {
      const i32 grey = base + m_random.Next() % 50;
      column->pixels.m_data[k] = EarthColor(grey);
    }
    if (!AddFallingColumn(column)) break;
  }
}

// Draws: one grey per earth pixel filled under the stamp, columns left to
// right, rows top down.
void Landscape::PlaceStamp(const Surface& stamp, float scale, i32 x) {
  const i32 landW = width;
  if (landW < 1 || m_tops.m_count != landW || !stamp.pixels) return;
  const i32 w = TruncToInt(static_cast<float>(stamp.width) * scale);
  const i32 h = TruncToInt(static_cast<float>(stamp.height) * scale);
  // A stamp as wide or as tall as the land has nowhere to go.
  if (w < 1 || h < 1 || w + 2 > landW || h > height) return;
  Surface copy;
  if (!copy.ResizeInto(stamp, w, h, 0, ColorKey)) return;
  const i32 cx = std::clamp(x, w / 2 + 1, landW - w / 2 - 1);
  const i32 base = GetHeight(cx);
  const i32 left = cx - w / 2 - 1;
  const i32 c0 = std::max(left, 0);
  const i32 c1 = std::min(cx + w / 2 + 1, landW);
  for (i32 c = c0; c < c1; ++c) {
    const i32 top = m_tops.m_data[c];
    if (top > base) {
      for (i32 y = base; y < top; ++y) {
        const i32 grey = m_random.Next() % 90 + 70;
        PutLand(c, y, EarthColor(grey));
      }
    } else if (top < base) {
      RestoreColumn(c, top, base);
    }
    // Only the columns the stamp covers stand up to its top; the rest of the
    // levelled strip stays at the base.
    const bool covered = c >= left && c < left + w;
    m_tops.m_data[c] = static_cast<i16>(covered ? std::max(base - h, 0) : base);
  }
  BlitRect(copy, 0, 0, w, h, left, base - h);
  if (c0 < c1) MarkColumnsChanged(c0, c1 - 1);
}

void Landscape::MarkMaskOverhangs(Surface& mask) {
  if (!mask.pixels) return;
  const i32 w = mask.width;
  for (i32 x = 0; x < w; ++x) {
    bool passedHole = false;
    for (i32 y = mask.height - 1; y >= 0; --y) {
      u16& p = mask.pixels[static_cast<size_t>(y) * w + x];
      if (p == 0)
        passedHole = true;
      else if (passedHole)
        p = static_cast<u16>(p | 1);
      else
        p = static_cast<u16>(p & ~1u);
    }
  }
}

void Landscape::CarveMask(Surface& mask, i32 x, i32 y) {
  const i32 w = width;
  const i32 h = height;
  if (w < 1 || m_tops.m_count != w || !mask.pixels) return;
  x = std::clamp(x, -kLandCoordinateLimit, kLandCoordinateLimit);
  y = std::clamp(y, -kLandCoordinateLimit, kLandCoordinateLimit);
  const i32 x0 = std::clamp(x, 0, w);
  const i32 y0 = std::clamp(y, 0, h);
  const i32 x1 = std::clamp(x + mask.width, 0, w);
  const i32 y1 = std::clamp(y + mask.height, 0, h);
  if (x1 <= x0) return;

  // Land above the mask falls as columns; its rows become sky.
  i32 minTop = h;
  for (i32 c = x0; c < x1; ++c) {
    minTop = std::min<i32>(minTop, m_tops.m_data[c]);
    DetachColumn(c, y0, m_tops.m_data[c]);
  }
  for (i32 row = std::max(minTop, 0); row < y0; ++row) RestoreRow(row, x0, x1);

  for (i32 row = y0; row < y1; ++row) {
    const u16* maskRow = mask.pixels + static_cast<size_t>(row - y) * mask.width;
    for (i32 c = x0; c < x1; ++c) {
      if (row < m_tops.m_data[c]) continue;
      const u16 m = maskRow[c - x];
      if (m == 0) {
        PutLand(c, row, BackdropPixel(c, row));
        m_tops.m_data[c] = static_cast<i16>(row + 1);
      } else if (m & 1) {
        if (m_fallingPixels.m_count < kMaxFallingPixels) {
          const i32 slot = m_fallingPixels.AddSlot();
          if (slot >= 0)
            m_fallingPixels.m_data[slot] =
                FallingPixel{static_cast<float>(c), static_cast<float>(row), 0.0f, 0.0f, LandPixel(c, row)};
        }
        PutLand(c, row, BackdropPixel(c, row));
        m_tops.m_data[c] = static_cast<i16>(row + 1);
      }
    }
  }
  for (i32 c = x0; c < x1; ++c)
    if (m_tops.m_data[c] < y0) m_tops.m_data[c] = static_cast<i16>(y0);
  MarkColumnsChanged(x0, x1 - 1);
}
