// A small deterministic random source for the content generators: the same
// seed gives the same noise, the same melody and the same bytes on every
// build. Its own state, so generators never disturb each other (or the
// game's generator, which belongs to the battle).
#pragma once

#include <cstdint>

namespace content {

class SeededRandom {
 public:
  explicit SeededRandom(uint32_t seed) : m_state(seed * 2654435761u + 0x9E3779B9u) {}

  // xorshift32: full period over the non-zero states.
  uint32_t Next() {
    if (m_state == 0) m_state = 0x6D2B79F5u;
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
  }
  // 0 <= value < 1, 24 bits of resolution.
  float Uniform() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
  // -1 <= value < 1.
  float Bipolar() { return Uniform() * 2.0f - 1.0f; }
  // 0 <= value < n (n > 0).
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
  bool Chance(float p) { return Uniform() < p; }

 private:
  uint32_t m_state;
};

}  // namespace content
