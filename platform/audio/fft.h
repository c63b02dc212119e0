// A plain radix-2 fast Fourier transform, for the spectrum of the mixed
// output and for tools that look at sounds.
#pragma once

#include <complex>
#include <vector>

namespace plat {

// In place; the size must be a power of two (other sizes are left alone).
void Fft(std::vector<std::complex<double>>& a);

}  // namespace plat
