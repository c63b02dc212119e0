// Engines and mechanisms: the jet pack, the tank's engine and treads, servos
// and latches, and a struck pipe.
#include <cmath>

#include "content/sound/sound_recipes.h"

namespace content::recipes {
namespace {

// Ringing metal: the partials of a free bar, scaled to a fundamental.
void AddMetal(Signal& s, float at, float base, float level, float tau) {
  AddPartial(s, at, base, level, tau);
  AddPartial(s, at, base * 2.756f, level * 0.6f, tau * 0.6f);
  AddPartial(s, at, base * 5.404f, level * 0.35f, tau * 0.35f);
  AddPartial(s, at, base * 8.933f, level * 0.2f, tau * 0.2f);
}

// A short knock of filtered noise: latches, gear teeth, tread links.
void AddKnock(Signal& s, Noise& noise, float at, float tone, float level, float tau) {
  Signal k(SampleCount(tau * 6.0f));
  StateVariableFilter f;
  for (size_t i = 0; i < k.size(); ++i)
    k[i] = f.Band(noise.White(), tone, 2.5f) * level * ExpDecay(TimeOf(static_cast<int>(i)), tau);
  MixInto(s, k, at);
}

// A servo motor: a buzzing square through a lowpass, its pitch following `pitch`.
Signal Servo(float length, const Envelope& pitch, float level) {
  Signal s(SampleCount(length));
  Oscillator motor(Wave::Square), gear(Wave::Saw);
  StateVariableFilter f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    const float p = pitch(t);
    const float x = 0.6f * motor.Next(p) + 0.4f * gear.Next(p * 2.01f);
    s[i] = f.Low(x, p * 4.0f, 1.8f) * level * Envelope({{0.0f, 0.0f}, {0.02f, 1.0f}, {length - 0.03f, 1.0f}, {length, 0.0f}})(t);
  }
  return s;
}

}  // namespace

Signal Jet() {
  // The jet pack's roar, looped: a banded rush over a low rumble.
  Noise noise(151);
  Signal s(SampleCount(1.2f));
  StateVariableFilter band, roar, hiss;
  OnePole drift;
  for (size_t i = 0; i < s.size(); ++i) {
    const float wobble = drift.Lowpass(noise.White(), 3.0f) * 20.0f;
    const float white = noise.White();
    float x = band.Band(white, 1100.0f * (1.0f + 0.1f * wobble), 0.9f) * 0.9f;
    x += roar.Low(noise.Pink(), 320.0f, 1.0f) * 1.6f;
    x += hiss.High(white, 5000.0f, 0.7f) * 0.15f;
    s[i] = x;
  }
  MakeLoop(s, 0.2f);
  return s;
}

Signal TankMoving() {
  // Engine at 36 firings a second and tread links clattering 12 times a
  // second: both divide the one-second loop exactly, so it repeats in time.
  Noise noise(161);
  const float loop = 1.0f, crossfade = 0.15f;
  Signal s(SampleCount(loop + crossfade));
  Oscillator engine(Wave::Square);
  engine.SetPulseWidth(0.2f);
  StateVariableFilter low;
  OnePole grit;
  for (size_t i = 0; i < s.size(); ++i) {
    const float rough = 1.0f + 0.3f * grit.Lowpass(noise.White(), 60.0f) * 5.0f;
    s[i] = low.Low(engine.Next(36.0f), 220.0f, 1.4f) * 0.9f * rough;
  }
  for (int k = 0; k * (loop / 12.0f) < loop + crossfade; ++k) {
    const float accent = k % 3 == 0 ? 0.55f : 0.35f;
    AddKnock(s, noise, k * (loop / 12.0f), 1700.0f + 300.0f * (k % 2), accent, 0.008f);
  }
  s.resize(SampleCount(loop + crossfade));
  MakeLoop(s, crossfade);
  return s;
}

Signal Mechanism(int variant) {
  Noise noise(170u + static_cast<uint32_t>(variant));
  Signal s;
  switch (variant) {
    case 1:
      // A latch snapping forward: a short servo and a click-clack.
      s = Servo(0.09f, Envelope({{0.0f, 170.0f}, {0.09f, 260.0f}}), 0.4f);
      AddKnock(s, noise, 0.08f, 2600.0f, 0.9f, 0.006f);
      AddKnock(s, noise, 0.12f, 1400.0f, 0.7f, 0.01f);
      AddMetal(s, 0.12f, 950.0f, 0.12f, 0.05f);
      break;
    case 2:
      // A ratchet winding back.
      s = Servo(0.25f, Envelope({{0.0f, 240.0f}, {0.25f, 160.0f}}), 0.25f);
      for (int k = 0; k < 6; ++k) AddKnock(s, noise, 0.02f + 0.04f * k, 3000.0f - 150.0f * k, 0.6f, 0.004f);
      AddKnock(s, noise, 0.27f, 1200.0f, 0.7f, 0.012f);
      break;
    default: {
      // Heavy gear engaging: servo run-up, a big clank and a hiss of air.
      s = Servo(0.35f, Envelope({{0.0f, 90.0f}, {0.35f, 220.0f}}), 0.5f);
      AddKnock(s, noise, 0.33f, 900.0f, 1.0f, 0.02f);
      AddMetal(s, 0.33f, 310.0f, 0.45f, 0.25f);
      Signal hiss(SampleCount(0.5f));
      StateVariableFilter f;
      for (size_t i = 0; i < hiss.size(); ++i)
        hiss[i] = f.High(noise.White(), 4000.0f, 0.7f) * 0.3f * AttackDecay(TimeOf(static_cast<int>(i)), 0.02f, 0.15f);
      MixInto(s, hiss, 0.38f);
      Truncate(s, 1.0f, 0.15f);
      break;
    }
  }
  return s;
}

Signal RobotLimb(int variant) {
  if (variant == 2) {
    // An arm swinging out and back.
    return Servo(0.42f, Envelope({{0.0f, 280.0f}, {0.18f, 520.0f}, {0.26f, 520.0f}, {0.42f, 330.0f}}), 0.6f);
  }
  // Picking something up: a quick servo and a rising three-note chime.
  Signal s = Servo(0.12f, Envelope({{0.0f, 300.0f}, {0.12f, 480.0f}}), 0.35f);
  const float notes[] = {1046.5f, 1318.5f, 1568.0f};
  for (int k = 0; k < 3; ++k) {
    AddPartial(s, 0.1f + 0.07f * k, notes[k], 0.35f, 0.12f + 0.1f * k);
    AddPartial(s, 0.1f + 0.07f * k, notes[k] * 2.0f, 0.1f, 0.06f);
  }
  Truncate(s, 0.8f, 0.15f);
  return s;
}

Signal Pipe() {
  Noise noise(181);
  Signal s;
  AddKnock(s, noise, 0.0f, 2000.0f, 0.8f, 0.004f);
  AddMetal(s, 0.0f, 420.0f, 0.6f, 0.35f);
  // The hollow of the tube: harmonic partials under the bar's ring.
  for (int h = 1; h <= 4; ++h) AddPartial(s, 0.0f, 185.0f * h, 0.25f / h, 0.3f / h);
  Truncate(s, 0.9f, 0.15f);
  return s;
}

}  // namespace content::recipes
