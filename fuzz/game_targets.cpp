// Fuzz entries for the game's own files: settings.dat and controls.dat, over
// any bytes. Both read into a record that already holds values, check what
// the readers promise (arrays in step, values in range; a string, array or
// record is taken whole or left as it was), then write the record back,
// count and write agreeing.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/byte_stream.h"
#include "engine/base/log_file.h"
#include "engine/widgets/controls_table.h"
#include "fuzz/fuzz_targets.h"
#include "game/control_actions.h"
#include "game/high_score_table.h"
#include "battle/player_tables.h"
#include "game/player_roster.h"
#include "game/settings_file.h"

namespace {

// Writes the object back: the counted size and the written size agree.
template <typename Write>
void WriteBack(Write&& serialize) {
  ByteStream counter;
  counter.InitCount();
  const i32 counted = serialize(counter);
  if (counted < 0) return;
  std::vector<u8> bytes(counter.Total());
  ByteStream out;
  out.InitBuffer(bytes.data(), static_cast<u32>(bytes.size()), false);
  if (serialize(out) != counted) std::abort();
}

// A settings record as the game holds it before reading, with values of its
// own (two variants differ in every string and record) in what a read takes
// whole or not at all.
struct HeldSettings {
  GameSettings settings;
  PlayerRoster roster;
  HighScoreTable scores, kills;
  GrowArray<u8> landscapes, weapons;
  LogFile log;        // no path: writes nothing
  SettingsFile file;  // no key file: a sealed password reads as unreadable

  explicit HeldSettings(int variant) {
    for (i32 i = 0; i < 25; ++i) landscapes.Add(1);
    for (i32 i = 0; i < 40; ++i) weapons.Add(1);
    settings.m_password = String(variant ? "earlier two" : "earlier one");
    settings.m_serverName = String(variant ? "Second" : "First");
    settings.m_resolution = String(variant ? "2x2" : "1x1");
    roster.AddPlayer(variant ? "Kept B" : "Kept A", "Green", variant + 1, 8);
    scores.InsertScore(variant ? "Old B" : "Old A", 5 + variant);
    kills.AddToTotal(variant ? "Older B" : "Older A", 7 + variant);
  }
  SettingsFileParts Parts() { return {settings, roster, scores, kills, landscapes, weapons, log, true}; }
  i32 Read(std::vector<u8> bytes) {
    ByteStream in;
    in.InitBuffer(bytes.data(), static_cast<u32>(bytes.size()), true);
    return file.Serialize(in, Parts());
  }
};

// The strings and records a read takes whole or not at all, in file order.
enum HeldUnit { kHeldPassword, kHeldServerName, kHeldResolution, kHeldRoster, kHeldScores, kHeldKills, kHeldUnits };

// What a record holds of one unit: its strings marked 's', its numbers 'n'.
std::vector<std::string> HeldTexts(const HeldSettings& h, int unit) {
  std::vector<std::string> out;
  auto text = [&](const String& s) { out.push_back(std::string("s") + s.CStr()); };
  auto add = [&](const GrowArray<String>& a) {
    for (i32 i = 0; i < a.m_count; ++i) text(a.m_data[i]);
  };
  auto numbers = [&](const GrowArray<i32>& a) {
    for (i32 i = 0; i < a.m_count; ++i) out.push_back("n" + std::to_string(a.m_data[i]));
  };
  switch (unit) {
    case kHeldPassword: text(h.settings.m_password); break;
    case kHeldServerName: text(h.settings.m_serverName); break;
    case kHeldResolution: text(h.settings.m_resolution); break;
    case kHeldRoster: add(h.roster.m_names); add(h.roster.m_tankTypes); numbers(h.roster.m_colours); break;
    case kHeldScores: add(h.scores.m_names); numbers(h.scores.m_scores); break;
    case kHeldKills: add(h.kills.m_names); numbers(h.kills.m_scores); break;
  }
  return out;
}

// Whether the text stands in the bytes followed by its NUL.
bool StoredWhole(const std::vector<u8>& bytes, const std::string& text) {
  const char* begin = text.c_str();
  const char* end = begin + text.size() + 1;
  const auto same = [](u8 stored, char c) { return stored == static_cast<u8>(c); };
  return std::search(bytes.begin(), bytes.end(), begin, end, same) != bytes.end();
}

}  // namespace

