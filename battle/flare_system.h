// FlareSystem: light. Explosion flares and muzzle flashes (a bitmap added to
// the picture, growing or shrinking), fading discs, and whole-screen flashes
// that go from white through the explosion's colour to nothing.
//
// Each particle carries a FlareInfo. The flare bitmaps are additive: black
// adds nothing. They belong to the image cache, never to the list.
//
// Random draws (AddExplosionFlares) come from the generator the caller
// passes, one per statement in the order the comments give.
//
// Limits: one explosion adds at most kMaxFlaresPerExplosion flares, so that
// a large radius in the content cannot fill the frame with bitmap adds.
#pragma once

#include "battle/particle_list.h"

class Surface;

constexpr i32 kMaxFlaresPerExplosion = 64;

enum FlareType : i32 {
  FlareDisc = 0,    // a filled circle of radius value, fading over its life
  FlareBitmap = 1,  // the bitmap added at 2 x value square
  FlareHidden = 2,  // not drawn
  FlareScreen = 3,  // a colour added to the whole target
};

// A flare's own state, owned by its particle.
struct FlareInfo {
  float value = 0.0f;  // radius or half size, pixels
  float rate = 0.0f;   // change of value per second
  const Surface* bitmap = nullptr;
  i32 type = FlareDisc;
};

class FlareSystem : public ParticleList {
 public:
  FlareSystem();
  ~FlareSystem() override;

  void OnAdd(Particle& particle) override;
  void OnRemove(Particle& particle) override;
  bool UpdateParticle(Particle& particle, float dt) override;

  // One flare; false when it cannot be added.
  bool AddFlare(const Surface* bitmap, float x, float y, float vx, float vy, float value, float rate, float life,
                i32 type, u16 color);
  // The flares of one explosion of this size and flare type (1 one flash;
  // 2 and 4 a ring of sparkles and a central glow, 4 with a screen flash;
  // 3 a cloud of glows). Nothing without a bitmap.
  // Draws per sparkle: direction, its cosine jitter, its sine jitter,
  // distance, value.
  void AddExplosionFlares(plat::Random& random, const Surface* bitmap, float x, float y, float size, i32 type,
                          u16 color);
  void Draw(Surface& target, i32 sx, i32 sy) const;

  const FlareInfo* InfoOf(i32 index) const { return static_cast<const FlareInfo*>(At(index).data); }
};

// The bitmap scaled by `scale` and added with its centre at (x, y) less the
// scroll: a glow behind a shot's tail.
void DrawGlow(Surface& target, const Surface& bitmap, float x, float y, i32 sx, i32 sy, float scale);
