#include "engine/base/timer.h"

#include "platform/clock.h"

Timer::Timer()
    : m_frequency(0), m_startCount(0), m_startTick(0), m_hasCounter(0), m_nowCount(0), m_deltaCount(0),
      m_elapsedTicks(0) {
  LARGE_INTEGER frequency{};
  if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart != 0) {
    m_frequency = static_cast<u64>(frequency.QuadPart);
    m_hasCounter = 1;
  }
  Reset();
}

void Timer::Reset() {
  m_startTick = GetTickCount();
  if (!m_hasCounter) return;
  LARGE_INTEGER count{};
  if (QueryPerformanceCounter(&count)) {
    m_startCount = static_cast<u64>(count.QuadPart);
  } else {
    m_hasCounter = 0;
  }
}

u32 Timer::GetElapsedTicks() const {
  // Unsigned 32-bit subtraction measures across the wrap of the tick count.
  return GetTickCount() - m_startTick;
}

float Timer::GetElapsedSeconds() {
  m_elapsedTicks = GetElapsedTicks();
  const double tickSeconds = m_elapsedTicks * 0.001;
  if (!m_hasCounter || m_frequency == 0) return static_cast<float>(tickSeconds);
  LARGE_INTEGER count{};
  if (!QueryPerformanceCounter(&count)) {
    m_hasCounter = 0;
    return static_cast<float>(tickSeconds);
  }
  m_nowCount = static_cast<u64>(count.QuadPart);
  m_deltaCount = m_nowCount - m_startCount;
  // delta × 1000 / frequency, split so that the product cannot overflow 64 bits
  // however long the Timer runs; the quotient is the same.
  const u64 ms = m_deltaCount / m_frequency * 1000 + m_deltaCount % m_frequency * 1000 / m_frequency;
  // Signed: the counter may be behind the tick count as well as ahead of it.
  const i64 disagreement = static_cast<i64>(ms) - static_cast<i64>(m_elapsedTicks);
  if (disagreement > kMaxDisagreementMs || disagreement < -kMaxDisagreementMs) return static_cast<float>(tickSeconds);
  if (m_deltaCount <= 0xFFFFFFFFu && m_frequency <= 0xFFFFFFFFu)
    return static_cast<float>(static_cast<double>(m_deltaCount) / static_cast<double>(m_frequency));
  return static_cast<float>(ms * 0.001);
}
