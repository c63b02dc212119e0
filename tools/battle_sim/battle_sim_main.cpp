// battle_sim: plays games of computer players headless and reports each one.
// See the README's section on the battle simulator for the options.
//
// Exit status: 0 when every game finished without breaking an invariant, 1
// when one did not, 2 for options it cannot use or content it cannot load.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "tools/battle_sim/battle_record.h"
#include "tools/battle_sim/battle_sim.h"
#include "tools/battle_sim/frame_strip.h"
#include "tools/battle_sim/sim_content.h"
#include "tools/battle_sim/sim_settings.h"

namespace {

// Printed for --help and after every option error; each such error exits with status 2.
constexpr const char* kUsage =
    "usage: battle_sim [--seed N] [--battles N] [--screen WxH] [--levels A,B[,...]] [--teams A,B[,...]]\n"
    "                  [--set NAME=VALUE]... [--frame-cap N] [--draw] [--data PATH] [--list-settings]\n"
    "                  [--weapons] [--varied] [--strip PNG [--strip-from FRAME] [--strip-every N]]\n"
    "                  [--record FILE] [--replay FILE]\n";

// The sheet of --strip: 4 x 3 frames of the first game.
constexpr int kStripColumns = 4;
// 12 cells. WriteStrip stops playing once all of them are filled.
constexpr int kStripRows = 3;

// Plays the first game with drawing on and writes frames `from`, `from` +
// `every` ... of it into a sheet at `path`; the exit status.
int WriteStrip(sim::SimContent& content, sim::SimOptions options, const std::string& path, long long from,
               long long every) {
  // Drawing is forced on so the battle has a draw target to copy; options is a copy, so the
  // caller's stay as they were.
  options.draw = true;
  sim::SimGame game(content, options, 0);
  sim::FrameStrip strip(kStripColumns, kStripRows, options.screenWidth, options.screenHeight);
  long long frame = 0;
  if (game.Start()) {
    // The loop ends at the first of a full sheet or the end of the game. frame counts the frames
    // played since Start, from 0, so from 30 and every 10 keep frames 30, 40 ... 140, and the
    // twelfth fills the sheet.
    while (!strip.Full() && game.Frame()) {
      if (frame >= from && (frame - from) % every == 0 && game.GetBattle().DrawTarget())
        strip.Add(*game.GetBattle().DrawTarget());
      ++frame;
    }
  }
  std::string error;
  // No cell was filled: the game ended, or could not start, before frame `from`, so no file is
  // written.
  if (strip.Count() == 0) {
    std::fprintf(stderr, "battle_sim: the game ended before frame %lld\n", from);
    return 1;
  }
  // A partial sheet is still saved when the game ended early; its unfilled cells keep the sheet's
  // initial fill.
  if (!strip.Save(path, error)) {
    std::fprintf(stderr, "battle_sim: %s\n", error.c_str());
    return 1;
  }
  std::printf("strip: %d frames of seed %u from frame %lld, every %lld, in %s\n", strip.Count(), options.seed, from,
              every, path.c_str());
  return 0;
}

// --record: the first game of the options, written to path; --replay (no
// path): the record played. One report line either way; the exit status.
int RecordOrReplay(sim::SimContent& content, const sim::SimOptions& options, const std::string& path,
                   sim::BattleRecord& record) {
  std::string error;
  sim::BattleReport report;
  if (!path.empty()) {
    // When recording, a failed save gives status 2, as an unusable option does, and prints no
    // report line.
    report = sim::RecordBattle(content, options, record);
    if (!sim::SaveRecord(path, record, error)) {
      std::fprintf(stderr, "battle_sim: %s\n", error.c_str());
      return 2;
    }
  } else {
    // The record was loaded in main. A non-empty error from the replay makes the status 1, after
    // the report line has been printed.
    report = sim::ReplayBattle(content, record, error);
  }
  std::printf("%s\n", sim::FormatReport(report).c_str());
  if (!error.empty()) {
    std::fprintf(stderr, "battle_sim: replay: %s\n", error.c_str());
    return 1;
  }
  // As in main's loop: 0 only for a game that was set up, ended before the frame cap and broke no
  // invariant.
  const bool clean = report.setupError.empty() && report.finished && report.violations.empty();
  return clean ? 0 : 1;
}

// Accepts only whole decimal text within [min, max]. Empty text, trailing characters such as
// "12x", and overflow (errno) all fail, and out is not touched then.
bool ParseInt(const char* text, long long min, long long max, long long& out) {
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  if (errno != 0 || end == text || *end != 0 || v < min || v > max) return false;
  out = v;
  return true;
}

// Splits at commas and parses each item in -1000..1000. "3,7" gives {3, 7}, while an empty item
// fails, so "5,,5", a trailing comma and empty text all return false.
bool ParseList(const char* text, std::vector<int>& out) {
  out.clear();
  std::string item;
  for (const char* p = text;; ++p) {
    if (*p == ',' || *p == 0) {
      long long v = 0;
      if (!ParseInt(item.c_str(), -1000, 1000, v)) return false;
      out.push_back(static_cast<int>(v));
      item.clear();
      if (*p == 0) return true;
    } else {
      item += *p;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  sim::SimOptions options;
  std::string dataPath = BG_DATA_PAK;
  std::string stripPath;
  std::string recordPath;
  std::string replayPath;
  long long stripFrom = 0;
  long long stripEvery = 10;
  bool weaponTable = false;
  bool varied = false;
  // Options are read left to right, and a later one overwrites an earlier one, except --set, whose
  // entries pile up in order. --help and --list-settings exit as soon as they are reached, so
  // arguments after them are never checked.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    long long n = 0;
    std::vector<int> list;
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--list-settings") {
      for (const std::string& name : sim::SettingNames()) std::printf("%s\n", name.c_str());
      return 0;
    }
    if (arg == "--draw") {
      options.draw = true;
      continue;
    }
    if (arg == "--weapons") {
      weaponTable = true;
      continue;
    }
    if (arg == "--varied") {
      varied = true;
      continue;
    }
    // Every other option takes the next argument as its value, even one beginning with "--".
    if (!value) {
      std::fprintf(stderr, "battle_sim: %s needs a value\n%s", arg.c_str(), kUsage);
      return 2;
    }
    ++i;
    bool ok = true;
    if (arg == "--seed") {
      // The range is the whole of u32, so the cast keeps the value.
      ok = ParseInt(value, 0, 0xFFFFFFFFll, n);
      options.seed = static_cast<u32>(n);
    } else if (arg == "--battles") {
      ok = ParseInt(value, 1, 1000000, n);
      options.battles = static_cast<i32>(n);
    } else if (arg == "--frame-cap") {
      ok = ParseInt(value, 1, 100000000, n);
      options.frameCap = static_cast<i32>(n);
    } else if (arg == "--screen") {
      int w = 0, h = 0;
      char tail = 0;
      // Exactly two numbers must match: any trailing character fills tail and makes the count 3,
      // so "320x240" passes and "320x240p" fails. The sizes are not range-checked here.
      ok = std::sscanf(value, "%dx%d%c", &w, &h, &tail) == 2;
      options.screenWidth = w;
      options.screenHeight = h;
    } else if (arg == "--levels") {
      ok = ParseList(value, list);
      options.levels.assign(list.begin(), list.end());
    } else if (arg == "--teams") {
      ok = ParseList(value, list);
      options.teams.assign(list.begin(), list.end());
    } else if (arg == "--set") {
      // Splits at the first '=', so the value may itself contain '='. Whether the name and value
      // are usable is left to CheckOptions.
      const char* eq = std::strchr(value, '=');
      ok = eq != nullptr;
      if (ok) options.settings.emplace_back(std::string(value, eq), std::string(eq + 1));
    } else if (arg == "--data") {
      dataPath = value;
    } else if (arg == "--strip") {
      stripPath = value;
      ok = !stripPath.empty();
    } else if (arg == "--record") {
      recordPath = value;
      ok = !recordPath.empty();
    } else if (arg == "--replay") {
      replayPath = value;
      ok = !replayPath.empty();
    } else if (arg == "--strip-from") {
      ok = ParseInt(value, 0, 100000000, stripFrom);
    } else if (arg == "--strip-every") {
      ok = ParseInt(value, 1, 100000, stripEvery);
    } else {
      std::fprintf(stderr, "battle_sim: unknown option %s\n%s", arg.c_str(), kUsage);
      return 2;
    }
    if (!ok) {
      std::fprintf(stderr, "battle_sim: %s does not take \"%s\"\n%s", arg.c_str(), value, kUsage);
      return 2;
    }
  }

  std::string error;
  sim::BattleRecord record;
  // A replay loads its record before any checks and replaces every option given on the command
  // line.
  if (!replayPath.empty()) {
    // The record's options set the game up; those given here are not used.
    if (!sim::LoadRecord(replayPath, record, error)) {
      std::fprintf(stderr, "battle_sim: %s\n", error.c_str());
      return 2;
    }
    options = record.options;
  }
  // Checked before the pak is read, so an unusable option or setting exits with 2 without loading
  // content.
  if (!sim::CheckOptions(options, error)) {
    std::fprintf(stderr, "battle_sim: %s\n", error.c_str());
    return 2;
  }
  sim::SimContent content;
  if (!content.Load(dataPath, error)) {
    std::fprintf(stderr, "battle_sim: %s\n", error.c_str());
    return 2;
  }

  // --strip wins over --record and --replay. Each of these plays one game, whatever --battles
  // says, and --varied and --weapons have no effect on these paths.
  if (!stripPath.empty()) return WriteStrip(content, options, stripPath, stripFrom, stripEvery);
  if (!recordPath.empty() || !replayPath.empty()) return RecordOrReplay(content, options, recordPath, record);

  std::vector<sim::BattleReport> reports;
  bool clean = true;
  for (i32 i = 0; i < options.battles; ++i) {
    std::string setup;
    if (varied) {
      // Each varied game gets options drawn from seed + i and plays as index 0 of them, so --seed
      // 7 --battles 3 plays seeds 7, 8 and 9, as the plain path does with index i.
      const sim::SimOptions game = sim::VariedOptions(options, options.seed + static_cast<u32>(i), setup);
      // A varied set-up the settings refuse ends the whole run with status 2, after the lines
      // already printed.
      if (!sim::CheckOptions(game, error)) {
        std::fprintf(stderr, "battle_sim: %s\n", error.c_str());
        return 2;
      }
      reports.push_back(sim::RunBattle(content, game, 0));
      setup = " [" + setup + "]";
    } else {
      reports.push_back(sim::RunBattle(content, options, i));
    }
    const sim::BattleReport& r = reports.back();
    // Once any game fails, clean stays false, but every game is still played.
    clean = clean && r.setupError.empty() && r.finished && r.violations.empty();
    std::printf("%s%s\n", sim::FormatReport(r).c_str(), setup.c_str());
    // Flushed so that each line appears as soon as its game ends.
    std::fflush(stdout);
  }
  std::printf("%s\n", sim::FormatSummary(reports, options).c_str());
  // The summary is given the base options, not the varied ones.
  if (weaponTable) std::printf("%s", sim::FormatWeaponTable(reports, content.m_weapons).c_str());
  return clean ? 0 : 1;
}
