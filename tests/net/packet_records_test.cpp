// Records on the wire: each record's bytes built by hand at the protocol's
// offsets decode to the right fields and encode back to the same bytes;
// every sample packet survives the round trip; the encoders' cuts and
// refusals.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>

#include "net/packet_decode.h"
#include "net/packet_encode.h"
#include "tests/support/packet_samples.h"

namespace {

using testing_support::ReceiverOf;
using testing_support::SamplePacket;

// A payload assembled byte by byte at explicit offsets.
class Payload {
 public:
  // A zero-filled payload of fixed size. The setters write little-endian at explicit offsets
  // through at(), so an offset past the size throws std::out_of_range instead of growing the
  // payload. Each setter returns *this so calls can be chained.
  explicit Payload(size_t size) : m_bytes(size, 0) {}
  Payload& U8(size_t at, u8 v) {
    m_bytes.at(at) = v;
    return *this;
  }
  Payload& U16(size_t at, u16 v) {
    m_bytes.at(at) = static_cast<u8>(v);
    m_bytes.at(at + 1) = static_cast<u8>(v >> 8);
    return *this;
  }
  Payload& U32(size_t at, u32 v) {
    U16(at, static_cast<u16>(v));
    // Low half first, so the four bytes come out little-endian: 0x1234 is written as 34 12 00 00.
    return U16(at + 2, static_cast<u16>(v >> 16));
  }
  // Stores the float's bit pattern, so a decoder reading the same four bytes as a float gets the
  // value back exactly.
  Payload& F32(size_t at, float v) { return U32(at, std::bit_cast<u32>(v)); }
  Payload& Text(size_t at, const std::string& text) {
    // Copies the characters only. Any NUL after them is one of the zero-filled bytes, so text that
    // fills its field is left unterminated.
    for (size_t i = 0; i < text.size(); ++i) m_bytes.at(at + i) = static_cast<u8>(text[i]);
    return *this;
  }
  // Header and payload.
  std::vector<u8> Packet(u16 id) const {
    std::vector<u8> out(kPacketHeaderSize);
    PacketHeader header;
    header.id = id;
    // The payload size is the byte count cut to 16 bits; magic and header size keep PacketHeader's
    // defaults.
    header.payloadSize = static_cast<u16>(m_bytes.size());
    WritePacketHeader(header, out.data());
    out.insert(out.end(), m_bytes.begin(), m_bytes.end());
    return out;
  }

