/*
 * Composes every song in the book and checks musical rules on the resulting ItModule. These cover
 * scale membership, chord tones on downbeats, mostly stepwise melody, a tonic ending, length,
 * pattern sharing and determinism. The songs come from both the module files and the stream files.
 * ForEachCell walks the order list, giving each cell an absolute row across patterns, so bar
 * numbers and "last note" span pattern boundaries. The length test writes the module out and loads
 * it in libopenmpt to compare the player's duration with SongSeconds.
 */
#include "content/music/composer.h"

#include <libopenmpt/libopenmpt.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/music/section_canvas.h"
#include "content/music/song_book.h"

namespace {

using content::ItCell;
using content::ItModule;
using content::SongPlan;

// Modules come first, then streams. A song referenced by both lists is composed and checked twice.
std::vector<const SongPlan*> AllSongs() {
  std::vector<const SongPlan*> songs;
  for (const content::MusicFile& f : content::ModuleFiles()) songs.push_back(f.song);
  for (const content::MusicFile& f : content::StreamFiles()) songs.push_back(f.song);
  return songs;
}

// Note values of 120 and above count as not played, so the note-off and note-cut markers are
// skipped by every rule.
bool IsPlayed(const ItCell& c) { return c.note < 120; }

// Every cell of the song in playing order, with its absolute row.
template <typename Visit>
void ForEachCell(const ItModule& m, Visit visit) {
  // row0 is the absolute row where the current order's pattern starts. A pattern listed twice in
  // the orders is visited twice, at two different rows.
  int row0 = 0;
  for (uint8_t order : m.orders) {
    const content::ItPattern& p = m.patterns[order];
    for (int r = 0; r < p.rows; ++r)
      for (int ch = 0; ch < p.channels; ++ch) visit(row0 + r, ch, p.At(r, ch));
    row0 += p.rows;
  }
}

TEST(Composer, EveryPitchedNoteBelongsToTheSongsScale) {
  for (const SongPlan* song : AllSongs()) {
    SCOPED_TRACE(std::string(song->title));
    const content::Scale scale(song->tonic, song->mode);
    const ItModule m = content::ComposeSong(*song, content::kGameQuality);
    int checked = 0;
    ForEachCell(m, [&](int, int ch, const ItCell& c) {
      // Channels numbered below kChanBass are left out of the scale check.
      if (ch < content::kChanBass || !IsPlayed(c)) return;
      EXPECT_TRUE(scale.Contains(c.note)) << "note " << int(c.note) << " on channel " << ch;
      ++checked;
    });
    // Requiring more than 200 checked notes stops a nearly empty song from passing vacuously.
    EXPECT_GT(checked, 200);
  }
}

TEST(Composer, MelodiesLandOnTheChordAndMoveMostlyByStep) {
  for (const SongPlan* song : AllSongs()) {
    SCOPED_TRACE(std::string(song->title));
    const content::Scale scale(song->tonic, song->mode);
    const ItModule m = content::ComposeSong(*song, content::kGameQuality);
    // Rows per bar. For example, 4 beats of 4 steps make 16 rows, so row 37 falls in bar 2 and
    // only rows 0, 16 and 32 are downbeats.
    const int barRows = song->beatsPerBar * content::kStepsPerBeat;
    // The pads hold the chord of each bar; the lead's downbeats should sit in it.
    std::map<int, std::set<int>> chordOfBar;
    int onChord = 0, downbeats = 0, steps = 0, moves = 0, previous = -1;
    std::set<int> pitches;
    // A separate first pass collects each bar's pad pitch classes. This way the chord of a bar is
    // complete before any lead note in it is judged, whatever the channel order within a row.
    ForEachCell(m, [&](int row, int ch, const ItCell& c) {
      if ((ch == content::kChanPad1 || ch == content::kChanPad2 || ch == content::kChanPad3) && IsPlayed(c))
        chordOfBar[row / barRows].insert(c.note % 12);
    });
    std::set<int> held;
    ForEachCell(m, [&](int row, int ch, const ItCell& c) {
      if (ch != content::kChanLead || !IsPlayed(c)) return;
      // held carries the most recent bar's chord forward through bars where the pads play nothing.
      if (chordOfBar.count(row / barRows)) held = chordOfBar[row / barRows];
      if (row % barRows == 0) {
        ++downbeats;
        onChord += held.count(c.note % 12) ? 1 : 0;
      }
      if (previous >= 0) {
        ++moves;
        // A move of 2 semitones or less counts as a step. previous carries across bars and
        // patterns, so the first note of a new section is compared with the last of the old one.
        steps += std::abs(c.note - previous) <= 2 ? 1 : 0;
      }
      previous = c.note;
      pitches.insert(c.note);
    });
    ASSERT_GT(downbeats, 8);
    EXPECT_GE(onChord * 100 / downbeats, 85) << onChord << " of " << downbeats << " downbeats on the chord";
    EXPECT_GE(steps * 100 / moves, 45) << "a tune, not a string of leaps";
    EXPECT_GE(pitches.size(), 6u) << "a tune, not a drone";
  }
}

TEST(Composer, TheSongEndsOnTheTonic) {
  for (const SongPlan* song : AllSongs()) {
    SCOPED_TRACE(std::string(song->title));
    const ItModule m = content::ComposeSong(*song, content::kGameQuality);
    const int tonic = song->tonic % 12;
    // What each channel is sounding when the song ends: its last note.
    int lastBass = -1;
    int pads[3] = {-1, -1, -1};
    ForEachCell(m, [&](int, int ch, const ItCell& c) {
      if (!IsPlayed(c)) return;
      if (ch == content::kChanBass) lastBass = c.note;
      // Each pad channel keeps its own last note. A pad that never plays stays at -1, and -1 % 12
      // is -1, which never equals a tonic in 0..11.
      if (ch >= content::kChanPad1 && ch <= content::kChanPad3) pads[ch - content::kChanPad1] = c.note;
    });
    EXPECT_EQ(lastBass % 12, tonic);
    EXPECT_TRUE(pads[0] % 12 == tonic || pads[1] % 12 == tonic || pads[2] % 12 == tonic);
  }
}

TEST(Composer, EachSongPlaysForAtLeastAMinuteAtItsTempo) {
  for (const SongPlan* song : AllSongs()) {
    SCOPED_TRACE(std::string(song->title));
    const double seconds = content::SongSeconds(*song);
    EXPECT_GE(seconds, 60.0);
    const std::vector<uint8_t> bytes = content::WriteItModule(content::ComposeSong(*song, content::kGameQuality));
    openmpt_module* player = openmpt_module_create_from_memory2(bytes.data(), bytes.size(), nullptr, nullptr, nullptr,
                                                                nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(player, nullptr);
    // The player rounds each tick to whole output samples.
    EXPECT_NEAR(openmpt_module_get_duration_seconds(player), seconds, seconds * 0.001);
    openmpt_module_destroy(player);
  }
}

TEST(Composer, RepeatedSectionsShareTheirPatterns) {
  for (const SongPlan* song : AllSongs()) {
    SCOPED_TRACE(std::string(song->title));
    const ItModule m = content::ComposeSong(*song, content::kGameQuality);
    // A section played again (same kind, chords and variation; neither
    // opening nor closing the song) adds no pattern.
    int patterns = 0;
    std::set<std::string> seen;
    for (size_t s = 0; s < song->form.size(); ++s) {
      const content::SectionPlan& plan = song->form[s];
      // The key includes whether the section opens or closes the song. A first or last section
      // with the same chords as a middle one may therefore still get its own patterns.
      std::string key = std::to_string(static_cast<int>(plan.kind)) + "/" + std::to_string(plan.variation) + "/" +
                        std::to_string(s == 0) + std::to_string(s + 1 == song->form.size());
      for (const content::Chord& c : plan.progression) key += "," + std::to_string(c.degree);
      // Only the first section with a given key adds bars / kBarsPerPattern to the allowed pattern
      // count. The module may have fewer patterns, never more.
      if (seen.insert(key).second) patterns += plan.bars / content::kBarsPerPattern;
    }
    EXPECT_LE(static_cast<int>(m.patterns.size()), patterns);
    const std::set<uint8_t> distinct(m.orders.begin(), m.orders.end());
    // Every stored pattern must be referenced by at least one order.
    EXPECT_EQ(distinct.size(), m.patterns.size()) << "every pattern is played";
  }
}

TEST(Composer, ComposingTwiceGivesTheSameModule) {
  // Compares the written bytes rather than the ItModule, so any nondeterminism in composition or
  // writing shows up.
  const SongPlan& song = *content::ModuleFiles()[0].song;
  EXPECT_EQ(content::WriteItModule(content::ComposeSong(song, content::kGameQuality)),
            content::WriteItModule(content::ComposeSong(song, content::kGameQuality)));
}

}  // namespace
