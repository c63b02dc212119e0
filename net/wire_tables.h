// One table per record: every field of every record, in wire order, with
// its width and the check a received value must pass. The encoder, the
// decoder, the validation and the fuzz target all walk these tables (the
// visitors are in net/wire_fields.h), so a field's place and its rule are
// written down exactly once.
//
// A table is a function template over a visitor `v` and a record `r` (const
// when encoding). Visitor calls, one per field:
//   v.SizeField(n)            the record's own size, u16; written, never checked
//   v.U16/I16/U32/I32(f, name, IntRule)
//   v.F32(f, name, FloatRule) every float must be finite, whatever the rule
//   v.Text(f, name, TextRule) a fixed-width text field
//   v.Zero(n)                 n zero bytes; not interpreted on receipt
//   v.Nested(f, name)         an embedded record with its own table
//
// Rules beyond these tables (spans against counts, the embedded tank id, the
// top limit against the height, tails) are in the decoder.
#pragma once

#include <cstdint>

#include "battle/match_state.h"
#include "battle/tank_state_block.h"
#include "net/packet_records.h"

// What a received integer must satisfy. Outside [lo, hi] the packet fails,
// or with ignoreOutside it is accepted and not acted on. keepBits masks the
// value on receipt (bits a receiver does not know are dropped).
struct IntRule {
  i64 lo = INT64_MIN;
  i64 hi = INT64_MAX;
  bool ignoreOutside = false;
  u32 keepBits = 0xFFFFFFFFu;
};
constexpr IntRule InRange(i64 lo, i64 hi) { return IntRule{lo, hi, false, 0xFFFFFFFFu}; }
constexpr IntRule IgnoreOutside(i64 lo, i64 hi) { return IntRule{lo, hi, true, 0xFFFFFFFFu}; }
constexpr IntRule KeepBits(u32 bits) { return IntRule{INT64_MIN, INT64_MAX, false, bits}; }

enum class FloatRule : u8 {
  Finite,
  NonNegative,  // finite and >= 0
  Positive,     // finite and > 0
};

// A fixed-width text field: `wireBytes` on the wire, at most `sendMax`
// characters written (no NUL needed when it fills the field), at most
// `keepMax` kept on receipt; `name` cleans the kept text with SanitizeName.
struct TextRule {
  u16 wireBytes;
  u16 sendMax;
  u16 keepMax;
  bool name;
};
constexpr TextRule kNameText{32, kWireNameMax, kWireNameMax, true};
constexpr TextRule kPlayerTypeText{32, 31, kWireTypeKept, true};
constexpr TextRule kJoinTypeText{16, 16, kWireTypeKept, true};
constexpr TextRule kPasswordText{16, 16, kWirePasswordKept, false};

template <class Record>
struct WireTable;

template <>
struct WireTable<TankStateBlock> {
  static constexpr u16 kWireSize = kTankStateWireSize;
  template <class V, class R>
  static void Fields(V& v, R& r) {
    v.I32(r.m_id, "m_id");
    v.I32(r.m_points, "m_points");
    v.I32(r.m_pendingDamage, "m_pendingDamage");
    v.I32(r.m_kills, "m_kills");
    v.I32(r.m_deaths, "m_deaths");
    v.I32(r.m_mayBuy, "m_mayBuy");
    v.I32(r.m_landed, "m_landed");
    v.I32(r.m_shots, "m_shots");
    v.I32(r.m_hits, "m_hits");
    v.I32(r.m_damageDealt, "m_damageDealt");
    v.I32(r.m_playState, "m_playState", InRange(TankOut, TankWaiting));
    v.I32(r.m_dead, "m_dead", InRange(0, 1));
    v.F32(r.m_angle, "m_angle");
    v.F32(r.m_power, "m_power");
    v.F32(r.m_deadTime, "m_deadTime");
    v.F32(r.m_shield, "m_shield");
    v.F32(r.m_armor, "m_armor");
    v.F32(r.m_hazmat, "m_hazmat");
    v.F32(r.m_maxLife, "m_maxLife");
    v.F32(r.m_life, "m_life");
    v.F32(r.m_damageAccum, "m_damageAccum");
    v.F32(r.m_credits, "m_credits");
    v.F32(r.m_hullAngle, "m_hullAngle");
    v.F32(r.m_lastPower, "m_lastPower");
    v.F32(r.m_lastAngle, "m_lastAngle");
    v.F32(r.m_moveTime, "m_moveTime");
    v.F32(r.m_jetTime, "m_jetTime");
    v.F32(r.m_pos.x, "m_pos.x");
    v.F32(r.m_pos.y, "m_pos.y");
    v.F32(r.m_vel.x, "m_vel.x");
    v.F32(r.m_vel.y, "m_vel.y");
    v.F32(r.m_moveVel.x, "m_moveVel.x");
    v.F32(r.m_moveVel.y, "m_moveVel.y");
  }
};

