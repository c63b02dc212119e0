/*
 * Synthesizes the sound for every voice and pairs it with a tracker instrument. Drum voices come
 * from one-shot signals rendered at the effects' sample rate. Pitched voices come from additive
 * spectra (Morph, Ensemble) or frequency modulation (FmBell). These are rendered as an attack
 * stretch followed by a loop, and tuned through c5Speed so that C-5 plays middle C. Every waveform
 * is scaled to 16-bit PCM by its own peak. Instrument volume envelopes are written in seconds and
 * converted to ticks for the song's tempo, so MakeVoice needs the tempo as well as the quality
 * settings.
 */
#include "content/music/instrument_bank.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "content/sound/synth.h"

namespace content {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kMiddleC = 261.6255653;

// --- Sample data ------------------------------------------------------------

std::vector<int16_t> ToPcm(const std::vector<float>& x) {
  // The peak magnitude is mapped to 32000. A signal with peak 0.5 is scaled by 64000. An empty or
  // all-zero signal gets scale 0 and comes out as silence.
  float peak = 0.0f;
  for (float v : x) peak = std::max(peak, std::fabs(v));
  const float scale = peak > 0.0f ? 32000.0f / peak : 0.0f;
  std::vector<int16_t> pcm(x.size());
  for (size_t i = 0; i < x.size(); ++i) pcm[i] = static_cast<int16_t>(std::lround(x[i] * scale));
  return pcm;
}

// Harmonic amplitudes, index 0 = fundamental.
using Spectrum = std::vector<float>;

Spectrum SawSpectrum(int count, float tilt = 1.0f) {
  Spectrum s(count);
  // Amplitudes are ±1/h^tilt with alternating signs. For count 3 and tilt 1 this gives {1, -0.5,
  // 0.333}; a larger tilt gives a darker sound.
  for (int h = 1; h <= count; ++h) s[h - 1] = (h % 2 ? 1.0f : -1.0f) / std::pow(static_cast<float>(h), tilt);
  return s;
}

Spectrum PulseSpectrum(int count, float width, float tilt = 1.0f) {
  Spectrum s(count);
  for (int h = 1; h <= count; ++h)
    s[h - 1] = std::sin(static_cast<float>(kTwoPi * 0.5) * h * width) / std::pow(static_cast<float>(h), tilt);
  return s;
}

// A lowpass-like rolloff above harmonic `corner`.
Spectrum Darken(Spectrum s, float corner) {
  // Harmonic h is divided by 1+(h/corner)^2. At h = corner it is halved. With corner 5, harmonic
  // 10 is divided by 5.
  for (size_t i = 0; i < s.size(); ++i) s[i] /= 1.0f + std::pow((i + 1.0f) / corner, 2.0f);
  return s;
}

float Sample(const Spectrum& s, double phase) {
  double y = 0.0;
  // Phase is measured in cycles. Each output sample sums every harmonic, so the cost is harmonics
  // times samples.
  for (size_t h = 0; h < s.size(); ++h) y += s[h] * std::sin(kTwoPi * (h + 1) * phase);
  return static_cast<float>(y);
}

struct Loop {
  std::vector<float> data;
  uint32_t loopStart, loopEnd;
};

// `attackCycles` periods whose spectrum moves from `start` to `end` (with a
// time constant of `settle` periods), then one period of `end`, looped.
Loop Morph(int period, int attackCycles, const Spectrum& start, const Spectrum& end, float settle,
           float (*shape)(float) = nullptr) {
  Loop out;
  // With period 100 and 10 attack cycles there are 1100 samples, and the loop runs from 1000 to
  // 1100.
  const int total = period * (attackCycles + 1);
  out.data.resize(total);
  const size_t count = std::max(start.size(), end.size());
  Spectrum now(count);
  for (int c = 0; c <= attackCycles; ++c) {
    // The weight k falls as exp(-c/settle), so with settle 3, cycle 3 is about 37% start spectrum.
    // The final cycle forces k to 0, so the looped period is exactly `end`. The shorter spectrum
    // is padded with zeros.
    const float k = c < attackCycles ? std::exp(-c / settle) : 0.0f;
    for (size_t h = 0; h < count; ++h) {
      const float a = h < start.size() ? start[h] : 0.0f;
      const float b = h < end.size() ? end[h] : 0.0f;
      now[h] = b + (a - b) * k;
    }
    for (int i = 0; i < period; ++i) {
      const float y = Sample(now, static_cast<double>(i) / period);
      // The optional shaping function is applied per sample after synthesis, including in the
      // looped period.
      out.data[c * period + i] = shape ? shape(y) : y;
    }
  }
  out.loopStart = static_cast<uint32_t>(attackCycles * period);
  out.loopEnd = static_cast<uint32_t>(total);
  return out;
}

// Voices detuned by whole cycles over a loop of `cycles` periods: a chorus
// that loops exactly. `spread` lists each voice's extra cycles.
Loop Ensemble(int period, int cycles, const Spectrum& spectrum, std::initializer_list<int> spread) {
  Loop out;
  const int total = period * cycles;
  out.data.assign(total, 0.0f);
  int voice = 0;
  for (int extra : spread) {
    const double cyclesHere = cycles + extra;
    const double offset = 0.137 * voice++;  // voices start out of phase
    // Each voice advances a whole number of cycles over the loop: with cycles 120 and spread {-1,
    // 0, 1} that is 119, 120 and 121. Every voice therefore ends in phase with its start and the
    // loop joins smoothly. The voices start at phase offsets of 0, 0.137 and 0.274 cycles.
    for (int i = 0; i < total; ++i) out.data[i] += Sample(spectrum, cyclesHere * i / total + offset);
  }
  out.loopStart = 0;
  out.loopEnd = static_cast<uint32_t>(total);
  return out;
}

// A bell by frequency modulation at a 3.5 ratio (period: two carrier cycles),
// its brightness falling from a clang to a pure ring, then looped.
Loop FmBell(int period, int attackCycles) {
  Loop out;
  // The carrier makes one cycle per period and the modulator 3.5, so both only realign every two
  // periods.
  const int span = 2 * period;
  // With 80 attack cycles this gives 41 spans, or 82 periods, and the loop covers the last two.
  const int total = span * (attackCycles / 2 + 1);
  out.data.resize(total);
  const int loopStart = total - span;
  for (int i = 0; i < total; ++i) {
    // t climbs from 0 to 1 across the attack and stays at 1 inside the loop, so the looped span
    // keeps a fixed waveform. The index falls from 3.5 to about 0.75.
    const double t = static_cast<double>(std::min(i, loopStart)) / loopStart;
    const double index = 0.7 + 2.8 * std::exp(-4.0 * t);
    const double p = static_cast<double>(i) / period;
    out.data[i] = static_cast<float>(std::sin(kTwoPi * p + index * std::sin(kTwoPi * 3.5 * p)));
  }
  out.loopStart = static_cast<uint32_t>(loopStart);
  out.loopEnd = static_cast<uint32_t>(total);
  return out;
}

// A soft clip whose output stays within ±0.8.
float Gritty(float x) { return std::tanh(2.5f * x) * 0.8f; }

// Period in samples for a waveform designed around `hz`.
int PeriodFor(const SampleQuality& q, double hz) { return std::max(8, static_cast<int>(std::lround(q.rate / hz))); }

ItSample PitchedSample(const char* name, const SampleQuality& q, int period, const Loop& loop) {
  ItSample s;
  s.name = name;
  s.data = ToPcm(loop.data);
  s.sixteenBit = q.sixteenBit;
  // The waveform repeats every `period` samples: at `rate` that sounds
  // rate / period Hz, so C-5 needs the rate scaled to middle C.
  s.c5Speed = static_cast<uint32_t>(std::lround(kMiddleC * period));
  // The sample loops over the sustained stretch, from the end of the attack to the end of the
  // data.
  s.loop = true;
  s.loopStart = loop.loopStart;
  s.loopEnd = loop.loopEnd;
  return s;
}

ItSample DrumSample(const char* name, const SampleQuality& q, const Signal& signal) {
  ItSample s;
  s.name = name;
  s.data = ToPcm(signal);
  s.sixteenBit = q.sixteenBit;
  // Drum samples are tuned so that C-5 plays them at the effects' sample rate.
  s.c5Speed = kSoundRate;  // plays as recorded at C-5
  return s;
}

// --- Drum one-shots (at the effects' sample rate) --------------------------------

Signal Kick() {
  Signal s(SampleCount(0.32f));
  Oscillator body(Wave::Sine);
  Noise noise(301);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    // The body sweeps from 158 Hz at the start down toward 48 Hz with a 35 ms time constant. Noise
    // decaying in 3 ms adds the click.
    const float pitch = 48.0f + 110.0f * ExpDecay(t, 0.035f);
    s[i] = body.Next(pitch) * AttackDecay(t, 0.002f, 0.16f) + noise.White() * 0.3f * ExpDecay(t, 0.003f);
  }
  Saturate(s, 1.4f);
  FadeEdges(s, 0.0f, 0.03f);
  return s;
}

