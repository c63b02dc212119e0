/*
 * Keeps puffs as particles of the inherited list, each owning a heap SmokePuff that OnRemove
 * frees, and sources as particles of a second list whose extra field carries the emission rate.
 * Update ages the sources and, for each, calls EmitPuffs with a puff life taken from an envelope
 * over the source's age. EmitPuffs and AddPuffBurst take draws from the caller's generator in a
 * fixed order per puff, then call Trim(0) on the list. Draw only reads the puffs, turning, scaling
 * and fading each by its own state and age.
 */
#include "battle/smoke_system.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "battle/envelope.h"
#include "battle/float_to_int.h"
#include "battle/random_draws.h"
#include "engine/base/math_tables.h"
#include "engine/graphics/pixel565.h"
#include "engine/graphics/surface.h"

namespace {

// Stored into the inherited m_gravity by the constructor; the source list gets 0 in AddSource
// instead.
constexpr float kPuffGravity = -0.1f;
constexpr i32 kDefaultMaxPuffs = 128;
// Puffs reach this opacity at full strength.
constexpr float kPuffOpacity = 200.0f;

}  // namespace

SmokeSystem::SmokeSystem() {
  m_gravity = kPuffGravity;
  m_maxCount = kDefaultMaxPuffs;
}

// Qualified so this class's Clear runs, emptying the source list as well as the puffs.
SmokeSystem::~SmokeSystem() { SmokeSystem::Clear(); }

void SmokeSystem::OnAdd(Particle&) {}

void SmokeSystem::OnRemove(Particle& particle) {
  // Frees the copy AddPuff attached; nulling data keeps a second call from freeing it again.
  delete static_cast<SmokePuff*>(particle.data);
  particle.data = nullptr;
}

bool SmokeSystem::UpdateParticle(Particle& particle, float dt) {
  auto* puff = static_cast<SmokePuff*>(particle.data);
  if (!puff) return true;
  // Linear in dt: growth 0.5 over a dt of 2 adds 1 pixel to the size.
  puff->size += puff->growth * dt;
  puff->angle += puff->spin * dt;
  return false;
}

void SmokeSystem::Clear() {
  m_sources.Clear();
  ParticleList::Clear();
}

void SmokeSystem::SetLimits(i32 maxPuffs, i32 maxSources) {
  m_maxCount = std::clamp(maxPuffs, 0, kMaxSmokePuffs);
  m_sourceLimit = std::clamp(maxSources, 0, kMaxSmokeSources);
}

void SmokeSystem::AddSource(float x, float y, float rate, float life) {
  m_sources.m_area = m_area;
  m_sources.m_gravity = 0.0f;
  // A source limit of 0 from SetLimits falls back to kMaxSmokeSources rather than allowing none.
  m_sources.m_maxCount = m_sourceLimit > 0 ? m_sourceLimit : kMaxSmokeSources;
  // The rate rides in the last argument and comes back as source.extra in Update.
  m_sources.AddParticle(x, y, 0.0f, 0.0f, 0, life, rate);
}

bool SmokeSystem::AddPuff(float x, float y, float vx, float vy, float life, const SmokePuff& puff) {
  // The puff copy is made first, so a failed allocation adds no particle at all.
  auto* data = new (std::nothrow) SmokePuff(puff);
  if (!data) return false;
  if (!AddParticle(x, y, vx, vy, 0, life, 0.0f)) {
    delete data;
    return false;
  }
  // Relies on AddParticle having appended the new particle at the end.
  At(Count() - 1).data = data;
  return true;
}

