// Scales, modes and chords for the composer: notes are MIDI numbers (60 =
// middle C, which is also the tracker's C-5), degrees count scale steps from
// the tonic (0 = tonic, 7 = the tonic an octave up, -1 = the step below it).
#pragma once

#include <array>
#include <vector>

namespace content {

enum class Mode {
  Major,
  Minor,  // natural minor (aeolian)
  Dorian,
  Phrygian,
  Lydian,
  Mixolydian,
  HarmonicMinor,
  PhrygianDominant,  // the fifth mode of harmonic minor: the "desert" scale
};

class Scale {
 public:
  Scale(int tonic, Mode mode);
  // The note of a scale degree (any integer: octaves wrap).
  int Note(int degree) const;
  // The degree whose note is nearest to `note` (ties resolve downwards).
  int NearestDegree(int note) const;
  bool Contains(int note) const;
  int Tonic() const { return m_tonic; }

 private:
  int m_tonic;
  std::array<int, 7> m_steps;  // semitones above the tonic of each degree
};

// A chord built in thirds on a scale degree: triad, or with its seventh.
struct Chord {
  int degree = 0;
  bool seventh = false;
  // Its degrees: degree, degree + 2, degree + 4 (, degree + 6).
  std::vector<int> Degrees() const;
};

// Every note of the chord between low and high (inclusive), rising.
std::vector<int> ChordNotesInRange(const Scale& scale, const Chord& chord, int low, int high);
bool IsChordTone(const Scale& scale, const Chord& chord, int note);

// Of `count` chord tones, the voicing within [low, high] that moves least
// from `previous` (sum of distances, voice by voice); rising order.
std::vector<int> VoiceLead(const Scale& scale, const Chord& chord, const std::vector<int>& previous, int count, int low,
                           int high);

}  // namespace content