Signal Snare() {
  Signal s(SampleCount(0.3f));
  Oscillator body(Wave::Triangle);
  Noise noise(302);
  StateVariableFilter f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    // A triangle body falls from 225 Hz to 185 Hz under band-passed noise centred at 3200 Hz.
    s[i] = body.Next(185.0f + 40.0f * ExpDecay(t, 0.01f)) * 0.6f * ExpDecay(t, 0.05f) +
           f.Band(noise.White(), 3200.0f, 0.6f) * 1.1f * AttackDecay(t, 0.001f, 0.075f);
  }
  FadeEdges(s, 0.0f, 0.03f);
  return s;
}

Signal Clap() {
  Signal s(SampleCount(0.28f));
  Noise noise(303);
  StateVariableFilter f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    float env = ExpDecay(t - 0.022f, 0.07f);
    // Three bursts at 0, 9 and 16 ms each decay in 4 ms and only count before 22 ms. Taking the
    // maximum joins them to the tail that starts at 22 ms.
    for (float burst : {0.0f, 0.009f, 0.016f}) env = std::max(env, t >= burst && t < 0.022f ? ExpDecay(t - burst, 0.004f) : 0.0f);
    s[i] = f.Band(noise.White(), 1300.0f, 1.2f) * env;
  }
  FadeEdges(s, 0.0f, 0.03f);
  return s;
}

