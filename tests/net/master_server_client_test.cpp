// The master-server client against the real master server program (the
// exact request lines it receives, hosting, listing, removal and logout)
// and against a raw server that misbehaves (error statuses, redirects,
// huge, truncated, malformed and slow replies).
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/battle_probe.h"
#include "game/control_actions.h"
#include "game/menu_page.h"
#include "net/master_fixture.h"
#include "net/master_server_client.h"
#include "net/session_fixture.h"
#include "screens/menu_screen.h"
#include "screens/server_browser_screen.h"
#include "platform/settings.h"
#include "support/text_capture.h"

namespace {

using master_test::CannedServer;
using master_test::HttpResponse;
using master_test::MasterProcess;
using session_test::RawPeer;
using session_test::SessionTest;

class MasterClientTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    unsetenv(MasterServerClient::kUrlVariable);
    plat::OverrideSetting(plat::Setting::PlatformType, "PocketPC");
    plat::OverrideSetting(plat::Setting::OsVersion, "5.1.0");
  }
  void TearDown() override {
    if (game) game->m_master = nullptr;
    if (session) session->m_master = nullptr;
    client.reset();
    SessionTest::TearDown();
    plat::ClearSettingOverride(plat::Setting::PlatformType);
    plat::ClearSettingOverride(plat::Setting::OsVersion);
    unsetenv(MasterServerClient::kUrlVariable);
  }

  // The game and its session, with the client talking to `url`.
  void StartWithMaster(const std::string& url, const char* playerName = "Max") {
    StartGame();
    game->m_masterUrl = String(url.c_str());
    game->m_roster.m_names.m_data[0] = String(playerName);
    client = std::make_unique<MasterServerClient>(game->Parts(), session.get());
    // Short waits: a test of a slow server need not wait the game's 10 s.
    client->m_httpOptions.connectTimeoutMs = 2000;
    client->m_httpOptions.transferTimeoutMs = 1500;
    session->m_master = client.get();
    game->m_master = client.get();
  }
  void StartRealMaster(const char* playerName = "Max") {
    ASSERT_TRUE(master.Start(dir.Host("requests.log")));
    StartWithMaster(master.Url(), playerName);
  }
  // Hosting on a free port: the announcement must be answered Ok, and the
  // game goes on to load.
  bool Host() {
    game->m_numHumans = 1;
    game->m_numComputers = 1;
    for (int attempt = 0; attempt < 20; ++attempt) {
      port = session_test::NextPort();
      game->m_port = port;
      if (game->HostGame()) return HostingBegun();
    }
    return false;
  }
  // Frames until the master's answer to the first announcement is in: true
  // when hosting has begun.
  bool HostingBegun() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (session->HostStarting() && std::chrono::steady_clock::now() < end) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !session->HostStarting() && game->m_state == StateLoading;
  }
  // "Start Host" chosen on the host page, as the player chooses it.
  void ChooseStartHost() {
    OptionsMenu& menu = game->m_menu;
    menu.GoToPage(MenuPageHost);
    menu.SelectItem(menu.FindItem(MenuPageHost, "Start Host"));
    menu.ChangeCurrentItem(1, -1);
  }
  // A key press through the window, as the player makes it, and a frame.
  void PressExit() {
    game->WindowProc(nullptr, WM_KEYDOWN, static_cast<WPARAM>(game->m_controls.GetKey(ControlExit)), 1);
    Frames(1);
  }
  // The stylus lifted from the current menu page's entry.
  void TapEntry(const char* label) {
    auto& screen = static_cast<MenuScreen&>(game->ScreenFor(StateMainMenu));
    const MenuLayout layout = screen.Layout();
    const OptionsMenu& menu = game->m_menu;
    const i32 lh = game->m_fonts[0].GetLineHeight();
    const i32 index = menu.FindItem(menu.m_currentPage, label);
    ASSERT_GE(index, 0) << label;
    game->m_pointer.SetPointer(g_screen.width / 2, menu.ListTop(g_screen.height, lh, layout.yOffset) + index * lh + lh / 2);
    screen.Pointer(PointerLeftUp);
  }
  // Every request asked for answered (they run beside the test).
  void Answer() { ASSERT_TRUE(master_test::Answered(*client)); }
  std::string Path(const std::string& query) const { return "GET /master?" + query + " HTTP/1.1"; }
  std::string Platform() const { return "Version=3%2E0&Platform=Pocket%20PC%205%2E1%200&GameId=16"; }

  MasterProcess master;
  std::unique_ptr<MasterServerClient> client;
};

