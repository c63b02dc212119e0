// Shared set-up for the network session's tests: an in-process game object
// with its session on 127.0.0.1, over a small generated content set (tank
// models, panel images, land and backgrounds), and a raw ENet peer that the
// test drives byte by byte: as a client of an in-process host, or as the
// host of an in-process client. Both sides are serviced in a bounded loop
// (PumpUntil); nothing waits for real time beyond that bound. A test may put
// the test relay (support/udp_relay.h) between the two, for a link that
// loses, delays or goes silent.
#pragma once

#include <enet/enet.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "battle/battle_probe.h"
#include "battle/landscape_catalogue.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "engine/framework/gx_display.h"
#include "game/game_application.h"
#include "game/game_fixture.h"
#include "net/network_session.h"
#include "net/packet_decode.h"
#include "net/packet_encode.h"
#include "support/udp_relay.h"

namespace session_test {

using game_fixture::Str;
using game_fixture::TestGame;

// Everything a session and a battle read: the panel's images, the popup
// skin, the five tank models, land.txt with its backgrounds, the preloads.
inline std::map<std::string, std::string> SessionPak() {
  auto m = game_fixture::SessionPakMembers();
  for (const char* name : {"icons\\12x12\\shell.bmp", "icons\\12x12\\turnip.bmp", "effects\\smoke.bmp",
                           "weapons\\shell.bmp", "weapons\\turnip.bmp"})
    m[name] = Str(game_fixture::SolidBmp(4, 4, 0xFFFFFF));
  return m;
}

// A port for this test's server: per process and per call, away from the
// game's default.
inline u16 NextPort() {
  static u32 calls = 0;
  return static_cast<u16>(31000 + (static_cast<u32>(::getpid()) * 37 + calls++ * 7) % 20000);
}

// A bare ENet host in the test: a client of the game's server (Connect), or
// a server the game joins (Listen). Received packets pile up in `received`.
class RawPeer {
 public:
  ~RawPeer() {
    if (m_host) enet_host_destroy(m_host);
  }

  bool Listen(u16 port) {
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    m_host = enet_host_create(&address, 4, 2, 0, 0);
    return m_host != nullptr;
  }
  // Starts connecting; Pump until Connected().
  bool Connect(u16 port) {
    m_host = enet_host_create(nullptr, 1, 2, 0, 0);
    if (!m_host) return false;
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    address.port = port;
    m_peer = enet_host_connect(m_host, &address, 2, 0);
    if (m_peer && patienceMs) enet_peer_timeout(m_peer, 0, patienceMs, patienceMs);
    return m_peer != nullptr;
  }
  void Pump() {
    if (!m_host) return;
    ENetEvent event;
    while (enet_host_service(m_host, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) {
        m_peer = event.peer;
        if (patienceMs) enet_peer_timeout(m_peer, 0, patienceMs, patienceMs);
        m_connected = true;
      } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        received.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
        enet_packet_destroy(event.packet);
      } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        m_connected = false;
        m_disconnected = true;
      }
    }
  }
  void Send(const std::vector<u8>& bytes) {
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(m_peer, 0, packet) < 0) enet_packet_destroy(packet);
    enet_host_flush(m_host);
  }
  // Gone at once, as a killed program's peer is to its host.
  void Drop() {
    if (m_peer) enet_peer_disconnect_now(m_peer, 0);
    m_connected = false;
  }
  bool Connected() const { return m_connected; }
  bool Disconnected() const { return m_disconnected; }

  // Received packets of an id, decoded as a client (or host) decodes them.
  std::vector<ReceivedPacket> Of(u16 id, PacketReceiver as = PacketReceiver::Client) const {
    std::vector<ReceivedPacket> out;
    for (const auto& bytes : received) {
      ReceivedPacket p;
      if (PacketIdOf(bytes.data(), bytes.size()) == id &&
          DecodePacket(bytes.data(), bytes.size(), as, p).verdict == PacketVerdict::Accepted)
        out.push_back(p);
    }
    return out;
  }
  std::vector<u16> Ids() const {
    std::vector<u16> ids;
    for (const auto& bytes : received) ids.push_back(PacketIdOf(bytes.data(), bytes.size()));
    return ids;
  }
  // The chat lines received, in order.
  std::vector<std::string> Chat() const {
    std::vector<std::string> lines;
    for (const ReceivedPacket& p : Of(ServerChat)) lines.push_back(p.chat.text);
    return lines;
  }

  std::vector<std::vector<u8>> received;
  ENetHost* m_host = nullptr;
  ENetPeer* m_peer = nullptr;
  // Set before connecting: the peer outlasts a silence this long (0: ENet's
  // own timeouts), so that a test sees the game's side give up first.
  u32 patienceMs = 0;

 private:
  bool m_connected = false;
  bool m_disconnected = false;
};

