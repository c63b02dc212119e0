/*
 * Implements the single-instance channel over abstract AF_UNIX stream sockets. Both sides build
 * the same address from a name with MakeAddress. The listener binds a non-blocking socket there;
 * each call to Poll accepts waiting clients, counts "raise" lines in what they send, and drops
 * clients that have hung up. A second instance probes with InstanceExists or sends its request
 * with SendRaise; each opens a new connection and closes it straight away.
 */
#include "platform/instance_channel.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string.h>

namespace plat {
namespace {

// Sizes use sizeof kRaise - 1, so the terminating NUL is neither sent nor searched for.
constexpr char kRaise[] = "raise\n";

// An abstract address: a leading NUL, then the name (cut to fit).
socklen_t MakeAddress(const std::string& name, sockaddr_un* address) {
  std::memset(address, 0, sizeof *address);
  address->sun_family = AF_UNIX;
  // One byte of sun_path holds the leading NUL, so a longer name is cut to the rest; names that
  // agree up to that length share one address.
  const size_t room = sizeof address->sun_path - 1;
  const size_t n = name.size() < room ? name.size() : room;
  std::memcpy(address->sun_path + 1, name.data(), n);
  // The length covers only the NUL and the name, not the zero padding, because abstract names are
  // compared over the given length; "game" gives offsetof(sun_path) + 5.
  return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
}

int Connect(const std::string& name) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_un address;
  const socklen_t length = MakeAddress(name, &address);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

InstanceListener::~InstanceListener() { Close(); }

bool InstanceListener::Listen(const std::string& name) {
  Close();
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address;
  const socklen_t length = MakeAddress(name, &address);
  // bind fails when the address is already bound, which is how a second listener on the same name
  // finds the first; 8 is the backlog of connections not yet accepted.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 8) != 0) {
    ::close(fd);
    return false;
  }
  m_fd = fd;
  return true;
}

void InstanceListener::Close() {
  for (int client : m_clients) ::close(client);
  m_clients.clear();
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

int InstanceListener::Poll() {
  if (m_fd < 0) return 0;
  for (;;) {
    const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    // The socket is non-blocking, so accept4 returns -1 once no connection is waiting, which ends
    // the loop.
    if (client < 0) break;
    m_clients.push_back(client);
  }
  int raises = 0;
  for (size_t i = 0; i < m_clients.size();) {
    char buffer[64];
    const ssize_t n = ::recv(m_clients[i], buffer, sizeof buffer, 0);
    if (n > 0) {
      // A request is one short line; a client sends at most one.
      if (::memmem(buffer, static_cast<size_t>(n), kRaise, sizeof kRaise - 1)) ++raises;
      // i does not advance, so the same client is read again until it has no more data or has
      // closed.
      continue;
    }
    // No data yet: the client is kept for a later Poll.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      ++i;
      continue;
    }
    ::close(m_clients[i]);
    m_clients.erase(m_clients.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return raises;
}

bool InstanceExists(const std::string& name) {
  const int fd = Connect(name);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool SendRaise(const std::string& name) {
  const int fd = Connect(name);
  if (fd < 0) return false;
  // MSG_NOSIGNAL stops a closed peer from raising SIGPIPE; the call succeeds only if the whole
  // line goes out in one send.
  const bool sent = ::send(fd, kRaise, sizeof kRaise - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof kRaise - 1);
  ::close(fd);
  return sent;
}

}  // namespace plat