TEST_F(MasterClientTest, ListSendsThePlayersNameEscapedAndFillsTheListFromTheMaster) {
  StartRealMaster("O'Neil X");
  game->SetState(StateServerBrowser);
  client->ListServers();
  Answer();
  EXPECT_EQ(master.Requests(), std::vector<std::string>{Path("Action=List&Name=O%27Neil%20X&" + Platform())});
  EXPECT_EQ(game->m_serverList.m_count, 0);
  EXPECT_EQ(ChatLog(), std::vector<std::string>{"0 servers"});
}

// The list's count is the browser's line: a list that comes once the player
// has left the browser (for a game's lobby, or the menu) says nothing there.
TEST_F(MasterClientTest, AListThatArrivesAfterTheBrowserWasLeftSaysNothing) {
  StartRealMaster();
  for (const GameState left : {StateLobby, StateMainMenu}) {
    game->SetState(StateServerBrowser);
    client->ListServers();
    game->SetState(left);
    Answer();
    EXPECT_TRUE(ChatLog().empty()) << "left for state " << left;
  }
}

TEST_F(MasterClientTest, AHostIsAnnouncedListedAndRemoved) {
  StartRealMaster("Max");
  ASSERT_TRUE(Host());
  const std::string p = std::to_string(port);
  // The first announcement, from the menu: no server name yet, no password.
  ASSERT_FALSE(master.Requests().empty());
  EXPECT_EQ(master.Requests()[0], Path("Action=Update&Name=Max%27s%20Server&" + Platform() + "&Port=" + p +
                                       "&MinPlayers=2&MaxPlayers=8&CurPlayers=0&CurBattle=0&Battles=2&State=" +
                                       std::to_string(StateMainMenu) + "&Password=0"));
  EXPECT_STREQ(game->m_serverName.CStr(), "Max's Server");

  Frames(2);
  ASSERT_EQ(game->m_state, StateLobby);
  game->m_master->ListServers();
  Answer();
  ASSERT_EQ(game->m_serverList.m_count, 1);
  const ServerListEntry& e = game->m_serverList.m_data[0];
  EXPECT_STREQ(e.name.CStr(), "Max's Server");
  EXPECT_STREQ(e.hostAddress.CStr(), "127.0.0.1");
  EXPECT_EQ(e.port, port);
  EXPECT_EQ(e.state, StateLobby);
  EXPECT_EQ(e.maxPlayers, 8);
  EXPECT_EQ(e.curPlayers, Probe(game->m_battle).m_tanks.m_count);

  game->SetState(StateMainMenu);
  Answer();
  EXPECT_EQ(master.Requests().back(), Path("Action=Remove&Port=" + p));
  game->m_master->ListServers();
  Answer();
  EXPECT_EQ(game->m_serverList.m_count, 0);
}

// A program that quits right after leaving its game (the client goes
// with it) still takes its game down: what waits in the queue goes out.
TEST_F(MasterClientTest, RequestsStillWaitingWhenTheClientGoesReachTheMaster) {
  StartRealMaster("Max");
  ASSERT_TRUE(Host());
  Frames(2);
  ASSERT_TRUE(master_test::Answered(*client));
  const std::string p = std::to_string(port);
  client->RefreshServer();
  game->SetState(StateMainMenu);
  EXPECT_EQ(client->Pending(), 2u) << "the announcement, then the removal";
  game->m_master = nullptr;
  session->m_master = nullptr;
  client.reset();
  EXPECT_EQ(master.Requests().back(), Path("Action=Remove&Port=" + p));
}

