// The end of a battle: a brass fanfare for a victory, a sagging trombone for
// a defeat. Brass here is a sawtooth whose lowpass opens with its attack.
#include <algorithm>
#include <cmath>

#include "content/sound/sound_recipes.h"

namespace content::recipes {
namespace {

float NoteHz(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

// One brass note: `bend` semitones of droop over its length, vibrato late.
Signal BrassNote(int midi, float length, float level, float bend = 0.0f) {
  Signal s(SampleCount(length + 0.25f));
  Oscillator a(Wave::Saw), b(Wave::Saw), vibrato(Wave::Sine);
  StateVariableFilter f;
  const float base = NoteHz(midi);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    const float held = std::min(t / length, 1.0f);
    const float vib = 1.0f + 0.006f * vibrato.Next(5.5f) * std::min(1.0f, t / 0.3f);
    const float pitch = base * std::pow(2.0f, -bend * held * held / 12.0f) * vib;
    const float amp = Envelope({{0.0f, 0.0f}, {0.03f, 1.0f}, {0.12f, 0.8f}, {length, 0.7f}, {length + 0.25f, 0.0f}})(t);
    const float x = a.Next(pitch) + 0.7f * b.Next(pitch * 1.004f);
    s[i] = f.Low(x, pitch * (1.5f + 5.0f * amp), 1.1f) * amp * level;
  }
  return s;
}

// A snare roll under the fanfare.
Signal Roll(float length, uint32_t seed) {
  Noise noise(seed);
  Signal s(SampleCount(length));
  StateVariableFilter f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    const float beat = std::fmod(t, 1.0f / 24.0f) * 24.0f;
    s[i] = f.Band(noise.White(), 2500.0f, 0.8f) * (0.4f + 0.6f * ExpDecay(beat, 0.25f)) * (0.3f + 0.7f * t / length) * 0.8f;
  }
  return s;
}

}  // namespace

Signal BattleWon() {
  // G - C - E - G ... C major, held, with a drum roll into it.
  Signal s = Roll(0.5f, 221);
  const struct {
    float at;
    int notes[3];
    float length;
  } steps[] = {
      {0.45f, {67, 0, 0}, 0.14f}, {0.62f, {72, 0, 0}, 0.14f}, {0.79f, {76, 0, 0}, 0.14f}, {0.96f, {79, 72, 76}, 1.3f},
  };
  for (const auto& step : steps)
    for (int n : step.notes)
      if (n) MixInto(s, BrassNote(n, step.length, n == step.notes[0] ? 0.6f : 0.4f), step.at);
  // A crash on the last chord.
  Noise noise(222);
  Signal cymbal(SampleCount(1.4f));
  StateVariableFilter f;
  for (size_t i = 0; i < cymbal.size(); ++i)
    cymbal[i] = f.High(noise.White(), 5000.0f, 0.7f) * ExpDecay(TimeOf(static_cast<int>(i)), 0.45f) * 0.35f;
  MixInto(s, cymbal, 0.96f);
  Reverb(s, 1.2f, 0.4f, 0.25f, 0.5f);
  return s;
}

Signal BattleLost() {
  // The sad trombone: three steps down, the last one sagging.
  Signal s;
  const struct {
    float at;
    int note;
    float length;
    float bend;
  } steps[] = {{0.0f, 62, 0.32f, 0.0f}, {0.4f, 61, 0.32f, 0.0f}, {0.8f, 60, 0.32f, 0.0f}, {1.2f, 59, 1.3f, 1.0f}};
  for (const auto& step : steps) MixInto(s, BrassNote(step.note - 12, step.length, 0.8f, step.bend), step.at);
  Reverb(s, 1.1f, 0.5f, 0.2f, 0.4f);
  return s;
}

}  // namespace content::recipes
