// Received values that break a rule: every float of every record that is not
// a finite number, every ranged field just outside its range, spans and
// counts that do not fit, and text that is not clean. A refused packet
// changes nothing.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "net/packet_decode.h"
#include "net/packet_encode.h"
#include "tests/support/field_layout.h"
#include "tests/support/packet_samples.h"

namespace {

using testing_support::FieldLayout;
using testing_support::LayoutOf;
using testing_support::ReceiverOf;
using testing_support::SamplePacket;
using testing_support::WireField;
using testing_support::WireKind;

// One id per record kind, and the layout of its record.
struct RecordCase {
  PacketId id;
  FieldLayout layout;
};

// Two ids, ServerFire and PacketFireShot, share the request layout, so every rule of that record
// is walked once per id. That is why the ranged-integer count below has one more than its list of
// field names.
std::vector<RecordCase> RecordCases() {
  return {
      {PacketInitLandscape, LayoutOf<LandscapeRecord>()},
      {PacketUpdatePlayer, LayoutOf<PlayerRecord>()},
      {ServerJoin, LayoutOf<JoinRecord>()},
      {ServerFire, LayoutOf<RequestRecord>()},
      {PacketFireShot, LayoutOf<RequestRecord>()},
      {ServerUpdate, LayoutOf<UpdateRecord>()},
      {PacketCreateItem, LayoutOf<ItemRecord>()},
      {PacketUpdatePlayerWeapons, LayoutOf<PlayerWeaponsRecord>()},
      {ServerChat, LayoutOf<ChatRecord>()},
      {PacketUpdateSettings, LayoutOf<MatchState>()},
  };
}

// Writes the low field.size bytes of value little-endian at the field's offset past the header.
// For a 2-byte field, 0x1234FFFF writes FF FF and drops the upper half. at() throws instead of
// writing past the sample if a layout's offset is too large.
void Poke(std::vector<u8>& packet, const WireField& field, u32 value) {
  for (size_t i = 0; i < field.size; ++i) packet.at(kPacketHeaderSize + field.offset + i) = static_cast<u8>(value >> (8 * i));
}

// The receiver is chosen from the packet's own id, so each packet is decoded as the side that
// would get it. The refusal tests then check that out.id is still 0 from its default.
PacketResult Decode(const std::vector<u8>& packet, ReceivedPacket& out) {
  return DecodePacket(packet.data(), packet.size(), ReceiverOf(PacketIdOf(packet.data(), packet.size())), out);
}

// Pins each layout's end offset to its record's wire size, so a table that gains or loses a field
// while the record stays the same fails here.
TEST(PacketTables, EveryTableCoversItsRecordsWireSize) {
  EXPECT_EQ(LayoutOf<LandscapeRecord>().end, 20u);
  EXPECT_EQ(LayoutOf<PlayerRecord>().end, 206u);
  EXPECT_EQ(LayoutOf<JoinRecord>().end, 206u);
  EXPECT_EQ(LayoutOf<RequestRecord>().end, 20u);
  EXPECT_EQ(LayoutOf<UpdateRecord>().end, 32u);
  EXPECT_EQ(LayoutOf<ItemRecord>().end, 20u);
  EXPECT_EQ(LayoutOf<PlayerWeaponsRecord>().end, 6u);
  EXPECT_EQ(LayoutOf<ChatRecord>().end, 8u);
  EXPECT_EQ(LayoutOf<MatchState>().end, 100u);
  EXPECT_EQ(LayoutOf<TankStateBlock>().end, 132u);
}

// NaN, both infinities and the largest NaN payload, in each float alone.
TEST(PacketValidation, EveryFloatOfEveryRecordMustBeFinite) {
  // The set is quiet NaN, signalling NaN, +inf, -inf and the all-ones pattern. Each one goes alone
  // into one field of a fresh sample packet, so no other field can be the cause of the refusal.
  const u32 notFinite[] = {std::bit_cast<u32>(std::numeric_limits<float>::quiet_NaN()),
                           std::bit_cast<u32>(std::numeric_limits<float>::signaling_NaN()), 0x7F800000u, 0xFF800000u,
                           0xFFFFFFFFu};
  // Counts float fields rather than bit patterns. Five decodes are made for each counted field.
  size_t checked = 0;
  for (const RecordCase& c : RecordCases()) {
    for (const WireField& field : c.layout.fields) {
      if (field.kind != WireKind::F32) continue;
      for (const u32 bits : notFinite) {
        SCOPED_TRACE(testing::Message() << PacketName(c.id) << " " << field.name << " bits " << std::hex << bits);
        std::vector<u8> packet = SamplePacket(c.id);
        Poke(packet, field, bits);
        ReceivedPacket out;
        const PacketResult result = Decode(packet, out);
        EXPECT_EQ(result.verdict, PacketVerdict::Failed);
        // The reason must be the leaf of the poked field itself. A refusal caused by some other
        // field of the sample would fail here even though the verdict matched.
        EXPECT_EQ(result.reason, field.leaf);
        EXPECT_EQ(out.id, 0);
      }
      ++checked;
    }
  }
  // Keeps the loop from passing while it checks nothing, as it would if the layouts lost their F32
  // kinds.
  EXPECT_GT(checked, 21u + 12u);  // at least the tank block's and the match record's
}

// Each row writes the bad value and then the good value into the same packet and field. The accept
// that follows shows the refusal came from that field alone. m_updateScale refuses zero as well as
// negatives, while m_moveRange accepts zero.
TEST(PacketValidation, SignedRulesOnFloatsRefuseTheWrongSide) {
  struct Row {
    PacketId id;
    const char* field;
    float bad;
    float good;
  };
  const Row rows[] = {
      {PacketUpdateSettings, "m_moveRange", -0.5f, 0.0f},
      {PacketUpdateSettings, "m_updateScale", 0.0f, 0.01f},
      {PacketUpdateSettings, "m_updateScale", -8.0f, 20.0f},
  };
  const FieldLayout layout = LayoutOf<MatchState>();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.field);
    for (const WireField& field : layout.fields) {
      // A row whose name matches no field of the layout checks nothing at all.
      if (field.name != row.field) continue;
      std::vector<u8> packet = SamplePacket(row.id);
      ReceivedPacket out;
      Poke(packet, field, std::bit_cast<u32>(row.bad));
      EXPECT_EQ(Decode(packet, out).verdict, PacketVerdict::Failed);
      Poke(packet, field, std::bit_cast<u32>(row.good));
      EXPECT_EQ(Decode(packet, out).verdict, PacketVerdict::Accepted);
    }
  }
}

