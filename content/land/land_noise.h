// Noise for the land art: value noise and cellular noise on a lattice that
// repeats every `period` cells, so textures painted from it tile without a
// seam, and sums of octaves of it. Everything follows from the seed.
#pragma once

#include <cstdint>

namespace content {

// A value in 0..1 fixed for each lattice point (ix, iy) of a seed; the
// coordinates are taken modulo the period first.
float LatticeValue(uint32_t seed, int ix, int iy, int period);

// Smoothly interpolated lattice values at (u, v), lattice units; the result
// repeats every `period` units in both directions. 0..1.
float ValueNoise(uint32_t seed, float u, float v, int period);

// Octaves of value noise over a tile: the first has `cells` lattice cells
// across the tile, each next one twice as many at `gain` times the weight.
// (x, y) in tile units 0..1; the sum is normalised to 0..1.
float TileFbm(uint32_t seed, float x, float y, int cells, int octaves, float gain = 0.5f);

// Cellular noise over a tile of `cells` x `cells` cells with one feature
// point each: the distances (in cell units) to the nearest and the second
// nearest point, and a value 0..1 fixed for the nearest one.
struct CellHit {
  float nearest;
  float second;
  float id;
};
CellHit TileCells(uint32_t seed, float x, float y, int cells);

}  // namespace content
