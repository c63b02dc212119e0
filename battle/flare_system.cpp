/*
 * Keeps the battle's flares as particles, each carrying a heap FlareInfo that AddFlare attaches
 * and OnRemove deletes. UpdateParticle changes a flare's value by its rate each step.
 * AddExplosionFlares builds one explosion's set of flares from the caller's generator and then
 * trims the list. Draw turns each flare into a fading disc, an additive bitmap or a whole-screen
 * colour, according to its type.
 */
#include "battle/flare_system.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "battle/float_to_int.h"
#include "battle/random_draws.h"
#include "engine/base/math_tables.h"
#include "engine/graphics/pixel565.h"
#include "engine/graphics/surface.h"

namespace {

// int(age / life x 255) within 0..255; a life of 0 or less counts as over.
i32 Progress(float age, float life) {
  // The negated test also sends a NaN life to 255, so a flare without a valid life is drawn as
  // finished.
  if (!(life > 0.0f)) return 255;
  const float f = age / life * 255.0f;
  // Example: age 1 and life 4 give 63.75, returned as 63. A NaN or negative ratio gives 0.
  if (!(f > 0.0f)) return 0;
  return f >= 255.0f ? 255 : static_cast<i32>(f);
}

// ceil(v) for the flare counts, 0 for nothing sensible, at most the cap.
i32 FlareCount(float v) {
  // The cap is checked before the cast, so a huge size cannot overflow. Example: a ring of size 5
  // asks for 2.5 flares, and the ceiling gives 3.
  if (!(v > 0.0f)) return 0;
  if (v >= static_cast<float>(kMaxFlaresPerExplosion)) return kMaxFlaresPerExplosion;
  return static_cast<i32>(std::ceil(v));
}

}  // namespace

FlareSystem::FlareSystem() { m_gravity = 0.0f; }

FlareSystem::~FlareSystem() { FlareSystem::Clear(); }

void FlareSystem::OnAdd(Particle&) {}

void FlareSystem::OnRemove(Particle& particle) {
  delete static_cast<FlareInfo*>(particle.data);
  particle.data = nullptr;
}

bool FlareSystem::UpdateParticle(Particle& particle, float dt) {
  auto* info = static_cast<FlareInfo*>(particle.data);
  if (!info) return true;
  // The value changes linearly. Example: a type-1 flash starts at 35 with rate -5, so it is at 15
  // after its 4 s life.
  info->value += info->rate * dt;
  return false;
}

bool FlareSystem::AddFlare(const Surface* bitmap, float x, float y, float vx, float vy, float value, float rate,
                           float life, i32 type, u16 color) {
  // With nothrow, a failed allocation returns false instead of throwing. If the list then refuses
  // the particle, the info is deleted so nothing leaks.
  auto* info = new (std::nothrow) FlareInfo{value, rate, bitmap, type};
  if (!info) return false;
  if (!AddParticle(x, y, vx, vy, color, life, 0.0f)) {
    delete info;
    return false;
  }
  // The info goes on the last particle, which relies on AddParticle having appended the new one.
  At(Count() - 1).data = info;
  return true;
}