TEST_F(MasterClientTest, OnlyThePasswordsLengthIsAnnounced) {
  StartRealMaster("Max");
  game->m_password = String("secret");
  game->m_serverName = String("Den");
  ASSERT_TRUE(Host());
  const std::string first = master.Requests().at(0);
  EXPECT_NE(first.find("Name=Den&"), std::string::npos) << first;
  EXPECT_NE(first.find("&Password=6 HTTP"), std::string::npos) << first;
  EXPECT_EQ(first.find("secret"), std::string::npos);
}

TEST_F(MasterClientTest, AnAnnouncementTheMasterRefusesStopsTheHost) {
  StartRealMaster("Max");
  // Port 0 lets ENet pick one, but the master wants the real port.
  game->m_port = 0;
  ChooseStartHost();
  ASSERT_TRUE(session->HostStarting()) << "the server waits for the master";
  EXPECT_FALSE(HostingBegun());
  EXPECT_EQ(session->m_host, nullptr);
  EXPECT_FALSE(game->m_isNetworkGame);
  EXPECT_EQ(game->m_state, StateMainMenu);
  EXPECT_EQ(game->m_menu.m_currentPage, MenuPageHost);
  EXPECT_TRUE(LogHas("Bad port.")) << "the master's message is shown";
  EXPECT_TRUE(LogHas("An error occurred while registering with the master server."));
}

TEST_F(MasterClientTest, UpdateRemoveAndLogoutNeedAnEnetHost) {
  StartRealMaster("Max");
  EXPECT_EQ(client->AnnounceServer(), E_FAIL);
  EXPECT_EQ(client->RemoveServer(), E_FAIL);
  EXPECT_EQ(client->Logout(), E_FAIL);
  EXPECT_TRUE(master.Requests().empty());
}

