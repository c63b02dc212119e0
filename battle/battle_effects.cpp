// The battle's effects that reach beyond one particle list: the victory
// fireworks and the bursts cut from a picture.
#include <algorithm>

#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/random_draws.h"
#include "engine/base/vec2.h"

namespace {

constexpr const char* kBurstShapes[8] = {
    "bursts\\circle.bmp", "bursts\\delta.bmp", "bursts\\pentagon.bmp", "bursts\\hexagon.bmp",
    "bursts\\octagon.bmp", "bursts\\star1.bmp",  "bursts\\star2.bmp",    "bursts\\ring.bmp",
};
// Game seconds per update-scale unit before the first burst, and the most
// between two bursts.
constexpr float kFirstBurstDelay = 6.0f;
constexpr float kBurstInterval = 3.0f;
constexpr float kBurstMaxSpeed = 4.0f;
constexpr float kBurstLife = 14.0f;
// The sparks drift with this share of the wind.
constexpr float kSparkWindShare = 0.7f;
// One burst never adds more particles than this, however large the shape.
constexpr i32 kMaxBurstPixels = 4096;

}  // namespace

// Draws, in this order: the next delay, x, y (none when the land there has no
// height), the shape, the sound; then the burst's own draws.
void Battle::UpdateFireworks(float dt, Surface* target) {
  const float updateScale = m_settings.m_matchState.m_updateScale;
  if (!m_fireworksStarted) {
    m_fireworksStarted = true;
    m_fireworksTimer = updateScale * kFirstBurstDelay;
  }
  m_fireworksTimer -= dt;
  if (m_fireworksTimer < 0.0f) {
    m_fireworksTimer = UnitDraw(m_fxRandom) * kBurstInterval * updateScale;
    const i32 scrollX = TruncToInt(m_cameraX);
    const i32 x = scrollX + (m_screenWidth > 0 ? m_fxRandom.Next() % m_screenWidth : 0);
    const i32 ground = m_landscape.GetHeight(x);
    const i32 y = ground > 0 ? m_fxRandom.Next() % ground : 0;
    const i32 shape = m_fxRandom.Next() % 8;
    const bool even = (m_fxRandom.Next() & 1) == 0;
    m_host->PlaySound(even ? "Slapthunder1.wav" : "Slapthunder2.wav", false);
    Surface* picture = nullptr;
    if (m_host->AcquireImage(kBurstShapes[shape], &picture) && picture)
      BurstFromBitmap(m_sparks, *picture, static_cast<float>(x), static_cast<float>(y), 0.0f, kBurstMaxSpeed,
                      kBurstLife);
  }
  if (!m_settings.m_particlesOn) return;
  m_sparks.Update(dt, kSparkWindShare * m_windVector.x, kSparkWindShare * m_windVector.y);
  m_landscape.RemoveParticlesInLand(m_sparks);
  if (target) m_sparks.Draw(*target, TruncToInt(m_cameraX), TruncToInt(m_cameraY));
}

void Battle::BurstFromBitmap(ParticleList& list, const Surface& shape, float x, float y, float minSpeed, float maxSpeed,
                             float life) {
  if (!shape.pixels) return;
  const i32 w = shape.width;
  const i32 h = shape.height;
  i32 added = 0;
  for (i32 r = 0; r < h; ++r)
    for (i32 c = 0; c < w; ++c) {
      const u16 color = shape.pixels[r * w + c];
      if (color == 0) continue;
      if (added++ >= kMaxBurstPixels) return;
      const i32 jx = m_fxRandom.Next() % 2;
      const i32 jy = m_fxRandom.Next() % 2;
      Vec2 direction(static_cast<float>(c - w / 2 + jx), static_cast<float>(r - h / 2 + jy));
      direction.Normalize();  // (0, 0) stays (0, 0): FastInvSqrt(0) is finite
      const float speed = UnitDraw(m_fxRandom) * (maxSpeed - minSpeed) + minSpeed;
      const i32 px = m_fxRandom.Next() % 2;
      const i32 py = m_fxRandom.Next() % 2;
      if (!list.AddParticle(x - static_cast<float>(w / 2 - c - px), y - static_cast<float>(h / 2 - r - py),
                            direction.x * speed, direction.y * speed, color, life, 0.0f))
        return;
    }
}

void Battle::ClearFloatingSprites() {
  for (i32 i = 0; i < m_explosionSprites.m_count; ++i) delete m_explosionSprites.m_data[i];
  m_explosionSprites.Free();
}
