// HighScoreTable: a ranked table of the best human players, names and scores
// index for index, best first, at most m_maxEntries long. The game keeps two
// (g_heroScores: average points per tank in "Rounds" games; g_heroKills:
// kills summed per name in "Deathmatch" games), stored in settings.dat.
//
// Record: u32 version 1; u32 reserved 0; u32 n and n name strings; u32 m and
// m i32 scores. A record of another version is its version word alone.
// Reading never leaves the two arrays out of step: both are cut to the
// shorter, then to m_maxEntries. Counts are never trusted for allocation.
// A record is taken whole or not at all: one that fails to read leaves the
// table as it was.
#pragma once

#include "engine/base/grow_array.h"
#include "engine/base/serializable.h"
#include "engine/base/string.h"
#include "platform/types.h"

class HighScoreTable : public Serializable {
 public:
  static constexpr u32 kVersion = 1;
  static constexpr i32 kMaxEntries = 10;

  i32 Serialize(ByteStream& stream) override;

  // Removes every entry from index m_maxEntries on.
  void Trim();
  // Ranked insert, before equal scores; scores of 0 or less are ignored.
  void InsertScore(const char* name, i32 score);
  // The first index whose score is at most `score`, else the count.
  i32 FindInsertIndex(i32 score) const;
  // Adds to the name's score (appending the name when new), re-sorts and
  // trims; amounts of 0 or less are ignored.
  void AddToTotal(const char* name, i32 amount);

  i32 Count() const;
  void Clear();

  GrowArray<String> m_names;
  GrowArray<i32> m_scores;
  i32 m_maxEntries = kMaxEntries;

 private:
  void KeepInStep();
};

// The game's two tables, kept for the whole run.
extern HighScoreTable g_heroScores;
extern HighScoreTable g_heroKills;

class Tank;
// After a finished game: each team with a human tank into both tables,
// once, under its first human tank's name: the team's average points and
// its kills.
void RecordHighScores(const GrowArray<Tank*>& tanks);
