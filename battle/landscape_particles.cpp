// What the land does to particles: they vanish into it, stray from its
// surface, or slide along it.
#include "battle/float_to_int.h"
#include "battle/landscape.h"
#include "battle/particle_list.h"
#include "engine/base/fast_math.h"

// Rows grow downwards, so a particle whose truncated row is at or below the ground row of its
// column is inside the land and is removed.
void Landscape::RemoveParticlesInLand(ParticleList& list) const {
  if (width < 1) return;
  for (i32 i = 0; i < list.Count(); ++i) {
    const Particle& p = list.At(i);
    if (TruncToInt(p.y) >= GetHeight(TruncToInt(p.x))) list.Remove(i);
  }
}

// The int argument is not used; the band is one thirtieth of the land height, e.g. 240 rows gives
// 8, so a particle more than 8 rows above or below the surface is removed.
void Landscape::RemoveParticlesAwayFromSurface(ParticleList& list, i32) const {
  if (width < 1) return;
  const i32 reach = height / 30;
  for (i32 i = 0; i < list.Count(); ++i) {
    const Particle& p = list.At(i);
    const i32 gap = GetHeight(TruncToInt(p.x)) - TruncToInt(p.y);
    if (gap > reach || -gap > reach) list.Remove(i);
  }
}

// A particle at or below the ground is set onto the surface and turned along whichever tangent of
// the normal points more along its motion, its speed scaled by keep.
void Landscape::SlideParticlesOnLand(ParticleList& list, float keep) const {
  if (width < 1) return;
  for (i32 i = 0; i < list.Count(); ++i) {
    Particle& p = list.At(i);
    const i32 x = TruncToInt(p.x);
    const i32 ground = GetHeight(x);
    if (TruncToInt(p.y) < ground) continue;
    const Vec2 n = GetNormal(x);
    const Vec2 t1(n.y, -n.x);
    const Vec2 t2(-n.y, n.x);
    Vec2 v = t1.x * p.vx + t1.y * p.vy > 0.0f ? t1 : t2;
    v.SetLength(ApproxDistance(p.vx, p.vy) * keep);
    p.vx = v.x;
    p.vy = v.y;
    p.x = static_cast<float>(x);
    p.y = static_cast<float>(ground);
  }
}
