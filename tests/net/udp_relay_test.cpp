// The test relay the network tests put between peers (support/udp_relay.h):
// what each impairment does to a run of numbered datagrams between a client
// socket and a host socket that answers every datagram it gets.
#include "support/udp_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using testing_support::RelayCounts;
using testing_support::RelayProfile;
using testing_support::RelayWay;
using testing_support::UdpRelay;
using RelayClock = std::chrono::steady_clock;

// A UDP socket on 127.0.0.1 and a free port.
class RelaySocket {
 public:
  RelaySocket() {
    m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t length = sizeof a;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &length);
    port = ntohs(a.sin_port);
  }
  ~RelaySocket() { ::close(m_fd); }

  void SendTo(const sockaddr_in& to, const std::string& text) const {
    ::sendto(m_fd, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  }
  void SendTo(std::uint16_t toPort, const std::string& text) const {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(toPort);
    SendTo(to, text);
  }
  // One datagram within `ms`, or false; its sender in `from`.
  bool Receive(std::string& text, int ms, sockaddr_in* from = nullptr) const {
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return false;
    char buffer[2048];
    sockaddr_in sender{};
    socklen_t length = sizeof sender;
    const ssize_t n = ::recvfrom(m_fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&sender), &length);
    if (n < 0) return false;
    text.assign(buffer, static_cast<size_t>(n));
    if (from) *from = sender;
    return true;
  }

  std::uint16_t port = 0;

 private:
  int m_fd = -1;
};

// Sends "0".."n-1" from a client through the relay, a few ms apart; the
// host answers each with "re" and the text. What arrived on each side, in
// order, and how long the first took. With `untilAtHost`, the settling goes
// on (up to 5 s more) until that many have reached the host: on a loaded
// machine a delayed datagram may come after the usual settling time.
struct RelayExchange {
  std::vector<std::string> atHost;
  std::vector<std::string> atClient;
  int firstMs = -1;
};

