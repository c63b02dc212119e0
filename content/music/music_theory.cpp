/*
 * Maps scale degrees to MIDI notes through a per-mode table of semitone offsets, and builds chords
 * and voicings on that mapping. Scale::Note splits a degree into an octave and an index 0..6 with
 * floor division, so negative degrees land in lower octaves. NearestDegree and Contains invert
 * that mapping by a small search. The chord helpers call Note over degrees shifted by whole
 * octaves.
 */
#include "content/music/music_theory.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace content {
namespace {

std::array<int, 7> StepsOf(Mode mode) {
  switch (mode) {
    case Mode::Major: return {0, 2, 4, 5, 7, 9, 11};
    case Mode::Minor: return {0, 2, 3, 5, 7, 8, 10};
    case Mode::Dorian: return {0, 2, 3, 5, 7, 9, 10};
    case Mode::Phrygian: return {0, 1, 3, 5, 7, 8, 10};
    case Mode::Lydian: return {0, 2, 4, 6, 7, 9, 11};
    case Mode::Mixolydian: return {0, 2, 4, 5, 7, 9, 10};
    case Mode::HarmonicMinor: return {0, 2, 3, 5, 7, 8, 11};
    case Mode::PhrygianDominant: return {0, 1, 4, 5, 7, 8, 10};
  }
  return {0, 2, 4, 5, 7, 9, 11};
}

// Rounds toward negative infinity for positive b. FloorDiv(-1, 7) is -1 where plain / gives 0, so
// degree -1 becomes octave -1, index 6.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

Scale::Scale(int tonic, Mode mode) : m_tonic(tonic), m_steps(StepsOf(mode)) {}

int Scale::Note(int degree) const {
  const int octave = FloorDiv(degree, 7);
  // Example in Major with tonic 62: degree 9 gives octave 1 and index 2, so 62 + 12 + 4 = 78.
  // Degree -1 gives 62 - 12 + 11 = 61.
  return m_tonic + 12 * octave + m_steps[degree - 7 * octave];
}

int Scale::NearestDegree(int note) const {
  int best = 0, bestDistance = INT_MAX;
  // Seven degrees per twelve semitones gives a first estimate, and the seven degrees around it are
  // checked. The strict < keeps the lowest of equally near degrees.
  const int guess = FloorDiv((note - m_tonic) * 7, 12);
  for (int d = guess - 3; d <= guess + 3; ++d) {
    const int distance = std::abs(Note(d) - note);
    if (distance < bestDistance) best = d, bestDistance = distance;
  }
  return best;
}

bool Scale::Contains(int note) const { return Note(NearestDegree(note)) == note; }

std::vector<int> Chord::Degrees() const {
  std::vector<int> d = {degree, degree + 2, degree + 4};
  if (seventh) d.push_back(degree + 6);
  return d;
}

std::vector<int> ChordNotesInRange(const Scale& scale, const Chord& chord, int low, int high) {
  std::vector<int> notes;
  // Each chord degree is tried in thirteen octaves, and only notes inside [low, high] are kept.
  // The sort then gives rising order.
  for (int octave = -6; octave <= 6; ++octave)
    for (int d : chord.Degrees()) {
      const int n = scale.Note(d + 7 * octave);
      if (n >= low && n <= high) notes.push_back(n);
    }
  std::sort(notes.begin(), notes.end());
  notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  return notes;
}

bool IsChordTone(const Scale& scale, const Chord& chord, int note) {
  for (int d : chord.Degrees())
    if ((scale.Note(d) - note) % 12 == 0) return true;
  return false;
}

std::vector<int> VoiceLead(const Scale& scale, const Chord& chord, const std::vector<int>& previous, int count, int low,
                           int high) {
  const std::vector<int> pool = ChordNotesInRange(scale, chord, low, high);
  // With fewer chord tones in range than requested, all of them come back, so the result holds
  // fewer than count notes.
  if (static_cast<int>(pool.size()) < count) return pool;
  // Try every window of `count` consecutive chord tones: close voicings.
  std::vector<int> best;
  int bestCost = INT_MAX;
  for (size_t start = 0; start + count <= pool.size(); ++start) {
    std::vector<int> v(pool.begin() + start, pool.begin() + start + count);
    int cost = 0;
    // Without a previous voicing of the same size, the cost is just the lowest voice's distance
    // from the middle of the range.
    if (previous.size() == v.size()) {
      for (size_t i = 0; i < v.size(); ++i) cost += std::abs(v[i] - previous[i]);
    } else {
      cost = std::abs(v[0] - (low + high) / 2);  // first chord: sit mid-range
    }
    // The strict < keeps the lowest window among those of equal cost.
    if (cost < bestCost) bestCost = cost, best = v;
  }
  return best;
}

}  // namespace content
