/*
 * Forwards loopback UDP through a simulated link on a thread of its own. Start opens the listening
 * socket, seeds one generator per direction and launches Run. Run repeats one cycle: it sends the
 * queued datagrams that have fallen due, polls the listening socket and every per-client socket,
 * and passes each datagram read to admit. admit applies outages, loss, delay, reordering and
 * duplication, then queues the datagram in a time-ordered heap. Callers read counters under
 * m_countsLock, and Stop must join the thread before Impl is freed, because Run holds a reference
 * to it.
 */
#include "support/udp_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/random.h"

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;

// The longest the thread waits before it looks at Stop again.
constexpr int kPollSliceMs = 10;

int OpenSocket(std::uint16_t port, std::string& error) {
  const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (s < 0) {
    error = std::string("socket: ") + std::strerror(errno);
    return -1;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  if (::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL, 0) | O_NONBLOCK) != 0) {
    error = std::string("bind to port ") + std::to_string(port) + ": " + std::strerror(errno);
    ::close(s);
    return -1;
  }
  return s;
}

// Compares only the address and port, so differences in sin_zero padding never split one peer into
// two clients.
bool SameAddress(const sockaddr_in& a, const sockaddr_in& b) {
  return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

// A 15-bit draw below the fraction `p` of its range.
bool Chance(int draw, double p) { return draw < p * (plat::kRandMax + 1); }

// delay +- jitter from a 15-bit draw, never below 0.
std::int64_t Spread(std::uint32_t delay, std::uint32_t jitter, int draw) {
  // Maps the draw linearly onto -jitter..+jitter: draw 0 gives -jitter and draw kRandMax gives
  // +jitter. With delay 20, jitter 30 and draw 0, the offset is -30 and 20 - 30 = -10 clamps to 0.
  const double offset = jitter * (2.0 * draw / plat::kRandMax - 1.0);
  return std::max<std::int64_t>(0, static_cast<std::int64_t>(delay) + static_cast<std::int64_t>(offset));
}

}  // namespace

// Created by Start and then touched only by the Run thread until Stop has joined it.
struct UdpRelay::Impl {
  struct Client {
    sockaddr_in address{};
    int socket = -1;
  };
  struct Pending {
    Clock::time_point due;
    std::uint64_t order = 0;  // equal times leave in arrival order
    RelayWay way = RelayWay::ToHost;
    std::size_t client = 0;
    std::vector<std::uint8_t> bytes;
  };
  // Inverted because the std heap functions keep the largest element at the front. Here "largest"
  // means earliest due; on a tie, the lower arrival order leaves first.
  static bool Later(const Pending& a, const Pending& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }

  int listen = -1;
  sockaddr_in host{};
  std::vector<Client> clients;
  std::vector<Pending> queue;  // a heap, the earliest due on top
  // Indexed by RelayWay, so traffic in one direction never shifts the draws of the other.
  plat::Random random[2];
  // The per-direction datagram number that dropNumbers is matched against. It counts every
  // datagram admitted, including those later cut or lost.
  std::uint64_t numbers[2] = {0, 0};
  // A single arrival counter shared by both directions, used only to break ties in Later.
  std::uint64_t order = 0;

  ~Impl() {
    if (listen >= 0) ::close(listen);
    for (const Client& c : clients) ::close(c.socket);
  }
};

// Only stores the profile; nothing opens until Start.
UdpRelay::UdpRelay(RelayProfile profile) : m_profile(std::move(profile)) {}

UdpRelay::~UdpRelay() { Stop(); }

// Calls Stop first, so starting again joins the old thread and closes its sockets before new ones
// open.
bool UdpRelay::Start(std::uint16_t hostPort, std::uint16_t listenPort) {
  Stop();
  auto impl = std::make_unique<Impl>();
  impl->listen = OpenSocket(listenPort, m_error);
  if (impl->listen < 0) return false;
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  ::getsockname(impl->listen, reinterpret_cast<sockaddr*>(&bound), &length);
  impl->host.sin_family = AF_INET;
  impl->host.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  impl->host.sin_port = htons(hostPort);
  impl->random[0].Seed(m_profile.seed);
  // Seeds the second direction with the seed XORed with a fixed constant, so the two directions
  // draw different sequences from one seed.
  impl->random[1].Seed(m_profile.seed ^ 0x9E3779B9u);
  {
    std::lock_guard<std::mutex> lock(m_countsLock);
    m_counts[0] = m_counts[1] = RelayCounts{};
  }
  // m_impl, m_started and m_running are all set before the thread starts, so Run finds a ready
  // Impl and Elapsed counts from here.
  m_impl = std::move(impl);
  m_port = ntohs(bound.sin_port);
  m_started = Clock::now();
  m_running = true;
  m_thread = std::thread([this] { Run(); });
  return true;
}

