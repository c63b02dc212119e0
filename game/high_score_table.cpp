/*
 * Keeps the hero tables as two parallel arrays, names and scores, where index i in one belongs to
 * index i in the other. Both are capped at m_maxEntries. Serialize writes or reads a versioned
 * record. InsertScore places one score at its rank, and AddToTotal adds to a player's running
 * total and then re-sorts. Both insert methods first cut the longer array down to Count(), so the
 * pairs line up, and finish with Trim.
 */
#include "game/high_score_table.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/base/array_stream.h"
#include "engine/base/byte_stream.h"

HighScoreTable g_heroScores;
HighScoreTable g_heroKills;

i32 HighScoreTable::Serialize(ByteStream& stream) {
  u32 version = kVersion;
  i32 total = stream.TransferValue(version);
  // A failed read or a record of another version ends here with the table unchanged. The
  // other-version case still returns a non-negative count.
  if (total < 0 || version != kVersion) return total;
  u32 reserved = 0;
  i32 r = stream.TransferValue(reserved);
  // Reading goes into a table of its own, taken only once the whole record
  // was read: a damaged record leaves every entry as it was.
  HighScoreTable read;
  HighScoreTable& into = stream.IsReading() ? read : *this;
  if (r >= 0) {
    total += r;
    r = SerializeStringArray(stream, into.m_names);
  }
  if (r >= 0) {
    total += r;
    r = GrowArray<i32>::Serialize(stream, into.m_scores);
  }
  if (r < 0) return r;
  if (stream.IsReading()) {
    m_names = std::move(read.m_names);
    m_scores = std::move(read.m_scores);
    KeepInStep();
  }
  // On writing, the full arrays are already in the stream before this cuts the live table.
  Trim();
  return total + r;
}

void HighScoreTable::KeepInStep() {
  const i32 n = Count();
  if (m_names.m_count > n) m_names.RemoveAt(n, m_names.m_count - n);
  if (m_scores.m_count > n) m_scores.RemoveAt(n, m_scores.m_count - n);
}

// Count() is the shorter array's length, and only that many pairs count as entries.
i32 HighScoreTable::Count() const { return std::max(0, std::min(m_names.m_count, m_scores.m_count)); }

void HighScoreTable::Clear() {
  m_names.Free();
  m_scores.Free();
}

void HighScoreTable::Trim() {
  const i32 keep = std::max(0, m_maxEntries);
  if (m_names.m_count > keep) m_names.RemoveAt(keep, m_names.m_count - keep);
  if (m_scores.m_count > keep) m_scores.RemoveAt(keep, m_scores.m_count - keep);
}

// Example: for scores 50, 30, 30, 10 and a new 30, this returns 1. The new score goes ahead of the
// equal ones because the test is <=.
i32 HighScoreTable::FindInsertIndex(i32 score) const {
  const i32 n = Count();
  for (i32 i = 0; i < n; ++i)
    if (m_scores.m_data[i] <= score) return i;
  return n;
}

void HighScoreTable::InsertScore(const char* name, i32 score) {
  // A zero or negative score never enters the table.
  if (score <= 0) return;
  KeepInStep();
  const i32 index = FindInsertIndex(score);
  if (!m_names.InsertAt(String(name), index)) return;
  // If the score cannot be inserted, the name just added is removed so the arrays keep the same
  // length.
  if (!m_scores.InsertAt(score, index)) {
    m_names.RemoveAt(index, 1);
    return;
  }
  Trim();
}

void HighScoreTable::AddToTotal(const char* name, i32 amount) {
  if (amount <= 0) return;
  KeepInStep();
  const i32 n = Count();
  i32 found = -1;
  for (i32 i = 0; i < n && found < 0; ++i)
    if (m_names.m_data[i].Equals(name)) found = i;
  if (found >= 0) {
    // Saturates: a stored total near the limit must not wrap to a negative score.
    const i64 sum = i64{m_scores.m_data[found]} + amount;
    m_scores.m_data[found] = static_cast<i32>(std::min<i64>(sum, INT32_MAX));
  } else if (m_names.Add(String(name))) {
    // After KeepInStep, the new name sits at index n, so removing it there undoes the add when the
    // score array cannot grow.
    if (!m_scores.Add(amount)) m_names.RemoveAt(n, 1);
  }
  // This pass moves larger totals forward, swapping each name with its score. Example: 10, 40, 20
  // becomes 40, 10, 20 at i=0 and 40, 20, 10 at i=1.
  const i32 count = Count();
  for (i32 i = 0; i < count; ++i) {
    for (i32 j = i + 1; j < count; ++j) {
      if (m_scores.m_data[j] > m_scores.m_data[i]) {
        std::swap(m_scores.m_data[i], m_scores.m_data[j]);
        std::swap(m_names.m_data[i], m_names.m_data[j]);
      }
    }
  }
  Trim();
}