TEST_F(MasterClientTest, AClientListsTheHostJoinsItFromTheBrowserAndLogsOutOnLeaving) {
  StartRealMaster("Ann");
  // A host the master knows: a raw ENet host announced by hand.
  RawPeer* host = nullptr;
  peers.push_back(std::make_unique<RawPeer>());
  host = peers.back().get();
  for (int attempt = 0; attempt < 20 && !host->m_host; ++attempt) {
    port = session_test::NextPort();
    host->Listen(port);
  }
  ASSERT_NE(host->m_host, nullptr);
  std::string reply;
  ASSERT_EQ(plat::HttpGet((master.Url() + "?Action=Update&Name=Bobs%20Server&GameId=16&Port=" + std::to_string(port) +
                           "&MinPlayers=2&MaxPlayers=8&CurPlayers=1&CurBattle=0&Battles=2&State=12&Password=0")
                              .c_str(),
                          client->m_httpOptions, reply),
            plat::HttpGetResult::Ok);

  client->UpdateClient();
  Answer();
  EXPECT_EQ(master.Requests().back(), Path("Action=UpdateClient&Name=Ann&" + Platform()));
  game->m_menu.GoToPage(0);
  game->m_master->ListServers();
  Answer();
  game->SetState(StateServerBrowser);
  ASSERT_EQ(game->m_serverList.m_count, 1);
  EXPECT_STREQ(game->m_serverList.m_data[0].name.CStr(), "Bobs Server");

  Frames(1);
  auto& browser = static_cast<ServerBrowserScreen&>(game->ScreenFor(StateServerBrowser));
  const PagedTable& table = browser.m_table;
  bool done = false;
  std::thread answer([&] {
    while (!done) {
      host->Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  const bool used = browser.Tap(game->m_screenWidth / 2, table.topY + table.rowHeight / 2, true);
  done = true;
  answer.join();
  EXPECT_TRUE(used);
  ASSERT_EQ(game->m_state, StateLoading);
  Frames(2);
  ASSERT_EQ(game->m_state, StateLobby);
  ASSERT_TRUE(PumpUntil([&] { return !host->Of(ServerJoin, PacketReceiver::Host).empty(); }));
  EXPECT_STREQ(host->Of(ServerJoin, PacketReceiver::Host)[0].join.name, "Ann");

  game->SetState(StateMainMenu);
  Answer();
  EXPECT_EQ(master.Requests().back(), Path("Action=Logout"));
}

TEST_F(MasterClientTest, TheMasterForgetsAHostThatStopsAnnouncing) {
  ASSERT_TRUE(master.Start(dir.Host("requests.log"), "2"));
  StartWithMaster(master.Url());
  ASSERT_TRUE(Host());
  game->m_master->ListServers();
  Answer();
  EXPECT_EQ(game->m_serverList.m_count, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  game->m_master->ListServers();
  Answer();
  EXPECT_EQ(game->m_serverList.m_count, 0);
  // Announcing again brings it back.
  client->RefreshServer();
  game->m_master->ListServers();
  Answer();
  EXPECT_EQ(game->m_serverList.m_count, 1);
}

TEST_F(MasterClientTest, TheEnvironmentVariableTakesThePlaceOfTheSetting) {
  StartWithMaster("http://setting/master");
  const struct {
    const char* env;
    const char* base;
  } cases[] = {{nullptr, "http://setting/master"}, {"", "http://setting/master"}, {"http://env:1/m", "http://env:1/m"}};
  for (const auto& c : cases) {
    if (c.env)
      setenv(MasterServerClient::kUrlVariable, c.env, 1);
    else
      unsetenv(MasterServerClient::kUrlVariable);
    EXPECT_STREQ(client->BaseUrl().CStr(), c.base);
    EXPECT_STREQ(client->LogoutUrl().CStr(), (std::string(c.base) + "?Action=Logout").c_str());
  }
  EXPECT_STREQ(GameApplication::kDefaultMasterUrl, "http://127.0.0.1:28900/master");
}

// What a reply the client cannot use leaves: the old list, no message, and
// no wait beyond the time-out.
TEST_F(MasterClientTest, RepliesThatCannotBeUsedLeaveTheListAndReturnInTime) {
  const std::string ok = "Result\r\nResult=Ok\r\nMessage=fresh\r\nnew,1,8,1,1,1,h,24400,12\r\n";
  const struct {
    const char* what;
    CannedServer::Reply reply;
    plat::HttpGetResult result;
    bool listReplaced;
    const char* message;
  } cases[] = {
      {"ok", {HttpResponse(ok)}, plat::HttpGetResult::Ok, true, "fresh"},
      {"fail", {HttpResponse("Result\r\nResult=Fail\r\nMessage=%n%s down\r\n")}, plat::HttpGetResult::Ok, false,
       "%n%s down"},
      {"no header line", {HttpResponse("Result=Ok\r\nMessage=x\r\nnew,1,8,1,1,1,h,24400,12\r\n")},
       plat::HttpGetResult::Ok, false, "x"},
      {"status 500", {HttpResponse(ok, "500 Internal Server Error")}, plat::HttpGetResult::BadStatus, false, nullptr},
      {"redirect", {"HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/\r\nContent-Length: 0\r\n\r\n"},
       plat::HttpGetResult::BadStatus, false, nullptr},
      {"huge", {HttpResponse(ok + std::string(1 << 20, 'x'))}, plat::HttpGetResult::TooLarge, false, nullptr},
      {"huge without length",
       {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + ok + std::string(1 << 20, 'x')},
       plat::HttpGetResult::TooLarge, false, nullptr},
      {"truncated", {"HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + ok}, plat::HttpGetResult::Failed, false,
       nullptr},
      {"empty", {HttpResponse("")}, plat::HttpGetResult::Ok, false, nullptr},
      {"silent", {"", true, false}, plat::HttpGetResult::TimedOut, false, nullptr},
      {"slow body", {"HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\nResult\r\n", false, true},
       plat::HttpGetResult::TimedOut, false, nullptr},
  };
  bool started = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CannedServer server;
    ASSERT_TRUE(server.Start(c.reply));
    if (!started) {
      StartWithMaster(server.Url());
      game->SetState(StateServerBrowser);
      started = true;
    }
    game->m_masterUrl = String(server.Url().c_str());
    game->m_chatLog.Clear();
    game->m_serverList.Free();
    ServerListEntry old;
    old.name = String("old");
    old.port = 1;
    game->m_serverList.Add(old);
    const auto begin = std::chrono::steady_clock::now();
    client->ListServers();
    Answer();
    const auto took = std::chrono::steady_clock::now() - begin;
    server.Stop();
    EXPECT_EQ(client->m_lastResult, c.result);
    EXPECT_LT(took, std::chrono::milliseconds(client->m_httpOptions.transferTimeoutMs + 1500));
    ASSERT_EQ(game->m_serverList.m_count, 1);
    EXPECT_STREQ(game->m_serverList.m_data[0].name.CStr(), c.listReplaced ? "new" : "old");
    EXPECT_EQ(ChatLog(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    EXPECT_EQ(server.Connections(), 1) << "one request, no redirect followed";
  }
}

TEST_F(MasterClientTest, NoMasterServerMeansNoDataAndNoHosting) {
  // A port nothing listens on: the connection is refused at once.
  CannedServer closed;
  ASSERT_TRUE(closed.Start({}));
  const std::string url = closed.Url();
  closed.Stop();
  StartWithMaster(url);
  client->ListServers();
  Answer();
  EXPECT_EQ(client->m_lastResult, plat::HttpGetResult::Failed);
  game->m_port = session_test::NextPort();
  ASSERT_TRUE(game->HostGame()) << "the server waits for the master";
  EXPECT_FALSE(HostingBegun());
  EXPECT_EQ(session->m_host, nullptr);
}

// A master that never answers holds nothing up: the browser's frames go
// on while the list is on its way, saying so, and when the request fails
// the old list stays and nothing is shown.
TEST_F(MasterClientTest, AStalledListLeavesTheBrowsersFramesRunningAndSaysItIsWaiting) {
  CannedServer silent;
  ASSERT_TRUE(silent.Start({"", true, false}));
  StartWithMaster(silent.Url());
  client->m_httpOptions.transferTimeoutMs = 10000;
  ServerListEntry old;
  old.name = String("old");
  old.port = 1;
  game->m_serverList.Add(old);
  testing_support::TextCapture texts;
  game->m_master->ListServers();
  game->SetState(StateServerBrowser);
  for (int i = 0; i < 30; ++i) {
    texts.Clear();
    Frames(1);
    ASSERT_TRUE(client->Listing()) << "frame " << i;
    ASSERT_TRUE(texts.Has("Getting list of servers, please wait...")) << texts.Dump();
  }
  EXPECT_EQ(game->m_state, StateServerBrowser);
  // The master goes away: the request fails, in the frame that follows.
  silent.Stop();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (client->Listing() && std::chrono::steady_clock::now() < end) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(client->Listing());
  EXPECT_EQ(client->m_lastResult, plat::HttpGetResult::Failed);
  ASSERT_EQ(game->m_serverList.m_count, 1);
  EXPECT_STREQ(game->m_serverList.m_data[0].name.CStr(), "old");
  EXPECT_TRUE(ChatLog().empty());
  texts.Clear();
  Frames(1);
  EXPECT_FALSE(texts.Has("Getting list of servers, please wait..."));
}

// "Start Host" with a master slow to answer: the choice returns at once
// and the host page's frames go on, saying the server is starting; a
// player who connects meanwhile is answered, but its join waits for the
// game; a second "Start Host" changes nothing; and the master's answer
// starts the game as an answer at once would.
TEST_F(MasterClientTest, StartHostWithAStalledMasterKeepsTheFramesRunningUntilTheMasterAnswers) {
  CannedServer slow;
  ASSERT_TRUE(slow.Start({HttpResponse("Result\r\nResult=Ok\r\nMessage=hosted\r\n"), true, false}));
  StartWithMaster(slow.Url());
  client->m_httpOptions.transferTimeoutMs = 10000;
  port = session_test::NextPort();
  game->m_port = port;
  ChooseStartHost();
  ASSERT_TRUE(session->HostStarting());
  ASSERT_NE(session->m_host, nullptr);
  const ENetHost* const server = session->m_host;
  EXPECT_EQ(game->m_state, StateMainMenu);
  EXPECT_FALSE(game->m_isNetworkGame);
  ASSERT_TRUE(PumpUntil([&] { return slow.Connections() == 1; }));

  RawPeer& ann = ConnectPeer();
  ann.Send(session_test::JoinPacket("Ann"));
  EXPECT_FALSE(game->HostGame()) << "a second Start Host while the first waits";
  testing_support::TextCapture texts;
  for (int i = 0; i < 30; ++i) {
    texts.Clear();
    Frames(1);
    ann.Pump();
    ASSERT_TRUE(session->HostStarting()) << "frame " << i;
    ASSERT_TRUE(texts.Has("Starting server, please wait...")) << texts.Dump();
  }
  EXPECT_EQ(session->m_host, server);
  EXPECT_EQ(client->Pending(), 1u) << "one announcement";
  EXPECT_EQ(game->m_battle.Tanks().m_count, 0) << "nothing is handled before the game begins";
  EXPECT_EQ(game->m_state, StateMainMenu);
  EXPECT_EQ(game->m_menu.m_currentPage, MenuPageHost);

  slow.Release();
  ASSERT_TRUE(HostingBegun());
  EXPECT_TRUE(game->m_isNetworkGame && game->m_isServer);
  EXPECT_TRUE(LogHas("Created server at"));
  texts.Clear();
  Frames(2);
  ASSERT_EQ(game->m_state, StateLobby);
  EXPECT_FALSE(texts.Has("Starting server, please wait..."));
  EXPECT_TRUE(PumpUntil([&] { return TankNamed("Ann") != nullptr; })) << "the join sent while the master was slow";
}

// Giving up the wait for the master (Exit on the host page, a state the
// game leaves for, the program quitting): the server closes, nothing else
// changes, and the announcement is not sent (one already on its way is
// followed by a Remove), so the master's later answer starts nothing.
TEST_F(MasterClientTest, GivingUpAStartingHostClosesItAndAnnouncesNothing) {
  const struct {
    const char* what;
    bool behindAList;  // the announcement waits behind a list, not sent yet
    int how;           // 0: Exit, 1: "Cancel" tapped, 2: the main menu's state again, 3: the program quits
  } cases[] = {{"exit, sent", false, 0},
               {"exit, not sent yet", true, 0},
               {"cancel", false, 1},
               {"state", false, 2},
               {"quit", false, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CannedServer slow;
    ASSERT_TRUE(slow.Start({HttpResponse("Result\r\nResult=Ok\r\nMessage=hosted\r\n"), true, false}));
    StartWithMaster(slow.Url());
    client->m_httpOptions.transferTimeoutMs = 10000;
    if (c.behindAList) client->ListServers();
    port = session_test::NextPort();
    game->m_port = port;
    game->m_numComputers = 3;
    ChooseStartHost();
    ASSERT_TRUE(session->HostStarting());
    ASSERT_TRUE(PumpUntil([&] { return slow.Connections() == 1; }));
    Frames(2);
    game->m_chatLog.Clear();
    if (c.how == 0) PressExit();
    if (c.how == 1) {
      // The page's values stay those the server was started with.
      TapEntry("Computers");
      EXPECT_EQ(game->m_numComputers, 3);
      EXPECT_TRUE(session->HostStarting());
      TapEntry("Cancel");
    }
    if (c.how == 2) game->SetState(StateMainMenu);
    if (c.how == 3) game->ExitInstance();
    EXPECT_FALSE(session->HostStarting());
    EXPECT_EQ(session->m_host, nullptr);
    EXPECT_FALSE(game->m_isNetworkGame);
    EXPECT_TRUE(ChatLog().empty());
    if (c.how <= 1) {
      EXPECT_EQ(game->m_menu.m_currentPage, MenuPageHost) << "the wait was given up, and only that";
      EXPECT_EQ(game->m_numComputers, 3);
    }
    slow.Release();
    Answer();
    if (c.how != 3) Frames(3);
    EXPECT_EQ(game->m_state, StateMainMenu);
    EXPECT_EQ(session->m_host, nullptr);
    const std::vector<std::string> requests = slow.Requests();
    ASSERT_FALSE(requests.empty());
    const std::string first = c.behindAList ? "Action=List&" : "Action=Update&";
    EXPECT_EQ(requests[0].rfind("GET /master?" + first, 0), 0u) << requests[0];
    const std::vector<std::string> after(requests.begin() + 1, requests.end());
    EXPECT_EQ(after, c.behindAList ? std::vector<std::string>{}
                                   : std::vector<std::string>{Path("Action=Remove&Port=" + std::to_string(port))});
    game->m_master = nullptr;
    game->m_network = nullptr;
    session->m_master = nullptr;
    client.reset();
    session.reset();
    game.reset();
  }
}

// A host started from the command line waits on the title page, where an
// idle menu would start the demo battle: the wait is not given up for it.
TEST_F(MasterClientTest, TheDemoWaitsForAStartingServer) {
  CannedServer slow;
  ASSERT_TRUE(slow.Start({HttpResponse("Result\r\nResult=Ok\r\nMessage=hosted\r\n"), true, false}));
  StartWithMaster(slow.Url());
  client->m_httpOptions.transferTimeoutMs = 10000;
  game->m_demoMode = 2;
  game->m_port = session_test::NextPort();
  game->m_menu.GoToPage(MenuPageMain);
  ASSERT_TRUE(game->HostGame());
  Frames(200);  // past the demo's idle time
  EXPECT_EQ(game->m_state, StateMainMenu);
  EXPECT_TRUE(session->HostStarting());
  slow.Release();
  EXPECT_TRUE(HostingBegun());
}

// A host that re-announces itself to a master that never answers (here as
// it enters the lobby) goes on serving its players: a joined player's chat
// comes back to it while the announcement still waits.
TEST_F(MasterClientTest, AHostKeepsServingItsPlayersWhileTheMasterStalls) {
  CannedServer ok;
  ASSERT_TRUE(ok.Start({HttpResponse("Result\r\nResult=Ok\r\nMessage=hosted\r\n")}));
  StartWithMaster(ok.Url());
  client->m_httpOptions.transferTimeoutMs = 10000;
  ASSERT_TRUE(Host());
  Frames(2);
  ASSERT_EQ(game->m_state, StateLobby);
  ASSERT_TRUE(master_test::Answered(*client));
  RawPeer& ann = ConnectPeer();
  Tank* annTank = JoinPeer(ann, "Ann");
  ASSERT_NE(annTank, nullptr);

  CannedServer silent;
  ASSERT_TRUE(silent.Start({"", true, false}));
  game->m_masterUrl = String(silent.Url().c_str());
  game->SetState(StateLobby);
  ASSERT_EQ(client->Pending(), 1u);
  // The announcement has reached the master, which says nothing.
  ASSERT_TRUE(PumpUntil([&] { return silent.Connections() == 1; }));
  ann.Send(session_test::ChatPacket(annTank->m_id, "still there?"));
  bool heard = false;
  for (int i = 0; i < 3000 && !heard; ++i) {
    Frames(1);
    ann.Pump();
    for (const std::string& line : ann.Chat()) heard = heard || line == "Ann: still there?";
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(heard);
  EXPECT_EQ(client->Pending(), 1u) << "the announcement still waits";
  silent.Stop();
}

}  // namespace