void FlareSystem::AddExplosionFlares(plat::Random& random, const Surface* bitmap, float x, float y, float size,
                                     i32 type, u16 color) {
  if (!bitmap) return;
  // Sparkle rates are -value / life, so each sparkle's value reaches 0 exactly when its life ends.
  const float life = type == 1 ? 4.0f : 6.0f;
  if (type == 1) {
    AddFlare(bitmap, x, y, 0.0f, 0.0f, 35.0f, -5.0f, life, FlareBitmap, color);
  } else if (type == 2 || type == 4 || type == 3) {
    const bool cloud = type == 3;
    // A cloud gets 2 x size sparkles within 0.7 x size of the centre. A ring gets size / 2
    // sparkles at 0.5 to 0.8 x size. Example: size 20 gives 10 ring sparkles or 40 cloud ones.
    const i32 n = FlareCount(cloud ? 2.0f * size : size / 2.0f);
    for (i32 k = 0; k < n; ++k) {
      // The draws run in the order the header lists, so changing that order changes every
      // explosion made from the same seed.
      const i32 a = random.Next() % 360;
      const float c = SineTable::CosJitter(a, random);
      const float s = SineTable::SinJitter(a, random);
      float d;
      float value;
      if (cloud) {
        d = UnitDraw(random) * 0.7f * size;
        value = UnitDraw(random) * size / 4.0f + size / 4.0f;
      } else {
        d = UnitDraw(random) * 0.3f * size + 0.5f * size;
        value = UnitDraw(random) * size / 6.0f + size / 6.0f;
      }
      // Velocity is a tenth of the offset, so sparkles drift outward. Ring sparkles are white and
      // cloud ones take the explosion's colour. The loop stops at the first refused flare.
      if (!AddFlare(bitmap, x + c * d, y + s * d, 0.1f * c * d, 0.1f * s * d, value, -value / life, life, FlareBitmap,
                    cloud ? color : kPixelWhite))
        break;
    }
    if (!cloud) {
      // The ring's central glow has value 1.4 x size and shrinks to 0 over 12 s. Type 4 also adds
      // a 13 s screen flash that has no bitmap.
      const float value = 1.4f * size;
      AddFlare(bitmap, x, y, 0.0f, 0.0f, value, -value / 12.0f, 12.0f, FlareBitmap, color);
      if (type == 4) AddFlare(nullptr, x, y, 0.0f, 0.0f, 0.0f, 0.0f, 13.0f, FlareScreen, color);
    }
  }
  Trim(0);
}

void FlareSystem::Draw(Surface& target, i32 sx, i32 sy) const {
  for (i32 i = 0; i < Count(); ++i) {
    const Particle& p = At(i);
    const FlareInfo* info = InfoOf(i);
    if (!info) continue;
    const i32 x = TruncToInt(p.x) - sx;
    const i32 y = TruncToInt(p.y) - sy;
    switch (info->type) {
      case FlareDisc: {
        const i32 alpha = 255 - Progress(p.age, p.life);
        if (alpha > 0) target.FillCircle(x, y, TruncToInt(info->value), p.color, static_cast<u8>(alpha));
        break;
      }
      case FlareBitmap: {
        if (!info->bitmap) break;
        const i32 half = TruncToInt(info->value);
        const i32 side = TruncToInt(2.0f * info->value);
        // Skips a bitmap flare of no size, or one whose square lies wholly off the target.
        if (side <= 0 || x + half < 0 || y + half < 0 || x - half >= target.width || y - half >= target.height)
          break;
        target.BlitScaledAdd(*info->bitmap, x - half, y - half, side, side);
        break;
      }
      case FlareScreen: {
        // White towards the flare's colour over the first half, then the
        // colour towards black.
        const i32 a = Progress(p.age, p.life);
        // The weight passed to Blend565 stays within 0..63. Example: a = 64 gives (128) >> 2 = 32
        // toward the colour, and a = 192 gives 32 toward black.
        const u16 flash = a < 128 ? Blend565(kPixelWhite, p.color, static_cast<u32>(2 * a) >> 2)
                                  : Blend565(p.color, 0x0000, static_cast<u32>((a - 128) * 2) >> 2);
        // A flash that has blended to black adds nothing, so it is skipped.
        if (flash != 0) target.AddColor(flash);
        break;
      }
      default:
        break;
    }
  }
}

void DrawGlow(Surface& target, const Surface& bitmap, float x, float y, i32 sx, i32 sy, float scale) {
  const float s = static_cast<float>(bitmap.width) * scale;
  const i32 side = TruncToInt(s);
  if (side <= 0) return;
  // The side is the bitmap width times scale. Example: width 32 at scale 0.5 gives a 16-pixel
  // square whose corner sits 8 pixels up and left of the centre.
  target.BlitScaledAdd(bitmap, TruncToInt(x - s / 2.0f) - sx, TruncToInt(y - s / 2.0f) - sy, side, side);
}
