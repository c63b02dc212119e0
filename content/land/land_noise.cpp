/*
 * Value and cellular noise on an integer lattice. Each lattice point's value is a hash of the seed
 * and its coordinates, taken modulo the period, so the pattern repeats. ValueNoise smoothly blends
 * the four surrounding points. TileFbm stacks octaves whose periods grow with their cell counts,
 * so every octave repeats once per tile. TileCells searches the neighbouring cells' jittered
 * feature points.
 */
#include "content/land/land_noise.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// Multiplies and xor-shifts so that neighbouring (ix, iy) get unrelated bits; unsigned overflow
// wraps by definition.
uint32_t Hash(uint32_t seed, int ix, int iy) {
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(ix) * 0x85EBCA6Bu ^ static_cast<uint32_t>(iy) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// C++ `%` keeps the dividend's sign (-1 % 4 is -1), so negatives are lifted: -1 becomes 3. The
// period must be positive.
int Wrap(int i, int period) {
  const int m = i % period;
  return m < 0 ? m + period : m;
}

// Smoothstep: 0 at 0, 1 at 1, flat at both ends, so the blend has no crease at cell borders.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

float LatticeValue(uint32_t seed, int ix, int iy, int period) {
  // Keeps the top 24 bits, which a float holds exactly, giving 0 up to (2^24-1)/2^24.
  return static_cast<float>(Hash(seed, Wrap(ix, period), Wrap(iy, period)) >> 8) * (1.0f / 16777216.0f);
}

float ValueNoise(uint32_t seed, float u, float v, int period) {
  // Uses floor rather than truncation so negatives land in the right cell: u = -0.25 gives iu = -1
  // and tu = Smooth(0.75) = 0.84375.
  const float fu = std::floor(u), fv = std::floor(v);
  const int iu = static_cast<int>(fu), iv = static_cast<int>(fv);
  const float tu = Smooth(u - fu), tv = Smooth(v - fv);
  const float a = LatticeValue(seed, iu, iv, period), b = LatticeValue(seed, iu + 1, iv, period);
  const float c = LatticeValue(seed, iu, iv + 1, period), d = LatticeValue(seed, iu + 1, iv + 1, period);
  const float top = a + (b - a) * tu, bottom = c + (d - c) * tu;
  return top + (bottom - top) * tv;
}

float TileFbm(uint32_t seed, float x, float y, int cells, int octaves, float gain) {
  float sum = 0.0f, weight = 1.0f, total = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    // Shifts the seed per octave so octaves differ. The period equals `cells`, so x in 0..1 spans
    // whole periods; cells 4 with 4 octaves gives 4, 8, 16, 32.
    sum += weight * ValueNoise(seed + 1013u * static_cast<uint32_t>(o), x * cells, y * cells, cells);
    total += weight;
    weight *= gain;
    cells *= 2;
  }
  // Divides by the total weight (1.875 for four octaves at gain 0.5) to return to 0..1; needs at
  // least one octave.
  return sum / total;
}

// A feature point per cell sits at the cell corner plus two lattice values, so it lies inside its
// own cell. Its offsets repeat with the period, so copies across the tile match.
CellHit TileCells(uint32_t seed, float x, float y, int cells) {
  const float u = x * cells, v = y * cells;
  const int cu = static_cast<int>(std::floor(u)), cv = static_cast<int>(std::floor(v));
  // The 1e9 sentinels make the first candidate always win.
  CellHit hit{1e9f, 1e9f, 0.0f};
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int ix = cu + dx, iy = cv + dy;
      const float px = ix + LatticeValue(seed, ix, iy, cells);
      const float py = iy + LatticeValue(seed ^ 0x5BD1E995u, ix, iy, cells);
      const float d = std::hypot(px - u, py - v);
      // A new nearest pushes the old one down to second; the id comes from a third derived seed.
      if (d < hit.nearest) {
        hit.second = hit.nearest;
        hit.nearest = d;
        hit.id = LatticeValue(seed ^ 0x27D4EB2Fu, ix, iy, cells);
      } else if (d < hit.second) {
        hit.second = d;
      }
    }
  return hit;
}

}  // namespace content
