// Guns, rockets and beams: what a weapon sounds like as it fires.
#include <algorithm>
#include <cmath>

#include "content/sound/sound_recipes.h"

namespace content::recipes {
namespace {

// One gunshot's recipe for Shot: levels and decay times (seconds) of its crack, boom and body
// layers, the boom's pitch glide and the body filter's cutoff glide in Hz, and the noise seed, so
// a shape always renders the same samples.
struct ShotShape {
  float length = 0.8f;
  float crack = 0.7f;  // level of the bright muzzle crack
  float crackTau = 0.012f;
  float boomFrom = 140.0f, boomTo = 50.0f;
  float boomLevel = 1.0f, boomTau = 0.12f;
  float bodyLevel = 0.8f, bodyTau = 0.15f;
  float bodyBright = 3500.0f, bodyDark = 400.0f;
  uint32_t seed = 1;
};

// A gunshot: the muzzle crack, the low boom and the blast of air.
Signal Shot(const ShotShape& shape) {
  Noise noise(shape.seed);
  Signal s(SampleCount(shape.length));
  Oscillator boom(Wave::Sine);
  StateVariableFilter body;
  OnePole crack;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    // One white sample feeds both the crack and the body, so these two noise layers share their
    // draws.
    const float white = noise.White();
    float x = crack.Highpass(white, 1800.0f) * shape.crack * AttackDecay(t, 0.0008f, shape.crackTau);
    // The boom glides from boomFrom towards boomTo with a 50 ms time constant: with the defaults,
    // at t = 0.05 s it is 50 + 90/e ≈ 83 Hz.
    const float pitch = shape.boomTo + (shape.boomFrom - shape.boomTo) * ExpDecay(t, 0.05f);
    x += boom.Next(pitch) * shape.boomLevel * AttackDecay(t, 0.002f, shape.boomTau);
    // The body's lowpass closes from bodyBright towards bodyDark with a 60 ms constant: with the
    // defaults, at t = 0.06 s it is 400 + 3100/e ≈ 1540 Hz.
    const float cutoff = shape.bodyDark + (shape.bodyBright - shape.bodyDark) * ExpDecay(t, 0.06f);
    x += body.Low(white, cutoff, 0.7f) * shape.bodyLevel * AttackDecay(t, 0.001f, shape.bodyTau);
    s[i] = x;
  }
  // The three layers summed can exceed 1 at the onset; tanh saturation rounds those peaks off.
  Saturate(s, 2.0f);
  return s;
}

// A falling tone: the "pew" of every laser.
Signal Pew(float from, float to, float rate, float length, float tau) {
  Signal s(SampleCount(length));
  Oscillator saw(Wave::Saw), square(Wave::Square), wobble(Wave::Sine);
  StateVariableFilter f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    // Exponential fall from `from` to `to` at `rate` per second: for LaserShot (2200 to 260 Hz,
    // rate 11), at t = 0.1 s the pitch is 260 + 1940·e^-1.1 ≈ 906 Hz.
    const float pitch = to + (from - to) * std::exp(-t * rate);
    const float vibrato = 1.0f + 0.02f * wobble.Next(45.0f);
    // The square runs 1% sharp of the saw, so the two beat against each other.
    const float x = 0.6f * saw.Next(pitch * vibrato) + 0.4f * square.Next(pitch * 1.01f);
    // The resonant lowpass tracks three times the pitch, so the tone keeps the same brightness as
    // it falls.
    s[i] = f.Low(x, pitch * 3.0f, 2.0f) * AttackDecay(t, 0.002f, tau);
  }
  return s;
}

}  // namespace

Signal Cannon() {
  ShotShape shape;
  shape.length = 1.1f;
  shape.boomFrom = 120.0f;
  shape.boomTo = 45.0f;
  shape.boomTau = 0.16f;
  shape.bodyTau = 0.2f;
  shape.seed = 61;
  Signal s = Shot(shape);
  Echo(s, 0.16f, 0.3f, 0.25f, 0.4f);
  return s;
}

