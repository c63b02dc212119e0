// End to end over loopback with real processes: the master server, a host
// that is the game program itself, and a client (this test's game object)
// that finds the host in the master's list and joins it from the server
// browser. One client chats in the lobby and leaves. Another, on the built
// data and driven by input events alone, goes from the main menu through
// the browser and the lobby, plays a war of one battle against the host's
// computer player to its end, sees the result the host announced, leaves
// from the lobby and quits. Then the host quits and its entry is gone.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "battle/tank.h"
#include "game/control_actions.h"
#include "game/screen_fixture.h"
#include "net/master_fixture.h"
#include "net/master_server_client.h"
#include "net/session_fixture.h"
#include "screens/server_browser_screen.h"
#include "support/war_record.h"
#include "battle/battle_probe.h"

namespace {

namespace fs = std::filesystem;
using master_test::MasterProcess;
using Clock = std::chrono::steady_clock;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// What a sanitizer writes when it finds something, in any program's output.
bool HasSanitizerReport(const std::string& output) {
  for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                           "SUMMARY: UndefinedBehaviorSanitizer"})
    if (output.find(mark) != std::string::npos) return true;
  return false;
}

// The winner a host announced ("<name> has won." on a line of its own,
// perhaps after the log's time stamp), or "".
std::string WinnerIn(const std::string& log) {
  const size_t end = log.find(" has won.");
  if (end == std::string::npos) return "";
  const size_t lineStart = log.rfind('\n', end);
  const std::string line = log.substr(lineStart == std::string::npos ? 0 : lineStart + 1,
                                      end - (lineStart == std::string::npos ? 0 : lineStart + 1));
  const size_t stamp = line.rfind("  ");
  return stamp == std::string::npos ? line : line.substr(stamp + 2);
}

// The game program hosting on a port of its own, in a folder of its own
// beside the built data, announcing itself to the master server.
class HostProgram {
 public:
  ~HostProgram() { Stop(); }