 private:
  std::vector<u8> m_bytes;
};

// Reads the id from the packet itself and decodes as the side that acts on it. A verdict other
// than Accepted, or an id that does not come back, is recorded without stopping the test, and the
// record is returned either way.
ReceivedPacket DecodeAccepted(const std::vector<u8>& packet) {
  ReceivedPacket received;
  const u16 id = PacketIdOf(packet.data(), packet.size());
  const PacketResult result = DecodePacket(packet.data(), packet.size(), ReceiverOf(id), received);
  EXPECT_EQ(result.verdict, PacketVerdict::Accepted) << (result.reason ? result.reason : "");
  EXPECT_EQ(received.id, id);
  return received;
}

// Bytes shown as hex, so a failed comparison names the differing byte.
std::string Hex(const std::vector<u8>& bytes) {
  std::string out;
  // Each byte takes three characters plus the NUL that snprintf writes. Comparing these strings
  // makes a failure print both dumps.
  char cell[4];
  for (u8 b : bytes) {
    std::snprintf(cell, sizeof cell, "%02x ", b);
    out += cell;
  }
  return out;
}

// Request layout: a u16 20 at offset 0, tank id at 2, power, angle and parameter as floats at 4, 8
// and 12, and the u32 weapon id at 16. In each record here except match state, the leading u16 is
// the length of the fixed part, which is also where any variable data starts.
TEST(RequestRecord, FieldsSitAtTheirOffsets) {
  const std::vector<u8> packet =
      Payload(20).U16(0, 20).U16(2, 7).F32(4, 512.5f).F32(8, 200.25f).F32(12, -0.25f).U32(16, 0x1234).Packet(ServerMove);
  const ReceivedPacket r = DecodeAccepted(packet);
  EXPECT_EQ(r.request.tankId, 7);
  EXPECT_EQ(r.request.power, 512.5f);
  EXPECT_EQ(r.request.angle, 200.25f);
  EXPECT_EQ(r.request.parameter, -0.25f);
  EXPECT_EQ(r.request.weaponId, 0x1234u);
  std::vector<u8> again;
  // Re-encoding returns the whole length, 12 + 20, and must reproduce the hand-built bytes
  // exactly.
  ASSERT_EQ(EncodeRequestPacket(ServerMove, r.request, again), 32u);
  EXPECT_EQ(Hex(again), Hex(packet));
}

TEST(UpdateRecord, FieldsSitAtTheirOffsets) {
  // Bytes 6 and 7, between jetKeys and power, stay zero, and the re-encoding must keep that gap.
  const std::vector<u8> packet = Payload(32)
                                     .U16(0, 32)
                                     .U16(2, 4)
                                     .U16(4, 6)
                                     .F32(8, 333.0f)
                                     .F32(12, 181.5f)
                                     .F32(16, 12.5f)
                                     .F32(20, -30.0f)
                                     .F32(24, 1.25f)
                                     .F32(28, -9.75f)
                                     .Packet(ServerUpdate);
  const ReceivedPacket r = DecodeAccepted(packet);
  EXPECT_EQ(r.update.tankId, 4);
  EXPECT_EQ(r.update.jetKeys, 6);
  EXPECT_EQ(r.update.power, 333.0f);
  EXPECT_EQ(r.update.angle, 181.5f);
  EXPECT_EQ(r.update.pos.x, 12.5f);
  EXPECT_EQ(r.update.pos.y, -30.0f);
  EXPECT_EQ(r.update.vel.x, 1.25f);
  EXPECT_EQ(r.update.vel.y, -9.75f);
  std::vector<u8> again;
  EncodeUpdatePacket(r.update, again);
  EXPECT_EQ(Hex(again), Hex(packet));
}

TEST(ItemRecord, FieldsSitAtTheirOffsets) {
  // Item layout: action at 2 (2 decodes as ItemRemove), crate type at 4, value at 6 and crate id
  // at 8, then two zero bytes. x and y follow as floats at 12 and 16.
  const std::vector<u8> packet =
      Payload(20).U16(0, 20).U16(2, 2).U16(4, 4).U16(6, 500).U16(8, 9).F32(12, 77.5f).F32(16, -2.0f).Packet(
          PacketCreateItem);
  const ReceivedPacket r = DecodeAccepted(packet);
  EXPECT_EQ(r.item.action, ItemRemove);
  EXPECT_EQ(r.item.crateType, 4);
  EXPECT_EQ(r.item.value, 500);
  EXPECT_EQ(r.item.crateId, 9);
  EXPECT_EQ(r.item.x, 77.5f);
  EXPECT_EQ(r.item.y, -2.0f);
  std::vector<u8> again;
  EncodeItemPacket(r.item, again);
  EXPECT_EQ(Hex(again), Hex(packet));
}

TEST(LandscapeRecord, InitCarriesEveryColumnFromSlotZero) {
  // Landscape layout: count at 2, height at 4, first and end at 6 and 8 (zero for init), top limit
  // at 10, background index at 12, then i16 samples from 20. A payload of 20 + 2 * 3 = 26 carries
  // all three columns, and -5 travels as its two's complement and comes back negative.
  const std::vector<u8> packet = Payload(26)
                                     .U16(0, 20)
                                     .U16(2, 3)
                                     .U16(4, 200)
                                     .U16(10, 15)
                                     .U16(12, 24)
                                     .U16(20, static_cast<u16>(-5))
                                     .U16(22, 0)
                                     .U16(24, 199)
                                     .Packet(PacketInitLandscape);
  const ReceivedPacket r = DecodeAccepted(packet);
  EXPECT_EQ(r.landscape.count, 3);
  EXPECT_EQ(r.landscape.height, 200);
  EXPECT_EQ(r.landscape.first, 0);
  EXPECT_EQ(r.landscape.end, 0);
  EXPECT_EQ(r.landscape.topLimit, 15);
  EXPECT_EQ(r.landscape.backgroundIndex, 24);
  EXPECT_EQ(r.samples, (std::vector<i16>{-5, 0, 199}));
  std::vector<u8> again;
  EncodeLandscapePacket(PacketInitLandscape, r.landscape, r.samples, again);
  EXPECT_EQ(Hex(again), Hex(packet));
}

TEST(LandscapeRecord, UpdateCarriesTheSpanFromSlotZeroAndZerosBehindIt) {
  // An update keeps room for all count columns (20 + 2 * 5 = 30) but writes only end - first = 2
  // samples. They start at slot zero, not at slot first, and the other three slots stay zero;
  // decoding yields just those two samples.
  const std::vector<u8> packet = Payload(30)
                                     .U16(0, 20)
                                     .U16(2, 5)
                                     .U16(4, 90)
                                     .U16(6, 1)
                                     .U16(8, 3)
                                     .U16(12, 2)
                                     .U16(20, 41)
                                     .U16(22, 42)
                                     .Packet(PacketUpdateLandscape);
  const ReceivedPacket r = DecodeAccepted(packet);
  EXPECT_EQ(r.landscape.first, 1);
  EXPECT_EQ(r.landscape.end, 3);
  EXPECT_EQ(r.samples, (std::vector<i16>{41, 42}));
  std::vector<u8> again;
  EncodeLandscapePacket(PacketUpdateLandscape, r.landscape, r.samples, again);
  EXPECT_EQ(Hex(again), Hex(packet));
}

// 480 columns make a payload of 20 + 2 * 480 = 980 and a packet of 992, though only column 17
// changed. out[12 + n] is payload byte n. first and end land at 6 and 8, the lone sample at 20,
// and every later byte is zero.
TEST(LandscapeRecord, OneChangedColumnSendsOneSampleInAFullSizedPacket) {
  LandscapeRecord record;
  record.count = 480;
  record.height = 240;
  record.first = 17;
  record.end = 18;
  const i16 height = 123;
  std::vector<u8> out;
  ASSERT_EQ(EncodeLandscapePacket(PacketUpdateLandscape, record, std::span<const i16>(&height, 1), out), 32u + 960u);
  PacketHeader header;
  ASSERT_TRUE(ReadPacketHeader(out.data(), out.size(), &header));
  EXPECT_EQ(header.payloadSize, 20 + 2 * 480);
  EXPECT_EQ(out[12 + 6], 17);
  EXPECT_EQ(out[12 + 8], 18);
  EXPECT_EQ(out[12 + 20], 123);
  EXPECT_EQ(out[12 + 21], 0);
  for (size_t i = 12 + 22; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
}

// The tank state block in its wire layout, every field distinct.
TEST(PlayerRecord, FieldsAndTheStateBlockSitAtTheirOffsets) {
  // Player layout: 206 at 0, then name at 2 and type at 34 in 32-byte fields. Team, tank id, isYou
  // and version follow as u16 at 66 to 72; version 1 reads back as NetworkVersion. The state block
  // starts at 74: twelve i32 at block offsets 0 to 44 and twenty-one floats from 48 to 128, ending
  // at 74 + 132 = 206.
  Payload p(206);
  p.U16(0, 206).Text(2, "Zed").Text(34, "Sentry").U16(66, 3).U16(68, 9).U16(70, 1).U16(72, 1);
  struct IntAt {
    size_t offset;
    i32 TankStateBlock::*field;
    i32 value;
  };
  const IntAt ints[] = {
      {0, &TankStateBlock::m_id, 9},          {4, &TankStateBlock::m_points, -4},
      {8, &TankStateBlock::m_pendingDamage, 8}, {12, &TankStateBlock::m_kills, 12},
      {16, &TankStateBlock::m_deaths, 16},    {20, &TankStateBlock::m_mayBuy, 1},
      {24, &TankStateBlock::m_landed, 1},     {28, &TankStateBlock::m_shots, 28},
      {32, &TankStateBlock::m_hits, 32},      {36, &TankStateBlock::m_damageDealt, 36},
      {40, &TankStateBlock::m_playState, 2},  {44, &TankStateBlock::m_dead, 1},
  };
  using Get = float (*)(const TankStateBlock&);
  // Floats are reached through captureless lambdas instead of pointers to members, because a
  // nested field such as m_pos.x cannot be named by a pointer to a TankStateBlock member.
  struct FloatAt {
    size_t offset;
    Get get;
  };
  const FloatAt floats[] = {
      {48, [](const TankStateBlock& b) { return b.m_angle; }},
      {52, [](const TankStateBlock& b) { return b.m_power; }},
      {56, [](const TankStateBlock& b) { return b.m_deadTime; }},
      {60, [](const TankStateBlock& b) { return b.m_shield; }},
      {64, [](const TankStateBlock& b) { return b.m_armor; }},
      {68, [](const TankStateBlock& b) { return b.m_hazmat; }},
      {72, [](const TankStateBlock& b) { return b.m_maxLife; }},
      {76, [](const TankStateBlock& b) { return b.m_life; }},
      {80, [](const TankStateBlock& b) { return b.m_damageAccum; }},
      {84, [](const TankStateBlock& b) { return b.m_credits; }},
      {88, [](const TankStateBlock& b) { return b.m_hullAngle; }},
      {92, [](const TankStateBlock& b) { return b.m_lastPower; }},
      {96, [](const TankStateBlock& b) { return b.m_lastAngle; }},
      {100, [](const TankStateBlock& b) { return b.m_moveTime; }},
      {104, [](const TankStateBlock& b) { return b.m_jetTime; }},
      {108, [](const TankStateBlock& b) { return b.m_pos.x; }},
      {112, [](const TankStateBlock& b) { return b.m_pos.y; }},
      {116, [](const TankStateBlock& b) { return b.m_vel.x; }},
      {120, [](const TankStateBlock& b) { return b.m_vel.y; }},
      {124, [](const TankStateBlock& b) { return b.m_moveVel.x; }},
      {128, [](const TankStateBlock& b) { return b.m_moveVel.y; }},
  };
  // Ints are stored as raw u32, so -4 travels as its two's complement. Each float is its block
  // offset plus 0.5, which is distinct and exact, so a field read from the wrong offset shows up
  // as a wrong value.
  for (const IntAt& f : ints) p.U32(74 + f.offset, static_cast<u32>(f.value));
  for (const FloatAt& f : floats) p.F32(74 + f.offset, static_cast<float>(f.offset) + 0.5f);
  const std::vector<u8> packet = p.Packet(PacketUpdatePlayer);

  const ReceivedPacket r = DecodeAccepted(packet);
  EXPECT_STREQ(r.player.name, "Zed");
  EXPECT_STREQ(r.player.type, "Sentry");
  EXPECT_EQ(r.player.team, 3);
  EXPECT_EQ(r.player.tankId, 9);
  EXPECT_EQ(r.player.isYou, 1);
  EXPECT_EQ(r.player.version, NetworkVersion);
  for (const IntAt& f : ints) EXPECT_EQ(r.player.state.*f.field, f.value) << "block offset " << f.offset;
  for (const FloatAt& f : floats)
    EXPECT_EQ(f.get(r.player.state), static_cast<float>(f.offset) + 0.5f) << "block offset " << f.offset;
  std::vector<u8> again;
  // 218 is the 12-byte header plus the 206-byte payload.
  ASSERT_EQ(EncodePlayerPacket(PacketUpdatePlayer, r.player, again), 218u);
  EXPECT_EQ(Hex(again), Hex(packet));
}

TEST(PlayerRecord, NameAndTypeAreSentWithAtMost31Characters) {
  const std::string longName(40, 'n');
  PlayerRecord record;
  // CopyWireText's kWireNameMax limit cuts the 40 n's. The type array is then filled to its end
  // with no terminator, so the encoder must bound it by the field's width rather than by a NUL.
  CopyWireText(record.name, sizeof record.name, longName.c_str(), kWireNameMax);
  std::memset(record.type, 't', sizeof record.type);  // no NUL at all
  std::vector<u8> out;
  ASSERT_EQ(EncodePlayerPacket(PacketInitPlayer, record, out), 218u);
  const u8* payload = out.data() + kPacketHeaderSize;
  // Both fields carry 31 characters and a zero last byte: the name at payload 2 to 32 with 0 at
  // 33, and the type at 34 to 64 with 0 at 65.
  for (size_t i = 2; i < 33; ++i) EXPECT_EQ(payload[i], 'n') << i;
  EXPECT_EQ(payload[33], 0);
  for (size_t i = 34; i < 65; ++i) EXPECT_EQ(payload[i], 't') << i;
  EXPECT_EQ(payload[65], 0);
}

TEST(JoinRecord, PasswordAtFiftyAndVersionAtSeventyTwo) {
  JoinRecord record;
  CopyWireText(record.name, sizeof record.name, "Bob", kWireNameMax);
  // The 17 letters are cut to 16, exactly the join type field's width (payload 34 to 49). They are
  // sent with no NUL, and the password begins right after, at 50.
  CopyWireText(record.type, sizeof record.type, "ABCDEFGHIJKLMNOPQ", 16);
  CopyWireText(record.password, sizeof record.password, "pass", 16);
  std::vector<u8> out;
  ASSERT_EQ(EncodeJoinPacket(record, out), 218u);
  const std::vector<u8> expected =
      Payload(206).U16(0, 206).Text(2, "Bob").Text(34, "ABCDEFGHIJKLMNOP").Text(50, "pass").U16(72, 1).Packet(
          ServerJoin);
  EXPECT_EQ(Hex(out), Hex(expected));

  // A 16-byte type fills its field with no NUL; receivers keep 15 of it.
  const ReceivedPacket r = DecodeAccepted(out);
  EXPECT_STREQ(r.join.name, "Bob");
  EXPECT_STREQ(r.join.type, "ABCDEFGHIJKLMNO");
  EXPECT_STREQ(r.join.password, "pass");
  EXPECT_EQ(r.join.version, NetworkVersion);
}

TEST(JoinRecord, AFullSixteenBytePasswordIsSentWholeAndKeptAsFifteen) {
  JoinRecord record;
  CopyWireText(record.password, sizeof record.password, "0123456789abcdefXYZ", 16);
  std::vector<u8> out;
  EncodeJoinPacket(record, out);
  // The 19 characters are cut to 16, all of which go out at payload 50 to 65; byte 66 stays zero
  // up to the version at 72.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data()) + 12 + 50, 16), "0123456789abcdef");
  EXPECT_EQ(out[12 + 66], 0);
  EXPECT_STREQ(DecodeAccepted(out).join.password, "0123456789abcde");
}

TEST(PlayerWeaponsRecord, ThreeWeaponsMakeTwentyOneBytesWithPayloadNine) {
  const u8 ids[3] = {4, 0, 255};
  std::vector<u8> out;
  // 12 + 6 + 3 = 21 bytes. The fixed part is 6 at 0, tank id at 2 and count at 4, and each weapon
  // id is a single byte, so 255 passes unchanged.
  ASSERT_EQ(EncodePlayerWeaponsPacket(11, ids, out), 21u);
  const std::vector<u8> expected =
      Payload(9).U16(0, 6).U16(2, 11).U16(4, 3).U8(6, 4).U8(7, 0).U8(8, 255).Packet(PacketUpdatePlayerWeapons);
  EXPECT_EQ(Hex(out), Hex(expected));
  const ReceivedPacket r = DecodeAccepted(out);
  EXPECT_EQ(r.weapons.tankId, 11);
  EXPECT_EQ(r.weapons.count, 3);
  EXPECT_EQ(r.weaponIds, (std::vector<u8>{4, 0, 255}));
}

TEST(ChatRecord, TextFollowsTheRecordWithItsNul) {
  ChatRecord record;
  record.senderId = 3;
  SetChatText(record, "hi there");
  std::vector<u8> out;
  // The payload is the 8-byte record plus "hi there" and its NUL, 8 + 9 = 17, so the packet is 29
  // bytes. The sender id sits at 2, and bytes 4 to 7 are zero.
  ASSERT_EQ(EncodeChatPacket(record, out), 12u + 8u + 9u);
  const std::vector<u8> expected = Payload(17).U16(0, 8).U16(2, 3).Text(8, "hi there").Packet(ServerChat);
  EXPECT_EQ(Hex(out), Hex(expected));
  const ReceivedPacket r = DecodeAccepted(out);
  EXPECT_EQ(r.chat.senderId, 3);
  EXPECT_STREQ(r.chat.text, "hi there");
}

TEST(ChatRecord, ALongLineTravelsCutTo255AndOddBytesAsBlanks) {
  std::string text(300, 'x');
  text[0] = static_cast<char>(200);
  text[1] = '\t';
  text[254] = '\n';
  ChatRecord record;
  // Byte 200, a tab and a newline sit at positions 0, 1 and 254, the last position kept after the
  // cut to 255. Filling the record by memcpy bypasses SetChatText, so only the encoder's own
  // cleaning is exercised.
  std::memcpy(record.text, text.c_str(), kChatTextMax);  // filled raw: the encoder cleans too
  std::vector<u8> out;
  // 255 characters plus a NUL give 12 + 8 + 256 bytes; reading from offset 20 skips the header and
  // the record.
  ASSERT_EQ(EncodeChatPacket(record, out), 12u + 8u + 256u);
  std::string expected(255, 'x');
  expected[0] = expected[1] = expected[254] = ' ';
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data()) + 20), expected);

  // The same from a sender that does not clean or cut: received cut and clean.
  const std::vector<u8> raw = Payload(8 + 300).U16(0, 8).Text(8, text).Packet(ServerChat);
  EXPECT_EQ(std::string(DecodeAccepted(raw).chat.text), expected);
  SetChatText(record, text.c_str());
  EXPECT_EQ(std::string(record.text), expected);
}

