/*
 * Supplies the synthesis building blocks the recipes use: time and envelope helpers, band-limited
 * oscillators, coloured noise, one-pole and state-variable filters, and whole-signal edits such as
 * mixing, partials, levelling, fades, saturation, echo, reverb and looping. Oscillators, noise
 * generators and filters keep state between calls, so each instance must be fed one sample per
 * call, in order, for a single signal. The signal edits work in place, and several of them grow
 * the vector with zeros to fit what they add.
 */
#include "content/sound/synth.h"

#include <algorithm>
#include <cmath>

namespace content {

// Rounds to the nearest sample and clamps negative durations to zero, so an at below 0 places a
// mix at the start.
int SampleCount(float seconds) { return std::max(0, static_cast<int>(std::lround(seconds * kSoundRate))); }

float ExpDecay(float t, float tau) { return t < 0.0f ? 0.0f : std::exp(-t / tau); }

// Ramps linearly from 0 to 1 over attack, then decays exponentially starting from 1. With attack 0
// the ramp is skipped entirely.
float AttackDecay(float t, float attack, float tau) {
  if (t < 0.0f) return 0.0f;
  if (t < attack) return t / attack;
  return ExpDecay(t - attack, tau);
}

// Interpolates linearly through the points, which must be sorted by time. It holds the first value
// before the first point and the last value after the final one. For example, {{0,0},{0.02,1}} at
// t=0.01 gives 0.5.
float Envelope::operator()(float t) const {
  if (m_points.empty()) return 0.0f;
  if (t <= m_points.front().first) return m_points.front().second;
  for (size_t i = 1; i < m_points.size(); ++i) {
    const auto& [t1, v1] = m_points[i];
    if (t < t1) {
      const auto& [t0, v0] = m_points[i - 1];
      return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
    }
  }
  return m_points.back().second;
}

namespace {

// The polyBLEP correction that rounds a step at phase 0 over one sample.
float PolyBlep(double t, double dt) {
  // Within one step dt after the wrap it adds a polynomial running from -1 to 0, and within one
  // step before the wrap one running from 0 to 1. Together they round the jump so that it aliases
  // less.
  if (t < dt) {
    t /= dt;
    return static_cast<float>(t + t - t * t - 1.0);
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return static_cast<float>(t * t + t + t + 1.0);
  }
  return 0.0f;
}

}  // namespace

float Oscillator::Next(float frequency) {
  // The step per sample is frequency divided by the sample rate, clamped to 0..0.5. A negative
  // frequency therefore freezes the phase, and anything above Nyquist runs at half a cycle per
  // sample.
  const double dt = std::clamp(static_cast<double>(frequency) / kSoundRate, 0.0, 0.5);
  const double t = m_phase;
  float y = 0.0f;
  switch (m_wave) {
    case Wave::Sine:
      y = static_cast<float>(std::sin(2.0 * 3.141592653589793 * t));
      break;
    case Wave::Triangle:
      y = static_cast<float>(t < 0.5 ? 4.0 * t - 1.0 : 3.0 - 4.0 * t);
      break;
    case Wave::Saw:
      // The saw drops from +1 to -1 at the wrap, so the correction is subtracted.
      y = static_cast<float>(2.0 * t - 1.0) - PolyBlep(t, dt);
      break;
    case Wave::Square: {
      // The pulse rises at phase 0 and falls at m_width. One correction is added at 0, and a
      // second one, computed on the phase shifted by the width, is subtracted at the falling edge.
      y = t < m_width ? 1.0f : -1.0f;
      y += PolyBlep(t, dt);
      double t2 = t - m_width;
      if (t2 < 0.0) t2 += 1.0;
      y -= PolyBlep(t2, dt);
      break;
    }
  }
  m_phase += dt;
  // Because dt is at most 0.5, a single subtraction keeps the phase within 0..1.
  if (m_phase >= 1.0) m_phase -= 1.0;
  return y;
}

float Noise::Pink() {
  // Paul Kellet's economy filter bank over white noise.
  const float w = White();
  m_b[0] = 0.99886f * m_b[0] + w * 0.0555179f;
  m_b[1] = 0.99332f * m_b[1] + w * 0.0750759f;
  m_b[2] = 0.96900f * m_b[2] + w * 0.1538520f;
  m_b[3] = 0.86650f * m_b[3] + w * 0.3104856f;
  m_b[4] = 0.55000f * m_b[4] + w * 0.5329522f;
  m_b[5] = -0.7616f * m_b[5] - w * 0.0168980f;
  const float pink = m_b[0] + m_b[1] + m_b[2] + m_b[3] + m_b[4] + m_b[5] + m_b[6] + w * 0.5362f;
  m_b[6] = w * 0.115926f;
  return pink * 0.11f;
}

float Noise::Brown() {
  // Leaky integration: the 0.996 factor pulls the sum back toward zero so it cannot drift without
  // bound.
  m_brown = (m_brown + 0.04f * White()) * 0.996f;
  return m_brown * 3.0f;
}

float OnePole::Lowpass(float x, float cutoff) {
  // The cutoff is clamped to 1 Hz..0.49 of the rate. a is the per-sample smoothing coefficient and
  // is near 0 for low cutoffs.
  const float a = 1.0f - std::exp(-2.0f * kPi * std::clamp(cutoff, 1.0f, 0.49f * kSoundRate) / kSoundRate);
  m_state += a * (x - m_state);
  return m_state;
}

// A trapezoidal state-variable filter with m_ic1 and m_ic2 as its integrator states. q is floored
// at 0.05 so the damping k = 1/q stays finite. It returns the lowpass, bandpass and highpass
// values, in that order.
StateVariableFilter::Out StateVariableFilter::Process(float x, float cutoff, float q) {
  const float fc = std::clamp(cutoff, 10.0f, 0.45f * kSoundRate);
  const float g = std::tan(kPi * fc / kSoundRate);
  const float k = 1.0f / std::max(q, 0.05f);
  const float a1 = 1.0f / (1.0f + g * (g + k));
  const float a2 = g * a1;
  const float a3 = g * a2;
  const float v3 = x - m_ic2;
  const float v1 = a1 * m_ic1 + a2 * v3;
  const float v2 = m_ic2 + a2 * m_ic1 + a3 * v3;
  m_ic1 = 2.0f * v1 - m_ic1;
  m_ic2 = 2.0f * v2 - m_ic2;
  return {v2, v1, x - k * v1 - v2};
}

void MixInto(Signal& dst, const Signal& src, float at, float gain) {
  // Grows dst with zeros when src reaches past its end. For example, mixing at 0.4 s into an empty
  // signal pads 0.4 s of silence first.
  const size_t start = static_cast<size_t>(SampleCount(at));
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void AddPartial(Signal& dst, float at, float frequency, float amplitude, float tau, float phase) {
  const int start = SampleCount(at);
  // The length is seven time constants (e^-7, under 0.1% remaining), capped at 8 s.
  const int length = SampleCount(std::min(tau * 7.0f, 8.0f));
  if (dst.size() < static_cast<size_t>(start + length)) dst.resize(start + length, 0.0f);
  const float w = 2.0f * kPi * frequency / kSoundRate;
  for (int i = 0; i < length; ++i) {
    const float t = TimeOf(i);
    // The phase counts from the partial's own start, so each partial begins at the given phase
    // whatever its at.
    dst[start + i] += amplitude * ExpDecay(t, tau) * std::sin(w * i + phase);
  }
}

void Normalize(Signal& s, float peak) {
  float most = 0.0f;
  for (float x : s) most = std::max(most, std::fabs(x));
  // An empty or all-zero signal is left as it is instead of dividing by zero.
  if (most <= 0.0f) return;
  const float scale = peak / most;
  for (float& x : s) x *= scale;
}

void Truncate(Signal& s, float length, float fade) {
  // Pads with zeros if the signal is shorter, then fades out its last fade seconds.
  s.resize(SampleCount(length), 0.0f);
  FadeEdges(s, 0.0f, fade);
}

void FadeEdges(Signal& s, float fadeIn, float fadeOut) {
  const int n = static_cast<int>(s.size());
  const int in = std::min(n, SampleCount(fadeIn));
  const int out = std::min(n, SampleCount(fadeOut));
  // Applies raised-cosine gains rising from 0 toward 1. The fade-out mirrors the ramp, so the last
  // sample becomes 0.
  for (int i = 0; i < in; ++i) s[i] *= 0.5f - 0.5f * std::cos(kPi * i / in);
  for (int i = 0; i < out; ++i) s[n - 1 - i] *= 0.5f - 0.5f * std::cos(kPi * i / out);
}

void Saturate(Signal& s, float drive) {
  // Dividing by tanh(drive) maps inputs of ±1 back to ±1 while smaller values are pushed up toward
  // them.
  const float norm = 1.0f / std::tanh(drive);
  for (float& x : s) x = std::tanh(x * drive) * norm;
}

void Echo(Signal& s, float delay, float feedback, float mix, float tail) {
  const int d = std::max(1, SampleCount(delay));
  const size_t dry = s.size();
  s.resize(dry + SampleCount(tail), 0.0f);
  Signal wet(s.size(), 0.0f);
  // wet[i] = feedback*(s[i-d] + wet[i-d]). The mix line divides feedback back out, so the first
  // echo sounds at gain mix; for example, with feedback 0.5 and mix 0.4, the echo of s[0] at
  // sample d is 0.4*s[0].
  for (size_t i = d; i < s.size(); ++i) wet[i] = (s[i - d] + wet[i - d]) * feedback;
  for (size_t i = 0; i < s.size(); ++i) s[i] += wet[i] * mix / std::max(feedback, 0.01f);
}

void Reverb(Signal& s, float size, float damping, float mix, float tail) {
  // Comb and allpass lengths in samples at 22050 Hz, mutually prime.
  static constexpr int kComb[] = {557, 593, 641, 683};
  static constexpr int kAllpass[] = {139, 211};
  s.resize(s.size() + SampleCount(tail), 0.0f);
  Signal wet(s.size(), 0.0f);
  for (int length : kComb) {
    const int n = std::max(8, static_cast<int>(length * size));
    std::vector<float> line(n, 0.0f);
    float low = 0.0f;
    int pos = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      // Each comb reads the sample written n steps earlier, lowpasses it with damping as the pole,
      // and feeds it back at 0.8. The four comb outputs are summed at 0.25 each.
      const float out = line[pos];
      low = out + damping * (low - out);
      line[pos] = s[i] + low * 0.8f;
      wet[i] += out * 0.25f;
      pos = (pos + 1) % n;
    }
  }
  for (int length : kAllpass) {
    std::vector<float> line(length, 0.0f);
    int pos = 0;
    // Two allpass stages in series smear the comb echoes into a denser tail.
    for (float& x : wet) {
      const float delayed = line[pos];
      const float in = x + delayed * 0.5f;
      line[pos] = in;
      x = delayed - in * 0.5f;
      pos = (pos + 1) % length;
    }
  }
  for (size_t i = 0; i < s.size(); ++i) s[i] = s[i] * (1.0f - mix) + wet[i] * mix;
}

void MakeLoop(Signal& s, float crossfade) {
  // The crossfade is capped at half the signal. The last x samples are blended into the first x
  // and then dropped, so the result is x samples shorter. The sound must therefore be rendered x
  // longer than the wanted loop, as TankMoving does; s[0] becomes s[n], which continues on from
  // the new last sample.
  const int x = std::min(SampleCount(crossfade), static_cast<int>(s.size()) / 2);
  const int n = static_cast<int>(s.size()) - x;
  // Equal-power crossfade of the tail (continuing past the end) into the head.
  for (int i = 0; i < x; ++i) {
    const float f = static_cast<float>(i) / x;
    const float head = std::sin(0.5f * kPi * f);
    const float tail = std::cos(0.5f * kPi * f);
    s[i] = s[i] * head + s[n + i] * tail;
  }
  s.resize(n);
}

}  // namespace content
