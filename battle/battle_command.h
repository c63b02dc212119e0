// BattleCommand: what a player can tell the battle to do with a tank, and
// who told it. Keys, the stylus panel, direct aim, the computer player and
// the host's handling of a client's requests all make commands; one place,
// Battle::Apply, decides whether the command may act (whose turn, which
// phase, who owns the tank) and holds the limits (angle wrap, power, move
// range). On a network client a command for its own tank that the host
// decides (fire, move, buy, sell, auto-buy) is forwarded to the host instead.
#pragma once

#include "engine/base/vec2.h"
#include "platform/types.h"

enum CommandType : u8 {
  CommandAim = 0,         // angle and power together (direct aim, a peer's aim)
  CommandSetAngle = 1,    // the dial
  CommandSetPower = 2,    // the slider
  CommandNudgeAngle = 3,  // value: degrees to add (keys, the dial's +/-)
  CommandNudgePower = 4,  // value: power to add (keys, the slider's +/-)
  CommandRestoreAim = 5,  // back to the last shot's angle and power
  CommandSelect = 6,      // entry: an inventory entry
  CommandFire = 7,        // weaponId 0: the selected entry, else that weapon, which must be owned; a utility is used
  CommandMove = 8,        // value: pixels to drive (negative: left); keepBand: the rest stays open
  CommandJet = 9,         // keys: the held jet keys; with a position, where a peer's tank jets
  CommandBuy = 10,        // weaponId
  CommandSell = 11,       // weaponId
  CommandAutoBuy = 12,
  CommandTypeCount = 13,
};

struct BattleCommand {
  u8 type = CommandAim;
  u8 keepBand = 0;    // CommandMove: the range not driven stays open
  u8 hasPosition = 0; // CommandJet: position and velocity are given
  u8 withAim = 0;     // CommandFire: angle and power are set as the weapon fires
  u16 keys = 0;       // CommandJet: 1 up, 2 left, 4 right
  u16 weaponId = 0;
  i32 tankId = 0;
  i32 entry = -1;
  float angle = 0.0f;
  float power = 0.0f;
  float value = 0.0f;
  Vec2 position;
  Vec2 velocity;
};

enum CommandSourceKind : u8 {
  SourceLocal = 0,     // this device's player (keys, panel, direct aim)
  SourcePeer = 1,      // a client of this host; only the tanks its session checked
  SourceComputer = 2,  // the computer player of the current tank
};

struct CommandSource {
  u8 kind = SourceLocal;
  // SourcePeer: the ids of the tanks the sending peer plays.
  const i32* tankIds = nullptr;
  i32 tankIdCount = 0;

  static CommandSource Local() { return CommandSource{}; }
  static CommandSource Computer() {
    CommandSource s;
    s.kind = SourceComputer;
    return s;
  }
  static CommandSource Peer(const i32* ids, i32 count) {
    CommandSource s;
    s.kind = SourcePeer;
    s.tankIds = ids;
    s.tankIdCount = count;
    return s;
  }
};

enum CommandResult : u8 {
  CommandApplied = 0,
  CommandForwarded = 1,  // a client sent it to its host
  CommandRefused = 2,    // not now: not the tank's turn, the wrong phase, no band, or the depot said no
  CommandInvalid = 3,    // never: a tank the source does not play, a value not finite, an entry or weapon it lacks
};

// The battle took the command: it acted, or a client sent it to its host.
// What a producer shows or plays follows this answer.
inline bool CommandTaken(CommandResult result) { return result == CommandApplied || result == CommandForwarded; }

// Sees every command Apply is given, before it is checked: a recorder keeps
// it, a replay puts the recorded command in its place.
class CommandTap {
 public:
  virtual ~CommandTap() = default;
  virtual void OnCommand(BattleCommand& command, const CommandSource& source) = 0;
};

// The one angle wrap: any finite angle into [0, 360); a value that is not
// finite is refused before it gets here.
float WrapAimAngle(float angle);
// The one power limit: 0 .. kMaxTankPower.
float ClampAimPower(float power);

// A command of that type for the tank (the other fields as they default).
inline BattleCommand MakeCommand(CommandType type, i32 tankId) {
  BattleCommand c;
  c.type = type;
  c.tankId = tankId;
  return c;
}
