/*
 * Supplies Windows-style time calls from either the system's monotonic and real-time clocks or a
 * fake clock; these are the tick count, the performance counter, Sleep, local time and FILETIME
 * conversion. The fake clock is a shared atomic nanosecond counter with a calendar time pinned to
 * its start, and it moves forward only through Sleep, AdvanceFakeClock and FrameShown, so readings
 * repeat exactly from run to run. PLAT_FRAME_CLOCK installs it on first use and advances it by a
 * fixed step for each shown frame. Tests install it through the scoped classes.
 */
#include "platform/clock.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/settings.h"

namespace {

struct FakeState {
  std::atomic<bool> installed{false};
  // nanoseconds is the fake counter. start and localAtStart let GetLocalTime map the counter onto
  // a calendar time.
  std::atomic<u64> nanoseconds{0};
  u64 start = 0;
  SYSTEMTIME localAtStart{};
};
constinit FakeState g_fake;

u64 MonotonicNanoseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<u64>(ts.tv_sec) * 1000000000u + static_cast<u64>(ts.tv_nsec);
}

// The frame clock's milliseconds a frame (PLAT_FRAME_CLOCK), 0 when off.
constinit std::atomic<u32> g_frameClockMs{0};

// Where the frame clock starts: a minute after start-up on the first of
// January 2026, noon, whenever the program runs.
constexpr u64 kFrameClockStart = 60000000000u;
constexpr SYSTEMTIME kFrameClockLocalTime{2026, 1, 4, 1, 12, 0, 0, 0};
// What Sleep(0) takes on the frame clock: a tenth of a millisecond.
constexpr u64 kFrameClockYield = 100000;

// PLAT_FRAME_CLOCK is read at the clock's first use, so that every reading
// of the program's run comes from the same clock.
void StartFrameClockOnce() {
  // A function-local static runs the lambda once, even with several threads, on the first call
  // from any clock function. A value outside 1–1000, or one that does not parse and so gives 0,
  // keeps the real clock.
  static const bool started = [] {
    const char* value = plat::GetSetting(plat::Setting::FrameClock);
    const long ms = value ? std::strtol(value, nullptr, 10) : 0;
    if (ms < 1 || ms > 1000) return false;
    plat::InstallFakeClock(kFrameClockStart, kFrameClockLocalTime);
    g_frameClockMs.store(static_cast<u32>(ms));
    return true;
  }();
  (void)started;
}

u64 NowNanoseconds() {
  StartFrameClockOnce();
  if (g_fake.installed.load(std::memory_order_relaxed)) return g_fake.nanoseconds.load();
  return MonotonicNanoseconds();
}

// Days from 1970-01-01 for a civil date (proleptic Gregorian).
i64 DaysFromCivil(i64 y, unsigned m, unsigned d) {
  // Counts the year from March, so January and February belong to the previous year and the leap
  // day falls at the year's end. The era division floors for negative years. Example: 1970-01-01
  // gives 0.
  y -= m <= 2;
  const i64 era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the number of days from 0000-03-01 to 1970-01-01, which moves the result onto the
  // Unix epoch.
  return era * 146097 + static_cast<i64>(doe) - 719468;
}

void CivilFromDays(i64 z, int* year, unsigned* month, unsigned* day) {
  // The inverse of DaysFromCivil: it shifts to the March-based era count, then recovers year, day
  // of year and month.
  z += 719468;
  const i64 era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const i64 y = static_cast<i64>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *day = doy - (153 * mp + 2) / 5 + 1;
  *month = mp < 10 ? mp + 3 : mp - 9;
  *year = static_cast<int>(y + (*month <= 2));
}

// Milliseconds since 1970 of a SYSTEMTIME taken as a calendar time.
i64 ToEpochMs(const SYSTEMTIME& t) {
  const i64 days = DaysFromCivil(t.wYear, t.wMonth, t.wDay);
  // Example: 1970-01-02 at 00:00:01.500 gives 86400000 + 1500 = 86401500.
  return ((days * 24 + t.wHour) * 60 + t.wMinute) * 60000 + i64{t.wSecond} * 1000 + t.wMilliseconds;
}

SYSTEMTIME FromEpochMs(i64 ms) {
  i64 days = ms / 86400000;
  i64 rest = ms % 86400000;
  // Floors negative times, so −1 ms gives day −1 at 23:59:59.999 rather than day 0.
  if (rest < 0) {
    rest += 86400000;
    --days;
  }
  int year = 0;
  unsigned month = 0, day = 0;
  CivilFromDays(days, &year, &month, &day);
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  // Adding 11 keeps the sum positive before 1970, where days % 7 can be as low as −6.
  t.wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  t.wHour = static_cast<WORD>(rest / 3600000);
  t.wMinute = static_cast<WORD>(rest / 60000 % 60);
  t.wSecond = static_cast<WORD>(rest / 1000 % 60);
  t.wMilliseconds = static_cast<WORD>(rest % 1000);
  return t;
}

}  // namespace

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  frequency->QuadPart = static_cast<int64_t>(plat::kCounterFrequency);
  return TRUE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return FALSE;
  count->QuadPart = static_cast<int64_t>(NowNanoseconds());
  return TRUE;
}

