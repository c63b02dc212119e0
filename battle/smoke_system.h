// SmokeSystem: soft grey puffs that rise, grow, turn and fade, and the smoke
// sources that keep emitting them over a crater or a burning tank.
//
// The puffs are this list's particles, each carrying a SmokePuff; the sources
// are plain particles of a second list (position, life, extra = puffs per
// second). A source emits for its whole life, its puffs living longest while
// the source is at full strength, so smoke swells and dies away.
//
// Random draws come from the generator the caller passes (the battle's
// effect stream), one per statement in the order the comments give. Drawing
// draws nothing.
//
// Limits: the puff list keeps at most its max count (the stage build sets
// 400; never more than kMaxSmokePuffs) and the source list at most the
// source limit (20 in a battle; never more than kMaxSmokeSources). One call
// adds at most the max count of puffs, however large the rate or step.
#pragma once

#include "battle/particle_list.h"

class Surface;

constexpr i32 kMaxSmokePuffs = 2048;
constexpr i32 kMaxSmokeSources = 256;

// A puff's own state, owned by its particle.
struct SmokePuff {
  float size = 0.0f;    // pixels
  float growth = 0.0f;  // pixels per second
  float angle = 0.0f;   // degrees
  float spin = 0.0f;    // degrees per second
};

class SmokeSystem : public ParticleList {
 public:
  SmokeSystem();
  ~SmokeSystem() override;

  void OnAdd(Particle& particle) override;
  void OnRemove(Particle& particle) override;
  bool UpdateParticle(Particle& particle, float dt) override;
  // The sources' Clear, then the puffs'.
  void Clear() override;

  // The puff max count and the source limit, each held to its hard cap.
  void SetLimits(i32 maxPuffs, i32 maxSources);
  // A source at (x, y) emitting rate puffs per second for life seconds. The
  // source list takes this list's area; the oldest source goes when there
  // are too many.
  void AddSource(float x, float y, float rate, float life);
  // rate x dt more puffs (the fraction carried to the next call) at (x, y),
  // rising 2 to 3 pixels per second and living life +- spread seconds;
  // then the oldest puffs beyond the max count go.
  // Draws per puff: vy, life, size, growth, angle, spin.
  void EmitPuffs(plat::Random& random, float x, float y, float life, float spread, float rate, float dt);
  // count puffs flying out of (x, y) at up to speed on each axis.
  // Draws per puff: vx, vy, size, growth, angle, spin.
  void AddPuffBurst(plat::Random& random, float x, float y, float speed, float life, i32 count);
  // Ages the sources (no wind) and lets each emit for dt. The puffs
  // themselves move with ParticleList::Update.
  void Update(plat::Random& random, float dt);
  using ParticleList::Update;
  // Each puff as the puff bitmap turned by its angle, scaled to its size and
  // faded by its age; nothing without the bitmap.
  void Draw(Surface& target, i32 sx, i32 sy) const;

  const SmokePuff* PuffOf(i32 index) const { return static_cast<const SmokePuff*>(At(index).data); }

  ParticleList m_sources;
  const Surface* m_puffImage = nullptr;  // "gui\smoke.bmp", the image cache's
  float m_emitAccumulator = 0.0f;
  i32 m_sourceLimit = 10;

 private:
  // Appends a puff with its SmokePuff; false when either cannot be had.
  bool AddPuff(float x, float y, float vx, float vy, float life, const SmokePuff& puff);
};
