// Network play between real programs: a host of computer players and two
// clients whose tanks the computer plays, each a separate headless program
// on a program folder of its own, over 127.0.0.1. They play a war of one
// battle to its end, and every program learns the same winner from the host.
// A host announces its game to the master server named by
// BARROWGUN_MASTER_URL and needs its "Ok"; the test runs a master of its own
// that says "Ok" to every request.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

#include <chrono>
#include <csignal>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A master server on 127.0.0.1 that answers every HTTP request "Ok".
class AgreeingMaster {
 public:
  AgreeingMaster() {
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_socket, 8) != 0 || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
  }
  ~AgreeingMaster() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_socket >= 0) ::close(m_socket);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/master"; }
  bool Up() const { return m_port != 0; }

 private:
  void Serve() {
    while (!m_stop) {
      pollfd waiting{m_socket, POLLIN, 0};
      if (::poll(&waiting, 1, 100) <= 0) continue;
      const int connection = ::accept(m_socket, nullptr, nullptr);
      if (connection < 0) continue;
      std::string request;
      char bytes[4096];
      pollfd reading{connection, POLLIN, 0};
      while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 && ::poll(&reading, 1, 2000) > 0) {
        const ssize_t got = ::recv(connection, bytes, sizeof bytes, 0);
        if (got <= 0) break;
        request.append(bytes, static_cast<size_t>(got));
      }
      const std::string body = "Result\r\nResult=Ok\r\nMessage=Welcome\r\n";
      const std::string reply = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
      if (::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL) < 0) {
        // The requester went away; nothing to answer.
      }
      ::close(connection);
    }
  }

  int m_socket = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

// One running program on a folder of its own beside the built data.
struct Program {
  fs::path dir;
  pid_t pid = -1;
  std::string masterUrl;

  void Start(const fs::path& folder, const std::string& name, const std::string& arguments) {
    dir = folder;
    fs::create_directories(dir);
    for (const char* from : {BG_DATA_PAK, BG_MUSIC_DIR})
      fs::create_symlink(from, dir / fs::path(from).filename());
    fs::create_symlink(fs::path(GX_LIBRARY_DIR) / "libgx.so", dir / "libgx.so");
    const std::string command = "cd '" + dir.string() + "' && PLAT_PROGRAM_DIR='" + dir.string() +
                                "' PLAT_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy PLAT_SCREEN_SIZE=320x240 "
                                "BARROWGUN_MASTER_URL='" + masterUrl + "' PLAT_INSTANCE_NS=net-" + name + "-" + std::to_string(::getpid()) + " exec '" BARROWGUN_PATH
                                "' --live-log " + arguments + " >'" + (dir / "stdout.txt").string() + "' 2>&1";
    pid = ::fork();
    if (pid == 0) {
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  std::string Log() const { return ReadFile(dir / "log.txt"); }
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
  AgreeingMaster master;
  ASSERT_TRUE(master.Up());
  const int port = 33000 + static_cast<int>(::getpid() % 20000);
  Program host, first, second;
  for (Program* program : {&host, &first, &second}) program->masterUrl = master.Url();
  host.Start(fs::path(dir.Host()) / "host", "host",
             "--host " + std::to_string(port) + " --computers 1 --battles 1 --update-scale 20 --hitpoints 200");
  // The host is up once its log says so.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(240);
  while (host.Log().find("Created server at") == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_NE(host.Log().find("Created server at 0.0.0.0:" + std::to_string(port)), std::string::npos) << host.Log();
  const std::string join = "--join 127.0.0.1:" + std::to_string(port) + " --autoplay 5";
  first.Start(fs::path(dir.Host()) / "first", "first", join);
  second.Start(fs::path(dir.Host()) / "second", "second", join);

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
  EXPECT_EQ(hostLog.find("process packet failed"), std::string::npos) << "honest peers send nothing refused\n" << hostLog;
  EXPECT_EQ(first.Log().find("process packet failed"), std::string::npos) << first.Log();

  // The clients leave first, then the host: each through its quit path.
  EXPECT_EQ(first.Stop(), 0);
  EXPECT_EQ(second.Stop(), 0);
  EXPECT_EQ(host.Stop(), 0);
}

}  // namespace
