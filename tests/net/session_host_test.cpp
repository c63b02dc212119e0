// The host's side of a session against a hostile peer: a raw ENet client in
// the test speaks bytes to the in-process host on 127.0.0.1. Joins and their
// refusals, one tank per connection, the ownership of every request that
// names a tank, turns and ranges of fire and move, leaving and dropping, and
// the full state a late joiner receives.
#include <cmath>
#include <limits>

#include <algorithm>

#include "net/session_fixture.h"
#include "support/text_capture.h"
#include "battle/battle_probe.h"

namespace {

using session_test::ChatPacket;
using session_test::JoinPacket;
using session_test::Packet;
using session_test::PokeFloat;
using session_test::RawPeer;
using session_test::RequestPacket;
using session_test::SessionTest;

class HostTest : public SessionTest {
 protected:
  // The lobby's countdown done in one step: the battle starts.
  void StartBattleNow() {
    game->m_matchState.m_turnClock = game->m_matchState.m_statTime;
    Frames(1);
    ASSERT_EQ(game->m_state, StateBattle);
  }
  // The tank's turn, aiming, the battle settled enough to act.
  void GiveTurn(Tank* tank) {
    Battle& b = game->m_battle;
    for (i32 i = 0; i < Probe(b).m_tanks.m_count; ++i)
      if (Probe(b).m_tanks.m_data[i] == tank) Probe(b).m_currentTank = i;
    game->m_matchState.m_turnPhase = TurnAiming;
    game->m_matchState.endGameEvent = 0;
  }
  u32 Failed() const { return session->m_packetsFailed; }
};

TEST_F(HostTest, JoinCreatesAWaitingTankForThePeerAndTellsEveryone) {
  StartHost();
  RawPeer& ann = ConnectPeer();
  Tank* tank = JoinPeer(ann, "Ann");
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(tank->m_playState, TankWaiting);
  EXPECT_EQ(tank->m_dead, 1);
  EXPECT_NE(tank->m_peer, nullptr);
  EXPECT_EQ(tank->m_computerLevel, 0);
  // The joiner gets every tank (itself marked), the new tank again for
  // everyone, then the match.
  const auto players = ann.Of(PacketInitPlayer);
  ASSERT_EQ(players.size(), static_cast<size_t>(Probe(game->m_battle).m_tanks.m_count) + 1);
  i32 mine = 0;
  for (size_t i = 0; i + 1 < players.size(); ++i) mine += players[i].player.isYou;
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(players.back().player.isYou, 0) << "the everyone-copy does not say \"this is you\"";
  EXPECT_EQ(ann.Ids().back(), PacketUpdateSettings);
  EXPECT_EQ(ann.Chat(), std::vector<std::string>{"Ann joined."});
}

// The loading makes the host's players afresh: a player who connects and
// joins while it runs is taken in once it is done, in the lobby, not lost
// with the tanks the loading replaces.
TEST_F(HostTest, AJoinThatArrivesWhileTheHostLoadsIsTakenInTheLobby) {
  StartGame();
  game->m_numHumans = 1;
  game->m_numComputers = 1;
  for (int attempt = 0; attempt < 20 && game->m_state != StateLoading; ++attempt) {
    port = session_test::NextPort();
    game->m_port = port;
    game->HostGame();
  }
  ASSERT_EQ(game->m_state, StateLoading);
  RawPeer& ann = ConnectPeer();
  ann.Send(JoinPacket("Ann"));
  Settle(200);
  EXPECT_EQ(TankNamed("Ann"), nullptr) << "nothing is handled while the host loads";
  Frames(2);
  ASSERT_EQ(game->m_state, StateLobby);
  EXPECT_TRUE(PumpUntil([&] { return TankNamed("Ann") != nullptr; }, 5000));
}

struct JoinCase {
  const char* what;
  const char* name;
  const char* password;  // the joiner's
  u16 version;
  const char* hostPassword;
  i32 maxPlayers;  // 0: the default
  const char* reply;  // null: accepted
};

// While a frame waits, the host acknowledges what arrives (so the peer does
// not send it again) but handles it only at the frame's service, in order.
TEST_F(HostTest, KeepAliveAcknowledgesWithoutHandlingUntilTheNextService) {
  StartHost();
  RawPeer& ann = ConnectPeer();
  Settle();  // the host's service has taken the connection itself
  const i32 tanks = Probe(game->m_battle).m_tanks.m_count;
  const u32 handled = session->m_packetsHandled;
  ann.Send(JoinPacket("Ann"));
  const auto acknowledged = [&] {
    return enet_list_empty(&ann.m_peer->sentReliableCommands) && enet_list_empty(&ann.m_peer->outgoingCommands);
  };
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(3000);
  bool arrived = false;
  while (!acknowledged() && std::chrono::steady_clock::now() < end) {
    arrived = session->KeepAlive() || arrived;
    ann.Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(acknowledged()) << "the peer's packets were acknowledged";
  EXPECT_TRUE(arrived) << "the keep-alive says something waits";
  EXPECT_EQ(Probe(game->m_battle).m_tanks.m_count, tanks) << "nothing handled yet";
  EXPECT_EQ(session->m_packetsHandled, handled);
  session->Service();
  EXPECT_EQ(Probe(game->m_battle).m_tanks.m_count, tanks + 1) << "the join, at the service";
  EXPECT_EQ(session->m_packetsHandled, handled + 1);
}

TEST_F(HostTest, JoinTableRefusesInOrderAndDisconnects) {
  const JoinCase cases[] = {
      {"full before anything else", "Bob", "wrong", 2, "sesame", 2, "Error:  Server is full."},
      {"version before password", "Bob", "sesame", 2, "sesame", 0, "Error:  Invalid network version, please update your game client."},
      {"wrong password", "Bob", "Sesame", NetworkVersion, "sesame", 0, "Error:  Invalid password."},
      {"right password", "Bob", "sesame", NetworkVersion, "sesame", 0, nullptr},
      {"no password needed", "Bob", "anything", NetworkVersion, "", 0, nullptr},
      {"only 15 characters count", "Bob", "abcdefghijklmnoX", NetworkVersion, "abcdefghijklmnop", 0, nullptr},
  };
  for (const JoinCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartHost();  // one human, one computer
    game->m_password = String(c.hostPassword);
    if (c.maxPlayers) game->m_maxPlayers = c.maxPlayers;
    RawPeer& peer = ConnectPeer();
    const i32 before = Probe(game->m_battle).m_tanks.m_count;
    peer.Send(JoinPacket(c.name, "MA1", c.password, c.version));
    if (c.reply) {
      EXPECT_TRUE(PumpUntil([&] { return peer.Disconnected(); })) << "a refused peer is let go";
      EXPECT_EQ(Probe(game->m_battle).m_tanks.m_count, before);
      EXPECT_EQ(peer.Chat(), std::vector<std::string>{c.reply});
      EXPECT_EQ(peer.Ids().back(), PacketServerKick);
    } else {
      EXPECT_TRUE(PumpUntil([&] { return Probe(game->m_battle).m_tanks.m_count == before + 1; }));
      EXPECT_FALSE(peer.Disconnected());
    }
    EXPECT_FALSE(LogHas(c.password)) << "the password is never logged";
    TearDown();
    SetUp();
  }
}

TEST_F(HostTest, NamesAreMadeUniqueAndCleaned) {
  StartHost(0, 0);
  const struct {
    const char* sent;
    const char* kept;
  } rows[] = {
      {"Bob", "Bob"},
      {"Bob", "Bob2"},
      {"Bob", "Bob3"},
      {" \t\x01 ", "Player"},
      {"Ann Lee", "AnnLee"},
  };
  for (const auto& row : rows) {
    RawPeer& peer = ConnectPeer();
    Tank* tank = JoinPeer(peer, row.sent);
    ASSERT_NE(tank, nullptr) << row.sent;
    EXPECT_EQ(std::string(tank->m_name.CStr()), row.kept);
  }
  // A 31-character name keeps its number within the wire's 31.
  std::string longName(31, 'x');
  RawPeer& a = ConnectPeer();
  RawPeer& b = ConnectPeer();
  JoinPeer(a, longName.c_str());
  Tank* second = JoinPeer(b, longName.c_str());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(std::string(second->m_name.CStr()), std::string(30, 'x') + "2");
}

TEST_F(HostTest, OneTankPerConnectionAndNoSentriesFromPeers) {
  StartHost(0, 0);
  RawPeer& peer = ConnectPeer();
  Tank* tank = JoinPeer(peer, "Ann");
  ASSERT_NE(tank, nullptr);
  SendAndSettle(peer, JoinPacket("Ann", "MA1"));
  SendAndSettle(peer, JoinPacket("Zed", "MA1"));
  EXPECT_EQ(Probe(game->m_battle).m_tanks.m_count, 1) << "a repeated join is ignored";
  EXPECT_EQ(Failed(), 0u);

  const struct {
    const char* type;
    const char* model;
  } rows[] = {{"Sentry", "Green"}, {"MSPO", "MSPO"}, {"..\\..\\x", "Green"}, {"", "Green"}};
  for (const auto& row : rows) {
    RawPeer& other = ConnectPeer();
    const i32 before = Probe(game->m_battle).m_tanks.m_count;
    other.Send(JoinPacket("Cat", row.type));
    ASSERT_TRUE(PumpUntil([&] { return Probe(game->m_battle).m_tanks.m_count == before + 1; })) << row.type;
    EXPECT_EQ(std::string(Probe(game->m_battle).m_tanks.m_data[before]->m_model.CStr()), row.model) << row.type;
  }
}

// The lobby's frame whose countdown starts the battle shows the panel and the
// box the start put up, not the lobby it has just left.
TEST_F(HostTest, TheFrameThatStartsTheBattleShowsTheSyncBoxInsteadOfTheLobby) {
  StartHost();
  constexpr char kSyncing[] = "Syncing server, please wait...";
  testing_support::TextCapture texts;
  Frames(1);
  ASSERT_EQ(game->m_state, StateLobby);
  EXPECT_TRUE(texts.Has("Exit")) << texts.Dump();
  EXPECT_NE(texts.FindContaining("Server "), nullptr) << texts.Dump();
  EXPECT_FALSE(texts.Has(kSyncing));

  texts.Clear();
  game->m_matchState.m_turnClock = game->m_matchState.m_statTime;
  Frames(1);
  ASSERT_EQ(game->m_state, StateBattle);
  EXPECT_TRUE(texts.Has(kSyncing)) << texts.Dump();
  EXPECT_FALSE(texts.Has("Exit")) << texts.Dump();
  EXPECT_EQ(texts.FindContaining("Server "), nullptr) << texts.Dump();
}

TEST_F(HostTest, RequestsForTanksTheSenderDoesNotPlayFailAndChangeNothing) {
  StartHost(1, 1);  // the host's own player and a computer
  RawPeer& ann = ConnectPeer();
  RawPeer& bob = ConnectPeer();
  Tank* annTank = JoinPeer(ann, "Ann");
  Tank* bobTank = JoinPeer(bob, "Bob");
  ASSERT_TRUE(annTank && bobTank);
  StartBattleNow();
  const Tank* hostTank = Probe(game->m_battle).m_localTank;
  ASSERT_NE(hostTank, nullptr);
  const u16 ids[] = {static_cast<u16>(bobTank->m_id), static_cast<u16>(hostTank->m_id), 0, 99};
  const u16 requests[] = {ServerLeave, ServerFire, ServerMove, ServerBuy, ServerSell, ServerAutobuy};
  for (const u16 id : ids) {
    GiveTurn(game->m_battle.FindPlayerById(id));
    for (const u16 request : requests) {
      const i32 tanks = Probe(game->m_battle).m_tanks.m_count;
      const float credits = bobTank->m_credits;
      const u32 failed = Failed();
      SendAndSettle(ann, RequestPacket(request, id, 100.0f, 200.0f, 0.5f, 1));
      EXPECT_EQ(Failed(), failed + 1) << "id " << request << " naming tank " << id;
      EXPECT_EQ(Probe(game->m_battle).m_tanks.m_count, tanks);
      EXPECT_EQ(bobTank->m_credits, credits);
      EXPECT_EQ(bobTank->m_playState, TankInPlay);
    }
    const u32 failed = Failed();
    SendAndSettle(ann, ChatPacket(id, "I am someone else"));
    EXPECT_EQ(Failed(), failed + 1);
  }
  EXPECT_EQ(game->m_matchState.m_turnPhase, TurnAiming) << "nobody fired";
  EXPECT_TRUE(LogHas("process packet failed for packet id 103\n"));
}

TEST_F(HostTest, FireActsOnlyInTheSendersTurnAndWithAWeaponItOwns) {
  StartHost(1, 0);
  RawPeer& ann = ConnectPeer();
  Tank* tank = JoinPeer(ann, "Ann");
  ASSERT_NE(tank, nullptr);
  StartBattleNow();
  ASSERT_GT(tank->m_inventory.m_count, 0) << "everyone starts with the Shell";
  const u32 shell = tank->m_inventory.m_data[0]->id;

  // Out of turn, or during the countdown: ignored without a log line.
  Tank* computer = game->m_battle.FirstComputerTank();
  GiveTurn(computer);
  SendAndSettle(ann, RequestPacket(ServerFire, tank->m_id, 500, 250, 0, shell));
  GiveTurn(tank);
  game->m_matchState.m_turnPhase = TurnCountdown;
  SendAndSettle(ann, RequestPacket(ServerFire, tank->m_id, 500, 250, 0, shell));
  EXPECT_EQ(Failed(), 0u);
  EXPECT_FALSE(LogHas("process packet failed"));

  // A weapon it does not hold: failed.
  GiveTurn(tank);
  SendAndSettle(ann, RequestPacket(ServerFire, tank->m_id, 500, 250, 0, 2));
  EXPECT_EQ(Failed(), 1u);
  EXPECT_EQ(game->m_matchState.m_turnPhase, TurnAiming);

  // Its own turn: the countdown starts with its aim, held to the game's ranges.
  tank->m_missedTurns = 2;
  SendAndSettle(ann, RequestPacket(ServerFire, tank->m_id, 5000.0f, -90.0f, 0, shell));
  EXPECT_EQ(game->m_matchState.m_turnPhase, TurnCountdown);
  EXPECT_EQ(tank->m_power, 1000.0f);
  EXPECT_EQ(tank->m_angle, 270.0f);
  EXPECT_EQ(tank->m_missedTurns, 0);
}

TEST_F(HostTest, NonFiniteValuesFailThePacket) {
  StartHost(1, 0);
  RawPeer& ann = ConnectPeer();
  Tank* tank = JoinPeer(ann, "Ann");
  StartBattleNow();
  GiveTurn(tank);
  game->m_matchState.m_moveRange = 50.0f;
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
  const size_t offsets[] = {4, 8, 12};  // power, angle, parameter
  for (const float value : bad)
    for (const size_t offset : offsets)
      for (const u16 id : {ServerFire, ServerMove}) {
        std::vector<u8> packet = RequestPacket(id, tank->m_id, 500, 250, 0.01f, 1);
        PokeFloat(packet, offset, value);
        const u32 failed = Failed();
        SendAndSettle(ann, packet);
        EXPECT_EQ(Failed(), failed + 1) << id << " at " << offset;
      }
  EXPECT_TRUE(std::isfinite(tank->m_power) && std::isfinite(tank->m_angle));
  EXPECT_EQ(tank->m_moveTime, 0.0f);
  EXPECT_EQ(game->m_matchState.m_turnPhase, TurnAiming);
}

TEST_F(HostTest, MoveGoesAFractionOfTheLandHeldToTheRangeLeft) {
  StartHost(1, 0);
  RawPeer& ann = ConnectPeer();
  Tank* tank = JoinPeer(ann, "Ann");
  StartBattleNow();
  const float width = static_cast<float>(Probe(game->m_battle).m_landscape.Width());
  const struct {
    float range;
    float parameter;
    float expectedDistance;  // 0: no move
  } rows[] = {
      {1000.0f, 0.1f, 0.1f * width},
      {1000.0f, -0.1f, -0.1f * width},
      {16.0f, 1.0f, 16.0f},
      {16.0f, -1.0f, -16.0f},
      {0.0f, 0.1f, 0.0f},
  };
  for (const auto& row : rows) {
    GiveTurn(tank);
    tank->StopMove();
    tank->m_moveTime = 0.0f;
    game->m_matchState.m_moveRange = row.range;
    SendAndSettle(ann, RequestPacket(ServerMove, tank->m_id, 500, 250, row.parameter, 0));
    // Tanks drive at 4 pixels per game second.
    EXPECT_FLOAT_EQ(tank->m_moveTime, std::fabs(row.expectedDistance) / 4.0f) << row.range << " " << row.parameter;
    if (row.expectedDistance != 0.0f) {
      EXPECT_EQ(game->m_matchState.m_moveRange, 0.0f);
    }
  }
  EXPECT_EQ(Failed(), 0u);
}

// A peer's jet record cannot take its tank out of the world: a velocity no
// jet could reach once put it rows below the land, alive, landed and out of
// every shot's reach, buried there for good.
TEST_F(HostTest, APeersJetRecordKeepsItsTankInsideTheWorld) {
  StartHost(1, 0);
  RawPeer& ann = ConnectPeer();
  Tank* tank = JoinPeer(ann, "Ann");
  ASSERT_NE(tank, nullptr);
  StartBattleNow();
  const Battle& b = game->m_battle;
  const float w = static_cast<float>(Probe(b).m_landscape.Width());
  const float h = static_cast<float>(Probe(b).m_landscape.Height());
  const float huge = 1e30f;
  const struct {
    const char* what;
    u16 keys;
    Vec2 pos;  // x < 0: where the tank stands
    Vec2 vel;
  } rows[] = {
      {"standing on the land, the jet key up, flung down and right", 1, Vec2(-1.0f, 0.0f), Vec2(huge, huge)},
      {"standing on the land, no key, flung down", 0, Vec2(-1.0f, 0.0f), Vec2(0.0f, huge)},
      {"flung up and left", 1, Vec2(-1.0f, 0.0f), Vec2(-huge, -huge)},
      {"placed far below the land", 0, Vec2(w / 2.0f, huge), Vec2(0.0f, 0.0f)},
      {"placed far above the land, falling", 4, Vec2(huge, -huge), Vec2(0.0f, huge)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    GiveTurn(tank);
    tank->m_jetTime = 0.5f;
    UpdateRecord update;
    update.tankId = static_cast<u16>(tank->m_id);
    update.jetKeys = row.keys;
    update.angle = tank->m_angle;
    update.power = tank->m_power;
    update.pos = row.pos.x < 0.0f ? tank->m_pos : row.pos;
    update.vel = row.vel;
    std::vector<u8> packet;
    ASSERT_TRUE(EncodeUpdatePacket(update, packet));
    SendAndSettle(ann, packet);
    for (int frame = 0; frame < 60; ++frame) {
      Frames(1);
      ASSERT_TRUE(std::isfinite(tank->m_vel.x) && std::isfinite(tank->m_vel.y));
      EXPECT_LE(std::fabs(tank->m_vel.x), w);
      EXPECT_LE(std::fabs(tank->m_vel.y), h);
      ASSERT_GE(tank->m_pos.x, tank->m_bodySize.x / 2.0f);
      ASSERT_LE(tank->m_pos.x, w - tank->m_bodySize.x / 2.0f);
      ASSERT_GE(tank->m_pos.y, -h);
      ASSERT_LE(tank->m_pos.y, h) << "within the land, buried or not";
    }
  }
  EXPECT_EQ(Failed(), 0u);
}

TEST_F(HostTest, LeavingTheLobbyRemovesTheTankEverywhereAndTheHostKeepsItsOwn) {
  StartHost(1, 1);
  Tank* own = Probe(game->m_battle).m_localTank;
  ASSERT_NE(own, nullptr);
  RawPeer& ann = ConnectPeer();
  RawPeer& bob = ConnectPeer();
  Tank* annTank = JoinPeer(ann, "Ann");
  JoinPeer(bob, "Bob");
  const i32 annId = annTank->m_id;
  const i32 before = Probe(game->m_battle).m_tanks.m_count;
  SendAndSettle(ann, RequestPacket(ServerLeave, annId));
  Settle();
  EXPECT_EQ(Probe(game->m_battle).m_tanks.m_count, before - 1);
  EXPECT_EQ(game->m_battle.FindPlayerById(annId), nullptr);
  EXPECT_EQ(Probe(game->m_battle).m_localTank, own);
  const auto deleted = bob.Of(PacketDeletePlayer);
  ASSERT_EQ(deleted.size(), 1u);
  EXPECT_EQ(deleted[0].player.tankId, annId);
  EXPECT_EQ(bob.Chat().back(), "Ann exited.");
}

TEST_F(HostTest, ADropInBattlePutsTheTankAndItsTeamOut) {
  StartHost(1, 0);
  RawPeer& ann = ConnectPeer();
  RawPeer& bob = ConnectPeer();
  Tank* annTank = JoinPeer(ann, "Ann");
  JoinPeer(bob, "Bob");
  StartBattleNow();
  ann.Drop();
  ASSERT_TRUE(PumpUntil([&] { return annTank->m_playState == TankOut; }, 5000));
  EXPECT_EQ(annTank->m_life, 0.0f);
  EXPECT_EQ(annTank->m_peer, nullptr);
  Settle();
  bool told = false;
  for (const auto& p : bob.Of(PacketUpdatePlayer)) told |= p.player.tankId == annTank->m_id && p.player.state.m_playState == TankOut;
  EXPECT_TRUE(told);
  EXPECT_EQ(bob.Chat().back(), "Ann dropped.");
  // It goes at the next battle start, on every device.
  const i32 annId = annTank->m_id;
  session->DropOutTanks();
  EXPECT_EQ(game->m_battle.FindPlayerById(annId), nullptr);
  ASSERT_TRUE(PumpUntil([&] { return !bob.Of(PacketDeletePlayer).empty(); }));
  EXPECT_EQ(bob.Of(PacketDeletePlayer)[0].player.tankId, annId);
}

TEST_F(HostTest, APlayerWhoseLinkIsSilentLongerThanEnetsOwnTimeoutKeepsItsPlace) {
  StartHost(1, 0);
  const testing_support::RelayProfile clean;
  RawPeer& ann = ConnectPeer(&clean);
  RawPeer& bob = ConnectPeer();
  Tank* annTank = JoinPeer(ann, "Ann");
  JoinPeer(bob, "Bob");
  StartBattleNow();
  relay->Cut();
  // ENet's own timeouts give a silent peer up after 5 to 7 s.
  EXPECT_FALSE(PumpUntil([&] { return annTank->m_playState == TankOut || annTank->m_peer == nullptr; }, 9000));
  relay->Restore();
  SendAndSettle(ann, ChatPacket(annTank->m_id, "back"));
  ASSERT_TRUE(PumpUntil([&] { return !bob.Chat().empty() && bob.Chat().back() == "Ann: back"; }));
  for (const std::string& line : bob.Chat()) EXPECT_NE(line, "Ann dropped.");
  EXPECT_EQ(annTank->m_playState, TankInPlay);
  EXPECT_EQ(session->CountConnectedPeers(), 2);
}

TEST_F(HostTest, ALateJoinerReceivesTheWholeBattleInOrder) {
  StartHost(1, 0);
  RawPeer& ann = ConnectPeer();
  JoinPeer(ann, "Ann");
  StartBattleNow();
  Crate crate;
  crate.id = 77;
  crate.type = CrateCredits;
  crate.value = 50;
  Probe(game->m_battle).m_crates.Add(crate);
  RawPeer& late = ConnectPeer();
  // What the host sends everyone while the late one is still joining
  // reaches only those who joined: the late one would not know the tanks.
  const size_t annHad = ann.received.size();
  session->SendPlayer(Probe(game->m_battle).m_tanks.m_data[0], PacketUpdatePlayer, false, nullptr);
  session->SendMatchState(nullptr);
  Settle();
  EXPECT_EQ(ann.received.size(), annHad + 2);
  EXPECT_TRUE(late.received.empty());
  Tank* tank = JoinPeer(late, "Late");
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(tank->m_playState, TankWaiting);
  Settle(200);
  std::vector<u16> ids = late.Ids();
  ids.erase(std::remove(ids.begin(), ids.end(), static_cast<u16>(ServerChat)), ids.end());
  const i32 n = Probe(game->m_battle).m_tanks.m_count;
  std::vector<u16> expected(static_cast<size_t>(n) + 1, static_cast<u16>(PacketInitPlayer));
  for (u16 id : {PacketUpdateSettings, PacketInitLandscape, PacketUpdateSettings, PacketStartGame, PacketUpdateSettings})
    expected.push_back(id);
  for (i32 i = 0; i < n; ++i) expected.push_back(PacketUpdatePlayer);
  expected.push_back(PacketCreateItem);
  ASSERT_GE(ids.size(), expected.size());
  EXPECT_EQ(std::vector<u16>(ids.begin(), ids.begin() + expected.size()), expected);
  EXPECT_EQ(late.Of(PacketCreateItem).at(0).item.crateId, 77);
}

// Every turn the host sends the land's changed span, an empty one when its
// land did not change: a client's land may have, and goes back to the host's.
TEST_F(HostTest, EveryTurnSendsTheLandSpanAlsoWhenNothingChanged) {
  StartHost(1, 0);
  RawPeer& ann = ConnectPeer();
  JoinPeer(ann, "Ann");
  StartBattleNow();
  Battle& b = game->m_battle;
  const size_t had = ann.Of(PacketUpdateLandscape).size();
  b.ExplodeAt(Probe(b).m_landscape.Width() / 2, Probe(b).m_landscape.m_tops.m_data[Probe(b).m_landscape.Width() / 2], 10.0f, 0.0f, 0.0f,
              true);
  Probe(b).m_landscape.ClearFalling();
  b.PostLandSpan();
  b.PostLandSpan();
  session->SendBattleEvents();
  Settle();
  const auto spans = ann.Of(PacketUpdateLandscape);
  ASSERT_EQ(spans.size(), had + 2);
  EXPECT_LT(spans[had].landscape.first, spans[had].landscape.end) << "the crater's columns";
  EXPECT_EQ(spans[had + 1].landscape.first, spans[had + 1].landscape.end) << "nothing changed since";
}

TEST_F(HostTest, ChatFromAPeerIsRelayedWithItsNameAndNeverRunsCommands) {
  StartHost(1, 1);
  Probe(game->m_battle).m_localTank->m_name = String("Host");
  RawPeer& ann = ConnectPeer();
  RawPeer& bob = ConnectPeer();
  Tank* annTank = JoinPeer(ann, "Ann");
  Tank* bobTank = JoinPeer(bob, "Bob");
  const float statTime = game->m_matchState.m_statTime;
  const String password("secret");
  game->m_password = password;
  for (const char* text : {"hello", "%n%s%x", "kick Bob", "restart", "password x", "stattime 5", "port 1"}) {
    SendAndSettle(ann, ChatPacket(annTank->m_id, text));
    ASSERT_TRUE(PumpUntil([&] { return !bob.Chat().empty() && bob.Chat().back() == std::string("Ann: ") + text; }))
        << text;
    EXPECT_EQ(ChatLog().back(), std::string("Ann: ") + text);
  }
  EXPECT_EQ(bobTank->m_playState, TankWaiting);
  EXPECT_EQ(game->m_matchState.m_statTime, statTime);
  EXPECT_TRUE(game->m_password.Equals(password));
  EXPECT_EQ(game->m_port, port);
  // A tab or a byte above 126 arrives as a blank.
  SendAndSettle(ann, ChatPacket(annTank->m_id, "a\tb\xC8" "c"));
  EXPECT_TRUE(PumpUntil([&] { return bob.Chat().back() == "Ann: a b c"; }));
}

// Connections that never join cannot hold the host's slots: each is dropped
// a few seconds after it connected, and while they hold every slot of "Max
// Players" the spare one still lets a newcomer hear why it is refused.
TEST_F(HostTest, IdleConnectionsAreDroppedAndASpareSlotCarriesTheRefusal) {
  StartHost(1, 1, 3);  // the host's player and a computer: room for one client
  std::vector<RawPeer*> idle;
  for (int i = 0; i < 3; ++i) idle.push_back(&ConnectPeer());
  RawPeer& late = ConnectPeer();
  EXPECT_TRUE(PumpUntil([&] { return late.Disconnected(); })) << "the spare slot's connection is let go";
  EXPECT_EQ(late.Chat(), std::vector<std::string>{"Error:  Server is full."});
  EXPECT_EQ(late.Ids().back(), PacketServerKick);

  plat::AdvanceFakeClock((NetworkSession::kJoinWaitMs - 100) * 1000000ull);
  Settle();
  for (RawPeer* peer : idle) EXPECT_FALSE(peer->Disconnected()) << "still within its time to join";
  plat::AdvanceFakeClock(200 * 1000000ull);
  EXPECT_TRUE(PumpUntil([&] {
    return std::all_of(idle.begin(), idle.end(), [](RawPeer* p) { return p->Disconnected(); });
  }));
  const std::string log = LogSoFar();
  size_t dropped = 0;
  for (size_t at = log.find("sent no join within 5 s; dropped."); at != std::string::npos;
       at = log.find("sent no join within 5 s; dropped.", at + 1))
    ++dropped;
  EXPECT_EQ(dropped, 3u) << log;

  // The slots are free again: a player joins, and stays however long it idles.
  RawPeer& ann = ConnectPeer();
  ASSERT_NE(JoinPeer(ann, "Ann"), nullptr);
  plat::AdvanceFakeClock(60000 * 1000000ull);
  Settle();
  EXPECT_FALSE(ann.Disconnected());
  EXPECT_NE(TankNamed("Ann"), nullptr);
}

// A connection that keeps sending what the host refuses has its first
// refusals logged, then their count once: it cannot fill the log.
TEST_F(HostTest, RefusalsOfOneConnectionAreLoggedUpToALimit) {
  StartHost();
  RawPeer& peer = ConnectPeer();
  const u32 total = NetworkSession::kRefusalsLogged + 15;
  std::vector<u8> bad = Packet(ServerReady);
  bad[0] ^= 0xFF;  // no magic
  for (u32 i = 0; i < total; ++i) peer.Send(bad);
  EXPECT_TRUE(PumpUntil([&] { return Failed() >= total; }));
  const std::string log = LogSoFar();
  size_t logged = 0;
  const std::string line = "process packet failed";
  for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++logged;
  EXPECT_EQ(logged, NetworkSession::kRefusalsLogged);
  EXPECT_NE(log.find("20 packets refused on this connection; further refusals are not logged."), std::string::npos);
}

// A peer's aim updates reach the others at the rate the game sends them,
// with a burst; a flood beyond it is dropped and logged once, and no update
// goes back to the peer that sent it.
TEST_F(HostTest, AimUpdatesAreHeldToEachPeersRateAndNeverEchoed) {
  StartHost(1, 1);
  RawPeer& ann = ConnectPeer();
  RawPeer& bob = ConnectPeer();
  Tank* annTank = JoinPeer(ann, "Ann");
  ASSERT_NE(JoinPeer(bob, "Bob"), nullptr);
  const auto aim = [&](float angle) {
    UpdateRecord r;
    r.tankId = static_cast<u16>(annTank->m_id);
    r.power = 400.0f;
    r.angle = angle;
    std::vector<u8> out;
    EncodeUpdatePacket(r, out);
    return out;
  };
  const auto annUpdates = [&](const RawPeer& to) {
    size_t n = 0;
    for (const ReceivedPacket& p : to.Of(ServerUpdate)) n += p.update.tankId == annTank->m_id;
    return n;
  };
  const u32 flood = 300;
  const u32 before = session->m_packetsHandled;
  for (u32 i = 0; i < flood; ++i) ann.Send(aim(static_cast<float>(i % 180)));
  ASSERT_TRUE(PumpUntil([&] { return session->m_packetsHandled >= before + flood; }, 20000));
  Settle(200);
  EXPECT_EQ(annUpdates(bob), NetworkSession::kAimBurst);
  EXPECT_EQ(annUpdates(ann), 0u) << "the sender knows its own aim";
  EXPECT_EQ(session->m_aimUpdatesDropped, flood - NetworkSession::kAimBurst);
  const std::string once = "Aim updates from Ann come too fast; they are dropped until they slow down.";
  const std::string log = LogSoFar();
  ASSERT_NE(log.find(once), std::string::npos) << log;
  EXPECT_EQ(log.find(once, log.find(once) + 1), std::string::npos) << "logged once a flood";

  // One period later the next update goes through, and the log counts what went.
  plat::AdvanceFakeClock(NetworkSession::kAimUpdateMs * 1000000ull);
  SendAndSettle(ann, aim(45.0f));
  EXPECT_TRUE(PumpUntil([&] { return annUpdates(bob) == NetworkSession::kAimBurst + 1; }));
  EXPECT_EQ(annUpdates(ann), 0u);
  EXPECT_TRUE(LogHas(std::to_string(flood - NetworkSession::kAimBurst) + " aim updates from Ann were dropped."));
}

}  // namespace