int FuzzSettingsFile(const u8* data, size_t size) {
  const std::vector<u8> bytes(data, data + size);
  HeldSettings a(0), b(1);
  const HeldSettings earlierA(0), earlierB(1);
  const i32 result = a.Read(bytes);
  b.Read(bytes);
  const GameSettings& settings = a.settings;
  const PlayerRoster& roster = a.roster;
  const HighScoreTable& scores = a.scores;
  if (result >= 0 && static_cast<u32>(result) > size) std::abort();
  if (roster.m_names.m_count != roster.GetCount() || roster.m_tankTypes.m_count != roster.GetCount() ||
      roster.m_colours.m_count != roster.GetCount())
    std::abort();
  if (scores.m_names.m_count != scores.m_scores.m_count || scores.Count() > HighScoreTable::kMaxEntries) std::abort();
  if (a.landscapes.m_count != 25 || a.weapons.m_count != 40) std::abort();
  if (settings.m_hitpoints < 100 || settings.m_hitpoints > 10000) std::abort();
  if (!(settings.m_powerScale >= 0.1f && settings.m_powerScale <= 10.0f)) std::abort();
  const float update = settings.m_matchState.m_updateScale;
  if (!(update >= 1.0f && update <= 20.0f)) std::abort();
  if (result >= 0 || size >= 4) {
    if (settings.m_playerSize < 0 || settings.m_playerSize > 2) std::abort();
    if (settings.m_explosionSize < 0 || settings.m_explosionSize > 3) std::abort();
  }
  // Each string and record was taken whole (the same in both records, every
  // string of it stored in the file with its NUL) or left as it was in both.
  for (int unit = 0; unit < kHeldUnits; ++unit) {
    const std::vector<std::string> got = HeldTexts(a, unit);
    const bool taken = got == HeldTexts(b, unit);
    const bool kept = got == HeldTexts(earlierA, unit) && HeldTexts(b, unit) == HeldTexts(earlierB, unit);
    if (taken == kept) std::abort();
    if (!taken) continue;
    for (const std::string& text : got) {
      // An unreadable sealed password reads as empty.
      const bool unreadable = unit == kHeldPassword && text == "s";
      if (text[0] == 's' && !unreadable && !StoredWhole(bytes, text.substr(1))) std::abort();
    }
  }
  WriteBack([&](ByteStream& s) { return a.file.Serialize(s, a.Parts()); });
  return 0;
}

int FuzzControlsFile(const u8* data, size_t size) {
  std::vector<u8> bytes(data, data + size);
  ControlsTable table, defaults;
  if (!SetDefaultControls(table, GXKeyList{}) || !SetDefaultControls(defaults, GXKeyList{})) return 0;
  ByteStream in;
  in.InitBuffer(bytes.data(), static_cast<u32>(bytes.size()), true);
  const i32 result = table.Serialize(in);
  if (table.m_keys.m_count < table.ActionCount()) std::abort();
  // A file that does not read whole changes no binding.
  if (result < 0) {
    const i32 keys = defaults.m_keys.m_count, flags = defaults.m_actionFlags.m_count;
    if (table.m_keys.m_count != keys || table.m_actionFlags.m_count != flags ||
        !std::equal(defaults.m_keys.m_data, defaults.m_keys.m_data + keys, table.m_keys.m_data) ||
        !std::equal(defaults.m_actionFlags.m_data, defaults.m_actionFlags.m_data + flags, table.m_actionFlags.m_data))
      std::abort();
  }
  for (i32 i = -1; i <= table.ActionCount(); ++i) table.GetKey(i);
  WriteBack([&](ByteStream& s) { return table.Serialize(s); });
  return 0;
}

namespace {

void Put32(FuzzBytes& b, size_t at, u32 v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<u8>(v >> (8 * i));
}
void Append32(FuzzBytes& b, u32 v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<u8>(v >> (8 * i)));
}

