// Whole battles on the game's data, through the simulator.
//
// - TwoTankDeathmatch: one game of two computer players per iteration,
//   drawing off; "x_realtime" is battle time over wall time (battle seconds
//   played per second of running).
// - TwoHundredGames: 200 such games per iteration; the time per iteration is
//   what the simulator needs for 200 games.
// - BusyFrameDrawn: eight computer players on a 640 x 480 screen with every
//   effect on, each frame drawn; only frames with shots in the air are
//   timed, and "median_ms" is their median (time per iteration is their
//   mean).
//
// - VariedFrameTimes: the simulator's varied set (1,000 seeds, each on the
//   set-up battle_sim --varied draws for it), drawing off; every frame is
//   timed except those that build the next battle's land. Counters: the
//   frames timed, their 50th, 99th and 99.9th percentiles and the longest
//   (in ms), "over_16ms" (frames longer than 16 ms) and the share of frames
//   in each band up to 1, 2, 4, 8 and 16 ms; the label names the five
//   longest frames (seed and frame), to look into.
//
// The games use the settings that make a computer's aim count (a
// Deathmatch, 300 hit points, wind after every shot, no crates, a land two
// screens wide at 240 x 320), the levels 5 and 5.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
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
    if (!r.finished) state.SkipWithError("a game did not end");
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
      ended += r.finished ? 1 : 0;
    }
    if (ended != 200) state.SkipWithError("a game did not end");
  }
}
BENCHMARK(BM_TwoHundredGames)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_VariedFrameTimes(benchmark::State& state) {
  constexpr u32 kFirstSeed = 1;
  constexpr i32 kGames = 1000;
  std::vector<double> times;
  struct Slow {
    double ms;
    u32 seed;
    i32 frame;
  };
  std::vector<Slow> slowest;  // the five longest frames, to look into
  for (auto _ : state) {
    times.clear();
    for (i32 i = 0; i < kGames; ++i) {
      std::string setup;
      const sim::SimOptions options = sim::VariedOptions(sim::SimOptions(), kFirstSeed + static_cast<u32>(i), setup);
      sim::SimGame game(Content(), options, 0);
      if (!game.Start()) continue;
      const i32& battle = game.GetBattle().Settings().m_matchState.m_currentBattle;
      for (i32 frame = 0;; ++frame) {
        const i32 before = battle;
        const auto start = std::chrono::steady_clock::now();
        const bool more = game.Frame();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (battle == before) {  // not the frame that built the next land
          times.push_back(ms);
          if (slowest.size() < 5 || ms > slowest.back().ms) {
            slowest.push_back(Slow{ms, options.seed, frame});
            std::sort(slowest.begin(), slowest.end(), [](const Slow& a, const Slow& b) { return a.ms > b.ms; });
            if (slowest.size() > 5) slowest.pop_back();
          }
        }
        if (!more) break;
      }
    }
  }
  std::sort(times.begin(), times.end());
  auto at = [&](double share) {
    return times.empty() ? 0.0 : times[std::min(times.size() - 1, static_cast<size_t>(share * times.size()))];
  };
  state.counters["frames"] = static_cast<double>(times.size());
  state.counters["p50_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["p999_ms"] = at(0.999);
  state.counters["max_ms"] = times.empty() ? 0.0 : times.back();
  state.counters["over_16ms"] =
      static_cast<double>(times.end() - std::upper_bound(times.begin(), times.end(), 16.0));
  double low = 0.0;
  for (const double high : {1.0, 2.0, 4.0, 8.0, 16.0}) {
    const auto n = std::upper_bound(times.begin(), times.end(), high) - std::lower_bound(times.begin(), times.end(), low);
    state.counters["upto_" + std::to_string(static_cast<int>(high)) + "ms_share"] =
        times.empty() ? 0.0 : static_cast<double>(n) / static_cast<double>(times.size());
    low = std::nextafter(high, 1e9);
  }
  std::string label = "slowest:";
  for (const Slow& s : slowest) {
    char text[64];
    std::snprintf(text, sizeof text, " seed %u frame %d %.1f ms;", s.seed, s.frame, s.ms);
    label += text;
  }
  state.SetLabel(label);
}
BENCHMARK(BM_VariedFrameTimes)->Unit(benchmark::kSecond)->Iterations(1);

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
    while (sim->GetBattle().Shots().m_count == 0) {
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
