// Timer: elapsed seconds since Reset, from the high-resolution counter,
// checked against the millisecond tick count.
//
// The counter gives the precision; the tick count is the sanity check. When
// the two disagree by more than half a second (a counter that jumps or stalls
// on some devices) a reading falls back to the tick count, as it does when no
// counter exists. Never fails. A plain record: owners keep Timers in arrays and
// copy them freely; the members are the state of the last reading.
#pragma once

#include "platform/types.h"

class Timer {
 public:
  // Also used to start a Timer over: it re-reads the counter's frequency.
  Timer();

  void Reset();
  // Seconds since Reset; also stores the elapsed ticks and counts.
  float GetElapsedSeconds();
  // Milliseconds since Reset, correct across the 49.7-day wrap of the tick count.
  u32 GetElapsedTicks() const;

  // Largest disagreement, in ms, between counter and tick count that is still trusted.
  static constexpr i64 kMaxDisagreementMs = 500;

  u64 m_frequency;     // counts per second of the counter
  u64 m_startCount;    // counter at Reset
  u32 m_startTick;     // tick count at Reset
  u32 m_hasCounter;    // 1: the counter is usable
  u64 m_nowCount;      // counter at the last reading
  u64 m_deltaCount;    // counts since Reset at the last reading
  u32 m_elapsedTicks;  // ms since Reset at the last reading
};
