/*
 * Hann-windows a block of samples, runs it through Fft and writes the lower half of the bins as
 * magnitudes clamped to 1.
 */
#include "platform/audio/frequency_bands.h"

#include "platform/audio/fft.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace plat {

void MagnitudeSpectrum(const float* window, size_t size, float* bands) {
  if (size < 2 || (size & (size - 1)) != 0 || size > 4096) return;
  std::vector<std::complex<double>> a(size);
  double windowSum = 0;
  for (size_t i = 0; i < size; ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / static_cast<double>(size));
    windowSum += hann;
    a[i] = window[i] * hann;
  }
  Fft(a);
  // Dividing by windowSum undoes the window's gain: for size 4 the weights 0, 0.5, 1, 0.5 sum to
  // 2.
  for (size_t k = 0; k < size / 2; ++k)
    bands[k] = static_cast<float>(std::min(1.0, 2.0 * std::abs(a[k]) / windowSum));
}

}  // namespace plat
