// NetEvent: something the battle has for the other side of a network game.
// The battle never calls the network: it posts these (Battle::PostNet) with
// what they carry taken at that moment, and the session drains them
// (Battle::TakeNetEvents), in order, into packets: after the frame, and
// before any packet of its own, so the wire sees them in the order the
// battle made them. Offline nothing is posted.
#pragma once

#include <vector>

#include "battle/crate.h"
#include "battle/match_state.h"
#include "battle/tank_state_block.h"
#include "engine/base/string.h"
#include "engine/base/vec2.h"
#include "platform/types.h"

enum class NetEventKind : u8 {
  Item,           // host: a crate or mine was created (kItemCreate) or is gone (kItemRemove)
  PlayerWeapons,  // host: a tank's inventory, to its player (every client for a host's tank)
  Update,         // a tank's aim, jet keys and motion, to the other side
  Request,        // a request record: a client's fire, buy, sell, auto-buy; the host's launch
  Match,          // host: the match record, to every client
  LandSpan,       // host: the land's columns changed since the last span (maybe none)
  Player,         // host: a tank's record (kPacketInitPlayer, kPacketUpdatePlayer), to every client
  Broadcast,      // host: a system line, to every client and the log
  Ready,          // client: ready to go on after a battle
};

struct NetEvent {
  NetEventKind kind = NetEventKind::Match;
  i32 tankId = 0;
  // Request and Player: the record id (kServerFire, kPacketUpdatePlayer...).
  i32 packetId = 0;
  // Request: the weapon (the tank's selected one when the caller gave none)
  // and the parameter; Request and Update: the aim.
  u16 weaponId = 0;
  float parameter = 0.0f;
  float power = 0.0f;
  float angle = 0.0f;
  // Update: the jet keys and the motion, in this device's world.
  u16 jetKeys = 0;
  Vec2 pos;
  Vec2 vel;
  // PlayerWeapons: the low byte of each inventory entry's id, in order.
  std::vector<u8> weaponIds;
  // Item.
  i32 action = 0;
  Crate crate;
  // Player: the tank's record as it was.
  i32 team = 0;
  String name;
  String model;
  TankStateBlock state;
  // Match: the record as it was, its current tank's id filled in, and the
  // digest of the land's surface then.
  MatchState match;
  u32 landDigest = 0;
  // LandSpan: the land's size, top limit and background, and the columns
  // first .. end-1 with their heights (first == end: nothing changed).
  u16 landWidth = 0;
  u16 landHeight = 0;
  i16 topLimit = 0;
  u16 background = 0;
  u16 first = 0;
  u16 end = 0;
  std::vector<i16> heights;
  // Broadcast.
  String text;
};

// Events in the order the battle posted them: what Battle::TakeNetEvents
// hands over. A class of its own, so that battle.h can name it without
// including this header.
struct NetEventList : std::vector<NetEvent> {};
