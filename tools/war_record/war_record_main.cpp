// war_record: what a program's settings.dat says about the wars it saw, as
// text that can be compared between programs (tools/net-soak.sh compares
// every client's with its host's). It reads the file as the game does.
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

#include "engine/base/byte_stream.h"
#include "engine/base/log_file.h"
#include "game/high_score_table.h"
#include "game/player_roster.h"
#include "game/settings_file.h"

namespace {

void AddEntries(const char* table, const HighScoreTable& scores, const std::set<std::string>& names,
                std::vector<std::string>& lines) {
  for (i32 i = 0; i < scores.Count(); ++i) {
    const std::string name = scores.m_names.m_data[i].CStr();
    if (!names.empty() && !names.count(name)) continue;
    lines.push_back(std::string(table) + " " + name + " " + std::to_string(scores.m_scores.m_data[i]));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: war_record SETTINGS_DAT [NAME...]\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) {
    std::fprintf(stderr, "war_record: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::set<std::string> names(argv + 2, argv + argc);

  GameSettings settings;
  PlayerRoster roster;
  HighScoreTable scores;
  HighScoreTable kills;
  GrowArray<u8> landscapes;
  GrowArray<u8> weapons;
  LogFile log;  // no path: the reader's notes go nowhere
  SettingsFile file;
  ByteStream stream;
  stream.InitBuffer(reinterpret_cast<u8*>(bytes.data()), static_cast<u32>(bytes.size()), true);
  if (file.Serialize(stream, {settings, roster, scores, kills, landscapes, weapons, log, false}) <= 0) {
    std::fprintf(stderr, "war_record: %s is no settings file this game reads\n", argv[1]);
    return 1;
  }
  std::printf("battles %u\nwins %u\nlosses %u\n", static_cast<unsigned>(settings.m_battlesPlayed),
              static_cast<unsigned>(settings.m_wins), static_cast<unsigned>(settings.m_losses));
  std::vector<std::string> lines;
  AddEntries("kills", kills, names, lines);
  AddEntries("scores", scores, names, lines);
  std::sort(lines.begin(), lines.end());
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  return 0;
}
