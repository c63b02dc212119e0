// Fuzz entry for received network packets: any bytes, as the host and as a
// client would receive them. A packet the decoder accepts must carry only
// values that pass its checks, and must survive the trip back through the
// encoder: encoding what was decoded and decoding that again gives the same
// bytes (the field tables drive both directions). A broken promise aborts.
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_targets.h"
#include "net/packet_decode.h"
#include "net/packet_encode.h"
#include "tests/support/packet_samples.h"

namespace {

size_t Encode(const ReceivedPacket& p, std::vector<u8>& out) {
  const PacketKind* kind = FindPacketKind(p.id);
  if (!kind) return 0;
  const PacketId id = static_cast<PacketId>(p.id);
  switch (kind->body) {
    case PacketBody::None:
      return EncodeEmptyPacket(id, out);
    case PacketBody::Landscape:
      return EncodeLandscapePacket(id, p.landscape, p.samples, out);
    case PacketBody::Player:
      return EncodePlayerPacket(id, p.player, out);
    case PacketBody::Join:
      return EncodeJoinPacket(p.join, out);
    case PacketBody::Request:
      return EncodeRequestPacket(id, p.request, out);
    case PacketBody::Update:
      return EncodeUpdatePacket(p.update, out);
    case PacketBody::Item:
      return EncodeItemPacket(p.item, out);
    case PacketBody::PlayerWeapons:
      return EncodePlayerWeaponsPacket(p.weapons.tankId, p.weaponIds, out);
    case PacketBody::Chat:
      return EncodeChatPacket(p.chat, out);
    case PacketBody::Match:
      return EncodeMatchStatePacket(p.matchState, out);
  }
  return 0;
}

bool CleanName(const char* name, size_t max) {
  const size_t n = strnlen(name, max + 1);
  if (n == 0 || n > max) return false;
  for (size_t i = 0; i < n; ++i)
    if (name[i] <= ' ' || name[i] > '~') return false;
  return true;
}

// The promises DecodePacket makes about an accepted packet's values.
bool Checked(const ReceivedPacket& p) {
  switch (p.id) {
    case PacketInitLandscape:
      return p.samples.size() == p.landscape.count && p.landscape.topLimit >= 0 &&
             p.landscape.topLimit <= p.landscape.height && p.landscape.backgroundIndex < kLandscapeBackgrounds;
    case PacketUpdateLandscape:
      return p.landscape.first <= p.landscape.end && p.landscape.end <= p.landscape.count &&
             p.samples.size() == size_t{p.landscape.end} - p.landscape.first && p.landscape.topLimit >= 0 &&
             p.landscape.topLimit <= p.landscape.height;
    case PacketInitPlayer:
    case PacketUpdatePlayer:
    case PacketDeletePlayer:
      return CleanName(p.player.name, kWireNameMax) && CleanName(p.player.type, kWireTypeKept) &&
             p.player.state.m_id == p.player.tankId && p.player.state.m_playState >= TankOut &&
             p.player.state.m_playState <= TankWaiting;
    case ServerJoin:
      return CleanName(p.join.name, kWireNameMax) && CleanName(p.join.type, kWireTypeKept) &&
             strnlen(p.join.password, sizeof p.join.password) <= kWirePasswordKept;
    case PacketUpdatePlayerWeapons:
      return p.weaponIds.size() == p.weapons.count;
    case ServerChat:
      for (size_t i = 0; p.chat.text[i]; ++i)
        if (p.chat.text[i] < ' ' || p.chat.text[i] > '~' || i >= kChatTextMax) return false;
      return true;
    case ServerUpdate:
      return p.update.jetKeys <= kJetKeyBits;
    default:
      return true;
  }
}

}  // namespace

int FuzzPacket(const u8* data, size_t size) {
  for (const PacketReceiver receiver : {PacketReceiver::Host, PacketReceiver::Client}) {
    ReceivedPacket first;
    if (DecodePacket(data, size, receiver, first).verdict != PacketVerdict::Accepted) continue;
    if (!Checked(first)) std::abort();
    std::vector<u8> bytes;
    if (Encode(first, bytes) == 0) std::abort();
    ReceivedPacket second;
    if (DecodePacket(bytes.data(), bytes.size(), receiver, second).verdict != PacketVerdict::Accepted) std::abort();
    std::vector<u8> again;
    if (Encode(second, again) != bytes.size() || std::memcmp(again.data(), bytes.data(), bytes.size()) != 0)
      std::abort();
  }
  return 0;
}

std::vector<FuzzBytes> PacketSeeds() {
  std::vector<FuzzBytes> seeds;
  for (const PacketKind& kind : kPacketKinds) seeds.push_back(testing_support::SamplePacket(kind.id));
  // A chat line whose text runs to the end of the payload without a NUL.
  FuzzBytes chat = testing_support::SamplePacket(ServerChat);
  chat.pop_back();
  chat[6] = static_cast<u8>(chat.size() - kPacketHeaderSize);
  seeds.push_back(chat);
  return seeds;
}
