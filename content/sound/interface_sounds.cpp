// The interface: clicks, key taps, the menu blip and the depot's cash
// register and refusal buzzer.
#include <cmath>

#include "content/sound/sound_recipes.h"

namespace content::recipes {
namespace {

// A click: a tiny pitched tick and a breath of bright noise.
Signal Tick(uint32_t seed, float tone, float level) {
  Noise noise(seed);
  Signal s(SampleCount(0.04f));
  OnePole air;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    s[i] = level * (0.7f * std::sin(2.0f * kPi * tone * t) * ExpDecay(t, 0.004f) +
                    0.5f * air.Highpass(noise.White(), 3000.0f) * ExpDecay(t, 0.0015f));
  }
  return s;
}

// A bell: a struck tone with the slightly stretched partials of a small bell.
void AddBell(Signal& s, float at, float pitch, float level, float tau) {
  AddPartial(s, at, pitch, level, tau);
  AddPartial(s, at, pitch * 2.02f, level * 0.45f, tau * 0.6f);
  AddPartial(s, at, pitch * 3.01f, level * 0.25f, tau * 0.4f);
  AddPartial(s, at, pitch * 4.17f, level * 0.15f, tau * 0.25f);
}

}  // namespace

Signal Click() { return Tick(191, 1800.0f, 1.0f); }

Signal Typing() {
  Signal s = Tick(192, 1300.0f, 1.0f);
  MixInto(s, Tick(193, 2100.0f, 0.5f), 0.055f);
  return s;
}

Signal Blip() {
  Signal s(SampleCount(0.1f));
  Oscillator o(Wave::Square);
  StateVariableFilter f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    const float pitch = t < 0.045f ? 880.0f : 1320.0f;
    const float gate = t < 0.04f ? 1.0f : (t < 0.05f ? 0.0f : ExpDecay(t - 0.05f, 0.02f));
    s[i] = f.Low(o.Next(pitch), 3000.0f, 0.8f) * gate * 0.6f;
  }
  return s;
}

Signal PanelConfirm() {
  // The drawer slams and the bell rings twice: a sale.
  Signal s = Tick(194, 700.0f, 0.8f);
  AddBell(s, 0.05f, 1318.5f, 0.45f, 0.25f);
  AddBell(s, 0.13f, 1760.0f, 0.5f, 0.35f);
  // Coins settling.
  SeededRandom random(195);
  for (int k = 0; k < 5; ++k) AddPartial(s, 0.2f + 0.05f * k + 0.02f * random.Uniform(), 3500.0f + 1500.0f * random.Uniform(), 0.08f, 0.02f);
  Truncate(s, 0.7f, 0.15f);
  return s;
}

Signal PanelRefuse() {
  Signal s(SampleCount(0.36f));
  Oscillator a(Wave::Square), b(Wave::Square);
  StateVariableFilter f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    const bool on = t < 0.13f || (t > 0.19f && t < 0.34f);
    const float x = 0.5f * a.Next(140.0f) + 0.5f * b.Next(147.0f);
    s[i] = f.Low(x, 1600.0f, 0.9f) * (on ? 0.7f : 0.0f);
  }
  // Soften the gate edges so the buzzer does not click.
  OnePole smooth;
  for (float& x : s) x = smooth.Lowpass(x, 4000.0f);
  return s;
}

}  // namespace content::recipes
