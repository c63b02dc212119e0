/*
 * Turns the bytes of one received packet into checked values in a ReceivedPacket. FramePacket runs
 * the framing checks in the protocol's order and yields a PacketFrame, and DecodePacket then picks
 * a decoder by the kind's body. Fixed records are read by ReadRecord into a Decoded, and Commit
 * copies one into its member of `out` only when it is accepted. The variable tails (land samples,
 * weapon ids, chat text) are read straight from the payload after the fixed record, within the
 * bytes PayloadFits has already proven present.
 */
#include "net/packet_decode.h"

#include <algorithm>

#include "engine/base/byte_cursor.h"
#include "net/wire_fields.h"

namespace {

PacketResult Result(PacketVerdict verdict, u16 id, const char* reason) { return PacketResult{verdict, id, reason}; }

// Little-endian; the caller must know that offset and offset + 1 lie inside the payload.
u16 PayloadU16(const u8* payload, size_t offset) { return static_cast<u16>(payload[offset] | (payload[offset + 1] << 8)); }

// The fewest payload bytes the id's record needs; Player needs exactly its size.
bool PayloadFits(PacketBody body, const u8* payload, u16 size) {
  switch (body) {
    case PacketBody::None:
      return true;
    case PacketBody::Landscape:
      // The first test keeps the second from reading past a short payload. Two bytes per slot: a
      // u16 of 100 at offset 2 needs kWireSize + 200 bytes.
      return size >= LandscapeRecord::kWireSize &&
             size >= LandscapeRecord::kWireSize + 2u * PayloadU16(payload, 2);
    case PacketBody::Player:
      return size == PlayerRecord::kWireSize;
    case PacketBody::Join:
      return size >= JoinRecord::kWireSize;
    case PacketBody::Request:
      return size >= RequestRecord::kWireSize;
    case PacketBody::Update:
      return size >= UpdateRecord::kWireSize;
    case PacketBody::Item:
      return size >= ItemRecord::kWireSize;
    case PacketBody::PlayerWeapons:
      // One byte per weapon id after the fixed record, counted by the u16 at offset 4.
      return size >= PlayerWeaponsRecord::kWireSize && size >= PlayerWeaponsRecord::kWireSize + PayloadU16(payload, 4);
    case PacketBody::Chat:
      return size >= ChatRecord::kWireSize;
    case PacketBody::Match:
      return size >= kMatchStateWireSize;
  }
  // Reached only for a body value outside the enumerators, which then counts as too short.
  return false;
}

bool ActsOn(PacketFlow flow, PacketReceiver receiver) {
  switch (flow) {
    case PacketFlow::HostToClient:
      return receiver == PacketReceiver::Client;
    case PacketFlow::ClientToHost:
      return receiver == PacketReceiver::Host;
    case PacketFlow::Both:
      // Both acts on either side; Never acts on neither.
      return true;
    case PacketFlow::Never:
      return false;
  }
  return false;
}

// A decoded fixed record: the table's verdict, then the record's own rules.
template <class R>
struct Decoded {
  R record{};
  // A Decoded that ReadRecord never touched counts as failed.
  PacketVerdict verdict = PacketVerdict::Failed;
  const char* reason = nullptr;
};

template <class R>
Decoded<R> DecodeRecord(ByteCursor& in) {
  Decoded<R> d;
  d.verdict = ReadRecord(in, d.record, &d.reason);
  return d;
}

template <class R>
PacketResult Commit(const Decoded<R>& d, u16 id, R& target, ReceivedPacket& out) {
  // Any verdict but Accepted leaves both the target member and out.id untouched and is passed back
  // with its reason, so a refused packet changes nothing in `out`.
  if (d.verdict == PacketVerdict::Accepted) {
    target = d.record;
    out.id = id;
  }
  return Result(d.verdict, id, d.reason);
}

PacketResult DecodeLandscape(const PacketFrame& f, ByteCursor& in, ReceivedPacket& out) {
  const u16 id = f.header.id;
  Decoded<LandscapeRecord> d = DecodeRecord<LandscapeRecord>(in);
  LandscapeRecord& r = d.record;
  // Example: with height 480, a topLimit of -5 becomes 0 and one of 600 becomes 480.
  if (d.verdict != PacketVerdict::Failed) {
    r.topLimit = static_cast<i16>(std::clamp<i32>(r.topLimit, 0, std::min<i32>(r.height, INT16_MAX)));
    // Only an update names a span; without first <= end <= count the sample count below would
    // underflow or run past the slots.
    if (id == PacketUpdateLandscape && !(r.first <= r.end && r.end <= r.count)) {
      d.verdict = PacketVerdict::Failed;
      d.reason = "span";
    }
  }
  const PacketResult result = Commit(d, id, out.landscape, out);
  if (result.verdict != PacketVerdict::Accepted) return result;
  // The framing made sure every one of the count slots is present.
  const size_t n = id == PacketInitLandscape ? r.count : size_t{r.end} - r.first;
  out.samples.resize(n);
  const u8* slots = f.payload + LandscapeRecord::kWireSize;
  for (size_t i = 0; i < n; ++i) out.samples[i] = static_cast<i16>(slots[2 * i] | (slots[2 * i + 1] << 8));
  return result;
}

PacketResult DecodePlayer(const PacketFrame& f, ByteCursor& in, ReceivedPacket& out) {
  Decoded<PlayerRecord> d = DecodeRecord<PlayerRecord>(in);
  // The record's id is the one that names the tank; the block may not say otherwise.
  d.record.state.m_id = d.record.tankId;
  return Commit(d, f.header.id, out.player, out);
}

PacketResult DecodePlayerWeapons(const PacketFrame& f, ByteCursor& in, ReceivedPacket& out) {
  const PacketResult result = Commit(DecodeRecord<PlayerWeaponsRecord>(in), f.header.id, out.weapons, out);
  if (result.verdict != PacketVerdict::Accepted) return result;
  const u8* ids = f.payload + PlayerWeaponsRecord::kWireSize;
  // The count has already passed the record's checks, and PayloadFits proved that many bytes
  // follow the record.
  out.weaponIds.assign(ids, ids + out.weapons.count);
  return result;
}

PacketResult DecodeChat(const PacketFrame& f, ByteCursor& in, ReceivedPacket& out) {
  Decoded<ChatRecord> d = DecodeRecord<ChatRecord>(in);
  // The text ends at its NUL or at the end of the payload, whichever comes first.
  const size_t room = f.header.payloadSize - ChatRecord::kWireSize;
  // The text is read and cleaned even when the record failed; Commit then discards it with the
  // rest.
  ReadWireText(f.payload + ChatRecord::kWireSize, room, kChatTextMax, d.record.text, sizeof d.record.text);
  SanitizeChat(d.record.text);
  return Commit(d, f.header.id, out.chat, out);
}

}  // namespace

