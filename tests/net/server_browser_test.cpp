// The server browser screen: its table and paging, the refresh limit, the
// join refusals and the join itself, with the session and the master
// replaced by recording stand-ins.
#include <string>
#include <vector>

#include "game/network_link_stub.h"
#include "game/screen_fixture.h"
#include "screens/server_browser_screen.h"

namespace {

using screen_fixture::ScreenTest;

// Records the joins; a connect succeeds unless told otherwise.
class RecordingSession final : public NetworkLinkStub {
 public:
  // One recorded ConnectToServer call.
  struct Connect {
    std::string host;
    i32 port;
    std::string name;
  };
  std::vector<Connect> connects;
  // Setting this to E_FAIL makes every later connect report failure while still being recorded.
  HRESULT connectResult = S_OK;

  // Null host or display names are recorded as empty strings, so the recorded strings are never
  // built from a null pointer.
  HRESULT ConnectToServer(const char* hostName, i32 port, const char* displayName) override {
    connects.push_back({hostName ? hostName : "", port, displayName ? displayName : ""});
    return connectResult;
  }
};

// A master whose list is whatever the test put in `servers`.
class FakeMaster final : public MasterLink {
 public:
  explicit FakeMaster(GameApplication& game) : m_game(game) {}
  // Counts the call, restarts the game's refresh and keep-alive timers, and replaces the game's
  // server list with servers. Tests change servers and then call this to show a new list.
  void ListServers() override {
    ++lists;
    m_game.m_refreshTimer.Reset();
    m_game.m_keepAliveTimer.Reset();
    m_game.m_serverList.Free();
    for (const ServerListEntry& e : servers) m_game.m_serverList.Add(e);
  }
  bool Listing() const override { return listing; }
  // Counts keep-alives instead of sending them, so the keep-alive test can read how many went out.
  void UpdateClient() override { ++keepAlives; }
  void Service() override {}
  std::vector<ServerListEntry> servers;
  bool listing = false;  // a list asked for and not arrived
  int lists = 0;
  int keepAlives = 0;

 private:
  GameApplication& m_game;
};

// Every entry has the same host address. Only the port differs when a test passes one, so a join
// can be traced to its row by port and name.
ServerListEntry Server(const std::string& name, i32 cur, i32 max, i32 state, i32 port = 24400) {
  ServerListEntry e;
  e.name = String(name.c_str());
  e.hostAddress = String("10.0.0.9");
  e.curPlayers = cur;
  e.maxPlayers = max;
  e.state = state;
  e.port = port;
  return e;
}

class ServerBrowserTest : public ScreenTest {
 protected:
  // network is a fixture member and master is freed here. The game's pointers to both are cleared
  // first, so nothing torn down later can reach them.
  void TearDown() override {
    if (game) {
      game->m_network = nullptr;
      game->m_master = nullptr;
    }
    master.reset();
    ScreenTest::TearDown();
  }

  // The browser at width x height over the given servers, listed once.
  void Open(int width, int height, std::vector<ServerListEntry> servers) {
    ASSERT_TRUE(StartGame(width, height)) << Error();
    master = std::make_unique<FakeMaster>(*game);
    master->servers = std::move(servers);
    game->m_network = &network;
    game->m_master = master.get();
    // Listing once on open starts the refresh timer and makes master->lists start at 1, which the
    // refresh test relies on.
    game->m_master->ListServers();
    game->SetState(StateServerBrowser);
    Frame();
  }
  // The centre of a button ("Join", "Page", "Refresh", "Exit").
  POINT Button(int index) const {
    const BrowserLayout l = GetBrowserLayout(*game, *game);
    // Index 0 is Join, 1 is Page, 2 is Refresh and 3 is Exit. The point is taken from the same
    // layout the screen draws with, so clicks follow any size.
    return POINT{l.buttonLeft[index] + l.buttonWidth / 2, l.buttonTop + l.buttonHeight / 2};
  }
  ServerBrowserScreen& Browser() const {
    return static_cast<ServerBrowserScreen&>(game->ScreenFor(StateServerBrowser));
  }
  PagedTable& Table() const { return Browser().m_table; }
  // Returns whether the screen handled the tap. A tap outside every row and button returns false.
  bool Click(POINT p, bool doubleTap = false) { return Browser().Tap(p.x, p.y, doubleTap); }
  POINT Row(int row) const {
    const PagedTable& t = Table();
    // The vertical centre of the given row on the current page, at the middle of the screen
    // across.
    return POINT{game->m_screenWidth / 2, t.topY + row * t.rowHeight + t.rowHeight / 2};
  }
  std::vector<std::string> ChatLog() const {
    std::vector<std::string> lines;
    for (i32 i = 0; i < game->m_chatLog.Count(); ++i) lines.push_back(game->m_chatLog.Line(i)->m_text.CStr());
    return lines;
  }

