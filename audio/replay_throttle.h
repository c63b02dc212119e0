// ReplayThrottle: keeps one sound effect from starting again within 75 ms,
// each name on its own clock.
//
// The first request for a name is allowed and starts its timer; later ones
// only once the timer shows more than 75 ms, and an allowed one restarts it.
// The lists only grow (one entry per distinct effect name the game plays).
#pragma once

#include "engine/base/grow_array.h"
#include "engine/base/string.h"
#include "engine/base/timer.h"

class ReplayThrottle {
 public:
  static constexpr float kMinGapMs = 75.0f;

  // False when the name played too recently (or memory for a new name ran
  // out: a sound that cannot be tracked is not played).
  bool Allow(const String& name);

  GrowArray<String> m_names;
  GrowArray<Timer> m_timers;
};
