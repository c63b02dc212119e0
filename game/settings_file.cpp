#include "game/settings_file.h"

#include <cmath>
#include <cstdio>

#include "engine/base/byte_stream.h"
#include "engine/base/debug_log.h"
#include "game/high_score_table.h"
#include "game/player_roster.h"

namespace {

// Moves fields one after another and stops at the first that fails: every
// later call does nothing, and the result is that first failure.
class FieldMover {
 public:
  explicit FieldMover(ByteStream& stream) : m_stream(stream) {}

  template <typename T>
  void Value(T& value) {
    if (!Failed()) Add(m_stream.TransferValue(value));
  }
  // A 32-bit switch held in a byte member; a stored word above 1 reads as
  // 2, which the range check after reading sends back to the default.
  void Word(u8& value) {
    u32 word = value;
    Value(word);
    if (m_stream.IsReading() && !Failed()) value = static_cast<u8>(word > 1 ? 2 : word);
  }
  // A string whose read fails leaves `text` as it was.
  void Text(String& text) {
    if (!Failed()) Add(m_stream.TransferString(text));
  }
  void Bytes(void* data, u32 n) {
    if (!Failed()) Add(m_stream.Transfer(data, n));
  }
  void Part(i32 result) {
    if (!Failed()) Add(result);
  }
  // A stored flag list: n, then n bytes into the first n flags, or passed
  // over when there are more than the flags. A flag is 0 or 1; any other
  // byte leaves the flag as it was.
  void Flags(GrowArray<u8>& flags) {
    if (Failed()) return;
    u32 n = static_cast<u32>(flags.m_count);
    Value(n);
    if (Failed()) return;
    if (!m_stream.IsReading()) {
      if (n > 0) Bytes(flags.m_data, n);
      return;
    }
    if (n > m_stream.Remaining()) {
      Add(-1);
      return;
    }
    const bool take = n <= static_cast<u32>(flags.m_count);
    u8 scratch[256];
    for (u32 at = 0; n > 0 && !Failed();) {
      const u32 step = n < sizeof scratch ? n : static_cast<u32>(sizeof scratch);
      Bytes(scratch, step);
      for (u32 i = 0; take && !Failed() && i < step; ++i)
        if (scratch[i] <= 1) flags.m_data[at + i] = scratch[i];
      at += step;
      n -= step;
    }
  }

  bool Failed() const { return m_result < 0; }
  i32 Result() const { return m_result; }
  bool Reading() const { return m_stream.IsReading(); }

 private:
  void Add(i32 r) { m_result = r < 0 ? r : m_result + r; }

