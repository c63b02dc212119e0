// Whole battles on the game's data, through the simulator.
//
// - TwoTankDeathmatch: one game of two computer players per iteration,
//   drawing off; "x_realtime" is battle time over wall time (battle seconds
//   played per second of running).
// - TwoHundredGames: 200 such games per iteration; the time per iteration is
//   what the simulator needs for 200 games. A game stopped as a stalemate
//   counts as played.
// - BusyFrameDrawn: eight computer players on a 640 x 480 screen with every
//   effect on, each frame drawn; only frames with shots in the air are
//   timed, and "median_ms" is their median (time per iteration is their
//   mean).
//
// The games use the settings that make a computer's aim count (a
// Deathmatch, 300 hit points, wind after every shot, no crates, a land two
// screens wide at 240 x 320), the levels 5 and 5.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "tools/battle_sim/battle_sim.h"
#include "tools/battle_sim/sim_content.h"

namespace {

sim::SimContent& Content() {
  static std::unique_ptr<sim::SimContent> content;
  if (!content) {
    content = std::make_unique<sim::SimContent>();
    std::string error;
    if (!content->Load(BG_DATA_PAK, error)) std::fprintf(stderr, "bench_battle: %s\n", error.c_str());
  }
  return *content;
}

sim::SimOptions AimingGame() {
  sim::SimOptions o;
  o.screenWidth = 240;
  o.screenHeight = 320;
  o.levels = {5, 5};
  o.settings = {{"Game Type", "Deathmatch"}, {"Battles", "1"},  {"Hitpoints", "300"},      {"Wind", "Medium"},
                {"Change Wind", "After shot"}, {"Crates", "0"}, {"Land Size", "2x"}};
  return o;
}

void BM_TwoTankDeathmatch(benchmark::State& state) {
  const sim::SimOptions options = AimingGame();
  double battleSeconds = 0.0;
  i32 game = 0;
  for (auto _ : state) {
    const sim::BattleReport r = sim::RunBattle(Content(), options, game++);
    battleSeconds += static_cast<double>(r.frames) * static_cast<double>(options.frameTime);
    if (!r.finished && !r.stalemate) state.SkipWithError("a game did not end");
  }
  state.counters["x_realtime"] = benchmark::Counter(battleSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TwoTankDeathmatch)->Unit(benchmark::kMillisecond);

void BM_TwoHundredGames(benchmark::State& state) {
  const sim::SimOptions options = AimingGame();
  for (auto _ : state) {
    i32 ended = 0;
    for (i32 game = 0; game < 200; ++game) {
      const sim::BattleReport r = sim::RunBattle(Content(), options, game);
      ended += r.finished || r.stalemate ? 1 : 0;
    }
    if (ended != 200) state.SkipWithError("a game did not end");
  }
}
BENCHMARK(BM_TwoHundredGames)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BusyFrameDrawn(benchmark::State& state) {
  sim::SimOptions options;
  options.screenWidth = 640;
  options.screenHeight = 480;
  options.levels = {6, 6, 6, 6, 6, 6, 6, 6};
  options.draw = true;
  options.settings = {{"Detail", "High"}, {"Draw Smoke", "ON"}, {"Wind", "Medium"}, {"Land Size", "2x"}};
  std::vector<double> times;
  i32 game = 0;
  auto sim = std::make_unique<sim::SimGame>(Content(), options, game);
  sim->Start();
  for (auto _ : state) {
    // Run on to the next frame that has shots in the air, untimed.
    state.PauseTiming();
    while (sim->GetBattle().m_shots.m_count == 0) {
      if (!sim->Frame()) {
        sim = std::make_unique<sim::SimGame>(Content(), options, ++game);
        sim->Start();
      }
    }
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    sim->Frame();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
}
BENCHMARK(BM_BusyFrameDrawn)->Unit(benchmark::kMillisecond)->Iterations(400);

}  // namespace
