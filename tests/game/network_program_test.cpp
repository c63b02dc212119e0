// Network play between real programs: a host of computer players and two
// clients whose tanks the computer plays, each a separate headless program
// on a program folder of its own, over 127.0.0.1, with the master server the
// host announces itself to. They play a war of one battle to its end, and
// every program learns the same winner from the host; the host's entry goes
// from the master when it quits.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <sstream>
#include <filesystem>
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "net/master_fixture.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "support/udp_relay.h"
#include "support/land_digests.h"
#include "support/war_record.h"

namespace {

namespace fs = std::filesystem;

// One running program on a folder of its own beside the built data.
struct Program {
  fs::path dir;
  pid_t pid = -1;

  void Start(const fs::path& folder, const std::string& name, const std::string& arguments,
             const std::string& masterUrl) {
    dir = folder;
    fs::create_directories(dir);
    for (const char* from : {BG_DATA_PAK, BG_MUSIC_DIR})
      fs::create_symlink(from, dir / fs::path(from).filename());
    fs::create_symlink(fs::path(GX_LIBRARY_DIR) / "libgx.so", dir / "libgx.so");
    const std::string command = "cd '" + dir.string() + "' && PLAT_PROGRAM_DIR='" + dir.string() +
                                "' PLAT_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy PLAT_SCREEN_SIZE=320x240 "
                                "PLAT_INSTANCE_NS=net-" + name + "-" + std::to_string(::getpid()) + " BARROWGUN_MASTER_URL='" +
                                masterUrl + "' exec '" BARROWGUN_PATH
                                "' --live-log " + arguments + " >'" + (dir / "stdout.txt").string() + "' 2>&1";
    pid = ::fork();
    if (pid == 0) {
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  std::string Log() const { return testing_support::ReadFileText((dir / "log.txt").string()); }
  // Ends it through its quit path (SIGTERM) and waits; its exit code.
  int Stop() {
    if (pid <= 0) return -1;
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 300; ++i) {
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    pid = -1;
    return -1;
  }
  ~Program() { Stop(); }
};

// The winner the host announced ("<name> has won." on a line of its own,
// perhaps after the log's time stamp), or "".
std::string Winner(const std::string& log) {
  const size_t end = log.find(" has won.");
  if (end == std::string::npos) return "";
  const size_t lineStart = log.rfind('\n', end);
  std::string line = log.substr(lineStart == std::string::npos ? 0 : lineStart + 1, end - (lineStart + 1));
  const size_t stamp = line.rfind("  ");
  return stamp == std::string::npos ? line : line.substr(stamp + 2);
}

TEST(NetworkProgram, AHostAndTwoClientsPlayABattleToTheSameEnd) {
  testing_support::TempDir dir;
  const int port = 33000 + static_cast<int>(::getpid() % 20000);
  master_test::MasterProcess master;
  ASSERT_TRUE(master.Start(dir.Host("requests.log")));
  Program host, first, second;
  host.Start(fs::path(dir.Host()) / "host", "host",
             "--host " + std::to_string(port) + " --computers 1 --battles 1 --update-scale 20 --hitpoints 200",
             master.Url());
  // The host is up once its log says so.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
  while (host.Log().find("Created server at") == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_NE(host.Log().find("Created server at 0.0.0.0:" + std::to_string(port)), std::string::npos) << host.Log();
  const std::string join = "--join 127.0.0.1:" + std::to_string(port) + " --autoplay 5";
  first.Start(fs::path(dir.Host()) / "first", "first", join, master.Url());
  second.Start(fs::path(dir.Host()) / "second", "second", join, master.Url());

  while (std::chrono::steady_clock::now() < deadline &&
         (Winner(host.Log()).empty() || Winner(first.Log()).empty() || Winner(second.Log()).empty()))
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const std::string winner = Winner(host.Log());
  ASSERT_FALSE(winner.empty()) << "no end within the time\n--- host\n" << host.Log();
  EXPECT_EQ(Winner(first.Log()), winner) << first.Log();
  EXPECT_EQ(Winner(second.Log()), winner) << second.Log();
  const std::string hostLog = host.Log();
  EXPECT_EQ(std::count(hostLog.begin(), hostLog.end(), '\n') > 0, true);
  EXPECT_NE(hostLog.find(" joined."), std::string::npos);
  EXPECT_EQ(hostLog.find("process packet failed"), std::string::npos) << "honest peers send nothing refused";
  EXPECT_EQ(first.Log().find("process packet failed"), std::string::npos);

  // The clients leave first, then the host: each through its quit path.
  EXPECT_EQ(first.Stop(), 0);
  EXPECT_EQ(second.Stop(), 0);
  EXPECT_EQ(host.Stop(), 0);
  const std::vector<std::string> requests = master.Requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests.front().rfind("GET /master?Action=Update&", 0), 0u) << requests.front();
  EXPECT_EQ(requests.back(), "GET /master?Action=Remove&Port=" + std::to_string(port) + " HTTP/1.1");
  EXPECT_EQ(std::count(requests.begin(), requests.end(), "GET /master?Action=Logout HTTP/1.1"), 2);
}

// The names of the players who joined the host ("NAME joined." in its log).
std::vector<std::string> JoinedNames(const std::string& log) {
  std::vector<std::string> names;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t at = line.rfind(" joined.");
    if (at == std::string::npos || at + 8 != line.size()) continue;
    const size_t stamp = line.rfind("  ", at);
    names.push_back(line.substr(stamp == std::string::npos ? 0 : stamp + 2, at - (stamp == std::string::npos ? 0 : stamp + 2)));
  }
  return names;
}

// The record of the war a program saved, as text: battles played and the
// hero tables' entries of the named players (wins and losses are each
// player's own).
std::string WarRecordOf(const fs::path& dir, const std::vector<std::string>& names) {
  testing_support::WarRecord record;
  if (!testing_support::ReadWarRecord(testing_support::ReadFileText((dir / "settings.dat").string()), record))
    return "(no settings.dat)";
  std::vector<std::string> lines;
  for (const auto* table : {&record.kills, &record.scores})
    for (const auto& [name, score] : *table)
      if (std::find(names.begin(), names.end(), name) != names.end())
        lines.push_back((table == &record.kills ? "kills " : "scores ") + name + " " + std::to_string(score));
  std::sort(lines.begin(), lines.end());
  std::string text = "battles " + std::to_string(record.battlesPlayed) + "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A war of two battles with both clients behind a link that delays,
// jitters, loses, duplicates and reorders: each battle's end is counted
// once everywhere, so every program keeps the host's record of the war,
// and no difference between a client's land and the host's outlives the
// next turn.
TEST(NetworkProgram, AWarThroughABadLinkLeavesEveryProgramTheHostsRecordAndLand) {
  testing_support::TempDir dir;
  const int port = 34000 + static_cast<int>(::getpid() % 20000);
  master_test::MasterProcess master;
  ASSERT_TRUE(master.Start(dir.Host("requests.log")));
  testing_support::RelayProfile link;
  for (testing_support::RelayDirection* way : {&link.toHost, &link.toClient}) {
    way->delayMs = 40;
    way->jitterMs = 30;
    way->loss = 0.05;
    way->duplicate = 0.02;
    way->reorder = 0.03;
  }
  link.seed = 7;
  testing_support::UdpRelay relay(link);
  ASSERT_TRUE(relay.Start(static_cast<std::uint16_t>(port))) << relay.Error();

  Program host, first, second;
  host.Start(fs::path(dir.Host()) / "host", "host",
             "--host " + std::to_string(port) + " --computers 1 --battles 2 --update-scale 20 --hitpoints 200",
             master.Url());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(400);
  while (host.Log().find("Created server at") == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_NE(host.Log().find("Created server at"), std::string::npos) << host.Log();
  const std::string join = "--join 127.0.0.1:" + std::to_string(relay.Port()) + " --autoplay 5";
  first.Start(fs::path(dir.Host()) / "first", "first", join, master.Url());
  second.Start(fs::path(dir.Host()) / "second", "second", join, master.Url());
  while (std::chrono::steady_clock::now() < deadline &&
         (Winner(host.Log()).empty() || Winner(first.Log()).empty() || Winner(second.Log()).empty()))
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_FALSE(Winner(host.Log()).empty()) << "no end within the time\n--- host\n" << host.Log();
  EXPECT_EQ(Winner(first.Log()), Winner(host.Log()));
  EXPECT_EQ(Winner(second.Log()), Winner(host.Log()));
  EXPECT_EQ(first.Stop(), 0);
  EXPECT_EQ(second.Stop(), 0);
  EXPECT_EQ(host.Stop(), 0);

  const std::string hostLog = host.Log();
  const std::vector<std::string> players = JoinedNames(hostLog);
  ASSERT_EQ(players.size(), 2u) << hostLog;
  const std::string expected = WarRecordOf(host.dir, players);
  EXPECT_NE(expected.find("battles 2\n"), std::string::npos) << expected;
  // The host's turns, each client's likewise (both up to the war's end; the
  // host may have gone on into its next war before the clients left).
  ASSERT_GE(testing_support::WarLandDigests(hostLog).size(), 4u) << "the land at every turn";
  for (const Program* client : {&first, &second}) {
    SCOPED_TRACE(client->dir.filename().string());
    EXPECT_EQ(WarRecordOf(client->dir, players), expected);
    // The client saw every turn; where its land at a turn's start was not
    // the host's (its own debris or a crate settling after the turn's land
    // arrived), the next turn's land record made it so.
    const testing_support::LandComparison land = testing_support::CompareWarLand(hostLog, client->Log());
    EXPECT_EQ(land.compared, static_cast<int>(testing_support::WarLandDigests(hostLog).size()));
    EXPECT_EQ(land.outlived, 0) << "of " << land.differ << " land differences";
    EXPECT_EQ(client->Log().find("process packet failed"), std::string::npos);
  }
  EXPECT_GT(relay.Counts(testing_support::RelayWay::ToClient).lost, 0u) << "the link lost nothing";
}

}  // namespace
