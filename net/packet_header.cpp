/*
 * Holds the table of every packet id with its name, direction and record kind, finds a row by id,
 * and moves the 12-byte header between the struct and the wire. FindPacketKind works out the row
 * from the id through the table's two dense runs, so the table's order must follow the ids
 * exactly; PacketName is a lookup on top of it. WritePacketHeader and ReadPacketHeader handle the
 * five fields in the same order and widths. PacketIdOf reads only the id field from raw bytes.
 */
#include "net/packet_header.h"

#include "engine/base/byte_cursor.h"
#include "net/wire_io.h"

const PacketKind kPacketKinds[kPacketKindCount] = {
    {PacketConnect, "PacketConnect", PacketFlow::Never, PacketBody::None},
    {PacketInitLandscape, "PacketInitLandscape", PacketFlow::HostToClient, PacketBody::Landscape},
    {PacketInitPlayer, "PacketInitPlayer", PacketFlow::HostToClient, PacketBody::Player},
    {PacketInitSettings, "PacketInitSettings", PacketFlow::Never, PacketBody::None},
    {PacketInitDone, "PacketInitDone", PacketFlow::Never, PacketBody::None},
    {PacketStartGame, "PacketStartGame", PacketFlow::HostToClient, PacketBody::None},
    {PacketStartPreGame, "PacketStartPreGame", PacketFlow::HostToClient, PacketBody::None},
    {PacketUpdateLandscape, "PacketUpdateLandscape", PacketFlow::HostToClient, PacketBody::Landscape},
    {PacketUpdatePlayer, "PacketUpdatePlayer", PacketFlow::HostToClient, PacketBody::Player},
    {PacketUpdatePlayerWeapons, "PacketUpdatePlayerWeapons", PacketFlow::HostToClient, PacketBody::PlayerWeapons},
    {PacketUpdateSettings, "PacketUpdateSettings", PacketFlow::HostToClient, PacketBody::Match},
    {PacketDeletePlayer, "PacketDeletePlayer", PacketFlow::HostToClient, PacketBody::Player},
    {PacketServerQuit, "PacketServerQuit", PacketFlow::HostToClient, PacketBody::None},
    {PacketChat, "PacketChat", PacketFlow::Never, PacketBody::None},
    {PacketFireShot, "PacketFireShot", PacketFlow::HostToClient, PacketBody::Request},
    {PacketServerKick, "PacketServerKick", PacketFlow::HostToClient, PacketBody::None},
    {PacketCreateItem, "PacketCreateItem", PacketFlow::HostToClient, PacketBody::Item},
    {ServerJoin, "ServerJoin", PacketFlow::ClientToHost, PacketBody::Join},
    {ServerLeave, "ServerLeave", PacketFlow::ClientToHost, PacketBody::Request},
    {ServerReady, "ServerReady", PacketFlow::ClientToHost, PacketBody::None},
    {ServerFire, "ServerFire", PacketFlow::ClientToHost, PacketBody::Request},
    {ServerMove, "ServerMove", PacketFlow::ClientToHost, PacketBody::Request},
    {ServerBuy, "ServerBuy", PacketFlow::ClientToHost, PacketBody::Request},
    {ServerSell, "ServerSell", PacketFlow::ClientToHost, PacketBody::Request},
    {ServerAutobuy, "ServerAutobuy", PacketFlow::ClientToHost, PacketBody::Request},
    {ServerUpdate, "ServerUpdate", PacketFlow::Both, PacketBody::Update},
    {ServerChat, "ServerChat", PacketFlow::Both, PacketBody::Chat},
};

const PacketKind* FindPacketKind(u16 id) {
  // The table is two dense runs: 1-17 at rows 0-16, 100-109 at rows 17-26.
  if (id >= PacketConnect && id <= PacketCreateItem) return &kPacketKinds[id - PacketConnect];
  // Ids 100-109 start at row 17, just after the 17 rows of the first run: ServerChat, 109, lands
  // on row 17 + 9 = 26, the last of the 27 rows. Ids 0, 18-99 and above 109 get null.
  if (id >= ServerJoin && id <= ServerChat) return &kPacketKinds[17 + (id - ServerJoin)];
  return nullptr;
}

const char* PacketName(u16 id) {
  const PacketKind* kind = FindPacketKind(id);
  return kind ? kind->name : nullptr;
}

// out needs room for 12 bytes; the fields go in the order ReadPacketHeader takes them back.
void WritePacketHeader(const PacketHeader& header, u8* out) {
  WireWriter w(out, kPacketHeaderSize);
  w.U16(header.magic);
  w.U16(header.id);
  w.U16(header.headerSize);
  w.U16(header.payloadSize);
  w.U32(header.reserved);
}

bool ReadPacketHeader(const u8* bytes, size_t length, PacketHeader* out) {
  // Only the length is checked here; magic, header size and payload size are copied as they
  // arrive, not judged.
  if (!bytes || length < kPacketHeaderSize) return false;
  ByteCursor in(bytes, kPacketHeaderSize);
  out->magic = in.ReadU16();
  out->id = in.ReadU16();
  out->headerSize = in.ReadU16();
  out->payloadSize = in.ReadU16();
  out->reserved = in.ReadU32();
  return true;
}

u16 PacketIdOf(const u8* bytes, size_t length) {
  // The id is the second little-endian u16, bytes 2 and 3: bytes 0x0F 0x00 there give 15, whatever
  // the first two bytes hold.
  if (!bytes || length < 4) return 0;
  return static_cast<u16>(bytes[2] | (bytes[3] << 8));
}
