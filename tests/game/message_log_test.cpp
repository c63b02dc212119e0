/*
 * Checks MessageLog through its public fields and calls. AddLine stamps each line with m_clock at
 * the time of the add, and Clear resets the clock and the lines but leaves m_sinceLastLine as it
 * was. Storage grows in blocks of 256, and the count stops at kMaxLines by dropping the oldest
 * line.
 */
#include "game/message_log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MessageLog, LinesKeepTheirStampAndClearKeepsTheTimeSinceTheLast) {
  MessageLog log;
  EXPECT_EQ(log.m_displayTime, 10.0f);
  log.m_clock = 12.5f;
  log.m_sinceLastLine = 4.0f;
  // The %n and %s in the text show that AddLine stores the text as given and does not format it.
  ASSERT_TRUE(log.AddLine("%n %s stays text"));
  EXPECT_EQ(log.m_sinceLastLine, 0.0f);
  // Moving the clock after the add shows the stamp was taken when the line was added, not read
  // from the clock later.
  log.m_clock += 3.0f;
  log.m_sinceLastLine = 3.0f;
  ASSERT_EQ(log.Count(), 1);
  EXPECT_EQ(log.Line(0)->m_stamp, 12.5f);
  EXPECT_STREQ(log.Line(0)->m_text.CStr(), "%n %s stays text");
  EXPECT_EQ(log.Line(1), nullptr);
  EXPECT_EQ(log.Line(-1), nullptr);

  log.Clear();
  EXPECT_EQ(log.Count(), 0);
  EXPECT_EQ(log.m_clock, 0.0f);
  EXPECT_EQ(log.m_sinceLastLine, 3.0f);
}

TEST(MessageLog, GrowsBy256Lines) {
  MessageLog log;
  for (int i = 0; i < 256; ++i) log.AddLine("x");
  // Exactly 256 lines fill the first block; the 257th needs a second one.
  EXPECT_EQ(log.m_lines.m_capacity, 256);
  log.AddLine("the 257th");
  EXPECT_EQ(log.m_lines.m_capacity, 512);
}

// However many lines arrive, the log keeps the newest 512: the oldest goes
// for each new one, and the memory stays that of a full log.
TEST(MessageLog, KeepsTheNewestLinesUpToItsLimit) {
  MessageLog log;
  for (int i = 0; i < 5000; ++i) ASSERT_TRUE(log.AddLine(("line " + std::to_string(i)).c_str()));
  ASSERT_EQ(log.Count(), MessageLog::kMaxLines);
  EXPECT_STREQ(log.Line(0)->m_text.CStr(), ("line " + std::to_string(5000 - MessageLog::kMaxLines)).c_str());
  EXPECT_STREQ(log.Line(MessageLog::kMaxLines - 1)->m_text.CStr(), "line 4999");
  EXPECT_EQ(log.m_lines.m_capacity, MessageLog::kMaxLines);
}

}  // namespace
