/*
 * Unit-tests the synth building blocks. It covers envelope interpolation and holding at the ends,
 * the exponential and attack-decay curves, and the state-variable filter's three outputs on steady
 * sines. It also covers loop making, normalising, truncating with a fade, mixing at an offset and
 * the band-limited saw's range.
 */
#include "content/sound/synth.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {

using content::Envelope;
using content::kPi;
using content::kSoundRate;
using content::SampleCount;
using content::Signal;
using content::StateVariableFilter;

// from lets a caller skip the opening samples; the default measures the whole signal.
float Peak(const Signal& s, size_t from = 0) {
  float p = 0.0f;
  for (size_t i = from; i < s.size(); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

TEST(Synth, EnvelopeInterpolatesBetweenPointsAndHoldsTheEnds) {
  const Envelope env({{0.1f, 0.0f}, {0.2f, 1.0f}, {0.4f, 0.5f}});
  const struct {
    float t, value;
  } cases[] = {{0.0f, 0.0f}, {0.1f, 0.0f}, {0.15f, 0.5f}, {0.2f, 1.0f}, {0.3f, 0.75f}, {0.4f, 0.5f}, {9.0f, 0.5f}};
  for (const auto& c : cases) EXPECT_NEAR(env(c.t), c.value, 1e-5f) << c.t;
}

TEST(Synth, DecaysStartAtOneAndFallByETimeConstant) {
  EXPECT_FLOAT_EQ(content::ExpDecay(0.0f, 0.2f), 1.0f);
  EXPECT_NEAR(content::ExpDecay(0.2f, 0.2f), std::exp(-1.0f), 1e-6f);
  // Negative time gives 0, not e to the power 0.5.
  EXPECT_EQ(content::ExpDecay(-0.1f, 0.2f), 0.0f);
  // Halfway through a 0.01 s attack the value is 0.5. At 0.21 s, 0.2 s after the attack ends, it
  // is e^-1, so the decay clock starts when the attack finishes.
  EXPECT_NEAR(content::AttackDecay(0.005f, 0.01f, 0.2f), 0.5f, 1e-6f);
  EXPECT_NEAR(content::AttackDecay(0.21f, 0.01f, 0.2f), std::exp(-1.0f), 1e-6f);
}

// Steady-state amplitude of a sine through a filter output.
float Through(float frequency, float cutoff, int output) {
  // A fresh filter for each call means no state carries over from an earlier frequency.
  StateVariableFilter f;
  float peak = 0.0f;
  const int n = SampleCount(0.5f);
  for (int i = 0; i < n; ++i) {
    const float x = std::sin(2.0f * kPi * frequency * i / kSoundRate);
    const StateVariableFilter::Out o = f.Process(x, cutoff, 0.707f);
    const float y = output == 0 ? o.low : (output == 1 ? o.band : o.high);
    // Only the second half is measured, after the filter's start-up transient has died away.
    if (i > n / 2) peak = std::max(peak, std::fabs(y));
  }
  return peak;
}

TEST(Synth, StateVariableFilterPassesAndStopsTheRightBands) {
  const struct {
    float frequency, cutoff;
    int output;  // 0 low, 1 band, 2 high
    float low, high;
  } cases[] = {
      {100.0f, 2000.0f, 0, 0.95f, 1.05f},   // lowpass passes far below cutoff
      {8000.0f, 500.0f, 0, 0.0f, 0.02f},    // ... and stops far above it
      {8000.0f, 500.0f, 2, 0.95f, 1.05f},   // highpass the other way round
      {60.0f, 2000.0f, 2, 0.0f, 0.01f},
      {1000.0f, 1000.0f, 1, 0.6f, 0.8f},    // bandpass at its centre with Q 0.707
      {10000.0f, 10500.0f, 0, 0.5f, 1.5f},  // stable and sane near Nyquist
  };
  for (const auto& c : cases) {
    const float a = Through(c.frequency, c.cutoff, c.output);
    EXPECT_GE(a, c.low) << c.frequency << " Hz through " << c.cutoff;
    EXPECT_LE(a, c.high) << c.frequency << " Hz through " << c.cutoff;
  }
}

TEST(Synth, MakeLoopJoinsTheEndToTheStartWithoutAJump) {
  // 440.3 Hz does not fit the length: played naively it would jump at the seam.
  Signal s(SampleCount(0.55f));
  for (size_t i = 0; i < s.size(); ++i) s[i] = std::sin(2.0f * kPi * 440.3f * i / kSoundRate);
  const size_t before = s.size();
  content::MakeLoop(s, 0.05f);
  // MakeLoop removes the 0.05 s crossfade length from the signal.
  ASSERT_EQ(s.size(), before - SampleCount(0.05f));
  float biggestStep = 0.0f;
  for (size_t i = 1; i < s.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(s[i] - s[i - 1]));
  // The jump at the seam may exceed the largest step inside the signal by no more than 1%.
  EXPECT_LE(std::fabs(s.front() - s.back()), biggestStep * 1.01f);
}

TEST(Synth, NormalizeSetsThePeakAndLeavesSilenceAlone) {
  Signal s = {0.1f, -0.4f, 0.2f};
  content::Normalize(s, 0.8f);
  EXPECT_FLOAT_EQ(Peak(s), 0.8f);
  // The gain is 0.8 / 0.4 = 2, so 0.1 becomes 0.2.
  EXPECT_FLOAT_EQ(s[0], 0.2f);
  Signal silent(10, 0.0f);
  content::Normalize(silent, 0.8f);
  // An all-zero signal stays zero and is not divided by its zero peak.
  EXPECT_EQ(Peak(silent), 0.0f);
}

TEST(Synth, TruncateCutsToLengthAndFadesTheTailToSilence) {
  Signal s(SampleCount(1.0f), 1.0f);
  content::Truncate(s, 0.5f, 0.1f);
  ASSERT_EQ(s.size(), static_cast<size_t>(SampleCount(0.5f)));
  EXPECT_FLOAT_EQ(s.front(), 1.0f);
  // The tail fades to almost nothing, so the cut end does not click.
  EXPECT_LT(std::fabs(s.back()), 1e-3f);
  Signal shortOne(10, 1.0f);
  // Ten samples are fewer than 0.01 s, so Truncate must lengthen the signal; a zero fade leaves
  // the padding untouched.
  content::Truncate(shortOne, 0.01f, 0.0f);
  EXPECT_EQ(shortOne.size(), static_cast<size_t>(SampleCount(0.01f)));
  EXPECT_EQ(shortOne.back(), 0.0f) << "padded with silence";
}

TEST(Synth, MixIntoGrowsTheTargetAndAddsAtTheOffset) {
  Signal dst = {1.0f};
  const Signal src = {1.0f, 2.0f};
  // src starts at sample 2 with gain 0.5. dst grows to 2 + 2 = 4, the gap at index 1 is filled
  // with 0, and indices 2 and 3 get 0.5 and 1.0.
  content::MixInto(dst, src, 2.0f / kSoundRate, 0.5f);
  ASSERT_EQ(dst.size(), 4u);
  EXPECT_FLOAT_EQ(dst[0], 1.0f);
  EXPECT_FLOAT_EQ(dst[1], 0.0f);
  EXPECT_FLOAT_EQ(dst[2], 0.5f);
  EXPECT_FLOAT_EQ(dst[3], 1.0f);
}

TEST(Synth, BandLimitedSawStaysWithinRangeAtAnyPitch) {
  for (float f : {55.0f, 880.0f, 5000.0f}) {
    content::Oscillator saw(content::Wave::Saw);
    float peak = 0.0f;
    // Runs a quarter-second of samples at each pitch.
    for (int i = 0; i < kSoundRate / 4; ++i) peak = std::max(peak, std::fabs(saw.Next(f)));
    EXPECT_LT(peak, 1.3f) << f;
    EXPECT_GT(peak, 0.5f) << f;  // near Nyquist only a harmonic or two remain
  }
}

}  // namespace
