// The frame of every network packet: the 12-byte PacketHeader, the packet ids
// with their names, direction and record, and the protocol's constants.
//
// A packet is one reliable ENet packet on channel 0: the header, then (for
// most ids) one fixed-size record, then an optional tail (land samples,
// weapon ids, chat text). Everything is little-endian; floats are IEEE
// single precision. The header's payload size counts the bytes after the
// header; bytes beyond it are not part of the packet and are never read.
#pragma once

#include "platform/types.h"

constexpr u16 kPacketMagic = 0x5F0A;
constexpr u16 kPacketHeaderSize = 12;
// Carried in PlayerRecord and JoinRecord; a join with another value is refused.
constexpr u16 NetworkVersion = 1;

// Ids 1-17 go from the host to clients, 100-107 from a client to the host,
// 108 and 109 both ways.
enum PacketId : u16 {
  PacketConnect = 1,  // never sent
  PacketInitLandscape = 2,
  PacketInitPlayer = 3,
  PacketInitSettings = 4,  // never sent
  PacketInitDone = 5,      // never sent; its receipt is a failed packet
  PacketStartGame = 6,
  PacketStartPreGame = 7,
  PacketUpdateLandscape = 8,
  PacketUpdatePlayer = 9,
  PacketUpdatePlayerWeapons = 10,
  PacketUpdateSettings = 11,
  PacketDeletePlayer = 12,
  PacketServerQuit = 13,
  PacketChat = 14,  // never sent: chat travels as ServerChat
  PacketFireShot = 15,
  PacketServerKick = 16,
  PacketCreateItem = 17,
  ServerJoin = 100,
  ServerLeave = 101,
  ServerReady = 102,
  ServerFire = 103,
  ServerMove = 104,
  ServerBuy = 105,
  ServerSell = 106,
  ServerAutobuy = 107,
  ServerUpdate = 108,
  ServerChat = 109,
};

enum class PacketFlow : u8 {
  Never,         // no one sends it
  HostToClient,  // acted on only by a client
  ClientToHost,  // acted on only by the host
  Both,
};

// The record a packet id carries after its header.
enum class PacketBody : u8 {
  None,
  Landscape,      // LandscapeRecord + 2 x count bytes of samples
  Player,         // PlayerRecord, exactly 206 bytes
  Join,           // JoinRecord, at least 206 bytes
  Request,        // RequestRecord
  Update,         // UpdateRecord
  Item,           // ItemRecord
  PlayerWeapons,  // PlayerWeaponsRecord + count bytes of weapon ids
  Chat,           // ChatRecord + text
  Match,          // MatchState
};

struct PacketKind {
  u16 id;
  const char* name;
  PacketFlow flow;
  PacketBody body;
};

// Every id in id order (1-17, then 100-109).
constexpr u32 kPacketKindCount = 27;
extern const PacketKind kPacketKinds[kPacketKindCount];

// The id's row, or null for an id the protocol does not have.
const PacketKind* FindPacketKind(u16 id);
// "PacketFireShot" for 15; null for an unknown id.
const char* PacketName(u16 id);

// The outcome of receiving a packet: a failed packet is logged with its id
// and has no other effect; an ignored one is handled by doing nothing.
enum class PacketVerdict : u8 {
  Failed,
  Ignored,
  Accepted,
};

struct PacketHeader {
  u16 magic = kPacketMagic;
  u16 id = 0;
  u16 headerSize = kPacketHeaderSize;
  u16 payloadSize = 0;
  u32 reserved = 0;  // 0 on the wire; never interpreted
};

// Writes the 12 header bytes.
void WritePacketHeader(const PacketHeader& header, u8* out);
// Reads the 12 header bytes; false (and nothing read) when fewer are given.
bool ReadPacketHeader(const u8* bytes, size_t length, PacketHeader* out);
// The id field of a received packet for the log: 0 when it is shorter than 4 bytes.
u16 PacketIdOf(const u8* bytes, size_t length);
