// land_record: how a client's land at each turn's start compares with its
// host's, from the two programs' debug logs (support/land_digests.h);
// tools/net-soak.sh runs it for a host and a client of the same land size.
//
//   land_record HOST_LOG CLIENT_LOG
//
// Prints "COMPARED DIFFER OUTLIVED": the turns of the war both logs have,
// those at which the land differed, and those whose difference was still
// there at the next turn. Exit code 1 when a log does not read.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "support/land_digests.h"

namespace {

bool ReadText(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: land_record HOST_LOG CLIENT_LOG\n");
    return 2;
  }
  std::string host, client;
  for (int i : {1, 2}) {
    if (!ReadText(argv[i], i == 1 ? host : client)) {
      std::fprintf(stderr, "land_record: cannot read %s\n", argv[i]);
      return 1;
    }
  }
  const testing_support::LandComparison c = testing_support::CompareWarLand(host, client);
  std::printf("%d %d %d\n", c.compared, c.differ, c.outlived);
  return 0;
}