// Six detuned squares, the classic metallic cymbal source.
Signal Metal(float length, float tau, uint32_t seed) {
  Signal s(SampleCount(length));
  Noise noise(seed);
  Oscillator osc[6] = {Oscillator(Wave::Square), Oscillator(Wave::Square), Oscillator(Wave::Square),
                       Oscillator(Wave::Square), Oscillator(Wave::Square), Oscillator(Wave::Square)};
  const float freqs[6] = {205.3f, 304.4f, 369.6f, 522.7f, 540.0f, 800.0f};
  StateVariableFilter f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    float x = noise.White() * 0.6f;
    // The six square frequencies are each scaled by 1.7. The sum with the noise is high-passed at
    // 7000 Hz. The hats and the crash differ only in length, decay and noise seed.
    for (int k = 0; k < 6; ++k) x += osc[k].Next(freqs[k] * 1.7f) * 0.25f;
    s[i] = f.High(x, 7000.0f, 0.8f) * AttackDecay(t, 0.001f, tau);
  }
  // The fade length is 0.3 of the length, capped at 0.1 s. For the 0.07 s closed hat that is 0.021
  // s.
  FadeEdges(s, 0.0f, std::min(0.1f, length * 0.3f));
  return s;
}

Signal Tom() {
  Signal s(SampleCount(0.45f));
  Oscillator body(Wave::Sine);
  Noise noise(304);
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    // The pitch falls from 170 Hz toward 110 Hz with a 40 ms time constant.
    s[i] = body.Next(110.0f + 60.0f * ExpDecay(t, 0.04f)) * AttackDecay(t, 0.002f, 0.16f) +
           noise.White() * 0.15f * ExpDecay(t, 0.01f);
  }
  FadeEdges(s, 0.0f, 0.05f);
  return s;
}

Signal Shaker() {
  Signal s(SampleCount(0.12f));
  Noise noise(305);
  StateVariableFilter f;
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = TimeOf(static_cast<int>(i));
    // The level rises to full at 30 ms and is back to 0 at 120 ms, which is where the sample ends.
    s[i] = f.Band(noise.White(), 6500.0f, 1.0f) * Envelope({{0.0f, 0.0f}, {0.03f, 1.0f}, {0.12f, 0.0f}})(t);
  }
  return s;
}