// Each ranged integer just below and just above its range (as the field's
// width stores them), and at both ends of it.
TEST(PacketValidation, EveryRangedIntegerIsCheckedAtItsEnds) {
  size_t checked = 0;
  for (const RecordCase& c : RecordCases()) {
    for (const WireField& field : c.layout.fields) {
      const IntRule& rule = field.intRule;
      // A bound left at INT64_MIN or INT64_MAX means that side is open. Only integer fields with
      // at least one closed side are probed.
      const bool ranged = rule.lo != INT64_MIN || rule.hi != INT64_MAX;
      if (!ranged || field.kind == WireKind::F32) continue;
      // Any field that is not 2 bytes wide is treated as 4 bytes wide.
      const i64 widthMax = field.size == 2 ? 0xFFFF : 0xFFFFFFFFLL;
      // This is what the decoder reads back after Poke truncates the value. For an I16 field with
      // lo = 0, the value lo - 1 = -1 is stored as 0xFFFF and read as -1, so it is outside the
      // range. For an unsigned 16-bit field, the same -1 is read as 65535. If that lies in the
      // range, the probe counts as inside and must be accepted.
      const auto stored = [&](i64 v) {
        const i64 bits = v & widthMax;
        return field.kind == WireKind::I16 ? i64{static_cast<i16>(bits)}
               : field.kind == WireKind::I32 ? i64{static_cast<i32>(bits)}
                                             : bits;
      };
      // The two values just outside the range come before the two ends. Each value starts from a
      // fresh sample packet, so one probe cannot leave its mark on the next.
      for (const i64 value : {rule.lo - 1, rule.hi + 1, rule.lo, rule.hi}) {
        const bool inside = stored(value) >= rule.lo && stored(value) <= rule.hi;
        // The land's count at its top needs more samples than the sample packet has.
        if (inside && field.name == "count" && c.id == PacketInitLandscape) continue;
        SCOPED_TRACE(testing::Message() << PacketName(c.id) << " " << field.name << " = " << stored(value));
        std::vector<u8> packet = SamplePacket(c.id);
        Poke(packet, field, static_cast<u32>(value));
        ReceivedPacket out;
        const PacketResult result = Decode(packet, out);
        if (inside) {
          EXPECT_EQ(result.verdict, PacketVerdict::Accepted);
        } else {
          // A field with ignoreOutside drops the packet quietly instead of failing it. Either way
          // the reason names the field and out is left untouched.
          EXPECT_EQ(result.verdict, rule.ignoreOutside ? PacketVerdict::Ignored : PacketVerdict::Failed);
          EXPECT_EQ(result.reason, field.leaf);
          EXPECT_EQ(out.id, 0);
        }
      }
      // Counts fields, not values. Each counted field was decoded four times, less any skipped top
      // of the land's count.
      ++checked;
    }
  }
  // count, height, background, play state, dead, weapon id, action, crate type, game type, turn phase
  EXPECT_EQ(checked, 10u + 1u);  // the request's weapon id is checked for two ids
}