  ByteStream& m_stream;
  i32 m_result = 0;
};

template <typename T>
void ResetOutside(T& value, T low, T high, T fallback) {
  if (!(value >= low && value <= high)) value = fallback;
}

// The byte switches of the record: each is 0 or 1.
constexpr u8 GameSettings::* kSwitches[] = {
    &GameSettings::m_trailsOn,        &GameSettings::m_flaresOn,         &GameSettings::m_overlayOn,
    &GameSettings::m_explosionOptionA, &GameSettings::m_explosionOptionB, &GameSettings::m_textStatic,
    &GameSettings::m_highContrast,    &GameSettings::m_layoutFlag,       &GameSettings::m_autoScroll,
    &GameSettings::m_relativeTurrets, &GameSettings::m_tracking,         &GameSettings::m_helpRequested,
    &GameSettings::m_showTurn,        &GameSettings::m_showBlastCircles, &GameSettings::m_showPoints,
    &GameSettings::m_showFramerate,   &GameSettings::m_showAiStats,      &GameSettings::m_buryTanks,
    &GameSettings::m_soundOn,         &GameSettings::m_musicOn,          &GameSettings::m_stereo,
    &GameSettings::m_showTankStats,   &GameSettings::m_variance,         &GameSettings::m_utilityTurn,
    &GameSettings::m_showLastAim,     &GameSettings::m_showTeamColor,    &GameSettings::m_randomizeTurns,
    &GameSettings::m_colorizeTeam,    &GameSettings::m_chatter,          &GameSettings::m_drawSmoke,
    &GameSettings::m_cachedDrawing,   &GameSettings::m_smallBuyFonts,    &GameSettings::m_powerSave,
    &GameSettings::m_showPower,
};

// The records after the fixed part, in file order.
enum class TailRecord { Roster, HeroScores, HeroKills, Flags, End };
constexpr const char* kTailRecordNames[] = {"player roster", "hero scores", "hero kills"};

// What the tail records are read into.
struct TailParts {
  PlayerRoster& roster;
  HighScoreTable& heroScores;
  HighScoreTable& heroKills;
  GrowArray<u8>& landscapeFlags;
  GrowArray<u8>& weaponFlags;
};

// A record of another version is its 4-byte version word alone (it reads
// nothing more); every other record moves more than that.
constexpr i32 kVersionWordOnly = 4;

bool RestParses(const ByteStream& stream, const TailParts& parts, TailRecord from);

// Moves the tail records from `from` on. Reading, a record of another
// version says nothing of where the next one starts: what follows it is read
// only when it has exactly the shape of the records still to come, up to
// the end of the file (tried first on copies); otherwise reading stops there
// and that record is returned. End when every record parsed.
TailRecord SerializeTail(FieldMover& f, ByteStream& stream, TailParts& parts, TailRecord from) {
  for (int r = static_cast<int>(from); r < static_cast<int>(TailRecord::End) && !f.Failed(); ++r) {
    const TailRecord record = static_cast<TailRecord>(r);
    i32 moved = 0;
    switch (record) {
      case TailRecord::Roster: moved = parts.roster.Serialize(stream); break;
      case TailRecord::HeroScores: moved = parts.heroScores.Serialize(stream); break;
      case TailRecord::HeroKills: moved = parts.heroKills.Serialize(stream); break;
      default:
        f.Flags(parts.landscapeFlags);
        f.Flags(parts.weaponFlags);
        continue;
    }
    f.Part(moved);
    if (!stream.IsReading() || moved != kVersionWordOnly) continue;
    const TailRecord next = static_cast<TailRecord>(r + 1);
    if (!RestParses(stream, parts, next)) return record;
  }
  return TailRecord::End;
}

// Whether the bytes left are exactly the tail records from `from` on, each
// parsing, read into copies of the parts.
bool RestParses(const ByteStream& stream, const TailParts& parts, TailRecord from) {
  PlayerRoster roster;
  HighScoreTable heroScores;
  HighScoreTable heroKills;
  GrowArray<u8> landscapeFlags;
  GrowArray<u8> weaponFlags;
  landscapeFlags.SetCapacity(parts.landscapeFlags.m_count, false);
  for (i32 i = 0; i < parts.landscapeFlags.m_count; ++i) landscapeFlags.Add(parts.landscapeFlags.m_data[i]);
  weaponFlags.SetCapacity(parts.weaponFlags.m_count, false);
  for (i32 i = 0; i < parts.weaponFlags.m_count; ++i) weaponFlags.Add(parts.weaponFlags.m_data[i]);
  TailParts copies{roster, heroScores, heroKills, landscapeFlags, weaponFlags};
  ByteStream rest;
  rest.InitBuffer(const_cast<u8*>(stream.Cursor()), stream.Remaining(), true);
  FieldMover f(rest);
  return SerializeTail(f, rest, copies, from) == TailRecord::End && !f.Failed() && rest.Remaining() == 0;
}

}  // namespace

void SettingsFile::LogKeyNotice(LogFile& log, bool logOn) {
  switch (m_vault.TakeKeyNotice()) {
    case PasswordVault::KeyNotice::Tightened:
      DebugLogText(log, logOn, "settings.key could be read by other users; it is now readable by this user alone.\n");
      break;
    case PasswordVault::KeyNotice::Failed:
      DebugLogText(log, logOn, "settings.key can be read by other users, and its mode cannot be changed.\n");
      break;
    case PasswordVault::KeyNotice::None:
      break;
  }
}

