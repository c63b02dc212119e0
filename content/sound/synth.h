// Building blocks for the synthesised sound effects: oscillators, noise,
// filters, envelopes and mixing on mono float signals at one sample rate.
// Everything is deterministic; noise comes from a caller's SeededRandom.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "content/common/circle.h"
#include "content/common/seeded_random.h"

namespace content {

// Effects are stored at 22050 Hz: crisp enough for explosions and lasers,
// half the bytes of CD rate in an 8-bit sample.
constexpr int kSoundRate = 22050;

using Signal = std::vector<float>;

int SampleCount(float seconds);
inline float TimeOf(int sample) { return static_cast<float>(sample) / kSoundRate; }

// --- Envelopes (t in seconds) --------------------------------------------

// 1 at t = 0, falling by e every tau seconds; 0 before 0.
float ExpDecay(float t, float tau);
// Linear rise over `attack` seconds, then ExpDecay(tau).
float AttackDecay(float t, float attack, float tau);

// Straight lines between (time, level) points; held flat after the last.
class Envelope {
 public:
  Envelope(std::initializer_list<std::pair<float, float>> points) : m_points(points) {}
  float operator()(float t) const;

 private:
  std::vector<std::pair<float, float>> m_points;
};

// --- Oscillators -----------------------------------------------------------

enum class Wave { Sine, Triangle, Saw, Square };

// A phase accumulator, so the frequency may change every sample. Saw and
// square are band-limited (polyBLEP), so sweeps do not alias into hiss.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, float phase = 0.0f) : m_wave(wave), m_phase(phase) {}
  float Next(float frequency);
  void SetPulseWidth(float width) { m_width = width; }

 private:
  Wave m_wave;
  double m_phase;
  float m_width = 0.5f;
};

// --- Noise -----------------------------------------------------------------

class Noise {
 public:
  explicit Noise(uint32_t seed) : m_random(seed) {}
  float White() { return m_random.Bipolar(); }
  // Roughly -3 dB per octave; good for rumble and wind.
  float Pink();
  // Integrated white noise, kept from drifting: deep rumble.
  float Brown();
  SeededRandom& Random() { return m_random; }

 private:
  SeededRandom m_random;
  float m_b[7] = {};
  float m_brown = 0.0f;
};

// --- Filters ---------------------------------------------------------------

// One-pole smoothing: lowpass, and highpass as its complement.
class OnePole {
 public:
  float Lowpass(float x, float cutoff);
  float Highpass(float x, float cutoff) { return x - Lowpass(x, cutoff); }

 private:
  float m_state = 0.0f;
};

// State-variable filter (trapezoidal form, stable for any cutoff below
// Nyquist and any resonance), with all three outputs.
class StateVariableFilter {
 public:
  struct Out {
    float low, band, high;
  };
  Out Process(float x, float cutoff, float q);
  float Low(float x, float cutoff, float q) { return Process(x, cutoff, q).low; }
  float Band(float x, float cutoff, float q) { return Process(x, cutoff, q).band; }
  float High(float x, float cutoff, float q) { return Process(x, cutoff, q).high; }

 private:
  float m_ic1 = 0.0f, m_ic2 = 0.0f;
};

// --- Signal helpers ------------------------------------------------------------

// Adds src into dst from `at` seconds on, scaled by gain; dst grows to fit.
void MixInto(Signal& dst, const Signal& src, float at, float gain = 1.0f);
// A decaying sine partial added from `at` seconds: metal, bells, thumps.
void AddPartial(Signal& dst, float at, float frequency, float amplitude, float tau, float phase = 0.0f);
// Scales so the largest magnitude is `peak`; a silent signal stays silent.
void Normalize(Signal& s, float peak);
// Cuts the signal to `length` seconds (padding with silence if shorter),
// fading its last `fade` seconds out so a ringing tail ends softly.
void Truncate(Signal& s, float length, float fade);
// Smooth (raised-cosine) fades at both ends, so nothing starts or stops with a click.
void FadeEdges(Signal& s, float fadeIn, float fadeOut);
// tanh saturation with the given drive, scaled back so full scale stays full scale.
void Saturate(Signal& s, float drive);
// Feedback echo (`delay` seconds, each repeat `feedback` times the last), mixed in.
void Echo(Signal& s, float delay, float feedback, float mix, float tail);
// A small room: parallel combs and series allpasses, `mix` wet.
void Reverb(Signal& s, float size, float damping, float mix, float tail);
// Makes the signal loop seamlessly: its last `crossfade` seconds are faded
// into its start and cut off, so sample n-1 runs on into sample 0.
void MakeLoop(Signal& s, float crossfade);

}  // namespace content
