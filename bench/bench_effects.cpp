// The battle's effect lists at their caps, drawn as one busy frame: 400 smoke
// puffs, a full trail list (a mix of exhaust discs and hanging smoke), the
// flares of three explosions (types 2, 3 and 4, the last with its screen
// flash), 600 firework sparks, 2000 debris pixels and 20 blast rings. Time
// per iteration is the time per frame; the update of every list is measured
// on its own (with dt 0, so the state stays as built).
#include <benchmark/benchmark.h>

#include "battle/burst_spark_system.h"
#include "battle/flare_system.h"
#include "battle/floating_text_list.h"
#include "battle/particle_list.h"
#include "battle/random_draws.h"
#include "battle/smoke_system.h"
#include "battle/trail_system.h"
#include "bench_support.h"
#include "engine/base/math_tables.h"
#include "platform/random.h"

namespace {

// Every effect list filled to its cap, plus the surfaces they draw with, built once so each
// iteration draws the same state.
struct EffectsFrame {
  plat::Random random;  // the battle's effects stream, as a battle starts it
  ParticleList effects;
  SmokeSystem smoke;
  TrailSystem trails;
  FlareSystem flares;
  BurstSparkSystem sparks;
  FloatingTextList floatingTexts;
  Surface screen, puff, ramp, flare;
  int w, h;

  explicit EffectsFrame(const bench::Size& size) : w(size.w), h(size.h) {
    InitLookupTables();
    bench::RandomImage(screen, w, h, 1);
    bench::RandomSprite(puff, 16, 16, 2);
    bench::RandomImage(ramp, 32, 8, 3);
    bench::RandomImage(flare, 64, 64, 4);
    for (int i = 0; i < 64 * 64; ++i) flare.pixels[i] &= 0x39E7;
    // One area shared by all lists, reaching a screen's width and height beyond the screen.
    const Rect area{-w, -h, 2 * w, 2 * h};
    plat::Random& r = random;

    smoke.m_area = area;
    smoke.m_puffImage = &puff;
    // Caps of 400 and 20; the loop below makes 20 bursts of 20 puffs, exactly 400.
    smoke.SetLimits(400, 20);
    for (int i = 0; i < 20; ++i) {
      const float x = static_cast<float>(r.Next() % w);
      const float y = static_cast<float>(r.Next() % h);
      smoke.AddPuffBurst(r, x, y, 3.0f, 20.0f, 20);
      smoke.AddSource(x, y, 1.0f, 100.0f);
    }
    // Must follow the bursts so that every puff has grown before timing.
    smoke.Update(5.0f, 0.0f, 0.0f);  // grown and at full strength

    trails.m_area = area;
    trails.SetColorRamp(&ramp);
    for (int i = 0; i < kMaxTrailParticles; ++i) {
      // Every fourth trail particle is hanging smoke with a 100 life, the rest exhaust with 25;
      // each age is a random share of its own life so the list spans all stages.
      const bool hanging = i % 4 == 0;
      trails.AddParticle(static_cast<float>(r.Next() % w), static_cast<float>(r.Next() % h), 0, 0, 0,
                                  hanging ? 100.0f : 25.0f, UnitDraw(r));
      trails.At(i).age = UnitDraw(r) * (hanging ? 100.0f : 25.0f);
    }

    flares.m_area = area;
    // Types 2, 3 and 4; the last also brings the screen flash.
    flares.AddExplosionFlares(r, &flare, w * 0.3f, h * 0.5f, 60.0f, 2, 0xFC00);
    flares.AddExplosionFlares(r, &flare, w * 0.6f, h * 0.4f, 30.0f, 3, 0xF800);
    flares.AddExplosionFlares(r, &flare, w * 0.8f, h * 0.6f, 40.0f, 4, 0xFFE0);

    sparks.m_area = area;
    effects.m_area = area;
    // Zero velocity, so the particles stay where they are placed.
    for (int i = 0; i < 600; ++i)
      sparks.AddParticle(static_cast<float>(r.Next() % w), static_cast<float>(r.Next() % h), 0, 0, 0xFFE0,
                                  14.0f, 0.0f);
    for (int i = 0; i < 2000; ++i)
      effects.AddParticle(static_cast<float>(r.Next() % w), static_cast<float>(r.Next() % h), 0, 0, 0x8410,
                                   10.0f, 0.0f);
    for (int i = 0; i < 20; ++i)
      floatingTexts.AddRing(static_cast<i32>(r.Next() % w), static_cast<i32>(r.Next() % h), 40, 0xF800);
  }

