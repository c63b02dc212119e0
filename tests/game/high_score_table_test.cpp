/*
 * Checks HighScoreTable's ranking, its ten-entry limit, running totals and its byte form. Names
 * and scores sit in two parallel arrays sorted from the highest score down, and both InsertScore
 * and AddToTotal leave them in that order. Serialize both writes and reads, with the direction set
 * by the ByteStream it is handed, and returns the number of bytes it moved.
 */
#include "game/high_score_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/byte_stream.h"

namespace {

using Entries = std::vector<std::pair<std::string, i32>>;

// Pairs each name with the score at the same index, up to Count(), so one comparison checks both
// arrays and prints them together.
Entries Of(const HighScoreTable& t) {
  Entries out;
  for (i32 i = 0; i < t.Count(); ++i) out.emplace_back(t.m_names.m_data[i].CStr(), t.m_scores.m_data[i]);
  return out;
}

TEST(HighScoreTable, InsertRanksBeforeEqualScoresAndKeepsTen) {
  HighScoreTable t;
  t.InsertScore("A", 900);
  t.InsertScore("B", 500);
  t.InsertScore("C", 300);
  // A new score equal to a stored one goes in ahead of it, so New 500 ranks above B 500.
  t.InsertScore("New", 500);
  EXPECT_EQ(Of(t), (Entries{{"A", 900}, {"New", 500}, {"B", 500}, {"C", 300}}));
  t.InsertScore("Zero", 0);
  t.InsertScore("Less", -4);
  EXPECT_EQ(t.Count(), 4);
  // The first six, 400 to 405, fill the table to ten with C 300 last; the seventh, 406, pushes C
  // 300 out, leaving More 400 the lowest.
  for (i32 i = 0; i < 7; ++i) t.InsertScore("More", 400 + i);
  ASSERT_EQ(t.Count(), 10);
  EXPECT_EQ(Of(t).back(), (std::pair<std::string, i32>{"More", 400})) << "the eleventh drops the lowest";
}

TEST(HighScoreTable, AddToTotalAccumulatesAndResorts) {
  HighScoreTable t;
  t.AddToTotal("Bob", 5);
  t.AddToTotal("Ann", 4);
  t.AddToTotal("Ann", 3);
  EXPECT_EQ(Of(t), (Entries{{"Ann", 7}, {"Bob", 5}}));
  t.AddToTotal("Bob", 0);
  EXPECT_EQ(Of(t), (Entries{{"Ann", 7}, {"Bob", 5}}));
  // A stored total at the limit saturates instead of wrapping.
  t.m_scores.m_data[0] = INT_MAX - 1;
  t.AddToTotal("Ann", 10);
  EXPECT_EQ(t.m_scores.m_data[0], INT_MAX);
}

TEST(HighScoreTable, StreamRoundTripsAndReadsNamesAndScoresInStep) {
  HighScoreTable w;
  w.InsertScore("Ann", 30);
  w.InsertScore("Bob", 20);
  std::vector<u8> bytes(w.GetSerializedSize());
  ASSERT_EQ(bytes.size(), 4u + 4 + 4 + 4 + 4 + 4 + 8);
  ByteStream out;
  out.InitBuffer(bytes.data(), static_cast<u32>(bytes.size()), false);
  ASSERT_EQ(w.Serialize(out), static_cast<i32>(bytes.size()));

  HighScoreTable r;
  ByteStream in;
  in.InitBuffer(bytes.data(), static_cast<u32>(bytes.size()), true);
  EXPECT_EQ(r.Serialize(in), static_cast<i32>(bytes.size()));
  EXPECT_EQ(Of(r), Of(w));

  // Two names and one score: both arrays end up with one entry.
  std::vector<u8> odd = bytes;
  // With the count set to 1 and the last score's 4 bytes cut off, the stream holds two names and
  // one score; reading trims both arrays to one entry.
  odd[4 + 4 + 4 + 4 + 4] = 1;  // the score count
  odd.resize(odd.size() - 4);
  HighScoreTable s;
  in.InitBuffer(odd.data(), static_cast<u32>(odd.size()), true);
  EXPECT_EQ(s.Serialize(in), static_cast<i32>(odd.size()));
  EXPECT_EQ(s.m_names.m_count, 1);
  EXPECT_EQ(s.m_scores.m_count, 1);

  // Another version reads nothing more.
  std::vector<u8> v2 = bytes;
  v2[0] = 2;
  HighScoreTable t;
  t.InsertScore("Kept", 1);
  in.InitBuffer(v2.data(), static_cast<u32>(v2.size()), true);
  EXPECT_EQ(t.Serialize(in), 4);
  EXPECT_EQ(Of(t), (Entries{{"Kept", 1}}));
}

}  // namespace