  RecordingSession network;
  std::unique_ptr<FakeMaster> master;
};

TEST_F(ServerBrowserTest, ShowsEachServersNameStatusAndPlayers) {
  Open(640, 480, {Server("Den", 1, 8, 12), Server("Pit", 3, 4, 15), Server("Keep", 4, 4, 15)});
  texts.Clear();
  Frame();
  for (const char* text : {"Servers", "Server Name", "Status", "Players", "Den", "Pit", "Keep", "Waiting", "Playing",
                           "Full", "1 / 8", "3 / 4", "4 / 4", "Join", "Page", "Refresh", "Exit"})
    EXPECT_TRUE(texts.Has(text)) << text << "\n" << texts.Dump();
  // Right-aligned players at the table's right edge, half a line in.
  const BrowserLayout l = GetBrowserLayout(*game, *game);
  ASSERT_NE(texts.Find("1 / 8"), nullptr);
  // The players column is right-aligned at the table's right edge, half a line in. Rows sit one
  // line apart, starting at topY.
  EXPECT_EQ(texts.Find("1 / 8")->x, l.tableLeft + l.tableWidth - l.lineHeight / 2);
  EXPECT_EQ(texts.Find("Den")->y, Table().topY);
  EXPECT_EQ(texts.Find("Pit")->y, Table().topY + l.lineHeight);
}

// A list on its way is said to be on its way, over the screen that goes
// on drawing, until it has come.
TEST_F(ServerBrowserTest, WhileTheListIsOnItsWayTheBrowserSaysSo) {
  constexpr char kListing[] = "Getting list of servers, please wait...";
  Open(640, 480, {Server("Den", 1, 8, 12)});
  for (const bool listing : {true, false}) {
    master->listing = listing;
    texts.Clear();
    Frame();
    EXPECT_EQ(texts.Has(kListing), listing) << texts.Dump();
    EXPECT_TRUE(texts.Has("Den"));
  }
}

TEST_F(ServerBrowserTest, PageStepsThroughThePagesAndBackToTheFirst) {
  Open(640, 480, {});
  // The page size depends on the screen size, so the list is built from it and not from a fixed
  // count.
  const i32 rows = Table().rowsPerPage;
  ASSERT_GE(rows, 1);
  // Two full pages: the third (empty) page shows before the first again.
  std::vector<ServerListEntry> servers;
  // With 2 * rows servers, pages 0 and 1 are full and page 2 is empty. Page wraps to 0 only after
  // the empty page, and the selection moves to the first row of the page, page * rows.
  for (int i = 0; i < 2 * rows; ++i) servers.push_back(Server("s" + std::to_string(i), 1, 8, 12));
  master->servers = servers;
  game->m_master->ListServers();
  Frame();
  std::vector<i32> pages, selections;
  for (int i = 0; i < 4; ++i) {
    // Apart enough that the sound throttle lets every click be heard.
    AdvanceMs(1000);
    sounds.Clear();
    EXPECT_TRUE(Click(Button(1)));
    EXPECT_EQ(sounds.Count("click.wav"), 1);
    pages.push_back(Table().page);
    selections.push_back(Table().selectedRow);
  }
  EXPECT_EQ(pages, (std::vector<i32>{1, 2, 0, 1}));
  EXPECT_EQ(selections, (std::vector<i32>{rows, 2 * rows, 0, rows}));
  texts.Clear();
  Frame();
  // The clicks end on page 1, so its first server, s followed by rows, is drawn and s0 is not.
  EXPECT_TRUE(texts.Has("s" + std::to_string(rows)));
  EXPECT_FALSE(texts.Has("s0"));
}

TEST_F(ServerBrowserTest, RefreshListsAgainOnlyAfterThirtySeconds) {
  Open(640, 480, {Server("Den", 1, 8, 12)});
  ASSERT_EQ(master->lists, 1);
  game->m_chatLog.Clear();
  AdvanceMs(12000);
  EXPECT_TRUE(Click(Button(2)));
  EXPECT_EQ(master->lists, 1);
  // The wait is 30 s, so after 12 s the message reports 30 - 12 = 18 seconds and no list is asked
  // for.
  EXPECT_EQ(ChatLog(), std::vector<std::string>{"Please wait 18 more seconds between refreshes."});
  // 12000 + 18500 = 30500 ms in all, past the 30 s limit, so the second click lists again.
  AdvanceMs(18500);
  EXPECT_TRUE(Click(Button(2)));
  EXPECT_EQ(master->lists, 2);
}

TEST_F(ServerBrowserTest, JoinRefusesNoSelectionAndFullServers) {
  const struct {
    const char* what;
    std::vector<ServerListEntry> servers;
    const char* message;
  } cases[] = {
      {"empty list", {}, "Please select a server.  If no servers are shown refresh this page or start your own server."},
      {"full", {Server("Ann's Keep", 4, 4, 15)}, "Can't join Ann's Keep server is full."},
      {"over full", {Server("%s%n", 9, 4, 12)}, "Can't join %s%n server is full."},
  };
  Open(640, 480, {});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    master->servers = c.servers;
    game->m_master->ListServers();
    // The selection is forced to row 0 each time, so the empty list is refused for having no
    // server there and not for having no selection.
    Table().selectedRow = 0;
    game->m_chatLog.Clear();
    AdvanceMs(1000);
    sounds.Clear();
    EXPECT_TRUE(Click(Button(0)));
    EXPECT_EQ(ChatLog(), std::vector<std::string>{c.message});
    EXPECT_EQ(sounds.Count("Panel3.wav"), 1);
    EXPECT_TRUE(network.connects.empty());
    EXPECT_EQ(game->m_state, StateServerBrowser);
  }
}

