// Drawing the land at a scroll (sx, sy): land pixel (x, y) lands on target
// pixel (x - sx, y - sy). Every mode touches only the columns that can be
// seen, and every write is clipped to the target.
#include <algorithm>

#include "battle/float_to_int.h"
#include "battle/landscape.h"

namespace {

constexpr u16 kFlatSky = 0x4118;
constexpr u16 kFlatLand = 0x8200;
constexpr u16 kWireColor = 0x07E0;

// Land columns x0 .. x1 - 1 that reach the target (one more on each side for
// the line modes, whose segments join neighbours).
void VisibleColumns(i32 landWidth, i32 targetWidth, i32 sx, i32 margin, i32& x0, i32& x1) {
  x0 = std::max(sx - margin, 0);
  x1 = std::min(sx + targetWidth + margin, landWidth);
}

// The grain's colour at strength f (0..255), channel by channel.
u16 GrainColor(const HazardZone& g, i32 f) {
  return static_cast<u16>((((g.maxRed * f) >> 11) << 11) | (((g.maxGreen * f) >> 10) << 5) | ((g.maxBlue * f) >> 11));
}

// One row of the flat picture: land where the row is at or below the top.
// Plain 16-bit selects over separate arrays, which the compiler turns into
// vector code.
void FlatRow(u16* __restrict out, const i16* __restrict tops, i32 n, i16 y) {
  for (i32 i = 0; i < n; ++i) out[i] = y >= tops[i] ? kFlatLand : kFlatSky;
}

}  // namespace

void Landscape::DrawFalling(Surface& target, i32 sx, i32 sy, bool useColor, u16 color) const {
  for (i32 i = 0; i < m_fallingPixels.m_count; ++i) {
    const FallingPixel& p = m_fallingPixels.m_data[i];
    target.PutPixel(TruncToInt(p.x) - sx, TruncToInt(p.y) - sy, useColor ? color : p.color);
  }
  for (i32 i = 0; i < m_fallingColumns.m_count; ++i) {
    const FallingColumn& c = *m_fallingColumns.m_data[i];
    const i32 x = TruncToInt(c.x) - sx;
    if (x < 0 || x >= target.width) continue;
    const i32 y = TruncToInt(c.y) - sy;
    for (i32 k = 0; k < c.pixels.m_count; ++k) {
      if (y - k < 0) break;
      target.PutPixel(x, y - k, useColor ? color : c.pixels.m_data[k]);
    }
  }
}

void Landscape::Draw(Surface& target, i32 sx, i32 sy) const {
  const i32 srcX = std::max(sx, 0);
  const i32 srcY = std::max(sy, 0);
  target.BlitRect(*this, srcX, srcY, target.width, target.height, srcX - sx, srcY - sy);
  for (i32 i = 0; i < m_fallingPixels.m_count; ++i) {
    const FallingPixel& p = m_fallingPixels.m_data[i];
    target.PutPixel(TruncToInt(p.x) - sx, TruncToInt(p.y) - sy, p.color);
  }
  // Grains glow and fade to nothing over their life.
  for (i32 i = 0; i < m_hazards.m_count; ++i) {
    const HazardZone& g = m_hazards.m_data[i];
    const float faded = g.fadeRate * g.age;
    const i32 f = faded >= 255.0f ? 0 : std::clamp(255 - TruncToInt(faded), 0, 255);
    const u16 color = GrainColor(g, f);
    const i32 x = TruncToInt(g.x) - sx;
    const i32 y = TruncToInt(g.y) - sy;
    target.AddPixel(x, y, color);
    target.AddPixel(x - 1, y, color);
    target.AddPixel(x + 1, y, color);
    target.AddPixel(x, y - 1, color);
    target.AddPixel(x, y + 1, color);
  }
  for (i32 i = 0; i < m_fallingColumns.m_count; ++i) {
    const FallingColumn& c = *m_fallingColumns.m_data[i];
    const i32 x = TruncToInt(c.x) - sx;
    if (x < 0 || x >= target.width) continue;
    const i32 y = TruncToInt(c.y) - sy;
    for (i32 k = 0; k < c.pixels.m_count && y - k >= 0; ++k) target.PutPixel(x, y - k, c.pixels.m_data[k]);
  }
}

// Sky everywhere, then land: rows below every visible top are land across
// the land's columns (a plain fill); only the rows between the highest and
// the lowest visible top are decided pixel by pixel.
void Landscape::DrawFlat(Surface& target, i32 sx, i32 sy) const {
  if (!target.pixels) return;
  target.FillRectNoClip(0, 0, target.width, target.height, kFlatSky, 255);
  i32 x0 = 0;
  i32 x1 = 0;
  VisibleColumns(m_tops.m_count, target.width, sx, 0, x0, x1);
  if (x0 < x1) {
    const i16* tops = m_tops.m_data;
    const i32 highest = *std::min_element(tops + x0, tops + x1);
    const i32 lowest = std::min<i32>(*std::max_element(tops + x0, tops + x1), height);
    target.FillRectNoClip(x0 - sx, lowest - sy, x1 - sx, height - sy, kFlatLand, 255);
    const i32 first = std::max(highest, sy);
    const i32 last = std::min(lowest, sy + static_cast<i32>(target.height));
    for (i32 y = first; y < last; ++y)
      FlatRow(target.pixels + static_cast<size_t>(y - sy) * target.width + (x0 - sx), tops + x0, x1 - x0,
              static_cast<i16>(y));
  }
  DrawFalling(target, sx, sy, true, kFlatLand);
}

void Landscape::DrawWireframe(Surface& target, i32 sx, i32 sy) const {
  target.Fill(0);
  i32 x0 = 0;
  i32 x1 = 0;
  VisibleColumns(m_tops.m_count, target.width, sx, 1, x0, x1);
  for (i32 x = x0; x + 1 < x1; ++x) {
    const i32 a = m_tops.m_data[x] - sy;
    const i32 b = m_tops.m_data[x + 1] - sy;
    target.DrawLine(x - sx, a, x + 1 - sx, b, kWireColor);
    target.DrawLine(x - sx, a + 1, x + 1 - sx, b + 1, kWireColor);
  }
  DrawFalling(target, sx, sy, true, kWireColor);
}

void Landscape::DrawOutline(Surface& target, i32 sx, i32 sy, u16 color) const {
  const u16 shadow = static_cast<u16>(~color);
  i32 x0 = 0;
  i32 x1 = 0;
  VisibleColumns(m_tops.m_count, target.width, sx, 1, x0, x1);
  for (i32 x = x0; x + 1 < x1; ++x) {
    const i32 a = m_tops.m_data[x] - sy;
    const i32 b = m_tops.m_data[x + 1] - sy;
    target.DrawLine(x - sx, a - 3, x + 1 - sx, b - 3, shadow);
    target.DrawLine(x - sx, a - 4, x + 1 - sx, b - 4, shadow);
    target.DrawLine(x - sx, a - 1, x + 1 - sx, b - 1, color);
    target.DrawLine(x - sx, a - 2, x + 1 - sx, b - 2, color);
  }
}
