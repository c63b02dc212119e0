// UdpRelay: a UDP proxy that puts a bad link between network peers on this
// machine. Clients send to the relay's port instead of the host's; for each
// client address the relay opens a socket of its own towards the host, so
// the host sees one peer per client and its answers find their way back.
//
// Each direction of the link has its own impairments: a delay with jitter
// (each datagram waits delay +- jitter, drawn uniformly, so jitter alone can
// already reorder), loss, duplication (a second copy on its own delay) and
// reordering (a datagram held back a while longer so that later ones pass
// it). Outages silence both directions: datagrams that arrive, or fall due,
// during one are lost. A datagram can also be lost by its number, counted
// per direction from 0, so a test can lose exactly the one it means to.
//
// Seeded: each direction draws from a generator of its own, in a fixed order
// per datagram (loss, duplication, reordering, jitter, the copy's jitter), so
// the same seed makes the same decisions for the same sequence of datagrams.
// When they are released still depends on the clock.
//
// Limits: IPv4 on 127.0.0.1 (ENet's family), datagrams up to 64 KiB, at most
// kMaxClients client addresses; datagrams from more are dropped and counted.
// The relay runs on a thread of its own from Start until Stop (or the
// destructor); its settings are fixed at construction, Cut and Restore are
// safe from any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// What one direction of the link does to each datagram. Probabilities are
// fractions (0.02 is 2 %).
struct RelayDirection {
  std::uint32_t delayMs = 0;
  std::uint32_t jitterMs = 0;
  double loss = 0.0;
  double duplicate = 0.0;
  double reorder = 0.0;
  // How much longer a reordered datagram waits.
  std::uint32_t reorderHoldMs = 60;
  // Datagram numbers (from 0, in this direction) that are always lost.
  std::vector<std::uint64_t> dropNumbers;
};

// Both directions silent from startMs after Start for lengthMs; with everyMs
// above 0, again every everyMs after that.
struct RelayOutage {
  std::uint32_t startMs = 0;
  std::uint32_t lengthMs = 0;
  std::uint32_t everyMs = 0;
};

struct RelayProfile {
  RelayDirection toHost;    // client to host
  RelayDirection toClient;  // host to client
  std::vector<RelayOutage> outages;
  std::uint32_t seed = 1;
};

// What a direction did so far.
struct RelayCounts {
  std::uint64_t received = 0;    // datagrams that reached the relay
  std::uint64_t delivered = 0;   // datagrams sent on, copies included
  std::uint64_t lost = 0;        // by chance or by number
  std::uint64_t cut = 0;         // lost to an outage (on arrival or when due)
  std::uint64_t duplicated = 0;  // second copies made
  std::uint64_t reordered = 0;   // datagrams held back
  std::uint64_t refused = 0;     // from a client beyond kMaxClients
  // Bytes of the datagrams that reached the relay, and of those sent on.
  std::uint64_t bytesReceived = 0;
  std::uint64_t bytesDelivered = 0;
};

enum class RelayWay { ToHost, ToClient };

class UdpRelay {
 public:
  static constexpr std::size_t kMaxClients = 32;
  static constexpr std::size_t kMaxDatagram = 65536;

  explicit UdpRelay(RelayProfile profile = {});
  ~UdpRelay();
  UdpRelay(const UdpRelay&) = delete;
  UdpRelay& operator=(const UdpRelay&) = delete;

  // Listens on 127.0.0.1:listenPort (0: a free port) and forwards to
  // 127.0.0.1:hostPort. False (and nothing running) when a socket fails;
  // Error() says why.
  bool Start(std::uint16_t hostPort, std::uint16_t listenPort = 0);
  void Stop();
  // The port clients send to (0 before Start).
  std::uint16_t Port() const { return m_port; }
  const std::string& Error() const { return m_error; }

  // Silences both directions from now until Restore, as an outage does.
  void Cut() { m_cut = true; }
  void Restore() { m_cut = false; }

  RelayCounts Counts(RelayWay way) const;
  // Milliseconds since Start.
  std::uint32_t Elapsed() const;

 private:
  struct Impl;
  void Run();
  bool Silent(std::uint32_t atMs) const;

  const RelayProfile m_profile;
  std::unique_ptr<Impl> m_impl;
  std::thread m_thread;
  std::atomic<bool> m_running{false};
  std::atomic<bool> m_cut{false};
  std::uint16_t m_port = 0;
  std::string m_error;
  std::chrono::steady_clock::time_point m_started;
  mutable std::mutex m_countsLock;
  RelayCounts m_counts[2];
};

}  // namespace testing_support