TEST_F(ServerBrowserTest, ATapSelectsARowAndADoubleTapJoinsIt) {
  Open(640, 480, {Server("Den", 1, 8, 12, 24401), Server("Pit", 2, 8, 15, 24402)});
  EXPECT_TRUE(Click(Row(1)));
  EXPECT_EQ(Table().selectedRow, 1);
  EXPECT_EQ(Table().hitRow, 1);
  EXPECT_TRUE(network.connects.empty());
  // Below the page's rows: nothing changes.
  EXPECT_FALSE(Click(Row(Table().rowsPerPage)));
  EXPECT_EQ(Table().selectedRow, 1);

  // A leftover chat line and a running attract mode are set up first, so the join's clearing of
  // both can be seen.
  game->m_chatLog.AddLine("old");
  game->m_attractRunning = 1;
  sounds.Clear();
  // The double tap on row 0 joins that row even though row 1 was selected. It connects with the
  // row's own host, port and name.
  EXPECT_TRUE(Click(Row(0), true));
  ASSERT_EQ(network.connects.size(), 1u);
  EXPECT_EQ(network.connects[0].host, "10.0.0.9");
  EXPECT_EQ(network.connects[0].port, 24401);
  EXPECT_EQ(network.connects[0].name, "Den");
  EXPECT_EQ(sounds.Count("click.wav"), 1);
  EXPECT_EQ(game->m_state, StateLoading);
  EXPECT_EQ(game->m_loadStep, 0);
  EXPECT_EQ(game->m_attractRunning, 0);
  EXPECT_EQ(game->m_chatLog.Count(), 0);
}