// Payload bytes 4 and 5 hold the jet keys little-endian, here 0xFFFD. Only the low three bits,
// 0b101 = 5, survive, and the packet is still accepted.
TEST(PacketValidation, JetBitsBeyondTheThreeKnownAreDropped) {
  std::vector<u8> packet = SamplePacket(ServerUpdate);
  packet[kPacketHeaderSize + 4] = 0xFD;
  packet[kPacketHeaderSize + 5] = 0xFF;
  ReceivedPacket out;
  ASSERT_EQ(Decode(packet, out).verdict, PacketVerdict::Accepted);
  EXPECT_EQ(out.update.jetKeys, 5);
}

// count, first and end are written at payload offsets 2, 6 and 8. The span runs from first up to,
// but not including, end.
struct SpanCase {
  u16 count, first, end;
  PacketVerdict verdict;
};

TEST(LandscapeValidation, AnUpdatesSpanMustLieInsideTheLand) {
  // Empty spans such as 0..0 and 3..3 pass, and so does a span ending exactly at count. A span
  // with first after end, end past count, first at 7, or first at 65535 with end 2 is refused.
  const SpanCase cases[] = {
      {6, 0, 0, PacketVerdict::Accepted},  {6, 0, 6, PacketVerdict::Accepted}, {6, 5, 6, PacketVerdict::Accepted},
      {6, 3, 3, PacketVerdict::Accepted},  {6, 4, 3, PacketVerdict::Failed},   {6, 0, 7, PacketVerdict::Failed},
      {6, 7, 7, PacketVerdict::Failed},    {6, 65535, 2, PacketVerdict::Failed},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.count << " span " << c.first << ".." << c.end);
    std::vector<u8> packet = SamplePacket(PacketUpdateLandscape);
    // Each value goes in as two bytes, low byte first.
    for (const auto& [at, v] : {std::pair{2, c.count}, std::pair{6, c.first}, std::pair{8, c.end}}) {
      packet[kPacketHeaderSize + at] = static_cast<u8>(v);
      packet[kPacketHeaderSize + at + 1] = static_cast<u8>(v >> 8);
    }
    ReceivedPacket out;
    const PacketResult result = Decode(packet, out);
    EXPECT_EQ(result.verdict, c.verdict);
    if (c.verdict == PacketVerdict::Failed) {
      EXPECT_STREQ(result.reason, "span");
      EXPECT_TRUE(out.samples.empty());
    } else {
      // One sample is kept per index in the span, so 5..6 yields one sample and 0..0 yields none.
      EXPECT_EQ(out.samples.size(), size_t{c.end} - c.first);
    }
  }
  // The initial land does not use first and end.
  std::vector<u8> init = SamplePacket(PacketInitLandscape);
  // Only the low bytes are written: first = 9 and end = 3. On an update this span would fail, yet
  // the init packet is accepted with its full heights.
  init[kPacketHeaderSize + 6] = 9;
  init[kPacketHeaderSize + 8] = 3;
  ReceivedPacket out;
  EXPECT_EQ(Decode(init, out).verdict, PacketVerdict::Accepted);
  EXPECT_EQ(out.samples, testing_support::SampleHeights());
}

