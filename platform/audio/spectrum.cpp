/*
 * Computes the magnitude spectrum of one block of samples. The block is shaped by a Hann window
 * and transformed in place by a radix-2 FFT. Each of the first size/2 bins is then scaled into
 * 0..1 and clamped. A size that is not a power of two from 2 to 4096 leaves bands untouched.
 */
#include "platform/audio/spectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

namespace plat {

namespace {

// In-place iterative radix-2 transform.
void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // Bit-reversal permutation: j follows i with its bits reversed, and the i < j test swaps each
  // pair only once. For n = 8, index 1 (001) swaps with 4 (100).
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Butterfly stages for sizes 2, 4, … up to n, with the twiddle factor w stepping by e^(−2πi/len)
  // within each block.
  for (size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * M_PI / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0, 0.0);
      for (size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k];
        const std::complex<double> v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

}  // namespace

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
  // Dividing by the window sum makes a full-scale sine read about 1. The factor 2 adds back the
  // mirrored negative-frequency half.
  for (size_t k = 0; k < size / 2; ++k)
    bands[k] = static_cast<float>(std::min(1.0, 2.0 * std::abs(a[k]) / windowSum));
}

}  // namespace plat
