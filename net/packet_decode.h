// Receiving a packet: the framing checks, then the id's record decoded and
// checked field by field (net/wire_tables.h), into plain values the session
// applies. Nothing a peer sends is trusted: every read is bounded by the
// header's payload size (itself checked against the bytes present, never by
// a record's own size field), every float must be finite, enums and
// counts must lie in range, and text is copied with a bound and cleaned.
//
// The order of the framing checks is the protocol's: a packet shorter than
// the header, a wrong magic or header size, or a payload size beyond the
// bytes present fails; ids that are never sent, and ids the protocol does
// not know, are ignored (id 5 fails); a payload shorter than the id's record
// (for ids 3, 9 and 12: not exactly 206 bytes) fails; an id meant for the
// other side is ignored. Then the record is decoded.
#pragma once

#include <vector>

#include "battle/match_state.h"
#include "net/packet_header.h"
#include "net/packet_records.h"

enum class PacketReceiver : u8 {
  Host,    // acts on ids 100-109
  Client,  // acts on ids 2-17, 108 and 109
};

struct PacketResult {
  PacketVerdict verdict = PacketVerdict::Failed;
  u16 id = 0;                   // the id field, 0 for a packet shorter than 4 bytes (as the log shows it)
  const char* reason = nullptr;  // the check or field that decided; null when accepted
};

// The header and payload of a packet that passed the framing checks.
struct PacketFrame {
  PacketHeader header;
  const PacketKind* kind = nullptr;
  const u8* payload = nullptr;  // header.payloadSize bytes
};

// The framing checks alone. `frame` is filled only when accepted.
PacketResult FramePacket(const u8* bytes, size_t length, PacketReceiver receiver, PacketFrame* frame);

// A decoded packet: the id and, in the member its record kind names, the
// checked values. The sample and weapon buffers keep their capacity between
// packets, so a receiver that keeps one ReceivedPacket stops allocating once
// it has held the largest land. Samples have their own buffer: they are
// never assembled in the send buffer, so a send made while they are being
// applied cannot overwrite them.
struct ReceivedPacket {
  u16 id = 0;
  LandscapeRecord landscape;  // 2, 8; topLimit already clamped to 0 .. height
  std::vector<i16> samples;   // 2: every column; 8: columns first .. end - 1
  PlayerRecord player;        // 3, 9, 12; state.m_id is the record's tank id
  JoinRecord join;            // 100
  RequestRecord request;      // 15, 101, 103-107
  UpdateRecord update;        // 108
  ItemRecord item;            // 17
  PlayerWeaponsRecord weapons;
  std::vector<u8> weaponIds;  // 10: count low bytes of weapon ids
  ChatRecord chat;            // 109: text cut to 255, bytes outside 32-126 as blanks
  MatchState matchState;      // 11
};

// Frames and decodes. Only an accepted packet changes `out`: its id and the
// member of its record kind (a packet without a record changes only the id).
PacketResult DecodePacket(const u8* bytes, size_t length, PacketReceiver receiver, ReceivedPacket& out);
