// Harmony: the chord of each bar held by three pad voices that move as
// little as they can from chord to chord, and an arpeggio that spells the
// chord out above them in choruses and bridges (and in verses, in some songs).
#include <vector>

#include "content/music/part_writers.h"

namespace content {
namespace {

constexpr int kPadLow = 53, kPadHigh = 74;  // F3 .. D5
constexpr int kArpLow = 62, kArpHigh = 86;  // D4 .. D6

// The order an arpeggio visits the chord tones (indexes into the rising
// tones of two octaves).
std::vector<int> ArpShape(int shape) {
  switch (shape % 4) {
    case 0: return {0, 1, 2, 3, 4, 3, 2, 1};
    case 1: return {0, 2, 1, 3, 2, 4, 3, 5};
    case 2: return {0, 1, 2, 3, 4, 5, 4, 2};
    default: return {5, 4, 3, 2, 1, 0, 1, 3};
  }
}

}  // namespace

void WriteHarmony(SectionCanvas& canvas, const SectionContext& context) {
  const SectionKind kind = context.plan.kind;
  const Scale& scale = context.scale;
  const int n = canvas.StepsPerBar();

  // Pads: a new voicing whenever the chord changes, and at the section's start.
  std::vector<int> voicing;
  const int padChannels[3] = {kChanPad1, kChanPad2, kChanPad3};
  for (int bar = 0; bar < canvas.Bars(); ++bar) {
    const Chord chord = context.ChordAt(bar);
    if (bar > 0 && chord.degree == context.ChordAt(bar - 1).degree && chord.seventh == context.ChordAt(bar - 1).seventh) continue;
    voicing = VoiceLead(scale, chord, voicing, 3, kPadLow, kPadHigh);
    for (size_t v = 0; v < voicing.size() && v < 3; ++v)
      canvas.Note(bar * n, padChannels[v], voicing[v], kInsPad, context.Volume(v == 0 ? 44 : 40));
  }

  // The arpeggio.
  const uint32_t seed = context.song.seed;
  const bool arp = kind == SectionKind::Chorus || kind == SectionKind::Bridge || kind == SectionKind::Breakdown ||
                   (kind == SectionKind::Verse && (seed & 1)) || (kind == SectionKind::Outro && (seed & 2));
  if (!arp) return;
  const int stride = context.song.tempo > 125 ? 2 : 1;  // sixteenths, or eighths when fast
  const std::vector<int> shape = ArpShape(static_cast<int>(seed >> 3));
  std::vector<LineNote> line;
  int index = 0;
  for (int bar = 0; bar < canvas.Bars(); ++bar) {
    if (context.last && bar == canvas.Bars() - 1) break;
    std::vector<int> tones = ChordNotesInRange(scale, context.ChordAt(bar), kArpLow, kArpHigh);
    for (int s = 0; s < n; s += stride) {
      const int note = tones[static_cast<size_t>(shape[index++ % shape.size()]) % tones.size()];
      line.push_back({bar * n + s, stride, note, context.Volume(s % 4 == 0 ? 42 : 32)});
    }
  }
  canvas.Line(kChanArp, kInsArp, line);
}

}  // namespace content
