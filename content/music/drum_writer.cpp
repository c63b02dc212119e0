// Drums: one bar pattern per style, thinned out in intros and breakdowns,
// opened up in choruses, with a crash where a section starts and a fill
// where it hands over to the next.
#include <vector>

#include "content/music/part_writers.h"

namespace content {
namespace {

constexpr int kTomHigh = 67, kTomMid = 62, kTomLow = 57;
constexpr int kDrumNote = 60;  // drum samples play as recorded at C-5

struct BarPattern {
  std::vector<int> kick, snare, ghost, hats, openHats;
  std::vector<std::pair<int, int>> toms;  // step, note
  bool shaker = false;                    // the hats channel plays the shaker
};

std::vector<int> Every(int from, int stride, int end) {
  std::vector<int> steps;
  for (int s = from; s < end; s += stride) steps.push_back(s);
  return steps;
}

BarPattern PatternFor(DrumStyle style, int stepsPerBar, int bar, bool open) {
  const int n = stepsPerBar;
  BarPattern p;
  switch (style) {
    case DrumStyle::Rock:
      p.kick = bar % 2 ? std::vector<int>{0, 6, 8} : std::vector<int>{0, 8, 10};
      p.snare = {4, 12};
      p.hats = Every(0, 2, n);
      if (open) p.openHats = {14}, p.hats = Every(0, 2, 14);
      break;
    case DrumStyle::FourOnFloor:
      p.kick = Every(0, 4, n);
      p.snare = {4, 12};
      if (open) p.openHats = Every(2, 4, n);
      else p.hats = Every(2, 4, n);
      break;
    case DrumStyle::Breakbeat:
      p.kick = bar % 2 ? std::vector<int>{0, 10} : std::vector<int>{0, 6, 10};
      p.snare = {4, 12};
      p.ghost = {7, 15};
      p.hats = Every(0, 1, n);
      if (open) p.openHats = {6}, p.hats = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15};
      break;
    case DrumStyle::HalfTime:
      p.kick = {0, 7, 10};
      p.snare = {8};
      p.hats = Every(0, 2, n);
      if (open) p.openHats = {14}, p.hats = Every(0, 2, 14);
      break;
    case DrumStyle::March:
      p.kick = {0, 8};
      p.snare = {4, 12};
      p.ghost = {13, 14, 15};
      p.hats = Every(0, 4, n);
      if (open) p.openHats = {6};
      break;
    case DrumStyle::Tribal:
      p.kick = {0, 8};
      p.toms = {{0, kTomLow}, {3, kTomMid}, {6, kTomLow}, {8, kTomHigh}, {10, kTomMid}, {11, kTomMid}, {14, kTomLow}};
      p.hats = Every(0, 2, n);
      p.shaker = true;
      if (open) p.snare = {12};
      break;
    case DrumStyle::Waltz:
      p.kick = {0};
      p.snare = {4, 8};
      p.hats = Every(0, 2, n);
      if (open) p.openHats = {10}, p.hats = Every(0, 2, 10);
      break;
    case DrumStyle::Ballad:
      p.kick = {0, 10};
      p.snare = {8};
      p.hats = Every(0, 2, n);
      p.shaker = true;
      break;
  }
  // Keep every step inside the bar (3/4 bars are shorter).
  auto inside = [n](std::vector<int>& v) { std::erase_if(v, [n](int s) { return s >= n; }); };
  inside(p.kick), inside(p.snare), inside(p.ghost), inside(p.hats), inside(p.openHats);
  std::erase_if(p.toms, [n](const auto& t) { return t.first >= n; });
  return p;
}

}  // namespace

void WriteDrums(SectionCanvas& canvas, const SectionContext& context) {
  const SectionKind kind = context.plan.kind;
  const int n = canvas.StepsPerBar();
  const int snareInstrument = context.song.drums == DrumStyle::FourOnFloor || context.song.drums == DrumStyle::Ballad ? kInsClap : kInsSnare;
  for (int bar = 0; bar < canvas.Bars(); ++bar) {
    const int base = bar * n;
    const bool lastBar = bar == canvas.Bars() - 1;
    BarPattern p = PatternFor(context.song.drums, n, bar, kind == SectionKind::Chorus);

    // Intros build up: hats alone for the first half, then the kick joins.
    if (kind == SectionKind::Intro) {
      p.snare.clear(), p.ghost.clear(), p.openHats.clear(), p.toms.clear();
      if (bar < canvas.Bars() / 2) p.kick.clear();
    }
    // Breakdowns keep only a pulse.
    if (kind == SectionKind::Breakdown) {
      p = BarPattern{};
      p.kick = {0};
      p.hats = Every(0, 4, n);
      p.shaker = true;
    }
    // Bridges halve the time.
    if (kind == SectionKind::Bridge && context.song.drums != DrumStyle::Tribal) {
      p.kick = {0};
      if (n > 8) p.kick.push_back(n == 16 ? 10 : 6);
      p.snare = {n == 16 ? 8 : 4};
      p.ghost.clear();
    }
    // The song's last bar: one final hit, then let it ring.
    if (context.last && lastBar) {
      p = BarPattern{};
      p.kick = {0};
      canvas.Note(base, kChanPercussion, kDrumNote, kInsCrash, context.Volume(56));
    }

    for (int s : p.kick) canvas.Note(base + s, kChanKick, kDrumNote, kInsKick, context.Volume(s == 0 ? 64 : 56));
    for (int s : p.snare) canvas.Note(base + s, kChanSnare, kDrumNote, snareInstrument, context.Volume(58));
    for (int s : p.ghost) canvas.Note(base + s, kChanSnare, kDrumNote, kInsSnare, context.Volume(20));
    for (int s : p.hats) {
      const int accent = s % 4 == 0 ? 44 : (s % 2 == 0 ? 34 : 24);
      canvas.Note(base + s, kChanHats, kDrumNote, p.shaker ? kInsShaker : kInsClosedHat, context.Volume(accent));
    }
    for (int s : p.openHats) canvas.Note(base + s, kChanHats, kDrumNote, kInsOpenHat, context.Volume(40));
    for (const auto& [s, note] : p.toms) canvas.Note(base + s, kChanPercussion, note, kInsTom, context.Volume(s == 0 ? 60 : 48));
  }

  // A crash opens every section but the first; a fill closes every one but the last.
  if (!context.first && kind != SectionKind::Breakdown) canvas.Note(0, kChanPercussion, kDrumNote, kInsCrash, context.Volume(52));
  if (!context.last) {
    const int start = canvas.Steps() - kStepsPerBeat;
    const bool toms = context.random.Chance(0.5f) || context.song.drums == DrumStyle::Tribal;
    for (int i = 0; i < kStepsPerBeat; ++i) {
      const int step = start + i;
      if (toms) {
        const int notes[] = {kTomHigh, kTomHigh, kTomMid, kTomLow};
        canvas.Note(step, kChanPercussion, notes[i], kInsTom, context.Volume(46 + 4 * i));
      } else {
        canvas.Note(step, kChanSnare, kDrumNote, kInsSnare, context.Volume(30 + 8 * i));
      }
    }
  }
}

}  // namespace content
