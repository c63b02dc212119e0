// hostile_peer: a peer that attacks a network game's host, for the network
// soak (tools/net-soak.sh). It plays no game; in cycles, until SIGTERM or
// --cycles, it
//   1. opens --idle connections that never join and counts how the host
//      lets them go (refused at once in its spare slot, or dropped after
//      its join time);
//   2. sends garbage datagrams to the host's port, below ENet;
//   3. sends malformed packets on a connection (no magic, cut headers, sizes
//      that lie; every one with an id no client sends, so the soak can tell
//      them from a playing client's) and lets the host drop it;
//   4. joins as "Intruder", floods the chat with --flood lines and then the
//      host with --flood aim updates for its tank as fast as ENet takes
//      them, counts the updates of its own tank the host sent back (a host
//      never echoes them), and leaves.
// One line per cycle on standard output (a cycle the stop cuts short says
// so and counts for nothing), and a summary at the end; exit 0 unless the
// host could never be reached.
//
//   hostile_peer --port PORT [--address ADDRESS] [--cycles N] [--pause SECONDS]
//                [--idle N] [--flood N]
#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "net/packet_decode.h"
#include "net/packet_encode.h"
#include "net/packet_header.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void Stop(int) { g_stop = 1; }

using Clock = std::chrono::steady_clock;

// Every malformed packet carries this id: no client sends it.
constexpr u16 kForeignId = 999;

struct Options {
  std::string address = "127.0.0.1";
  int port = 0;
  int cycles = 0;  // 0: until SIGTERM
  double pause = 10.0;
  int idle = 6;
  int flood = 2000;
};

bool ReadOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const char* value = argv[i + 1];
    if (name == "--address") o.address = value;
    else if (name == "--port") o.port = std::atoi(value);
    else if (name == "--cycles") o.cycles = std::atoi(value);
    else if (name == "--pause") o.pause = std::atof(value);
    else if (name == "--idle") o.idle = std::atoi(value);
    else if (name == "--flood") o.flood = std::atoi(value);
    else return false;
  }
  return argc % 2 == 1 && o.port > 0 && o.port < 65536 && o.idle >= 0 && o.flood >= 0;
}

// One ENet connection to the host, as a client makes it.
class Connection {
 public:
  explicit Connection(const Options& o) {
    m_host = enet_host_create(nullptr, 1, 2, 0, 0);
    if (!m_host) return;
    ENetAddress address{};
    enet_address_set_host(&address, o.address.c_str());
    address.port = static_cast<enet_uint16>(o.port);
    m_peer = enet_host_connect(m_host, &address, 2, 0);
  }
  ~Connection() {
    if (m_peer && m_connected) enet_peer_disconnect_now(m_peer, 0);
    if (m_host) enet_host_destroy(m_host);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void Pump() {
    if (!m_host) return;
    ENetEvent event;
    while (enet_host_service(m_host, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) {
        m_connected = true;
        m_everConnected = true;
      } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        m_connected = false;
        m_letGo = m_everConnected;
      } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        ReceivedPacket p;
        if (DecodePacket(event.packet->data, event.packet->dataLength, PacketReceiver::Client, p).verdict ==
            PacketVerdict::Accepted) {
          if (p.id == PacketInitPlayer && p.player.isYou) m_tankId = p.player.tankId;
          if (p.id == PacketServerKick) m_kicked = true;
          if (p.id == ServerUpdate && m_tankId >= 0 && p.update.tankId == m_tankId) ++m_echoed;
        }
        enet_packet_destroy(event.packet);
      }
    }
  }
  void Send(const std::vector<u8>& bytes) {
    if (!m_connected) return;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(m_peer, 0, packet) < 0) enet_packet_destroy(packet);
  }
  void Flush() {
    if (m_host) enet_host_flush(m_host);
  }

  bool m_connected = false;
  bool m_everConnected = false;
  bool m_letGo = false;  // the host ended the connection
  bool m_kicked = false;
  int m_tankId = -1;
  int m_echoed = 0;  // updates of its own tank the host sent back

 private:
  ENetHost* m_host = nullptr;
  ENetPeer* m_peer = nullptr;
};