// --- Instruments -----------------------------------------------------------------

// Envelope node times are ticks; a tick lasts 2.5 / tempo seconds.
struct EnvelopeBuilder {
  int tempo;
  ItEnvelope Make(std::initializer_list<std::pair<float, int>> points, int sustainNode = -1) const {
    ItEnvelope env;
    env.enabled = true;
    int last = -1;
    for (const auto& [seconds, value] : points) {
      // Ticks are round(seconds * tempo / 2.5), so 0.6 s at tempo 120 is 28.8, which rounds to 29.
      int tick = static_cast<int>(std::lround(seconds * tempo / 2.5f));
      // Each node is kept at least one tick after the previous one, so node times strictly
      // increase even when close points round to the same tick at slow tempos.
      tick = std::max(tick, last + 1);
      env.nodes.push_back({static_cast<uint16_t>(tick), static_cast<int8_t>(value)});
      last = tick;
    }
    if (sustainNode >= 0) {
      env.sustain = true;
      // The sustain loop is a single node, so the envelope holds that node's value while the note
      // is held. The default of -1 leaves sustain off.
      env.sustainStart = env.sustainEnd = static_cast<uint8_t>(sustainNode);
    }
    return env;
  }
};

ItInstrument MakeInstrument(const char* name, float level, ItNewNoteAction nna = ItNewNoteAction::Cut) {
  ItInstrument ins;
  ins.name = name;
  // The level maps to 0..128 global volume, so 0.95 becomes 122.
  ins.globalVolume = static_cast<uint8_t>(std::lround(128.0f * level));
  ins.newNoteAction = nna;
  ins.fadeOut = 64;
  return ins;
}

void Vibrato(ItSample& s, int speed, int depth, int sweep) {
  s.vibratoSpeed = static_cast<uint8_t>(speed);
  s.vibratoDepth = static_cast<uint8_t>(depth);
  s.vibratoSweep = static_cast<uint8_t>(sweep);
}

}  // namespace

// Drum voices must come first in the enum, up to and including Shaker.
bool IsDrum(Voice voice) { return voice <= Voice::Shaker; }

