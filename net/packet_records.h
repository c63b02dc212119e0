// The records that packets carry, as plain values. A sender fills one and
// hands it to an encoder (net/packet_encode.h); a receiver gets one from the
// decoder (net/packet_decode.h) with every value already checked. The byte
// layout of each record is its field table in net/wire_tables.h; the sizes
// here are the wire sizes of the fixed parts.
//
// Positions and sizes are in the host's land units. MatchState and
// TankStateBlock are the battle's own records (battle/); only their wire
// tables live here.
#pragma once

#include "battle/match_state.h"
#include "battle/tank_state_block.h"
#include "engine/base/vec2.h"
#include "net/packet_header.h"
#include "net/wire_text.h"
#include "platform/types.h"

// The land's background pictures are numbered 0 .. kLandscapeBackgrounds - 1.
constexpr u16 kLandscapeBackgrounds = 25;
// Jet control bits of UpdateRecord: 1 Up held, 2 Left held, 4 Right held.
constexpr u16 kJetKeyBits = 7;
// Text fields: longest name sent and kept, longest tank type and password kept.
constexpr u32 kWireNameMax = 31;
constexpr u32 kWireTypeKept = 15;
constexpr u32 kWirePasswordKept = 15;

enum ItemAction : u16 {
  ItemAdd = 1,
  ItemRemove = 2,
};
// Crate types 0 Credits, 1 Weapon, 2 Health, 3 Bomb, 4 Mine.
constexpr u16 kCrateTypeLast = 4;

// Ids 2 and 8, followed by `count` i16 sample slots. Id 2 fills every slot
// with a column's surface height; id 8 fills the first end - first slots
// with the heights of columns first .. end - 1.
struct LandscapeRecord {
  static constexpr u16 kWireSize = 20;
  u16 count = 0;   // the host's land width in columns, also the number of slots
  u16 height = 0;  // the host's land height
  u16 first = 0;   // id 8: first changed column; 0 for id 2
  u16 end = 0;     // id 8: end of the changed span, exclusive; 0 for id 2
  i16 topLimit = 0;
  u16 backgroundIndex = 0;
};

// Ids 3, 9 and 12.
struct PlayerRecord {
  static constexpr u16 kWireSize = 206;
  char name[kWireNameMax + 1] = {};
  char type[32] = {};  // up to 31 characters sent; receivers keep 15
  u16 team = 0;
  u16 tankId = 0;
  u16 isYou = 0;  // 1 only in the copy sent to the client that owns the tank
  u16 version = NetworkVersion;
  TankStateBlock state;
};

// Id 100: the PlayerRecord frame with the type field split.
struct JoinRecord {
  static constexpr u16 kWireSize = 206;
  char name[kWireNameMax + 1] = {};
  char type[17] = {};      // up to 16 bytes sent, not necessarily terminated
  char password[17] = {};  // travels in clear: never log it
  u16 version = NetworkVersion;
};

// Ids 15, 101 and 103-107.
struct RequestRecord {
  static constexpr u16 kWireSize = 20;
  u16 tankId = 0;
  float power = 0.0f;
  float angle = 0.0f;
  float parameter = 0.0f;  // ServerMove: the distance as a fraction of the host's land width
  u32 weaponId = 0;        // a WeaponDef id; receivers refuse ids above 0xFFFF
};

// Id 108.
struct UpdateRecord {
  static constexpr u16 kWireSize = 32;
  u16 tankId = 0;
  u16 jetKeys = 0;
  float power = 0.0f;
  float angle = 0.0f;
  Vec2 pos;
  Vec2 vel;
};

// Id 17.
struct ItemRecord {
  static constexpr u16 kWireSize = 20;
  u16 action = ItemAdd;
  u16 crateType = 0;
  u16 value = 0;  // weapon id, credits or health
  u16 crateId = 0;
  float x = 0.0f;
  float y = 0.0f;
};

// Id 10, followed by `count` bytes: the low byte of each inventory weapon's id.
struct PlayerWeaponsRecord {
  static constexpr u16 kWireSize = 6;
  u16 tankId = 0;
  u16 count = 0;
};

// Id 109, followed by the text and its NUL.
struct ChatRecord {
  static constexpr u16 kWireSize = 8;
  u16 senderId = 0;  // 0: the host itself (system text)
  char text[kChatTextMax + 1] = {};
};

// Fills the chat text: cut to 255 characters, bytes outside 32-126 as blanks.
void SetChatText(ChatRecord& record, const char* text);
// A client's update in the host's units: position and velocity divided by
// its scale factors, left as they are when either factor is 0.
UpdateRecord ToHostUnits(const UpdateRecord& update, float netScaleX, float netScaleY);
