// The magnitude spectrum of a block of samples, for a visualiser.
#pragma once

#include <cstddef>

namespace plat {

// window: `size` samples (a power of two, at most 4096), oldest first.
// bands: size / 2 magnitudes, 0..1, where a full-scale sine gives about 1 in
// its band. A Hann window keeps neighbouring bands apart.
void MagnitudeSpectrum(const float* window, size_t size, float* bands);

}  // namespace plat