Signal Artillery(int variant) {
  ShotShape shape;
  // Each variant gets its own seed (variant 0 gives 70, variant 4 gives 74), so variants that
  // share the default shape still draw different noise.
  shape.seed = 70u + static_cast<uint32_t>(variant);
  switch (variant) {
    case 1:
      shape.length = 1.0f;
      break;
    case 2:
      shape.length = 1.4f;
      shape.boomFrom = 95.0f;
      shape.boomTo = 35.0f;
      shape.boomTau = 0.25f;
      shape.bodyTau = 0.3f;
      shape.bodyBright = 2500.0f;
      break;
    case 3:
      shape.length = 0.9f;
      shape.crack = 1.0f;
      shape.boomFrom = 160.0f;
      shape.boomTau = 0.09f;
      shape.bodyBright = 5000.0f;
      break;
    default:
      shape.length = 1.6f;
      shape.boomFrom = 85.0f;
      shape.boomTo = 30.0f;
      shape.boomTau = 0.3f;
      shape.bodyTau = 0.35f;
      shape.bodyBright = 2000.0f;
      break;
  }
  Signal s = Shot(shape);
  // A second switch on the same variant adds the space around the dry shot: an echo, a reverb, a
  // breech clank or a long echo.
  switch (variant) {
    case 1:
      Echo(s, 0.18f, 0.35f, 0.3f, 0.5f);
      break;
    case 2:
      Reverb(s, 1.6f, 0.5f, 0.3f, 0.8f);
      break;
    case 3: {
      // The breech clanks open for the next round.
      AddPartial(s, 0.55f, 620.0f, 0.25f, 0.05f);
      AddPartial(s, 0.55f, 1480.0f, 0.15f, 0.03f);
      AddPartial(s, 0.63f, 410.0f, 0.3f, 0.06f);
      AddPartial(s, 0.63f, 1130.0f, 0.12f, 0.03f);
      break;
    }
    default:
      Echo(s, 0.31f, 0.45f, 0.35f, 0.9f);
      break;
  }
  return s;
}

Signal Fire() {
  // A mortar's hollow "thoomp".
  ShotShape shape;
  shape.length = 0.6f;
  shape.crack = 0.3f;
  shape.boomFrom = 220.0f;
  shape.boomTo = 80.0f;
  shape.boomTau = 0.09f;
  shape.bodyLevel = 0.5f;
  shape.bodyTau = 0.1f;
  shape.bodyBright = 1800.0f;
  shape.seed = 81;
  return Shot(shape);
}

Signal Fire2() {
  // A sharper, brighter "pow".
  ShotShape shape;
  shape.length = 0.5f;
  shape.crack = 1.0f;
  shape.crackTau = 0.018f;
  shape.boomFrom = 180.0f;
  shape.boomTo = 70.0f;
  shape.boomTau = 0.07f;
  shape.bodyTau = 0.09f;
  shape.bodyBright = 6000.0f;
  shape.seed = 82;
  return Shot(shape);
}

Signal MachineGun() {
  Signal s;
  // One seeded stream jitters all seven rounds, so the burst is the same on every run; the order
  // of the Bipolar and Uniform calls decides which value each round gets.
  SeededRandom random(91);
  for (int k = 0; k < 7; ++k) {
    ShotShape shape;
    shape.length = 0.12f;
    shape.crack = 0.9f;
    shape.crackTau = 0.008f;
    shape.boomFrom = 200.0f + 30.0f * random.Bipolar();
    shape.boomTo = 110.0f;
    shape.boomLevel = 0.7f;
    shape.boomTau = 0.025f;
    shape.bodyLevel = 0.5f;
    shape.bodyTau = 0.03f;
    shape.bodyBright = 7000.0f;
    shape.seed = 92u + static_cast<uint32_t>(k);
    // Rounds start 0.075 s apart, plus 0.004 s times a Uniform draw, with their own slightly
    // varied gain; MixInto grows s to fit each one.
    MixInto(s, Shot(shape), 0.075f * k + 0.004f * random.Uniform(), 0.85f + 0.15f * random.Uniform());
  }
  Reverb(s, 0.8f, 0.4f, 0.2f, 0.3f);
  return s;
}

Signal Missile() {
  // Ignition pop, then the motor's whoosh rising and fading away.
  ShotShape pop;
  pop.length = 0.3f;
  pop.boomLevel = 0.6f;
  pop.boomTau = 0.05f;
  pop.seed = 101;
  Signal s = Shot(pop);
  // The 1.2 s motor starts 30 ms into the 0.3 s pop, so the two overlap.
  MixInto(s, Rocket(1.2f), 0.03f, 0.9f);
  return s;
}

Signal Rocket(float seconds) {
  // The seed follows the length in tenths of a second: 1.2 s gives 122.
  Noise noise(110u + static_cast<uint32_t>(seconds * 10.0f));
  Signal s(SampleCount(seconds));
  StateVariableFilter band, roar;
  OnePole flutter;
  // The fade-out is 40% of the length, capped at 0.4 s: 0.5 s fades over 0.2 s, and 1.2 s over 0.4
  // s.
  const float fadeOut = std::min(0.4f, seconds * 0.4f);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    // Burning fuel: the motor's noise flickers at a few tens of hertz.
    const float flicker = 0.75f + 0.5f * flutter.Lowpass(noise.White(), 40.0f) * 4.0f;
    // The band centre rises from 700 towards 2000 Hz (0.25 s constant), while a linear term pulls
    // it down 500 Hz over the full length: at the end of a 1.2 s rocket it is about 1489 Hz.
    const float sweep = 700.0f + 1300.0f * (1.0f - ExpDecay(t, 0.25f)) - 500.0f * (t / seconds);
    // Each sample draws two white values and one pink value in a fixed order; changing that order
    // changes the whole sound.
    const float white = noise.White();
    float x = band.Band(white, sweep, 1.5f) * 1.2f + roar.Low(noise.Pink(), 400.0f, 0.8f) * 1.5f;
    // The level rises over 60 ms, sinks to 0.8 where the fade-out starts, then reaches 0 at the
    // end.
    const float level = Envelope({{0.0f, 0.0f}, {0.06f, 1.0f}, {seconds - fadeOut, 0.8f}, {seconds, 0.0f}})(t);
    s[i] = x * flicker * level;
  }
  return s;
}

