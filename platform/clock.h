// The clock: high-resolution counter, tick count, local time and sleep.
//
// Works before main and during static destruction (its state is constant-
// initialised and never destroyed). Tests replace it with a fake clock that
// only moves when told to, or when the program sleeps.
#pragma once

#include "platform/types.h"

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
DWORD GetTickCount();
void Sleep(DWORD milliseconds);
void GetLocalTime(SYSTEMTIME* time);
BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime);

namespace plat {

// Counter ticks per second of the real and the fake clock.
constexpr u64 kCounterFrequency = 1000000000;

// While a fake clock is installed, the counter, the tick count and the local
// time all derive from one fake nanosecond count, and Sleep advances it at once.
void InstallFakeClock(u64 startNanoseconds, const SYSTEMTIME& localTimeAtStart);
void AdvanceFakeClock(u64 nanoseconds);
void RemoveFakeClock();
bool FakeClockInstalled();

// The frame clock, for unattended runs that must repeat exactly (a script of
// input saving pictures): with PLAT_FRAME_CLOCK=MS in the environment the
// fake clock is installed at the clock's first use, at a fixed start and a
// fixed local time, and moves only by MS milliseconds for every frame shown
// (FrameShown, which the display backend calls) and by every wait at once
// (a script's wait for a text moves it as input_script.h tells).
// So whatever reads the clock (animations, cursors, timeouts) sees the same
// time at the same frame of every run, and no run waits for real time.
// FrameClockMs: MS, or 0 when the frame clock is off.
u32 FrameClockMs();
void FrameShown();

// The frame clock at `ms` a frame over the fake clock installed now, until
// destroyed (tests: the setting is read once a run).
class ScopedFrameClock {
 public:
  explicit ScopedFrameClock(u32 ms);
  ~ScopedFrameClock();
  ScopedFrameClock(const ScopedFrameClock&) = delete;
  ScopedFrameClock& operator=(const ScopedFrameClock&) = delete;

 private:
  u32 m_previousMs;
};

class ScopedFakeClock {
 public:
  explicit ScopedFakeClock(u64 startNanoseconds = 0);
  ScopedFakeClock(u64 startNanoseconds, const SYSTEMTIME& localTimeAtStart);
  ~ScopedFakeClock();
  ScopedFakeClock(const ScopedFakeClock&) = delete;
  ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;
  void AdvanceMs(u64 milliseconds) { AdvanceFakeClock(milliseconds * 1000000); }
  void AdvanceNs(u64 nanoseconds) { AdvanceFakeClock(nanoseconds); }
};

}  // namespace plat
