// The C library's random numbers as the handheld had them: 15-bit results
// from one linear congruential generator. Every random draw of the game goes
// through here, so that a seed replays the same battle on every machine.
//
// plat::rand / plat::srand are the program-wide generator (menus, names,
// music choice). A battle owns a Random of its own, so that what it draws
// depends only on its seed and its inputs, never on what the rest of the
// program drew in between, and two battles can run side by side in one
// process (tests, the simulator).
#pragma once

#include "platform/types.h"

namespace plat {

constexpr int kRandMax = 32767;

// seed = seed * 214013 + 2531011; result (seed >> 16) & 0x7FFF.
class Random {
 public:
  explicit constexpr Random(u32 seed = 1) : m_state(seed) {}
  int Next() {
    m_state = m_state * 214013u + 2531011u;
    return static_cast<int>((m_state >> 16) & 0x7FFF);
  }
  void Seed(u32 seed) { m_state = seed; }
  u32 State() const { return m_state; }

 private:
  u32 m_state;
};

int rand();
void srand(unsigned seed);

}  // namespace plat
