// war_record: the record of the wars a program's settings.dat holds
// (support/war_record.h), as text that can be compared between programs:
// tools/net-soak.sh compares every client's with its host's.
//
//   war_record SETTINGS_DAT [NAME...]
//
// Prints "battles N", "wins N", "losses N", then one line per hero-table
// entry, "kills NAME N" and "scores NAME N", sorted; with names given, only
// the entries of those names. Exit code 1 when the file does not read.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/war_record.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: war_record SETTINGS_DAT [NAME...]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  testing_support::WarRecord record;
  if (!testing_support::ReadWarRecord(bytes, record)) {
    std::fprintf(stderr, "war_record: %s is no settings file this game reads\n", argv[1]);
    return 1;
  }
  const std::set<std::string> names(argv + 2, argv + argc);
  std::vector<std::string> lines;
  for (const auto* table : {&record.kills, &record.scores})
    for (const auto& [name, score] : *table)
      if (names.empty() || names.count(name))
        lines.push_back((table == &record.kills ? "kills " : "scores ") + name + " " + std::to_string(score));
  std::sort(lines.begin(), lines.end());
  std::printf("battles %u\nwins %u\nlosses %u\n", static_cast<unsigned>(record.battlesPlayed),
              static_cast<unsigned>(record.wins), static_cast<unsigned>(record.losses));
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  return 0;
}