const String& SettingsFile::SealedPassword(const String& plain, LogFile& log, bool logOn) {
  if (!m_sealedValid || !m_sealedFor.Equals(plain)) {
    if (!m_vault.Seal(plain, m_sealed)) DebugLogText(log, logOn, "Could not protect the password; it is not stored.\n");
    LogKeyNotice(log, logOn);
    m_sealedFor = plain;
    m_sealedValid = true;
  }
  return m_sealed;
}

void SettingsFile::TakeStoredPassword(const String& stored, String& plain, LogFile& log, bool logOn) {
  const PasswordVault::OpenResult result = m_vault.Open(stored, plain);
  LogKeyNotice(log, logOn);
  if (result == PasswordVault::OpenResult::Unreadable) DebugLogText(log, logOn, "Stored password unreadable.\n");
  // An opened value saves back as the same sealed text; a plain or lost one
  // is sealed afresh.
  m_sealedValid = result == PasswordVault::OpenResult::Opened;
  m_sealed = m_sealedValid ? stored : String();
  m_sealedFor = plain;
}

i32 SettingsFile::Serialize(ByteStream& stream, const SettingsFileParts& parts) {
  GameSettings& s = parts.settings;
  MatchState& match = s.m_matchState;
  SettingsReserved& r = m_reserved;
  FieldMover f(stream);

  u32 version = kVersion;
  f.Value(version);
  if (f.Failed()) return f.Result();
  if (version != kVersion) return -1;

  f.Value(s.m_detail);
  f.Value(s.m_trailsOn);
  f.Value(s.m_flaresOn);
  f.Value(s.m_overlayOn);
  f.Value(s.m_explosionOptionA);
  f.Value(s.m_explosionOptionB);
  f.Value(s.m_textStatic);
  f.Value(s.m_difficulty);
  f.Word(s.m_highContrast);
  f.Value(r.at22);
  f.Value(s.m_screenRotation);
  f.Value(s.m_layoutFlag);
  f.Value(s.m_numHumans);
  f.Value(s.m_numComputers);
  f.Value(s.m_tanksPerPlayer);
  f.Value(s.m_autoScroll);
  f.Value(s.m_relativeTurrets);
  f.Value(match.m_gameType);
  f.Value(s.m_landSize);
  f.Value(s.m_landType);
  f.Value(match.m_numRounds);
  f.Value(match.m_numBattles);
  f.Value(match.m_kickback);
  f.Value(s.m_playerSize);
  f.Value(s.m_explosionSize);
  f.Value(s.m_tracking);
  f.Value(s.m_helpRequested);
  f.Value(s.m_showTurn);
  f.Value(s.m_showBlastCircles);
  f.Value(s.m_showPoints);
  f.Value(s.m_windStrength);
  f.Value(s.m_windChange);
  f.Value(r.at90);
  f.Value(s.m_showFramerate);
  f.Value(s.m_showAiStats);
  f.Value(s.m_demoMode);
  f.Value(s.m_buryTanks);
  f.Value(s.m_battlesPlayed);
  f.Value(s.m_shotsFiredTotal);
  f.Value(s.m_launchCount);
  f.Value(s.m_soundOn);
  f.Value(s.m_musicOn);
  f.Value(s.m_soundVolume);
  f.Value(s.m_musicVolume);
  f.Value(s.m_playbackRate);
  f.Value(s.m_stereo);
  f.Value(s.m_showTankStats);
  f.Value(s.m_variance);
  f.Value(s.m_utilityTurn);
  f.Value(s.m_showLastAim);
  f.Value(s.m_powerScale);
  f.Value(s.m_netRate);
  u32 unusedWords[12] = {};
  f.Bytes(unusedWords, sizeof unusedWords);
  f.Value(s.m_buyTime);
  f.Value(s.m_creditDamage);
  f.Value(s.m_creditKill);
  f.Value(s.m_creditTurn);
  f.Value(s.m_creditRound);
  f.Value(s.m_creditStart);
  f.Value(s.m_sellBackRate);
  f.Value(r.at216);
  f.Value(s.m_hitpoints);
  f.Value(s.m_showTeamColor);
  f.Value(s.m_randomizeTurns);
  f.Value(s.m_colorizeTeam);
  f.Value(s.m_chatter);
  f.Value(s.m_drawSmoke);
  f.Value(s.m_cachedDrawing);
  f.Value(r.at230);

  if (f.Reading()) {
    String stored;
    f.Text(stored);
    // A password whose read failed is never taken, nor saved back.
    if (!f.Failed()) TakeStoredPassword(stored, s.m_password, parts.log, parts.logOn);
  } else {
    String stored = SealedPassword(s.m_password, parts.log, parts.logOn);
    f.Text(stored);
  }
  f.Text(s.m_serverName);
  f.Value(s.m_startDelay);
  f.Value(s.m_crateChance);
  f.Value(s.m_smallBuyFonts);
  f.Value(r.afterSmallBuyFonts);
  f.Value(match.m_updateScale);
  f.Value(r.afterUpdateScale);
  f.Value(s.m_wins);
  f.Value(s.m_losses);
  f.Value(s.m_powerSave);
  f.Value(s.m_showPower);
  f.Text(s.m_resolution);
  f.Value(r.afterResolution);
  String unnamed;
  f.Text(unnamed);
  f.Value(s.m_minPlayers);
  f.Value(s.m_maxPlayers);
  f.Value(r.afterMaxPlayers);
  f.Value(s.m_maxMissedTurns);
  f.Value(match.m_shotTime);
  f.Value(match.m_statTime);
  f.Value(s.m_port);
  f.Bytes(r.tail, sizeof r.tail);

  TailParts tail{parts.roster, parts.heroScores, parts.heroKills, parts.landscapeFlags, parts.weaponFlags};
  const TailRecord unparsed = SerializeTail(f, stream, tail, TailRecord::Roster);
  // Reading stopped there, as at a field that no longer fits.
  if (unparsed != TailRecord::End) f.Part(-1);

  // The roster and the tables keep themselves in step whatever happened; a
  // read that stopped early still leaves usable values.
  if (f.Reading()) BringIntoRange(s);
  Clamp(s);
  if (f.Reading() && unparsed != TailRecord::End) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "settings.dat: the %s record does not parse; the settings after it keep their values.\n",
                  kTailRecordNames[static_cast<int>(unparsed)]);
    DebugLogText(parts.log, parts.logOn, line);
  } else if (f.Reading() && !f.Failed()) {
    DebugLogText(parts.log, parts.logOn, "Full settings read\n");
  }
  return f.Result();
}

