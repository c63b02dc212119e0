// A client's side of a session against a faulty or hostile host: a raw ENet
// server in the test sends hand-built packets to the in-process client. Land
// records with impossible sizes, spans past the land, tank records with
// values out of range, deletions of tanks others point at, the host going
// away: each is refused or survived, and nothing crashes (the tests run
// under ASan and UBSan).
#include <atomic>
#include <functional>
#include <thread>

#include "battle/projectile.h"
#include "net/session_fixture.h"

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
  // before joining.
  void Join(const std::function<void()>& beforeConnect = {}) {
    StartGame(320, 240);
    if (beforeConnect) beforeConnect();
    peers.push_back(std::make_unique<RawPeer>());
    host = peers.back().get();
    for (int attempt = 0; attempt < 20 && !host->m_host; ++attempt) {
      port = session_test::NextPort();
      host->Listen(port);
    }
    ASSERT_NE(host->m_host, nullptr);
    // The connect blocks: the raw host answers meanwhile.
    HRESULT connected = E_FAIL;
    WhileHostAnswers([&] { connected = game->m_network->ConnectToServer("127.0.0.1", port, "Test Server"); });
    ASSERT_EQ(connected, S_OK);
    game->m_loadStep = 0;
    game->SetState(StateLoading);
    Frames(2);
    ASSERT_EQ(game->m_state, StateLobby);
    ASSERT_TRUE(PumpUntil([&] { return !host->Of(ServerJoin, PacketReceiver::Host).empty(); }));
    Send(Player(PacketInitPlayer, kOwnId, "Me", 1));
    Send(Player(PacketInitPlayer, kOtherId, "Other", 0));
    ASSERT_EQ(game->m_battle.m_tanks.m_count, 2);
    ASSERT_NE(game->m_battle.m_localTank, nullptr);
    ASSERT_EQ(game->m_battle.m_localTank->m_id, kOwnId);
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
};

TEST_F(ClientTest, JoinSendsTheRostersFirstPlayerAndTheTanksArrive) {
  Join();
  const auto joins = host->Of(ServerJoin, PacketReceiver::Host);
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(joins[0].join.version, NetworkVersion);
  EXPECT_EQ(std::string(game->m_battle.m_localTank->m_name.CStr()), "Me");
  // A tank it has already is not made twice.
  Send(Player(PacketInitPlayer, kOtherId, "Other", 0));
  EXPECT_EQ(game->m_battle.m_tanks.m_count, 2);
}

TEST_F(ClientTest, LandRecordsWithImpossibleValuesFailAndChangeNothing) {
  Join();
  Send(Land(PacketInitLandscape, 640, 208));
  ASSERT_EQ(session->m_packetsFailed, 0u);
  const i32 width = game->m_battle.m_landscape.Width();
  ASSERT_GT(width, 0);
  EXPECT_EQ(game->m_battle.m_hostLandWidth, 640);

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
    EXPECT_EQ(game->m_battle.m_landscape.Width(), width) << row.what;
    EXPECT_EQ(game->m_battle.m_hostLandWidth, 640) << row.what;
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
  b.m_winner = other;
  b.m_volleyTank = other;
  Projectile* shot = new Projectile;
  shot->m_owner = other;
  b.m_shots.Add(shot);
  Send(Player(PacketDeletePlayer, kOtherId, "Other", 0));
  ASSERT_EQ(b.FindPlayerById(kOtherId), nullptr);
  EXPECT_EQ(own->m_lastAttacker, nullptr);
  EXPECT_EQ(b.m_winner, nullptr);
  EXPECT_EQ(b.m_volleyTank, nullptr);
  EXPECT_EQ(b.m_shots.m_count, 0);
  // A frame of the battle touches whatever is left.
  game->SetState(StateBattle);
  Frames(2);
  // Its own tank deleted: back to the browser, the session closed.
  Send(Player(PacketDeletePlayer, kOwnId, "Me", 0));
  EXPECT_EQ(b.m_localTank, nullptr);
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
  EXPECT_EQ(game->m_battle.m_localTank, nullptr);
  EXPECT_EQ(game->m_isNetworkGame, 0);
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

}  // namespace