// Packets as a peer writes them.
inline std::vector<u8> Packet(u16 id) {
  std::vector<u8> out;
  EncodeEmptyPacket(static_cast<PacketId>(id), out);
  return out;
}
inline std::vector<u8> JoinPacket(const char* name, const char* type = "MA1", const char* password = "",
                                  u16 version = NetworkVersion) {
  JoinRecord r;
  CopyWireText(r.name, sizeof r.name, name, kWireNameMax);
  CopyWireText(r.type, sizeof r.type, type, 16);
  CopyWireText(r.password, sizeof r.password, password, 16);
  r.version = version;
  std::vector<u8> out;
  EncodeJoinPacket(r, out);
  return out;
}
inline std::vector<u8> RequestPacket(u16 id, u16 tankId, float power = 500.0f, float angle = 270.0f,
                                     float parameter = 0.0f, u32 weaponId = 0) {
  RequestRecord r;
  r.tankId = tankId;
  r.power = power;
  r.angle = angle;
  r.parameter = parameter;
  r.weaponId = weaponId;
  std::vector<u8> out;
  EncodeRequestPacket(static_cast<PacketId>(id), r, out);
  return out;
}
inline std::vector<u8> ChatPacket(u16 senderId, const char* text) {
  ChatRecord r;
  r.senderId = senderId;
  SetChatText(r, text);
  std::vector<u8> out;
  EncodeChatPacket(r, out);
  return out;
}
// Overwrites the little-endian float at the payload offset (12 + offset).
inline void PokeFloat(std::vector<u8>& packet, size_t payloadOffset, float value) {
  u32 bits;
  std::memcpy(&bits, &value, 4);
  for (int i = 0; i < 4; ++i) packet[kPacketHeaderSize + payloadOffset + i] = static_cast<u8>(bits >> (8 * i));
}

class SessionTest : public game_fixture::GameTest {
 protected:
  void TearDown() override {
    relay.reset();
    peers.clear();
    if (game) game->m_network = nullptr;
    session.reset();
    game.reset();
    GameTest::TearDown();
  }

  // The game with its session, content initialised, in the main menu.
  void StartGame(int width = 320, int height = 240) {
    WritePak(SessionPak());
    game = std::make_unique<TestGame>();
    game->m_gx.m_keys = DefaultGxKeys();
    LayOut(*game, width, height);
    ASSERT_TRUE(game->LoadData());
    game->m_soundOn = game->m_musicOn = 0;
    game->m_powerSave = 0;
    game->m_netRate = 0.0f;
    ASSERT_TRUE(game->InitContent());
    game->SetState(StateMainMenu);
    session = std::make_unique<NetworkSession>(game->Parts());
    game->m_network = session.get();
    ASSERT_TRUE(session->InitEnet());
  }

  // Hosts on a free port with one human and `computers` computer players
  // (and "Max Players" when given), through the loading into the lobby.
  void StartHost(int computers = 1, int humans = 1, int maxPlayers = 0) {
    StartGame();
    game->m_numHumans = humans;
    game->m_numComputers = computers;
    if (maxPlayers) game->m_maxPlayers = maxPlayers;
    for (int attempt = 0; attempt < 20; ++attempt) {
      port = NextPort();
      game->m_port = port;
      if (game->HostGame()) break;
    }
    ASSERT_EQ(game->m_state, StateLoading);
    Frames(2);
    ASSERT_EQ(game->m_state, StateLobby);
  }

  // The test relay with this link in front of `target`; the port to send to.
  u16 StartRelay(u16 target, const testing_support::RelayProfile& link) {
    relay = std::make_unique<testing_support::UdpRelay>(link);
    EXPECT_TRUE(relay->Start(target)) << relay->Error();
    return relay->Port();
  }

  // A raw client connected to the in-process host; with a link, through the
  // relay, and patient enough to outlast what the link does.
  RawPeer& ConnectPeer(const testing_support::RelayProfile* link = nullptr) {
    peers.push_back(std::make_unique<RawPeer>());
    RawPeer& peer = *peers.back();
    if (link) peer.patienceMs = 60000;
    EXPECT_TRUE(peer.Connect(link ? StartRelay(port, *link) : port));
    EXPECT_TRUE(PumpUntil([&] { return peer.Connected(); }));
    return peer;
  }
  // A raw client that has joined as `name`; its tank.
  Tank* JoinPeer(RawPeer& peer, const char* name) {
    const i32 before = Probe(game->m_battle).m_tanks.m_count;
    peer.Send(JoinPacket(name));
    PumpUntil([&] { return Probe(game->m_battle).m_tanks.m_count > before; });
    Settle();
    return Probe(game->m_battle).m_tanks.m_count > before ? Probe(game->m_battle).m_tanks.m_data[before] : nullptr;
  }

  // Services the game's session and every raw peer until the condition
  // holds or the bound runs out.
  bool PumpUntil(const std::function<bool()>& done, int milliseconds = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
      session->Service();
      for (auto& p : peers) p->Pump();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // A short while of both sides servicing, for what has no sign to wait for.
  void Settle(int milliseconds = 60) { PumpUntil([] { return false; }, milliseconds); }
  // Sends and lets the host act on it.
  void SendAndSettle(RawPeer& peer, const std::vector<u8>& packet) {
    const u32 before = session->m_packetsHandled + session->m_packetsFailed;
    peer.Send(packet);
    PumpUntil([&] { return session->m_packetsHandled + session->m_packetsFailed > before; });
  }
  // Game frames of 1/30 s on the fake clock.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      plat::AdvanceFakeClock(33 * 1000000ull);
      game->UpdateFrame();
    }
  }
  Tank* TankNamed(const char* name) const {
    for (i32 i = 0; i < Probe(game->m_battle).m_tanks.m_count; ++i)
      if (Probe(game->m_battle).m_tanks.m_data[i]->m_name.Equals(name)) return Probe(game->m_battle).m_tanks.m_data[i];
    return nullptr;
  }
  std::vector<std::string> ChatLog() const {
    std::vector<std::string> lines;
    for (i32 i = 0; i < game->m_chatLog.Count(); ++i) lines.push_back(game->m_chatLog.Line(i)->m_text.CStr());
    return lines;
  }
  bool LogHas(const std::string& text) const { return LogSoFar().find(text) != std::string::npos; }

  std::vector<std::unique_ptr<RawPeer>> peers;
  std::unique_ptr<testing_support::UdpRelay> relay;
  std::unique_ptr<TestGame> game;
  std::unique_ptr<NetworkSession> session;
  u16 port = 0;
};

}  // namespace session_test
