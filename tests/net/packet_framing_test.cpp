/*
 * Checks the packet framing layer against hand-built byte vectors: the 12-byte header's
 * little-endian layout, the packet-kind table's id order and lookups, and the verdict and reason
 * FramePacket gives for malformed, unknown and misdirected packets. Packet, With and Cut make the
 * inputs: a header from WritePacketHeader followed by zero bytes, a u16 patched into the payload,
 * or a truncated copy. The framing table's rows also fix which check wins when a packet has two
 * faults. The last two tests run DecodePacket over every kind's sample packet, whole and cut at
 * every length.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "net/packet_decode.h"
#include "net/packet_header.h"
#include "tests/support/packet_samples.h"

namespace {

using testing_support::ReceiverOf;
using testing_support::SamplePacket;

constexpr PacketReceiver kHost = PacketReceiver::Host;
constexpr PacketReceiver kClient = PacketReceiver::Client;
constexpr PacketVerdict kFailed = PacketVerdict::Failed;
constexpr PacketVerdict kIgnored = PacketVerdict::Ignored;
constexpr PacketVerdict kAccepted = PacketVerdict::Accepted;

// A header and `present` zero bytes behind it (by default as many as the
// header's payload size says).
std::vector<u8> Packet(u16 id, u16 payloadSize, i64 present = -1, u16 magic = kPacketMagic,
                       u16 headerSize = kPacketHeaderSize) {
  // The vector always holds a full 12-byte header, whatever headerSize says. After it come present
  // bytes, or payloadSize bytes when present is negative. For example, Packet(ServerFire, 20, 19)
  // is 31 bytes whose header promises 20.
  std::vector<u8> out(kPacketHeaderSize + static_cast<size_t>(present < 0 ? payloadSize : present));
  PacketHeader header;
  header.magic = magic;
  header.id = id;
  header.headerSize = headerSize;
  header.payloadSize = payloadSize;
  // Only the header is written; the payload stays zero from the vector's value-initialisation.
  WritePacketHeader(header, out.data());
  return out;
}

// The packet with a u16 stored at a payload offset.
std::vector<u8> With(std::vector<u8> packet, size_t payloadOffset, u16 value) {
  // Low byte first, at offset 12 + payloadOffset; With(..., 2, 3) sets the count that the
  // landscape rows check.
  packet[kPacketHeaderSize + payloadOffset] = static_cast<u8>(value);
  packet[kPacketHeaderSize + payloadOffset + 1] = static_cast<u8>(value >> 8);
  return packet;
}

std::vector<u8> Cut(std::vector<u8> packet, size_t n) {
  packet.resize(n);
  return packet;
}

TEST(PacketHeader, WritesTheTwelveBytesLittleEndian) {
  PacketHeader header;
  header.id = ServerChat;
  header.payloadSize = 0x0123;
  header.reserved = 0xA1B2C3D4;
  u8 bytes[12];
  WritePacketHeader(header, bytes);
  // Low byte first: magic, id 109 (ServerChat), header size 12, payload size 0x0123 as 0x23 0x01,
  // and reserved as D4 C3 B2 A1. Magic and header size are PacketHeader's defaults, since only the
  // other three fields are set.
  const u8 expected[12] = {0x0A, 0x5F, 109, 0, 12, 0, 0x23, 0x01, 0xD4, 0xC3, 0xB2, 0xA1};
  EXPECT_EQ(std::memcmp(bytes, expected, 12), 0);
  PacketHeader back;
  ASSERT_TRUE(ReadPacketHeader(bytes, 12, &back));
  EXPECT_EQ(back.magic, kPacketMagic);
  EXPECT_EQ(back.id, ServerChat);
  EXPECT_EQ(back.headerSize, 12);
  EXPECT_EQ(back.payloadSize, 0x0123);
  EXPECT_EQ(back.reserved, 0xA1B2C3D4u);
  EXPECT_FALSE(ReadPacketHeader(bytes, 11, &back));
}

// Ids 1 to 17 and 100 to 109 must be in ascending order, and FindPacketKind must return the
// address of that very row.
TEST(PacketIds, NamesTableRunsInIdOrderWithEveryIdFoundByItsRow) {
  const u16 ids[kPacketKindCount] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                                     100, 101, 102, 103, 104, 105, 106, 107, 108, 109};
  for (u32 i = 0; i < kPacketKindCount; ++i) {
    EXPECT_EQ(kPacketKinds[i].id, ids[i]);
    EXPECT_EQ(FindPacketKind(ids[i]), &kPacketKinds[i]);
  }
  EXPECT_STREQ(PacketName(PacketFireShot), "PacketFireShot");
  EXPECT_STREQ(PacketName(ServerAutobuy), "ServerAutobuy");
  EXPECT_STREQ(PacketName(PacketUpdatePlayerWeapons), "PacketUpdatePlayerWeapons");
  for (u16 unknown : {0, 18, 99, 110, 0xFFFF}) EXPECT_EQ(PacketName(unknown), nullptr) << unknown;
}

struct FramingCase {
  const char* what;
  std::vector<u8> bytes;
  PacketReceiver receiver;
  PacketVerdict verdict;
  const char* reason;  // null: accepted
};

// Each row with two faults fixes their order. Under 12 bytes is a short packet. Header size must
// be exactly 12, even when 16 bytes are present. A payload size past the bytes fails even for an
// unknown id. Never-sent ids fail on both sides, and unknown and no-action ids are Ignored. The
// payload minimum is checked before the receiving side, so a short packet meant for the other side
// fails instead of being ignored. Bytes behind the payload are accepted.
TEST(PacketFraming, ChecksInTheProtocolsOrder) {
  // Sizes the rows show: init and update player need exactly 206 (205 and 207 fail), join at least
  // 206, update 32, chat 8 and match state 100; fire shot, create item and the host requests fail
  // at 19, and autobuy passes at 20. A landscape needs 20 plus 2 per count (count 3 needs 26), and
  // weapons need 6 plus 1 per count (count 3 needs 9). Count 65535 would need 131090, beyond any
  // u16 size. ServerUpdate and ServerChat are accepted on either side.
  const FramingCase cases[] = {
      {"start game, payload 0", Packet(PacketStartGame, 0), kClient, kAccepted, nullptr},
      {"bytes behind the payload are not part of it", Packet(PacketStartGame, 0, 4), kClient, kAccepted, nullptr},
      {"header size 16", Packet(PacketStartGame, 0, 0, kPacketMagic, 16), kClient, kFailed, "header size"},
      {"header size 16 with its bytes present", Packet(PacketStartGame, 4, 4, kPacketMagic, 16), kClient, kFailed,
       "header size"},
      {"bad magic", Packet(PacketStartGame, 0, 0, 0x0A5F), kClient, kFailed, "magic"},
      {"11 bytes", Cut(Packet(PacketStartGame, 0), 11), kClient, kFailed, "short packet"},
      {"empty", {}, kClient, kFailed, "short packet"},
      {"payload size beyond the bytes", Packet(ServerFire, 20, 19), kHost, kFailed, "payload size beyond packet"},
      {"payload size beyond, unknown id", Packet(250, 1, 0), kHost, kFailed, "payload size beyond packet"},
      {"init done", Packet(PacketInitDone, 0), kClient, kFailed, "never sent"},
      {"init done with a payload, on the host", Packet(PacketInitDone, 30), kHost, kFailed, "never sent"},
      {"connect", Packet(PacketConnect, 0), kClient, kIgnored, "no action"},
      {"init settings", Packet(PacketInitSettings, 8), kClient, kIgnored, "no action"},
      {"chat 14", Packet(PacketChat, 0), kClient, kIgnored, "no action"},
      {"ready", Packet(ServerReady, 0), kHost, kIgnored, "no action"},
      {"id 0", Packet(0, 0), kHost, kIgnored, "no action"},
      {"id 18", Packet(18, 0), kClient, kIgnored, "no action"},
      {"id 99", Packet(99, 0), kHost, kIgnored, "no action"},
      {"id 110", Packet(110, 0), kHost, kIgnored, "no action"},
      {"id 250", Packet(250, 0), kClient, kIgnored, "no action"},
      {"init player 205", Packet(PacketInitPlayer, 205), kClient, kFailed, "payload too short"},
      {"init player 207", Packet(PacketInitPlayer, 207), kClient, kFailed, "payload too short"},
      {"init player 206", Packet(PacketInitPlayer, 206), kClient, kAccepted, nullptr},
      {"update player 207", Packet(PacketUpdatePlayer, 207), kClient, kFailed, "payload too short"},
      {"delete player 205", Packet(PacketDeletePlayer, 205), kClient, kFailed, "payload too short"},
      {"join 100", Packet(ServerJoin, 100), kHost, kFailed, "payload too short"},
      {"join 205", Packet(ServerJoin, 205), kHost, kFailed, "payload too short"},
      {"join 206", Packet(ServerJoin, 206), kHost, kAccepted, nullptr},
      {"join 300", Packet(ServerJoin, 300), kHost, kAccepted, nullptr},
      {"landscape 19", Packet(PacketInitLandscape, 19), kClient, kFailed, "payload too short"},
      {"landscape count 3, 2 slots", With(Packet(PacketInitLandscape, 25), 2, 3), kClient, kFailed,
       "payload too short"},
      {"landscape count 3, 3 slots", With(Packet(PacketInitLandscape, 26), 2, 3), kClient, kAccepted, nullptr},
      {"landscape update count 65535", With(Packet(PacketUpdateLandscape, 0xFFFF), 2, 0xFFFF), kClient, kFailed,
       "payload too short"},
      {"weapons 5", Packet(PacketUpdatePlayerWeapons, 5), kClient, kFailed, "payload too short"},
      {"weapons count 3, 2 ids", With(Packet(PacketUpdatePlayerWeapons, 8), 4, 3), kClient, kFailed,
       "payload too short"},
      {"weapons count 3, 3 ids", With(Packet(PacketUpdatePlayerWeapons, 9), 4, 3), kClient, kAccepted, nullptr},
      {"match state 99", Packet(PacketUpdateSettings, 99), kClient, kFailed, "payload too short"},
      {"match state 100", Packet(PacketUpdateSettings, 100), kClient, kAccepted, nullptr},
      {"fire shot 19", Packet(PacketFireShot, 19), kClient, kFailed, "payload too short"},
      {"create item 19", Packet(PacketCreateItem, 19), kClient, kFailed, "payload too short"},
      {"leave 19", Packet(ServerLeave, 19), kHost, kFailed, "payload too short"},
      {"fire 19", Packet(ServerFire, 19), kHost, kFailed, "payload too short"},
      {"move 19", Packet(ServerMove, 19), kHost, kFailed, "payload too short"},
      {"buy 19", Packet(ServerBuy, 19), kHost, kFailed, "payload too short"},
      {"sell 19", Packet(ServerSell, 19), kHost, kFailed, "payload too short"},
      {"autobuy 19", Packet(ServerAutobuy, 19), kHost, kFailed, "payload too short"},
      {"autobuy 20", Packet(ServerAutobuy, 20), kHost, kAccepted, nullptr},
      {"update 31", Packet(ServerUpdate, 31), kClient, kFailed, "payload too short"},
      {"update 32", Packet(ServerUpdate, 32), kClient, kAccepted, nullptr},
      {"chat 7", Packet(ServerChat, 7), kHost, kFailed, "payload too short"},
      {"chat 8, no text", Packet(ServerChat, 8), kHost, kAccepted, nullptr},
      // The size is checked before the direction.
      {"init player 10 on the host", Packet(PacketInitPlayer, 10), kHost, kFailed, "payload too short"},
      {"fire 10 on a client", Packet(ServerFire, 10), kClient, kFailed, "payload too short"},
      {"init player on the host", Packet(PacketInitPlayer, 206), kHost, kIgnored, "other side's packet"},
      {"server kick on the host", Packet(PacketServerKick, 0), kHost, kIgnored, "other side's packet"},
      {"fire on a client", Packet(ServerFire, 20), kClient, kIgnored, "other side's packet"},
      {"join on a client", Packet(ServerJoin, 206), kClient, kIgnored, "other side's packet"},
      {"update on the host", Packet(ServerUpdate, 32), kHost, kAccepted, nullptr},
      {"chat on a client", Packet(ServerChat, 9), kClient, kAccepted, nullptr},
  };
  for (const FramingCase& c : cases) {
    SCOPED_TRACE(c.what);
    PacketFrame frame;
    const PacketResult result = FramePacket(c.bytes.data(), c.bytes.size(), c.receiver, &frame);
    EXPECT_EQ(result.verdict, c.verdict);
    // A reason is required exactly when the verdict is not Accepted.
    if (c.reason)
      EXPECT_STREQ(result.reason, c.reason);
    else
      EXPECT_EQ(result.reason, nullptr);
    if (c.verdict == kAccepted) {
      // The payload points into the caller's buffer right after the header, not at a copy, so the
      // buffer must outlive the frame; kind is the row that FindPacketKind returns.
      EXPECT_EQ(frame.payload, c.bytes.data() + kPacketHeaderSize);
      EXPECT_EQ(frame.kind, FindPacketKind(frame.header.id));
    }
  }
}

// The id is read from bytes 2 and 3 once four bytes exist, even when the magic is wrong and the
// packet fails; with fewer bytes it is 0. The frame pointer may be null when only the result is
// wanted.
TEST(PacketFraming, ReportsTheIdFieldAndZeroBelowFourBytes) {
  const std::vector<u8> bad = Packet(ServerMove, 0, 0, 0x1234);
  EXPECT_EQ(FramePacket(bad.data(), bad.size(), kHost, nullptr).id, ServerMove);
  EXPECT_EQ(FramePacket(bad.data(), 4, kHost, nullptr).id, ServerMove);
  EXPECT_EQ(FramePacket(bad.data(), 3, kHost, nullptr).id, 0);
  EXPECT_EQ(FramePacket(nullptr, 0, kHost, nullptr).id, 0);
}

// Every id's sample packet is accepted by the side that acts on it and
// ignored by the other (108 and 109 are acted on by both).
TEST(PacketFraming, EverySentIdIsForOneSideOrBoth) {
  for (const PacketKind& kind : kPacketKinds) {
    // Never-sent kinds fail and ServerReady is ignored on both sides, so none of them has an
    // accepting side.
    if (kind.flow == PacketFlow::Never || kind.id == ServerReady) continue;
    SCOPED_TRACE(kind.name);
    const std::vector<u8> packet = SamplePacket(kind.id);
    const PacketReceiver mine = ReceiverOf(kind.id);
    // The other side must ignore the packet unless the kind flows both ways.
    const PacketReceiver other = mine == kHost ? kClient : kHost;
    ReceivedPacket received;
    EXPECT_EQ(DecodePacket(packet.data(), packet.size(), mine, received).verdict, kAccepted);
    EXPECT_EQ(DecodePacket(packet.data(), packet.size(), other, received).verdict,
              kind.flow == PacketFlow::Both ? kAccepted : kIgnored);
  }
}

// A cut anywhere inside a valid packet never reads past what is present.
TEST(PacketFraming, EveryTruncationOfEveryPacketIsRefused) {
  // No kind is skipped here: every prefix from empty to one byte short must fail, and received.id
  // must still read 0 afterwards.
  for (const PacketKind& kind : kPacketKinds) {
    const std::vector<u8> packet = SamplePacket(kind.id);
    for (size_t n = 0; n < packet.size(); ++n) {
      SCOPED_TRACE(testing::Message() << kind.name << " cut to " << n);
      // The prefix is copied so the decoder gets a buffer of exactly n bytes; the cast suits the
      // iterator's signed offset.
      const std::vector<u8> cut(packet.begin(), packet.begin() + static_cast<long>(n));
      ReceivedPacket received;
      const PacketResult result = DecodePacket(cut.data(), cut.size(), ReceiverOf(kind.id), received);
      EXPECT_EQ(result.verdict, kFailed);
      EXPECT_EQ(received.id, 0);
    }
  }
}

}  // namespace