TEST(ChatRecord, ReceivedTextEndsAtItsNulOrAtThePayloadsEnd) {
  // Payload of 14: "ab", a NUL at 10, then "cd" at 11. The decoded text stops at the first NUL.
  const std::vector<u8> early = Payload(14).Text(8, "ab").Text(11, "cd").Packet(ServerChat);
  EXPECT_STREQ(DecodeAccepted(early).chat.text, "ab");
  // "abcdef" with no NUL, and bytes behind the payload that are not its own.
  std::vector<u8> unterminated = Payload(14).Text(8, "abcdef").Packet(ServerChat);
  // payloadSize stays 14, so the 'Z' lies outside the payload. The decoder must stop at the
  // payload's end and still yield a terminated "abcdef".
  unterminated.push_back('Z');
  EXPECT_STREQ(DecodeAccepted(unterminated).chat.text, "abcdef");
}

TEST(MatchState, EveryFieldSitsAtItsOffset) {
  // Match state has no leading length. Its 100 bytes are thirteen i32 and twelve float fields
  // packed from 0 to 99 with no gaps. The ints sit at 0 to 20, 36 to 44 and 52 to 64; the floats
  // at 24 to 32, 48 and 68 to 96.
  Payload p(100);
  struct IntAt {
    size_t offset;
    i32 MatchState::*field;
    i32 value;
  };
  const IntAt ints[] = {
      {0, &MatchState::currentPlayerId, -1},  {4, &MatchState::endGameEvent, 1},
      {8, &MatchState::m_currentRound, 8},    {12, &MatchState::m_currentBattle, 12},
      {16, &MatchState::m_numTurns, 16},      {20, &MatchState::m_movedThisTurn, 1},
      {36, &MatchState::m_gameType, 0},       {40, &MatchState::m_turnPhase, 2},
      {44, &MatchState::m_kickback, 3},       {52, &MatchState::m_matchMinPlayers, 52},
      {56, &MatchState::m_matchMaxPlayers, 56}, {60, &MatchState::m_numRounds, 60},
      {64, &MatchState::m_numBattles, 64},
  };
  struct FloatAt {
    size_t offset;
    float MatchState::*field;
  };
  const FloatAt floats[] = {
      {24, &MatchState::m_turnClock},      {28, &MatchState::m_shotTime},       {32, &MatchState::m_statTime},
      {48, &MatchState::m_moveRange},      {68, &MatchState::m_startCountdown}, {72, &MatchState::m_explosionScale},
      {76, &MatchState::m_shotScale},      {80, &MatchState::m_trailSize},      {84, &MatchState::m_matchPowerScale},
      {88, &MatchState::m_objectSize},     {92, &MatchState::m_gravity},        {96, &MatchState::m_updateScale},
  };
  for (const IntAt& f : ints) p.U32(f.offset, static_cast<u32>(f.value));
  // Each float is its offset plus 0.25, distinct and exact. currentPlayerId's -1 checks that a
  // negative int survives.
  for (const FloatAt& f : floats) p.F32(f.offset, static_cast<float>(f.offset) + 0.25f);
  const std::vector<u8> packet = p.Packet(PacketUpdateSettings);
  const ReceivedPacket r = DecodeAccepted(packet);
  for (const IntAt& f : ints) EXPECT_EQ(r.matchState.*f.field, f.value) << "offset " << f.offset;
  for (const FloatAt& f : floats)
    EXPECT_EQ(r.matchState.*f.field, static_cast<float>(f.offset) + 0.25f) << "offset " << f.offset;
  std::vector<u8> again;
  // 112 is 12 + 100.
  ASSERT_EQ(EncodeMatchStatePacket(r.matchState, again), 112u);
  EXPECT_EQ(Hex(again), Hex(packet));
}

