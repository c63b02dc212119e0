// A client's side of a session against a faulty or hostile host: a raw ENet
// server in the test sends hand-built packets to the in-process client. Land
// records with impossible sizes, spans past the land, tank records with
// values out of range, deletions of tanks others point at, the host going
// away: each is refused or survived, and nothing crashes (the tests run
// under ASan and UBSan).
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "battle/battle.h"
#include "battle/projectile.h"
#include "battle/weapon_catalogue.h"
#include "net/session_fixture.h"
#include "support/text_capture.h"
#include "battle/battle_probe.h"

namespace {

using session_test::RawPeer;
using session_test::SessionTest;

class ClientTest : public SessionTest {
 protected:
  // Joined to the raw host, in the lobby, holding its own tank `kOwnId` and
  // another player's `kOtherId`.
  static constexpr u16 kOwnId = 3;
  static constexpr u16 kOtherId = 5;

  // beforeConnect: what the player does in the main menu and the browser
  // before joining. With a link, the client joins through the test relay,
  // to a raw host patient enough to outlast what the link does.
  void Join(const std::function<void()>& beforeConnect = {}, const testing_support::RelayProfile* link = nullptr) {
    StartGame(320, 240);
    if (beforeConnect) beforeConnect();
    ConnectLoading(link);
    Frames(2);
    ASSERT_EQ(game->m_state, StateLobby);
    ASSERT_TRUE(PumpUntil([&] { return !host->Of(ServerJoin, PacketReceiver::Host).empty(); }));
    Send(Player(PacketInitPlayer, kOwnId, "Me", 1));
    Send(Player(PacketInitPlayer, kOtherId, "Other", 0));
    ASSERT_EQ(Probe(game->m_battle).m_tanks.m_count, 2);
    ASSERT_NE(Probe(game->m_battle).m_localTank, nullptr);
    ASSERT_EQ(Probe(game->m_battle).m_localTank->m_id, kOwnId);
  }

  // Connected to a new raw host and loading, the join not sent yet.
  void ConnectLoading(const testing_support::RelayProfile* link = nullptr) {
    peers.push_back(std::make_unique<RawPeer>());
    host = peers.back().get();
    if (link) host->patienceMs = 60000;
    for (int attempt = 0; attempt < 20 && !host->m_host; ++attempt) {
      port = session_test::NextPort();
      host->Listen(port);
    }
    ASSERT_NE(host->m_host, nullptr);
    const u16 target = link ? StartRelay(port, *link) : port;
    // The connect blocks: the raw host answers meanwhile.
    HRESULT connected = E_FAIL;
    WhileHostAnswers([&] { connected = game->m_network->ConnectToServer("127.0.0.1", target, "Test Server"); });
    ASSERT_EQ(connected, S_OK);
    ASSERT_TRUE(PumpUntil([&] { return host->Connected(); }));
    game->m_loadStep = 0;
    game->SetState(StateLoading);
  }
  // A fresh game and session, in the main menu.
  void Restart() {
    peers.clear();
    if (game) game->m_network = nullptr;
    session.reset();
    game.reset();
    StartGame(320, 240);
  }