// The join waits at most about one poll slice, because Run rechecks m_running at least every
// kPollSliceMs. Resetting m_impl afterwards closes every socket. A second call, or a call before
// Start, finds no thread to join.
void UdpRelay::Stop() {
  m_running = false;
  if (m_thread.joinable()) m_thread.join();
  m_impl.reset();
  m_port = 0;
}

RelayCounts UdpRelay::Counts(RelayWay way) const {
  std::lock_guard<std::mutex> lock(m_countsLock);
  return m_counts[static_cast<int>(way)];
}

std::uint32_t UdpRelay::Elapsed() const {
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_started).count());
}

// Example: startMs 1000, lengthMs 200, everyMs 1000. At 2150, since is 1150 and 1150 % 1000 = 150
// < 200, so the link is silent. At 2300 the remainder is 300, so it is not. With everyMs 0, only
// 1000..1199 is silent.
bool UdpRelay::Silent(std::uint32_t atMs) const {
  if (m_cut) return true;
  for (const RelayOutage& o : m_profile.outages) {
    if (atMs < o.startMs || o.lengthMs == 0) continue;
    const std::uint32_t since = atMs - o.startMs;
    if ((o.everyMs > 0 ? since % o.everyMs : since) < o.lengthMs) return true;
  }
  return false;
}

