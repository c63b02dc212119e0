// Counts in words: "1 player", "2 players", "0 players".
#pragma once

#include "platform/types.h"

// The noun for `count` things: `one` for exactly one, `many` otherwise.
constexpr const char* CountNoun(i64 count, const char* one, const char* many) { return count == 1 ? one : many; }