PacketResult FramePacket(const u8* bytes, size_t length, PacketReceiver receiver, PacketFrame* frame) {
  PacketHeader header;
  // The packet is too short for a header, so its id is whatever PacketIdOf can read (0 below 4
  // bytes).
  if (!ReadPacketHeader(bytes, length, &header)) return Result(PacketVerdict::Failed, PacketIdOf(bytes, length), "short packet");
  const u16 id = header.id;
  if (header.magic != kPacketMagic) return Result(PacketVerdict::Failed, id, "magic");
  if (header.headerSize != kPacketHeaderSize) return Result(PacketVerdict::Failed, id, "header size");
  // The subtraction cannot wrap, because the header was read and so length is at least
  // kPacketHeaderSize.
  if (length - kPacketHeaderSize < header.payloadSize) return Result(PacketVerdict::Failed, id, "payload size beyond packet");
  const PacketKind* kind = FindPacketKind(id);
  // Checked before the lookup, so this id fails even though the protocol knows it.
  if (id == PacketInitDone) return Result(PacketVerdict::Failed, id, "never sent");
  if (!kind || kind->flow == PacketFlow::Never || id == ServerReady) return Result(PacketVerdict::Ignored, id, "no action");
  const u8* payload = bytes + kPacketHeaderSize;
  // Checked before the direction, so a short payload with the other side's id fails rather than
  // being ignored.
  if (!PayloadFits(kind->body, payload, header.payloadSize)) return Result(PacketVerdict::Failed, id, "payload too short");
  if (!ActsOn(kind->flow, receiver)) return Result(PacketVerdict::Ignored, id, "other side's packet");
  frame->header = header;
  frame->kind = kind;
  frame->payload = payload;
  return Result(PacketVerdict::Accepted, id, nullptr);
}

PacketResult DecodePacket(const u8* bytes, size_t length, PacketReceiver receiver, ReceivedPacket& out) {
  PacketFrame f;
  const PacketResult framed = FramePacket(bytes, length, receiver, &f);
  if (framed.verdict != PacketVerdict::Accepted) return framed;
  const u16 id = f.header.id;
  ByteCursor in(f.payload, f.header.payloadSize);
  switch (f.kind->body) {
    case PacketBody::None:
      // A packet without a record changes only the id.
      out.id = id;
      return framed;
    case PacketBody::Landscape:
      return DecodeLandscape(f, in, out);
    case PacketBody::Player:
      return DecodePlayer(f, in, out);
    case PacketBody::Join:
      return Commit(DecodeRecord<JoinRecord>(in), id, out.join, out);
    case PacketBody::Request:
      return Commit(DecodeRecord<RequestRecord>(in), id, out.request, out);
    case PacketBody::Update:
      return Commit(DecodeRecord<UpdateRecord>(in), id, out.update, out);
    case PacketBody::Item:
      return Commit(DecodeRecord<ItemRecord>(in), id, out.item, out);
    case PacketBody::PlayerWeapons:
      return DecodePlayerWeapons(f, in, out);
    case PacketBody::Chat:
      return DecodeChat(f, in, out);
    case PacketBody::Match:
      return Commit(DecodeRecord<MatchState>(in), id, out.matchState, out);
  }
  // Reached only for a body value outside the enumerators.
  return Result(PacketVerdict::Failed, id, "record");
}