// Pumps the connections until the condition holds, the time is up or a stop
// was asked for; whether the condition held.
bool PumpUntil(std::vector<Connection*> connections, double seconds, const std::function<bool()>& done) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end && !g_stop) {
    for (Connection* c : connections) c->Pump();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

struct Tally {
  int idleConnected = 0, idleRefused = 0, idleDropped = 0;
  int datagrams = 0;
  int malformed = 0;
  bool malformedDropped = false;
  bool joined = false;
  int chatSent = 0;
  int aimSent = 0, aimEchoed = 0;
};

void IdleConnections(const Options& o, Tally& t) {
  std::vector<std::unique_ptr<Connection>> idle;
  std::vector<Connection*> all;
  for (int i = 0; i < o.idle; ++i) {
    idle.push_back(std::make_unique<Connection>(o));
    all.push_back(idle.back().get());
  }
  PumpUntil(all, 3.0, [&] {
    for (Connection* c : all)
      if (!c->m_everConnected) return false;
    return true;
  });
  // The host lets every one go: at once from its spare slot, else after its join time.
  PumpUntil(all, 12.0, [&] {
    for (Connection* c : all)
      if (c->m_everConnected && !c->m_letGo) return false;
    return true;
  });
  for (Connection* c : all) {
    t.idleConnected += c->m_everConnected;
    t.idleRefused += c->m_kicked && c->m_letGo;
    t.idleDropped += c->m_letGo && !c->m_kicked;
  }
}

void GarbageDatagrams(const Options& o, Tally& t, std::mt19937& random) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(o.port));
  ::inet_pton(AF_INET, o.address.c_str(), &to.sin_addr);
  for (int i = 0; i < 100; ++i) {
    u8 bytes[600];
    const size_t n = 1 + random() % sizeof bytes;
    for (size_t k = 0; k < n; ++k) bytes[k] = static_cast<u8>(random());
    if (::sendto(fd, bytes, n, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) > 0) ++t.datagrams;
  }
  ::close(fd);
}

// A header as the wire has it, little-endian, with fields that may lie.
std::vector<u8> Header(u16 magic, u16 id, u16 headerSize, u16 payloadSize) {
  std::vector<u8> b;
  for (u16 v : {magic, id, headerSize, payloadSize}) {
    b.push_back(static_cast<u8>(v));
    b.push_back(static_cast<u8>(v >> 8));
  }
  b.insert(b.end(), 4, 0);
  return b;
}

void MalformedPackets(const Options& o, Tally& t) {
  Connection c(o);
  if (!PumpUntil({&c}, 3.0, [&] { return c.m_connected; })) return;
  std::vector<std::vector<u8>> kinds;
  kinds.push_back(Header(0xBEEF, kForeignId, kPacketHeaderSize, 0));             // no magic
  kinds.push_back(Header(kPacketMagic, kForeignId, 7, 0));                       // a header size that lies
  std::vector<u8> longer = Header(kPacketMagic, kForeignId, kPacketHeaderSize, 400);
  longer.resize(longer.size() + 10);
  kinds.push_back(longer);                                                        // a payload that is not there
  std::vector<u8> cut = Header(kPacketMagic, kForeignId, kPacketHeaderSize, 0);
  cut.resize(6);
  kinds.push_back(cut);                                                           // a cut header
  for (int i = 0; i < 30; ++i) {
    c.Send(kinds[static_cast<size_t>(i) % kinds.size()]);
    ++t.malformed;
  }
  c.Flush();
  t.malformedDropped = PumpUntil({&c}, 12.0, [&] { return c.m_letGo; });
}