  void Start(const std::string& parent, const std::string& masterUrl, const std::string& arguments) {
    const fs::path dir = fs::path(parent) / "host";
    fs::create_directories(dir);
    for (const char* from : {BG_DATA_PAK, BG_MUSIC_DIR})
      fs::create_symlink(from, dir / fs::path(from).filename());
    fs::create_symlink(fs::path(GX_LIBRARY_DIR) / "libgx.so", dir / "libgx.so");
    folder = dir.string();
    port = session_test::NextPort();
    const std::string command = "cd '" + folder + "' && PLAT_PROGRAM_DIR='" + folder +
                                "' PLAT_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
                                "PLAT_SCREEN_SIZE=640x480 PLAT_INSTANCE_NS=end-to-end-" +
                                std::to_string(::getpid()) + " BARROWGUN_MASTER_URL='" + masterUrl + "' exec '" +
                                BARROWGUN_PATH "' --host " + std::to_string(port) + " " + arguments + " >'" + folder +
                                "/output.txt' 2>&1";
    pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  // Ends the host as the desktop does (SIGTERM: its own quit path); its
  // exit status, or -1 (killed when it did not end within half a minute).
  int Stop() {
    if (pid <= 0) return -1;
    ::kill(pid, SIGTERM);
    int status = 0;
    const auto end = Clock::now() + std::chrono::seconds(30);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (Clock::now() > end) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        pid = 0;
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Log() const { return ReadText(folder + "/log.txt") + ReadText(folder + "/output.txt"); }

  std::string folder;
  u16 port = 0;
  pid_t pid = 0;
};

// A test's game (Base: the session fixture or the screen fixture, with a
// session) against the master server and a host program.
template <class Base>
class EndToEnd : public Base {
 protected:
  void TearDown() override {
    host.Stop();
    if (this->game) this->game->m_master = nullptr;
    if (this->session) this->session->m_master = nullptr;
    client.reset();
    Base::TearDown();
  }

  void StartHost(const std::string& arguments) { host.Start(this->dir.Host(), master.Url(), arguments); }
  // The game's master-server client, as the program's entry point makes it.
  void ConnectMaster() {
    this->game->m_masterUrl = String(master.Url().c_str());
    client = std::make_unique<MasterServerClient>(this->game->Parts(), this->session.get());
    this->session->m_master = client.get();
    this->game->m_master = client.get();
  }
  // The host's entry in the game's list, or -1.
  i32 HostEntry() const {
    for (i32 i = 0; i < this->game->m_serverList.m_count; ++i)
      if (this->game->m_serverList.m_data[i].port == host.port) return i;
    return -1;
  }
  // True once the host has announced its game to the master as waiting in
  // its lobby.
  bool HostAnnouncedLobby() const {
    for (const std::string& line : master.Requests())
      if (line.rfind("GET /master?Action=Update&", 0) == 0 &&
          line.find("&Port=" + std::to_string(host.port) + "&") != std::string::npos &&
          line.find("&State=" + std::to_string(StateLobby) + "&") != std::string::npos)
        return true;
    return false;
  }
  bool MasterHeard(const std::string& requestLine) const {
    for (const std::string& line : master.Requests())
      if (line == requestLine) return true;
    return false;
  }

  MasterProcess master;
  HostProgram host;
  std::unique_ptr<MasterServerClient> client;
};

// ---- The chat: the session fixture's client ----

using EndToEndTest = EndToEnd<session_test::SessionTest>;

TEST_F(EndToEndTest, AClientFindsAHostJoinsChatsAndTheHostIsRemovedWhenItQuits) {
  ASSERT_TRUE(master.Start(dir.Host("requests.log")));
  StartHost("--computers 1");

  StartGame();
  game->m_roster.m_names.m_data[0] = String("Ann");
  ConnectMaster();

  // The host announces itself once its content is in.
  const auto end = Clock::now() + std::chrono::seconds(90);
  while (HostEntry() < 0 && Clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    game->m_master->ListServers();
    ASSERT_TRUE(master_test::Answered(*client));
  }
  ASSERT_GE(HostEntry(), 0) << host.Log();
  const ServerListEntry entry = game->m_serverList.m_data[HostEntry()];
  EXPECT_STREQ(entry.hostAddress.CStr(), "127.0.0.1");
  const std::string name = entry.name.CStr();
  EXPECT_GE(name.size(), 8u);
  EXPECT_EQ(name.substr(name.size() - 8), "s Server") << name;

  // The browser: the host's row, double-tapped.
  game->SetState(StateServerBrowser);
  auto& browser = static_cast<ServerBrowserScreen&>(game->ScreenFor(StateServerBrowser));
  browser.m_table.page = HostEntry() / std::max(1, browser.m_table.rowsPerPage);
  Frames(1);
  const PagedTable& table = browser.m_table;
  const i32 row = HostEntry() - table.page * table.rowsPerPage;
  ASSERT_TRUE(browser.Tap(game->m_screenWidth / 2, table.topY + row * table.rowHeight + 1, true));
  ASSERT_EQ(game->m_state, StateLoading) << LogSoFar();
  Frames(2);
  ASSERT_EQ(game->m_state, StateLobby);
  // The host's computer player and this one; the host's news of each may
  // come in separate packets, so wait for both.
  EXPECT_TRUE(PumpUntil([&] { return Probe(game->m_battle).m_localTank != nullptr && Probe(game->m_battle).m_tanks.m_count >= 2; },
                        20000))
      << "tanks: " << Probe(game->m_battle).m_tanks.m_count << "\n"
      << LogSoFar();
  ASSERT_NE(Probe(game->m_battle).m_localTank, nullptr);

  // Chat goes through the host and comes back with the sender's name.
  game->SendChat("hello from Ann", Probe(game->m_battle).m_localTank->m_id);
  EXPECT_TRUE(PumpUntil(
      [&] {
        for (const std::string& line : ChatLog())
          if (line.find(": hello from Ann") != std::string::npos) return true;
        return false;
      },
      20000))
      << LogSoFar();

  // Leaving: the client logs out of the master.
  game->SetState(StateMainMenu);
  ASSERT_TRUE(master_test::Answered(*client));
  EXPECT_TRUE(MasterHeard("GET /master?Action=Logout HTTP/1.1"));

  // The host quits: its entry goes.
  EXPECT_EQ(host.Stop(), 0) << host.Log();
  EXPECT_TRUE(MasterHeard("GET /master?Action=Remove&Port=" + std::to_string(host.port) + " HTTP/1.1"));
  game->m_master->ListServers();
  ASSERT_TRUE(master_test::Answered(*client));
  EXPECT_EQ(HostEntry(), -1);
}

// ---- A war over the network, played by input events ----

// The screen fixture's game with a network session, as the program's entry
// point gives it one.
class NetworkScreenTest : public screen_fixture::ScreenTest {
 protected:
  void TearDown() override {
    if (game) game->m_network = nullptr;
    session.reset();
    ScreenTest::TearDown();
  }
  bool StartSession() {
    session = std::make_unique<NetworkSession>(game->Parts());
    game->m_network = session.get();
    return session->InitEnet();
  }

  std::unique_ptr<NetworkSession> session;
};

// The hero tables a program's settings.dat holds, as names to scores.
struct HeroTables {
  std::map<std::string, i32> scores;
  std::map<std::string, i32> kills;
};

// Reads settings.dat as the game reads it; false when it does not read.
bool ReadHeroTables(const std::string& path, HeroTables& out, u32& battlesPlayed) {
  testing_support::WarRecord record;
  if (!testing_support::ReadWarRecord(ReadText(path), record)) return false;
  for (const auto& [name, score] : record.scores) out.scores[name] = score;
  for (const auto& [name, kills] : record.kills) out.kills[name] = kills;
  battlesPlayed = record.battlesPlayed;
  return true;
}

class NetworkPlayThroughTest : public EndToEnd<NetworkScreenTest> {
 protected:
  using Captured = testing_support::CapturedText;

  // One frame of 1/30 s on the game's clock after a short real wait, so
  // that the host, which runs on real time, goes on too; the texts are
  // those of this frame. The states passed are noted.
  void NetFrame() {
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
    texts.Clear();
    Frame();
    if (states.empty() || states.back() != game->m_state) states.push_back(game->m_state);
  }
  // Frames until the condition holds or `seconds` of real time went by.
  bool FramesUntil(const std::function<bool()>& done, int seconds) {
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
      NetFrame();
      if (done()) return true;
    }
    return false;
  }
  // A tap on a text the last frame drew (the middle of its line, a little
  // inside its anchor).
  void TapText(const std::string& label) {
    const Captured* drawn = texts.Find(label);
    ASSERT_NE(drawn, nullptr) << label << " was not drawn:\n" << texts.Dump();
    const int x = (drawn->flags & TextCenter) ? drawn->x : (drawn->flags & TextRight) ? drawn->x - 2 : drawn->x + 2;
    Tap(x, drawn->y + drawn->font->GetLineHeight() / 2);
  }
  // A tap on a menu entry: the menu's rows span the screen.
  void TapMenuEntry(const std::string& label) {
    const Captured* drawn = texts.Find(label);
    ASSERT_NE(drawn, nullptr) << label << " was not drawn:\n" << texts.Dump();
    Tap(game->m_screenWidth / 2, drawn->y + drawn->font->GetLineHeight() / 2);
  }
  // From the main menu to the server browser by taps: Settings, Network
  // Game, Join Game.
  void OpenServerBrowser() {
    TapMenuEntry("Settings");
    NetFrame();
    TapMenuEntry("Network Game");
    NetFrame();
    TapMenuEntry("Join Game");
    ASSERT_EQ(game->m_state, StateServerBrowser);
  }
  // A run of `presses` key-downs (a held key), then the key-up.
  void HoldKey(i32 key, int presses) {
    for (int i = 0; i < presses; ++i) KeyDown(key);
    KeyUp(key);
  }

  // The player's turn: the target is the first living tank of another team;
  // the aim that hits it, as the battle's own search finds it, is dialled in
  // with the aim keys (runs of ten presses while far, then single presses),
  // and the fire key shoots. False when there was nothing to aim at.
  bool PlayTurn(Tank& tank) {
    Battle& battle = game->m_battle;
    Tank* target = nullptr;
    for (i32 i = 0; !target && i < Probe(battle).m_tanks.m_count; ++i) {
      Tank* other = Probe(battle).m_tanks.m_data[i];
      if (other->m_team != tank.m_team && !other->m_dead && other->m_playState == TankInPlay) target = other;
    }
    if (!target) return false;
    const float angle = tank.m_angle;
    const float power = tank.m_power;
    battle.SearchShot(&tank, target);
    const float wantAngle = tank.m_angle;
    const float wantPower = tank.m_power;
    tank.m_angle = angle;
    tank.m_power = power;

    // A help box over the battle takes the first press of the fire key.
    for (int i = 0; i < 10 && game->m_helpPopups.Count() > 0; ++i) Key(KeyOf(ControlFireCannon));
    for (int guard = 0; guard < 200; ++guard) {
      float turn = std::fmod(wantAngle - tank.m_angle + 540.0f, 360.0f) - 180.0f;
      if (std::fabs(turn) < 1.0f) break;
      HoldKey(KeyOf(turn > 0.0f ? ControlRight : ControlLeft), std::fabs(turn) > 12.0f ? 10 : 1);
    }
    for (int guard = 0; guard < 400; ++guard) {
      const float change = wantPower - tank.m_power;
      if (std::fabs(change) < 1.0f) break;
      HoldKey(KeyOf(change > 0.0f ? ControlUp : ControlDown), std::fabs(change) > 12.0f ? 10 : 1);
    }
    aims.push_back({wantAngle, wantPower, tank.m_angle, tank.m_power});
    Key(KeyOf(ControlFireCannon));
    return true;
  }

  struct Aim {
    float wantAngle, wantPower, angle, power;
  };
  std::vector<Aim> aims;
  std::vector<i32> states;
};

TEST_F(NetworkPlayThroughTest, AClientJoinsThroughTheBrowserPlaysAWarToItsEndSeesTheHostsResultAndLeaves) {
  ASSERT_TRUE(master.Start(dir.Host("requests.log")));
  // More life than any one firing the host's computer can afford at the start
  // takes (a ray that hits does 1,100), so this player is alive for its turn:
  // at 300 the computer's first shot, when it came first, ended the war in
  // about one game in eight.
  StartHost("--computers 1 --battles 1 --update-scale 20 --hitpoints 1200 --live-log");
  ASSERT_TRUE(StartGame(320, 240, screen_fixture::Content::Built)) << Error();
  ASSERT_TRUE(StartSession());
  ConnectMaster();
  game->m_roster.m_names.m_data[0] = String("Ann");
  {
    const auto end = Clock::now() + std::chrono::seconds(120);
    while (!HostAnnouncedLobby() && Clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(HostAnnouncedLobby()) << host.Log();
  }

  // Main menu, "Settings", "Network Game", "Join Game": the browser lists
  // what the master returned.
  NetFrame();
  ASSERT_EQ(game->m_state, StateMainMenu);
  ASSERT_NO_FATAL_FAILURE(OpenServerBrowser());
  ASSERT_TRUE(FramesUntil([&] { return !game->m_master->Listing(); }, 30));
  ASSERT_GE(HostEntry(), 0) << "the master's list has the host\n" << LogSoFar();
  const ServerListEntry listed = game->m_serverList.m_data[HostEntry()];
  EXPECT_STREQ(listed.hostAddress.CStr(), "127.0.0.1");
  EXPECT_EQ(listed.curPlayers, 1) << "the host's computer player";

  // The host's row, double-tapped (a while after the menu's last tap).
  for (int i = 0; i < 10; ++i) NetFrame();
  ASSERT_TRUE(texts.Has(listed.name.CStr())) << texts.Dump();
  EXPECT_TRUE(texts.Has("Waiting")) << texts.Dump();
  TapText(listed.name.CStr());
  AdvanceMs(100);
  TapText(listed.name.CStr());
  ASSERT_EQ(game->m_state, StateLoading) << LogSoFar();

  // The lobby, until the host's countdown starts the battle.
  ASSERT_TRUE(FramesUntil([&] { return game->m_state == StateLobby; }, 20)) << LogSoFar();
  ASSERT_TRUE(FramesUntil([&] { return Probe(game->m_battle).m_localTank != nullptr; }, 20)) << LogSoFar();
  EXPECT_STREQ(Probe(game->m_battle).m_localTank->m_name.CStr(), "Ann");
  ASSERT_TRUE(FramesUntil([&] { return Probe(game->m_battle).m_tanks.m_count >= 2 || game->m_state != StateLobby; }, 20));
  if (game->m_state == StateLobby) {
    const Captured* players = texts.FindContaining("Players: ");
    ASSERT_NE(players, nullptr) << texts.Dump();
    EXPECT_NE(players->text.find("Ann"), std::string::npos) << players->text;
  }
  ASSERT_TRUE(FramesUntil([&] { return game->m_state == StateBattle; }, 60)) << LogSoFar() << host.Log();
  sounds.Clear();

  // The battle: this player's turns by the keys; to the end and the result.
  Tank* const mine = Probe(game->m_battle).m_localTank;
  ASSERT_NE(mine, nullptr);
  i32 turnPlayed = -1;
  std::string announcedWinner;  // "<name> wins the war!" as this game drew it
  bool victoryTitle = false;
  const bool ended = FramesUntil(
      [&] {
        if (game->m_state != StateBattle) return game->m_state == StateLobby;
        const MatchState& match = game->m_matchState;
        if (const Captured* won = texts.FindContaining(" wins the war!")) {
          announcedWinner = won->text.substr(0, won->text.size() - std::string(" wins the war!").size());
          victoryTitle = victoryTitle || texts.Has("Victory!") || texts.Has("Defeat!");
        }
        if (game->m_battle.CurrentTank() == mine && !mine->m_dead && match.m_turnPhase == TurnAiming &&
            match.endGameEvent == 0 && match.m_startCountdown <= 0.0f && match.m_numTurns != turnPlayed) {
          if (PlayTurn(*mine)) turnPlayed = match.m_numTurns;
        }
        return false;
      },
      400);
  ASSERT_TRUE(ended) << "the war did not end and give back the lobby; state " << game->m_state << "\n"
                     << LogSoFar() << "\n--- host\n" << host.Log();
  ASSERT_FALSE(aims.empty()) << "this player had no turn";
  for (const Aim& aim : aims) {
    EXPECT_NEAR(aim.angle, aim.wantAngle, 1.0f) << "the keys dialled the aim in";
    EXPECT_NEAR(aim.power, aim.wantPower, 1.0f);
  }

  // Both sides saw the same end: the winner the host announced is the one
  // this game drew and played the sound for.
  const std::string hostWinner = WinnerIn(host.Log());
  ASSERT_FALSE(hostWinner.empty()) << host.Log();
  EXPECT_EQ(announcedWinner, hostWinner) << LogSoFar();
  EXPECT_TRUE(victoryTitle);
  ASSERT_NE(Probe(game->m_battle).m_winner, nullptr);
  EXPECT_EQ(Probe(game->m_battle).m_winner->m_name.CStr(), hostWinner);
  const bool iWon = hostWinner == "Ann";
  EXPECT_EQ(sounds.Count("battle won.wav"), iWon ? 1 : 0);
  EXPECT_EQ(sounds.Count("battle lost.wav"), iWon ? 0 : 1);
  EXPECT_NE(LogSoFar().find(hostWinner + " has won."), std::string::npos) << "the host's word reached the chat";
  const i32 myKills = mine->m_kills;
  const i32 myPoints = mine->m_points;

  // Back in the lobby: "Exit" leaves the game and the master.
  ASSERT_EQ(game->m_state, StateLobby);
  NetFrame();
  ASSERT_EQ(game->m_state, StateLobby);
  TapText("Exit");
  ASSERT_EQ(game->m_state, StateMainMenu);
  EXPECT_EQ(game->m_isNetworkGame, 0);
  ASSERT_TRUE(master_test::Answered(*client));
  EXPECT_TRUE(MasterHeard("GET /master?Action=Logout HTTP/1.1"));

  // The host quits cleanly; its entry goes, as the browser shows.
  ASSERT_EQ(host.Stop(), 0) << host.Log();
  const std::string hostOutput = host.Log();
  EXPECT_FALSE(HasSanitizerReport(hostOutput)) << hostOutput;
  EXPECT_NE(hostOutput.find("Ann exited."), std::string::npos) << hostOutput;
  EXPECT_EQ(hostOutput.find("process packet failed"), std::string::npos) << "this player sent nothing refused";
  EXPECT_EQ(master.Requests().back(), "GET /master?Action=Remove&Port=" + std::to_string(host.port) + " HTTP/1.1");
  for (int i = 0; i < 10; ++i) NetFrame();
  ASSERT_NO_FATAL_FAILURE(OpenServerBrowser());
  ASSERT_TRUE(FramesUntil([&] { return !game->m_master->Listing(); }, 30));
  EXPECT_EQ(HostEntry(), -1);
  NetFrame();
  TapText("Exit");
  ASSERT_EQ(game->m_state, StateMainMenu);

  // The host's record of the war, written as it quit: one battle, and the
  // scores this game saw for its player.
  HeroTables tables;
  u32 hostBattles = 0;
  ASSERT_TRUE(ReadHeroTables(host.folder + "/settings.dat", tables, hostBattles));
  EXPECT_EQ(hostBattles, 1u);
  EXPECT_EQ(tables.kills, (myKills > 0 ? std::map<std::string, i32>{{"Ann", myKills}} : std::map<std::string, i32>{}));
  EXPECT_EQ(tables.scores,
            (myPoints > 0 ? std::map<std::string, i32>{{"Ann", myPoints}} : std::map<std::string, i32>{}));

  // This game quits from the main menu.
  NetFrame();
  TapMenuEntry("Exit");
  EXPECT_EQ(game->m_quit, 1);
  EXPECT_EQ(game->ExitInstance(), S_OK);
  EXPECT_FALSE(game->HasFailed()) << Error();
  EXPECT_EQ(states, (std::vector<i32>{StateMainMenu, StateServerBrowser, StateLoading, StateLobby, StateBattle,
                                      StateLobby, StateMainMenu, StateServerBrowser, StateMainMenu}));
}

}  // namespace
