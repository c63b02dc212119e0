// Small helpers for building and reading test surfaces.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/surface.h"

namespace testing_raster {

// A w x h surface holding the given pixels row by row (or all `fill`).
inline void Make(Surface& s, int w, int h, std::initializer_list<u16> values) {
  ASSERT_TRUE(s.Create(w, h));
  ASSERT_EQ(values.size(), static_cast<size_t>(w) * h);
  size_t i = 0;
  for (u16 v : values) s.pixels[i++] = v;
}

inline void MakeFilled(Surface& s, int w, int h, u16 fill) {
  ASSERT_TRUE(s.Create(w, h));
  for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) s.pixels[i] = fill;
}

inline std::vector<u16> Pixels(const Surface& s) {
  return std::vector<u16>(s.pixels, s.pixels + static_cast<size_t>(s.width) * s.height);
}

inline u16 At(const Surface& s, int x, int y) { return s.pixels[static_cast<size_t>(y) * s.width + x]; }

// The pixels as rows of hex values, for readable failure messages.
inline std::string Dump(const Surface& s) {
  std::string out;
  char buf[8];
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      snprintf(buf, sizeof buf, "%04X ", At(s, x, y));
      out += buf;
    }
    out += '\n';
  }
  return out;
}

// A deterministic generator for test data (independent of the game's rand).
class TestRandom {
 public:
  explicit TestRandom(u64 seed) : m_state(seed) {}
  u32 Next() {
    m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<u32>(m_state >> 33);
  }
  // Uniform in [lo, hi].
  int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<u32>(hi - lo + 1)); }
  u16 Pixel() { return static_cast<u16>(Next()); }

 private:
  u64 m_state;
};

}  // namespace testing_raster