RelayExchange ThroughRelay(const RelayProfile& profile, int n, int settleMs = 300, size_t untilAtHost = 0) {
  RelaySocket host, client;
  UdpRelay relay(profile);
  EXPECT_TRUE(relay.Start(host.port)) << relay.Error();
  RelayExchange out;
  const auto start = RelayClock::now();
  const auto pump = [&](int ms) {
    const auto end = RelayClock::now() + std::chrono::milliseconds(ms);
    std::string text;
    sockaddr_in from{};
    while (RelayClock::now() < end) {
      while (host.Receive(text, 0, &from)) {
        if (out.firstMs < 0)
          out.firstMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(RelayClock::now() - start).count());
        out.atHost.push_back(text);
        host.SendTo(from, "re" + text);
      }
      while (client.Receive(text, 0)) out.atClient.push_back(text);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  for (int i = 0; i < n; ++i) {
    client.SendTo(relay.Port(), std::to_string(i));
    pump(3);
  }
  pump(settleMs);
  for (int waited = 0; out.atHost.size() < untilAtHost && waited < 5000; waited += 10) pump(10);
  return out;
}

std::vector<std::string> NumberTexts(std::initializer_list<int> list, const char* prefix = "") {
  std::vector<std::string> out;
  for (int i : list) out.push_back(prefix + std::to_string(i));
  return out;
}

TEST(UdpRelay, EachImpairmentDoesWhatItSays) {
  struct Case {
    const char* what;
    RelayProfile profile;
    std::vector<std::string> atHost;    // empty: not checked in order
    std::vector<std::string> atClient;
  };
  RelayProfile clean;
  RelayProfile numbered;
  numbered.toHost.dropNumbers = {0, 2};
  numbered.toClient.dropNumbers = {1};
  RelayProfile allLost;
  allLost.toHost.loss = 1.0;
  RelayProfile answersLost;
  answersLost.toClient.loss = 1.0;
  RelayProfile doubled;
  doubled.toHost.duplicate = 1.0;
  Case cases[] = {
      {"a clean link passes everything in order", clean, NumberTexts({0, 1, 2, 3, 4}), NumberTexts({0, 1, 2, 3, 4}, "re")},
      {"numbered losses, per direction", numbered, NumberTexts({1, 3, 4}), NumberTexts({1, 4}, "re")},
      {"loss 1 loses everything", allLost, {}, {}},
      {"loss on the way back only", answersLost, NumberTexts({0, 1, 2, 3, 4}), {}},
      {"duplication sends each twice", doubled, NumberTexts({0, 0, 1, 1, 2, 2, 3, 3, 4, 4}), {}},
  };
  for (const Case& c : cases) {
    const RelayExchange e = ThroughRelay(c.profile, 5);
    EXPECT_EQ(e.atHost, c.atHost) << c.what;
    if (c.profile.toHost.duplicate == 0.0) {
      EXPECT_EQ(e.atClient, c.atClient) << c.what;
    }
  }
}

TEST(UdpRelay, DelayHoldsEveryDatagramAndJitterAndReorderingChangeTheOrderOnly) {
  RelayProfile slow;
  slow.toHost.delayMs = 120;
  const RelayExchange delayed = ThroughRelay(slow, 1, 300, 1);
  EXPECT_GE(delayed.firstMs, 110);
  EXPECT_EQ(delayed.atClient, NumberTexts({0}, "re"));

  RelayProfile shuffled;
  shuffled.toHost.jitterMs = 40;
  shuffled.toHost.reorder = 0.3;
  shuffled.seed = 7;
  const RelayExchange e = ThroughRelay(shuffled, 40, 300, 40);
  ASSERT_EQ(e.atHost.size(), 40u);
  EXPECT_NE(e.atHost, [] {
    std::vector<std::string> inOrder;
    for (int i = 0; i < 40; ++i) inOrder.push_back(std::to_string(i));
    return inOrder;
  }()) << "40 datagrams 3 ms apart with 40 ms of jitter keep their order";
  EXPECT_EQ(std::set<std::string>(e.atHost.begin(), e.atHost.end()).size(), 40u) << "nothing lost or doubled";
}

TEST(UdpRelay, TheSameSeedLosesTheSameDatagrams) {
  RelayProfile profile;
  profile.toHost.loss = 0.5;
  profile.seed = 1234;
  const RelayExchange a = ThroughRelay(profile, 30, 100);
  const RelayExchange b = ThroughRelay(profile, 30, 100);
  EXPECT_EQ(a.atHost, b.atHost);
  EXPECT_GT(a.atHost.size(), 5u);
  EXPECT_LT(a.atHost.size(), 25u);
  profile.seed = 99;
  EXPECT_NE(ThroughRelay(profile, 30, 100).atHost, a.atHost);
}

TEST(UdpRelay, OutagesAndCutsSilenceBothWaysAndAreCounted) {
  RelaySocket host, client;
  RelayProfile profile;
  profile.outages = {{200, 300, 0}};
  UdpRelay relay(profile);
  ASSERT_TRUE(relay.Start(host.port)) << relay.Error();
  // Sends one datagram, answered by the host; true when the answer is back.
  const auto roundTrip = [&](const std::string& text) {
    client.SendTo(relay.Port(), text);
    std::string got;
    sockaddr_in from{};
    if (!host.Receive(got, 100, &from)) return false;
    host.SendTo(from, "re" + got);
    return client.Receive(got, 100) && got == "re" + text;
  };
  EXPECT_TRUE(roundTrip("before"));
  while (relay.Elapsed() < 220) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(roundTrip("during"));
  while (relay.Elapsed() < 520) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(roundTrip("after"));
  relay.Cut();
  EXPECT_FALSE(roundTrip("cut"));
  relay.Restore();
  EXPECT_TRUE(roundTrip("restored"));
  // The relay counts a datagram once it is sent, which may be a moment
  // after its receiver has it.
  for (int i = 0; i < 100 && relay.Counts(RelayWay::ToClient).delivered < 3; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const RelayCounts up = relay.Counts(RelayWay::ToHost);
  EXPECT_EQ(up.received, 5u);
  EXPECT_EQ(up.cut, 2u);
  EXPECT_EQ(up.delivered, 3u);
  EXPECT_EQ(relay.Counts(RelayWay::ToClient).delivered, 3u);
  // "before", "during", "after", "cut", "restored"; three of them went on,
  // and their answers came back.
  EXPECT_EQ(up.bytesReceived, 28u);
  EXPECT_EQ(up.bytesDelivered, 19u);
  EXPECT_EQ(relay.Counts(RelayWay::ToClient).bytesReceived, 25u);
  EXPECT_EQ(relay.Counts(RelayWay::ToClient).bytesDelivered, 25u);
}

}  // namespace
