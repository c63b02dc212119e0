// Melody: two-bar phrases built from a rhythm and a contour. Strong beats
// land on chord tones, the notes between move by scale steps, leaps turn
// back, and phrases end on a held chord tone, the last one on the tonic.
// An eight-bar section sings A A' B A'' (the same idea, answered, then
// contrasted and brought home); a four-bar one A B.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "content/music/part_writers.h"

namespace content {
namespace {

struct Onset {
  int step, length;
};

// The rhythm of one phrase: two bars of beats, each filled with a cell,
// ending on a long note (held longer when the phrase closes a period).
std::vector<Onset> MakeRhythm(SeededRandom& random, int beatsPerBar, float density, bool closing) {
  const int beats = 2 * beatsPerBar;
  const int endBeat = closing ? beats - 2 : beats - 1;  // where the final note starts
  std::vector<Onset> rhythm;
  int beat = 0;
  while (beat < endBeat) {
    const int at = beat * kStepsPerBeat;
    const float r = random.Uniform();
    const float half = 0.16f - 0.1f * density, quarter = 0.3f - 0.1f * density, eighths = 0.26f + 0.1f * density;
    const float dotted = 0.12f, mixed = 0.06f + 0.1f * density;
    if (beat > 0 && r < 0.06f) {
      // a breath: no note on this beat
    } else if (r < 0.06f + half && beat + 2 <= endBeat && beat % 2 == 0) {
      rhythm.push_back({at, 8});
      beat += 2;
      continue;
    } else if (r < 0.06f + half + quarter) {
      rhythm.push_back({at, 4});
    } else if (r < 0.06f + half + quarter + eighths) {
      rhythm.push_back({at, 2});
      rhythm.push_back({at + 2, 2});
    } else if (r < 0.06f + half + quarter + eighths + dotted) {
      rhythm.push_back({at, 3});
      rhythm.push_back({at + 3, 1});
    } else if (r < 0.06f + half + quarter + eighths + dotted + mixed) {
      rhythm.push_back({at, 2});
      rhythm.push_back({at + 2, 1});
      rhythm.push_back({at + 3, 1});
    } else {
      for (int i = 0; i < 4; ++i) rhythm.push_back({at + i, 1});
    }
    ++beat;
  }
  rhythm.push_back({endBeat * kStepsPerBeat, (beats - endBeat) * kStepsPerBeat - (closing ? 0 : 2)});
  return rhythm;
}

enum class Contour { Arch, Falling, Rising, Wave };

float ContourAt(Contour c, float x) {
  switch (c) {
    case Contour::Arch: return std::sin(3.14159f * x);
    case Contour::Falling: return 1.0f - x;
    case Contour::Rising: return x;
    case Contour::Wave: return 0.5f + 0.5f * std::sin(6.2832f * x);
  }
  return 0.5f;
}

struct PhraseShape {
  std::vector<Onset> rhythm;
  uint32_t pitchSeed;
  Contour contour;
};

// Pitches for a phrase rhythm over the given chords (one per bar, two bars).
std::vector<LineNote> SingPhrase(const PhraseShape& shape, const SectionContext& context, int firstBar, int stepsPerBar,
                                 int low, int high, bool cadence, bool homeward) {
  SeededRandom random(shape.pitchSeed);
  const Scale& scale = context.scale;
  std::vector<LineNote> notes;
  int previous = -1, leap = 0, repeats = 0;  // repeats: how often `previous` sounded in a row, less one
  const size_t count = shape.rhythm.size();
  for (size_t i = 0; i < count; ++i) {
    const Onset& o = shape.rhythm[i];
    const int bar = firstBar + o.step / stepsPerBar;
    const Chord chord = context.ChordAt(bar);
    const float x = count > 1 ? static_cast<float>(i) / (count - 1) : 0.0f;
    const int desired = low + static_cast<int>(std::lround((high - low) * (0.2f + 0.6f * ContourAt(shape.contour, x))));
    // Strong: the bar's downbeat, the middle of a 4/4 bar, or a long note.
    const int inBar = o.step % stepsPerBar;
    const bool strong = inBar == 0 || (stepsPerBar == 16 && inBar == 8) || o.length >= kStepsPerBeat * 2;
    int note;
    if (i + 1 == count && cadence) {
      // Ending: the tonic to close the period, otherwise a chord tone near by.
      const std::vector<int> tones = homeward ? std::vector<int>{} : ChordNotesInRange(scale, chord, low, high);
      int best = scale.Note(0);
      int bestCost = 1 << 20;
      if (homeward) {
        for (int octave = -3; octave <= 3; ++octave) {
          const int t = scale.Note(7 * octave);
          if (t < low || t > high) continue;
          const int cost = std::abs(t - (previous < 0 ? desired : previous));
          if (cost < bestCost) bestCost = cost, best = t;
        }
      } else {
        for (int t : tones) {
          const int cost = std::abs(t - (previous < 0 ? desired : previous)) + (t % 12 == scale.Note(chord.degree) % 12 ? 0 : 1);
          if (cost < bestCost) bestCost = cost, best = t;
        }
      }
      note = best;
    } else if (previous < 0 || strong) {
      const std::vector<int> tones = ChordNotesInRange(scale, chord, low, high);
      int best = tones.empty() ? desired : tones.front();
      float bestCost = 1e9f;
      for (int t : tones) {
        const float from = previous < 0 ? 0.0f : std::abs(t - previous) * 1.0f;
        float cost = from + 0.6f * std::abs(t - desired) + 2.0f * random.Uniform();
        if (t == previous) cost += 1.5f + 3.0f * repeats;  // a note struck again and again drones
        if (leap != 0 && previous >= 0 && (t - previous) * leap > 0) cost += 4.0f;  // turn back after a leap
        if (cost < bestCost) bestCost = cost, best = t;
      }
      note = best;
    } else {
      int direction = desired > previous ? 1 : (desired < previous ? -1 : (random.Chance(0.5f) ? 1 : -1));
      if (leap != 0) direction = leap > 0 ? -1 : 1;
      const float r = random.Uniform();
      int size = r < 0.7f ? 1 : (r < 0.9f ? 2 : 0);
      if (size == 0 && repeats > 0) size = 1;
      int degree = scale.NearestDegree(previous) + direction * size;
      note = scale.Note(degree);
      if (note > high || note < low) note = scale.Note(scale.NearestDegree(previous) - direction * std::max(size, 1));
    }
    leap = previous >= 0 && std::abs(note - previous) > 4 ? (note > previous ? 1 : -1) : 0;
    repeats = note == previous ? repeats + 1 : 0;
    const bool downbeat = o.step % stepsPerBar == 0;
    const int volume = context.Volume(downbeat ? 62 : (o.length == 1 ? 48 : 55));
    notes.push_back({firstBar * stepsPerBar + o.step, o.length, note, volume});
    previous = note;
  }
  return notes;
}

}  // namespace

void WriteMelody(SectionCanvas& canvas, const SectionContext& context) {
  const SectionKind kind = context.plan.kind;
  const bool lead = kind == SectionKind::Verse || kind == SectionKind::Chorus;
  const bool bridge = kind == SectionKind::Bridge;
  if (!lead && !bridge) return;

  const int n = canvas.StepsPerBar();
  const int tonic = context.song.tonic;
  // Registers: the verse sings around the octave above the key's tonic, the
  // chorus a third higher, the bridge voice lower and slower.
  int low = tonic + 10, high = tonic + 26;
  float density = context.song.density;
  if (kind == SectionKind::Chorus) low += 4, high += 4, density = std::min(1.0f, density + 0.25f);
  if (bridge) low -= 5, high -= 5, density *= 0.35f;

  SeededRandom& random = context.random;
  const auto makeShape = [&](bool closing) {
    PhraseShape s;
    s.rhythm = MakeRhythm(random, canvas.BeatsPerBar(), density, closing);
    s.pitchSeed = random.Next();
    s.contour = static_cast<Contour>(random.Below(4));
    return s;
  };
  const PhraseShape a = makeShape(false), b = makeShape(false), closingA = [&] {
    PhraseShape s = a;
    s.rhythm = MakeRhythm(random, canvas.BeatsPerBar(), density, true);
    // Keep the idea: the closing phrase starts like A and ends held.
    const int half = canvas.BeatsPerBar() * kStepsPerBeat;
    std::vector<Onset> merged;
    for (const Onset& o : a.rhythm)
      if (o.step < half) merged.push_back(o);
    for (const Onset& o : s.rhythm)
      if (o.step >= half) merged.push_back(o);
    if (!merged.empty() && merged.back().step < half) merged.back().length = std::min(merged.back().length, half - merged.back().step);
    s.rhythm = merged;
    return s;
  }();

  // The phrases of the section, two bars each.
  std::vector<const PhraseShape*> plan;
  const int phrases = canvas.Bars() / 2;
  for (int p = 0; p < phrases; ++p) {
    if (phrases == 2) plan.push_back(p == 0 ? &a : &closingA);
    else if (p == phrases - 1) plan.push_back(&closingA);
    else plan.push_back(p % 4 == 2 ? &b : &a);
  }

  std::vector<LineNote> line;
  for (int p = 0; p < phrases; ++p) {
    const bool closing = p == phrases - 1;
    const bool homeward = closing && kind != SectionKind::Bridge;
    std::vector<LineNote> phrase = SingPhrase(*plan[p], context, 2 * p, n, low, high, closing || p % 2 == 1, homeward);
    line.insert(line.end(), phrase.begin(), phrase.end());
  }
  canvas.Line(kChanLead, lead ? kInsLead : kInsBridge, line);

  if (lead && context.song.leadEcho) {
    std::vector<LineNote> echo;
    for (const LineNote& note : line)
      if (note.step + 3 < canvas.Steps()) echo.push_back({note.step + 3, note.length, note.note, std::max(1, note.volume * 2 / 5)});
    canvas.Line(kChanEcho, kInsLead, echo);
  }
}

}  // namespace content
