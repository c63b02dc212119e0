// The C library's random numbers as the handheld had them: 15-bit results
// from one linear congruential generator. Every random draw of the game goes
// through here, so that a seed replays the same battle on every machine.
#pragma once

#include "platform/types.h"

namespace plat {

constexpr int kRandMax = 32767;

// seed = seed * 214013 + 2531011; result (seed >> 16) & 0x7FFF.
int rand();
void srand(unsigned seed);

}  // namespace plat