// No size field of its own: the match record is sent whole, as it is.
template <>
struct WireTable<MatchState> {
  static constexpr u16 kWireSize = kMatchStateWireSize;
  template <class V, class R>
  static void Fields(V& v, R& r) {
    v.I32(r.currentPlayerId, "currentPlayerId");
    v.I32(r.endGameEvent, "endGameEvent");
    v.I32(r.m_currentRound, "m_currentRound");
    v.I32(r.m_currentBattle, "m_currentBattle");
    v.I32(r.m_numTurns, "m_numTurns");
    v.I32(r.m_movedThisTurn, "m_movedThisTurn");
    v.F32(r.m_turnClock, "m_turnClock");
    v.F32(r.m_shotTime, "m_shotTime");
    v.F32(r.m_statTime, "m_statTime");
    v.I32(r.m_gameType, "m_gameType", InRange(GameRounds, GameDeathmatch));
    v.I32(r.m_turnPhase, "m_turnPhase", InRange(TurnAiming, TurnFiring));
    v.I32(r.m_kickback, "m_kickback");
    v.F32(r.m_moveRange, "m_moveRange", FloatRule::NonNegative);
    v.I32(r.m_matchMinPlayers, "m_matchMinPlayers");
    v.I32(r.m_matchMaxPlayers, "m_matchMaxPlayers");
    v.I32(r.m_numRounds, "m_numRounds");
    v.I32(r.m_numBattles, "m_numBattles");
    v.F32(r.m_startCountdown, "m_startCountdown");
    v.F32(r.m_explosionScale, "m_explosionScale");
    v.F32(r.m_shotScale, "m_shotScale");
    v.F32(r.m_trailSize, "m_trailSize");
    v.F32(r.m_matchPowerScale, "m_matchPowerScale");
    v.F32(r.m_objectSize, "m_objectSize");
    v.F32(r.m_gravity, "m_gravity");
    v.F32(r.m_updateScale, "m_updateScale", FloatRule::Positive);
  }
};

template <>
struct WireTable<LandscapeRecord> {
  static constexpr u16 kWireSize = LandscapeRecord::kWireSize;
  template <class V, class R>
  static void Fields(V& v, R& r) {
    v.SizeField(kWireSize);
    // Both divide the client's land size; 0 would divide by zero.
    v.U16(r.count, "count", InRange(1, UINT16_MAX));
    v.U16(r.height, "height", InRange(1, UINT16_MAX));
    v.U16(r.first, "first");
    v.U16(r.end, "end");
    v.I16(r.topLimit, "topLimit");
    v.U16(r.backgroundIndex, "backgroundIndex", InRange(0, kLandscapeBackgrounds - 1));
    v.Zero(6);
  }
};

template <>
struct WireTable<PlayerRecord> {
  static constexpr u16 kWireSize = PlayerRecord::kWireSize;
  template <class V, class R>
  static void Fields(V& v, R& r) {
    v.SizeField(kWireSize);
    v.Text(r.name, "name", kNameText);
    v.Text(r.type, "type", kPlayerTypeText);
    v.U16(r.team, "team");
    v.U16(r.tankId, "tankId");
    v.U16(r.isYou, "isYou");
    v.U16(r.version, "version");
    v.Nested(r.state, "state");
  }
};

template <>
struct WireTable<JoinRecord> {
  static constexpr u16 kWireSize = JoinRecord::kWireSize;
  template <class V, class R>
  static void Fields(V& v, R& r) {
    v.SizeField(kWireSize);
    v.Text(r.name, "name", kNameText);
    v.Text(r.type, "type", kJoinTypeText);
    v.Text(r.password, "password", kPasswordText);
    v.Zero(6);
    v.U16(r.version, "version");
    v.Zero(kTankStateWireSize);
  }
};

template <>
struct WireTable<RequestRecord> {
  static constexpr u16 kWireSize = RequestRecord::kWireSize;
  template <class V, class R>
  static void Fields(V& v, R& r) {
    v.SizeField(kWireSize);
    v.U16(r.tankId, "tankId");
    v.F32(r.power, "power");
    v.F32(r.angle, "angle");
    v.F32(r.parameter, "parameter");
    // Weapons are looked up by a 16-bit id.
    v.U32(r.weaponId, "weaponId", InRange(0, UINT16_MAX));
  }
};

template <>
struct WireTable<UpdateRecord> {
  static constexpr u16 kWireSize = UpdateRecord::kWireSize;
  template <class V, class R>
  static void Fields(V& v, R& r) {
    v.SizeField(kWireSize);
    v.U16(r.tankId, "tankId");
    v.U16(r.jetKeys, "jetKeys", KeepBits(kJetKeyBits));
    v.Zero(2);
    v.F32(r.power, "power");
    v.F32(r.angle, "angle");
    v.F32(r.pos.x, "pos.x");
    v.F32(r.pos.y, "pos.y");
    v.F32(r.vel.x, "vel.x");
    v.F32(r.vel.y, "vel.y");
  }
};

template <>
struct WireTable<ItemRecord> {
  static constexpr u16 kWireSize = ItemRecord::kWireSize;
  template <class V, class R>
  static void Fields(V& v, R& r) {
    v.SizeField(kWireSize);
    // An action or crate type this program does not know is not acted on.
    v.U16(r.action, "action", IgnoreOutside(ItemAdd, ItemRemove));
    v.U16(r.crateType, "crateType", IgnoreOutside(0, kCrateTypeLast));
    v.U16(r.value, "value");
    v.U16(r.crateId, "crateId");
    v.Zero(2);
    v.F32(r.x, "x");
    v.F32(r.y, "y");
  }
};

template <>
struct WireTable<PlayerWeaponsRecord> {
  static constexpr u16 kWireSize = PlayerWeaponsRecord::kWireSize;
  template <class V, class R>
  static void Fields(V& v, R& r) {
    v.SizeField(kWireSize);
    v.U16(r.tankId, "tankId");
    v.U16(r.count, "count");
  }
};

// The text follows the fixed part as a tail.
template <>
struct WireTable<ChatRecord> {
  static constexpr u16 kWireSize = ChatRecord::kWireSize;
  template <class V, class R>
  static void Fields(V& v, R& r) {
    v.SizeField(kWireSize);
    v.U16(r.senderId, "senderId");
    v.Zero(4);
  }
};
