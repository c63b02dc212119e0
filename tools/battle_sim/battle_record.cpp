/*
 * Saves and loads battle records as text, and records or replays a simulated battle through the
 * battle's command tap. RecordBattle runs one battle with a Recorder attached, which appends each
 * command the battle issues with its frame and source kind; SaveRecord writes the options and
 * those commands one per line, floats as hex bit patterns so they load back exactly. LoadRecord
 * parses the same keys and checks the options. ReplayBattle runs the battle again with a Replayer
 * that checks each command's frame, source and type against the next recorded entry and replaces
 * it with the recorded one, stopping at the first mismatch.
 */
#include "tools/battle_sim/battle_record.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "battle/battle.h"

namespace sim {
namespace {

// LoadRecord refuses any file whose first line is not exactly this.
constexpr const char* kMagic = "barrowgun-battle-record 1";

// Copies the float's bits unchanged, so it can be written as 8 hex digits; 1.0f becomes 3f800000,
// and FromBits restores it with no rounding.
u32 Bits(float f) {
  u32 u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

float FromBits(u32 u) {
  float f = 0.0f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

// {3, -1, 12} becomes "3,-1,12"; an empty list becomes "".
std::string JoinList(const std::vector<i32>& list) {
  std::string out;
  for (size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + std::to_string(list[i]);
  return out;
}

// Each comma-separated item must be a whole decimal number: "3,,4" fails on the empty item and
// "3x" on the trailing letter. An empty text gives an empty list and true, because getline reads
// no item.
bool ParseList(const std::string& text, std::vector<i32>& out) {
  out.clear();
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    char* end = nullptr;
    const long v = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || *end != 0) return false;
    out.push_back(static_cast<i32>(v));
  }
  return true;
}

// The battle's frame: the simulator sets the frame count (2 a frame) first.
i32 FrameOf(const Battle& battle) { return static_cast<i32>(battle.FrameCount() / 2); }

// The caller owns the vector and must keep it alive while the recorder is the battle's tap.
class Recorder : public CommandTap {
 public:
  Recorder(const Battle& battle, std::vector<RecordedCommand>& out) : m_battle(battle), m_out(out) {}
  void OnCommand(BattleCommand& command, const CommandSource& source) override {
    m_out.push_back(RecordedCommand{FrameOf(m_battle), source.kind, command});
  }

 private:
  const Battle& m_battle;
  std::vector<RecordedCommand>& m_out;
};

// Once an error is set, later commands are left as the battle made them, and ReplayBattle's loop
// stops.
class Replayer : public CommandTap {
 public:
  Replayer(const Battle& battle, const std::vector<RecordedCommand>& in) : m_battle(battle), m_in(in) {}
  void OnCommand(BattleCommand& command, const CommandSource& source) override {
    const i32 frame = FrameOf(m_battle);
    if (!m_error.empty()) return;
    if (m_next >= m_in.size()) {
      m_error = "the battle asked for a command at frame " + std::to_string(frame) + " after the record's last";
      return;
    }
    const RecordedCommand& r = m_in[m_next++];
    // The frame, source and type must match the next entry; only then is the whole command
    // overwritten, so tank, weapon, aim and positions all come from the record.
    if (r.frame != frame || r.source != source.kind || r.command.type != command.type) {
      m_error = "the battle parted from its record at frame " + std::to_string(frame) + " (command " +
                std::to_string(m_next - 1) + ")";
      return;
    }
    command = r.command;
  }
  const std::string& Error() const { return m_error; }
  // Counts entries consumed, including one that mismatched, because m_next is advanced before the
  // comparison.
  size_t Used() const { return m_next; }

 private:
  const Battle& m_battle;
  const std::vector<RecordedCommand>& m_in;
  size_t m_next = 0;
  std::string m_error;
};

}  // namespace

// Options and commands go one per line with the keys LoadRecord reads; teams are written only when
// non-empty, and battles is not written because LoadRecord sets it to 1.
bool SaveRecord(const std::string& path, const BattleRecord& record, std::string& error) {
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    error = "cannot write " + path;
    return false;
  }
  const SimOptions& o = record.options;
  std::fprintf(f, "%s\nseed %u\nscreen %d %d\nlevels %s\n", kMagic, o.seed, o.screenWidth, o.screenHeight,
               JoinList(o.levels).c_str());
  if (!o.teams.empty()) std::fprintf(f, "teams %s\n", JoinList(o.teams).c_str());
  std::fprintf(f, "frame-cap %d\nframe-time %08x\n", o.frameCap, Bits(o.frameTime));
  for (const auto& [name, value] : o.settings) std::fprintf(f, "set %s=%s\n", name.c_str(), value.c_str());
  for (const RecordedCommand& r : record.commands) {
    const BattleCommand& c = r.command;
    // Seventeen fields, in the order LoadRecord scans them; the seven floats are written as their
    // bit patterns in hex.
    std::fprintf(f, "command %d %u %u %d %d %u %u %u %u %u %08x %08x %08x %08x %08x %08x %08x\n", r.frame, r.source,
                 c.type, c.tankId, c.entry, c.weaponId, c.keys, c.keepBand, c.hasPosition, c.withAim, Bits(c.angle),
                 Bits(c.power), Bits(c.value), Bits(c.position.x), Bits(c.position.y), Bits(c.velocity.x),
                 Bits(c.velocity.y));
  }
  // A failed close, such as a buffered write that could not be flushed, is reported as a write
  // failure.
  const bool ok = std::fclose(f) == 0;
  if (!ok) error = "cannot write " + path;
  return ok;
}

// Starts from an empty record with battles set to 1, so only the keys in the file change other
// options; for a repeated key the last line wins.
bool LoadRecord(const std::string& path, BattleRecord& record, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  record = BattleRecord();
  SimOptions& o = record.options;
  o.battles = 1;
  std::string line;
  if (!std::getline(in, line) || line != kMagic) {
    error = path + " is not a battle record";
    return false;
  }
  i32 number = 1;
  while (std::getline(in, line)) {
    ++number;
    const size_t space = line.find(' ');
    const std::string key = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    bool ok = true;
    // Unsigned fields are scanned into these and narrowed afterwards, since %u and %x need
    // unsigned int targets.
    unsigned u[14] = {};
    int n[4] = {};
    if (key == "seed") {
      ok = std::sscanf(rest.c_str(), "%u", &u[0]) == 1;
      o.seed = u[0];
    } else if (key == "screen") {
      ok = std::sscanf(rest.c_str(), "%d %d", &n[0], &n[1]) == 2;
      o.screenWidth = n[0];
      o.screenHeight = n[1];
    } else if (key == "levels") {
      ok = ParseList(rest, o.levels);
    } else if (key == "teams") {
      ok = ParseList(rest, o.teams);
    } else if (key == "frame-cap") {
      ok = std::sscanf(rest.c_str(), "%d", &n[0]) == 1;
      o.frameCap = n[0];
    } else if (key == "frame-time") {
      ok = std::sscanf(rest.c_str(), "%x", &u[0]) == 1;
      o.frameTime = FromBits(u[0]);
    } else if (key == "set") {
      // Splits at the first '=', so "a=b=c" sets "a" to "b=c"; settings keep file order.
      const size_t eq = rest.find('=');
      ok = eq != std::string::npos;
      if (ok) o.settings.emplace_back(rest.substr(0, eq), rest.substr(eq + 1));
    } else if (key == "command") {
      RecordedCommand r;
      BattleCommand& c = r.command;
      // All 17 fields must be read for the line to count as read.
      ok = std::sscanf(rest.c_str(), "%d %u %u %d %d %u %u %u %u %u %x %x %x %x %x %x %x", &r.frame, &u[0], &u[1],
                       &c.tankId, &c.entry, &u[2], &u[3], &u[4], &u[5], &u[6], &u[7], &u[8], &u[9], &u[10], &u[11],
                       &u[12], &u[13]) == 17;
      r.source = static_cast<u8>(u[0]);
      c.type = static_cast<u8>(u[1]);
      c.weaponId = static_cast<u16>(u[2]);
      c.keys = static_cast<u16>(u[3]);
      c.keepBand = static_cast<u8>(u[4]);
      c.hasPosition = static_cast<u8>(u[5]);
      c.withAim = static_cast<u8>(u[6]);
      c.angle = FromBits(u[7]);
      c.power = FromBits(u[8]);
      c.value = FromBits(u[9]);
      c.position = Vec2(FromBits(u[10]), FromBits(u[11]));
      c.velocity = Vec2(FromBits(u[12]), FromBits(u[13]));
      record.commands.push_back(r);
    } else if (!key.empty()) {
      ok = false;
    }
    if (!ok) {
      error = path + ":" + std::to_string(number) + ": cannot read \"" + line + "\"";
      return false;
    }
  }
  // A file that parses can still be refused by CheckOptions.
  return CheckOptions(o, error);
}

// Runs one battle to its end with the recorder as the tap, and returns the same report a plain run
// would give.
BattleReport RecordBattle(SimContent& content, const SimOptions& options, BattleRecord& record) {
  record = BattleRecord();
  record.options = options;
  record.options.battles = 1;
  SimGame game(content, options, 0);
  Recorder recorder(game.GetBattle(), record.commands);
  game.GetBattle().SetCommandTap(&recorder);
  // Frame returns false once the battle is over; if Start fails no frame runs and Finish still
  // makes the report.
  if (game.Start())
    while (game.Frame()) {
    }
  BattleReport report = game.Finish();
  // The tap is detached before returning because the recorder is a local object.
  game.GetBattle().SetCommandTap(nullptr);
  return report;
}

// error is empty only if every recorded command was consumed and matched; with 10 recorded and 7
// used it reads "the battle ended with 3 recorded commands left".
BattleReport ReplayBattle(SimContent& content, const BattleRecord& record, std::string& error) {
  SimGame game(content, record.options, 0);
  Replayer replayer(game.GetBattle(), record.commands);
  game.GetBattle().SetCommandTap(&replayer);
  if (game.Start())
    while (game.Frame() && replayer.Error().empty()) {
    }
  BattleReport report = game.Finish();
  game.GetBattle().SetCommandTap(nullptr);
  error = replayer.Error();
  if (error.empty() && replayer.Used() != record.commands.size())
    error = "the battle ended with " + std::to_string(record.commands.size() - replayer.Used()) +
            " recorded commands left";
  return report;
}

}  // namespace sim
