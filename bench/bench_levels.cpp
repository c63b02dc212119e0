// How much the computer player's level matters, measured with the simulator
// on paired seeds: each seed is played twice, the two levels swapping slots
// (and so place, turn order and first move), so that only the levels differ.
// A win counts 1, a draw one half.
//
// Prints the win-rate matrix of the levels 1, 4, 7 and 10 (the row's level
// against the column's) with 95 % Wilson intervals, then checks that level 10
// beats level 1, and level 8 beats level 3, in at least 70 % of 200 paired
// battles. Exit status 1 when a check fails.
//
// The games use the settings that make aim count: a Deathmatch of 300 hit
// points, medium wind changing after every shot, variance on, no crates, a
// land two screens wide at 240 x 320. Usage: bench_levels [pairs per cell]
// (default 100, so 200 battles a cell).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/battle_sim/battle_sim.h"
#include "tools/battle_sim/sim_content.h"

namespace {

constexpr u32 kFirstSeed = 50000;
constexpr double kZ = 1.96;
constexpr double kRequired = 0.70;
constexpr int kLevels[] = {1, 4, 7, 10};

struct Score {
  double wins = 0.0;
  int games = 0;
  double Rate() const { return games > 0 ? wins / games : 0.0; }
  // The 95 % Wilson interval of the rate.
  void Interval(double& low, double& high) const {
    const double n = games, p = Rate(), z2 = kZ * kZ;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = kZ * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    low = centre - half;
    high = centre + half;
  }
};

sim::SimOptions AimingGame() {
  sim::SimOptions o;
  o.screenWidth = 240;
  o.screenHeight = 320;
  o.settings = {{"Game Type", "Deathmatch"}, {"Battles", "1"},  {"Hitpoints", "300"}, {"Wind", "Medium"},
                {"Change Wind", "After shot"}, {"Variance", "ON"}, {"Crates", "0"}, {"Land Size", "2x"}};
  return o;
}

// Level a against level b over `pairs` seeds, each played both ways round.
Score Contest(sim::SimContent& content, int a, int b, int pairs) {
  Score score;
  sim::SimOptions options = AimingGame();
  for (int i = 0; i < pairs; ++i) {
    options.seed = kFirstSeed + static_cast<u32>(i);
    for (int swap = 0; swap < 2; ++swap) {
      options.levels = swap ? std::vector<i32>{b, a} : std::vector<i32>{a, b};
      const sim::BattleReport r = sim::RunBattle(content, options, 0);
      const int aSlot = swap ? 1 : 0;
      if (!r.finished) continue;  // the frame cap: no result
      ++score.games;
      if (r.winnerSlot == aSlot) score.wins += 1.0;
      if (r.winnerSlot < 0) score.wins += 0.5;  // a draw
    }
  }
  return score;
}

}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::atoi(argv[1]) : 100;
  if (pairs < 1) {
    std::fprintf(stderr, "usage: bench_levels [pairs per cell]\n");
    return 2;
  }
  sim::SimContent content;
  std::string error;
  if (!content.Load(BG_DATA_PAK, error)) {
    std::fprintf(stderr, "bench_levels: %s\n", error.c_str());
    return 2;
  }

  std::printf("Win rate of the row's level against the column's, %d paired battles a cell (95%% Wilson interval)\n",
              2 * pairs);
  std::printf("%6s", "");
  for (int b : kLevels) std::printf("  %-19d", b);
  std::printf("\n");
  for (int a : kLevels) {
    std::printf("%6d", a);
    for (int b : kLevels) {
      if (a == b) {
        std::printf("  %-19s", "-");
        continue;
      }
      const Score s = Contest(content, a, b, pairs);
      double low = 0.0, high = 0.0;
      s.Interval(low, high);
      char cell[40];
      std::snprintf(cell, sizeof cell, "%.2f [%.2f, %.2f]", s.Rate(), low, high);
      std::printf("  %-19s", cell);
      std::fflush(stdout);
    }
    std::printf("\n");
  }

  bool ok = true;
  for (const auto& [strong, weak] : {std::pair<int, int>{10, 1}, std::pair<int, int>{8, 3}}) {
    const Score s = Contest(content, strong, weak, 100);
    const bool pass = s.games == 200 && s.Rate() >= kRequired;
    std::printf("level %d against level %d: %.1f %% of %d paired battles won (%s 70 %%)\n", strong, weak,
                100.0 * s.Rate(), s.games, pass ? "at least" : "BELOW");
    ok = ok && pass;
  }
  return ok ? 0 : 1;
}