// A settings.dat as the game writes it, shaped by `shape` first.
template <typename Shape>
FuzzBytes SettingsImage(Shape&& shape) {
  GameSettings settings;
  PlayerRoster roster;
  HighScoreTable scores, kills;
  GrowArray<u8> landscapes, weapons;
  for (i32 i = 0; i < 25; ++i) landscapes.Add(static_cast<u8>(i & 1));
  for (i32 i = 0; i < 12; ++i) weapons.Add(1);
  LogFile log;
  SettingsFile file;
  shape(settings, roster, scores, kills);
  const SettingsFileParts parts{settings, roster, scores, kills, landscapes, weapons, log, false};
  ByteStream counter;
  counter.InitCount();
  file.Serialize(counter, parts);
  FuzzBytes bytes(counter.Total());
  ByteStream out;
  out.InitBuffer(bytes.data(), static_cast<u32>(bytes.size()), false);
  file.Serialize(out, parts);
  return bytes;
}

void Players(GameSettings&, PlayerRoster& roster, HighScoreTable& scores, HighScoreTable& kills) {
  for (i32 i = 0; i < 8; ++i) roster.AddPlayer(DefaultPlayerName(i), i % 2 ? "MSPO" : "Green", 0xF800 + i, 8);
  scores.InsertScore("Keen", 420);
  scores.InsertScore("Rex", 99);
  kills.AddToTotal("Bob", 7);
}

FuzzBytes ControlsImage(u32 version, const std::vector<i32>& keys, const std::vector<i32>& flags) {
  FuzzBytes b;
  Append32(b, version);
  Append32(b, static_cast<u32>(keys.size()));
  for (i32 k : keys) Append32(b, static_cast<u32>(k));
  Append32(b, static_cast<u32>(flags.size()));
  for (i32 f : flags) Append32(b, static_cast<u32>(f));
  return b;
}

}  // namespace

std::vector<FuzzBytes> SettingsSeeds() {
  const auto plain = [](GameSettings&, PlayerRoster&, HighScoreTable&, HighScoreTable&) {};
  std::vector<FuzzBytes> seeds;
  seeds.push_back(SettingsImage(plain));
  seeds.push_back(SettingsImage(Players));
  seeds.push_back(SettingsImage([](GameSettings& s, PlayerRoster& r, HighScoreTable& a, HighScoreTable& b) {
    Players(s, r, a, b);
    s.m_password = String("legacy plain password");
    s.m_serverName = String("Bunker");
    s.m_resolution = String("640x480");
  }));
  // A sealed password without its key, damaged and out-of-range values,
  // another version, arrays out of step and counts beyond the file.
  FuzzBytes sealed = SettingsImage(plain);
  sealed.erase(sealed.begin() + 231);
  const char sealedText[] = "enc1:AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIj";
  sealed.insert(sealed.begin() + 231, sealedText, sealedText + sizeof sealedText);
  seeds.push_back(sealed);
  FuzzBytes wild = SettingsImage(Players);
  Put32(wild, 69, 7);            // Player Size
  Put32(wild, 73, 0xFFFFFFFF);   // Explosion Size
  Put32(wild, 132, 0x7FC00000);  // Power Scale: NaN
  Put32(wild, 220, 5);           // Hitpoints
  seeds.push_back(wild);
  FuzzBytes version = SettingsImage(plain);
  Put32(version, 0, 33);
  seeds.push_back(version);
  FuzzBytes counts = SettingsImage(plain);
  Put32(counts, 298 + 4, 0x7FFFFFFF);  // roster names
  seeds.push_back(counts);
  FuzzBytes flags = SettingsImage(plain);
  Put32(flags, flags.size() - 4 - 12 - 4 - 25, 0xFFFFFFF0u);  // landscape count
  seeds.push_back(flags);
  return seeds;
}

std::vector<FuzzBytes> ControlsSeeds() {
  const std::vector<i32> keys = {9, -1, 27, 37, 38, 39, 40, 114, -1, -1, 113, 122, -1};
  const std::vector<i32> flags = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  FuzzBytes huge = ControlsImage(1, {1, 2}, {0});
  Put32(huge, 4, 0x7FFFFFFF);
  return {ControlsImage(1, keys, flags), ControlsImage(1, {48, 49, 50, 51, 52}, {1, 0, 1}),
          ControlsImage(1, {}, {}), ControlsImage(2, keys, flags), huge,
          ControlsImage(1, std::vector<i32>(20, 65), std::vector<i32>(20, 1))};
}
