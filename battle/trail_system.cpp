/*
 * Implements the trail list's cap and its drawing. The constructor sets gravity to 0, OnAdd leaves
 * trimming to TrimToCap, and Draw walks every particle. For each one it picks a ramp pixel by age
 * (column) and by the particle's extra value (row), fades it by its share of life, and plots
 * either a five-pixel cross or a filled disc.
 */
#include "battle/trail_system.h"

#include <algorithm>

#include "battle/float_to_int.h"
#include "engine/graphics/surface.h"

namespace {

// Ramp columns and rows as the rule computes them, held inside the ramp.
i32 RampIndex(float v, i32 size) { return std::clamp(TruncToInt(v), 0, size - 1); }

// Opacity: full over the first 30 % of the life, then falling to 0 at its end.
i32 TrailAlpha(float t) {
  if (t <= 0.3f) return 255;
  // 364.2857 brings the fall from t 0.3 to t 1.0 to 255. For example, t 0.65 gives 0.35 * 364.2857
  // ≈ 127.5, truncated to 127, so the opacity is 128; at t 1.0 it is 0.
  return std::clamp(255 - TruncToInt((t - 0.3f) * 364.2857f), 0, 255);
}

}  // namespace

TrailSystem::TrailSystem() { m_gravity = 0.0f; }

TrailSystem::~TrailSystem() { TrailSystem::Clear(); }

void TrailSystem::OnAdd(Particle&) {}

void TrailSystem::TrimToCap() {
  // Nothing happens up to 4096 particles. Past that, the list is trimmed to 4096 - 256 = 3840, so
  // the next 256 particles can arrive without another trim.
  if (Count() > kMaxTrailParticles) Trim(kMaxTrailParticles - kTrailTrimStep);
}

void TrailSystem::Draw(Surface& target, i32 sx, i32 sy, float size) const {
  const Surface* ramp = m_ramp;
  // Every colour comes from ramp->pixels[row * rw + column], so a missing or empty ramp draws
  // nothing at all.
  if (!ramp || !ramp->pixels || ramp->width == 0 || ramp->height == 0) return;
  const i32 rw = ramp->width;
  const i32 rh = ramp->height;
  const i32 width = target.width;
  const i32 height = target.height;
  for (i32 i = 0; i < Count(); ++i) {
    const Particle& p = At(i);
    const i32 py = TruncToInt(p.y) - sy;
    // The negated test also skips a NaN or zero life, which would make age / life meaningless just
    // below.
    if (py < m_firstVisibleRow || !(p.life > 0.0f)) continue;
    const i32 px = TruncToInt(p.x) - sx;
    const float t = p.age / p.life;
    const i32 alpha = TrailAlpha(t);
    if (alpha <= 0) continue;
    // For example, a ramp 8 rows high and extra 0.5 give 7 * 0.5 = 3.5, which truncates to row 3.
    // An extra outside 0..1 is clamped to the first or last row.
    const i32 row = RampIndex(static_cast<float>(rh - 1) * p.extra, rh);
    if (p.life > 40.0f) {
      // The one-pixel margin keeps a cross at px -1 or px width, whose arm still lands on screen.
      if (px < -1 || px > width || py > height) continue;
      // This works out to age * 0.5 * (rw - 1), so the column crosses the ramp in 2 seconds: age 1
      // is halfway, and from age 2 on it is the last column.
      const float columnAt = p.age < 2.0f ? p.age * 0.1f * static_cast<float>(rw - 1) * 5.0f : static_cast<float>(rw - 1);
      const u16 color = ramp->pixels[row * rw + RampIndex(columnAt, rw)];
      const u8 a = static_cast<u8>(alpha);
      target.PutPixelAlpha(px, py, color, a);
      target.PutPixelAlpha(px - 1, py, color, a);
      target.PutPixelAlpha(px + 1, py, color, a);
      target.PutPixelAlpha(px, py - 1, color, a);
      target.PutPixelAlpha(px, py + 1, color, a);
      continue;
    }
    // Short-lived particles reach the last column at a fifth of their life.
    const float columnAt = t < 0.2f ? t * static_cast<float>(rw - 1) * 5.0f : static_cast<float>(rw - 1);
    const u16 color = ramp->pixels[row * rw + RampIndex(columnAt, rw)];
    // At size 1 the radius grows from 3 at t 0 to trunc(9.75) = 9 at t 0.75.
    i32 radius = TruncToInt((t * 9.0f + 3.0f) * size);
    // Past t 0.75 the disc shrinks to nothing. At t 0.875, trunc(10.875) = 10 is scaled by 0.5 to
    // 5; at t 1.0 it becomes 0.
    if (t > 0.75f) radius = TruncToInt(static_cast<float>(radius) * (1.0f - (t - 0.75f) * 4.0f));
    if (radius < 0 || px + radius < 0 || px - radius >= width || py - radius >= height) continue;
    target.FillCircle(px, py, radius, color, static_cast<u8>(alpha));
  }
}
