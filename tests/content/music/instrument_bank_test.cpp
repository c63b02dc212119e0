/*
 * Builds each instrument voice with MakeVoice. It either plays a note through libopenmpt and
 * measures its pitch, or inspects the generated sample and volume envelope directly. PlayA440
 * wraps one voice in a one-channel, one-pattern module and renders a second of mono audio.
 * RepeatRate turns that audio into a frequency by autocorrelation. The tuning test runs every
 * pitched voice at both game and studio quality. The sample test checks loop points, loop seams
 * and envelope shape at game quality.
 */
#include "content/music/instrument_bank.h"

#include <libopenmpt/libopenmpt.h>

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using content::Voice;

// Plays one voice's note through the tracker library: MIDI 69 (A, 440 Hz).
std::vector<float> PlayA440(Voice voice, const content::SampleQuality& quality) {
  content::ItModule m;
  m.channels = 1;
  m.initialTempo = 125;
  content::VoiceTone tone = content::MakeVoice(voice, quality, 125);
  // Instrument sample numbers start at 1, so this points at the single sample pushed next.
  tone.instrument.sample = 1;
  m.instruments.push_back(tone.instrument);
  m.samples.push_back(tone.sample);
  content::ItPattern p(32, 1);
  p.At(0, 0).note = 69;
  p.At(0, 0).instrument = 1;
  m.patterns.push_back(p);
  m.orders = {0};
  const std::vector<uint8_t> bytes = content::WriteItModule(m);
  openmpt_module* player = openmpt_module_create_from_memory2(bytes.data(), bytes.size(), nullptr, nullptr, nullptr, nullptr,
                                                              nullptr, nullptr, nullptr);
  // One second of mono output at 44100 Hz. If libopenmpt cannot load the module, the buffer stays
  // 44100 zeros, and RepeatRate then finds no peak. Otherwise it shrinks to the frames actually
  // rendered.
  std::vector<float> out(44100);
  if (player) {
    out.resize(openmpt_module_read_float_mono(player, 44100, out.size(), out.data()));
    openmpt_module_destroy(player);
  }
  return out;
}

// The rate, in Hz, at which the signal first repeats itself closely over its
// second tenth of a second (after the attack): the first peak of the
// normalised autocorrelation above 0.9, refined between lags.
double RepeatRate(const std::vector<float>& s) {
  // The window is samples 4410 to 8819, from 0.1 s to 0.2 s. With lags up to 451 the highest index
  // read is 9270, which is why the caller asserts at least 10000 samples.
  const size_t from = 4410, n = 4410;
  std::vector<double> r(452, 0.0);
  const float* v = s.data();  // plain pointers: this test code runs unoptimised
  // Lags 30 to 451 cover repeat rates from about 98 Hz (44100 / 451) up to 1470 Hz.
  for (int lag = 30; lag < 452; ++lag) {
    double c = 0.0, e1 = 0.0, e2 = 0.0;
    for (size_t i = from; i < from + n; ++i) c += v[i] * v[i + lag], e1 += v[i] * v[i], e2 += v[i + lag] * v[i + lag];
    // The 1e-12 keeps a silent window from dividing by zero; it then scores 0 at every lag.
    r[lag] = c / std::sqrt(e1 * e2 + 1e-12);
  }
  // Starting at 40 and stopping before 450 keeps both neighbours, lag - 1 and lag + 1, inside the
  // computed range.
  for (int lag = 40; lag < 450; ++lag) {
    if (r[lag] < 0.9 || r[lag] < r[lag - 1] || r[lag] < r[lag + 1]) continue;
    const double bend = r[lag - 1] - 2.0 * r[lag] + r[lag + 1];
    // Fits a parabola through the peak and its neighbours to get a fractional lag within ±0.5. For
    // 440 Hz the true lag is 100.23; the peak lands on 100, and the offset moves it to about
    // 100.23, giving back 440 Hz.
    const double offset = bend != 0.0 ? 0.5 * (r[lag - 1] - r[lag + 1]) / bend : 0.0;
    return 44100.0 / (lag + offset);
  }
  return 0.0;
}

TEST(InstrumentBank, PitchedVoicesPlayInTuneAtBothQualities) {
  const struct {
    Voice voice;
    double repeats;  // Hz at which its A repeats: the bell's 3.5 ratio needs two periods
  } cases[] = {
      {Voice::BassSaw, 440}, {Voice::BassRound, 440}, {Voice::BassGrit, 440}, {Voice::PadStrings, 440},
      {Voice::PadChoir, 440}, {Voice::Organ, 440},    {Voice::LeadSquare, 440}, {Voice::LeadBrass, 440},
      {Voice::Flute, 440},   {Voice::Pluck, 440},     {Voice::Bell, 220},     {Voice::Sitar, 440},
  };
  for (const content::SampleQuality& q : {content::kGameQuality, content::kStudioQuality})
    for (const auto& c : cases) {
      SCOPED_TRACE("voice " + std::to_string(static_cast<int>(c.voice)) + " at " + std::to_string(q.rate));
      const std::vector<float> s = PlayA440(c.voice, q);
      ASSERT_GE(s.size(), 10000u);
      // 1.2 % of 440 Hz is about 5.3 Hz. A semitone is about 5.9 %, so the tolerance is roughly a
      // fifth of one.
      EXPECT_NEAR(RepeatRate(s), c.repeats, c.repeats * 0.012);  // within a fifth of a semitone
    }
}

TEST(InstrumentBank, SamplesLoopInsideTheirDataAndDrumsPlayOnce) {
  // Walks every enum value from Kick through Sitar by its integer value.
  for (int v = static_cast<int>(Voice::Kick); v <= static_cast<int>(Voice::Sitar); ++v) {
    const Voice voice = static_cast<Voice>(v);
    SCOPED_TRACE(v);
    const content::VoiceTone tone = content::MakeVoice(voice, content::kGameQuality, 120);
    ASSERT_FALSE(tone.sample.data.empty());
    EXPECT_FALSE(tone.sample.sixteenBit);
    if (content::IsDrum(voice)) {
      EXPECT_FALSE(tone.sample.loop);
      continue;
    }
    EXPECT_TRUE(tone.sample.loop);
    EXPECT_LT(tone.sample.loopStart, tone.sample.loopEnd);
    EXPECT_EQ(tone.sample.loopEnd, tone.sample.data.size());
    // The loop's two ends meet: no click each time it wraps.
    const int first = tone.sample.data[tone.sample.loopStart], last = tone.sample.data[tone.sample.loopEnd - 1];
    int biggestStep = 0;
    for (size_t i = tone.sample.loopStart + 1; i < tone.sample.loopEnd; ++i)
      biggestStep = std::max(biggestStep, std::abs(tone.sample.data[i] - tone.sample.data[i - 1]));
    EXPECT_LE(std::abs(first - last), biggestStep + 1);
    ASSERT_TRUE(tone.instrument.volume.enabled);
    // Voices must respect the format's node limit, end at volume 0, and have strictly increasing
    // node ticks.
    EXPECT_LE(tone.instrument.volume.nodes.size(), static_cast<size_t>(content::kItMaxEnvelopeNodes));
    EXPECT_EQ(tone.instrument.volume.nodes.back().value, 0) << "every note dies away once released";
    for (size_t i = 1; i < tone.instrument.volume.nodes.size(); ++i)
      EXPECT_GT(tone.instrument.volume.nodes[i].tick, tone.instrument.volume.nodes[i - 1].tick);
  }
}

}  // namespace
