// Packet encoders: each assembles one whole packet (header, record, tail)
// from a plain record filled by the caller, ready for ENet.
//
// `out` is resized to the packet's length. A vector only ever grows its
// capacity, so a sender that keeps one buffer for every packet stops
// allocating once it has held the largest (the full landscape). The result
// is the packet's length, or 0 when the record cannot travel under that id
// (a wrong id for the record, a span outside the land, a tail longer than
// the 16-bit payload size can frame); `out` is then left as it was.
#pragma once

#include <span>
#include <vector>

#include "battle/match_state.h"
#include "net/packet_header.h"
#include "net/packet_records.h"

// The payload size is 16 bits, which bounds the tails.
constexpr u32 kMaxPayloadSize = 0xFFFF;
constexpr u32 kMaxLandscapeColumns = (kMaxPayloadSize - LandscapeRecord::kWireSize) / 2;
constexpr u32 kMaxWeaponIds = kMaxPayloadSize - PlayerWeaponsRecord::kWireSize;

// Header only (ids 6, 7, 13, 16, 102).
size_t EncodeEmptyPacket(PacketId id, std::vector<u8>& out);
// Id 2: `samples` holds every column (count of them). Id 8: `samples` holds
// columns first .. end - 1, which fill the first slots; the slots behind
// them are sent as 0. Either way the packet has count slots.
size_t EncodeLandscapePacket(PacketId id, const LandscapeRecord& record, std::span<const i16> samples,
                             std::vector<u8>& out);
// Ids 3, 9, 12. Name and type are sent with at most 31 characters each.
size_t EncodePlayerPacket(PacketId id, const PlayerRecord& record, std::vector<u8>& out);
size_t EncodeJoinPacket(const JoinRecord& record, std::vector<u8>& out);
// Ids 15, 101, 103-107.
size_t EncodeRequestPacket(PacketId id, const RequestRecord& record, std::vector<u8>& out);
size_t EncodeUpdatePacket(const UpdateRecord& record, std::vector<u8>& out);
size_t EncodeItemPacket(const ItemRecord& record, std::vector<u8>& out);
// The count is the number of ids; each id is the low byte of a weapon's id.
size_t EncodePlayerWeaponsPacket(u16 tankId, std::span<const u8> weaponIds, std::vector<u8>& out);
// The text is sent cut to 255 characters, bytes outside 32-126 as blanks.
size_t EncodeChatPacket(const ChatRecord& record, std::vector<u8>& out);
size_t EncodeMatchStatePacket(const MatchState& state, std::vector<u8>& out);