Signal LaserShot() { return Pew(2200.0f, 260.0f, 11.0f, 0.32f, 0.11f); }

Signal LaserBurst() {
  Signal s;
  const float pitches[] = {2400.0f, 2100.0f, 2600.0f};
  // Three 0.22 s pews start 0.1 s apart, so each one overlaps the next before the echo is added.
  for (int k = 0; k < 3; ++k) MixInto(s, Pew(pitches[k], 300.0f, 14.0f, 0.22f, 0.07f), 0.1f * k);
  Echo(s, 0.07f, 0.3f, 0.2f, 0.2f);
  return s;
}

Signal WhiteLaser() {
  // A sustained beam: a bright detuned chord that shimmers and rises.
  Noise noise(121);
  Signal s(SampleCount(1.2f));
  Oscillator a(Wave::Saw), b(Wave::Saw), c(Wave::Saw), tremolo(Wave::Sine);
  StateVariableFilter f, sparkle;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    const float rise = 1.0f + 0.15f * t;
    // 330 and 332.5 Hz beat about 2.5 times a second; the third voice sits at 1.5 times the root.
    // The whole chord rises 15% per second.
    float x = a.Next(330.0f * rise) + b.Next(332.5f * rise) + 0.6f * c.Next(495.0f * rise);
    // The lowpass opens from 1200 Hz by 2500 Hz per second as the beam holds.
    x = f.Low(x * 0.35f, 1200.0f + 2500.0f * t, 1.5f);
    x *= 0.8f + 0.2f * tremolo.Next(18.0f);
    x += sparkle.High(noise.White(), 6000.0f, 0.7f) * 0.15f;
    s[i] = x * Envelope({{0.0f, 0.0f}, {0.01f, 1.0f}, {1.0f, 0.8f}, {1.2f, 0.0f}})(t);
  }
  return s;
}

Signal Rail() {
  // Capacitors charging (a whine rising ever faster), then the discharge.
  Signal s(SampleCount(0.55f));
  Oscillator whine(Wave::Sine), buzz(Wave::Square), tremolo(Wave::Sine);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    // An exponential rise from 150 Hz at t = 0 to 2250 Hz at 0.55 s, so it climbs ever faster in
    // hertz.
    const float f = 150.0f * std::pow(15.0f, t / 0.55f);
    const float trem = 0.7f + 0.3f * tremolo.Next(8.0f + 60.0f * t);
    // The loudness grows linearly from 0.2 to 1 over the charge.
    s[i] = (0.7f * whine.Next(f) + 0.15f * buzz.Next(f * 0.5f)) * trem * (0.2f + 0.8f * t / 0.55f) * 0.6f;
  }
  ShotShape zap;
  zap.length = 0.7f;
  zap.crack = 1.0f;
  zap.crackTau = 0.03f;
  zap.boomFrom = 1500.0f;
  zap.boomTo = 90.0f;
  zap.boomTau = 0.15f;
  zap.bodyBright = 8000.0f;
  zap.seed = 131;
  // The discharge lands at 0.55 s, exactly where the charge ends; MixInto extends s to 1.25 s.
  MixInto(s, Shot(zap), 0.55f);
  return s;
}

Signal Ricochet() {
  // A bullet glancing off rock: a tick and a falling whistle.
  Noise noise(141);
  Signal s(SampleCount(0.45f));
  Oscillator whistle(Wave::Sine), wobble(Wave::Sine);
  OnePole tick;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    // The whistle falls from 4300 towards 1300 Hz with a 0.12 s constant.
    const float f = 1300.0f + 3000.0f * ExpDecay(t, 0.12f);
    float x = whistle.Next(f * (1.0f + 0.01f * wobble.Next(30.0f))) * Envelope({{0.0f, 0.0f}, {0.01f, 0.8f}, {0.2f, 0.5f}, {0.45f, 0.0f}})(t);
    // The tick is highpassed noise that dies away within a few milliseconds (6 ms constant).
    x += tick.Highpass(noise.White(), 3000.0f) * ExpDecay(t, 0.006f);
    s[i] = x;
  }
  return s;
}

}  // namespace content::recipes
