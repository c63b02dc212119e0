// settings.dat: the player's settings, roster, high-score tables and the
// enabled flags of the landscapes and weapons, in one fixed binary record
// (little-endian, no padding, no checksum; a string is its bytes and a NUL).
//
// Layout of the fixed part (offsets up to the first string; kVersion first):
//   0 u32 version 34        4 i32 Detail           8 u8 trails   9 u8 flares
//  10 u8 overlay           11 u8 explosion A      12 u8 explosion B
//  13 u8 Text Static       14 i32 Difficulty      18 u32 High Contrast
//  22 i32 reserved (4)     26 i32 Screen          30 u8 layout flag
//  31 i32 Humans           35 i32 Computers       39 i32 Tanks
//  43 u8 Auto Scroll       44 u8 Relative Turrets 45 i32 Game Type
//  49 i32 Land Size        53 i32 Land Type       57 i32 Rounds
//  61 i32 Battles          65 i32 Kickback        69 i32 Player Size
//  73 i32 Explosion Size   77 u8 Tracking         78 u8 help requested
//  79 u8 Show Turn         80 u8 Show Blast Circles  81 u8 Show Points
//  82 i32 Wind             86 i32 Change Wind     90 u32 reserved
//  94 u8 Show Framerate    95 u8 Show AI Stats    96 i32 Demo Mode
// 100 u8 Bury Tanks       101 u32 battles played 105 u32 shots fired
// 109 u32 launches        113 u8 Sound          114 u8 Music
// 115 i32 Sound Volume    119 i32 Music Volume  123 i32 Playback Rate
// 127 u8 Stereo           128 u8 Show Tank Stats 129 u8 Variance
// 130 u8 Utility Turn     131 u8 Show Last Aim  132 f32 Power Scale
// 136 f32 net rate        140 12 x u32 (written 0, read and dropped)
// 188 i32 Buy Time        192..212 f32 Credit Damage, Kill, Turn, Round,
//     Start, Sell Back Rate   216 u32 reserved   220 i32 Hitpoints
// 224..229 u8 Show Team Color, Randomize Turns, Colorize Team, Chatter,
//     Draw Smoke, Cached Drawing                 230 u8 reserved
// 231 string password (sealed, password_vault.h), string server name,
//     f32 start delay, i32 Crates, u8 Small Buy Fonts, u8 reserved,
//     f32 Update Scale, u8 reserved, u32 wins, u32 losses, u8 Power Save,
//     u8 Show Power, string resolution, u32 reserved, string (written empty,
//     read and dropped), i32 Min Players, i32 Max Players, u32 reserved,
//     i32 max missed turns, f32 shot time, f32 stat time, i32 port,
//     6 x u8 reserved                      (298 bytes with empty strings)
// Then the roster (player_roster.h), the two high-score tables
// (high_score_table.h), u32 n and n landscape flags, u32 m and m weapon
// flags (positional: entry i belongs to catalogue entry i).
//
// Reading stops at the first field that no longer fits or does not read
// whole (-1): a string cut before its NUL, a count below zero or beyond what
// the bytes left can hold. What was read before it keeps its value; that
// field and everything after it keep theirs (a string, array or record is
// taken whole or not at all). A switch (a byte, or the 32-bit High Contrast) other than
// 0 or 1 reads as its default, and a stored flag other than 0 or 1 leaves
// its entry's flag as it was. A roster or high-score table of another
// version is its version word alone (it reads nothing more), so nothing
// says where the next record starts: what follows is read only when it has
// exactly the shape of the records still to come, up to the file's end;
// otherwise reading stops there (-1), the settings after it keep their
// values, and the log names the record that did not parse instead of "Full
// settings read". Whatever the result, afterwards every value the game
// indexes or divides with is in its menu range (out-of-range and non-finite
// values go back to their defaults), Hitpoints, Power Scale and Update Scale
// are clamped, and the roster and tables are in step. No stored count is
// trusted for allocation: a count larger than the bytes left fails.
#pragma once

#include "battle/game_settings.h"
#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "game/password_vault.h"
#include "platform/types.h"

class ByteStream;
class HighScoreTable;
class LogFile;
class PlayerRoster;

// The reserved fields, kept as read so that a save writes back what was there.
struct SettingsReserved {
  i32 at22 = 4;
  u32 at90 = 0;
  u32 at216 = 0;
  u8 at230 = 0;
  u8 afterSmallBuyFonts = 1;
  u8 afterUpdateScale = 0;
  u32 afterResolution = 0;
  u32 afterMaxPlayers = 0;
  u8 tail[6] = {};
};

// Everything the record carries besides the settings themselves. The flag
// arrays hold the catalogues' current flags; reading updates them in place
// (a stored list longer than an array is passed over, a shorter one sets
// the first entries).
struct SettingsFileParts {
  GameSettings& settings;
  PlayerRoster& roster;
  HighScoreTable& heroScores;
  HighScoreTable& heroKills;
  GrowArray<u8>& landscapeFlags;
  GrowArray<u8>& weaponFlags;
  LogFile& log;
  bool logOn;
};

class SettingsFile {
 public:
  static constexpr u32 kVersion = 34;
  static constexpr u32 kFirstStringOffset = 231;
  static constexpr u32 kFixedSize = 298;  // with the four strings empty
  static constexpr i32 kMaxPlayersPerSide = 8;  // the menus' "Humans" and "Computers" maximum

  // The whole record in the stream's direction: the bytes moved, or a
  // negative result (-1 for another version, which reads nothing more).
  i32 Serialize(ByteStream& stream, const SettingsFileParts& parts);

  // Hitpoints to 100..10000, Power Scale to 0.1..10 (and the battle's copy
  // set from it), Update Scale to 1..20; a value that is no number gets its
  // default.
  static void Clamp(GameSettings& settings);
  // Every choice and count outside its menu range, and every float that is
  // no number or out of range, back to its default.
  static void BringIntoRange(GameSettings& settings);

  void SetKeyPath(const char* path) { m_vault.SetKeyPath(path); }

  SettingsReserved m_reserved;

 private:
  // The stored form of the password, sealed once per distinct value so the
  // counting pass and the writing pass agree.
  const String& SealedPassword(const String& plain, LogFile& log, bool logOn);
  void TakeStoredPassword(const String& stored, String& plain, LogFile& log, bool logOn);
  // Says once in the log that the key file's mode was wider than the user's alone.
  void LogKeyNotice(LogFile& log, bool logOn);

  PasswordVault m_vault;
  String m_sealed;
  String m_sealedFor;
  bool m_sealedValid = false;
};