  std::vector<u8> Player(u16 id, u16 tankId, const char* name, u16 isYou) {
    PlayerRecord r;
    CopyWireText(r.name, sizeof r.name, name, kWireNameMax);
    CopyWireText(r.type, sizeof r.type, "MA1", 31);
    r.team = tankId;
    r.tankId = tankId;
    r.isYou = isYou;
    r.state.m_id = tankId;
    r.state.m_playState = TankInPlay;
    r.state.m_pos = Vec2(50.0f * tankId, 100.0f);
    std::vector<u8> out;
    EncodePlayerPacket(static_cast<PacketId>(id), r, out);
    return out;
  }
  std::vector<u8> Land(u16 id, u16 count, u16 height, u16 first = 0, u16 end = 0, u16 background = 3) {
    LandscapeRecord r;
    r.count = count;
    r.height = height;
    r.first = first;
    r.end = end;
    r.topLimit = 10;
    r.backgroundIndex = background;
    std::vector<i16> samples(id == PacketInitLandscape ? count : end - first, static_cast<i16>(height * 2 / 3));
    std::vector<u8> out;
    EncodeLandscapePacket(static_cast<PacketId>(id), r, samples, out);
    return out;
  }
  // Sends from the raw host and lets the client act on it.
  void Send(const std::vector<u8>& packet) {
    ASSERT_FALSE(packet.empty());
    const u32 before = session->m_packetsHandled + session->m_packetsFailed;
    host->Send(packet);
    PumpUntil([&] { return session->m_packetsHandled + session->m_packetsFailed > before; });
  }
  // The match record of a battle in which it is `tankId`'s turn `turn`, aiming.
  static std::vector<u8> TurnOf(u16 tankId, i32 turn) {
    MatchState m;
    m.currentPlayerId = tankId;
    m.m_numTurns = turn;
    m.m_turnPhase = TurnAiming;
    std::vector<u8> out;
    EncodeMatchStatePacket(m, out);
    return out;
  }
  // Game frames as real time goes by (a silent link is silent in real
  // time), the raw host answering, each frame's texts in `texts`, until the
  // condition holds or `ms` have passed.
  bool FramesUntil(const std::function<bool()>& done, int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      texts.Clear();
      Frames(1);
      host->Pump();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  static int MsSince(std::chrono::steady_clock::time_point t) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t).count());
  }
  // The match record of a battle in its aiming phase, its end flag as given.
  static std::vector<u8> MatchOf(u16 currentId, i32 battle, i32 end) {
    MatchState m;
    m.currentPlayerId = currentId;
    m.m_currentBattle = battle;
    m.m_numBattles = 10;
    m.m_numTurns = 3;
    m.endGameEvent = end;
    std::vector<u8> out;
    EncodeMatchStatePacket(m, out);
    return out;
  }
  // A tank record of a tank that has been destroyed.
  std::vector<u8> DeadPlayer(u16 tankId, const char* name) {
    std::vector<u8> packet = Player(PacketUpdatePlayer, tankId, name, 0);
    PokeU32(packet, kStateOffset + 44, 1);    // dead
    session_test::PokeFloat(packet, kStateOffset + 76, 0.0f);  // life
    return packet;
  }
  // Sends packets back to back: the client services them with no frame between.
  void SendTogether(const std::vector<std::vector<u8>>& packets) {
    const u32 before = session->m_packetsHandled + session->m_packetsFailed;
    for (const auto& p : packets) host->Send(p);
    PumpUntil([&] { return session->m_packetsHandled + session->m_packetsFailed >= before + packets.size(); });
  }
  // The tank block's place in a tank record's payload.
  static constexpr size_t kStateOffset = 74;
  static void PokeU32(std::vector<u8>& packet, size_t payloadOffset, u32 value) {
    for (int i = 0; i < 4; ++i) packet[kPacketHeaderSize + payloadOffset + i] = static_cast<u8>(value >> (8 * i));
  }
  static void PokeU16(std::vector<u8>& packet, size_t payloadOffset, u16 value) {
    packet[kPacketHeaderSize + payloadOffset] = static_cast<u8>(value);
    packet[kPacketHeaderSize + payloadOffset + 1] = static_cast<u8>(value >> 8);
  }

  // Runs `act` while the raw host answers from a thread of its own: a
  // client's connect and its polite disconnect wait for the host's answer.
  void WhileHostAnswers(const std::function<void()>& act) {
    std::atomic<bool> done = false;
    std::thread answer([&] {
      while (!done) {
        host->Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    act();
    done = true;
    answer.join();
  }
  // The raw host sends `id`, and the client services it until its session
  // has ended.
  void EndedByHost(u16 id) {
    host->Send(session_test::Packet(id));
    WhileHostAnswers([&] {
      for (int i = 0; i < 3000 && game->m_isNetworkGame; ++i) {
        session->Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }

  RawPeer* host = nullptr;
  testing_support::TextCapture texts;
};

// What a client shows while its host is silent.
constexpr char kWaitingForHost[] = "Syncing server, please wait...";

TEST_F(ClientTest, JoinSendsTheRostersFirstPlayerAndTheTanksArrive) {
  Join();
  const auto joins = host->Of(ServerJoin, PacketReceiver::Host);
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(joins[0].join.version, NetworkVersion);
  EXPECT_EQ(std::string(Probe(game->m_battle).m_localTank->m_name.CStr()), "Me");
  // A tank it has already is not made twice.
  Send(Player(PacketInitPlayer, kOtherId, "Other", 0));
  EXPECT_EQ(Probe(game->m_battle).m_tanks.m_count, 2);
}

TEST_F(ClientTest, LandRecordsWithImpossibleValuesFailAndChangeNothing) {
  Join();
  Send(Land(PacketInitLandscape, 640, 208));
  ASSERT_EQ(session->m_packetsFailed, 0u);
  const i32 width = Probe(game->m_battle).m_landscape.Width();
  ASSERT_GT(width, 0);
  EXPECT_EQ(Probe(game->m_battle).m_hostLandWidth, 640);

  struct Row {
    const char* what;
    std::vector<u8> packet;
  };
  std::vector<Row> rows = {
      {"count 0", Land(PacketInitLandscape, 1, 208)},
      {"height 0", Land(PacketInitLandscape, 640, 208)},
      {"background 99", Land(PacketInitLandscape, 640, 208)},
      {"end past count", Land(PacketUpdateLandscape, 640, 208, 0, 4)},
      {"first past end", Land(PacketUpdateLandscape, 640, 208, 2, 4)},
      {"another land's update", Land(PacketUpdateLandscape, 320, 208, 0, 4)},
      {"a land too small to scale", Land(PacketInitLandscape, 4, 4)},
      {"short of its samples", Land(PacketInitLandscape, 640, 208)},
  };
  PokeU16(rows[0].packet, 2, 0);
  PokeU16(rows[1].packet, 4, 0);
  PokeU16(rows[2].packet, 12, 99);
  PokeU16(rows[3].packet, 8, 641);
  PokeU16(rows[4].packet, 6, 5);
  rows[7].packet.erase(rows[7].packet.end() - 2, rows[7].packet.end());
  for (Row& row : rows) {
    const u32 failed = session->m_packetsFailed;
    Send(row.packet);
    EXPECT_EQ(session->m_packetsFailed, failed + 1) << row.what;
    EXPECT_EQ(Probe(game->m_battle).m_landscape.Width(), width) << row.what;
    EXPECT_EQ(Probe(game->m_battle).m_hostLandWidth, 640) << row.what;
  }
  // A sound update still applies.
  const u32 failed = session->m_packetsFailed;
  Send(Land(PacketUpdateLandscape, 640, 208, 10, 20));
  EXPECT_EQ(session->m_packetsFailed, failed);
}

TEST_F(ClientTest, TankAndMatchRecordsOutOfRangeFail) {
  Join();
  struct Row {
    const char* what;
    std::vector<u8> packet;
    size_t offset;
    u32 bits;
  };
  const u32 nan = 0x7FC00000u;
  Row rows[] = {
      {"play state 5", Player(PacketUpdatePlayer, kOtherId, "Other", 0), 74 + 40, 5},
      {"dead 2", Player(PacketUpdatePlayer, kOtherId, "Other", 0), 74 + 44, 2},
      {"life NaN", Player(PacketUpdatePlayer, kOtherId, "Other", 0), 74 + 76, nan},
      {"unknown tank", Player(PacketUpdatePlayer, 42, "Nobody", 0), 0, 0},
  };
  for (Row& row : rows) {
    if (row.offset)
      for (int i = 0; i < 4; ++i) row.packet[kPacketHeaderSize + row.offset + i] = static_cast<u8>(row.bits >> (8 * i));
    const u32 failed = session->m_packetsFailed;
    Send(row.packet);
    EXPECT_EQ(session->m_packetsFailed, failed + 1) << row.what;
  }
  Tank* other = game->m_battle.FindPlayerById(kOtherId);
  EXPECT_EQ(other->m_playState, TankInPlay);
  EXPECT_EQ(other->m_dead, 0);

  MatchState bad;
  std::vector<u8> packet;
  EncodeMatchStatePacket(bad, packet);
  const struct {
    size_t offset;
    u32 bits;
  } fields[] = {{36, 7}, {40, 3}, {96, 0}, {48, nan}, {92, 0x7F800000u}};
  for (const auto& field : fields) {
    std::vector<u8> p = packet;
    for (int i = 0; i < 4; ++i) p[kPacketHeaderSize + field.offset + i] = static_cast<u8>(field.bits >> (8 * i));
    const u32 failed = session->m_packetsFailed;
    Send(p);
    EXPECT_EQ(session->m_packetsFailed, failed + 1) << "match field at " << field.offset;
  }
}

TEST_F(ClientTest, DeletingATankOthersPointAtLeavesNoDanglingPointer) {
  Join();
  Send(Land(PacketInitLandscape, 640, 208));
  Battle& b = game->m_battle;
  Tank* own = b.FindPlayerById(kOwnId);
  Tank* other = b.FindPlayerById(kOtherId);
  own->m_lastAttacker = other;
  Probe(b).m_winner = other;
  Probe(b).m_volleyTank = other;
  Projectile* shot = new Projectile;
  shot->m_owner = other;
  Probe(b).m_shots.Add(shot);
  Send(Player(PacketDeletePlayer, kOtherId, "Other", 0));
  ASSERT_EQ(b.FindPlayerById(kOtherId), nullptr);
  EXPECT_EQ(own->m_lastAttacker, nullptr);
  EXPECT_EQ(Probe(b).m_winner, nullptr);
  EXPECT_EQ(Probe(b).m_volleyTank, nullptr);
  EXPECT_EQ(Probe(b).m_shots.m_count, 0);
  // A frame of the battle touches whatever is left.
  game->SetState(StateBattle);
  Frames(2);
  // Its own tank deleted: back to the browser, the session closed.
  Send(Player(PacketDeletePlayer, kOwnId, "Me", 0));
  EXPECT_EQ(Probe(b).m_localTank, nullptr);
  EXPECT_EQ(game->m_state, StateServerBrowser);
  EXPECT_EQ(game->m_isNetworkGame, 0);
}

TEST_F(ClientTest, TheHostGoingAwayEndsInTheBrowserWithoutAStall) {
  Join();
  Send(session_test::Packet(PacketServerQuit));
  EXPECT_EQ(game->m_state, StateServerBrowser);
  EXPECT_EQ(game->m_isNetworkGame, 0);
  EXPECT_EQ(ChatLog().back(), "Server went offline.");

  // A host that vanishes: the disconnect event closes at once, with no polite wait.
  TearDown();
  SetUp();
  Join();
  host->Drop();
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(PumpUntil([&] { return game->m_state == StateServerBrowser; }, 5000));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
  EXPECT_EQ(ChatLog().back(), "Server connection timeout.");
  EXPECT_EQ(Probe(game->m_battle).m_localTank, nullptr);
  EXPECT_EQ(game->m_isNetworkGame, 0);
}

// A server list names the host's address and port as the master sends
// them: one that is no address, or a port past 65535, fails at once, and
// nothing goes to this machine (an unresolved address is "any") or to the
// port a wrapped number would name.
TEST_F(ClientTest, AnAddressOrPortThatNamesNoServerFailsAtOnce) {
  StartGame(320, 240);
  peers.push_back(std::make_unique<RawPeer>());
  host = peers.back().get();
  for (int attempt = 0; attempt < 20 && !host->m_host; ++attempt) {
    port = session_test::NextPort();
    host->Listen(port);
  }
  ASSERT_NE(host->m_host, nullptr);
  const struct {
    const char* address;
    i32 port;
  } rows[] = {
      {"not an address", port}, {"", port}, {"300.1.2.3", port}, {"127.0.0.1", port + 65536}, {"127.0.0.1", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string("\"") + row.address + "\" port " + std::to_string(row.port));
    HRESULT connected = S_OK;
    WhileHostAnswers([&] { connected = game->m_network->ConnectToServer(row.address, row.port, "Listed"); });
    EXPECT_EQ(connected, E_FAIL);
    EXPECT_EQ(session->m_host, nullptr);
    EXPECT_EQ(game->m_isNetworkGame, 0);
    EXPECT_EQ(ChatLog().back(), "Connection to server Listed failed.\n");
    Settle();
    EXPECT_EQ(host->m_host->totalReceivedData, 0u);
    EXPECT_FALSE(host->Connected());
  }
}

// A host starts the lobby or the battle in answer to a join; one that says
// so while the client is still loading, before its join, is refused, and
// the client loads, joins and reaches the lobby as usual.
TEST_F(ClientTest, AStateChangeBeforeTheJoinIsRefusedAndTheClientStillJoins) {
  for (const u16 id : {PacketStartGame, PacketStartPreGame}) {
    SCOPED_TRACE(id);
    // A fresh game and session for each.
    Restart();
    ConnectLoading();
    Send(session_test::Packet(id));
    EXPECT_EQ(session->m_packetsFailed, 1u);
    EXPECT_EQ(game->m_state, StateLoading);
    Frames(3);
    EXPECT_EQ(game->m_state, StateLobby);
    EXPECT_TRUE(PumpUntil([&] { return host->Of(ServerJoin, PacketReceiver::Host).size() == 1; }));
  }
}

// Before its join is answered a client takes no battle record: not while
// it loads, and after the join only the answer's tank records until one
// names its own tank. Chat still arrives. Then it joins as usual.
TEST_F(ClientTest, NoBattleRecordIsTakenBeforeTheJoinIsAnswered) {
  StartGame(320, 240);
  const std::vector<std::pair<const char*, std::vector<u8>>> early = {
      {"own tank", Player(PacketInitPlayer, kOwnId, "Ghost", 1)},
      {"another tank", Player(PacketInitPlayer, 9, "Ghost", 0)},
      {"tank update", Player(PacketUpdatePlayer, kOwnId, "Ghost", 0)},
      {"match", TurnOf(kOwnId, 1)},
      {"land", Land(PacketInitLandscape, 480, 320)},
      {"delete", Player(PacketDeletePlayer, kOwnId, "Ghost", 0)},
      {"start", session_test::Packet(PacketStartGame)},
  };
  for (const bool joinSent : {false, true}) {
    SCOPED_TRACE(joinSent ? "join sent" : "loading");
    Restart();
    ConnectLoading();
    if (joinSent) {
      Frames(2);
      ASSERT_TRUE(PumpUntil([&] { return host->Of(ServerJoin, PacketReceiver::Host).size() == 1; }));
    }
    for (const auto& [what, packet] : early) {
      // After the join the answer's tank records are taken: a tank, not this device's.
      if (joinSent && packet == early[0].second) continue;
      SCOPED_TRACE(what);
      const u32 failed = session->m_packetsFailed;
      Send(packet);
      EXPECT_EQ(session->m_packetsFailed, failed + (joinSent && packet == early[1].second ? 0 : 1));
    }
    EXPECT_EQ(Probe(game->m_battle).m_localTank, nullptr);
    EXPECT_EQ(Probe(game->m_battle).m_tanks.m_count, joinSent ? 1 : 0);
    Send(session_test::ChatPacket(0, "welcome"));
    EXPECT_EQ(ChatLog().back(), "welcome");

    Frames(2);
    ASSERT_EQ(game->m_state, StateLobby);
    ASSERT_TRUE(PumpUntil([&] { return host->Of(ServerJoin, PacketReceiver::Host).size() == 1; }));
    Send(Player(PacketInitPlayer, kOwnId, "Me", 1));
    Send(TurnOf(kOwnId, 1));
    ASSERT_NE(Probe(game->m_battle).m_localTank, nullptr);
    EXPECT_EQ(Probe(game->m_battle).m_localTank->m_id, kOwnId);
    EXPECT_EQ(game->m_matchState.currentPlayerId, kOwnId);
    EXPECT_EQ(game->m_state, StateLobby);
  }
}

// Only the answer to its join tells a client which tank is its own: a later
// record that says so of another tank is refused, and the client keeps
// playing its own.
TEST_F(ClientTest, OnlyTheAnswerToTheJoinNamesTheClientsTank) {
  Join();
  const u32 failed = session->m_packetsFailed;
  Send(Player(PacketInitPlayer, 7, "Decoy", 1));
  EXPECT_EQ(session->m_packetsFailed, failed + 1);
  EXPECT_EQ(Probe(game->m_battle).m_localTank->m_id, kOwnId);
  EXPECT_EQ(game->m_battle.FindPlayerById(7), nullptr);
  // Its own tank's record again changes nothing either.
  Send(Player(PacketInitPlayer, kOwnId, "Me", 1));
  EXPECT_EQ(Probe(game->m_battle).m_localTank->m_id, kOwnId);
  EXPECT_EQ(Probe(game->m_battle).m_tanks.m_count, 2);
}

// What a host sends beyond what a battle can hold is refused: tanks past
// the most a battle holds, an inventory longer than a catalogue (kept to
// the catalogue's length, its storage sized once), and a flood of bad
// packets is logged up to the same limit as on a host.
TEST_F(ClientTest, AHostCannotGrowTheBattleOrTheLogBeyondTheirBounds) {
  Join();
  const i32 room = Battle::kMaxTanks - Probe(game->m_battle).m_tanks.m_count;
  const u32 failedBefore = session->m_packetsFailed;
  std::vector<std::vector<u8>> tanks;
  for (i32 i = 0; i < room + 5; ++i) tanks.push_back(Player(PacketInitPlayer, static_cast<u16>(100 + i), "More", 0));
  SendTogether(tanks);
  EXPECT_EQ(Probe(game->m_battle).m_tanks.m_count, Battle::kMaxTanks);
  EXPECT_EQ(session->m_packetsFailed, failedBefore + 5);

  const WeaponDef* weapon = game->m_weaponCatalogue.m_weapons.m_data[0];
  const std::vector<u8> ids(65529, static_cast<u8>(weapon->id));
  std::vector<u8> weapons;
  ASSERT_GT(EncodePlayerWeaponsPacket(kOwnId, ids, weapons), 0u);
  Send(weapons);
  const GrowArray<WeaponDef*>& inventory = Probe(game->m_battle).m_localTank->m_inventory;
  EXPECT_EQ(inventory.m_count, kMaxWeapons);
  EXPECT_EQ(inventory.m_capacity, kMaxWeapons);

  const u32 total = NetworkSession::kRefusalsLogged + 15;
  std::vector<u8> bad = session_test::Packet(PacketStartGame);
  bad[0] ^= 0xFF;  // no magic
  const u32 failed = session->m_packetsFailed;
  SendTogether(std::vector<std::vector<u8>>(total, bad));
  EXPECT_EQ(session->m_packetsFailed, failed + total);
  const std::string log = LogSoFar();
  size_t logged = 0;
  const std::string line = "process packet failed";
  for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++logged;
  EXPECT_EQ(logged, NetworkSession::kRefusalsLogged);
  EXPECT_NE(log.find("20 packets refused on this connection; further refusals are not logged."), std::string::npos);
}

TEST_F(ClientTest, ChatFromTheHostIsTextAndALeaveReachesTheHost) {
  Join();
  Send(session_test::ChatPacket(0, "%n%s%d"));
  EXPECT_EQ(ChatLog().back(), "%n%s%d");
  // The player's own line goes to the host unprefixed; it comes back through the relay.
  game->SendChat("hello", kOwnId);
  ASSERT_TRUE(PumpUntil([&] { return !host->Of(ServerChat, PacketReceiver::Host).empty(); }));
  EXPECT_STREQ(host->Of(ServerChat, PacketReceiver::Host)[0].chat.text, "hello");
  EXPECT_EQ(host->Of(ServerChat, PacketReceiver::Host)[0].chat.senderId, kOwnId);
  // Leaving for the main menu: the leave arrives before the disconnect.
  WhileHostAnswers([&] { game->SetState(StateMainMenu); });
  host->Pump();
  const auto leaves = host->Of(ServerLeave, PacketReceiver::Host);
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_EQ(leaves[0].request.tankId, kOwnId);
  EXPECT_EQ(game->m_isNetworkGame, 0);
}

TEST_F(ClientTest, AJoinCarriesOnlyThePasswordTypedForThatServer) {
  const struct {
    const char* typed;  // in the browser's chat line before joining; null: nothing
    const char* sent;
  } cases[] = {{nullptr, ""}, {"password open sesame", "open sesame"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    Join([&] {
      game->m_password = String("hostsecret");  // the player's own server's
      if (c.typed) game->SendChat(c.typed, 0);
    });
    const auto joins = host->Of(ServerJoin, PacketReceiver::Host);
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_STREQ(joins[0].join.password, c.sent);
    EXPECT_STREQ(game->m_password.CStr(), "hostsecret") << "the hosting password stays as it was";
    // The session ends: the next server joined gets none of it.
    EndedByHost(PacketServerQuit);
    EXPECT_EQ(game->m_isNetworkGame, 0);
    EXPECT_EQ(session->m_joinPassword.Length(), 0u);
    TearDown();
    SetUp();
  }
}

TEST_F(ClientTest, AJoinSurvivesALostDatagram) {
  struct Case {
    const char* what;
    std::vector<u64> toHost, toClient;  // datagram numbers the link loses
  };
  const Case cases[] = {
      {"the connect", {0}, {}},
      {"the host's answer", {}, {0}},
      {"the connect twice", {0, 1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::RelayProfile link;
    link.toHost.dropNumbers = c.toHost;
    link.toClient.dropNumbers = c.toClient;
    Join({}, &link);
    EXPECT_EQ(game->m_state, StateLobby);
    EXPECT_EQ(relay->Counts(testing_support::RelayWay::ToHost).lost, c.toHost.size());
    EXPECT_EQ(relay->Counts(testing_support::RelayWay::ToClient).lost, c.toClient.size());
    TearDown();
    SetUp();
  }
}

TEST_F(ClientTest, LeavingGivesThePlayerTheirOwnMatchSettingsBack) {
  const char* const ways[] = {"the host quits", "the host kicks", "the player leaves"};
  for (const char* way : ways) {
    SCOPED_TRACE(way);
    MatchState own;
    Join([&] {
      game->m_matchState.m_numRounds = 7;
      game->m_matchState.m_updateScale = 12.0f;
      own = game->m_matchState;
    });
    // The host's record: another land height, another power and gravity.
    MatchState hosts = own;
    hosts.m_gravity = 9.8f;
    hosts.m_matchPowerScale = 2.0f;
    hosts.m_numRounds = 20;
    hosts.m_numBattles = 9;
    hosts.m_updateScale = 3.0f;
    hosts.m_kickback = 0;
    hosts.m_shotTime = 999.0f;
    hosts.m_gameType = GameRounds;
    std::vector<u8> packet;
    ASSERT_GT(EncodeMatchStatePacket(hosts, packet), 0u);
    Send(packet);
    ASSERT_EQ(game->m_matchState.m_numRounds, 20);
    ASSERT_NE(game->m_matchState.m_gravity, own.m_gravity);

    if (std::string(way) == "the host quits")
      EndedByHost(PacketServerQuit);
    else if (std::string(way) == "the host kicks")
      EndedByHost(PacketServerKick);
    else
      WhileHostAnswers([&] { game->SetState(StateMainMenu); });
    const MatchState& now = game->m_matchState;
    EXPECT_EQ(game->m_isNetworkGame, 0);
    EXPECT_EQ(now.m_gravity, own.m_gravity);
    EXPECT_EQ(now.m_matchPowerScale, own.m_matchPowerScale);
    EXPECT_EQ(now.m_numRounds, 7);
    EXPECT_EQ(now.m_numBattles, own.m_numBattles);
    EXPECT_EQ(now.m_updateScale, 12.0f);
    EXPECT_EQ(now.m_kickback, own.m_kickback);
    EXPECT_EQ(now.m_shotTime, own.m_shotTime);
    EXPECT_EQ(now.m_statTime, own.m_statTime);
    EXPECT_EQ(now.m_gameType, own.m_gameType);
    EXPECT_EQ(now.m_explosionScale, own.m_explosionScale);
    EXPECT_EQ(now.m_objectSize, own.m_objectSize);
    TearDown();
    SetUp();
  }
}

TEST_F(ClientTest, ASilentHostIsShownAsWaitedForAndTheLinkOutlastsEnetsOwnTimeout) {
  const testing_support::RelayProfile clean;
  Join({}, &clean);
  ASSERT_FALSE(FramesUntil([&] { return texts.Has(kWaitingForHost); }, 500)) << "the host is heard";
  relay->Cut();
  const auto cut = std::chrono::steady_clock::now();
  ASSERT_TRUE(FramesUntil([&] { return texts.Has(kWaitingForHost); }, 5000)) << texts.Dump();
  EXPECT_LT(MsSince(cut), 2000);
  EXPECT_TRUE(session->WaitingForHost());
  // ENet's own timeouts give a silent peer up after 5 to 7 s; the session
  // keeps waiting, and says so every frame.
  EXPECT_FALSE(FramesUntil([&] { return game->m_state != StateLobby || !texts.Has(kWaitingForHost); },
                           9000 - MsSince(cut)));
  EXPECT_EQ(game->m_isNetworkGame, 1);
  relay->Restore();
  EXPECT_TRUE(FramesUntil([&] { return !texts.Has(kWaitingForHost); }, 3000)) << "the host is heard again";
  EXPECT_FALSE(session->WaitingForHost());
  host->Send(session_test::ChatPacket(0, "welcome back"));
  EXPECT_TRUE(FramesUntil([&] { return !ChatLog().empty() && ChatLog().back() == "welcome back"; }, 3000));
  EXPECT_EQ(game->m_state, StateLobby);
}

TEST_F(ClientTest, ALinkThatStaysSilentEndsInTheBrowserWithItsMessageWhenTheHostTimesOut) {
  const testing_support::RelayProfile clean;
  Join({}, &clean);
  // The timeout the session set, shortened to keep the test short.
  enet_peer_timeout(session->m_serverPeer, 0, 3000, 3000);
  relay->Cut();
  bool waited = false;
  ASSERT_TRUE(FramesUntil(
      [&] {
        waited = waited || texts.Has(kWaitingForHost);
        return game->m_state == StateServerBrowser;
      },
      10000));
  EXPECT_TRUE(waited);
  EXPECT_EQ(ChatLog().back(), "Server connection timeout.");
  EXPECT_EQ(game->m_isNetworkGame, 0);
  EXPECT_FALSE(session->WaitingForHost());
  texts.Clear();
  Frames(1);
  EXPECT_FALSE(texts.Has(kWaitingForHost));
}

TEST_F(ClientTest, AutoplayFiresOnceInEachOfItsTurnsAlsoWhenALaterBattleReusesTheTurnNumber) {
  Join();
  game->m_autoPlayLevel = 5;
  Send(Land(PacketInitLandscape, 640, 208));
  const auto fires = [&] {
    host->Pump();
    return host->Of(ServerFire, PacketReceiver::Host).size();
  };
  for (int battle = 1; battle <= 3; ++battle) {
    SCOPED_TRACE("battle " + std::to_string(battle));
    Send(session_test::Packet(PacketStartGame));
    ASSERT_EQ(game->m_state, StateBattle);
    // Every battle's first turn of this player is turn 2.
    Send(TurnOf(kOwnId, 2));
    Frames(45);
    ASSERT_TRUE(PumpUntil([&] { return fires() == static_cast<size_t>(battle); }, 1000));
    // Once in a turn, however long it lasts.
    Frames(45);
    Settle();
    EXPECT_EQ(fires(), static_cast<size_t>(battle));
    EXPECT_EQ(host->Of(ServerFire, PacketReceiver::Host).back().request.tankId, kOwnId);
  }
}

TEST_F(ClientTest, EachBattlesEndCountsOnceWhenTheHostSaysSoWhateverTheOrderOfItsRecords) {
  Join();
  Send(Land(PacketInitLandscape, 640, 208));
  GameApplication& g = *game;
  const u32 battles = g.m_battlesPlayed;
  const u32 wins = g.m_wins;

  Send(session_test::Packet(PacketStartGame));
  ASSERT_EQ(g.m_state, StateBattle);
  Send(MatchOf(kOwnId, 1, 0));
  // The other player is destroyed: one team is left, but the battle ends
  // when the host says so, not when this client's frames see it.
  Send(DeadPlayer(kOtherId, "Other"));
  Frames(10);
  EXPECT_EQ(g.m_battlesPlayed, battles);
  EXPECT_EQ(g.m_matchState.endGameEvent, 0);

  // The host's end, duplicated, then a record of the same battle with the
  // flag clear (a next turn's, late), then the end again.
  Send(MatchOf(kOwnId, 1, 1));
  EXPECT_EQ(g.m_battlesPlayed, battles + 1);
  EXPECT_EQ(g.m_wins, wins + 1);
  Send(MatchOf(kOwnId, 1, 1));
  Send(MatchOf(kOwnId, 1, 0));
  Frames(10);
  Send(MatchOf(kOwnId, 1, 1));
  EXPECT_EQ(g.m_battlesPlayed, battles + 1);
  EXPECT_EQ(g.m_wins, wins + 1);

  // The next battle's start and its end arrive together, before a frame:
  // each counts.
  SendTogether({session_test::Packet(PacketStartGame), Player(PacketUpdatePlayer, kOtherId, "Other", 0),
                MatchOf(kOwnId, 2, 0), DeadPlayer(kOtherId, "Other"), MatchOf(kOwnId, 2, 1)});
  EXPECT_EQ(g.m_battlesPlayed, battles + 2);
  EXPECT_EQ(g.m_wins, wins + 2);
  // The end of a battle and the start of the next, together.
  SendTogether({Player(PacketUpdatePlayer, kOtherId, "Other", 0), session_test::Packet(PacketStartGame),
                MatchOf(kOwnId, 3, 0), DeadPlayer(kOwnId, "Me"), MatchOf(kOtherId, 3, 1),
                session_test::Packet(PacketStartGame), MatchOf(kOwnId, 4, 0)});
  EXPECT_EQ(g.m_battlesPlayed, battles + 3);
  EXPECT_EQ(g.m_wins, wins + 2);
  EXPECT_EQ(session->m_packetsFailed, 0u);
}

TEST_F(ClientTest, AnEmptyLandSpanUndoesACraterOnlyThisClientCarved) {
  Join();
  Send(Land(PacketInitLandscape, 640, 208));
  Landscape& land = Probe(game->m_battle).m_landscape;
  const std::vector<i16> hosts(land.m_tops.m_data, land.m_tops.m_data + land.m_tops.m_count);
  // This client's copy of a shot landed where the host's did not.
  game->m_battle.ExplodeAt(land.Width() / 2, hosts[land.Width() / 2], 15.0f, 0.0f, 0.0f, true);
  land.ClearFalling();
  ASSERT_NE(std::vector<i16>(land.m_tops.m_data, land.m_tops.m_data + land.m_tops.m_count), hosts);
  Send(Land(PacketUpdateLandscape, 640, 208, 0, 0));
  EXPECT_EQ(session->m_packetsFailed, 0u);
  EXPECT_EQ(std::vector<i16>(land.m_tops.m_data, land.m_tops.m_data + land.m_tops.m_count), hosts);
}

TEST_F(ClientTest, HugeValuesFromTheHostAreBoundedToTheBattleAndLoggedOnce) {
  Join();
  Send(Land(PacketInitLandscape, 640, 208));
  Send(session_test::Packet(PacketStartGame));
  Send(TurnOf(kOwnId, 2));
  Battle& b = game->m_battle;
  const float w = static_cast<float>(Probe(b).m_landscape.Width());
  const float h = static_cast<float>(Probe(b).m_landscape.Height());
  const float huge = 3.0e38f;

  // A field of a tank record (own tank: its aim shows on the panel) or of
  // the match record, and the value the host sends there.
  struct Row {
    const char* what;
    bool match;
    size_t offset;
    float value;
    bool whole = false;  // an i32 field: the value as an integer
  };
  const float most = 2147483520.0f;
  const Row rows[] = {
      {"position x", false, 108, huge},       {"position x", false, 108, -huge},
      {"position y", false, 112, huge},       {"velocity", false, 116, -huge},
      {"move velocity", false, 124, huge},    {"angle", false, 48, huge},
      {"angle", false, 48, -huge},            {"power", false, 52, huge},
      {"jet time", false, 104, huge},         {"move time", false, 100, huge},
      {"shield", false, 60, huge},            {"life", false, 76, -huge},
      {"turn clock", true, 24, huge},         {"turn time", true, 28, huge},
      {"start countdown", true, 68, huge},    {"object size", true, 88, huge},
      {"explosion scale", true, 72, huge},    {"gravity", true, 92, -huge},
      {"move range", true, 48, huge},         {"update scale", true, 96, huge},
      {"kills", false, 12, most, true},        {"points", false, 4, -most, true},
      {"rounds", true, 60, most, true},       {"battles", true, 64, -most, true},
      {"round", true, 8, most, true},         {"turns", true, 16, -most, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.what) + (row.value < 0 ? " -huge" : " huge"));
    std::vector<u8> packet = row.match ? TurnOf(kOwnId, 2) : Player(PacketUpdatePlayer, kOwnId, "Me", 1);
    const size_t at = row.match ? row.offset : kStateOffset + row.offset;
    if (row.whole)
      PokeU32(packet, at, static_cast<u32>(static_cast<i32>(row.value)));
    else
      session_test::PokeFloat(packet, at, row.value);
    Send(packet);
    EXPECT_EQ(session->m_packetsFailed, 0u);
    // The client goes on: frames run, and the tank stays within the world.
    Frames(3);
    const Tank& own = *b.FindPlayerById(kOwnId);
    EXPECT_GE(own.m_pos.x, -w);
    EXPECT_LE(own.m_pos.x, 2.0f * w);
    EXPECT_GE(own.m_pos.y, -4.0f * h);
    EXPECT_LE(own.m_pos.y, 2.0f * h);
    EXPECT_LE(std::fabs(own.m_angle), 720.0f);
    EXPECT_LE(own.m_power, 1000.0f);
    EXPECT_LE(own.m_scale, 16.0f);
    EXPECT_LE(game->m_matchState.m_turnClock, kMaxTurnTimeTenths + 1.0f);
    EXPECT_LE(game->m_matchState.m_objectSize, 16.0f);
    EXPECT_LE(std::abs(own.m_kills) + std::abs(own.m_points), 200000000);
    EXPECT_GE(game->m_matchState.m_numRounds, 1);
    EXPECT_LE(game->m_matchState.m_numRounds, 50);
    EXPECT_GE(game->m_matchState.m_numBattles, 1);
    EXPECT_LE(game->m_matchState.m_numBattles, 50);
    EXPECT_GE(game->m_matchState.m_numTurns, 0);
  }
  // A crate and another player's jet update far outside the land.
  ItemRecord item;
  item.action = ItemAdd;
  item.crateType = CrateCredits;
  item.crateId = 9;
  item.x = huge;
  item.y = -huge;
  std::vector<u8> packet;
  ASSERT_TRUE(EncodeItemPacket(item, packet));
  Send(packet);
  ASSERT_EQ(Probe(b).m_crates.m_count, 1);
  EXPECT_LE(Probe(b).m_crates.m_data[0].x, 2.0f * w);
  EXPECT_GE(Probe(b).m_crates.m_data[0].y, -4.0f * h);
  b.FindPlayerById(kOtherId)->m_jetTime = 5.0f;
  UpdateRecord update;
  update.tankId = kOtherId;
  update.angle = -huge;
  update.power = huge;
  update.pos = Vec2(-huge, huge);
  update.vel = Vec2(huge, huge);
  ASSERT_TRUE(EncodeUpdatePacket(update, packet));
  Send(packet);
  Frames(3);
  const Tank& other = *b.FindPlayerById(kOtherId);
  EXPECT_LE(std::fabs(other.m_angle), 720.0f);
  EXPECT_LE(other.m_power, 1000.0f);
  EXPECT_GE(other.m_pos.x, -w);
  EXPECT_LE(other.m_pos.y, 2.0f * h);
  EXPECT_EQ(session->m_packetsFailed, 0u);

  // A shot that player fired, with an aim no player could give.
  u16 weaponId = 0;
  while (weaponId < 1000 && !b.FindWeaponById(weaponId)) ++weaponId;
  ASSERT_NE(b.FindWeaponById(weaponId), nullptr);
  Send(session_test::RequestPacket(PacketFireShot, kOtherId, huge, -huge, 0.0f, weaponId));
  Frames(3);
  EXPECT_LE(std::fabs(other.m_angle), 720.0f);
  EXPECT_LE(other.m_power, 1000.0f);
  EXPECT_EQ(session->m_packetsFailed, 0u);

  // Values bounded, logged once for the battle.
  EXPECT_GE(Probe(b).m_hostValuesBounded, static_cast<u32>(std::size(rows)));
  const std::string log = LogSoFar();
  size_t lines = 0;
  for (size_t at = log.find("out of this battle's bounds"); at != std::string::npos;
       at = log.find("out of this battle's bounds", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << log;
}



}  // namespace