TEST(LandscapeValidation, TheTopLimitIsClampedIntoTheHeight) {
  // The top limit is clamped to the range 0 to height: -5 becomes 0, and 121 and 32767 become 120.
  // The packet is accepted in every case.
  const std::pair<i16, i16> cases[] = {{-5, 0}, {0, 0}, {119, 119}, {120, 120}, {121, 120}, {32767, 120}};
  for (const auto& [sent, kept] : cases) {
    std::vector<u8> packet = SamplePacket(PacketUpdateLandscape);  // height 120
    // The two bytes are the two's complement of the value, so -5 is sent as FB FF.
    packet[kPacketHeaderSize + 10] = static_cast<u8>(sent);
    packet[kPacketHeaderSize + 11] = static_cast<u8>(static_cast<u16>(sent) >> 8);
    ReceivedPacket out;
    ASSERT_EQ(Decode(packet, out).verdict, PacketVerdict::Accepted) << sent;
    EXPECT_EQ(out.landscape.topLimit, kept) << sent;
  }
}

TEST(PlayerValidation, TheBlocksTankIdIsTheRecordsId) {
  std::vector<u8> packet = SamplePacket(PacketUpdatePlayer);  // tank 5
  // Whatever byte 74 of the payload holds, both ids read back as 5, the record's own tank id.
  packet[kPacketHeaderSize + 74] = 99;
  ReceivedPacket out;
  ASSERT_EQ(Decode(packet, out).verdict, PacketVerdict::Accepted);
  EXPECT_EQ(out.player.tankId, 5);
  EXPECT_EQ(out.player.state.m_id, 5);
}

struct NameCase {
  std::string sent;  // the raw field bytes (no NUL needed)
  const char* kept;
};

// Names lose spaces, tabs, control bytes and bytes from 0x7F up, and a NUL ends them. A name left
// empty becomes "Player". A full 32-byte field with no NUL keeps 31 characters. Type fields keep
// at most 15 characters and obey the same cleaning.
TEST(PlayerValidation, NamesAndTypesArriveBoundedAndClean) {
  const NameCase names[] = {
      {"Bob", "Bob"},
      {"Big Bob", "BigBob"},
      {"\tA\x01\xC8" "b\x7F", "Ab"},
      {"   ", "Player"},
      {"\x01\x02\x1F", "Player"},
      {"", "Player"},
      {std::string(32, 'w'), "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"},  // a full field without a NUL
      {std::string("ab\0cd", 5), "ab"},
  };
  for (const NameCase& c : names) {
    SCOPED_TRACE(testing::Message() << "name [" << c.sent << "]");
    std::vector<u8> packet = SamplePacket(PacketInitPlayer);
    // The whole 32-byte field is zeroed first, so leftover sample bytes cannot lengthen a short
    // name. An empty sent string therefore leaves all zeros.
    std::memset(packet.data() + kPacketHeaderSize + 2, 0, 32);
    // At most 32 bytes are copied, so the 32-character case fills the field with no room for a
    // NUL.
    std::memcpy(packet.data() + kPacketHeaderSize + 2, c.sent.data(), std::min<size_t>(c.sent.size(), 32));
    ReceivedPacket out;
    ASSERT_EQ(Decode(packet, out).verdict, PacketVerdict::Accepted);
    EXPECT_STREQ(out.player.name, c.kept);
  }
  const NameCase types[] = {
      {"Green", "Green"},
      {"Sentry Minigun", "SentryMinigun"},
      {std::string(31, 'T'), "TTTTTTTTTTTTTTT"},
      {"\x05", "Player"},
  };
  for (const NameCase& c : types) {
    SCOPED_TRACE(testing::Message() << "type [" << c.sent << "]");
    std::vector<u8> packet = SamplePacket(PacketInitPlayer);
    std::memset(packet.data() + kPacketHeaderSize + 34, 0, 32);
    std::memcpy(packet.data() + kPacketHeaderSize + 34, c.sent.data(), c.sent.size());
    ReceivedPacket out;
    ASSERT_EQ(Decode(packet, out).verdict, PacketVerdict::Accepted);
    EXPECT_STREQ(out.player.type, c.kept);
  }
}