  // Debris first and floating texts last, so later lists draw over earlier ones.
  void Draw() {
    effects.DrawAsPixels(screen, 0, 0);
    trails.Draw(screen, 0, 0, 1.0f);
    smoke.Draw(screen, 0, 0);
    flares.Draw(screen, 0, 0);
    sparks.Draw(screen, 0, 0);
    floatingTexts.Draw(screen, 0, 0, true, false);
  }

  // dt is 0 for every list, so each call only walks its list and the state stays as built.
  void Update() {
    effects.Update(0.0f, 0.1f, 0.0f);
    trails.Update(0.0f, 0.1f, 0.0f);
    smoke.Update(0.0f, 0.03f, 0.0f);
    flares.Update(0.0f, 0.0f, 0.0f);
    sparks.Update(0.0f, 0.07f, 0.0f);
    floatingTexts.Update(0.0f);
  }
};

void EffectsDraw(benchmark::State& state, bench::Size size) {
  EffectsFrame frame(size);
  for (auto _ : state) {
    frame.Draw();
    // DoNotOptimize on the pixel pointer keeps the draws from being dropped.
    benchmark::DoNotOptimize(frame.screen.pixels);
  }
}

// One list at a time, to see where a frame goes.
enum List { kSmoke, kTrails, kFlares, kSparks, kDebris };

// Draws only the chosen list, on the same frame the full draw uses.
void ListDraw(benchmark::State& state, bench::Size size, List list) {
  EffectsFrame frame(size);
  for (auto _ : state) {
    switch (list) {
      case kSmoke: frame.smoke.Draw(frame.screen, 0, 0); break;
      case kTrails: frame.trails.Draw(frame.screen, 0, 0, 1.0f); break;
      case kFlares: frame.flares.Draw(frame.screen, 0, 0); break;
      case kSparks: frame.sparks.Draw(frame.screen, 0, 0); break;
      case kDebris: frame.effects.DrawAsPixels(frame.screen, 0, 0); break;
    }
    benchmark::DoNotOptimize(frame.screen.pixels);
  }
}

void EffectsUpdate(benchmark::State& state, bench::Size size) {
  EffectsFrame frame(size);
  for (auto _ : state) {
    frame.Update();
    // Uses the trail count so the update calls are not dropped.
    benchmark::DoNotOptimize(frame.trails.Count());
  }
}

void Register() {
  // Full frame draw and update at three screen sizes.
  for (const bench::Size& size : {bench::kScreens[1], bench::kScreens[2], bench::kScreens[3]}) {
    benchmark::RegisterBenchmark((std::string("EffectsFrame/draw/") + size.name).c_str(), EffectsDraw, size)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("EffectsFrame/update/") + size.name).c_str(), EffectsUpdate, size)
        ->Unit(benchmark::kMicrosecond);
  }
  // The per-list breakdown runs at one size only.
  const bench::Size size = bench::kScreens[2];
  const struct {
    const char* name;
    List list;
  } lists[] = {{"smoke", kSmoke}, {"trails", kTrails}, {"flares", kFlares}, {"sparks", kSparks}, {"debris", kDebris}};
  for (const auto& l : lists)
    benchmark::RegisterBenchmark((std::string("EffectsList/") + l.name + "/" + size.name).c_str(), ListDraw, size,
                                 l.list)
        ->Unit(benchmark::kMicrosecond);
}

// Register returns nothing, so the comma expression yields 0 to initialise the global and runs
// Register before main.
const int kRegistered = (Register(), 0);

}  // namespace
