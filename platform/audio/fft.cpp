/*
 * Runs an in-place iterative radix-2 transform: a bit-reversal permutation, then butterfly passes
 * whose length doubles each time. Sizes below 2 or not a power of two are left untouched.
 */
#include "platform/audio/fft.h"

#include <cmath>

namespace plat {

void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  if (n < 2 || (n & (n - 1)) != 0) return;
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    // Adds one to j in bit-reversed order.
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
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

}  // namespace plat
