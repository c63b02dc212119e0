// Rays and beams: a mask turned to the barrel's angle cuts the land and hits
// the tanks along it. A beam is one mask length; a ray repeats the mask step
// by step until it leaves the land.
#include <cmath>

#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/projectile.h"
#include "battle/tank.h"
#include "engine/base/math_tables.h"

namespace {

constexpr u16 kScratchFill = 0xFFFF;
constexpr float kBeamReachPerHitRadius = 1.2f;

}  // namespace

bool SegmentDistanceSquared(const Vec2& p, const Vec2& a, const Vec2& b, float& d2) {
  const float ex = b.x - a.x;
  const float ey = b.y - a.y;
  const float length2 = ex * ex + ey * ey;
  if (length2 < 0.01f) return false;
  const float t = ((p.x - a.x) * ex + (p.y - a.y) * ey) / length2;
  if (t < 0.0f || t > 1.0f) return false;
  const float fx = p.x - (a.x + t * ex);
  const float fy = p.y - (a.y + t * ey);
  d2 = fx * fx + fy * fy;
  return true;
}

void Battle::FireBeam(Projectile* shot, const Surface* mask, i32 x0, i32 y0, float pivotX, float pivotY, float angle,
                      float scale, bool repeat) {
  // Without a mask there is nothing to cut with and nothing to hit with.
  if (!shot || !mask || !mask->pixels || mask->width == 0 || mask->height == 0) return;
  const float w = static_cast<float>(mask->width);
  const float h = static_cast<float>(mask->height);
  const i32 d = TruncToInt(std::sqrt(w * w + h * h));
  if (m_beamScratch.width != d || m_beamScratch.height != d) {
    if (!m_beamScratch.Create(d, d)) return;
  }
  m_beamScratch.Fill(kScratchFill);
  const float c = SineTable::CosF(-angle);
  const float s = SineTable::SinF(-angle);
  m_beamScratch.BlitRotated(*mask, d / 2, d / 2, mask->width / 2, mask->height / 2, c, s, scale, 255, ColorKey);
  Landscape::MarkMaskOverhangs(m_beamScratch);

  // The corner that puts the mask's pivot, turned, on (x0, y0).
  const float px = pivotX - w * 0.5f;
  const float py = pivotY - h * 0.5f;
  float ox = static_cast<float>(x0 - d / 2) - (px * c - py * s);
  float oy = static_cast<float>(y0 - d / 2) - (px * s + py * c);
  const float dx = w * scale * c;
  const float dy = w * scale * s;
  const i32 halfWidth = mask->height / 2;

  GrowArray<Tank*> remaining;
  for (i32 i = 0; i < m_tanks.m_count; ++i)
    if (m_tanks.m_data[i]->m_playState == TankInPlay) remaining.Add(m_tanks.m_data[i]);

  if (!repeat) {
    m_landscape.CarveMask(m_beamScratch, TruncToInt(ox), TruncToInt(oy));
    BeamDamage(remaining, shot, x0, y0, TruncToInt(static_cast<float>(x0) + dx),
               TruncToInt(static_cast<float>(y0) + dy), halfWidth);
    return;
  }
  const float reach = w * scale;
  const float landW = static_cast<float>(m_landscape.Width());
  const float landH = static_cast<float>(m_landscape.Height());
  // The line the ray hurts along is held in floats, like the cut: each step
  // from a point cut to whole pixels drifted by the fraction it lost, so a
  // shallow ray held its muzzle's row (a step of 0.8 px down was 0 px) and
  // passed above a tank it had been aimed at straight across a wide land.
  float x = static_cast<float>(x0);
  float y = static_cast<float>(y0);
  while (x > -reach && x < landW + reach && y > -reach && y < landH + reach) {
    m_landscape.CarveMask(m_beamScratch, TruncToInt(ox), TruncToInt(oy));
    BeamDamage(remaining, shot, TruncToInt(x), TruncToInt(y), TruncToInt(x + dx), TruncToInt(y + dy), halfWidth);
    // A step shorter than a pixel would repeat nearly the same cut for ever.
    if (std::fabs(dx) < 1.0f && std::fabs(dy) < 1.0f) break;
    ox += dx;
    oy += dy;
    x += dx;
    y += dy;
  }
}

void Battle::BeamDamage(GrowArray<Tank*>& remaining, Projectile* shot, i32 x1, i32 y1, i32 x2, i32 y2,
                        i32 halfWidth) {
  if (!shot) return;
  const MatchState& match = m_settings.m_matchState;
  const float force = static_cast<float>(match.m_kickback) * match.m_matchPowerScale / 3.0f;
  const Vec2 a(static_cast<float>(x1), static_cast<float>(y1));
  const Vec2 b(static_cast<float>(x2), static_cast<float>(y2));
  for (i32 i = 0; i < remaining.m_count; ++i) {
    Tank* tank = remaining.m_data[i];
    if (tank == shot->m_owner) continue;
    float d2 = 0.0f;
    const float reach = static_cast<float>(halfWidth) + kBeamReachPerHitRadius * tank->m_hitRadius;
    if (!SegmentDistanceSquared(tank->GetCenterF(), a, b, d2) || d2 > reach * reach) continue;
    remaining.RemoveAt(i--, 1);  // a beam hits each tank once
    ShotHitsTank(*shot, *tank, force);
  }
}
