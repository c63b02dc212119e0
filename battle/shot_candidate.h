// ShotCandidate: one power setting the computer player tried while it
// searched for a hit: the angles that hit at that power and, failing those,
// the angle whose simulated shot came nearest. A search keeps its candidates
// in a GrowArray for the length of one search only.
//
// Angles are the tank's own aim angles in whole degrees (with relative
// turrets, measured from the hull), not world angles.
#pragma once

#include "engine/base/grow_array.h"
#include "platform/types.h"

struct ShotCandidate {
  float power = 0.0f;
  GrowArray<i32> hits;         // angles that hit, in the order tried
  u8 nearMiss = 0;             // a miss was recorded: bestAngle and bestMissSquared hold it
  i32 bestAngle = 0;
  float bestMissSquared = 0.0f;
  // The window of angles searched: centre - window / 2 up to but excluding
  // centre + window / 2 (integer halves).
  i32 centre = 0;
  i32 window = 0;
};
