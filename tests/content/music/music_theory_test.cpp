/*
 * Checks Scale's spelling of eight modes and its degree arithmetic, which wraps by octaves below
 * and above the tonic. It also checks how off-scale notes snap to the degree below and how chords
 * are built from stacked scale thirds, with an optional seventh. Last, it checks VoiceLead's
 * choice of the voicing that moves least from the previous chord.
 */
#include "content/music/music_theory.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using content::Chord;
using content::Mode;
using content::Scale;

// Each row lists degrees 0 to 7, and degree 7 is the tonic an octave higher.
TEST(MusicTheory, ScalesSpellTheirModes) {
  const struct {
    int tonic;
    Mode mode;
    int notes[8];
  } cases[] = {
      {60, Mode::Major, {60, 62, 64, 65, 67, 69, 71, 72}},
      {57, Mode::Minor, {57, 59, 60, 62, 64, 65, 67, 69}},
      {50, Mode::Dorian, {50, 52, 53, 55, 57, 59, 60, 62}},
      {52, Mode::Phrygian, {52, 53, 55, 57, 59, 60, 62, 64}},
      {55, Mode::Lydian, {55, 57, 59, 61, 62, 64, 66, 67}},
      {55, Mode::Mixolydian, {55, 57, 59, 60, 62, 64, 65, 67}},
      {57, Mode::HarmonicMinor, {57, 59, 60, 62, 64, 65, 68, 69}},
      {52, Mode::PhrygianDominant, {52, 53, 56, 57, 59, 60, 62, 64}},
  };
  for (const auto& c : cases) {
    const Scale scale(c.tonic, c.mode);
    for (int d = 0; d < 8; ++d) EXPECT_EQ(scale.Note(d), c.notes[d]) << "tonic " << c.tonic << " degree " << d;
  }
}

TEST(MusicTheory, DegreesWrapByOctavesBothWays) {
  const Scale c(60, Mode::Major);
  // In C major, degree -1 is the B below at 59, and -7 is the tonic an octave down at 48.
  EXPECT_EQ(c.Note(-1), 59);
  EXPECT_EQ(c.Note(-7), 48);
  EXPECT_EQ(c.Note(-8), 47);
  EXPECT_EQ(c.Note(14), 84);
  // Degree 9 is 7 + 2, an octave plus the third note: 64 + 12 = 76.
  EXPECT_EQ(c.Note(9), 76);
}

TEST(MusicTheory, NearestDegreeFindsScaleNotesAndRoundsOthersDown) {
  const Scale c(60, Mode::Major);
  const struct {
    int note, degree;
  } cases[] = {{60, 0}, {64, 2}, {72, 7}, {59, 6 - 7}, {47, -8}, {61, 0}, {66, 3}};
  for (const auto& k : cases) EXPECT_EQ(c.NearestDegree(k.note), k.degree) << k.note;
  EXPECT_TRUE(c.Contains(71));
  EXPECT_FALSE(c.Contains(70));
  // Membership ignores the octave: 36 is the tonic three octaves down.
  EXPECT_TRUE(c.Contains(36));
}

TEST(MusicTheory, ChordsStackThirdsOfTheScale) {
  const Scale a(57, Mode::HarmonicMinor);
  // The fifth degree of harmonic minor makes a major chord with a leading note.
  EXPECT_EQ(content::ChordNotesInRange(a, Chord{4, false}, 60, 72), (std::vector<int>{64, 68, 71}));
  // With the seventh the chord gains D at 62, the fourth scale third above the root. Notes come
  // back in ascending pitch, not in stacking order.
  EXPECT_EQ(content::ChordNotesInRange(a, Chord{4, true}, 60, 72), (std::vector<int>{62, 64, 68, 71}));
  // 81 is the tonic 57 two octaves up, so it belongs to the tonic chord; 62 is not a note of that
  // chord.
  EXPECT_TRUE(content::IsChordTone(a, Chord{0, false}, 81));
  EXPECT_FALSE(content::IsChordTone(a, Chord{0, false}, 62));
}

TEST(MusicTheory, VoiceLeadingMovesAsLittleAsItCan) {
  const Scale c(60, Mode::Major);
  // With no previous chord, the only check is that three notes come back and each belongs to the
  // chord.
  const std::vector<int> first = content::VoiceLead(c, Chord{0, false}, {}, 3, 55, 76);
  ASSERT_EQ(first.size(), 3u);
  for (int n : first) EXPECT_TRUE(content::IsChordTone(c, Chord{0, false}, n));
  // C E G to F A C: the nearest voicing is C F A (C stays, E up to F, G up to A).
  const std::vector<int> next = content::VoiceLead(c, Chord{3, false}, {60, 64, 67}, 3, 55, 76);
  EXPECT_EQ(next, (std::vector<int>{60, 65, 69}));
  int moved = 0;
  for (size_t i = 0; i < 3; ++i) moved += std::abs(next[i] - std::vector<int>{60, 64, 67}[i]);
  // The total movement is 0 + 1 + 2 = 3 semitones.
  EXPECT_EQ(moved, 3);
}

}  // namespace