VoiceTone MakeVoice(Voice voice, const SampleQuality& q, int tempo) {
  // Envelope times are given in seconds, so their tick positions change with the song's tempo.
  const EnvelopeBuilder env{tempo};
  VoiceTone v;
  switch (voice) {
    case Voice::Kick:
      v.sample = DrumSample("Kick", q, Kick());
      v.instrument = MakeInstrument("Kick", 0.95f);
      break;
    case Voice::Snare:
      v.sample = DrumSample("Snare", q, Snare());
      v.instrument = MakeInstrument("Snare", 0.7f);
      break;
    case Voice::Clap:
      v.sample = DrumSample("Clap", q, Clap());
      v.instrument = MakeInstrument("Clap", 0.6f);
      break;
    case Voice::ClosedHat:
      v.sample = DrumSample("Closed hat", q, Metal(0.07f, 0.018f, 306));
      v.instrument = MakeInstrument("Closed hat", 0.35f);
      break;
    case Voice::OpenHat:
      v.sample = DrumSample("Open hat", q, Metal(0.35f, 0.12f, 307));
      v.instrument = MakeInstrument("Open hat", 0.3f);
      break;
    case Voice::Crash:
      v.sample = DrumSample("Crash", q, Metal(1.3f, 0.45f, 308));
      // The crash and tom use Continue, so a new hit lets the previous one keep ringing instead of
      // cutting it.
      v.instrument = MakeInstrument("Crash", 0.38f, ItNewNoteAction::Continue);
      break;
    case Voice::Tom:
      v.sample = DrumSample("Tom", q, Tom());
      v.instrument = MakeInstrument("Tom", 0.7f, ItNewNoteAction::Continue);
      break;
    case Voice::Shaker:
      v.sample = DrumSample("Shaker", q, Shaker());
      v.instrument = MakeInstrument("Shaker", 0.25f);
      break;
    case Voice::BassSaw: {
      const int p = PeriodFor(q, 65.4);
      // Ten bright saw cycles settle toward a saw darkened above harmonic 5.
      v.sample = PitchedSample("Saw bass", q, p, Morph(p, 10, SawSpectrum(40), Darken(SawSpectrum(40), 5.0f), 3.0f));
      v.instrument = MakeInstrument("Saw bass", 0.52f);
      // The volume holds at 44 on node 2 until release, then drops to 0 over the remaining 0.08 s.
      v.instrument.volume = env.Make({{0.0f, 64}, {0.08f, 56}, {0.6f, 44}, {0.68f, 0}}, 2);
      break;
    }
    case Voice::BassRound: {
      const int p = PeriodFor(q, 65.4);
      Spectrum round = {1.0f, 0.35f, 0.12f, 0.05f};
      v.sample = PitchedSample("Round bass", q, p, Morph(p, 6, Darken(SawSpectrum(16), 4.0f), round, 2.0f));
      v.instrument = MakeInstrument("Round bass", 0.75f);
      v.instrument.volume = env.Make({{0.0f, 64}, {0.4f, 50}, {0.47f, 0}}, 1);
      break;
    }
    case Voice::BassGrit: {
      const int p = PeriodFor(q, 65.4);
      Spectrum mix = SawSpectrum(40);
      const Spectrum square = PulseSpectrum(40, 0.5f);
      for (size_t h = 0; h < mix.size(); ++h) mix[h] = 0.6f * mix[h] + 0.5f * square[h];
      v.sample = PitchedSample("Grit bass", q, p, Morph(p, 10, mix, Darken(mix, 7.0f), 4.0f, Gritty));
      v.instrument = MakeInstrument("Grit bass", 0.46f);
      v.instrument.volume = env.Make({{0.0f, 64}, {0.1f, 54}, {0.6f, 46}, {0.67f, 0}}, 2);
      break;
    }
    case Voice::PadStrings: {
      const int p = PeriodFor(q, 261.6);
      v.sample = PitchedSample("Strings", q, p, Ensemble(p, 120, Darken(SawSpectrum(24), 6.0f), {-1, 0, 1}));
      // With NoteOff, a new chord releases the old note, which then fades out over the envelope
      // tail after the sustain node.
      v.instrument = MakeInstrument("Strings", 0.32f, ItNewNoteAction::NoteOff);
      v.instrument.volume = env.Make({{0.0f, 0}, {0.4f, 64}, {1.1f, 0}}, 1);
      break;
    }
    case Voice::PadChoir: {
      const int p = PeriodFor(q, 220.0);
      Spectrum aah(20);
      const float f0 = 220.0f;
      const float formants[3][3] = {{700.0f, 130.0f, 1.0f}, {1220.0f, 160.0f, 0.5f}, {2600.0f, 250.0f, 0.25f}};
      for (int h = 1; h <= 20; ++h) {
        float a = 0.02f;
        // Each harmonic of 220 Hz sums three resonance curves, at 700, 1220 and 2600 Hz, over a
        // 0.02 floor, and is then divided by sqrt(h). For harmonic 3, at 660 Hz, the first curve
        // alone gives 1/(1+(40/130)^2), about 0.91.
        for (const auto& f : formants) a += f[2] / (1.0f + std::pow((h * f0 - f[0]) / f[1], 2.0f));
        aah[h - 1] = a / std::sqrt(static_cast<float>(h));
      }
      v.sample = PitchedSample("Choir", q, p, Ensemble(p, 110, aah, {-1, 0, 1}));
      Vibrato(v.sample, 8, 3, 60);
      v.instrument = MakeInstrument("Choir", 0.36f, ItNewNoteAction::NoteOff);
      v.instrument.volume = env.Make({{0.0f, 0}, {0.5f, 64}, {1.3f, 0}}, 1);
      break;
    }
    case Voice::Organ: {
      const int p = PeriodFor(q, 261.6);
      Spectrum bars(8, 0.0f);
      // Harmonics 1, 2, 3, 4, 6 and 8 sound; harmonics 5 and 7 stay at zero.
      bars[0] = 1.0f, bars[1] = 0.7f, bars[2] = 0.45f, bars[3] = 0.35f, bars[5] = 0.2f, bars[7] = 0.15f;
      Spectrum click = bars;
      click[2] = 1.2f;  // the percussion drawbar: a bright third harmonic that fades
      v.sample = PitchedSample("Organ", q, p, Morph(p, 40, click, bars, 12.0f));
      v.instrument = MakeInstrument("Organ", 0.3f, ItNewNoteAction::NoteOff);
      // Sustain sits on node 0, so the organ plays at full volume while held and falls to 0 within
      // 0.1 s of release.
      v.instrument.volume = env.Make({{0.0f, 64}, {0.1f, 0}}, 0);
      break;
    }
    case Voice::LeadSquare: {
      const int p = PeriodFor(q, 523.3);
      v.sample = PitchedSample("Square lead", q, p, Morph(p, 30, PulseSpectrum(14, 0.3f), Darken(PulseSpectrum(14, 0.3f), 6.0f), 8.0f));
      Vibrato(v.sample, 12, 5, 40);
      v.instrument = MakeInstrument("Square lead", 0.42f);
      v.instrument.volume = env.Make({{0.0f, 64}, {0.12f, 54}, {0.3f, 0}}, 1);
      break;
    }
    case Voice::LeadBrass: {
      const int p = PeriodFor(q, 392.0);
      v.sample = PitchedSample("Brass", q, p, Morph(p, 30, Darken(SawSpectrum(18), 2.0f), Darken(SawSpectrum(18), 6.0f), 6.0f));
      Vibrato(v.sample, 10, 4, 50);
      v.instrument = MakeInstrument("Brass", 0.45f);
      v.instrument.volume = env.Make({{0.0f, 36}, {0.05f, 64}, {0.25f, 52}, {0.4f, 0}}, 2);
      break;
    }
    case Voice::Flute: {
      const int p = PeriodFor(q, 523.3);
      Spectrum flute = {1.0f, 0.25f, 0.12f, 0.04f};
      Spectrum chiff = {1.0f, 0.5f, 0.4f, 0.3f, 0.2f, 0.15f};
      v.sample = PitchedSample("Flute", q, p, Morph(p, 30, chiff, flute, 6.0f));
      Vibrato(v.sample, 10, 6, 30);
      v.instrument = MakeInstrument("Flute", 0.5f);
      v.instrument.volume = env.Make({{0.0f, 20}, {0.07f, 64}, {0.3f, 0}}, 1);
      break;
    }
    case Voice::Pluck: {
      const int p = PeriodFor(q, 523.3);
      Spectrum bright = SawSpectrum(12, 0.8f);
      // Sixty cycles slowly fade from a bright saw to a near-sine. With no sustain node the
      // envelope runs to its end whatever the note length.
      v.sample = PitchedSample("Pluck", q, p, Morph(p, 60, bright, Spectrum{1.0f, 0.2f, 0.05f}, 10.0f));
      v.instrument = MakeInstrument("Pluck", 0.4f);
      v.instrument.volume = env.Make({{0.0f, 64}, {0.12f, 40}, {0.5f, 16}, {1.2f, 0}});
      break;
    }
    case Voice::Bell: {
      const int p = PeriodFor(q, 523.3);
      // With 80 attack cycles the bell's clang lasts 80 periods before the loop.
      v.sample = PitchedSample("Bell", q, p, FmBell(p, 80));
      v.instrument = MakeInstrument("Bell", 0.34f, ItNewNoteAction::Continue);
      v.instrument.volume = env.Make({{0.0f, 64}, {0.3f, 34}, {1.2f, 12}, {2.4f, 0}});
      break;
    }
    case Voice::Sitar: {
      const int p = PeriodFor(q, 261.6);
      Spectrum buzz(24);
      // The cosine term makes the harmonic levels ripple between 0.2 and 1.8 before the 1/h^0.7
      // fall-off; harmonic 1 gets about 1.5.
      for (int h = 1; h <= 24; ++h) buzz[h - 1] = (1.0f + 0.8f * std::cos(h * 0.9f)) / std::pow(static_cast<float>(h), 0.7f);
      v.sample = PitchedSample("Sitar", q, p, Morph(p, 50, buzz, Darken(buzz, 5.0f), 14.0f));
      v.instrument = MakeInstrument("Sitar", 0.42f);
      v.instrument.volume = env.Make({{0.0f, 64}, {0.2f, 44}, {0.8f, 20}, {1.6f, 0}});
      break;
    }
  }
  return v;
}

}  // namespace content