// Decoding what an honest sender built and encoding it again gives its bytes.
TEST(PacketRecords, EverySamplePacketSurvivesTheRoundTrip) {
  for (const PacketKind& kind : kPacketKinds) {
    // Same skip as the framing test: these kinds have no accepting side, so nothing decodes.
    if (kind.flow == PacketFlow::Never || kind.id == ServerReady) continue;
    SCOPED_TRACE(kind.name);
    const std::vector<u8> packet = SamplePacket(kind.id);
    ASSERT_FALSE(packet.empty());
    const ReceivedPacket r = DecodeAccepted(packet);
    std::vector<u8> again;
    const PacketId id = static_cast<PacketId>(kind.id);
    switch (kind.body) {
      case PacketBody::None: EncodeEmptyPacket(id, again); break;
      case PacketBody::Landscape: EncodeLandscapePacket(id, r.landscape, r.samples, again); break;
      case PacketBody::Player: EncodePlayerPacket(id, r.player, again); break;
      case PacketBody::Join: EncodeJoinPacket(r.join, again); break;
      case PacketBody::Request: EncodeRequestPacket(id, r.request, again); break;
      case PacketBody::Update: EncodeUpdatePacket(r.update, again); break;
      case PacketBody::Item: EncodeItemPacket(r.item, again); break;
      case PacketBody::PlayerWeapons: EncodePlayerWeaponsPacket(r.weapons.tankId, r.weaponIds, again); break;
      case PacketBody::Chat: EncodeChatPacket(r.chat, again); break;
      case PacketBody::Match: EncodeMatchStatePacket(r.matchState, again); break;
    }
    EXPECT_EQ(Hex(again), Hex(packet));
  }
}

