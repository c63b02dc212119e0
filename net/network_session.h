// NetworkSession: network play over ENet. One device hosts, the others join;
// the host decides every turn, shot, purchase and death and replicates them
// with the packets of net/packet_header.h; a client shows what it receives
// and turns its own player's actions into requests.
//
// The session is its own object with references to the parts of the game it
// uses: it reads and changes the game's settings, state, network ends and
// battle, and the game reaches it through NetworkLink. It owns the ENet host
// (the server's, or a client's host with its one server peer), the send
// buffer in which every outgoing packet is assembled, and the receive record
// in which every incoming one is decoded and checked (net/packet_decode.h).
// The two are separate, so a send made while a received land is applied
// cannot overwrite it.
//
// Trust: everything a peer sends is hostile until checked. The decoder
// refuses malformed records; the handlers here refuse requests for tanks the
// sender does not own, out-of-turn actions, and values out of range. A
// refused packet is logged once with its id ("process packet failed for
// packet id %d") and changes nothing. Text from a peer is data, never a
// format. The join password travels in clear (the wire format fixes it) and
// is never logged.
//
// Re-entrancy: a handler may change the game's state, and a state change may
// close the session and destroy the ENet host. The service loop re-checks the
// host after every event and never touches an event's peer afterwards.
//
// Single-threaded: everything runs on the game's thread; the only waits are
// the blocking connect (10 s) and the polite disconnect (3 s per wait). The
// master server's answers come beside the frame (net/master_server_client.h):
// a server waits for the first one before hosting begins (HostStarting),
// and handles what its connections send only once its game is loaded.
//
// Links that fail for a while: every peer's timeout is kPeerTimeoutMs, so a
// player whose link is silent for up to 15 s keeps its place; a client that
// hears nothing from its host for kSilenceMs says so (WaitingForHost) until
// the host is heard again, and returns to the browser when the link is
// declared gone.
#pragma once

#include <cstdarg>
#include <vector>

#include "battle/host_snapshot.h"
#include "battle/match_state.h"
#include "engine/base/string.h"
#include "game/network_link.h"
#include "net/packet_decode.h"
#include "net/packet_records.h"
#include "platform/types.h"

class Battle;
class GameServices;
class MasterServerLink;
struct Crate;
struct GameContent;
struct GameParts;
struct GameSettings;
struct InputState;
struct ScreenLayout;
struct SessionLinks;
struct NetEvent;
typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

class NetworkSession final : public NetworkLink {
 public:
  // ENet limits of every host this session creates: a packet larger than the
  // largest the protocol can frame (32 + 2 x 65535 bytes) is refused, and so
  // is data waiting beyond a MiB.
  static constexpr size_t kMaxPacketSize = 256 * 1024;
  static constexpr size_t kMaxWaitingData = 1024 * 1024;
  static constexpr u32 kChannels = 2;
  static constexpr u32 kClientBandwidthIn = 7200;
  static constexpr u32 kClientBandwidthOut = 1800;
  static constexpr u32 kConnectWaitMs = 10000;
  // The connect window is serviced in slices this long, so that ENet can
  // resend a connect that was lost (it resends only while serviced).
  static constexpr u32 kConnectSliceMs = 10;
  static constexpr u32 kDisconnectWaitMs = 3000;
  // A peer that has acknowledged nothing for this long is gone, on the host
  // and on a client alike, so both give up on a dead link at about the same
  // time; a silence of up to 15 s keeps a player's place.
  static constexpr u32 kPeerTimeoutMs = 20000;
  // After this much silence from the host a client says it is waiting for
  // it, and every silent peer is sent a fresh ping once a second: ENet's own
  // resends back off to several seconds apart, so without one a link that
  // comes back could stay unused until the timeout.
  static constexpr u32 kSilenceMs = 1500;
  static constexpr u32 kProbeEveryMs = 1000;
  // Every packet counts this much on top of its length in the traffic counters.
  static constexpr u32 kPacketOverhead = 20;
  // MakeUniqueName tries the name, then name2 .. name30.
  static constexpr i32 kLastNameNumber = 30;
  // The password is compared on its first 15 characters, as the join record keeps.
  static constexpr u32 kPasswordMax = kWirePasswordKept;
  // A host has one ENet slot beyond "Max Players", so that a connection
  // arriving when every other slot is taken can still be told why it is
  // refused.
  static constexpr u32 kSpareSlots = 1;
  // A connection that has sent no valid join this long after connecting
  // is dropped, so that idle connections cannot hold the slots.
  static constexpr u32 kJoinWaitMs = 5000;
  // Each peer's chat: a burst of kChatBurst lines, then one line per
  // kChatLineMs; lines beyond that are dropped (and logged once a flood).
  static constexpr u32 kChatBurst = 10;
  static constexpr u32 kChatLineMs = 500;
  // Each peer's aim updates: the game sends one every 0.2 s while its tank
  // jets (and one as its player opens the depot); a burst of kAimBurst,
  // then one per kAimUpdateMs, the rest dropped (and logged once a flood).
  static constexpr u32 kAimBurst = 10;
  static constexpr u32 kAimUpdateMs = 200;
  // Refused packets logged per connection; the rest are counted, not logged.
  static constexpr u32 kRefusalsLogged = 20;

