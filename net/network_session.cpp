// The session's connections: ENet set-up, hosting and joining, the per-frame
// service, the disconnect paths and what the game's state changes mean for
// an open session.
#include "net/network_session.h"

#include <enet/enet.h>

#include <algorithm>

#include "battle/battle.h"
#include "battle/game_settings.h"
#include "battle/tank.h"
#include "game/game_content.h"
#include "game/game_parts.h"
#include "game/game_services.h"
#include "game/input_state.h"
#include "game/screen_layout.h"
#include "game/session_links.h"
#include "net/master_server_link.h"
#include "net/packet_encode.h"
#include "platform/clock.h"

namespace {

constexpr const char* kLoopbackHost = "localhost";

// Limits every host the session creates shares.
void LimitHost(ENetHost* host) {
  host->maximumPacketSize = NetworkSession::kMaxPacketSize;
  host->maximumWaitingData = NetworkSession::kMaxWaitingData;
}

// Every peer's timeout, whatever ENet would back off to: with the minimum
// and the maximum equal, the peer is gone once its oldest unacknowledged
// command is that old.
void SetPeerTimeout(ENetPeer* peer) {
  enet_peer_timeout(peer, 0, NetworkSession::kPeerTimeoutMs, NetworkSession::kPeerTimeoutMs);
}

// Milliseconds from `then` to `now` on ENet's clock, which wraps; a `then`
// a little after `now` (taken later in the same service) counts as 0.
u32 MsSince(enet_uint32 then, enet_uint32 now) {
  const u32 d = now - then;
  return d > 0x80000000u ? 0 : d;
}

}  // namespace

NetworkSession::NetworkSession(const GameParts& parts)
    : m_game(parts.game),
      m_settings(parts.settings),
      m_links(parts.links),
      m_content(parts.content),
      m_input(parts.input),
      m_layout(parts.layout),
      m_battle(parts.battle) {}

NetworkSession::~NetworkSession() {
  // Closing the program: no waits, the peers time out on their side.
  if (m_host) {
    if (m_serverPeer) enet_peer_reset(m_serverPeer);
    enet_host_destroy(m_host);
  }
  m_host = nullptr;
  m_serverPeer = nullptr;
  if (m_enetReady) enet_deinitialize();
}

bool NetworkSession::InitEnet() {
  if (!m_enetReady) m_enetReady = enet_initialize() == 0;
  return m_enetReady;
}

void NetworkSession::ShowStatus(const char* text) { m_game.ShowStatusBox(text, true); }

void NetworkSession::Message(const char* text) { m_game.AddMessage("%s", text); }

// ---- Hosting ------------------------------------------------------------------

bool NetworkSession::HostGame() {
  if (m_hostStarting) return false;
  m_settings.m_tanksPerPlayer = 1;
  m_settings.m_numHumans = std::clamp(m_settings.m_numHumans, 0, 1);
  m_settings.m_numComputers = std::clamp(m_settings.m_numComputers, 0, 4);
  m_settings.m_landSize = std::clamp(m_settings.m_landSize, 0, 1);
  m_settings.m_matchState.m_gameType = GameDeathmatch;
  if (FAILED(StartServer())) return false;
  if (!m_hostStarting) BeginHosting();
  return true;
}

void NetworkSession::BeginHosting() {
  m_game.m_loadStep = 0;
  m_settings.m_matchState.m_turnClock = 0.0f;
  m_game.SetState(StateLoading);
  m_content.m_chatLog.Clear();
  m_game.m_attractRunning = 0;
}

HRESULT NetworkSession::StartServer() {
  ShowStatus("Starting server, please wait...");
  if (!InitEnet()) {
    Message("An error occurred while initializing ENet.\n");
    return E_FAIL;
  }
  // A password longer than the join record carries could never match.
  String& password = m_settings.m_password;
  if (password.Length() > kPasswordMax) password = String(password.CStr(), kPasswordMax);
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  address.port = static_cast<enet_uint16>(m_settings.m_port);
  const size_t peers = static_cast<size_t>(std::max(1, m_settings.m_maxPlayers)) + kSpareSlots;
  m_host = enet_host_create(&address, peers, kChannels, 0, 0);
  if (!m_host) {
    Message("An error occurred while trying to create an ENet server host.\n");
    return E_FAIL;
  }
  LimitHost(m_host);
  m_peerSlots.assign(m_host->peerCount, PeerSlot{});
  // Hosting begins once the master has the game; its answer comes beside
  // the frame (ServiceStartingHost).
  if (m_master) {
    m_hostStarting = SUCCEEDED(m_master->AnnounceServer());
    if (m_hostStarting) return S_OK;
    CloseStartingHost();
    Message("An error occurred while registering with the master server.\n");
    return E_FAIL;
  }
  OpenServer();
  return S_OK;
}

