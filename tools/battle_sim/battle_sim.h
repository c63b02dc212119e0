// The headless battle simulator: whole games of computer players, run on the
// battle object itself with the game's content and settings, at a fixed
// frame time, with drawing off (or drawn into a virtual screen, to show that
// drawing changes nothing). Each game is reported with its winner, its
// counts, a hash of its per-turn trace and of its final land, and the
// invariants it broke.
//
// A game is set up as the game sets up a new offline game: the settings
// (the game's defaults, "Humans" 0 and the options' --set), the virtual
// screen's layout and scales, the generator seeded, the tanks of the
// computer players (one player per slot, "Tanks" tanks each), then
// ResetBattle and StartBattle. A Deathmatch war goes on through its battles
// (the simulator continues at once instead of showing each end for a
// minute). The game is over when its last battle has ended (a Deathmatch
// that came no nearer its end for 100 rounds ends by itself as a draw), or
// at the frame cap.
//
// Determinism: the same content, options and binary give the same reports,
// in one process or in many; wall time never enters a report.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/types.h"

class Battle;
class WeaponCatalogue;

namespace sim {

class SimContent;

struct SimOptions {
  u32 seed = 1;  // the game of index i plays seed + i
  i32 battles = 1;
  i32 screenWidth = 320;
  i32 screenHeight = 240;
  std::vector<i32> levels = {5, 5};  // one computer player per slot, its level 1..10
  std::vector<i32> teams;            // per slot; empty: every slot a team of its own
  std::vector<std::pair<std::string, std::string>> settings;  // --set, by menu name
  i32 frameCap = 200000;             // frames per game
  float frameTime = 1.0f / 30.0f;    // real seconds per frame
  bool draw = false;                 // draw every frame into a virtual screen
};

struct TankReport {
  std::string name;
  i32 slot = 0;
  i32 team = 0;
  i32 level = 0;
  bool sentry = false;
  bool dead = false;
  float life = 0.0f;
  float maxLife = 0.0f;
  i32 points = 0;
  i32 kills = 0;
  i32 deaths = 0;
  i32 shots = 0;
  i32 hits = 0;
  i32 damageDealt = 0;
  float credits = 0.0f;
  i32 weapons = 0;  // inventory entries
};

// What one weapon did in one game. Damage and hits count only the enemy's
// tanks (a mine's and a crate bomb's, which nobody owns, count whoever they
// hit); a kill goes to the weapon that last hurt the dead tank. A sentry's
// shots, damage and kills count for the weapon that placed it.
struct WeaponUse {
  i32 shots = 0;        // firings (a fan, a burst or a cluster is one)
  i64 damage = 0;       // to the enemy, in whole points
  i64 teamDamage = 0;   // to its own side
  i32 hits = 0;         // damage events that hurt an enemy
  i32 kills = 0;
  std::set<i32> teams;  // the teams that fired it
};

// One battle of a game, as it ended: who moved first, who won and whether
// the battle's first firing killed a tank (not a sentry).
struct BattleOutcome {
  i32 rounds = 0;      // from its first round to the one it ended in
  i32 firstTeam = 0;   // the team of the tank that had the first turn
  i32 winnerTeam = 0;  // 0: a draw, or no winner
  bool firstFiringKilled = false;
  bool noProgress = false;  // a Deathmatch drawn after 100 rounds without progress
};

struct BattleReport {
  u32 seed = 0;
  bool finished = false;   // the game ended before the frame cap
  std::string setupError;  // the game could not be set up
  i32 frames = 0;
  i32 turns = 0;
  i32 rounds = 0;          // the round the game ended in
  std::vector<i32> battleRounds;  // the rounds each battle that ended lasted
  std::vector<BattleOutcome> outcomes;  // each battle that ended
  i32 battlesPlayed = 0;   // of a Deathmatch war
  i32 shotsAgedOut = 0;    // shots that exploded of old age, never landing
  i32 winnerSlot = -1;     // -1: a draw, or no winner
  i32 winnerTeam = 0;
  std::string winnerName;
  u64 traceHash = 0;
  u64 landHash = 0;
  std::vector<TankReport> tanks;
  // At the frame cap: the phase, the current tank and the settle conditions
  // that were not met.
  i32 phase = 0;
  i32 currentTank = -1;
  std::vector<std::string> unsettled;
  std::vector<std::string> violations;  // broken invariants, the first few
  std::map<i32, WeaponUse> weapons;     // by weapon id
};

// The options' settings applied to the game's defaults, as the game would
// have them: false with the reason for a setting the menu would not take.
bool CheckOptions(const SimOptions& options, std::string& error);

// One game of the simulator, frame by frame: the benchmarks step it
// themselves; RunBattle plays one to its end.
class SimGame {
 public:
  SimGame(SimContent& content, const SimOptions& options, i32 index);
  ~SimGame();
  SimGame(const SimGame&) = delete;
  SimGame& operator=(const SimGame&) = delete;

  // Sets the game up as the game would. False when it cannot be played (the
  // reason is the report's setupError).
  bool Start();
  // One frame. False once the game is over: its last battle ended, the
  // frame cap came, or the battle failed.
  bool Frame();
  Battle& GetBattle();
  // The report of the game as it stands (once, at the end).
  BattleReport Finish();

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

// The varied set-up of a seed: the base options with a screen size, players
// and their levels, teams, game type (and a Rounds game's rounds), wind, weather,
// crates, update scale, land size and type, hit points and credits drawn
// from the seed (the base's --set come after, and win). `description`
// names what was drawn.
SimOptions VariedOptions(const SimOptions& base, u32 seed, std::string& description);

// Plays game `index` of the options.
BattleReport RunBattle(SimContent& content, const SimOptions& options, i32 index);

// One line per game, and the summary of a run.
std::string FormatReport(const BattleReport& report);
std::string FormatSummary(const std::vector<BattleReport>& reports, const SimOptions& options);

// The arsenal's balance over a run: per weapon of the catalogue that was
// fired, its cost and rating and what it did (see the README), then the rank
// correlation of rating and damage per shot over the damaging weapons.
std::string FormatWeaponTable(const std::vector<BattleReport>& reports, const WeaponCatalogue& catalogue);

}  // namespace sim
