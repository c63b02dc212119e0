// Valid packets of every id, for the packet tests and the packet fuzz seeds:
// small records with distinct, honest values, encoded by the game's own
// encoders. Ids that are never sent come as bare headers.
#pragma once

#include <vector>

#include "net/packet_decode.h"
#include "net/packet_encode.h"
#include "net/packet_records.h"

namespace testing_support {

// For PacketUpdateLandscape the record names the slice [2, 4) of the six heights, that is {97,
// -3}. Other ids leave first and end at LandscapeRecord's defaults.
inline LandscapeRecord SampleLandscape(PacketId id) {
  LandscapeRecord r;
  r.count = 6;
  r.height = 120;
  r.topLimit = 20;
  r.backgroundIndex = 7;
  if (id == PacketUpdateLandscape) {
    r.first = 2;
    r.end = 4;
  }
  return r;
}
// Six values to match r.count = 6. They include a negative value, -3, and 119, one below r.height.
inline const std::vector<i16>& SampleHeights() {
  static const std::vector<i16> heights = {100, 98, 97, -3, 61, 119};
  return heights;
}

inline PlayerRecord SamplePlayer() {
  PlayerRecord r;
  // The text limits differ by record: kWireNameMax for names, 31 for this type, and 16 for the
  // join type and password.
  CopyWireText(r.name, sizeof r.name, "Ann", kWireNameMax);
  CopyWireText(r.type, sizeof r.type, "Green", 31);
  r.team = 2;
  r.tankId = 5;
  r.isYou = 1;
  // m_id equals tankId. Tank 5 recurs in the request, update, weapons and chat samples and as the
  // match's current player.
  r.state.m_id = 5;
  r.state.m_points = 1200;
  r.state.m_playState = TankWaiting;
  r.state.m_dead = 1;
  r.state.m_angle = 225.0f;
  r.state.m_power = 640.5f;
  r.state.m_credits = 3000.0f;
  r.state.m_hullAngle = 270.0f;
  r.state.m_pos = Vec2(240.5f, 88.0f);
  r.state.m_vel = Vec2(-1.5f, 2.25f);
  r.state.m_moveVel = Vec2(0.75f, 0.0f);
  return r;
}

inline JoinRecord SampleJoin() {
  JoinRecord r;
  CopyWireText(r.name, sizeof r.name, "Bob", kWireNameMax);
  CopyWireText(r.type, sizeof r.type, "Desert", 16);
  CopyWireText(r.password, sizeof r.password, "sesame", 16);
  return r;
}

inline RequestRecord SampleRequest() {
  RequestRecord r;
  r.tankId = 5;
  r.power = 640.0f;
  r.angle = 225.0f;
  r.parameter = -0.1f;
  r.weaponId = 12;
  return r;
}

inline UpdateRecord SampleUpdate() {
  UpdateRecord r;
  r.tankId = 5;
  r.jetKeys = 5;
  r.power = 500.0f;
  r.angle = 300.0f;
  r.pos = Vec2(10.0f, -4.0f);
  r.vel = Vec2(0.5f, -2.0f);
  return r;
}

inline ItemRecord SampleItem() {
  ItemRecord r;
  r.crateType = 1;
  r.value = 12;
  r.crateId = 3;
  r.x = 100.0f;
  r.y = 20.5f;
  return r;
}

inline const std::vector<u8>& SampleWeaponIds() {
  // 200 lies above 127, so the upper half of the u8 range is covered too.
  static const std::vector<u8> ids = {1, 17, 200};
  return ids;
}

inline ChatRecord SampleChat() {
  ChatRecord r;
  r.senderId = 5;
  SetChatText(r, "Ann: hello");
  return r;
}

inline MatchState SampleMatchState() {
  MatchState m;
  m.currentPlayerId = 5;
  m.m_currentRound = 2;
  m.m_turnPhase = TurnCountdown;
  m.m_moveRange = 48.0f;
  m.m_matchMaxPlayers = 8;
  return m;
}

// A valid packet of the id, as its sender builds it.
inline std::vector<u8> SamplePacket(u16 id) {
  std::vector<u8> out;
  // An id with no kind is treated as having no body.
  const PacketKind* kind = FindPacketKind(id);
  const PacketId pid = static_cast<PacketId>(id);
  switch (kind ? kind->body : PacketBody::None) {
    case PacketBody::None:
      // Unknown ids and ids that are never sent get only a header with the id written, with the
      // other fields left at PacketHeader's defaults. Known empty packets go through their
      // encoder.
      if (!kind || kind->flow == PacketFlow::Never) {
        PacketHeader header;
        header.id = id;
        out.resize(kPacketHeaderSize);
        WritePacketHeader(header, out.data());
      } else {
        EncodeEmptyPacket(pid, out);
      }
      break;
    case PacketBody::Landscape: {
      const LandscapeRecord r = SampleLandscape(pid);
      const std::span<const i16> all(SampleHeights());
      // PacketInitLandscape carries all six heights. PacketUpdateLandscape carries subspan(2, 4 -
      // 2), the two heights {97, -3}.
      EncodeLandscapePacket(pid, r, id == PacketInitLandscape ? all : all.subspan(r.first, r.end - r.first), out);
      break;
    }
    case PacketBody::Player:
      EncodePlayerPacket(pid, SamplePlayer(), out);
      break;
    case PacketBody::Join:
      EncodeJoinPacket(SampleJoin(), out);
      break;
    case PacketBody::Request:
      EncodeRequestPacket(pid, SampleRequest(), out);
      break;
    case PacketBody::Update:
      EncodeUpdatePacket(SampleUpdate(), out);
      break;
    case PacketBody::Item:
      EncodeItemPacket(SampleItem(), out);
      break;
    case PacketBody::PlayerWeapons:
      // The weapons belong to tank 5, the same tank as SamplePlayer.
      EncodePlayerWeaponsPacket(5, SampleWeaponIds(), out);
      break;
    case PacketBody::Chat:
      EncodeChatPacket(SampleChat(), out);
      break;
    case PacketBody::Match:
      EncodeMatchStatePacket(SampleMatchState(), out);
      break;
  }
  return out;
}

// The side that acts on the id (the host for 108 and 109, which both act on).
inline PacketReceiver ReceiverOf(u16 id) {
  const PacketKind* kind = FindPacketKind(id);
  // Only HostToClient ids map to the client; unknown ids and every other flow, Never included, map
  // to the host.
  return kind && kind->flow == PacketFlow::HostToClient ? PacketReceiver::Client : PacketReceiver::Host;
}

}  // namespace testing_support
