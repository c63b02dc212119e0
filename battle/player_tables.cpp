/*
 * Backs the lookups of player_tables.h with three fixed tables. Team colours are bounds-checked
 * and give 0 outside the table. Both name lookups wrap any index into their table, so no index,
 * negative or large, reads outside it.
 */
#include "battle/player_tables.h"

namespace {

constexpr u16 kTeamColors[kTeamColorCount] = {
    0x001F, 0xF800, 0x07E0, 0x041F, 0xF01E, 0x801F, 0x07FF, 0x8010,
    0x0010, 0x0400, 0x8000, 0xFFE0, 0xFC00, 0xF810, 0x07F0, 0x87E0,
};

constexpr const char* kDefaultNames[kDefaultPlayerNameCount] = {
    "Spider", "Ice", "Zoltar", "Keen", "Rex", "Flash", "Mavrick", "Bob",
};

constexpr const char* kComputerNames[kComputerNameCount] = {
    "AlphaBot", "MechaBot", "FlashBot", "GammaBot", "ShazBot",
    "BetaBot",  "DeltaBot", "BoltBot",  "MetaBot",  "BrainBot",
};

// index mod n in 0..n-1 for any index (-1 is the last entry).
i32 Wrap(i32 index, i32 n) {
  // The % operator keeps the sign of the dividend, so -1 % 8 is -1; adding n gives 7, the last
  // entry. n must be positive.
  const i32 r = index % n;
  return r < 0 ? r + n : r;
}

}  // namespace

u16 TeamColor(i32 team) { return team >= 0 && team < kTeamColorCount ? kTeamColors[team] : 0; }

const char* DefaultPlayerName(i32 index) { return kDefaultNames[Wrap(index, kDefaultPlayerNameCount)]; }

const char* ComputerPlayerName(i32 index) { return kComputerNames[Wrap(index, kComputerNameCount)]; }