TEST(PacketEncoders, RefuseWhatCannotTravelAndLeaveTheBufferAlone) {
  const std::vector<u8> before = {1, 2, 3};
  // out starts non-empty, so the final comparison shows that a refused call neither appends to it
  // nor clears it.
  std::vector<u8> out = before;
  LandscapeRecord land;
  land.count = 4;
  land.height = 10;
  const i16 four[4] = {1, 2, 3, 4};
  // Each refusal returns 0. The cases are empty packets for Connect, InitDone and ServerFire, a
  // player encoder given ServerFire, and a request encoder given InitPlayer. The landscape encoder
  // is refused a non-landscape id and, for init, three samples for four columns.
  EXPECT_EQ(EncodeEmptyPacket(PacketConnect, out), 0u);
  EXPECT_EQ(EncodeEmptyPacket(PacketInitDone, out), 0u);
  EXPECT_EQ(EncodeEmptyPacket(ServerFire, out), 0u);
  EXPECT_EQ(EncodePlayerPacket(ServerFire, PlayerRecord{}, out), 0u);
  EXPECT_EQ(EncodeRequestPacket(PacketInitPlayer, RequestRecord{}, out), 0u);
  EXPECT_EQ(EncodeLandscapePacket(ServerFire, land, four, out), 0u);
  EXPECT_EQ(EncodeLandscapePacket(PacketInitLandscape, land, std::span<const i16>(four, 3), out), 0u);
  // Update spans are refused when end passes count (5 > 4), when end precedes first, and when the
  // sample count differs from end - first (3 samples for a span of 2).
  land.first = 3;
  land.end = 5;  // past the land
  EXPECT_EQ(EncodeLandscapePacket(PacketUpdateLandscape, land, std::span<const i16>(four, 2), out), 0u);
  land.first = 3;
  land.end = 2;
  EXPECT_EQ(EncodeLandscapePacket(PacketUpdateLandscape, land, std::span<const i16>(), out), 0u);
  land.first = 1;
  land.end = 3;
  EXPECT_EQ(EncodeLandscapePacket(PacketUpdateLandscape, land, std::span<const i16>(four, 3), out), 0u);
  // The 16-bit payload size frames at most kMaxLandscapeColumns columns.
  const std::vector<i16> wide(kMaxLandscapeColumns + 1);
  // One column over the limit is refused, and so is one weapon id over kMaxWeaponIds.
  land.count = static_cast<u16>(wide.size());
  EXPECT_EQ(EncodeLandscapePacket(PacketInitLandscape, land, wide, out), 0u);
  const std::vector<u8> manyIds(kMaxWeaponIds + 1);
  EXPECT_EQ(EncodePlayerWeaponsPacket(1, manyIds, out), 0u);
  EXPECT_EQ(out, before);

  // At exactly the limit the packet is 12 + 65534 bytes. So 20 + 2 * kMaxLandscapeColumns = 65534
  // and the limit is 32757; one more column would need 65536, one past the largest u16.
  land.count = static_cast<u16>(kMaxLandscapeColumns);
  EXPECT_EQ(EncodeLandscapePacket(PacketInitLandscape, land, std::span<const i16>(wide.data(), land.count), out),
            12u + 0xFFFFu - 1u);
}