DWORD GetTickCount() { return static_cast<DWORD>(NowNanoseconds() / 1000000); }

void Sleep(DWORD milliseconds) {
  StartFrameClockOnce();
  if (g_fake.installed.load(std::memory_order_relaxed)) {
    // A yield takes a little time on the frame clock, or a program waiting
    // out the last fraction of a millisecond with Sleep(0) would wait forever.
    const u64 least = g_frameClockMs.load() && milliseconds == 0 ? kFrameClockYield : 0;
    // Sleep on the fake clock returns at once, after moving the counter forward by the requested
    // time.
    g_fake.nanoseconds.fetch_add(std::max(u64{milliseconds} * 1000000, least));
    return;
  }
  timespec ts{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000};
  // If a signal interrupts the sleep, it restarts with the time that remains.
  while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
  }
}

void GetLocalTime(SYSTEMTIME* out) {
  if (!out) return;
  StartFrameClockOnce();
  if (g_fake.installed.load(std::memory_order_relaxed)) {
    // The local time moves with the counter: the whole milliseconds elapsed since install are
    // added to the start's calendar time.
    const u64 elapsedMs = (g_fake.nanoseconds.load() - g_fake.start) / 1000000;
    *out = FromEpochMs(ToEpochMs(g_fake.localAtStart) + static_cast<i64>(elapsedMs));
    return;
  }
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  localtime_r(&ts.tv_sec, &local);
  out->wYear = static_cast<WORD>(local.tm_year + 1900);
  out->wMonth = static_cast<WORD>(local.tm_mon + 1);
  out->wDayOfWeek = static_cast<WORD>(local.tm_wday);
  out->wDay = static_cast<WORD>(local.tm_mday);
  out->wHour = static_cast<WORD>(local.tm_hour);
  out->wMinute = static_cast<WORD>(local.tm_min);
  out->wSecond = static_cast<WORD>(local.tm_sec);
  out->wMilliseconds = static_cast<WORD>(ts.tv_nsec / 1000000);
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime) {
  if (!fileTime || !systemTime) return FALSE;
  // FILETIME counts 100 ns steps since 1601-01-01; 1970 is 11644473600 s later.
  const u64 ticks = (u64{fileTime->dwHighDateTime} << 32) | fileTime->dwLowDateTime;
  // Example: 116444736000000000 ticks, which is 11644473600 s, gives 0 ms, the epoch itself.
  const i64 ms = static_cast<i64>(ticks / 10000) - i64{11644473600} * 1000;
  *systemTime = FromEpochMs(ms);
  return TRUE;
}

namespace plat {

void InstallFakeClock(u64 startNanoseconds, const SYSTEMTIME& localTimeAtStart) {
  // Installing again restarts the counter at startNanoseconds with a new calendar start.
  g_fake.start = startNanoseconds;
  g_fake.localAtStart = localTimeAtStart;
  g_fake.nanoseconds.store(startNanoseconds);
  g_fake.installed.store(true);
}

void AdvanceFakeClock(u64 nanoseconds) { g_fake.nanoseconds.fetch_add(nanoseconds); }

void RemoveFakeClock() { g_fake.installed.store(false); }

bool FakeClockInstalled() { return g_fake.installed.load(); }

u32 FrameClockMs() {
  StartFrameClockOnce();
  return g_frameClockMs.load();
}

void FrameShown() {
  // Each shown frame advances the counter by one frame's milliseconds. With the frame clock off,
  // nothing changes.
  if (const u32 ms = FrameClockMs()) AdvanceFakeClock(u64{ms} * 1000000);
}

// Reading FrameClockMs first runs the PLAT_FRAME_CLOCK setup, so that setup cannot later overwrite
// the value stored here. The destructor restores the earlier value.
ScopedFrameClock::ScopedFrameClock(u32 ms) : m_previousMs(FrameClockMs()) { g_frameClockMs.store(ms); }
ScopedFrameClock::~ScopedFrameClock() { g_frameClockMs.store(m_previousMs); }

namespace {
constexpr SYSTEMTIME kDefaultFakeLocalTime{2006, 5, 1, 15, 12, 0, 0, 0};
}

ScopedFakeClock::ScopedFakeClock(u64 startNanoseconds) { InstallFakeClock(startNanoseconds, kDefaultFakeLocalTime); }
ScopedFakeClock::ScopedFakeClock(u64 startNanoseconds, const SYSTEMTIME& localTimeAtStart) {
  InstallFakeClock(startNanoseconds, localTimeAtStart);
}
// Removes the fake clock even if it was installed before this scope, for example by the frame
// clock.
ScopedFakeClock::~ScopedFakeClock() { RemoveFakeClock(); }

}  // namespace plat
