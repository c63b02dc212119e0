// Explosions and impacts: a falling low thump, a noise body whose brightness
// dies away, a rumbling tail, and debris crackles on top.
#include <cmath>

#include "content/sound/sound_recipes.h"

namespace content::recipes {
namespace {

struct BlastShape {
  float length = 1.5f;
  float boomFrom = 110.0f, boomTo = 38.0f;  // Hz of the thump's falling pitch
  float boomLevel = 1.0f, boomTau = 0.25f;
  float noiseLevel = 1.0f, noiseTau = 0.35f;
  float brightFrom = 5000.0f, brightTo = 300.0f;  // lowpass sweep of the body
  float rumbleLevel = 0.5f;
  float crackles = 20.0f;  // debris grains over the first part
  float crackleSpan = 0.6f;  // ... spread over this many seconds
  float crackleTone = 2500.0f;
  uint32_t seed = 1;
};

// A short noise grain through a resonant bandpass: one piece of debris.
void AddGrain(Signal& s, Noise& noise, float at, float tone, float level, float length) {
  Signal grain(SampleCount(length));
  StateVariableFilter f;
  for (size_t i = 0; i < grain.size(); ++i)
    grain[i] = f.Band(noise.White(), tone, 4.0f) * ExpDecay(TimeOf(static_cast<int>(i)), length * 0.25f) * level;
  MixInto(s, grain, at);
}

Signal Blast(const BlastShape& shape) {
  Noise noise(shape.seed);
  Signal s(SampleCount(shape.length));
  Oscillator boom(Wave::Sine);
  StateVariableFilter body, rumble;
  OnePole transient;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    const float pitch = shape.boomTo + (shape.boomFrom - shape.boomTo) * ExpDecay(t, 0.09f);
    float x = boom.Next(pitch) * shape.boomLevel * AttackDecay(t, 0.004f, shape.boomTau);
    const float bright = shape.brightTo + (shape.brightFrom - shape.brightTo) * ExpDecay(t, 0.12f);
    const float white = noise.White();
    x += body.Low(white, bright, 0.8f) * shape.noiseLevel * AttackDecay(t, 0.002f, shape.noiseTau);
    x += transient.Highpass(white, 2500.0f) * 0.6f * ExpDecay(t, 0.012f);
    x += rumble.Low(noise.Brown(), 180.0f, 1.2f) * shape.rumbleLevel * AttackDecay(t, 0.06f, shape.noiseTau * 2.2f);
    s[i] = x;
  }
  SeededRandom& random = noise.Random();
  for (int k = 0; k < static_cast<int>(shape.crackles); ++k) {
    const float u = random.Uniform();
    const float at = 0.03f + u * u * shape.crackleSpan;  // denser early on
    const float tone = shape.crackleTone * (0.5f + random.Uniform());
    AddGrain(s, noise, at, tone, 0.5f * ExpDecay(at, shape.crackleSpan * 0.6f), 0.006f + 0.02f * random.Uniform());
  }
  Saturate(s, 1.6f);
  return s;
}

}  // namespace

Signal Bomb() {
  BlastShape b;
  b.length = 1.7f;
  b.brightFrom = 3500.0f;
  b.seed = 11;
  return Blast(b);
}

Signal BombDeep() {
  BlastShape b;
  b.length = 2.8f;
  b.boomFrom = 80.0f;
  b.boomTo = 28.0f;
  b.boomTau = 0.5f;
  b.noiseTau = 0.6f;
  b.brightFrom = 2200.0f;
  b.brightTo = 160.0f;
  b.rumbleLevel = 1.0f;
  b.crackles = 10.0f;
  b.crackleTone = 1200.0f;
  b.seed = 12;
  Signal s = Blast(b);
  // The ground shakes on after the blast: a slow throb in the rumble.
  for (size_t i = 0; i < s.size(); ++i) s[i] *= 1.0f + 0.25f * std::sin(2.0f * kPi * 7.0f * TimeOf(static_cast<int>(i)));
  return s;
}

Signal TankExplode() {
  BlastShape b;
  b.length = 2.4f;
  b.boomFrom = 130.0f;
  b.boomTo = 40.0f;
  b.boomTau = 0.3f;
  b.noiseTau = 0.45f;
  b.brightFrom = 4500.0f;
  b.crackles = 45.0f;
  b.crackleSpan = 1.2f;
  b.crackleTone = 2400.0f;
  b.seed = 13;
  Signal s = Blast(b);
  // Armour plates ringing as they fly: a few inharmonic metal clanks.
  const float clanks[][3] = {{0.12f, 410.0f, 0.5f}, {0.31f, 630.0f, 0.35f}, {0.55f, 520.0f, 0.3f}, {0.9f, 760.0f, 0.2f}};
  for (const auto& c : clanks) {
    AddPartial(s, c[0], c[1], c[2] * 0.5f, 0.12f);
    AddPartial(s, c[0], c[1] * 2.76f, c[2] * 0.3f, 0.07f);
    AddPartial(s, c[0], c[1] * 5.40f, c[2] * 0.2f, 0.04f);
  }
  return s;
}

Signal Smartbomb() {
  // An electronic charge collapsing before the blast: a falling FM whine.
  Signal s(SampleCount(0.45f));
  Oscillator carrier(Wave::Sine), modulator(Wave::Sine);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    const float f = 2400.0f * std::exp(-t * 5.0f) + 200.0f;
    s[i] = carrier.Next(f + 900.0f * modulator.Next(f * 1.5f)) * 0.5f * Envelope({{0, 0}, {0.02f, 1}, {0.4f, 0.6f}, {0.45f, 0}})(t);
  }
  BlastShape b;
  b.length = 1.8f;
  b.brightFrom = 8000.0f;
  b.crackles = 30.0f;
  b.crackleTone = 4200.0f;
  b.seed = 14;
  MixInto(s, Blast(b), 0.4f);
  return s;
}

