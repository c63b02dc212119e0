// The battle simulator on the game's own data: the same seed plays the same
// game (in one process and in two), seeds differ, drawing changes nothing,
// and games across a table of settings keep every invariant: they end, keep
// their ranges, give each living tank one turn a round, keep team mates'
// purses and arsenals equal, report the winner their stats give and keep a
// ledger of every credit that adds up.
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/battle_probe.h"
#include "battle/tank.h"
#include "battle/weapon_catalogue.h"
#include "battle/weapon_def.h"
#include "tools/battle_sim/battle_record.h"
#include "tools/battle_sim/battle_sim.h"
#include "tools/battle_sim/sim_content.h"
#include "tools/battle_sim/sim_settings.h"

namespace sim {
namespace {

// The content is loaded once for every test of this program.
SimContent& Content() {
  static std::unique_ptr<SimContent> content;
  if (!content) {
    content = std::make_unique<SimContent>();
    std::string error;
    EXPECT_TRUE(content->Load(BG_DATA_PAK, error)) << error;
  }
  return *content;
}

// Small, quick games: one screen of land, 300 hit points, one battle.
SimOptions Quick(u32 seed) {
  SimOptions o;
  o.seed = seed;
  o.screenWidth = 240;
  o.screenHeight = 320;
  o.settings = {{"Hitpoints", "300"}, {"Land Size", "1 Screen"}, {"Battles", "1"}};
  return o;
}

std::string Play(const SimOptions& options, i32 index = 0) { return FormatReport(RunBattle(Content(), options, index)); }

TEST(BattleSim, TheSameSeedPlaysTheSameGame) {
  const SimOptions o = Quick(21);
  const std::string first = Play(o);
  EXPECT_EQ(Play(o), first);
  EXPECT_NE(first.find("winner"), std::string::npos) << first;
}

TEST(BattleSim, DifferentSeedsPlayDifferentGames) {
  std::set<u64> traces;
  std::set<u64> lands;
  for (u32 seed = 1; seed <= 6; ++seed) {
    const BattleReport r = RunBattle(Content(), Quick(seed), 0);
    traces.insert(r.traceHash);
    lands.insert(r.landHash);
  }
  EXPECT_EQ(traces.size(), 6u);
  EXPECT_EQ(lands.size(), 6u);
}

TEST(BattleSim, AGameOfTheRunPlaysItsOwnSeed) {
  SimOptions o = Quick(40);
  const std::string third = Play(o, 2);
  o.seed = 42;
  EXPECT_EQ(Play(o, 0), third);
}

TEST(BattleSim, DrawingEveryFrameChangesNothing) {
  for (const char* detail : {"High", "Wargame"}) {
    SCOPED_TRACE(detail);
    SimOptions o = Quick(33);
    o.settings.push_back({"Detail", detail});
    o.settings.push_back({"Draw Smoke", "ON"});
    o.settings.push_back({"Show Points", "ON"});
    o.settings.push_back({"Show Blast Circles", "ON"});
    o.settings.push_back({"High Contrast", "ON"});
    const std::string off = Play(o);
    o.draw = true;
    EXPECT_EQ(Play(o), off);
  }
}

// The effects that only show never steer a game: with them all on or all
// off, drawn or not, a seed plays the same game (trace, land, every count).
// What does steer it is held the same on both sides of each case: explosion
// switches A (crater debris) and B (scorch), and "Overlay" with "Flares" (a
// "NUKE"'s heat haze holds the turn).
struct EnvelopeCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> held;  // the same in every run of the case
};

TEST(BattleSim, VisualEffectsAndDrawingLeaveTheGameAlone) {
  const char* const visual[] = {"Weather",     "Particles",          "Trails", "Flares",
                                "Draw Smoke", "Show Points", "Show Blast Circles"};
  const EnvelopeCase cases[] = {
      {"debris and scorch on", {{"Explosion A", "ON"}, {"Explosion B", "ON"}}},
      {"debris and scorch off", {{"Explosion A", "OFF"}, {"Explosion B", "OFF"}}},
      {"heat haze on, crates, wind",
       {{"Overlay", "ON"}, {"Flares", "ON"}, {"Crates", "100"}, {"Wind", "High"}, {"Change Wind", "Anytime"}}},
  };
  for (const EnvelopeCase& c : cases) {
    for (u32 seed : {61u, 62u}) {
      std::string reference;
      for (const bool effects : {true, false}) {
        for (const bool draw : {true, false}) {
          SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed) +
                       (effects ? ", effects on" : ", effects off") + (draw ? ", drawn" : ", not drawn"));
          SimOptions o = Quick(seed);
          o.settings.push_back({"Detail", "High"});
          for (const char* name : visual) {
            const bool held = std::any_of(c.held.begin(), c.held.end(), [&](const auto& s) { return s.first == name; });
            if (!held) o.settings.push_back({name, effects ? "ON" : "OFF"});
          }
          for (const auto& s : c.held) o.settings.push_back(s);
          o.draw = draw;
          const std::string line = Play(o);
          if (reference.empty()) {
            reference = line;
            EXPECT_NE(line.find("winner"), std::string::npos) << line;
          } else {
            EXPECT_EQ(line, reference);
          }
        }
      }
    }
  }
}

