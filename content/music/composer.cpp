/*
 * Turns a song plan into a module. It fills in the header and pans, then builds one instrument and
 * one sample per voice, with instrument i pointing at sample i+1. It then walks the form. Sections
 * with an equal key (kind, chords, variation, length, first/last) are written once: drums, bass,
 * harmony and melody are drawn onto one canvas, using a random generator seeded from that key. The
 * resulting patterns are deduplicated into the module. Every section, repeated or not, appends its
 * pattern indexes to the order list in form order.
 */
#include "content/music/composer.h"

#include <map>
#include <tuple>

#include "content/music/part_writers.h"

namespace content {
namespace {

// Where each role sits in the stereo picture (0 left, 32 centre, 64 right).
constexpr uint8_t kPan[kChannelCount] = {32, 30, 42, 24, 32, 14, 32, 50, 20, 34, 46};

// Sections that sound alike share patterns: same kind, chords, variation,
// length and place (first and last sections open and close differently).
using SectionKey = std::tuple<int, std::vector<int>, int, int, bool, bool>;

SectionKey KeyOf(const SectionPlan& plan, bool first, bool last) {
  std::vector<int> chords;
  // Each chord is packed as degree*2 plus 1 for a seventh, so degree 4 gives 8, or 9 with a
  // seventh. Progressions that differ only in sevenths therefore get different keys.
  for (const Chord& c : plan.progression) chords.push_back(c.degree * 2 + (c.seventh ? 1 : 0));
  return {static_cast<int>(plan.kind), chords, plan.variation, plan.bars, first, last};
}

uint32_t Mix(uint32_t a, uint32_t b) {
  // All arithmetic here is unsigned 32-bit and wraps on overflow. Mix folds b into a, and the
  // result is fed back in to build a seed.
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
  h ^= h >> 15;
  return h * 0x2C1B3C6Du;
}

// Returns the index of an existing pattern with the same row count whose every cell matches on
// note, instrument, volume, command and param. Otherwise it appends the pattern and returns the
// new last index. The search is linear over all patterns.
int AddPattern(ItModule& module, ItPattern pattern) {
  for (size_t i = 0; i < module.patterns.size(); ++i) {
    const ItPattern& p = module.patterns[i];
    if (p.rows != pattern.rows) continue;
    bool same = true;
    for (size_t c = 0; c < p.cells.size() && same; ++c) {
      const ItCell &x = p.cells[c], &y = pattern.cells[c];
      same = x.note == y.note && x.instrument == y.instrument && x.volume == y.volume && x.command == y.command && x.param == y.param;
    }
    if (same) return static_cast<int>(i);
  }
  module.patterns.push_back(std::move(pattern));
  return static_cast<int>(module.patterns.size()) - 1;
}

}  // namespace

double SongSeconds(const SongPlan& song) {
  int bars = 0;
  for (const SectionPlan& s : song.form) bars += s.bars;
  const double beats = static_cast<double>(bars) * song.beatsPerBar;
  // For example, 64 bars of 4 beats at tempo 120 gives 256 * 60 / 120 = 128 seconds.
  return beats * 60.0 / song.tempo;
}

ItModule ComposeSong(const SongPlan& song, const SampleQuality& quality) {
  ItModule module;
  module.title = std::string(song.title);
  module.message = std::string(song.title) + "\nfrom the album Tidewane by Halvorin\nmusic for Barrowgun";
  module.channels = kChannelCount;
  module.initialSpeed = 6;  // six ticks a row, four rows a beat: tempo = beats a minute
  // The tempo is stored in a byte, so the plan's tempo must lie in 0..255 to survive the cast.
  module.initialTempo = static_cast<uint8_t>(song.tempo);
  module.mixVolume = 90;
  for (int c = 0; c < kChannelCount; ++c) module.channelPan[c] = kPan[c];

  // The first eight slots are fixed drum voices. The last five come from the song's choices.
  const Voice voices[kInstrumentCount] = {Voice::Kick,      Voice::Snare,    Voice::Clap,      Voice::ClosedHat,
                                          Voice::OpenHat,   Voice::Crash,    Voice::Tom,       Voice::Shaker,
                                          song.bassVoice,   song.padVoice,   song.arpVoice,    song.leadVoice,
                                          song.bridgeVoice};
  for (int i = 0; i < kInstrumentCount; ++i) {
    VoiceTone tone = MakeVoice(voices[i], quality, song.tempo);
    // Sample numbers here start at 1, so instrument i refers to the sample pushed in the same
    // iteration.
    tone.instrument.sample = i + 1;
    module.instruments.push_back(std::move(tone.instrument));
    module.samples.push_back(std::move(tone.sample));
  }

  const Scale scale(song.tonic, song.mode);
  // Maps a section key to the pattern indexes already produced for it, so a repeated section only
  // adds order entries.
  std::map<SectionKey, std::vector<int>> written;
  for (size_t s = 0; s < song.form.size(); ++s) {
    const SectionPlan& plan = song.form[s];
    const bool first = s == 0, last = s + 1 == song.form.size();
    const SectionKey key = KeyOf(plan, first, last);
    auto found = written.find(key);
    if (found == written.end()) {
      uint32_t seed = song.seed;
      for (int part : std::get<1>(key)) seed = Mix(seed, static_cast<uint32_t>(part));
      // The first and last flags become bits 1 and 2, so a section that is both first and last
      // mixes in 3.
      seed = Mix(Mix(Mix(seed, static_cast<uint32_t>(plan.kind)), static_cast<uint32_t>(plan.variation)), first | (last << 1));
      SeededRandom random(seed);
      const SectionContext context{song, plan, scale, first, last, random};
      SectionCanvas canvas(plan.bars, song.beatsPerBar);
      WriteDrums(canvas, context);
      WriteBass(canvas, context);
      WriteHarmony(canvas, context);
      WriteMelody(canvas, context);
      std::vector<int> indexes;
      // A section may yield several patterns. Because each one goes through AddPattern, sections
      // with different keys can still share a pattern when their cells match.
      for (ItPattern& p : canvas.ToPatterns()) indexes.push_back(AddPattern(module, std::move(p)));
      found = written.emplace(key, indexes).first;
    }
    // Order entries are stored as bytes, so pattern indexes above 255 would wrap.
    for (int index : found->second) module.orders.push_back(static_cast<uint8_t>(index));
  }
  return module;
}

}  // namespace content