TEST(UpdateRecord, AClientSendsInTheHostsUnitsUnlessAScaleIsZero) {
  // Converting to the host's units changes only pos and vel; power and angle pass through
  // unchanged.
  const UpdateRecord mine = testing_support::SampleUpdate();
  const UpdateRecord sent = ToHostUnits(mine, 2.0f, 0.5f);
  EXPECT_EQ(sent.pos.x, 5.0f);
  EXPECT_EQ(sent.pos.y, -8.0f);
  EXPECT_EQ(sent.vel.x, 0.25f);
  EXPECT_EQ(sent.vel.y, -4.0f);
  EXPECT_EQ(sent.power, mine.power);
  EXPECT_EQ(sent.angle, mine.angle);
  // A zero in either scale leaves pos and vel exactly as given, so a zero is tried in each
  // position.
  for (const auto& [sx, sy] : {std::pair{0.0f, 2.0f}, std::pair{2.0f, 0.0f}}) {
    const UpdateRecord unscaled = ToHostUnits(mine, sx, sy);
    EXPECT_EQ(unscaled.pos.x, mine.pos.x);
    EXPECT_EQ(unscaled.pos.y, mine.pos.y);
    EXPECT_EQ(unscaled.vel.x, mine.vel.x);
    EXPECT_EQ(unscaled.vel.y, mine.vel.y);
  }
}

}  // namespace