// The type field is 16 'Q' bytes with no NUL, and the password starts right after it at offset 50.
// The type is still cut to 15 characters without running into the password. The password keeps its
// space and its 0xC8 byte as sent.
TEST(JoinValidation, NameAndTypeAreCleanedThePasswordIsKeptAsSent) {
  std::vector<u8> packet = SamplePacket(ServerJoin);
  u8* payload = packet.data() + kPacketHeaderSize;
  std::memcpy(payload + 2, "  Eve\t", 6);
  std::memset(payload + 34, 'Q', 16);  // a type with no NUL, followed at once by the password
  std::memset(payload + 50, 0, 16);
  std::memcpy(payload + 50, "a b\xC8", 4);
  ReceivedPacket out;
  ASSERT_EQ(Decode(packet, out).verdict, PacketVerdict::Accepted);
  EXPECT_STREQ(out.join.name, "Eve");
  EXPECT_STREQ(out.join.type, "QQQQQQQQQQQQQQQ");
  EXPECT_STREQ(out.join.password, "a b\xC8");
}

// Once a packet is refused (or ignored), what the receiver held stays as it was.
TEST(PacketValidation, ARefusedPacketChangesNothing) {
  ReceivedPacket out;
  const std::vector<u8> good = SamplePacket(ServerFire);
  ASSERT_EQ(Decode(good, out).verdict, PacketVerdict::Accepted);
  // This copy of the accepted request is what every later refusal must leave in place.
  const RequestRecord held = out.request;

  // A move for another tank carrying a NaN angle is refused. out still holds the earlier fire
  // request, both its tank id and its angle.
  std::vector<u8> bad = SamplePacket(ServerMove);
  bad[kPacketHeaderSize + 2] = 77;                                                       // another tank
  Poke(bad, WireField{"angle", "angle", 8, 4, WireKind::F32, {}, FloatRule::Finite}, 0x7FC00000u);  // NaN angle
  EXPECT_EQ(Decode(bad, out).verdict, PacketVerdict::Failed);
  EXPECT_EQ(out.id, ServerFire);
  EXPECT_EQ(out.request.tankId, held.tankId);
  EXPECT_EQ(out.request.angle, held.angle);

  // The update sample's span ends at 4. After an init packet with height 0 is refused, that end
  // and the update's samples are still what out holds.
  ASSERT_EQ(Decode(SamplePacket(PacketUpdateLandscape), out).verdict, PacketVerdict::Accepted);
  const std::vector<i16> samples = out.samples;
  std::vector<u8> badLand = SamplePacket(PacketInitLandscape);
  badLand[kPacketHeaderSize + 4] = 0;  // height 0
  EXPECT_EQ(Decode(badLand, out).verdict, PacketVerdict::Failed);
  EXPECT_EQ(out.id, PacketUpdateLandscape);
  EXPECT_EQ(out.samples, samples);
  EXPECT_EQ(out.landscape.end, 4);

  // An action of 3 is ignored even though the x byte was also changed. out keeps the landscape id
  // and a default item x.
  std::vector<u8> oddItem = SamplePacket(PacketCreateItem);
  oddItem[kPacketHeaderSize + 2] = 3;  // neither add nor remove
  oddItem[kPacketHeaderSize + 12] = 0x99;
  EXPECT_EQ(Decode(oddItem, out).verdict, PacketVerdict::Ignored);
  EXPECT_EQ(out.id, PacketUpdateLandscape);
  EXPECT_EQ(out.item.x, ItemRecord{}.x);
}

// An unknown action is ignored, but a broken float still fails the packet.
TEST(ItemValidation, AFailedFieldOutranksAnIgnoredOne) {
  // Action 7 alone would only be ignored, but a NaN at payload offset 16 fails the packet. The
  // verdict is Failed, and the reason names y rather than the action.
  std::vector<u8> packet = SamplePacket(PacketCreateItem);
  packet[kPacketHeaderSize + 2] = 7;
  const u32 nan = 0x7FC00000u;
  std::memcpy(packet.data() + kPacketHeaderSize + 16, &nan, 4);
  ReceivedPacket out;
  const PacketResult result = Decode(packet, out);
  EXPECT_EQ(result.verdict, PacketVerdict::Failed);
  EXPECT_STREQ(result.reason, "y");
}

}  // namespace
