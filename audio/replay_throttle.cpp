/*
 * Allows a play when its name is new or its timer, kept at the same index as the name, shows more
 * than 75 ms.
 */
#include "audio/replay_throttle.h"

bool ReplayThrottle::Allow(const String& name) {
  const i32 index = m_names.Find(name);
  if (index < 0) {
    if (!m_names.Add(name)) return false;
    if (!m_timers.Add(Timer())) {
      m_names.RemoveAt(m_names.m_count - 1, 1);
      return false;
    }
    return true;
  }
  Timer& timer = m_timers.m_data[index];
  if (timer.GetElapsedSeconds() * 1000.0f > kMinGapMs) {
    timer.Reset();
    return true;
  }
  return false;
}
