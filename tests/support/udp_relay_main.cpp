// udp_relay: the test relay (support/udp_relay.h) as a program of its own,
// for runs of separate game programs (tools/net-soak.sh). It runs until
// SIGTERM or SIGINT, then prints what each direction did.
//
//   udp_relay --target PORT [--listen PORT] [--seed N] [--delay MS] [--jitter MS]
//             [--loss P] [--duplicate P] [--reorder P] [--outage START:LENGTH[:EVERY]]...
//
// A value "A/B" sets the client-to-host direction to A and host-to-client
// to B; a single value sets both. Probabilities are fractions (0.02), outage
// times seconds. The first line of output is "relay: 127.0.0.1:PORT".
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/udp_relay.h"

namespace {

using testing_support::RelayCounts;
using testing_support::RelayDirection;
using testing_support::RelayOutage;
using testing_support::RelayProfile;
using testing_support::RelayWay;
using testing_support::UdpRelay;

// Runs the test relay as its own program: main turns each flag and value pair into a RelayProfile,
// starts a UdpRelay toward the target port, prints the port it listens on, then sleeps until a
// signal arrives and prints each direction's counts. The only state shared across calls is g_stop,
// which OnSignal sets and main's loop polls every 100 ms.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

// Accepts only text that parses in full as a number of zero or more, so "", "5x" and "-1" all
// fail; fractions such as "1.5" pass and are truncated by later casts.
bool ReadNumber(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0' && out >= 0.0;
}

// "A" or "A/B" into both directions' field.
template <typename T>
bool ReadPair(const std::string& text, T RelayDirection::*field, RelayProfile& profile) {
  // With no slash, substr(0, npos) takes the whole text: "20" gives 20 to both directions, "20/80"
  // gives 20 and 80, and "20/" fails on its empty second part.
  const size_t slash = text.find('/');
  double a = 0.0, b = 0.0;
  if (!ReadNumber(text.substr(0, slash), a)) return false;
  if (slash == std::string::npos)
    b = a;
  else if (!ReadNumber(text.substr(slash + 1), b))
    return false;
  // A goes to the client-to-host direction and B to host-to-client; integer fields truncate, so a
  // delay of "12.7" becomes 12.
  profile.toHost.*field = static_cast<T>(a);
  profile.toClient.*field = static_cast<T>(b);
  return true;
}

bool ReadOutage(const std::string& text, RelayProfile& profile) {
  double parts[3] = {0.0, 0.0, 0.0};
  size_t from = 0;
  int n = 0;
  // Splits START:LENGTH[:EVERY] on colons into at most three numbers; a field left unread stays 0.
  while (n < 3) {
    const size_t colon = text.find(':', from);
    if (!ReadNumber(text.substr(from, colon == std::string::npos ? std::string::npos : colon - from), parts[n++]))
      return false;
    if (colon == std::string::npos) break;
    from = colon + 1;
  }
  // A lone START is refused. "30:5" becomes the outage {30000, 5000, 0} in milliseconds.
  if (n < 2) return false;
  profile.outages.push_back(RelayOutage{static_cast<std::uint32_t>(parts[0] * 1000.0),
                                        static_cast<std::uint32_t>(parts[1] * 1000.0),
                                        static_cast<std::uint32_t>(parts[2] * 1000.0)});
  return true;
}

void PrintCounts(const char* way, const RelayCounts& c) {
  std::printf("relay: to %s: %llu received, %llu delivered, %llu lost, %llu cut, %llu duplicated, %llu reordered; "
              "%llu bytes received, %llu delivered\n",
              way, static_cast<unsigned long long>(c.received), static_cast<unsigned long long>(c.delivered),
              static_cast<unsigned long long>(c.lost), static_cast<unsigned long long>(c.cut),
              static_cast<unsigned long long>(c.duplicated), static_cast<unsigned long long>(c.reordered),
              static_cast<unsigned long long>(c.bytesReceived), static_cast<unsigned long long>(c.bytesDelivered));
}

}  // namespace

int main(int argc, char** argv) {
  RelayProfile profile;
  // A target of -1 marks it as not given; the seed is 1 unless --seed sets it.
  double target = -1.0, listen = 0.0, seed = 1.0;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    // Every flag takes a value, so a flag given last with nothing after it exits with code 2.
    if (i + 1 >= argc) {
      std::fprintf(stderr, "udp_relay: %s needs a value\n", name.c_str());
      return 2;
    }
    const std::string value = argv[++i];
    bool ok = true;
    if (name == "--target")
      ok = ReadNumber(value, target) && target >= 1.0 && target <= 65535.0;
    else if (name == "--listen")
      ok = ReadNumber(value, listen) && listen <= 65535.0;
    else if (name == "--seed")
      ok = ReadNumber(value, seed);
    else if (name == "--delay")
      ok = ReadPair(value, &RelayDirection::delayMs, profile);
    else if (name == "--jitter")
      ok = ReadPair(value, &RelayDirection::jitterMs, profile);
    else if (name == "--loss")
      ok = ReadPair(value, &RelayDirection::loss, profile);
    else if (name == "--duplicate")
      ok = ReadPair(value, &RelayDirection::duplicate, profile);
    else if (name == "--reorder")
      ok = ReadPair(value, &RelayDirection::reorder, profile);
    else if (name == "--outage")
      ok = ReadOutage(value, profile);
    else
      ok = false;
    if (!ok) {
      std::fprintf(stderr, "udp_relay: cannot use %s %s\n", name.c_str(), value.c_str());
      return 2;
    }
  }
  // Checked after the loop because --target may appear anywhere among the arguments.
  if (target < 1.0) {
    std::fprintf(stderr, "udp_relay: --target PORT is required\n");
    return 2;
  }
  profile.seed = static_cast<std::uint32_t>(seed);

  // The handlers are installed before Start, so a signal that arrives during start-up still ends
  // the wait loop at once.
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGINT, OnSignal);
  UdpRelay relay(profile);
  if (!relay.Start(static_cast<std::uint16_t>(target), static_cast<std::uint16_t>(listen))) {
    std::fprintf(stderr, "udp_relay: %s\n", relay.Error().c_str());
    return 1;
  }
  std::printf("relay: 127.0.0.1:%u\n", static_cast<unsigned>(relay.Port()));
  // stdout is fully buffered when it goes to a pipe; the flush lets a script reading the port line
  // see it right away.
  std::fflush(stdout);
  while (!g_stop) ::usleep(100 * 1000);
  // The counts are read only after Stop, once both directions have ended.
  relay.Stop();
  PrintCounts("host", relay.Counts(RelayWay::ToHost));
  PrintCounts("client", relay.Counts(RelayWay::ToClient));
  return 0;
}
