// The record of the wars a program's settings.dat holds, read as the game
// reads the file: the battles it played, its player's wins and losses, and
// the hero tables' entries in their order (a name may stand in a table more
// than once).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/byte_stream.h"
#include "engine/base/log_file.h"
#include "game/high_score_table.h"
#include "game/player_roster.h"
#include "game/settings_file.h"

namespace testing_support {

struct WarRecord {
  u32 battlesPlayed = 0;
  u32 wins = 0;
  u32 losses = 0;
  std::vector<std::pair<std::string, i32>> kills;
  std::vector<std::pair<std::string, i32>> scores;
};

// False when the bytes are no settings file the game reads.
inline bool ReadWarRecord(std::string bytes, WarRecord& out) {
  if (bytes.empty()) return false;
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
  if (file.Serialize(stream, {settings, roster, scores, kills, landscapes, weapons, log, false}) <= 0) return false;
  const auto entries = [](const HighScoreTable& table) {
    std::vector<std::pair<std::string, i32>> list;
    for (i32 i = 0; i < table.Count(); ++i) list.emplace_back(table.m_names.m_data[i].CStr(), table.m_scores.m_data[i]);
    return list;
  };
  out.battlesPlayed = settings.m_battlesPlayed;
  out.wins = settings.m_wins;
  out.losses = settings.m_losses;
  out.kills = entries(kills);
  out.scores = entries(scores);
  return true;
}

}  // namespace testing_support
