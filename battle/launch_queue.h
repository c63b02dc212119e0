// LaunchQueueEntry: one shot a tank still has to fire after the first shot of
// a firing (a weapon with sucNum queued shots). The tank's launch queue owns
// its entries; firing appends them and the projectile step launches each one
// when its delay has run out.
#pragma once

#include "platform/types.h"

struct WeaponDef;

struct LaunchQueueEntry {
  WeaponDef* weapon = nullptr;  // the catalogue's, not owned
  float delay = 0.0f;           // game seconds until the launch
};
