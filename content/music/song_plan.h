// What the composer is told about a song: key, mode, tempo, metre, the
// instruments, the styles of drums and bass, and the form as a list of
// sections with their chord progressions. Everything else (rhythms, bass
// lines, voicings, melodies) the composer invents from the song's seed.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "content/music/instrument_bank.h"
#include "content/music/music_theory.h"

namespace content {

enum class DrumStyle { Rock, FourOnFloor, Breakbeat, HalfTime, March, Tribal, Waltz, Ballad };
enum class BassStyle { Roots, Octaves, Driving, Walking, Sparse };
enum class SectionKind { Intro, Verse, Chorus, Bridge, Breakdown, Outro };

struct SectionPlan {
  SectionKind kind;
  int bars;                        // a multiple of 4
  std::vector<Chord> progression;  // one chord a bar, repeated over the section
  int variation = 0;               // sections alike in kind, chords and variation sound alike
};

struct SongPlan {
  std::string_view title;
  uint32_t seed;
  int tempo;        // beats a minute
  int beatsPerBar;  // 3 or 4
  int tonic;        // MIDI note of the key's tonic, around the bass register's top
  Mode mode;
  DrumStyle drums;
  BassStyle bass;
  Voice bassVoice, padVoice, arpVoice, leadVoice, bridgeVoice;
  bool leadEcho;     // a quiet echo of the lead, a dotted eighth behind
  float density;     // 0..1: how busy the melodies are
  std::vector<SectionPlan> form;
};

// Chord shorthand for the song book: degree (0 = tonic), with or without seventh.
constexpr Chord Triad(int degree) { return Chord{degree, false}; }
constexpr Chord Seventh(int degree) { return Chord{degree, true}; }

}  // namespace content
