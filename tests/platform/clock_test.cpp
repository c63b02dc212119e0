/*
 * Checks the Win32 clock calls the platform layer supplies. While a ScopedFakeClock is installed,
 * the performance counter, tick count, Sleep and local time all read one fake time in nanoseconds,
 * and AdvanceMs and Sleep move it forward; without one they read real time. The FILETIME table
 * checks the conversion to calendar fields. The last test checks that the clock answers from a
 * global's constructor and destructor, outside main.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, FakeCounterAndTickCountMoveTogether) {
  plat::ScopedFakeClock clock(5'000'000'000ull);
  LARGE_INTEGER frequency{}, count{};
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  EXPECT_EQ(frequency.QuadPart, 1'000'000'000);
  ASSERT_TRUE(QueryPerformanceCounter(&count));
  EXPECT_EQ(count.QuadPart, 5'000'000'000);
  // 5e9 counts at 1e9 per second is 5 s, so the tick count reads 5000 ms.
  EXPECT_EQ(GetTickCount(), 5000u);
  clock.AdvanceMs(250);
  QueryPerformanceCounter(&count);
  EXPECT_EQ(count.QuadPart, 5'250'000'000);
  EXPECT_EQ(GetTickCount(), 5250u);
}

TEST(Clock, SleepAdvancesTheFakeClockAtOnce) {
  plat::ScopedFakeClock clock;
  // Sleep returns at once and adds its milliseconds to the fake time, which starts at 0 here: 30 +
  // 20 = 50.
  Sleep(30);
  Sleep(20);
  EXPECT_EQ(GetTickCount(), 50u);
}

TEST(Clock, RealCounterNeverGoesBack) {
  ASSERT_FALSE(plat::FakeClockInstalled());
  LARGE_INTEGER a{}, b{};
  QueryPerformanceCounter(&a);
  Sleep(2);
  QueryPerformanceCounter(&b);
  // Sleep(2) must take at least 2 ms of real time, which the check counts as 2000000 counts of a
  // nanosecond counter.
  EXPECT_GE(b.QuadPart - a.QuadPart, 2'000'000);
}

TEST(Clock, FakeLocalTimeRollsOverDayMonthAndYear) {
  // Starts 100 ms before a year ends, so advancing 150 ms rolls every field from millisecond to
  // year over and leaves 50 ms.
  const SYSTEMTIME start{2006, 12, 0, 31, 23, 59, 59, 900};
  plat::ScopedFakeClock clock(0, start);
  SYSTEMTIME t{};
  GetLocalTime(&t);
  EXPECT_EQ(t.wYear, 2006);
  EXPECT_EQ(t.wMilliseconds, 900);
  clock.AdvanceMs(150);
  GetLocalTime(&t);
  EXPECT_EQ(t.wYear, 2007);
  EXPECT_EQ(t.wMonth, 1);
  EXPECT_EQ(t.wDay, 1);
  EXPECT_EQ(t.wHour, 0);
  EXPECT_EQ(t.wMinute, 0);
  EXPECT_EQ(t.wSecond, 0);
  EXPECT_EQ(t.wMilliseconds, 50);
  EXPECT_EQ(t.wDayOfWeek, 1);  // a Monday
}

TEST(Clock, FileTimeToSystemTimeTable) {
  struct Case {
    u64 ticks;
    SYSTEMTIME expected;
  };
  // Ticks are 100 ns FILETIME units: 864000000000 is one day, so the third case adds 59 days to
  // the second case to reach a leap day, and 12345678 x 10 ticks is 12.345678 s, giving second 12
  // and millisecond 345.
  const Case cases[] = {
      {116444736000000000ull, {1970, 1, 4, 1, 0, 0, 0, 0}},
      {125911584000000000ull, {2000, 1, 6, 1, 0, 0, 0, 0}},
      {125911584000000000ull + 864000000000ull * 59 + 12345678ull * 10, {2000, 2, 2, 29, 0, 0, 12, 345}},
  };
  for (const Case& c : cases) {
    const FILETIME ft{static_cast<DWORD>(c.ticks), static_cast<DWORD>(c.ticks >> 32)};
    SYSTEMTIME t{};
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &t));
    EXPECT_EQ(t.wYear, c.expected.wYear);
    EXPECT_EQ(t.wMonth, c.expected.wMonth);
    EXPECT_EQ(t.wDay, c.expected.wDay);
    EXPECT_EQ(t.wDayOfWeek, c.expected.wDayOfWeek);
    EXPECT_EQ(t.wMinute, c.expected.wMinute);
    EXPECT_EQ(t.wSecond, c.expected.wSecond);
    EXPECT_EQ(t.wMilliseconds, c.expected.wMilliseconds);
  }
}

// Globals of the game read the clock while they are built and torn down.
struct ReadsClockInStaticLifetime {
  DWORD atStart = GetTickCount();
  ~ReadsClockInStaticLifetime() {
    LARGE_INTEGER c{};
    QueryPerformanceCounter(&c);
    SYSTEMTIME t{};
    GetLocalTime(&t);
  }
};
// Built during static initialization before main, so atStart holds a tick count read then, and its
// destructor reads the clock after main returns.
ReadsClockInStaticLifetime g_readsClock;

TEST(Clock, WorksBeforeMain) { EXPECT_GT(g_readsClock.atStart, 0u); }

}  // namespace