  explicit NetworkSession(const GameParts& parts);
  ~NetworkSession() override;
  NetworkSession(const NetworkSession&) = delete;
  NetworkSession& operator=(const NetworkSession&) = delete;

  // ---- NetworkLink ----
  bool HostGame() override;
  bool HostStarting() const override { return m_hostStarting; }
  void GiveUpHosting() override;
  HRESULT ConnectToServer(const char* hostName, i32 port, const char* displayName) override;
  void Disconnect() override;
  void Service() override;
  bool KeepAlive() override;
  void OnEnterState(i32 state) override;
  bool WaitingForHost() const override { return m_waitingForHost; }
  void SendJoin(const char* name, const char* tankType) override;
  bool StartBattle() override;
  void ReturnToLobby() override;
  HRESULT UpdateServer() override;
  void SendLocalChat(const char* text, i32 senderId) override;
  void SendBattleEvents() override;
  void BroadcastMessage(const char* text) override { Broadcast("%s", text); }
  void OnTankRemoved(Tank* tank) override { (void)tank; }

  // ---- Starting ----
  // Creates the server host on the "Port" setting and announces it; 0, or
  // 0x80004005 with the reason in the message log. With a master server the
  // server opens once the master accepts it (m_hostStarting until then).
  HRESULT StartServer();
  // The ENet library, initialised once for the session's life.
  bool InitEnet();

  // ---- Receiving ----
  // The framing checks, the record's checks, then the id's handler. 0 for a
  // failed packet (the caller logs it), 1 when handled (acted on or ignored).
  i32 ProcessPacket(ENetPeer* from, const u8* bytes, size_t length);
  // A client that joins during a battle: land, match, start, tanks, crates.
  void SendFullState(ENetPeer* peer);
  // A name that no tank has yet: the name, else name2 .. name30 (cut so it
  // stays within 31 characters). False when every one is taken.
  bool MakeUniqueName(const char* name, String& out) const;

  // ---- Sending (every builder sends nothing without a session) ----
  // Null peer: every client (host) or the server (client). The send result
  // (0, or negative when nothing went out).
  i32 SendPacket(const u8* bytes, size_t length, ENetPeer* peer);
  // Host: to every joined player but `except` (null: to every one).
  i32 SendToAllBut(const u8* bytes, size_t length, ENetPeer* except);
  i32 SendEmptyPacket(u16 id, ENetPeer* peer);
  i32 SendMatchState(ENetPeer* peer);
  // The whole land (PacketInitLandscape).
  i32 SendLandscape(u16 id, ENetPeer* peer);
  // A request record for the tank (its aim; weapon 0: its selected one).
  void SendRequest(const Tank* tank, i32 packetId, u16 weaponId, float parameter);
  // The tank's inventory to its player (every client for a host's tank).
  void SendPlayerWeapons(Tank* tank);
  // The tank's aim, jet keys and motion to the other side (the host's to
  // every player but `except`).
  void SendUpdate(Tank* tank, ENetPeer* except = nullptr);
  i32 SendPlayer(Tank* tank, i32 packetId, bool isYou, ENetPeer* peer);
  i32 SendItemTo(i32 action, const Crate& crate, ENetPeer* peer);
  i32 SendChatPacket(const char* text, i32 senderId, ENetPeer* peer);
  // The host's ENet peers in the connected state.
  i32 CountConnectedPeers() const;
  void DumpMatchState();
  // A digest of the land's surface in the debug log at the first match
  // record of each turn, as the host sends it and a client takes it in:
  // the two agree when the client's land is the host's.
  void LogLandAtTurn(const MatchState& match, u32 landDigest);
  i32 m_landLoggedBattle = -1;
  i32 m_landLoggedTurn = -1;

