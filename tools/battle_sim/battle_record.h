// A battle's record: the options that set the game up (seed, screen,
// players, settings, frame time and cap) and every command the battle was
// given, with the frame and the source of each. Recording plays a game and
// keeps its commands; replaying sets the same game up and, as the battle is
// given each command, puts the recorded one in its place, so the battle
// plays what the record says. A replay whose battle asks for a command the
// record does not have there (the record belongs to another game or build)
// stops with the frame where they parted.
//
// The file is text, one item a line; floats are written as their bits so a
// replay gets exactly what was recorded.
#pragma once

#include <string>
#include <vector>

#include "battle/battle_command.h"
#include "tools/battle_sim/battle_sim.h"

namespace sim {

struct RecordedCommand {
  i32 frame = 0;
  u8 source = SourceLocal;
  BattleCommand command;
};

struct BattleRecord {
  SimOptions options;  // one game: options.seed is its seed
  std::vector<RecordedCommand> commands;
};

bool SaveRecord(const std::string& path, const BattleRecord& record, std::string& error);
bool LoadRecord(const std::string& path, BattleRecord& record, std::string& error);

// Plays the first game of the options and records it.
BattleReport RecordBattle(SimContent& content, const SimOptions& options, BattleRecord& record);
// Plays the record. error says where a replay parted from its record (the
// report is of the game up to there).
BattleReport ReplayBattle(SimContent& content, const BattleRecord& record, std::string& error);

}  // namespace sim
