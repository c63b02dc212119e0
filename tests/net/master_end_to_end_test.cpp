// End to end over loopback with real processes: the master server, a host
// that is the game program itself, and a client (this test's game object)
// that finds the host in the master's list, joins it from the server
// browser, chats in the lobby and leaves; then the host quits and its entry
// is gone.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "net/master_fixture.h"
#include "net/master_server_client.h"
#include "net/session_fixture.h"

namespace {

namespace fs = std::filesystem;
using master_test::MasterProcess;
using session_test::SessionTest;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class EndToEndTest : public SessionTest {
 protected:
  void TearDown() override {
    StopHost();
    if (game) game->m_master = nullptr;
    if (session) session->m_master = nullptr;
    client.reset();
    SessionTest::TearDown();
  }

  // The game program hosting on `hostPort` with one computer player, in a
  // folder of its own beside the built data.
  void StartHost(const std::string& masterUrl) {
    const fs::path folder = fs::path(dir.Host()) / "host";
    fs::create_directories(folder);
    for (const char* from : {BG_DATA_PAK, BG_MUSIC_DIR})
      fs::create_symlink(from, folder / fs::path(from).filename());
    fs::create_symlink(fs::path(GX_LIBRARY_DIR) / "libgx.so", folder / "libgx.so");
    hostFolder = folder.string();
    hostPort = session_test::NextPort();
    const std::string command = "cd '" + hostFolder + "' && PLAT_PROGRAM_DIR='" + hostFolder +
                                "' PLAT_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
                                "PLAT_SCREEN_SIZE=640x480 PLAT_INSTANCE_NS=end-to-end-" +
                                std::to_string(::getpid()) + " BARROWGUN_MASTER_URL='" + masterUrl + "' exec '" +
                                BARROWGUN_PATH "' --host " + std::to_string(hostPort) + " --computers 1 >'" +
                                hostFolder + "/output.txt' 2>&1";
    hostPid = ::fork();
    ASSERT_GE(hostPid, 0);
    if (hostPid == 0) {
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  // Ends the host as the desktop does (SIGTERM: its own quit path); its
  // exit status, or -1.
  int StopHost() {
    if (hostPid <= 0) return -1;
    ::kill(hostPid, SIGTERM);
    int status = 0;
    ::waitpid(hostPid, &status, 0);
    hostPid = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string HostLog() const { return ReadText(hostFolder + "/log.txt") + ReadText(hostFolder + "/output.txt"); }
  // The host's entry in the client's list, or -1.
  i32 HostEntry() const {
    for (i32 i = 0; i < game->m_serverList.m_count; ++i)
      if (game->m_serverList.m_data[i].port == hostPort) return i;
    return -1;
  }

  MasterProcess master;
  std::unique_ptr<MasterServerClient> client;
  std::string hostFolder;
  u16 hostPort = 0;
  pid_t hostPid = 0;
};

TEST_F(EndToEndTest, AClientFindsAHostJoinsChatsAndTheHostIsRemovedWhenItQuits) {
  ASSERT_TRUE(master.Start(dir.Host("requests.log")));
  StartHost(master.Url());

  StartGame();
  game->m_masterUrl = String(master.Url().c_str());
  game->m_roster.m_names.m_data[0] = String("Ann");
  client = std::make_unique<MasterServerClient>(*game, session.get());
  session->m_master = client.get();
  game->m_master = client.get();

  // The host announces itself once its content is in.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (HostEntry() < 0 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    game->m_master->ListServers();
  }
  ASSERT_GE(HostEntry(), 0) << HostLog();
  const ServerListEntry host = game->m_serverList.m_data[HostEntry()];
  EXPECT_STREQ(host.hostAddress.CStr(), "127.0.0.1");
  const std::string name = host.name.CStr();
  EXPECT_GE(name.size(), 8u);
  EXPECT_EQ(name.substr(name.size() - 8), "s Server") << name;

  // The browser: the host's row, double-tapped.
  game->SetState(StateServerBrowser);
  game->m_serverTable.page = HostEntry() / std::max(1, game->m_serverTable.rowsPerPage);
  Frames(1);
  const PagedTable& table = game->m_serverTable;
  const i32 row = HostEntry() - table.page * table.rowsPerPage;
  ASSERT_TRUE(game->ServerBrowserScreen(true, game->m_screenWidth / 2, table.topY + row * table.rowHeight + 1, true));
  ASSERT_EQ(game->m_state, StateLoading) << LogSoFar();
  Frames(2);
  ASSERT_EQ(game->m_state, StateLobby);
  ASSERT_TRUE(PumpUntil([&] { return game->m_battle.m_localTank != nullptr; }, 20000)) << LogSoFar();
  EXPECT_GE(game->m_battle.m_tanks.m_count, 2) << "the host's computer player and this one";

  // Chat goes through the host and comes back with the sender's name.
  game->SendChat("hello from Ann", game->m_battle.m_localTank->m_id);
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
  EXPECT_NE(ReadText(dir.Host("requests.log")).find("GET /master?Action=Logout HTTP/1.1"), std::string::npos);

  // The host quits: its entry goes.
  EXPECT_EQ(StopHost(), 0) << HostLog();
  EXPECT_NE(ReadText(dir.Host("requests.log")).find("GET /master?Action=Remove&Port=" + std::to_string(hostPort) +
                                                    " HTTP/1.1"),
            std::string::npos)
      << ReadText(dir.Host("requests.log"));
  game->m_master->ListServers();
  EXPECT_EQ(HostEntry(), -1);
}

}  // namespace
