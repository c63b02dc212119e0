/*
 * Keeps and draws the sparks of the victory fireworks. OnAdd gives each new particle a heap
 * SparkTail at its place. UpdateParticle writes the spark's current place into that tail every
 * half second, and OnRemove frees it. Draw fades each spark by age over life, then adds its shape
 * and its tail points to the target.
 */
#include "battle/burst_spark_system.h"

#include <new>

#include "battle/float_to_int.h"
#include "engine/graphics/pixel565.h"
#include "engine/graphics/surface.h"

namespace {

constexpr float kSparkGravity = 0.5f;
constexpr float kTailInterval = 0.5f;

POINT PointOf(const Particle& p) {
  POINT point;
  point.x = TruncToInt(p.x);
  point.y = TruncToInt(p.y);
  return point;
}

}  // namespace

BurstSparkSystem::BurstSparkSystem() { m_gravity = kSparkGravity; }

BurstSparkSystem::~BurstSparkSystem() { BurstSparkSystem::Clear(); }

void BurstSparkSystem::OnAdd(Particle& particle) {
  // A failed allocation leaves data null. UpdateParticle then returns true and Draw skips the
  // spark.
  auto* tail = new (std::nothrow) SparkTail;
  if (tail) {
    const POINT here = PointOf(particle);
    for (POINT& point : tail->points) point = here;
  }
  particle.data = tail;
}

void BurstSparkSystem::OnRemove(Particle& particle) {
  delete static_cast<SparkTail*>(particle.data);
  particle.data = nullptr;
}

bool BurstSparkSystem::UpdateParticle(Particle& particle, float dt) {
  auto* tail = static_cast<SparkTail*>(particle.data);
  if (!tail) return true;
  tail->timer -= dt;
  if (tail->timer <= 0.0f) {
    tail->timer = kTailInterval;
    tail->points[tail->index] = PointOf(particle);
    // The index wraps from 3 to 0, so the oldest point is overwritten.
    tail->index = (tail->index + 1) % 4;
  }
  return false;
}

void BurstSparkSystem::Draw(Surface& target, i32 sx, i32 sy) const {
  for (i32 i = 0; i < Count(); ++i) {
    const Particle& p = At(i);
    const SparkTail* tail = TailOf(i);
    if (!tail) continue;
    i32 faded = 255;
    if (p.life > 0.0f) {
      const float f = p.age / p.life * 255.0f;
      // faded is 0 for an unset or non-number age and 255 for a spark with no positive life. The
      // blend weight (255 - faded) >> 2 runs from 63 at birth down to 0, and a result of 0 is
      // skipped.
      faded = !(f > 0.0f) ? 0 : (f >= 255.0f ? 255 : static_cast<i32>(f));
    }
    const u16 c = Blend565(0x0000, p.color, static_cast<u32>(255 - faded) >> 2);
    if (c == 0) continue;
    const i32 x = TruncToInt(p.x) - sx;
    const i32 y = TruncToInt(p.y) - sy;
    if ((i & 1) == 0) {
      target.AddPixel(x, y, c);
      target.AddPixel(x - 1, y, c);
      target.AddPixel(x + 1, y, c);
      target.AddPixel(x, y - 1, c);
      target.AddPixel(x, y + 1, c);
    } else {
      target.AddPixel(x, y, c);
      // The centre pixel is added twice, so odd sparks are brighter in their middle.
      target.AddPixel(x, y, c);
      target.AddPixel(x + 1, y, c);
      target.AddPixel(x, y + 1, c);
      target.AddPixel(x + 1, y + 1, c);
    }
    for (const POINT& point : tail->points) target.AddPixel(point.x - sx, point.y - sy, c);
  }
}
