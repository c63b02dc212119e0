/*
 * Answers the section writers' per-bar chord and loudness questions from the section's plan and
 * its place in the song.
 */
#include <algorithm>
#include <cmath>

#include "content/music/part_writers.h"

namespace content {

Chord SectionContext::ChordAt(int bar) const {
  // The song's very last bar always comes home to the tonic.
  if (last && bar == plan.bars - 1) return Triad(0);
  // The progression repeats, so with four chords bar 5 uses chord 1.
  return plan.progression[static_cast<size_t>(bar) % plan.progression.size()];
}

float SectionContext::Intensity() const {
  switch (plan.kind) {
    case SectionKind::Intro: return 0.8f;
    case SectionKind::Verse: return 0.9f;
    case SectionKind::Chorus: return 1.0f;
    case SectionKind::Bridge: return 0.85f;
    case SectionKind::Breakdown: return 0.75f;
    case SectionKind::Outro: return 0.9f;
  }
  return 1.0f;
}

// Example: base 50 in a breakdown gives lround(37.5) = 38. Results are kept within 1..64.
int SectionContext::Volume(int base) const { return std::clamp(static_cast<int>(std::lround(base * Intensity())), 1, 64); }

}  // namespace content
