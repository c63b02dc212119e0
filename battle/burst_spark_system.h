// BurstSparkSystem: the sparks of the victory fireworks. Each spark falls
// under a heavier gravity (0.5) and leaves a tail of the four places it was
// at, half a second apart; sparks fade to black over their life and are added
// to the picture (light, not paint).
//
// Each particle carries a SparkTail. A spark whose tail cannot be allocated
// is dropped at its next update and never drawn.
#pragma once

#include "battle/particle_list.h"

class Surface;

// Where a spark was: point[index] is overwritten next, every 0.5 s.
struct SparkTail {
  i32 index = 0;
  float timer = 0.5f;
  POINT points[4] = {};
};

class BurstSparkSystem : public ParticleList {
 public:
  BurstSparkSystem();
  ~BurstSparkSystem() override;

  // A new tail with all four points at the spark's place (no trimming).
  void OnAdd(Particle& particle) override;
  void OnRemove(Particle& particle) override;
  bool UpdateParticle(Particle& particle, float dt) override;

  // Even sparks as a five-pixel cross, odd ones as a 2 x 2 square, each tail
  // point as one pixel.
  void Draw(Surface& target, i32 sx, i32 sy) const;

  const SparkTail* TailOf(i32 index) const { return static_cast<const SparkTail*>(At(index).data); }
};
