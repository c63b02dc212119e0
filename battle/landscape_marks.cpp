// Marks an explosion leaves on the land: scorched rings and radiation grains.
#include <algorithm>
#include <cmath>

#include "battle/float_to_int.h"
#include "battle/landscape.h"
#include "battle/random_draws.h"
#include "engine/base/math_tables.h"

namespace {

constexpr u16 kScorchColor = 0x1082;
// Rings beyond this radius would only scorch empty sky on any land the game
// makes; the cap keeps a damaged weapon table from stalling a frame.
constexpr i32 kMaxScorchRadius = 2048;
}  // namespace

void Landscape::TintLandPixel(i32 x, i32 y, u16 color, i32 alpha) {
  if (x < 0 || x >= width || y < m_tops.m_data[x] || y >= height) return;
  u16& p = pixels[static_cast<size_t>(y) * width + x];
  p = Blend565(p, color, WeightFromAlpha(static_cast<u32>(alpha)));
}

// A midpoint circle; each step's eight points come in two groups of four,
// each drawn when its draw falls below the chance (group 1 first).
void Landscape::ScorchRing(i32 cx, i32 cy, i32 r, i32 alpha, i32 chance) {
  i32 x = 0;
  i32 y = r;
  i32 d = 1 - r;
  while (x <= y) {
    if (m_fxRandom.Next() % 100 < chance) {
      TintLandPixel(cx + x, cy + y, kScorchColor, alpha);
      TintLandPixel(cx - x, cy + y, kScorchColor, alpha);
      TintLandPixel(cx + x, cy - y, kScorchColor, alpha);
      TintLandPixel(cx - x, cy - y, kScorchColor, alpha);
    }
    if (m_fxRandom.Next() % 100 < chance) {
      TintLandPixel(cx + y, cy + x, kScorchColor, alpha);
      TintLandPixel(cx - y, cy + x, kScorchColor, alpha);
      TintLandPixel(cx + y, cy - x, kScorchColor, alpha);
      TintLandPixel(cx - y, cy - x, kScorchColor, alpha);
    }
    ++x;
    if (d < 0) {
      d += 2 * x + 1;
    } else {
      --y;
      d += 2 * (x - y) + 1;
    }
  }
}

void Landscape::Scorch(i32 cx, i32 cy, i32 innerRadius, i32 outerRadius, i32 chancePercent) {
  if (width < 1 || m_tops.m_count != width) return;
  cx = std::clamp(cx, -kLandCoordinateLimit, kLandCoordinateLimit);
  cy = std::clamp(cy, -kLandCoordinateLimit, kLandCoordinateLimit);
  const i32 inner = std::clamp(innerRadius, 0, kMaxScorchRadius);
  const i32 outer = std::clamp(outerRadius, 0, kMaxScorchRadius);
  for (i32 r = inner; r <= outer; ++r) {
    const i32 alpha = outer == inner ? 255 : 255 - (r - inner) * 255 / (outer - inner);
    ScorchRing(cx, cy, r, alpha, chancePercent);
  }
}

// Draws per grain: angle, cosine jitter, sine jitter, distance, speed.
void Landscape::Irradiate(i32 cx, i32 cy, i32 radius, float density, float damageRate, float life, i32 maxRed,
                          i32 maxGreen, i32 maxBlue, Tank* owner, u16 weaponId) {
  // A grain without a life would fade at an infinite rate.
  if (!(life > 0.0f) || !std::isfinite(life) || radius < 0) return;
  const float wanted = static_cast<float>(radius) * static_cast<float>(radius) * 3.14f * density;
  const i32 n = std::min(TruncToInt(wanted), kMaxGrainsPerCall);
  const float r = static_cast<float>(radius);
  const float fx = static_cast<float>(cx);
  const float fy = static_cast<float>(cy);
  for (i32 i = 0; i < n; ++i) {
    if (m_hazards.m_count >= kMaxHazards) return;
    const i32 angle = m_random.Next() % 360;
    const float c = SineTable::CosJitter(angle, m_random);
    const float s = SineTable::SinJitter(angle, m_random);
    const float d = UnitDraw(m_random) * r;
    const float v = UnitDraw(m_random) * 8.0f + 2.0f;
    const i32 slot = m_hazards.AddSlot();
    if (slot < 0) return;
    HazardZone& g = m_hazards.m_data[slot];
    g = HazardZone{};
    g.life = life;
    g.fadeRate = 255.0f / life;
    g.damageRate = damageRate;
    g.x = fx + d * c;
    g.y = fy + d * s;
    g.vx = v * c;
    g.vy = v * s;
    g.maxRed = static_cast<u8>(std::clamp(maxRed, 0, 255));
    g.maxGreen = static_cast<u8>(std::clamp(maxGreen, 0, 255));
    g.maxBlue = static_cast<u8>(std::clamp(maxBlue, 0, 255));
    g.owner = owner;
    g.weaponId = weaponId;
  }
}
