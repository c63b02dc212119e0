/*
 * Tests LogFile, which appends text to the file named by SetPath. With buffering on, text is held
 * in memory and written out in one piece when buffering stops or the LogFile is destroyed;
 * write-through writes out what is held and then keeps writing at once; an optional timestamp
 * starts each write. Each test reads the file back from a TempDir and compares the exact text.
 */
#include "engine/base/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/clock.h"
#include "platform/text_convert.h"
#include "support/temp_dir.h"
#include "support/file_bytes.h"

namespace {

using testing_support::TempDir;


// The narrow program path ('\' separators) of a file in the folder.
std::string ProgramPath(const TempDir& dir, const std::string& file) { return plat::Narrow(dir.Program(file).c_str()); }

TEST(LogFile, WithoutPathNothingIsWrittenOrHeld) {
  TempDir dir;
  LogFile log;
  log.Write("text");
  log.Printf("%d", 5);
  log.SetBuffering(true);
  log.Write("held?");
  EXPECT_EQ(log.BufferedLength(), 0u);
  log.SetBuffering(false);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Host()));
  EXPECT_STREQ(log.GetPath(), "");
}

// Text already in the file stays, and new text is appended after it.
TEST(LogFile, EachWriteAppendsToTheFile) {
  TempDir dir;
  {
    std::ofstream(dir.Host("log.txt")) << "old\n";
  }
  LogFile log;
  ASSERT_TRUE(log.SetPath(ProgramPath(dir, "log.txt").c_str()));
  log.Write("one\n");
  // Null text and a null format add nothing.
  log.Write(nullptr);
  log.Printf("%s %d%%\n", "two", 50);
  log.Printf(nullptr);
  EXPECT_EQ(testing_support::ReadFileText(dir.Host("log.txt")), "old\none\ntwo 50%\n");
}

TEST(LogFile, BufferedTextArrivesWholeWhenBufferingStops) {
  TempDir dir;
  LogFile log;
  ASSERT_TRUE(log.SetPath(ProgramPath(dir, "log.txt").c_str()));
  log.SetBuffering(true);
  std::string expected;
  // Enough lines to make the buffer grow many times.
  for (int i = 0; i < 5000; ++i) {
    log.Printf("line %d\n", i);
    expected += "line " + std::to_string(i) + "\n";
  }
  // While buffering is on, the file is not even created.
  EXPECT_FALSE(std::filesystem::exists(dir.Host("log.txt")));
  EXPECT_EQ(log.BufferedText(), expected);
  log.SetBuffering(false);
  EXPECT_EQ(testing_support::ReadFileText(dir.Host("log.txt")), expected);
  EXPECT_EQ(log.BufferedLength(), 0u);
  EXPECT_STREQ(log.BufferedText(), "");
  log.Write("after\n");
  // Once buffering stops, writes go straight to the file again.
  EXPECT_EQ(testing_support::ReadFileText(dir.Host("log.txt")), expected + "after\n");
}

TEST(LogFile, WriteThroughWritesOutWhatIsHeldAndKeepsWritingAtOnce) {
  TempDir dir;
  LogFile log;
  ASSERT_TRUE(log.SetPath(ProgramPath(dir, "log.txt").c_str()));
  log.SetBuffering(true);
  log.Write("held\n");
  log.SetWriteThrough(true);
  EXPECT_EQ(testing_support::ReadFileText(dir.Host("log.txt")), "held\n");
  // The program's later requests to hold text back are not followed.
  log.SetBuffering(true);
  EXPECT_FALSE(log.IsBuffering());
  log.Write("now\n");
  EXPECT_EQ(testing_support::ReadFileText(dir.Host("log.txt")), "held\nnow\n");
  // With write-through off, buffering takes effect again and the new line stays held.
  log.SetWriteThrough(false);
  log.SetBuffering(true);
  log.Write("later\n");
  EXPECT_EQ(testing_support::ReadFileText(dir.Host("log.txt")), "held\nnow\n");
}

TEST(LogFile, DestructionWritesTheHeldText) {
  TempDir dir;
  {
    LogFile log;
    ASSERT_TRUE(log.SetPath(ProgramPath(dir, "log.txt").c_str()));
    log.SetBuffering(true);
    log.Write("held until the end\n");
    EXPECT_FALSE(std::filesystem::exists(dir.Host("log.txt")));
  }
  EXPECT_EQ(testing_support::ReadFileText(dir.Host("log.txt")), "held until the end\n");
}

TEST(LogFile, TimeStampStartsEveryWriteToTheFile) {
  TempDir dir;
  const SYSTEMTIME at{2024, 3, 2, 5, 14, 7, 9, 250};  // 14:07:09.250 on 5 March 2024
  plat::ScopedFakeClock clock(0, at);
  LogFile log;
  ASSERT_TRUE(log.SetPath(ProgramPath(dir, "log.txt").c_str()));
  log.SetTimestamp(true);
  log.Write("a\n");
  clock.AdvanceMs(1);
  log.Printf("%s\n", "b");
  // Held text is one write: one stamp, taken when it is written out.
  log.SetBuffering(true);
  log.Write("c\n");
  log.Write("d\n");
  clock.AdvanceMs(60'000);
  log.SetBuffering(false);
  // Each stamp is the fake clock's hours:minutes:seconds:milliseconds, then month.day.year and two
  // spaces; the held c and d lines share one stamp, taken a minute later when buffering stops.
  EXPECT_EQ(testing_support::ReadFileText(dir.Host("log.txt")),
            "14:07:09:250 03.05.2024  a\n"
            "14:07:09:251 03.05.2024  b\n"
            "14:08:09:251 03.05.2024  c\nd\n");
}

TEST(LogFile, PrintfCutsAtTheLineLimit) {
  struct Case {
    size_t textLength;
    size_t written;
  };
  // Up to 2047 characters pass whole; anything longer is cut to 2047.
  const Case cases[] = {{2046, 2046}, {2047, 2047}, {2048, 2047}, {3000, 2047}};
  for (const Case& c : cases) {
    TempDir dir;
    LogFile log;
    ASSERT_TRUE(log.SetPath(ProgramPath(dir, "log.txt").c_str()));
    const std::string text(c.textLength, 'x');
    log.Printf("%s", text.c_str());
    EXPECT_EQ(testing_support::ReadFileText(dir.Host("log.txt")), std::string(c.written, 'x')) << c.textLength;
  }
}

TEST(LogFile, UnopenableFileDropsTheText) {
  TempDir dir;
  LogFile log;
  // Text for a file inside missing folders is dropped, held text is discarded when buffering
  // stops, and no folder is created.
  ASSERT_TRUE(log.SetPath(ProgramPath(dir, "missing\\folder\\log.txt").c_str()));
  log.Write("lost\n");
  log.SetBuffering(true);
  log.Write("lost too\n");
  log.SetBuffering(false);
  EXPECT_EQ(log.BufferedLength(), 0u);
  EXPECT_FALSE(std::filesystem::exists(dir.Host("missing")));
}

TEST(LogFile, PathLongerThanTheLimitIsCut) {
  LogFile log;
  const std::string longest(LogFile::kMaxPathLength, 'p');
  EXPECT_TRUE(log.SetPath(longest.c_str()));
  EXPECT_EQ(log.GetPath(), longest);
  // A path longer than kMaxPathLength is refused and the previous path stays; a null path clears
  // it.
  EXPECT_FALSE(log.SetPath((longest + "qq").c_str()));
  EXPECT_EQ(log.GetPath(), longest);
  EXPECT_TRUE(log.SetPath(nullptr));
  EXPECT_STREQ(log.GetPath(), "");
}

}  // namespace
