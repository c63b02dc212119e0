#include "battle/particle_list.h"

#include <algorithm>
#include <cmath>

#include "battle/float_to_int.h"
#include "battle/random_draws.h"
#include "engine/base/math_tables.h"
#include "engine/graphics/surface.h"

namespace {

constexpr i32 kParticleGrowth = 128;

i32 ClampChannel(i32 v) { return std::clamp(v, 0, 255); }

// int(age / life x 255), kept to 0..255 (a life of 0 or less is faded out).
i32 FadeOf(float age, float life) {
  if (!(life > 0.0f)) return 255;
  const float f = age / life * 255.0f;
  if (!(f > 0.0f)) return 0;
  return f >= 255.0f ? 255 : static_cast<i32>(f);
}

}  // namespace

ParticleList::ParticleList() { m_particles.m_growBy = kParticleGrowth; }

ParticleList::~ParticleList() {
  // A kind's Clear has already run in its own destructor; this frees the
  // base's array (and any data a plain list never hangs on its particles).
  ParticleList::Clear();
}

void ParticleList::OnAdd(Particle&) { Trim(0); }

void ParticleList::OnRemove(Particle&) {}

bool ParticleList::UpdateParticle(Particle&, float) { return false; }

void ParticleList::Clear() {
  for (i32 i = 0; i < m_particles.m_count; ++i) OnRemove(m_particles.m_data[i]);
  m_particles.Free();
}

void ParticleList::Update(float dt, float windX, float windY) {
  const bool windy = windX != 0.0f || windY != 0.0f;
  const float wx = windX * dt;
  const float wy = windY * dt;
  const bool heavy = m_gravity != 0.0f;
  const float g = m_gravity * dt;
  for (i32 i = 0; i < m_particles.m_count; ++i) {
    Particle& p = m_particles.m_data[i];
    if (windy) {
      p.vx += wx;
      p.vy += wy;
    }
    if (heavy) p.vy += g;
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    p.age += dt;
    const i32 ix = TruncToInt(p.x);
    const i32 iy = TruncToInt(p.y);
    const bool outside = ix < m_area.left || iy < m_area.top || ix >= m_area.right || iy >= m_area.bottom;
    // Written as "not (age <= life)" so that a life without a value ends too.
    if (outside || !(p.age <= p.life) || UpdateParticle(p, dt)) Remove(i);
  }
}

void ParticleList::Trim(i32 keep) {
  const i32 count = m_particles.m_count;
  i32 drop = 0;
  if (keep > 0 && count > keep)
    drop = count - keep;
  else if (keep <= 0 && m_maxCount > 0 && count > m_maxCount)
    drop = count - m_maxCount;
  if (drop <= 0) return;
  if (drop >= count) {
    Clear();
    return;
  }
  for (i32 i = 0; i < drop; ++i) OnRemove(m_particles.m_data[i]);
  m_particles.RemoveAt(0, drop);
}

void ParticleList::Remove(i32& index) {
  if (index < 0 || index >= m_particles.m_count) return;
  OnRemove(m_particles.m_data[index]);
  if (m_orderedRemoval) {
    m_particles.RemoveAt(index, 1);
    --index;
  } else {
    m_particles.RemoveSwap(index);
  }
}

bool ParticleList::AddParticle(float x, float y, float vx, float vy, u16 color, float life, float extra) {
  if (m_particles.m_count >= kParticleHardCap) return false;
  const i32 slot = m_particles.AddSlot();
  if (slot < 0) return false;
  Particle& p = m_particles.m_data[slot];
  p = Particle{x, y, vx, vy, color, 0.0f, life, extra, nullptr};
  OnAdd(p);
  return true;
}

// Per particle, in this order: angle (only when the range is not empty),
// speed, cosine jitter, sine jitter, [red, green, blue with a colour jitter],
// [x, y with a position jitter], life.
void ParticleList::Burst(plat::Random& random, const BurstParams& b) {
  // Absurd angles are held to a range where the sums below cannot overflow.
  constexpr i32 kAngleLimit = 1 << 24;
  const i32 a0 = std::clamp(TruncToInt(b.minAngle), -kAngleLimit, kAngleLimit);
  const i32 span = std::clamp(TruncToInt(b.maxAngle), -kAngleLimit, kAngleLimit) - a0;
  for (i32 n = 0; n < b.count; ++n) {
    if (m_particles.m_count >= kParticleHardCap) return;
    i32 a = a0;
    if (span != 0) a = a0 + random.Next() % span;
    const float v = UnitDraw(random) * (b.maxSpeed - b.minSpeed) + b.minSpeed;
    const float c = SineTable::CosJitter(a, random);
    const float s = SineTable::SinJitter(a, random);
    i32 r = b.r;
    i32 g = b.g;
    i32 bl = b.b;
    if (b.colorJitter > 0) {
      const i32 j = std::min(b.colorJitter, 255);
      r += random.Next() % (2 * j) - j;
      g += random.Next() % (2 * j) - j;
      bl += random.Next() % (2 * j) - j;
    }
    r = ClampChannel(r);
    g = ClampChannel(g);
    bl = ClampChannel(bl);
    const u16 color = Pack565(static_cast<u32>(r) >> 3, static_cast<u32>(g) >> 2, static_cast<u32>(bl) >> 3);
    float px = b.x;
    float py = b.y;
    if (b.posJitter > 0) {
      const i32 p = std::min(b.posJitter, 1 << 20);
      px += static_cast<float>(random.Next() % (2 * p) - p);
      py += static_cast<float>(random.Next() % (2 * p) - p);
    }
    const float life = UnitDraw(random) * (b.maxLife - b.minLife) + b.minLife;
    const float extra = span != 0 ? static_cast<float>(a - a0) / static_cast<float>(span) : 0.0f;
    if (!AddParticle(px, py, v * c, v * s, color, life, extra)) return;
  }
}

void ParticleList::DrawAsPixels(Surface& target, i32 sx, i32 sy) const {
  const i32 maxX = target.width - 2;
  const i32 maxY = target.height - 2;
  for (i32 i = 0; i < m_particles.m_count; ++i) {
    const Particle& p = m_particles.m_data[i];
    const i32 x = TruncToInt(p.x) - sx;
    const i32 y = TruncToInt(p.y) - sy;
    if (x < 1 || x > maxX || y < 1 || y > maxY) continue;
    const i32 faded = FadeOf(p.age, p.life);
    target.BlendPixel(x, y, p.color, static_cast<u8>(255 - faded));
  }
}