void SmokeSystem::EmitPuffs(plat::Random& random, float x, float y, float life, float spread, float rate,
                            float dt) {
  m_emitAccumulator += rate * dt;
  // A step or rate from nowhere must not pour out puffs that Trim would
  // throw away at once: one call never emits more than the list keeps.
  const float most = static_cast<float>(m_maxCount > 0 ? m_maxCount : kMaxSmokePuffs) + 1.0f;
  // The negated test also catches NaN, which compares false: with max count 400, most is 401, so a
  // huge accumulator drops to 401 and a NaN resets to 0.
  if (!(m_emitAccumulator < most)) m_emitAccumulator = std::isnan(m_emitAccumulator) ? 0.0f : most;
  // Strictly above 1: rate 10 and dt 0.25 add 2.5, emit two puffs and carry 0.5 to the next call.
  while (m_emitAccumulator > 1.0f) {
    SmokePuff puff;
    const float vy = UnitDraw(random) - 3.0f;
    // U x 2 x spread - spread spans -spread to +spread around life.
    const float puffLife = life + UnitDraw(random) * 2.0f * spread - spread;
    puff.size = UnitDraw(random) * 3.0f + 8.0f;
    puff.growth = UnitDraw(random) * 0.2f + 0.5f;
    puff.angle = UnitDraw(random) * 360.0f;
    puff.spin = UnitDraw(random) * 14.0f - 7.0f;
    m_emitAccumulator -= 1.0f;
    // On a failed add the loop stops, leaving the rest of the accumulator for a later call.
    if (!AddPuff(x, y, 0.0f, vy, puffLife, puff)) break;
  }
  Trim(0);
}

void SmokeSystem::AddPuffBurst(plat::Random& random, float x, float y, float speed, float life, i32 count) {
  // A max count of 0 caps the burst at kMaxSmokePuffs instead.
  count = std::min(count, m_maxCount > 0 ? m_maxCount : kMaxSmokePuffs);
  for (i32 n = 0; n < count; ++n) {
    SmokePuff puff;
    const float vx = UnitDraw(random) * 2.0f * speed - speed;
    const float vy = UnitDraw(random) * 2.0f * speed - speed;
    puff.size = UnitDraw(random) * 5.0f + 10.0f;
    puff.growth = UnitDraw(random) * 0.2f + 0.4f;
    puff.angle = UnitDraw(random) * 360.0f;
    puff.spin = UnitDraw(random) * 14.0f - 7.0f;
    if (!AddPuff(x, y, vx, vy, life, puff)) break;
  }
  Trim(0);
}

void SmokeSystem::Update(plat::Random& random, float dt) {
  m_sources.Update(dt, 0.0f, 0.0f);
  for (i32 i = 0; i < m_sources.Count(); ++i) {
    const Particle& source = m_sources.At(i);
    const float life = source.life;
    // For a source of life 8 the breakpoints are 0, 2, 6 and 8; the factor times 32 becomes the
    // puffs' base life, with a spread of 2 seconds.
    const float e = Envelope(source.age, 0.0f, life / 4.0f, life - life / 4.0f, life);
    EmitPuffs(random, source.x, source.y, e * 32.0f, 2.0f, source.extra, dt);
  }
}

void SmokeSystem::Draw(Surface& target, i32 sx, i32 sy) const {
  const Surface* image = m_puffImage;
  if (!image || !image->pixels || image->width == 0) return;
  const float w = static_cast<float>(image->width);
  const i32 pivotX = image->width / 2;
  const i32 pivotY = image->height / 2;
  for (i32 i = 0; i < Count(); ++i) {
    const Particle& p = At(i);
    const SmokePuff* puff = PuffOf(i);
    // Skipping a life of 0 or less keeps t from dividing by zero.
    if (!puff || !(p.life > 0.0f)) continue;
    const float t = p.age / p.life;
    // Fade breakpoints at 0.2 and 0.3 of the life, scaled to at most 200.
    const i32 alpha = TruncToInt(Envelope(p.age, 0.0f, 0.2f * p.life, 0.3f * p.life, p.life) * kPuffOpacity);
    float size = puff->size;
    // Past 60% of the life the size shrinks linearly to 0 at the end: t = 0.8 gives a factor of
    // 0.5.
    if (t > 0.6f) size *= 1.0f - (t - 0.6f) * 2.5f;
    if (alpha <= 0 || !(size > 0.0f)) continue;
    // size / w makes the bitmap's width equal the puff size; alpha is held to 255 before the u8
    // cast.
    target.BlitRotated(*image, TruncToInt(p.x) - sx, TruncToInt(p.y) - sy, pivotX, pivotY, SineTable::CosF(puff->angle),
                       SineTable::SinF(puff->angle), size / w, static_cast<u8>(std::min(alpha, 255)), ColorKey);
  }
}