void Floods(const Options& o, Tally& t) {
  Connection c(o);
  if (!PumpUntil({&c}, 3.0, [&] { return c.m_connected; })) return;
  JoinRecord join;
  CopyWireText(join.name, sizeof join.name, "Intruder", kWireNameMax);
  CopyWireText(join.type, sizeof join.type, "Green", 16);
  std::vector<u8> bytes;
  EncodeJoinPacket(join, bytes);
  c.Send(bytes);
  c.Flush();
  t.joined = PumpUntil({&c}, 5.0, [&] { return c.m_tankId >= 0 || c.m_kicked || !c.m_connected; }) && c.m_tankId >= 0;
  if (!t.joined) return;
  for (int i = 0; i < o.flood && !g_stop; ++i) {
    ChatRecord chat;
    chat.senderId = static_cast<u16>(c.m_tankId);
    const std::string text = "flood line " + std::to_string(i);
    SetChatText(chat, text.c_str());
    EncodeChatPacket(chat, bytes);
    c.Send(bytes);
    ++t.chatSent;
    if (i % 50 == 0) c.Pump();
  }
  c.Flush();
  for (int i = 0; i < o.flood && !g_stop; ++i) {
    UpdateRecord aim;
    aim.tankId = static_cast<u16>(c.m_tankId);
    aim.angle = static_cast<float>(i % 180);
    aim.power = 500.0f;
    EncodeUpdatePacket(aim, bytes);
    c.Send(bytes);
    ++t.aimSent;
    if (i % 50 == 0) c.Pump();
  }
  c.Flush();
  PumpUntil({&c}, 2.0, [] { return false; });
  t.aimEchoed = c.m_echoed;
  RequestRecord leave;
  leave.tankId = static_cast<u16>(c.m_tankId);
  EncodeRequestPacket(ServerLeave, leave, bytes);
  c.Send(bytes);
  c.Flush();
  PumpUntil({&c}, 1.0, [] { return false; });
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ReadOptions(argc, argv, o)) {
    std::fputs("usage: hostile_peer --port PORT [--address ADDRESS] [--cycles N] [--pause SECONDS] [--idle N] "
               "[--flood N]\n", stderr);
    return 2;
  }
  std::signal(SIGTERM, Stop);
  std::signal(SIGINT, Stop);
  if (enet_initialize() != 0) return 1;
  std::mt19937 random(12345);
  Tally total;
  int cycles = 0;
  bool reached = false;
  while (!g_stop && (o.cycles == 0 || cycles < o.cycles)) {
    Tally t;
    IdleConnections(o, t);
    GarbageDatagrams(o, t, random);
    MalformedPackets(o, t);
    Floods(o, t);
    reached = reached || t.idleConnected > 0 || t.joined;
    if (g_stop) {
      // Cut short: what it saw says nothing of the host.
      std::printf("cycle %d: stopped before its end\n", cycles + 1);
      break;
    }
    ++cycles;
    std::printf("cycle %d: idle %d connected, %d refused at once, %d dropped by the host; %d datagrams; "
                "%d malformed packets, dropped %s; joined %s, %d chat lines; %d aim updates, %d echoed\n",
                cycles, t.idleConnected, t.idleRefused, t.idleDropped, t.datagrams, t.malformed,
                t.malformedDropped ? "yes" : "no", t.joined ? "yes" : "no", t.chatSent, t.aimSent, t.aimEchoed);
    std::fflush(stdout);
    total.idleConnected += t.idleConnected;
    total.idleRefused += t.idleRefused;
    total.idleDropped += t.idleDropped;
    total.datagrams += t.datagrams;
    total.malformed += t.malformed;
    total.chatSent += t.chatSent;
    total.aimSent += t.aimSent;
    total.aimEchoed += t.aimEchoed;
    const auto end = Clock::now() + std::chrono::duration<double>(o.pause);
    while (!g_stop && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::printf("hostile_peer: %d cycles; %d idle connections (%d refused at once, %d dropped), %d datagrams, "
              "%d malformed packets, %d chat lines, %d aim updates (%d echoed)\n",
              cycles, total.idleConnected, total.idleRefused, total.idleDropped, total.datagrams, total.malformed,
              total.chatSent, total.aimSent, total.aimEchoed);
  enet_deinitialize();
  return reached || cycles == 0 ? 0 : 1;
}
