// The land's frame: radiation grains drift and stick, loose pixels and
// detached columns fall back under gravity, and steep cliffs crumble.
//
// Land never settles above m_topLimit: the highest row it may reach is the
// limit itself.
#include <algorithm>

#include "battle/float_to_int.h"
#include "battle/landscape.h"
#include "battle/random_draws.h"

namespace {

constexpr float kLandGravity = 4.9f;

}  // namespace

void Landscape::Update(float dt) {
  if (width > 0 && m_tops.m_count == width) {
    UpdateHazards(dt);
    UpdateFallingPixels(dt);
    UpdateFallingColumns(dt);
  }
  if (dt > 0.0f) SettleStep();
}

// Draws per grain that sticks: its x, then its y.
void Landscape::UpdateHazards(float dt) {
  const i32 w = width;
  for (i32 i = 0; i < m_hazards.m_count; ++i) {
    HazardZone& g = m_hazards.m_data[i];
    if (!g.stuck) {
      g.vy += kLandGravity * dt;
      g.x += g.vx * dt;
      g.y += g.vy * dt;
    }
    g.age += dt;
    const i32 x = TruncToInt(g.x);
    if (x < 0 || x >= w || g.age >= g.life) {
      m_hazards.RemoveSwap(i);
      continue;
    }
    const i32 top = m_tops.m_data[x];
    const i32 y = TruncToInt(g.y);
    if (!g.stuck) {
      if (y > top) {
        g.stuck = 1;
        const i32 jitterX = m_random.Next() % 4 - 2;
        g.x = static_cast<float>(std::clamp(x + jitterX, 0, w - 1));
        const i32 jitterY = m_random.Next() % 12 - 2;
        g.y = static_cast<float>(y + jitterY);
      }
    } else if (y < top) {
      // The ground under it was blown away.
      m_hazards.RemoveSwap(i);
    }
  }
}

// Draws per landing pixel: the column it settles in.
void Landscape::UpdateFallingPixels(float dt) {
  const i32 w = width;
  for (i32 i = 0; i < m_fallingPixels.m_count; ++i) {
    FallingPixel& p = m_fallingPixels.m_data[i];
    p.vy += kLandGravity * dt;
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    const i32 x = TruncToInt(p.x);
    if (x < 0 || x >= w) {
      m_fallingPixels.RemoveSwap(i);
      continue;
    }
    if (TruncToInt(p.y) <= m_tops.m_data[x]) continue;
    const i32 jitter = m_random.Next() % 4 - 2;
    const i32 c = std::clamp(x + jitter, 0, w - 1);
    const i32 top = m_tops.m_data[c];
    if (top - 1 >= m_topLimit && top > 0) {
      m_tops.m_data[c] = static_cast<i16>(top - 1);
      PutLand(c, top - 1, p.color);
      MarkColumnsChanged(c, c);
    }
    m_unsettled = true;
    m_fallingPixels.RemoveSwap(i);
  }
}

void Landscape::UpdateFallingColumns(float dt) {
  const i32 w = width;
  const i32 h = height;
  for (i32 i = 0; i < m_fallingColumns.m_count; ++i) {
    FallingColumn* column = m_fallingColumns.m_data[i];
    column->vy += kLandGravity * dt;
    column->x += column->vx * dt;
    column->y += column->vy * dt;
    const i32 x = TruncToInt(column->x);
    if (x < 0 || x >= w) {
      delete column;
      m_fallingColumns.RemoveSwap(i);
      continue;
    }
    const i32 t = m_tops.m_data[x];
    if (TruncToInt(column->y) <= t) continue;
    // Pixel 0 replaces the top pixel, the rest stack above it, up to the
    // limit; a row below the image (landing on an empty column) is skipped.
    i32 lastWritten = -1;
    for (i32 k = 0; k < column->pixels.m_count; ++k) {
      const i32 row = t - k;
      if (row < m_topLimit || row < 0) break;
      if (row >= h) continue;
      PutLand(x, row, column->pixels.m_data[k]);
      lastWritten = row;
    }
    if (lastWritten >= 0) {
      m_tops.m_data[x] = static_cast<i16>(lastWritten);
      MarkColumnsChanged(x, x);
    }
    m_unsettled = true;
    delete column;
    m_fallingColumns.RemoveSwap(i);
  }
}

// One left-to-right pass over the columns whose neighbourhood changed, on
// the tops as they change: a column at least kCliffRows above a neighbour
// gives that neighbour one pixel (the left one first). The edge columns
// crumble too, towards their one neighbour, so settling ends with every
// step below kCliffRows.
void Landscape::SettleStep() {
  if (!m_unsettled) return;
  m_unsettled = false;
  const i32 w = width;
  i32 from = m_dirtyFrom - 1;
  i32 to = m_dirtyTo + 1;
  m_dirtyFrom = kNoDirtyColumn;
  m_dirtyTo = -1;
  if (w < 3 || m_tops.m_count != w || from > to) return;
  from = std::max(from, 0);
  to = std::min(to, w - 1);
  i16* tops = m_tops.m_data;
  for (i32 x = from; x <= to; ++x) {
    const i32 h = tops[x];
    i32 n = -1;
    if (x > 0 && tops[x - 1] - h >= kCliffRows)
      n = x - 1;
    else if (x < w - 1 && tops[x + 1] - h >= kCliffRows)
      n = x + 1;
    if (n < 0) continue;
    tops[n] = static_cast<i16>(tops[n] - 1);
    PutLand(n, tops[n], LandPixel(x, h));
    PutLand(x, h, BackdropPixel(x, h));
    tops[x] = static_cast<i16>(h + 1);
    MarkColumnsChanged(std::min(n, x), std::max(n, x));
    // A change ahead is looked at in this same pass.
    to = std::min(std::max(to, x + 2), w - 1);
  }
}
