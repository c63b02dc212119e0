// TrailSystem: the exhaust and smoke trails behind shots in flight. Each
// particle is coloured from a ramp picture: the column follows its age (hot
// on the left, smoke on the right), the row its place in the emitter's angle
// range (particle extra, 0..1). Short-lived particles draw as growing, then
// shrinking discs; long-lived ones (life above 40 s) as five-pixel crosses.
//
// The battle emits into it from each shot (Battle::EmitShotTrail). Gravity is
// 0; the frame updates it with the wind.
//
// Limits: the list keeps at most kMaxTrailParticles; when it grows past that
// the oldest kTrailTrimStep go in one step (a trimmed tail, rather than a
// trail that stops following its shot).
#pragma once

#include "battle/particle_list.h"

class Surface;

constexpr i32 kMaxTrailParticles = 4096;
constexpr i32 kTrailTrimStep = 256;

class TrailSystem : public ParticleList {
 public:
  TrailSystem();
  ~TrailSystem() override;

  // No trimming per particle: TrimToCap runs once per emission.
  void OnAdd(Particle& particle) override;

  void SetColorRamp(const Surface* ramp) { m_ramp = ramp; }
  // Drops the oldest particles in one step when the list is over its cap.
  void TrimToCap();
  // size scales the discs (the match's trail size). Nothing without a ramp.
  void Draw(Surface& target, i32 sx, i32 sy, float size) const;

  const Surface* m_ramp = nullptr;  // "gui\rocket plume.bmp", the image cache's
  i32 m_firstVisibleRow = 1;        // screen rows above it are not drawn
};
