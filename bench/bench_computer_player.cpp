// The computer player's search for a shot, once per computer turn: on a
// hilly 640 x 208 land with two tanks 400 pixels apart, in wind. "Hit" starts
// from an aim that points away, so the search runs through the current
// window and the table until a power hits; "NoHit" buries the target so that
// nothing reaches it and every window is flown to its end: the worst case a
// turn can cost. Time per iteration is the time per search; "flights" counts
// the simulated shots of one search.
#include <benchmark/benchmark.h>

#include <cmath>

#include "battle/battle.h"
#include "battle/tank.h"
#include "engine/base/math_tables.h"

namespace {

constexpr i32 kLandW = 640;
constexpr i32 kLandH = 208;

struct Duel {
  GameSettings settings;
  Battle battle{settings, nullptr};
  Surface body, turret, wreck;
  Tank* shooter = nullptr;
  Tank* target = nullptr;

  explicit Duel(bool buried) {
    InitLookupTables();
    battle.SetScreenLayout(320, kLandH + 32, 32);
    i16 tops[kLandW];
    for (i32 x = 0; x < kLandW; ++x) {
      const float t = static_cast<float>(x) / kLandW * 6.2831853f;
      const i32 top = 120 + static_cast<i32>(40.0f * std::sin(2.0f * t + 1.0f) + 12.0f * std::sin(5.0f * t));
      tops[x] = static_cast<i16>(top);
    }
    battle.ShapeLand(kLandW, kLandH, tops, 0x8410);
    body.Create(20, 8);
    body.Fill(0xC618);
    turret.Create(6, 2);
    turret.Fill(0xC618);
    wreck.Create(20, 8);
    shooter = AddTank(1, 120.0f);
    target = AddTank(2, 520.0f);
    if (buried) target->m_pos.y = static_cast<float>(kLandH + 40);
    battle.SetWind(Vec2(2.5f, -0.5f));
  }

  Tank* AddTank(i32 team, float x) {
    Tank* tank = new Tank;
    tank->Init(&body, &turret, &wreck, 0x07E0, 1.0f);
    tank->SetRelativeAim(false);
    tank->m_team = team;
    tank->m_computerLevel = 10;
    tank->m_playState = TankInPlay;
    tank->m_pos = Vec2(x, static_cast<float>(battle.Land().GetHeight(static_cast<i32>(x))));
    tank->m_hullAngle = 270.0f;
    tank->UpdateTurretPivot();
    battle.AdoptTank(tank);
    return tank;
  }
};

void Search(benchmark::State& state, bool buried) {
  Duel duel(buried);
  const u32 before = duel.battle.ShotSimulations();
  for (auto _ : state) {
    duel.shooter->m_angle = 200.0f;  // pointing away from the target
    duel.shooter->m_power = 100.0f;
    benchmark::DoNotOptimize(duel.battle.SearchShot(duel.shooter, duel.target));
  }
  const double flights = static_cast<double>(duel.battle.ShotSimulations() - before);
  state.counters["flights"] = benchmark::Counter(flights / static_cast<double>(state.iterations()));
}

void BM_SearchShot_Hit(benchmark::State& state) { Search(state, false); }
void BM_SearchShot_NoHit(benchmark::State& state) { Search(state, true); }

BENCHMARK(BM_SearchShot_Hit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchShot_NoHit)->Unit(benchmark::kMillisecond);

}  // namespace
