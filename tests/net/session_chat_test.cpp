// Chat, the settings console, the host's admin commands and the lobby's
// countdown, on an in-process host with raw clients.
#include <algorithm>
#include <string>

#include "battle/battle_probe.h"
#include "net/session_fixture.h"

namespace {

using session_test::RawPeer;
using session_test::RequestPacket;
using session_test::SessionTest;

// An empty subclass so these tests are grouped under their own name.
class LobbyTest : public SessionTest {};

// A port that is not a number gets no reply. Passwords are echoed as one '*' per stored character:
// 'secret' gives 6. A 19-character password is stored as its first 15, so it shows 15.
TEST_F(LobbyTest, ConsoleCommandsSetAndShowThePlayersOwnSettings) {
  StartHost(1, 1);
  // Commands only act on lines sent as the local player's tank id.
  const i32 me = Probe(game->m_battle).m_localTank->m_id;
  const struct {
    const char* text;
    const char* reply;  // null: no reply
  } rows[] = {
      {"port abc", nullptr},
      {"port 25000", "set port to 25000"},
      {"port", "var port = 25000"},
      {"password secret", "set password to ******"},
      {"password", "var password = ******"},
      {"password 0123456789abcdefXYZ", "set password to ***************"},
      {"servername Max's place", "set servername to Max's place"},
      {"servername", "var servername = Max's place"},
      {"stattime", "var stattime = 10"},
      {"shottime", "var shottime = 20"},
      {"startdelay", "var startdelay = 3"},
      {"turns", "var turns = 3"},
      {"netrate", "var netrate = 0"},
      {"help", "Commands: kick, stattime, shottime, turns, port, password, servername, netrate"},
      {"?", "Commands: kick, stattime, shottime, turns, port, password, servername, netrate"},
  };
  for (const auto& row : rows) {
    const i32 lines = game->m_chatLog.Count();
    game->SendChat(row.text, me);
    if (row.reply) {
      ASSERT_EQ(game->m_chatLog.Count(), lines + 1) << row.text;
      EXPECT_EQ(ChatLog().back(), row.reply);
    } else {
      EXPECT_EQ(game->m_chatLog.Count(), lines) << row.text;
    }
  }
  EXPECT_EQ(game->m_port, 25000);
  EXPECT_STREQ(game->m_password.CStr(), "0123456789abcde") << "the join record carries 15";
  // The password's text must never reach the log, only its masked form.
  EXPECT_FALSE(LogHas("secret"));
}

TEST_F(LobbyTest, OnlyTheLocalPlayersOwnLinesRunCommands) {
  // (host has its own player, who sends) -> does the command act?
  const struct {
    int humans;
    bool fromOwnPlayer;  // false: a client's line relayed by the host
    // A command acts only when the line is the local player's own, with or without a human on the
    // host. Lines relayed from a client never act.
    bool acts;
  } rows[] = {{1, true, true}, {0, true, true}, {1, false, false}, {0, false, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.humans << " " << row.fromOwnPlayer);
    StartHost(1, row.humans);
    RawPeer& ann = ConnectPeer();
    RawPeer& bob = ConnectPeer();
    Tank* annTank = JoinPeer(ann, "Ann");
    Tank* bobTank = JoinPeer(bob, "Bob");
    const float statTime = game->m_matchState.m_statTime;
    for (const char* text : {"kick Bob", "stattime 5", "password x"}) {
      // With no local tank, id 0 is sent, and the command still acts when fromOwnPlayer is true.
      if (row.fromOwnPlayer)
        game->SendChat(text, Probe(game->m_battle).m_localTank ? Probe(game->m_battle).m_localTank->m_id : 0);
      else
        SendAndSettle(ann, session_test::ChatPacket(annTank->m_id, text));
      Settle();
    }
    EXPECT_EQ(bobTank->m_playState == TankOut, row.acts);
    // stattime 5 is stored as 50, ten times the number typed.
    EXPECT_EQ(game->m_matchState.m_statTime == 50.0f, row.acts);
    EXPECT_EQ(game->m_password.Equals("x"), row.acts);
    if (row.acts) {
      const auto chat = bob.Chat();
      EXPECT_NE(std::find(chat.begin(), chat.end(), "admin kicked Bob"), chat.end());
      EXPECT_NE(std::find(chat.begin(), chat.end(), "admin set stat time to 5"), chat.end());
    } else {
      EXPECT_EQ(game->m_matchState.m_statTime, statTime);
      // A command line from a client goes out to the others as plain chat, prefixed with the
      // sender's name.
      EXPECT_EQ(bob.Chat().back(), "Ann: password x") << "relayed as chat";
    }
    // Tearing down and setting up again gives each row a fresh host and fresh peers.
    TearDown();
    SetUp();
  }
}

TEST_F(LobbyTest, NumbersOutsideTheirRangeAreRefusedWithTheRange) {
  StartHost(1, 1);
  RawPeer& bob = ConnectPeer();
  JoinPeer(bob, "Bob");
  const i32 me = Probe(game->m_battle).m_localTank->m_id;
  const MatchState before = game->m_matchState;
  const float startDelay = game->m_startDelay;
  const float netRate = game->m_netRate;
  const i32 turns = game->m_maxMissedTurns;
  const i32 port = game->m_port;
  const struct {
    const char* text;
    const char* reply;
  } rows[] = {
      {"stattime nan", "stattime must be from 0 to 100000"},
      {"stattime inf", "stattime must be from 0 to 100000"},
      {"stattime -1", "stattime must be from 0 to 100000"},
      {"stattime 100001", "stattime must be from 0 to 100000"},
      {"shottime infinity", "shottime must be from 0 to 100000"},
      {"shottime -nan", "shottime must be from 0 to 100000"},
      {"startdelay nan", "startdelay must be from 0 to 3600"},
      {"startdelay 3601", "startdelay must be from 0 to 3600"},
      {"netrate inf", "netrate must be from 0 to 1000"},
      {"netrate -5", "netrate must be from 0 to 1000"},
      {"turns -1", "turns must be from 0 to 1000"},
      {"turns 99999999999", "turns must be from 0 to 1000"},
      {"port 0", "port must be from 1 to 65535"},
      {"port 70000", "port must be from 1 to 65535"},
      {"stattime x", nullptr},  // no number: nothing happens, as before
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    const i32 lines = game->m_chatLog.Count();
    game->SendChat(row.text, me);
    if (row.reply) {
      ASSERT_EQ(game->m_chatLog.Count(), lines + 1);
      EXPECT_EQ(ChatLog().back(), row.reply);
    } else {
      EXPECT_EQ(game->m_chatLog.Count(), lines);
    }
  }
  EXPECT_EQ(game->m_matchState.m_statTime, before.m_statTime);
  EXPECT_EQ(game->m_matchState.m_shotTime, before.m_shotTime);
  EXPECT_EQ(game->m_startDelay, startDelay);
  EXPECT_EQ(game->m_netRate, netRate);
  EXPECT_EQ(game->m_maxMissedTurns, turns);
  EXPECT_EQ(game->m_port, port);
  Settle();
  // No refused value may be announced to the clients as an admin change.
  for (const std::string& line : bob.Chat()) EXPECT_EQ(line.find("admin set"), std::string::npos) << line;

  // The ends of the ranges are taken, and the lobby still counts down.
  for (const char* text : {"stattime 0", "shottime 100000", "startdelay 0", "netrate 1000", "turns 0", "port 65535"})
    game->SendChat(text, me);
  EXPECT_EQ(game->m_matchState.m_statTime, 0.0f);
  // Times are stored at ten times the typed number: shottime 100000 becomes 1.0e6, and stattime 0
  // stays 0.
  EXPECT_EQ(game->m_matchState.m_shotTime, 1.0e6f);
  EXPECT_EQ(game->m_maxMissedTurns, 0);
  EXPECT_EQ(game->m_port, 65535);
  // With stat time 0 and net rate 0, the countdown ends within two frames and the battle starts.
  game->m_netRate = 0.0f;
  Frames(2);
  EXPECT_EQ(game->m_state, StateBattle);
}

TEST_F(LobbyTest, HostChatCarriesItsNameAndSystemLinesNone) {
  StartHost(1, 1);
  Probe(game->m_battle).m_localTank->m_name = String("Ann");
  RawPeer& bob = ConnectPeer();
  JoinPeer(bob, "Bob");
  game->SendChat("hello", Probe(game->m_battle).m_localTank->m_id);
  ASSERT_TRUE(PumpUntil([&] { return bob.Chat().back() == "Ann: hello"; }));
  EXPECT_EQ(ChatLog().back(), "Ann: hello");
  // A system broadcast goes out as sent, with no name prefix and with sender id 0. Format
  // characters are not expanded.
  session->BroadcastMessage("%s%n");
  ASSERT_TRUE(PumpUntil([&] { return bob.Chat().back() == "%s%n"; }));
  EXPECT_EQ(bob.Of(ServerChat).back().chat.senderId, 0);
}

TEST_F(LobbyTest, CountdownWaitsTheStatTimeAtTheUpdateScaleThenStarts) {
  StartHost(1, 1);
  RawPeer& bob = ConnectPeer();
  JoinPeer(bob, "Bob");
  // The wait is stat time over update scale: 100 / 8 = 12.5 s, and 12.5 × 30 = 375 frames.
  game->m_matchState.m_statTime = 100.0f;
  game->m_matchState.m_updateScale = 8.0f;
  game->m_matchState.m_turnClock = 0.0f;
  // 12.5 seconds of frames of 1/30 s: the battle starts in the 375th or 376th.
  int frames = 0;
  while (game->m_state == StateLobby && frames < 500) {
    ++frames;
    // One thirtieth of a second in nanoseconds per frame, so the count of frames measures the
    // wait.
    plat::AdvanceFakeClock(1000000000ull / 30);
    game->UpdateFrame();
  }
  EXPECT_EQ(game->m_state, StateBattle);
  EXPECT_NEAR(frames, 375, 2);
  Settle();
  const auto chat = bob.Chat();
  // The ten-second notice is sent exactly once during the countdown.
  EXPECT_EQ(std::count(chat.begin(), chat.end(), "Starting game in 10 seconds."), 1);
  // Everyone was told: land, tanks, then the start.
  EXPECT_FALSE(bob.Of(PacketInitLandscape).empty());
  EXPECT_FALSE(bob.Of(PacketStartGame).empty());
  for (i32 i = 0; i < Probe(game->m_battle).m_tanks.m_count; ++i)
    EXPECT_EQ(Probe(game->m_battle).m_tanks.m_data[i]->m_playState, TankInPlay);
}

TEST_F(LobbyTest, ALeaveBelowTheMinimumStopsTheClock) {
  StartHost(0, 1);
  game->m_matchState.m_matchMinPlayers = 2;
  RawPeer& bob = ConnectPeer();
  Tank* bobTank = JoinPeer(bob, "Bob");
  Frames(10);
  // With two players the minimum is met, so the clock has run.
  EXPECT_GT(game->m_matchState.m_turnClock, 0.0f);
  SendAndSettle(bob, RequestPacket(ServerLeave, bobTank->m_id));
  Frames(1);
  // Bob's leave drops the count to one, below the minimum of 2, and the clock goes back to 0.
  EXPECT_EQ(game->m_matchState.m_turnClock, 0.0f);
  EXPECT_EQ(Probe(game->m_battle).m_tanks.m_count, 1);
}

TEST_F(LobbyTest, TooFewPlayersInPlayFallBackToTheLobby) {
  StartHost(1, 1);
  RawPeer& bob = ConnectPeer();
  JoinPeer(bob, "Bob");
  game->m_minPlayers = 4;
  for (i32 i = 0; i < Probe(game->m_battle).m_tanks.m_count; ++i) Probe(game->m_battle).m_tanks.m_data[i]->m_playState = TankInPlay;
  // With fewer tanks than m_minPlayers in play, the battle does not start. The host stays in the
  // lobby, tells the clients why, and sends them the pre-game packet.
  EXPECT_FALSE(session->StartBattle());
  EXPECT_EQ(game->m_state, StateLobby);
  Settle();
  EXPECT_EQ(bob.Chat().back(), "4 players required for a game.");
  EXPECT_FALSE(bob.Of(PacketStartPreGame).empty());
  // Nobody in play yet: the count of one is said as one.
  game->m_minPlayers = 1;
  // With every tank waiting, a minimum of 1 is still not met, and the message uses the singular
  // "player".
  for (i32 i = 0; i < Probe(game->m_battle).m_tanks.m_count; ++i) Probe(game->m_battle).m_tanks.m_data[i]->m_playState = TankWaiting;
  EXPECT_FALSE(session->StartBattle());
  Settle();
  EXPECT_EQ(bob.Chat().back(), "1 player required for a game.");
}

// A peer that floods the chat has its lines dropped past a burst and then
// one line each half second, logged once a flood; another peer's chat goes
// on, and the host and the clients keep a bounded chat history.
TEST_F(LobbyTest, AChatFloodIsHeldToEachPeersRateAndLoggedOnce) {
  StartHost(1, 1);
  RawPeer& ann = ConnectPeer();
  RawPeer& bob = ConnectPeer();
  Tank* annTank = JoinPeer(ann, "Ann");
  Tank* bobTank = JoinPeer(bob, "Bob");
  // Far more lines than kChatBurst, so most of them must be dropped.
  const u32 flood = 600;
  const u32 before = session->m_packetsHandled;
  for (u32 i = 0; i < flood; ++i)
    ann.Send(session_test::ChatPacket(annTank->m_id, ("flood " + std::to_string(i)).c_str()));
  // Waits until the host has handled all 600 packets, so the counts below are final. The long
  // timeout allows for the flood.
  ASSERT_TRUE(PumpUntil([&] { return session->m_packetsHandled >= before + flood; }, 20000));
  SendAndSettle(bob, session_test::ChatPacket(bobTank->m_id, "still heard"));
  Settle(200);

  const auto annLines = [](const std::vector<std::string>& lines) {
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.rfind("Ann: flood", 0) == 0; });
  };
  // Only the first kChatBurst lines pass, both to the other client and to the host's own chat log.
  EXPECT_EQ(annLines(bob.Chat()), static_cast<long>(NetworkSession::kChatBurst));
  EXPECT_EQ(annLines(ChatLog()), static_cast<long>(NetworkSession::kChatBurst));
  EXPECT_EQ(bob.Chat().back(), "Bob: still heard") << "another peer's chat is not held up";
  // Every line past the burst is counted as dropped: 600 - kChatBurst.
  EXPECT_EQ(session->m_chatLinesDropped, flood - NetworkSession::kChatBurst);
  const std::string once = "Chat from Ann comes too fast; lines are dropped until it slows down.";
  const std::string log = LogSoFar();
  ASSERT_NE(log.find(once), std::string::npos) << log;
  // The second search starts just past the first match, so any repeat of the notice would be
  // found.
  EXPECT_EQ(log.find(once, log.find(once) + 1), std::string::npos) << "logged once a flood";

  // Half a second later Ann may speak again; the log counts what went.
  plat::AdvanceFakeClock(NetworkSession::kChatLineMs * 1000000ull);
  SendAndSettle(ann, session_test::ChatPacket(annTank->m_id, "calm now"));
  EXPECT_TRUE(PumpUntil([&] { return bob.Chat().back() == "Ann: calm now"; }));
  // When the flood ends, the log reports how many lines were dropped during it.
  EXPECT_TRUE(LogHas(std::to_string(flood - NetworkSession::kChatBurst) + " chat lines from Ann were dropped."));
}

}  // namespace
