// Animals, by a voice model: a buzzing throat (a pulse train with jitter and
// breath) shaped by three moving formant resonances, as a mouth shapes vowels.
#include <cmath>

#include "content/sound/sound_recipes.h"

namespace content::recipes {
namespace {

struct Formants {
  float f1, f2, f3;
};

struct VoiceShape {
  float length;
  Envelope pitch;       // the throat's fundamental, Hz
  Envelope loudness;    // 0..1
  Envelope openness;    // 0 = lips closed (nasal hum), 1 = open vowel
  Formants closed, open;
  float breath;         // noise mixed into the throat
  float roughness;      // period doubling: every other pulse weaker
  uint32_t seed;
};

Signal Voice(const VoiceShape& v) {
  Noise noise(v.seed);
  Signal s(SampleCount(v.length));
  Oscillator throat(Wave::Saw), half(Wave::Sine), vibrato(Wave::Sine);
  OnePole tilt, jitter;
  StateVariableFilter r1, r2, r3, nasal;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    const float wobble = 1.0f + 0.015f * vibrato.Next(5.5f) + 0.3f * jitter.Lowpass(noise.White(), 30.0f);
    const float f0 = v.pitch(t) * wobble;
    float source = tilt.Lowpass(throat.Next(f0), f0 * 5.0f);
    source *= 1.0f - v.roughness * (0.5f + 0.5f * half.Next(f0 * 0.5f));
    source += noise.White() * v.breath;
    const float open = v.openness(t);
    const float f1 = v.closed.f1 + (v.open.f1 - v.closed.f1) * open;
    const float f2 = v.closed.f2 + (v.open.f2 - v.closed.f2) * open;
    const float f3 = v.closed.f3 + (v.open.f3 - v.closed.f3) * open;
    float x = r1.Band(source, f1, 6.0f) * 1.0f + r2.Band(source, f2, 9.0f) * 0.6f * open + r3.Band(source, f3, 12.0f) * 0.25f * open;
    x += nasal.Low(source, 280.0f, 2.0f) * 0.8f * (1.0f - open);
    s[i] = x * v.loudness(t);
  }
  return s;
}

}  // namespace

Signal Cow() {
  // "Mmmoooooaaah": lips closed, then a slow open vowel, closing again.
  VoiceShape v{
      1.5f,
      Envelope({{0.0f, 112.0f}, {0.35f, 142.0f}, {1.0f, 130.0f}, {1.5f, 98.0f}}),
      Envelope({{0.0f, 0.0f}, {0.08f, 0.7f}, {0.35f, 1.0f}, {1.2f, 0.9f}, {1.5f, 0.0f}}),
      Envelope({{0.0f, 0.0f}, {0.22f, 0.1f}, {0.45f, 0.8f}, {1.0f, 1.0f}, {1.35f, 0.3f}, {1.5f, 0.0f}}),
      {300.0f, 800.0f, 2300.0f},
      {620.0f, 1000.0f, 2500.0f},
      0.12f,
      0.25f,
      201,
  };
  return Voice(v);
}

Signal Pig() {
  // Two nasal, rough grunts: "oink, oink".
  Signal s;
  for (int k = 0; k < 2; ++k) {
    VoiceShape v{
        0.22f,
        Envelope({{0.0f, 190.0f}, {0.06f, 240.0f}, {0.22f, 165.0f}}),
        Envelope({{0.0f, 0.0f}, {0.02f, 1.0f}, {0.15f, 0.8f}, {0.22f, 0.0f}}),
        Envelope({{0.0f, 0.3f}, {0.05f, 1.0f}, {0.13f, 0.7f}, {0.2f, 0.0f}}),
        {350.0f, 1000.0f, 2600.0f},
        {480.0f, 1900.0f, 2900.0f},
        0.3f,
        0.6f,
        211u + static_cast<uint32_t>(k),
    };
    MixInto(s, Voice(v), 0.3f * k, k == 0 ? 1.0f : 0.85f);
  }
  // A snort through the snout before the first grunt.
  Noise noise(213);
  Signal snort(SampleCount(0.08f));
  StateVariableFilter f;
  for (size_t i = 0; i < snort.size(); ++i)
    snort[i] = f.Band(noise.White(), 1200.0f, 2.0f) * AttackDecay(TimeOf(static_cast<int>(i)), 0.01f, 0.025f) * 0.6f;
  MixInto(s, snort, 0.0f);
  return s;
}

}  // namespace content::recipes