Signal Slapthunder(int variant) {
  // A firework's crack followed by a short rolling tail and sparkles.
  BlastShape b;
  b.length = variant == 1 ? 1.3f : 1.6f;
  b.boomFrom = variant == 1 ? 180.0f : 140.0f;
  b.boomTo = 60.0f;
  b.boomLevel = 0.6f;
  b.boomTau = 0.08f;
  b.noiseTau = variant == 1 ? 0.18f : 0.25f;
  b.brightFrom = 9000.0f;
  b.brightTo = 900.0f;
  b.rumbleLevel = 0.35f;
  b.crackles = variant == 1 ? 60.0f : 80.0f;
  b.crackleSpan = 1.0f;
  b.crackleTone = 5000.0f;
  b.seed = 20u + static_cast<uint32_t>(variant);
  Signal s = Blast(b);
  Reverb(s, 1.3f, 0.3f, 0.3f, 0.6f);
  return s;
}

Signal Hit() {
  BlastShape b;
  b.length = 0.8f;
  b.boomFrom = 150.0f;
  b.boomTo = 55.0f;
  b.boomTau = 0.12f;
  b.noiseTau = 0.14f;
  b.brightFrom = 4000.0f;
  b.brightTo = 500.0f;
  b.rumbleLevel = 0.3f;
  b.crackles = 8.0f;
  b.crackleSpan = 0.3f;
  b.seed = 31;
  return Blast(b);
}

Signal HitEarth() {
  // A dull thud, then clods of dirt falling back.
  BlastShape b;
  b.length = 0.9f;
  b.boomFrom = 100.0f;
  b.boomTo = 45.0f;
  b.boomTau = 0.1f;
  b.noiseTau = 0.1f;
  b.brightFrom = 1500.0f;
  b.brightTo = 250.0f;
  b.rumbleLevel = 0.4f;
  b.crackles = 35.0f;
  b.crackleSpan = 0.7f;
  b.crackleTone = 900.0f;
  b.seed = 32;
  return Blast(b);
}

Signal HitHigh() {
  // A shell striking armour: a sharp knock and ringing metal.
  Signal s = HitShort();
  const float base = 880.0f;
  AddPartial(s, 0.0f, base, 0.45f, 0.18f);
  AddPartial(s, 0.0f, base * 2.756f, 0.3f, 0.11f);
  AddPartial(s, 0.0f, base * 5.404f, 0.2f, 0.06f);
  AddPartial(s, 0.0f, base * 8.933f, 0.1f, 0.035f);
  Truncate(s, 0.7f, 0.15f);
  return s;
}

Signal HitShort() {
  BlastShape b;
  b.length = 0.3f;
  b.boomFrom = 170.0f;
  b.boomTo = 70.0f;
  b.boomTau = 0.05f;
  b.noiseTau = 0.05f;
  b.brightFrom = 6000.0f;
  b.brightTo = 800.0f;
  b.rumbleLevel = 0.1f;
  b.crackles = 3.0f;
  b.crackleSpan = 0.1f;
  b.seed = 33;
  return Blast(b);
}

Signal Crash() {
  // Sheet metal and girders coming down: a clattering cascade of clanks.
  Noise noise(41);
  SeededRandom& random = noise.Random();
  Signal s(SampleCount(1.4f));
  StateVariableFilter f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    s[i] = f.Band(noise.White(), 3000.0f, 0.9f) * 0.5f * AttackDecay(t, 0.003f, 0.25f);
  }
  for (int k = 0; k < 16; ++k) {
    const float u = random.Uniform();
    const float at = u * u * 0.9f;
    const float base = 300.0f + 900.0f * random.Uniform();
    const float level = 0.5f * ExpDecay(at, 0.5f) + 0.1f;
    AddPartial(s, at, base, level, 0.08f + 0.1f * random.Uniform());
    AddPartial(s, at, base * 2.41f, level * 0.6f, 0.06f);
    AddPartial(s, at, base * 3.93f, level * 0.4f, 0.04f);
  }
  BlastShape b;
  b.length = 0.6f;
  b.boomLevel = 0.5f;
  b.crackles = 0.0f;
  b.seed = 42;
  MixInto(s, Blast(b), 0.0f, 0.6f);
  return s;
}

Signal Splat() {
  // Wet: a squelchy low noise burst with a wobbling lowpass, and drips.
  Noise noise(51);
  Signal s(SampleCount(0.6f));
  StateVariableFilter f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    const float cutoff = 500.0f + 1400.0f * ExpDecay(t, 0.05f) + 300.0f * std::sin(2.0f * kPi * 31.0f * t);
    s[i] = f.Low(noise.White(), cutoff, 3.0f) * AttackDecay(t, 0.004f, 0.09f);
  }
  // Drips: short bubbles rising in pitch.
  const float drips[][2] = {{0.12f, 500.0f}, {0.2f, 700.0f}, {0.27f, 420.0f}, {0.36f, 610.0f}};
  for (const auto& d : drips) {
    Signal drop(SampleCount(0.05f));
    Oscillator o(Wave::Sine);
    for (size_t i = 0; i < drop.size(); ++i) {
      const float t = TimeOf(static_cast<int>(i));
      drop[i] = o.Next(d[1] * (1.0f + 6.0f * t)) * ExpDecay(t, 0.015f) * 0.35f;
    }
    MixInto(s, drop, d[0]);
  }
  return s;
}

}  // namespace content::recipes