TEST_F(ServerBrowserTest, AFailedConnectStaysInTheBrowser) {
  Open(640, 480, {Server("Den", 1, 8, 12)});
  // The connect is still attempted and recorded, but the screen stays in the browser.
  network.connectResult = E_FAIL;
  EXPECT_TRUE(Click(Row(0), true));
  EXPECT_EQ(network.connects.size(), 1u);
  EXPECT_EQ(game->m_state, StateServerBrowser);
}

TEST_F(ServerBrowserTest, ExitGoesToTheMainMenu) {
  Open(640, 480, {});
  EXPECT_TRUE(Click(Button(3)));
  EXPECT_EQ(game->m_state, StateMainMenu);
}

TEST_F(ServerBrowserTest, AScreenTooSmallForARowStillPagesOneRowAtATime) {
  // The table is shorter than its heads and one row.
  Open(200, 40, {Server("a", 1, 8, 12), Server("b", 1, 8, 12)});
  const BrowserLayout l = GetBrowserLayout(*game, *game);
  // Less than two and a half lines means the table cannot fit its heads and one row. rowsPerPage
  // is still kept at 1, so Page moves one row and not zero.
  ASSERT_LT(l.tableHeight, 5 * l.lineHeight / 2);
  EXPECT_EQ(Table().rowsPerPage, 1);
  EXPECT_TRUE(Click(Button(1)));
  EXPECT_EQ(Table().page, 1);
  // Drawing at this size must complete after paging.
  Frame();
}

TEST_F(ServerBrowserTest, JoinGameListsTheServersAndOpensTheBrowser) {
  Open(640, 480, {Server("Den", 1, 8, 12)});
  game->SetState(StateMainMenu);
  const i32 before = master->lists;
  game->m_menu.GoToPage(0);
  OptionItem item{};
  item.m_label = String("Join Game");
  String page, title;
  // Menu command 1 on the Join Game item both asks the master for a list and opens the browser.
  game->m_menus.HandleMenuCommand(&game->m_menu, 1, &page, &title, &item);
  EXPECT_EQ(master->lists, before + 1);
  EXPECT_EQ(game->m_state, StateServerBrowser);
}

TEST_F(ServerBrowserTest, ANetworkClientKeepsItselfKnownToTheMasterBetweenBattles) {
  Open(640, 480, {});
  const struct {
    bool network, server;
    u64 waitMs;
    int keepAlives;
  } cases[] = {
      {true, false, 1199000, 0},
      {true, false, 1201000, 1},
      {true, true, 1201000, 0},   // a host announces itself instead
      {false, false, 1201000, 0}, // no network game
  };
  for (const auto& c : cases) {
    game->m_isNetworkGame = c.network;
    game->m_isServer = c.server;
    master->keepAlives = 0;
    // The timer is restarted for each case, so each wait is measured from zero.
    game->m_keepAliveTimer.Reset();
    AdvanceMs(c.waitMs);
    game->m_battleHost.OnBattleReset();
    EXPECT_EQ(master->keepAlives, c.keepAlives) << c.waitMs << (c.server ? " host" : "");
    // The timer restarted: the next reset soon after sends nothing.
    game->m_battleHost.OnBattleReset();
    EXPECT_EQ(master->keepAlives, c.keepAlives);
  }
  // Restored so the fixture's teardown does not run as a network game.
  game->m_isNetworkGame = 0;
}

}  // namespace