void SettingsFile::Clamp(GameSettings& s) {
  const GameSettings defaults;
  const float hitpoints = static_cast<float>(s.m_hitpoints);
  if (hitpoints < 100.0f) s.m_hitpoints = 100;
  if (hitpoints > 10000.0f) s.m_hitpoints = 10000;

  if (std::isnan(s.m_powerScale)) s.m_powerScale = defaults.m_powerScale;
  if (s.m_powerScale < 0.1f) s.m_powerScale = 0.1f;
  if (s.m_powerScale > 10.0f) s.m_powerScale = 10.0f;
  s.m_matchState.m_matchPowerScale = s.m_powerScale;

  float& update = s.m_matchState.m_updateScale;
  if (std::isnan(update)) update = defaults.m_matchState.m_updateScale;
  if (update < 1.0f) update = 1.0f;
  if (update > 20.0f) update = 20.0f;
}

void SettingsFile::BringIntoRange(GameSettings& s) {
  const GameSettings d;
  MatchState& m = s.m_matchState;
  const MatchState& dm = d.m_matchState;
  ResetOutside(s.m_detail, 0, 3, d.m_detail);
  ResetOutside(s.m_difficulty, 1, 10, d.m_difficulty);
  ResetOutside(s.m_screenRotation, 0, 3, d.m_screenRotation);
  ResetOutside(s.m_numHumans, 0, kMaxPlayersPerSide, d.m_numHumans);
  ResetOutside(s.m_numComputers, 0, kMaxPlayersPerSide, d.m_numComputers);
  ResetOutside(s.m_tanksPerPlayer, 1, 5, d.m_tanksPerPlayer);
  ResetOutside(m.m_gameType, 0, 1, dm.m_gameType);
  ResetOutside(s.m_landSize, 0, 4, d.m_landSize);
  ResetOutside(s.m_landType, 0, 5, d.m_landType);
  // Rounds and Battles above 50 are cut to 50 (the limit start-up applies
  // anyway); nothing below 1 is a count of them.
  if (m.m_numRounds > 50) m.m_numRounds = 50;
  if (m.m_numBattles > 50) m.m_numBattles = 50;
  ResetOutside(m.m_numRounds, 1, 50, dm.m_numRounds);
  ResetOutside(m.m_numBattles, 1, 50, dm.m_numBattles);
  ResetOutside(m.m_kickback, 0, 3, dm.m_kickback);
  ResetOutside(s.m_playerSize, 0, 2, d.m_playerSize);
  ResetOutside(s.m_explosionSize, 0, 3, d.m_explosionSize);
  ResetOutside(s.m_windStrength, 0, 3, d.m_windStrength);
  ResetOutside(s.m_windChange, 0, 3, d.m_windChange);
  ResetOutside(s.m_demoMode, 0, 2, d.m_demoMode);
  ResetOutside(s.m_soundVolume, 0, 100, d.m_soundVolume);
  ResetOutside(s.m_musicVolume, 0, 100, d.m_musicVolume);
  ResetOutside(s.m_playbackRate, 0, 5, d.m_playbackRate);
  ResetOutside(s.m_buyTime, 0, 3, d.m_buyTime);
  ResetOutside(s.m_crateChance, 0, 100, d.m_crateChance);
  ResetOutside(s.m_minPlayers, 0, 16, d.m_minPlayers);
  ResetOutside(s.m_maxPlayers, 0, GameSettings::kMaxPlayersLimit, d.m_maxPlayers);
  ResetOutside(s.m_maxMissedTurns, 0, kMaxMissedTurnsLimit, d.m_maxMissedTurns);
  ResetOutside(s.m_port, kMinPort, kMaxPort, d.m_port);
  for (u8 GameSettings::* member : kSwitches)
    if (s.*member > 1) s.*member = d.*member;

  ResetOutside(s.m_creditDamage, 0.0f, 100.0f, d.m_creditDamage);
  ResetOutside(s.m_creditKill, 0.0f, 10000.0f, d.m_creditKill);
  ResetOutside(s.m_creditTurn, 0.0f, 10000.0f, d.m_creditTurn);
  ResetOutside(s.m_creditRound, 0.0f, 10000.0f, d.m_creditRound);
  ResetOutside(s.m_creditStart, 0.0f, 10000.0f, d.m_creditStart);
  ResetOutside(s.m_sellBackRate, 0.0f, 100.0f, d.m_sellBackRate);
  ResetOutside(s.m_netRate, 0.0f, kMaxNetRate, d.m_netRate);
  ResetOutside(s.m_startDelay, 0.0f, kMaxStartDelay, d.m_startDelay);
  ResetOutside(m.m_shotTime, 0.0f, kMaxTurnTimeTenths, dm.m_shotTime);
  ResetOutside(m.m_statTime, 0.0f, kMaxTurnTimeTenths, dm.m_statTime);
}