// And the envelope is no larger than it must be: crater debris does steer a
// game, so switch A belongs to it; and so does "Auto Scroll", whose camera
// must come to rest before a turn ends, so turn lengths (and with them the
// wind, crates and damage over time) follow it.
struct SteeringCase {
  const char* setting;
  // The rest of the set-up: a camera only moves over a land wider than the
  // screen, and a turn's length shows at once in a wind that changes any
  // time.
  std::vector<std::pair<std::string, std::string>> setUp;
  bool land;  // the final land differs (else the trace)
};

TEST(BattleSim, SettingsInTheEnvelopeSteerTheGame) {
  // A short game may end before the setting shows: a few seeds, one of
  // which must differ.
  const SteeringCase cases[] = {
      {"Explosion A", {}, true},
      {"Auto Scroll", {{"Land Size", "2x"}, {"Wind", "High"}, {"Change Wind", "Anytime"}}, false},
  };
  for (const SteeringCase& c : cases) {
    SCOPED_TRACE(c.setting);
    i32 differ = 0;
    for (u32 seed = 61; seed < 67 && differ == 0; ++seed) {
      SimOptions o = Quick(seed);
      for (const auto& s : c.setUp) o.settings.push_back(s);
      o.settings.push_back({c.setting, "ON"});
      const BattleReport on = RunBattle(Content(), o, 0);
      o.settings.back().second = "OFF";
      const BattleReport off = RunBattle(Content(), o, 0);
      differ += (c.land ? on.landHash != off.landHash : on.traceHash != off.traceHash) ? 1 : 0;
    }
    EXPECT_GT(differ, 0);
  }
}

// A Deathmatch whose life only goes up and down again comes no nearer its
// end: it ends as a draw after 100 such rounds, where a watch on any loss of
// life let it run to the frame cap.
TEST(BattleSim, LifeLostAgainAfterItWasGainedIsNoProgress) {
  SimOptions o = Quick(7);
  o.settings = {{"Hitpoints", "10000"}, {"Land Size", "1 Screen"}, {"Battles", "1"}, {"Update Scale", "20"},
                {"Crates", "0"}, {"Credit Start", "0"}};
  o.frameCap = 40000;
  SimGame game(Content(), o, 0);
  ASSERT_TRUE(game.Start());
  Battle& battle = game.GetBattle();
  do {
    // Nobody can hurt anybody (the Shell alone, against a full shield, and
    // nothing to buy more with); yet odd rounds end at 9000 life and even
    // rounds at all of it.
    const bool odd = Probe(battle).m_settings.m_matchState.m_currentRound % 2 == 1;
    for (i32 i = 0; i < Probe(battle).m_tanks.m_count; ++i) {
      Tank& t = *Probe(battle).m_tanks.m_data[i];
      t.m_inventory.m_count = std::min(t.m_inventory.m_count, 1);
      t.m_selected = 0;
      t.m_credits = 0.0f;
      t.m_shield = 1000.0f;
      if (!t.m_dead) t.m_life = odd ? 9000.0f : 10000.0f;
    }
  } while (game.Frame());
  const BattleReport r = game.Finish();
  EXPECT_TRUE(r.finished) << FormatReport(r);
  EXPECT_EQ(r.winnerSlot, -1);
  ASSERT_EQ(r.outcomes.size(), 1u);
  EXPECT_TRUE(r.outcomes[0].noProgress);
  EXPECT_GE(r.rounds, 100);
  EXPECT_LE(r.rounds, 103);
}

