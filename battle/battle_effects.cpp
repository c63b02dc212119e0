// The battle's effects that reach beyond one particle list: shot trails, the
// victory fireworks and the bursts cut from a picture.
#include <algorithm>

#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/projectile.h"
#include "battle/random_draws.h"
#include "battle/weapon_def.h"
#include "engine/base/fast_math.h"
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

// How each trail type emits: particles per pixel flown (x 0.04), position
// jitter, particle speed as a share of the shot's, life, half the angle range.
struct TrailStyle {
  float rate;
  i32 jitter;
  float speedShare;
  float life;
  float halfAngle;
};
constexpr TrailStyle kTrailStyles[5] = {
    {50.0f, 1, 0.1f, 32.0f, 9.0f},  // 2
    {32.0f, 0, 0.1f, 25.0f, 7.0f},  // 3
    {15.0f, 0, 0.1f, 25.0f, 6.0f},  // 4
    {20.0f, 0, 0.1f, 20.0f, 5.0f},  // 5
    {40.0f, 0, 0.0f, 100.0f, 2.0f}, // 6: smoke that hangs in the air
};
constexpr i32 kFirstTrailType = 2;
constexpr float kTrailDensity = 0.04f;

}  // namespace

void Battle::EmitShotTrail(float dt, Projectile& shot, const WeaponDef& weapon) {
  if (!m_settings.m_trailsOn) return;
  if (shot.m_underground && weapon.Kind() != KindTracer) return;
  const i32 type = TruncToInt(weapon.trailType);
  if (type < kFirstTrailType || type >= kFirstTrailType + 5) return;
  const TrailStyle& style = kTrailStyles[type - kFirstTrailType];
  const float a = VectorAngle(shot.m_vel.x, shot.m_vel.y) - 180.0f;  // backwards
  const float v = ApproxDistance(shot.m_vel.x, shot.m_vel.y);
  const Vec2 p = shot.GetTailPoint();
  const i32 px = TruncToInt(p.x);
  const i32 py = TruncToInt(p.y);
  const Rect& area = m_trails.m_area;
  if (px < area.left || py < area.top || px >= area.right || py >= area.bottom) return;
  BurstParams burst;
  burst.x = p.x;
  burst.y = p.y;
  burst.posJitter = style.jitter;
  burst.count = std::min(shot.TakeWholeUnits(v * kTrailDensity * dt * style.rate), kMaxTrailParticles);
  burst.minSpeed = burst.maxSpeed = v * style.speedShare;
  burst.minLife = burst.maxLife = style.life;
  burst.minAngle = a - style.halfAngle;
  burst.maxAngle = a + style.halfAngle;
  m_trails.Burst(m_fxRandom, burst);
  m_trails.TrimToCap();
}

void Battle::ClearEffects() {
  m_trails.Clear();
  m_smoke.Clear();
  m_weather.Clear();
  m_effects.Clear();
  m_sparks.Clear();
  m_flares.Clear();
  m_floatingTexts.Clear();
}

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