void NetworkSession::OpenServer() {
  m_links.m_isNetworkGame = 1;
  m_links.m_isServer = 1;
  char ip[64] = "0.0.0.0";
  enet_address_get_host_ip(&m_host->address, ip, sizeof ip);
  m_game.AddMessage("Created server at %s:%d\n", ip, static_cast<int>(m_host->address.port));
  m_battle.ResetHostScale();
}

void NetworkSession::ServiceStartingHost() {
  using Announcement = MasterServerLink::Announcement;
  const Announcement outcome = m_master ? m_master->TakeAnnouncement() : Announcement::None;
  if (outcome == Announcement::Waiting) return;
  m_hostStarting = false;
  if (outcome == Announcement::Accepted) {
    OpenServer();
    BeginHosting();
    return;
  }
  CloseStartingHost();
  Message("An error occurred while registering with the master server.\n");
}

void NetworkSession::GiveUpHosting() {
  if (!m_hostStarting) return;
  if (m_master) m_master->WithdrawAnnouncement();
  CloseStartingHost();
}

void NetworkSession::CloseStartingHost() {
  m_hostStarting = false;
  if (m_host) {
    // A player who connected by address meanwhile hears that it is closed.
    for (size_t i = 0; i < m_host->peerCount; ++i)
      if (m_host->peers[i].state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect_now(&m_host->peers[i], 0);
    enet_host_destroy(m_host);
  }
  m_host = nullptr;
  m_peerSlots.clear();
}

HRESULT NetworkSession::UpdateServer() {
  if (!m_host || !m_links.m_isServer) return E_FAIL;
  m_links.m_secondsSinceUpdate = 0.0f;
  if (m_master) m_master->RefreshServer();
  return S_OK;
}

// ---- Joining ------------------------------------------------------------------

HRESULT NetworkSession::ConnectToServer(const char* hostName, i32 port, const char* displayName) {
  ShowStatus("Connecting to server, please wait...");
  if (!InitEnet()) {
    Message("An error occurred while initializing ENet.\n");
    return E_FAIL;
  }
  if (m_host) Disconnect();
  m_host = enet_host_create(nullptr, 1, kChannels, kClientBandwidthIn, kClientBandwidthOut);
  if (!m_host) {
    Message("An error occurred while trying to create an ENet client host.\n");
    return E_FAIL;
  }
  LimitHost(m_host);
  if (!hostName) {
    hostName = kLoopbackHost;
    port = m_settings.m_port;
  }
  const char* name = displayName ? displayName : hostName;
  ENetAddress address{};
  // The address may come from the master server's list. One that names no
  // host would leave the address at "any" (this machine); one outside the
  // port range would wrap to another port. Neither is a server to wait for.
  if (port < 1 || port > 65535 || enet_address_set_host(&address, hostName) != 0) {
    enet_host_destroy(m_host);
    m_host = nullptr;
    m_game.AddMessage("Connection to server %s failed.\n", name);
    return E_FAIL;
  }
  address.port = static_cast<enet_uint16>(port);
  m_serverPeer = enet_host_connect(m_host, &address, kChannels, 0);
  if (!m_serverPeer) {
    Message("No available peers for initiating a connection.\n");
    enet_host_destroy(m_host);
    m_host = nullptr;
    return E_FAIL;
  }
  SetPeerTimeout(m_serverPeer);
  // Short slices: a lost connect (or a lost answer) is resent while the
  // window lasts, where one long wait would sleep through it.
  const enet_uint32 start = enet_time_get();
  bool connected = false;
  while (!connected && MsSince(start, enet_time_get()) < kConnectWaitMs) {
    ENetEvent event;
    const int result = enet_host_service(m_host, &event, kConnectSliceMs);
    if (result < 0 || (result > 0 && event.type == ENET_EVENT_TYPE_DISCONNECT)) break;
    connected = result > 0 && event.type == ENET_EVENT_TYPE_CONNECT;
  }
  if (connected) {
    m_game.AddMessage("Connected to server %s", name);
    m_links.m_isNetworkGame = 1;
    m_links.m_isServer = 0;
    m_battle.ResetHostScale();
    m_waitingForHost = false;
    m_joinSent = m_joinAnswered = false;
    m_refusedFromHost = 0;
    m_ownMatch = m_settings.m_matchState;
    m_ownMatchKept = true;
    return S_OK;
  }
  enet_peer_reset(m_serverPeer);
  enet_host_destroy(m_host);
  m_host = nullptr;
  m_serverPeer = nullptr;
  m_game.AddMessage("Connection to server %s failed.\n", name);
  return E_FAIL;
}

void NetworkSession::SendJoin(const char* name, const char* tankType) {
  JoinRecord record;
  CopyWireText(record.name, sizeof record.name, name, kWireNameMax);
  CopyWireText(record.type, sizeof record.type, tankType, 16);
  CopyWireText(record.password, sizeof record.password, m_joinPassword.CStr(), 16);
  if (!EncodeJoinPacket(record, m_sendBuffer)) return;
  if (SendPacket(m_sendBuffer.data(), m_sendBuffer.size(), nullptr) == S_OK && !m_links.m_isServer) m_joinSent = true;
}

// ---- The service ----------------------------------------------------------------

void NetworkSession::Service() {
  if (m_hostStarting) ServiceStartingHost();
  // A host handles nothing before its game is loaded (the loading makes
  // the players afresh): ENet answers connections and keeps them and what
  // it has taken in (what it has not, the sender resends) for the first
  // service after, in order.
  if (m_hostStarting || (m_host && m_links.m_isServer && m_game.m_state == StateLoading)) {
    enet_host_service(m_host, nullptr, 0);
    return;
  }
  SendBattleEvents();
  while (m_host) {
    ENetEvent event;
    if (enet_host_service(m_host, &event, 0) <= 0) break;
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        m_game.DebugLog("A new client connected from %x:%u.\n", event.peer->address.host,
                        static_cast<unsigned>(event.peer->address.port));
        event.peer->data = nullptr;
        SetPeerTimeout(event.peer);
        if (m_links.m_isServer) OnPeerConnected(event.peer);
        break;
      case ENET_EVENT_TYPE_RECEIVE: {
        ENetPacket* packet = event.packet;
        m_links.m_bytesIn += static_cast<u32>(packet->dataLength) + kPacketOverhead;
        PeerSlot* slot = m_links.m_isServer ? SlotOf(event.peer) : nullptr;
        if (!ProcessPacket(event.peer, packet->data, packet->dataLength)) {
          // A peer (or a host) that only sends refusals must not fill the
          // log: the first ones of a connection are logged, then the count once.
          const u32 refused = slot ? ++slot->refused : m_links.m_isServer ? 1 : ++m_refusedFromHost;
          if (refused <= kRefusalsLogged)
            m_game.DebugLog("process packet failed for packet id %d\n", PacketIdOf(packet->data, packet->dataLength));
          if (refused == kRefusalsLogged)
            m_game.DebugLog("%u packets refused on this connection; further refusals are not logged.\n", refused);
        }
        // The handler may have closed the session; the packet is ours either way.
        enet_packet_destroy(packet);
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT:
        if (m_links.m_isServer)
          OnPeerDisconnected(event.peer);
        else
          OnServerLost();
        break;
      default:
        break;
    }
  }
  if (m_host && m_links.m_isServer) DropIdlePeers();
  // What the handlers had the battle post.
  SendBattleEvents();
  WatchSilence();
}

void NetworkSession::WatchSilence() {
  m_waitingForHost = false;
  if (!m_host) return;
  const enet_uint32 now = enet_time_get();
  // Unsigned: the first look finds the clock far from the 0 it starts at.
  const bool probe = static_cast<u32>(now - m_lastProbe) >= kProbeEveryMs;
  bool probed = false;
  for (size_t i = 0; i < m_host->peerCount; ++i) {
    ENetPeer* peer = &m_host->peers[i];
    if (peer->state != ENET_PEER_STATE_CONNECTED || MsSince(peer->lastReceiveTime, now) < kSilenceMs) continue;
    if (peer == m_serverPeer) m_waitingForHost = true;
    if (!probe) continue;
    enet_peer_ping(peer);
    probed = true;
  }
  if (!probed) return;
  m_lastProbe = now;
  enet_host_flush(m_host);
}

// ---- Admitting connections (host) ---------------------------------------------------

NetworkSession::PeerSlot* NetworkSession::SlotOf(ENetPeer* peer) {
  if (!m_host || !peer || peer < m_host->peers || peer >= m_host->peers + m_host->peerCount) return nullptr;
  const size_t index = static_cast<size_t>(peer - m_host->peers);
  return index < m_peerSlots.size() ? &m_peerSlots[index] : nullptr;
}

void NetworkSession::OnPeerConnected(ENetPeer* peer) {
  PeerSlot* slot = SlotOf(peer);
  if (!slot) return;
  const u32 now = GetTickCount();
  *slot = PeerSlot{};
  slot->connectedAt = now;
  slot->chat = RateAllowance{kChatBurst * kChatLineMs, now, 0};
  slot->aim = RateAllowance{kAimBurst * kAimUpdateMs, now, 0};
  // The spare slot is for telling a connection that there is no room.
  if (CountConnectedPeers() > std::max(1, m_settings.m_maxPlayers)) RefuseJoin(peer, "Error:  Server is full.");
}

void NetworkSession::DropIdlePeers() {
  const u32 now = GetTickCount();
  for (size_t i = 0; i < m_host->peerCount && i < m_peerSlots.size(); ++i) {
    ENetPeer* peer = &m_host->peers[i];
    const PeerSlot& slot = m_peerSlots[i];
    if (slot.joined || now - slot.connectedAt < kJoinWaitMs) continue;
    if (peer->state != ENET_PEER_STATE_CONNECTED && peer->state != ENET_PEER_STATE_DISCONNECT_LATER &&
        peer->state != ENET_PEER_STATE_DISCONNECTING)
      continue;
    m_game.DebugLog("A client at %x:%u sent no join within %u s; dropped.\n", peer->address.host,
                    static_cast<unsigned>(peer->address.port), static_cast<unsigned>(kJoinWaitMs / 1000));
    // At once: a peer that does not answer must not keep the slot while a
    // polite disconnect waits for it.
    enet_peer_disconnect_now(peer, 0);
    m_peerSlots[i] = PeerSlot{};
  }
}

bool NetworkSession::TakeAllowance(ENetPeer* peer, Rated kind, const Tank& sender) {
  PeerSlot* slot = SlotOf(peer);
  if (!slot) return true;
  const bool chat = kind == Rated::ChatLine;
  RateAllowance& allowance = chat ? slot->chat : slot->aim;
  const u32 period = chat ? kChatLineMs : kAimUpdateMs;
  const u32 most = (chat ? kChatBurst : kAimBurst) * period;
  const u32 now = GetTickCount();
  const u32 gained = now - allowance.creditAt;
  allowance.credit = gained >= most - std::min(most, allowance.credit) ? most : allowance.credit + gained;
  allowance.creditAt = now;
  const char* name = sender.m_name.CStr();
  if (allowance.credit >= period) {
    allowance.credit -= period;
    if (allowance.dropped > 0 && chat) m_game.DebugLog("%u chat lines from %s were dropped.\n", allowance.dropped, name);
    if (allowance.dropped > 0 && !chat) m_game.DebugLog("%u aim updates from %s were dropped.\n", allowance.dropped, name);
    allowance.dropped = 0;
    return true;
  }
  if (allowance.dropped++ == 0) {
    if (chat)
      m_game.DebugLog("Chat from %s comes too fast; lines are dropped until it slows down.\n", name);
    else
      m_game.DebugLog("Aim updates from %s come too fast; they are dropped until they slow down.\n", name);
  }
  ++(chat ? m_chatLinesDropped : m_aimUpdatesDropped);
  return false;
}

bool NetworkSession::KeepAlive() {
  if (!m_host) return false;
  // Without an event to fill, ENet queues what arrives (packets, connects,
  // disconnects) for the next service that asks for events.
  enet_host_service(m_host, nullptr, 0);
  return !enet_list_empty(&m_host->dispatchQueue);
}

i32 NetworkSession::ProcessPacket(ENetPeer* from, const u8* bytes, size_t length) {
  const PacketReceiver receiver = m_links.m_isServer ? PacketReceiver::Host : PacketReceiver::Client;
  const PacketResult result = DecodePacket(bytes, length, receiver, m_received);
  bool handled = result.verdict != PacketVerdict::Failed;
  if (result.verdict == PacketVerdict::Accepted)
    handled = m_links.m_isServer ? HandleOnHost(from) : HandleOnClient(from);
  if (handled)
    ++m_packetsHandled;
  else
    ++m_packetsFailed;
  return handled ? 1 : 0;
}

// ---- Losing peers -----------------------------------------------------------------

void NetworkSession::OnPeerDisconnected(ENetPeer* peer) {
  if (!peer) return;
  for (i32 i = 0; i < m_battle.Tanks().m_count; ++i) {
    Tank* tank = m_battle.Tanks().m_data[i];
    if (tank->m_peer != peer) continue;
    Broadcast("%s dropped.", tank->m_name.CStr());
    m_battle.ForgetPeer(tank);
    const i32 before = m_battle.Tanks().m_count;
    RemoveOrPutOut(tank);
    if (m_battle.Tanks().m_count < before) --i;
  }
}

void NetworkSession::RemoveOrPutOut(Tank* tank) {
  if (m_game.m_state == StateLobby || tank->m_playState == TankWaiting) {
    SendPlayer(tank, PacketDeletePlayer, false, nullptr);
    m_battle.RemoveTank(IndexOf(tank));
  } else {
    m_battle.PutTankOut(tank, true);
    SendPlayer(tank, PacketUpdatePlayer, false, nullptr);
  }
  SendMatchState(nullptr);
}

void NetworkSession::OnServerLost() {
  // The peer is gone already: a polite disconnect would wait for nothing.
  m_serverPeer = nullptr;
  m_waitingForHost = false;
  m_battle.ForgetLocalTank();
  m_game.SetState(StateServerBrowser);
  Message("Server connection timeout.");
}

// ---- Closing ----------------------------------------------------------------------

void NetworkSession::Disconnect() {
  if (!m_links.m_isNetworkGame && !m_host) return;
  bool requested = false;
  if (m_host) {
    if (m_links.m_isServer) {
      for (i32 i = 0; i < m_battle.Tanks().m_count; ++i) {
        Tank* tank = m_battle.Tanks().m_data[i];
        if (!tank->m_peer) continue;
        // The later form lets what was queued for the peer (the quit) go first.
        enet_peer_disconnect_later(static_cast<ENetPeer*>(tank->m_peer), 0);
        requested = true;
      }
    } else if (m_serverPeer) {
      ShowStatus("Disconnecting, please wait...");
      enet_peer_disconnect_later(m_serverPeer, 0);
      requested = true;
    }
  }
  if (requested) {
    ENetEvent event;
    while (m_host && enet_host_service(m_host, &event, kDisconnectWaitMs) > 0) {
      if (event.type == ENET_EVENT_TYPE_RECEIVE) {
        enet_packet_destroy(event.packet);
        continue;
      }
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        if (event.peer == m_serverPeer) m_serverPeer = nullptr;
        break;
      }
    }
  }
  if (m_serverPeer) enet_peer_reset(m_serverPeer);
  if (m_host) enet_host_destroy(m_host);
  m_host = nullptr;
  m_serverPeer = nullptr;
  m_waitingForHost = false;
  m_joinSent = m_joinAnswered = false;
  m_peerSlots.clear();
  // The peers went with the host.
  m_battle.ForgetPeers();
  const bool client = m_links.m_isNetworkGame && !m_links.m_isServer;
  m_links.m_isNetworkGame = 0;
  m_links.m_isServer = 0;
  if (client) m_joinPassword = String();
  RestoreOwnMatch();
}