// A sentry is printed under the slot of its team's first tank in the tank
// list, whatever the addresses its tanks were given (the lines of a run are
// the same from one run to the next).
TEST(BattleSim, ASentryIsPrintedUnderItsTeamsFirstSlot) {
  i32 sentries = 0;
  for (u32 seed = 1; seed <= 8 && sentries < 2; ++seed) {
    SimOptions o = Quick(seed);
    o.levels = {8, 8, 8, 8};
    o.teams = {1, 2, 1, 2};
    o.settings = {{"Battles", "1"}, {"Credit Start", "10000"}};
    const BattleReport r = RunBattle(Content(), o, 0);
    SCOPED_TRACE(FormatReport(r));
    for (const TankReport& t : r.tanks) {
      if (!t.sentry) continue;
      ++sentries;
      const auto first = std::find_if(r.tanks.begin(), r.tanks.end(),
                                      [&](const TankReport& x) { return !x.sentry && x.team == t.team; });
      ASSERT_NE(first, r.tanks.end());
      EXPECT_EQ(t.slot, first->slot);
    }
  }
  EXPECT_GT(sentries, 0) << "no sentry was set down: the seeds no longer show the case";
}

// The weapon table: a row per weapon fired, in price order, damage per
// firing, the win rate of the teams that fired it, and a note where a
// dearer weapon did less than a cheaper one.
TEST(BattleSim, TheWeaponTableShowsWhatEachWeaponDid) {
  const WeaponCatalogue& catalogue = Content().m_weapons;
  const WeaponDef* shell = catalogue.FindWeaponByName("Shell");
  const WeaponDef* heavy = catalogue.FindWeaponByName("Heavy Shell");
  ASSERT_TRUE(shell && heavy);
  BattleReport r;
  r.finished = true;
  r.winnerSlot = 0;
  r.winnerTeam = 1;
  WeaponUse& a = r.weapons[shell->id];
  a.shots = 40;
  a.damage = 2000;
  a.hits = 12;
  a.kills = 1;
  a.teams = {1};
  WeaponUse& b = r.weapons[heavy->id];
  b.shots = 20;
  b.damage = 600;
  b.teamDamage = 100;
  b.teams = {2};
  const std::string table = FormatWeaponTable({r}, catalogue);
  const size_t shellRow = table.find("\nShell ");
  const size_t heavyRow = table.find("\nHeavy Shell ");
  ASSERT_NE(shellRow, std::string::npos) << table;
  ASSERT_NE(heavyRow, std::string::npos) << table;
  EXPECT_LT(shellRow, heavyRow);
  const std::string shellLine = table.substr(shellRow + 1, table.find('\n', shellRow + 1) - shellRow - 1);
  const std::string heavyLine = table.substr(heavyRow + 1, table.find('\n', heavyRow + 1) - heavyRow - 1);
  EXPECT_NE(shellLine.find(" 50.0 "), std::string::npos) << shellLine;   // 2000 over 40 firings
  EXPECT_NE(shellLine.find(" 100 "), std::string::npos) << shellLine;    // its team won
  EXPECT_NE(heavyLine.find(" 30.0 "), std::string::npos) << heavyLine;
  EXPECT_NE(heavyLine.find("  5.0 "), std::string::npos) << heavyLine;   // team damage per firing
  EXPECT_NE(heavyLine.find("below Shell"), std::string::npos) << heavyLine;
  EXPECT_EQ(table.find("Cannon"), std::string::npos) << "a weapon nobody fired has no row";
  EXPECT_NE(table.find("over 2 damaging weapons"), std::string::npos) << table;
}

// Two runs of the program itself print the same lines.
TEST(BattleSim, TheProgramPrintsTheSameForTheSameArguments) {
  const std::string command = std::string("'") + BATTLE_SIM_PATH + "' --data '" + BG_DATA_PAK +
                              "' --seed 5 --battles 3 --screen 240x320 --levels 3,8 --set Hitpoints=300 "
                              "--set 'Land Size=1 Screen' --set Battles=1";
  auto run = [&](std::string& out) {
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> chunk;
    size_t n = 0;
    while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) out.append(chunk.data(), n);
    EXPECT_EQ(pclose(pipe), 0) << out;
  };
  std::string a, b;
  run(a);
  run(b);
  EXPECT_EQ(a, b);
  EXPECT_NE(a.find("summary: 3 played, 3 finished"), std::string::npos) << a;
}

