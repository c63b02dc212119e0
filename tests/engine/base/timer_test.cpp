#include "engine/base/timer.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace {

constexpr u64 kNsPerMs = 1'000'000;

TEST(Timer, ElapsedTicksAreMeasuredAcrossTheTickWrap) {
  // The tick count stands 256 ms below its wrap point at Reset.
  plat::ScopedFakeClock clock(u64{0xFFFFFF00} * kNsPerMs);
  Timer timer;
  ASSERT_EQ(GetTickCount(), 0xFFFFFF00u);
  clock.AdvanceMs(512);
  ASSERT_EQ(GetTickCount(), 0x100u);
  EXPECT_EQ(timer.GetElapsedTicks(), 512u);
  EXPECT_FLOAT_EQ(timer.GetElapsedSeconds(), 0.512f);
}

TEST(Timer, ResetStartsTheMeasurementOver) {
  plat::ScopedFakeClock clock(7 * kNsPerMs);
  Timer timer;
  clock.AdvanceMs(900);
  timer.Reset();
  clock.AdvanceMs(40);
  EXPECT_EQ(timer.GetElapsedTicks(), 40u);
  EXPECT_FLOAT_EQ(timer.GetElapsedSeconds(), 0.040f);
}

// Short spans are measured to the count (double precision); once the count no
// longer fits in 32 bits the reading is whole milliseconds.
TEST(Timer, ElapsedSecondsPrecisionFollowsTheSpan) {
  struct Case {
    u64 advanceNs;
    float expected;
  };
  const Case cases[] = {
      {1'500'000'000, 1.5f},
      {1'234'567'891, 1.234567891f},
      {4'294'967'295, 4.294967295f},  // the largest 32-bit count
      {5'000'456'789, 5.000f},        // beyond 32 bits: milliseconds only
      {86'400'123'456'789, 86400.123f},
  };
  for (const Case& c : cases) {
    plat::ScopedFakeClock clock(3 * kNsPerMs);
    Timer timer;
    clock.AdvanceNs(c.advanceNs);
    EXPECT_FLOAT_EQ(timer.GetElapsedSeconds(), c.expected) << c.advanceNs;
    EXPECT_EQ(timer.m_deltaCount, c.advanceNs);
    EXPECT_EQ(timer.m_elapsedTicks, static_cast<u32>((3 * kNsPerMs + c.advanceNs) / kNsPerMs - 3));
  }
}

// A counter that jumped (or stalled) by more than half a second against the
// tick count is not trusted for that reading; within half a second it is.
TEST(Timer, DisagreeingCounterFallsBackToTheTickCount) {
  struct Case {
    i64 counterSkewMs;  // how far the counter ran ahead (+) or behind (-)
    float expected;
  };
  const Case cases[] = {
      {600, 1.0f}, {-600, 1.0f}, {501, 1.0f}, {500, 1.5f}, {-500, 0.5f}, {0, 1.0f},
  };
  for (const Case& c : cases) {
    plat::ScopedFakeClock clock(10'000 * kNsPerMs);
    Timer timer;
    timer.m_startCount -= static_cast<u64>(c.counterSkewMs * static_cast<i64>(kNsPerMs));
    clock.AdvanceMs(1000);
    EXPECT_FLOAT_EQ(timer.GetElapsedSeconds(), c.expected) << c.counterSkewMs;
  }
}

TEST(Timer, WithoutCounterSecondsAreTicks) {
  plat::ScopedFakeClock clock;
  Timer timer;
  ASSERT_EQ(timer.m_hasCounter, 1u);
  ASSERT_EQ(timer.m_frequency, plat::kCounterFrequency);
  timer.m_hasCounter = 0;
  clock.AdvanceNs(1'234'567'891);
  EXPECT_FLOAT_EQ(timer.GetElapsedSeconds(), 1.234f);
  EXPECT_EQ(timer.m_deltaCount, 0u);
}

TEST(Timer, RunsOnTheRealClock) {
  ASSERT_FALSE(plat::FakeClockInstalled());
  Timer timer;
  Sleep(5);
  const float seconds = timer.GetElapsedSeconds();
  EXPECT_GE(seconds, 0.004f);
  EXPECT_GE(timer.GetElapsedTicks(), 4u);
}

}  // namespace
