/*
 * Assembles each outgoing packet in the caller's vector. StartPacket resizes the vector to header
 * plus payload and writes the header, then WriteRecord and any tail fill the payload. Each encoder
 * returns the packet's total size, or 0 when it refuses: an id that does not carry the body, or a
 * count or span out of range. Ids fixed by the encoder itself skip that check.
 */
#include "net/packet_encode.h"

#include <cstring>

#include "net/wire_fields.h"

namespace {

bool Carries(PacketId id, PacketBody body) {
  const PacketKind* kind = FindPacketKind(id);
  // A known id whose body matches and that is ever sent.
  return kind && kind->body == body && kind->flow != PacketFlow::Never;
}

// Sizes `out` for the packet and writes its header; the writer is left at
// the first payload byte.
WireWriter StartPacket(PacketId id, size_t payloadSize, std::vector<u8>& out) {
  // The resize replaces whatever the buffer held and keeps its capacity.
  out.resize(kPacketHeaderSize + payloadSize);
  PacketHeader header;
  header.id = id;
  header.payloadSize = static_cast<u16>(payloadSize);
  WritePacketHeader(header, out.data());
  return WireWriter(out.data() + kPacketHeaderSize, payloadSize);
}

template <class R>
size_t EncodeFixed(PacketId id, const R& record, std::vector<u8>& out) {
  WireWriter w = StartPacket(id, WireTableOf<R>::kWireSize, out);
  WriteRecord(w, record);
  return out.size();
}

}  // namespace

size_t EncodeEmptyPacket(PacketId id, std::vector<u8>& out) {
  if (!Carries(id, PacketBody::None)) return 0;
  StartPacket(id, 0, out);
  return out.size();
}

size_t EncodeLandscapePacket(PacketId id, const LandscapeRecord& record, std::span<const i16> samples,
                             std::vector<u8>& out) {
  if (!Carries(id, PacketBody::Landscape) || record.count > kMaxLandscapeColumns) return 0;
  // A bad span gives SIZE_MAX, which no sample count can equal, so the packet is refused.
  const size_t expected = id == PacketInitLandscape ? record.count
                          : record.first <= record.end && record.end <= record.count
                              ? size_t{record.end} - record.first
                              : SIZE_MAX;
  if (samples.size() != expected) return 0;
  // The payload always holds count slots, as the decoder's size check requires. Example: with
  // count 100 and first 10, end 40, the 30 samples are written, then 70 zero slots (140 bytes).
  WireWriter w = StartPacket(id, LandscapeRecord::kWireSize + 2u * record.count, out);
  WriteRecord(w, record);
  for (const i16 height : samples) w.I16(height);
  w.Zero(2u * (record.count - samples.size()));
  return out.size();
}

size_t EncodePlayerPacket(PacketId id, const PlayerRecord& record, std::vector<u8>& out) {
  if (!Carries(id, PacketBody::Player)) return 0;
  return EncodeFixed(id, record, out);
}

size_t EncodeJoinPacket(const JoinRecord& record, std::vector<u8>& out) { return EncodeFixed(ServerJoin, record, out); }

size_t EncodeRequestPacket(PacketId id, const RequestRecord& record, std::vector<u8>& out) {
  if (!Carries(id, PacketBody::Request)) return 0;
  return EncodeFixed(id, record, out);
}

size_t EncodeUpdatePacket(const UpdateRecord& record, std::vector<u8>& out) {
  return EncodeFixed(ServerUpdate, record, out);
}

size_t EncodeItemPacket(const ItemRecord& record, std::vector<u8>& out) {
  return EncodeFixed(PacketCreateItem, record, out);
}

size_t EncodePlayerWeaponsPacket(u16 tankId, std::span<const u8> weaponIds, std::vector<u8>& out) {
  // Refused beyond kMaxWeaponIds, before the count is narrowed to u16.
  if (weaponIds.size() > kMaxWeaponIds) return 0;
  PlayerWeaponsRecord record;
  record.tankId = tankId;
  record.count = static_cast<u16>(weaponIds.size());
  WireWriter w = StartPacket(PacketUpdatePlayerWeapons, PlayerWeaponsRecord::kWireSize + weaponIds.size(), out);
  WriteRecord(w, record);
  w.Bytes(weaponIds.data(), weaponIds.size());
  return out.size();
}

size_t EncodeChatPacket(const ChatRecord& record, std::vector<u8>& out) {
  char text[kChatTextMax + 1];
  // The text is copied with a bound of kChatTextMax into a local and cleaned there, so the
  // caller's record stays as it was.
  CopyWireText(text, sizeof text, record.text, kChatTextMax);
  SanitizeChat(text);
  const size_t n = std::strlen(text);
  // The payload holds just the text and its NUL, which is where the decoder stops reading.
  WireWriter w = StartPacket(ServerChat, ChatRecord::kWireSize + n + 1, out);
  WriteRecord(w, record);
  w.Bytes(text, n + 1);
  return out.size();
}

size_t EncodeMatchStatePacket(const MatchState& state, std::vector<u8>& out) {
  // The match record travels under the PacketUpdateSettings id.
  return EncodeFixed(PacketUpdateSettings, state, out);
}