// A recorded all-computer game, written and read back, replays to the same
// trace; the replay plays the record's commands, not its own.
TEST(BattleSim, ARecordedGameReplaysToTheSameTrace) {
  SimOptions o = Quick(33);
  o.levels = {4, 9};
  o.teams = {1, 2};
  BattleRecord record;
  const BattleReport played = RecordBattle(Content(), o, record);
  ASSERT_TRUE(played.finished) << FormatReport(played);
  ASSERT_FALSE(record.commands.empty());
  const std::string path = ::testing::TempDir() + "battle_record_test.txt";
  std::string error;
  ASSERT_TRUE(SaveRecord(path, record, error)) << error;
  BattleRecord loaded;
  ASSERT_TRUE(LoadRecord(path, loaded, error)) << error;
  ASSERT_EQ(loaded.commands.size(), record.commands.size());
  const BattleReport replayed = ReplayBattle(Content(), loaded, error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(FormatReport(replayed), FormatReport(played));

  // Other powers in the aims recorded: the replay fires those instead.
  for (RecordedCommand& r : loaded.commands)
    if (r.command.type == CommandAim) r.command.power = r.command.power > 500.0f ? 100.0f : 900.0f;
  const BattleReport changed = ReplayBattle(Content(), loaded, error);
  EXPECT_NE(changed.traceHash, played.traceHash);
  std::remove(path.c_str());
}

// The program: --record writes the file, --replay prints the same line.
TEST(BattleSim, TheProgramReplaysWhatItRecorded) {
  const std::string path = ::testing::TempDir() + "battle_record_program.txt";
  const std::string sim = std::string("'") + BATTLE_SIM_PATH + "' --data '" + BG_DATA_PAK + "' ";
  auto run = [&](const std::string& args, std::string& out) {
    FILE* pipe = popen((sim + args).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> chunk;
    size_t n = 0;
    while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) out.append(chunk.data(), n);
    EXPECT_EQ(pclose(pipe), 0) << out;
  };
  std::string recorded, replayed;
  run("--seed 8 --screen 240x320 --levels 2,7 --set Hitpoints=300 --set 'Land Size=1 Screen' --set Battles=1 "
      "--record '" + path + "'",
      recorded);
  run("--replay '" + path + "'", replayed);
  EXPECT_NE(recorded.find("trace "), std::string::npos) << recorded;
  EXPECT_EQ(replayed, recorded);
  std::remove(path.c_str());
}

struct InvariantCase {
  const char* name;
  std::vector<i32> levels;
  std::vector<i32> teams;
  std::vector<std::pair<std::string, std::string>> settings;
};

// Each case plays a few seeds; every game must end and keep every invariant.
TEST(BattleSim, GamesAcrossSettingsKeepEveryInvariant) {
  const InvariantCase cases[] = {
      {"two tanks, a Deathmatch", {5, 5}, {}, {}},
      {"a Rounds game", {4, 7}, {}, {{"Game Type", "Rounds"}, {"Rounds", "4"}}},
      {"teams of two", {6, 6, 6, 6}, {1, 1, 2, 2}, {}},
      {"three players, two tanks each", {3, 5, 8}, {}, {{"Tanks", "2"}}},
      {"wind after every shot, crates", {9, 2}, {}, {{"Wind", "High"}, {"Change Wind", "After shot"}, {"Crates", "100"}}},
      {"buying by round, credits each turn", {7, 7}, {}, {{"Buy Time", "Round"}, {"Credit Turn", "100"}}},
      {"a war of three battles", {5, 5}, {}, {{"Battles", "3"}}},
      {"kickback high, large explosions, relative turrets",
       {8, 4},
       {},
       {{"Kickback", "High"}, {"Explosion Size", "Massive"}, {"Relative Turrets", "ON"}}},
      {"tanks not buried, old-school detail", {6, 3}, {}, {{"Bury Tanks", "OFF"}, {"Detail", "Old School"}}},
      {"utility items end no turn", {10, 10}, {}, {{"Utility Turn", "OFF"}, {"Update Scale", "12"}}},
  };
  i32 games = 0;
  for (const InvariantCase& c : cases) {
    for (u32 seed = 100; seed < 103; ++seed) {
      SimOptions o = Quick(seed);
      o.levels = c.levels;
      o.teams = c.teams;
      for (const auto& s : c.settings) o.settings.push_back(s);
      const BattleReport r = RunBattle(Content(), o, 0);
      SCOPED_TRACE(std::string(c.name) + ": " + FormatReport(r));
      EXPECT_TRUE(r.setupError.empty());
      EXPECT_TRUE(r.finished);
      EXPECT_TRUE(r.violations.empty());
      EXPECT_GT(r.turns, 0);
      ++games;
    }
  }
  EXPECT_EQ(games, 30);
}

TEST(BattleSim, AtTheFrameCapItSaysWhatNeverSettled) {
  SimOptions o = Quick(3);
  o.frameCap = 40;  // the first shot is in the air
  const BattleReport r = RunBattle(Content(), o, 0);
  EXPECT_FALSE(r.finished);
  EXPECT_EQ(r.frames, 40);
  ASSERT_FALSE(r.violations.empty());
  EXPECT_EQ(r.violations.back(), "the frame cap came first");
  const std::string line = FormatReport(r);
  EXPECT_NE(line.find("unfinished"), std::string::npos);
  EXPECT_NE(line.find("at the cap: phase"), std::string::npos) << line;
}

TEST(BattleSim, TwoLevelsMeetInOneGame) {
  SimOptions o = Quick(8);
  o.levels = {1, 10};
  const BattleReport r = RunBattle(Content(), o, 0);
  ASSERT_TRUE(r.finished);
  std::set<i32> levels;
  for (const TankReport& t : r.tanks)
    if (!t.sentry) levels.insert(t.level);
  EXPECT_EQ(levels, (std::set<i32>{1, 10}));
}

// A war's round count goes on from battle to battle (the second battle
// starts in the round the first ended in): each battle's own rounds are
// counted from its first, so the median the summary gives is of battles,
// not of a war's running count.
TEST(BattleSim, EachBattleOfAWarCountsItsOwnRounds) {
  i32 checked = 0;
  for (u32 seed = 31; seed < 40 && checked < 2; ++seed) {
    SimOptions o = Quick(seed);
    o.settings.back() = {"Battles", "2"};
    const BattleReport r = RunBattle(Content(), o, 0);
    if (!r.finished || r.outcomes.size() != 2 || r.outcomes[0].rounds < 2) continue;
    ++checked;
    EXPECT_EQ(r.outcomes[0].rounds + r.outcomes[1].rounds, r.rounds + 1) << FormatReport(r);
    EXPECT_EQ(r.battleRounds, (std::vector<i32>{r.outcomes[0].rounds, r.outcomes[1].rounds}));
  }
  EXPECT_EQ(checked, 2);
}

struct SettingCase {
  const char* name;
  const char* value;
  bool ok;
};

TEST(BattleSimSettings, TakeTheMenusNamesValuesAndRanges) {
  const SettingCase cases[] = {
      {"Game Type", "Rounds", true},     {"Game Type", "1", true},        {"Game Type", "Melee", false},
      {"Hitpoints", "300", true},        {"Hitpoints", "50", false},      {"Hitpoints", "3.5", false},
      {"Difficulty", "10. Elite", true}, {"Difficulty", "0", false},      {"Variance", "OFF", true},
      {"Variance", "maybe", false},      {"Power Scale", "0.5", true},    {"Power Scale", "9", false},
      {"Update Scale", "100", false},    {"Change Wind", "After shot", true}, {"Colour", "Red", false},
  };
  for (const SettingCase& c : cases) {
    GameSettings s;
    std::string error;
    EXPECT_EQ(ApplySetting(s, c.name, c.value, error), c.ok) << c.name << " = " << c.value;
    EXPECT_EQ(error.empty(), c.ok) << error;
  }
  GameSettings s;
  std::string error;
  ASSERT_TRUE(ApplySetting(s, "Change Wind", "After shot", error));
  EXPECT_EQ(s.m_windChange, 2);
  ASSERT_TRUE(ApplySetting(s, "Rounds", "7", error));
  EXPECT_EQ(s.m_matchState.m_numRounds, 7);
  ASSERT_TRUE(ApplySetting(s, "Difficulty", "10. Elite", error));
  EXPECT_EQ(s.m_difficulty, 10);
}

TEST(BattleSimSettings, OptionsTheSimulatorCannotUseAreRefused) {
  std::string error;
  SimOptions o;
  EXPECT_TRUE(CheckOptions(o, error));
  o.levels = {0, 5};
  EXPECT_FALSE(CheckOptions(o, error));
  o.levels = {5, 5};
  o.teams = {1};
  EXPECT_FALSE(CheckOptions(o, error));
  o.teams.clear();
  o.settings = {{"Hitpoints", "lots"}};
  EXPECT_FALSE(CheckOptions(o, error));
  EXPECT_NE(error.find("Hitpoints"), std::string::npos);
}

}  // namespace
}  // namespace sim