void UdpRelay::Run() {
  Impl& impl = *m_impl;
  std::vector<std::uint8_t> buffer(kMaxDatagram);
  std::vector<pollfd> fds;

  // Takes the lock for each increment, so a caller never sees a half-updated counter.
  auto count = [this](RelayWay way, std::uint64_t RelayCounts::*field, std::uint64_t n = 1) {
    std::lock_guard<std::mutex> lock(m_countsLock);
    m_counts[static_cast<int>(way)].*field += n;
  };
  // Stamps the arrival order before the heap insert; the 0 given in admit is only a placeholder.
  auto push = [&impl](Impl::Pending item) {
    item.order = impl.order++;
    impl.queue.push_back(std::move(item));
    std::push_heap(impl.queue.begin(), impl.queue.end(), Impl::Later);
  };
  // What the link does to one datagram that reached the relay.
  auto admit = [&](RelayWay way, std::size_t client, const std::uint8_t* bytes, std::size_t size) {
    // All five draws happen before any early return. Each datagram therefore uses exactly five
    // numbers whatever happens to it, and a seed's later decisions stay the same.
    const int w = static_cast<int>(way);
    const RelayDirection& d = way == RelayWay::ToHost ? m_profile.toHost : m_profile.toClient;
    plat::Random& random = impl.random[w];
    const std::uint64_t number = impl.numbers[w]++;
    const int lossDraw = random.Next();
    const int copyDraw = random.Next();
    const int reorderDraw = random.Next();
    const int jitterDraw = random.Next();
    const int copyJitterDraw = random.Next();
    count(way, &RelayCounts::received);
    count(way, &RelayCounts::bytesReceived, size);
    const Clock::time_point now = Clock::now();
    if (Silent(Elapsed())) {
      count(way, &RelayCounts::cut);
      return;
    }
    if (Chance(lossDraw, d.loss) ||
        std::find(d.dropNumbers.begin(), d.dropNumbers.end(), number) != d.dropNumbers.end()) {
      count(way, &RelayCounts::lost);
      return;
    }
    std::int64_t wait = Spread(d.delayMs, d.jitterMs, jitterDraw);
    // A reordered datagram waits its spread delay plus the hold. For example, delay 20, jitter 0
    // and hold 60 give 80 ms.
    if (Chance(reorderDraw, d.reorder)) {
      wait += d.reorderHoldMs;
      count(way, &RelayCounts::reordered);
    }
    Impl::Pending item{now + std::chrono::milliseconds(wait), 0, way, client, {bytes, bytes + size}};
    // The copy gets its own jitter and no reorder hold, so it can arrive before the original.
    if (Chance(copyDraw, d.duplicate)) {
      Impl::Pending copy = item;
      copy.due = now + std::chrono::milliseconds(Spread(d.delayMs, d.jitterMs, copyJitterDraw));
      push(std::move(copy));
      count(way, &RelayCounts::duplicated);
    }
    push(std::move(item));
  };

  while (m_running) {
    // What has fallen due leaves, unless the link is down by then.
    const Clock::time_point now = Clock::now();
    while (!impl.queue.empty() && impl.queue.front().due <= now) {
      std::pop_heap(impl.queue.begin(), impl.queue.end(), Impl::Later);
      Impl::Pending item = std::move(impl.queue.back());
      impl.queue.pop_back();
      // Outages are checked again when a datagram falls due, so a datagram that arrived before an
      // outage is lost if it falls due during one.
      if (Silent(Elapsed())) {
        count(item.way, &RelayCounts::cut);
        continue;
      }
      // clients only grows while Run is running, so a queued index stays valid.
      const Impl::Client& c = impl.clients[item.client];
      // Traffic to the host leaves by the client's own socket, so the host sees one peer per
      // client. Traffic to a client leaves from the listening socket, so the client sees the relay
      // as its peer.
      const int s = item.way == RelayWay::ToHost ? c.socket : impl.listen;
      const sockaddr_in& to = item.way == RelayWay::ToHost ? impl.host : c.address;
      // A full socket buffer loses the datagram, as a congested link would.
      if (::sendto(s, item.bytes.data(), item.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) >= 0) {
        count(item.way, &RelayCounts::delivered);
        count(item.way, &RelayCounts::bytesDelivered, item.bytes.size());
      } else {
        count(item.way, &RelayCounts::lost);
      }
    }

    // Wakes no later than the next due datagram, or within kPollSliceMs, so m_running is
    // rechecked. An overdue head clamps the wait to 0.
    int timeout = kPollSliceMs;
    if (!impl.queue.empty()) {
      const auto until = std::chrono::duration_cast<std::chrono::milliseconds>(impl.queue.front().due - Clock::now());
      timeout = static_cast<int>(std::clamp<std::int64_t>(until.count(), 0, kPollSliceMs));
    }
    // Rebuilt on every pass because clients may have grown; fds[i] belongs to clients[i - 1].
    fds.assign(1, pollfd{impl.listen, POLLIN, 0});
    for (const Impl::Client& c : impl.clients) fds.push_back(pollfd{c.socket, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), timeout) <= 0) continue;

    // From clients: each new address gets a socket of its own towards the host.
    if (fds[0].revents & POLLIN) {
      // Drains until recvfrom fails, which on these non-blocking sockets includes having nothing
      // left to read.
      for (;;) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t n = ::recvfrom(impl.listen, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (n < 0) break;
        std::size_t client = 0;
        while (client < impl.clients.size() && !SameAddress(impl.clients[client].address, from)) ++client;
        if (client == impl.clients.size()) {
          std::string ignored;
          // A datagram from a new address beyond kMaxClients, or one whose socket fails to open,
          // counts only as refused, not as received.
          const int s = impl.clients.size() < kMaxClients ? OpenSocket(0, ignored) : -1;
          if (s < 0) {
            count(RelayWay::ToHost, &RelayCounts::refused);
            continue;
          }
          // Appended at index clients.size(), which is exactly the value the search left in
          // client.
          impl.clients.push_back(Impl::Client{from, s});
        }
        admit(RelayWay::ToHost, client, buffer.data(), static_cast<std::size_t>(n));
      }
    }
    // From the host, on a client's socket: only the host's datagrams count.
    for (std::size_t i = 1; i < fds.size(); ++i) {
      if (!(fds[i].revents & POLLIN)) continue;
      for (;;) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t n = ::recvfrom(fds[i].fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (n < 0) break;
        // Datagrams from any sender but the host are read and discarded without being counted.
        if (SameAddress(from, impl.host)) admit(RelayWay::ToClient, i - 1, buffer.data(), static_cast<std::size_t>(n));
      }
    }
  }
}

}  // namespace testing_support
