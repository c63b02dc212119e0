// The fixed tables of players: the colour of each team, the default names a
// player without one gets, and the names of computer players.
#pragma once

#include "platform/types.h"

// Teams 0..15 have a colour each (5-6-5); any other team number gets 0.
constexpr i32 kTeamColorCount = 16;
u16 TeamColor(i32 team);

// "Spider", "Ice", "Zoltar", "Keen", "Rex", "Flash", "Mavrick", "Bob", by
// index modulo 8 (-1 is "Bob").
constexpr i32 kDefaultPlayerNameCount = 8;
const char* DefaultPlayerName(i32 index);

// "AlphaBot" ... "BrainBot", by index modulo 10.
constexpr i32 kComputerNameCount = 10;
const char* ComputerPlayerName(i32 index);
// Every computer player's name under the "Wargame" detail preset.
constexpr char kWargameComputerName[] = "Whopper";