void NetworkSession::RestoreOwnMatch() {
  if (!m_ownMatchKept) return;
  m_ownMatchKept = false;
  m_settings.m_matchState = m_ownMatch;
  // The sizes follow this screen, which may have turned meanwhile.
  m_battle.UpdateExplosionScale();
  m_battle.UpdatePlayerScale();
}

void NetworkSession::OnEnterState(i32 state) {
  // Leaving the host page for anywhere gives up a server still starting.
  GiveUpHosting();
  switch (state) {
    case StateMainMenu:
      // Back from the server browser: a password typed there was for a
      // server the player did not join.
      if (!m_links.m_isNetworkGame) {
        m_joinPassword = String();
        return;
      }
      if (m_links.m_isServer) {
        if (m_master) m_master->RemoveServer();
        SendEmptyPacket(PacketServerQuit, nullptr);
      } else {
        if (m_master) m_master->Logout();
        if (const Tank* local = m_battle.LocalTank()) SendRequest(local, ServerLeave, 0, 0.0f);
        m_battle.ForgetLocalTank();
      }
      Disconnect();
      break;
    case StateMunitionsDeployment:
    case StateServerBrowser:
      Disconnect();
      break;
    case StateLobby:
      m_links.m_secondsSinceUpdate = 0.0f;
      m_settings.m_matchState.m_turnClock = 0.0f;
      m_battle.RemoveSentries();
      if (m_layout.m_noKeyboard) m_input.m_chatActive = 1;
      if (m_links.m_isNetworkGame && m_links.m_isServer) UpdateServer();
      break;
    default:
      break;
  }
}

i32 NetworkSession::IndexOf(const Tank* tank) const {
  for (i32 i = 0; i < m_battle.Tanks().m_count; ++i)
    if (m_battle.Tanks().m_data[i] == tank) return i;
  return -1;
}

i32 NetworkSession::CountConnectedPeers() const {
  if (!m_host) return 0;
  i32 n = 0;
  for (size_t i = 0; i < m_host->peerCount; ++i) n += m_host->peers[i].state == ENET_PEER_STATE_CONNECTED;
  return n;
}
