// The land at the start of each turn as a game program's debug log records
// it ("land at battle B turn T: D", a digest of the land's column tops), and
// how a client's compares with its host's: where they differ, and where a
// difference outlived the next turn, whose land record should have brought
// the client the host's land.
//
// Only a log's first war counts: a host goes on into its next war while its
// clients are being stopped, and a client may hear the start of it, whose
// battles and turns count from 1 again. The war ends at the log's first
// " has won." line.
#pragma once

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace testing_support {

using TurnKey = std::pair<int, int>;  // battle, turn

inline std::map<TurnKey, unsigned> WarLandDigests(const std::string& log) {
  std::map<TurnKey, unsigned> digests;
  std::istringstream in(log.substr(0, log.find(" has won.")));
  for (std::string line; std::getline(in, line);) {
    int battle = 0, turn = 0;
    unsigned digest = 0;
    const size_t at = line.find("land at battle ");
    if (at != std::string::npos &&
        std::sscanf(line.c_str() + at, "land at battle %d turn %d: %x", &battle, &turn, &digest) == 3)
      digests[{battle, turn}] = digest;
  }
  return digests;
}

struct LandComparison {
  int compared = 0;  // turns both logs have
  int differ = 0;    // ... at which the digests differ
  int outlived = 0;  // ... and differ at the next turn too
};

inline LandComparison CompareWarLand(const std::string& hostLog, const std::string& clientLog) {
  const auto host = WarLandDigests(hostLog);
  const auto client = WarLandDigests(clientLog);
  const auto differs = [&](const TurnKey& k, bool& known) {
    const auto h = host.find(k);
    const auto c = client.find(k);
    known = h != host.end() && c != client.end();
    return known && h->second != c->second;
  };
  LandComparison out;
  for (const auto& [key, digest] : host) {
    bool known = false;
    const bool differ = differs(key, known);
    if (!known) continue;
    ++out.compared;
    if (!differ) continue;
    ++out.differ;
    bool nextKnown = false;
    if (differs({key.first, key.second + 1}, nextKnown)) ++out.outlived;
  }
  return out;
}

}  // namespace testing_support