  // ---- Lobby and chat ----
  // Every Out tank goes (to all as PacketDeletePlayer).
  void DropOutTanks();
  // A line into the chat: cut to 255 characters and cleaned; local input may
  // be a console or admin command; the host prefixes the sender's name and
  // relays. fromLocalInput: typed on this device (never a peer's text).
  void SendChat(const char* text, i32 senderId, ENetPeer* peer, bool fromLocalInput);
  // A line received from the host.
  void ReceiveChat(const char* text);
  // The player's own session settings; false for text that is no command.
  bool HandleConsoleCommand(const char* text, i32 senderId);
  // The host player's commands over the running game.
  bool HandleAdminCommand(const char* text, i32 senderId);
  void KickPlayer(const char* name);
  // Host: a system line to every client and the log file.
  void Broadcast(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // ---- State ----
  GameServices& m_game;
  GameSettings& m_settings;
  SessionLinks& m_links;
  GameContent& m_content;  // the chat log
  InputState& m_input;     // the chat line opens in the lobby without a keyboard
  const ScreenLayout& m_layout;
  Battle& m_battle;
  MasterServerLink* m_master = nullptr;  // the program's; null: games are not announced
  ENetHost* m_host = nullptr;
  ENetPeer* m_serverPeer = nullptr;
  bool m_enetReady = false;
  // The server exists and waits for the master's answer to its announcement.
  bool m_hostStarting = false;
  std::vector<u8> m_sendBuffer;
  ReceivedPacket m_received;
  // Counted for the traffic benchmark and the tests: packets handled and refused.
  u32 m_packetsHandled = 0;
  u32 m_packetsFailed = 0;
  // A client that has heard nothing from its host for kSilenceMs.
  bool m_waitingForHost = false;
  // A client's join: sent (by the loading), and answered once a tank record
  // from the host named this device's tank. Until the answer the client
  // takes only the answer's tank records, chat, a kick and a quit; after
  // it no record can name another tank as this device's.
  bool m_joinSent = false;
  bool m_joinAnswered = false;
  // Packets a client refused on this connection (the host counts per peer).
  u32 m_refusedFromHost = 0;
  u32 m_lastProbe = 0;  // ENet's clock when silent peers were last pinged
  // Chat lines and aim updates from peers the host dropped for their rate.
  u32 m_chatLinesDropped = 0;
  u32 m_aimUpdatesDropped = 0;

  // What a peer may send of one kind: a burst, then one per period; the
  // allowance is kept in milliseconds (a period per item).
  struct RateAllowance {
    u32 credit = 0;    // milliseconds of allowance
    u32 creditAt = 0;  // tick count the allowance was last brought up to date
    u32 dropped = 0;   // items dropped since the last one let through
  };

  // What the host keeps of each connection, by ENet slot (the peer's index
  // in m_host->peers); reset when a connection arrives there.
  struct PeerSlot {
    u32 connectedAt = 0;  // tick count of the connection
    bool joined = false;  // a join was accepted on this connection
    RateAllowance chat;   // kChatLineMs a line
    RateAllowance aim;    // kAimUpdateMs an update
    u32 refused = 0;      // packets refused on this connection
  };
  std::vector<PeerSlot> m_peerSlots;  // host: one per ENet slot
  // Null for a peer that is not one of the host's slots.
  PeerSlot* SlotOf(ENetPeer* peer);

  // The password the player typed for the server it joins next (the console's
  // "password" on a device that does not host): the only one a join carries,
  // forgotten when that session ends. The hosting password (m_password) never
  // leaves this device.
  String m_joinPassword;
  // A client plays with the host's match record, scaled to its screen; the
  // player's own, kept from the connect, comes back when the session ends.
  MatchState m_ownMatch;
  bool m_ownMatchKept = false;

 private:
  // One event the battle posted, as its packet.
  void SendBattleEvent(const NetEvent& event);
  bool m_sendingBattleEvents = false;
  bool HandleOnClient(ENetPeer* from);
  bool HandleOnHost(ENetPeer* from);
  // The received land record as the battle takes it.
  HostLand ReceivedLand() const;
  bool ClientInitPlayer();
  bool ClientUpdatePlayer();
  bool ClientUpdateWeapons();
  void ClientMatchState();
  bool ClientDeletePlayer();
  bool ClientFireShot();
  void ClientCreateItem();
  bool ClientUpdate();
  void HostJoin(ENetPeer* from);
  bool HostLeave(ENetPeer* from);
  bool HostFire(ENetPeer* from);
  bool HostMove(ENetPeer* from);
  bool HostTrade(ENetPeer* from);
  bool HostUpdate(ENetPeer* from);
  bool HostChat(ENetPeer* from);
  void RefuseJoin(ENetPeer* peer, const char* text);
  // The tank the request names, when the sender plays it; else null.
  Tank* OwnedTank(ENetPeer* from, u16 tankId) const;
  bool PeerOwnsTank(ENetPeer* peer) const;
  // Host: a new connection; refused at once when it took the spare slot.
  void OnPeerConnected(ENetPeer* peer);
  // Host: drops connections that sent no valid join within kJoinWaitMs.
  void DropIdlePeers();
  // Host: whether the peer's allowance of chat lines or aim updates has
  // room for one more (taking it); one beyond it is counted and, first of
  // a flood, logged with the sender's name.
  enum class Rated { ChatLine, AimUpdate };
  bool TakeAllowance(ENetPeer* peer, Rated kind, const Tank& sender);
  void OnPeerDisconnected(ENetPeer* peer);
  // After the events: which peers have gone silent, the probes they get,
  // and whether a client is waiting for its host.
  void WatchSilence();
  void OnServerLost();
  // A client's session ended: the player's own match record again.
  void RestoreOwnMatch();
  // A tank leaves: removed in the lobby (or while waiting), else put out.
  void RemoveOrPutOut(Tank* tank);
  i32 IndexOf(const Tank* tank) const;
  // The server is open: the session is a host's (the last step of StartServer).
  void OpenServer();
  // What "Start Host" does once the server is open: the game loads.
  void BeginHosting();
  // The starting server's answer from the master, when it has come.
  void ServiceStartingHost();
  // The server that did not open goes: its connections are told, the host destroyed.
  void CloseStartingHost();
  void ShowStatus(const char* text);
  void Message(const char* text);
};
