// The master server's tests: the real master (tools/master_server) run as
// a child process on a free loopback port, with its request log, and a raw
// HTTP server in a thread that answers every request with canned bytes
// (errors, huge, truncated and slow replies), and the wait for a client's
// requests, which run beside the caller.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace master_test {

// The master server program, running until the object goes.
class MasterProcess {
 public:
  ~MasterProcess() { Stop(); }

  // Starts it on a free port, logging request lines to `requestLog` and
  // forgetting games silent for `expireSeconds`; false when it did not say
  // where it listens within the bound.
  bool Start(const std::string& requestLog, const std::string& expireSeconds = "600") {
    m_requestLog = requestLog;
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {"python3", MASTER_SERVER_SCRIPT, "--port",   "0", "--lifetime", "600",
                                     "--request-log", requestLog, "--expire", expireSeconds};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawnp(&m_pid, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
      close(out[0]);
      m_pid = 0;
      return false;
    }
    // "master server listening on http://127.0.0.1:PORT/master"
    std::string line;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
      pollfd p{out[0], POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char c[256];
      const ssize_t n = read(out[0], c, sizeof c);
      if (n <= 0) break;
      line.append(c, static_cast<size_t>(n));
    }
    close(out[0]);
    const size_t at = line.find("http://");
    if (at == std::string::npos) return false;
    m_url = line.substr(at, line.find('\n') - at);
    return true;
  }

  void Stop() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    int status = 0;
    waitpid(m_pid, &status, 0);
    m_pid = 0;
  }

  const std::string& Url() const { return m_url; }

  // The request lines the master has logged so far, in order.
  std::vector<std::string> Requests() const {
    std::vector<std::string> lines;
    std::ifstream in(m_requestLog);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  pid_t m_pid = 0;
  std::string m_url;
  std::string m_requestLog;
};

// A raw HTTP server on a free loopback port: every connection gets the
// request read, then `response` written (and, with stall, the connection
// held open without a word until the server stops).
class CannedServer {
 public:
  struct Reply {
    std::string response;     // the bytes sent back, status line and all
    bool stallBefore = false;  // say nothing at all until released (or stopped)
    bool stallAfter = false;   // send the bytes, then hold the connection
  };

  ~CannedServer() { Stop(); }

  bool Start(Reply reply) {
    m_reply = std::move(reply);
    m_listen = socket(AF_INET, SOCK_STREAM, 0);
    if (m_listen < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
    if (listen(m_listen, 8) != 0) return false;
    socklen_t length = sizeof address;
    getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
    return true;
  }

  void Stop() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_listen >= 0) close(m_listen);
    m_listen = -1;
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/master"; }
  int Connections() const { return m_connections; }
  // A stalled server answers from now on, the request it holds included.
  void Release() { m_released = true; }
  // The request line of every request read so far.
  std::vector<std::string> Requests() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_requests;
  }

 private:
  void Serve() {
    while (!m_stop) {
      pollfd p{m_listen, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      const int client = accept(m_listen, nullptr, nullptr);
      if (client < 0) continue;
      ++m_connections;
      std::string request;
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
      while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < end) {
        pollfd c{client, POLLIN, 0};
        if (poll(&c, 1, 20) <= 0) continue;
        char buffer[1024];
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      {
        std::lock_guard<std::mutex> hold(m_lock);
        m_requests.push_back(request.substr(0, request.find("\r\n")));
      }
      if (m_reply.stallBefore) HoldUntilReleased();
      size_t sent = 0;
      while (!m_stop && sent < m_reply.response.size()) {
        const ssize_t n = send(client, m_reply.response.data() + sent, m_reply.response.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      if (m_reply.stallAfter) HoldUntilStopped();
      close(client);
    }
  }
  void HoldUntilStopped() {
    while (!m_stop) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  void HoldUntilReleased() {
    while (!m_stop && !m_released) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  Reply m_reply;
  int m_listen = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_released{false};
  mutable std::mutex m_lock;
  std::vector<std::string> m_requests;
  std::atomic<int> m_connections{0};
  std::thread m_thread;
};

// Services a master-server client (its Service and Pending) until every
// request it was asked for has been answered or has failed; false when
// that took longer than the bound.
template <class Client>
bool Answered(Client& client, int milliseconds = 30000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (client.Service(); client.Pending() > 0; client.Service()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// An HTTP response with a status and a body, its length declared.
inline std::string HttpResponse(const std::string& body, const std::string& status = "200 OK") {
  return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace master_test
