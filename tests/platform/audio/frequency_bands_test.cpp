/*
 * Checks MagnitudeSpectrum, which turns a window of samples into half as many band magnitudes,
 * scaled so that a full-scale sine reads about 1 in its band.
 */
#include "platform/audio/frequency_bands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

TEST(Spectrum, AFullScaleSineShowsAsOneBandNearOne) {
  constexpr size_t kSize = 1024;
  for (size_t band : {size_t{8}, size_t{100}, size_t{300}}) {
    std::vector<float> window(kSize);
    // The sine makes exactly `band` whole cycles in the window, e.g. 8 cycles over 1024 samples,
    // so its energy sits in bin `band` and bin band+5 stays near zero.
    for (size_t i = 0; i < kSize; ++i) window[i] = static_cast<float>(std::sin(2.0 * M_PI * band * i / kSize));
    std::vector<float> bands(kSize / 2);
    plat::MagnitudeSpectrum(window.data(), kSize, bands.data());
    const auto peak = std::max_element(bands.begin(), bands.end());
    EXPECT_EQ(static_cast<size_t>(peak - bands.begin()), band);
    EXPECT_NEAR(*peak, 1.0f, 0.01f);
    EXPECT_LT(bands[band + 5], 0.01f) << "band " << band;
  }
}

TEST(Spectrum, SilenceIsZeroEverywhere) {
  std::vector<float> window(256, 0.0f), bands(128, 1.0f);
  plat::MagnitudeSpectrum(window.data(), window.size(), bands.data());
  for (float b : bands) EXPECT_EQ(b, 0.0f);
}

}  // namespace
