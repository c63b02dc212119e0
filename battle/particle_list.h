// ParticleList: the base of every particle effect of a battle (sparks and
// debris, smoke, trails, flares, firework sparks, weather). Particles are
// stored by value in one flat array; the list moves them under gravity and
// wind, ages them and drops those that leave its area or outlive their life.
//
// Kinds derive from it and hook in through four virtual operations: OnAdd
// (a particle was appended), OnRemove (one is about to go; a kind frees the
// data it hung on the particle there), UpdateParticle (extra per-frame work)
// and Clear. A kind that hangs data on its particles calls Clear in its own
// destructor: by the time the base destructor runs, the kind's OnRemove is
// no longer reachable.
//
// Limits: a list never holds more than kParticleHardCap particles, whatever
// its max count says, so a burst asked for by bad content cannot stall a
// frame. Random draws come from the generator the caller passes (the battle's
// effect stream for visual effects), one draw per statement in a fixed order.
#pragma once

#include "engine/base/grow_array.h"
#include "engine/base/rect.h"
#include "platform/random.h"
#include "platform/types.h"

class Surface;

struct Particle {
  float x = 0.0f;   // world position
  float y = 0.0f;
  float vx = 0.0f;  // per second
  float vy = 0.0f;
  u16 color = 0;    // 5-6-5
  float age = 0.0f;   // seconds
  float life = 0.0f;  // seconds
  float extra = 0.0f;     // per kind (a burst: place in its angle range, 0..1)
  void* data = nullptr;   // a kind's own record, freed by its OnRemove
};

// Parameters of ParticleList::Burst.
struct BurstParams {
  float x = 0.0f;
  float y = 0.0f;
  i32 posJitter = 0;  // each particle lands within +-posJitter of (x, y)
  i32 count = 0;
  float minSpeed = 0.0f;
  float maxSpeed = 0.0f;
  float minLife = 0.0f;
  float maxLife = 0.0f;
  float minAngle = 0.0f;  // degrees
  float maxAngle = 0.0f;
  i32 r = 0;  // 8-bit colour
  i32 g = 0;
  i32 b = 0;
  i32 colorJitter = 0;
};

constexpr i32 kParticleHardCap = 16384;

class ParticleList {
 public:
  ParticleList();
  virtual ~ParticleList();
  ParticleList(const ParticleList&) = delete;
  ParticleList& operator=(const ParticleList&) = delete;

  // Called for a particle just appended. Base: Trim(0).
  virtual void OnAdd(Particle& particle);
  // Called before a particle goes. Base: nothing.
  virtual void OnRemove(Particle& particle);
  // Extra per-frame work; true removes the particle. Base: false.
  virtual bool UpdateParticle(Particle& particle, float dt);
  // OnRemove for every particle, then the array is freed.
  virtual void Clear();

  // Moves, ages and removes: wind (windX, windY) and gravity are
  // accelerations in pixels per second squared. The list's gravity itself
  // never changes.
  void Update(float dt, float windX, float windY);
  // keep > 0: only the newest `keep` particles stay; otherwise, with a max
  // count, the newest max count stay. Removing all is a Clear; the removed
  // get OnRemove first, the rest keep their order.
  void Trim(i32 keep);
  // OnRemove, then the particle goes: with ordered removal the ones behind
  // move down, otherwise the last takes its slot. index steps back by one
  // either way, so a forward loop continues with the right particle.
  void Remove(i32& index);
  // Appends {x, y, vx, vy, colour, age 0, life, extra, no data} and calls
  // OnAdd. False when the list is at its hard cap or memory runs out.
  bool AddParticle(float x, float y, float vx, float vy, u16 color, float life, float extra);
  // count particles from (x, y) in directions minAngle..maxAngle; see the
  // .cpp for the order of the draws. Stops early when a particle cannot be
  // added.
  void Burst(plat::Random& random, const BurstParams& params);
  // Each particle inside the target's border (1 .. size - 2) blends its
  // colour into its pixel, fading with age.
  void DrawAsPixels(Surface& target, i32 sx, i32 sy) const;

  i32 Count() const { return m_particles.m_count; }
  Particle& At(i32 index) { return m_particles.m_data[index]; }
  const Particle& At(i32 index) const { return m_particles.m_data[index]; }

  // Written directly by the owners (the stage build, the battle frame).
  GrowArray<Particle> m_particles;
  Rect m_area;             // particles leaving it are removed
  float m_gravity = 0.2f;  // pixels per second squared
  i32 m_maxCount = 0;      // 0: no limit but the hard cap
  bool m_orderedRemoval = false;
};
