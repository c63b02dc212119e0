// What a network client's battle takes from its host: the land (whole, or a
// span of columns), a tank's state block, the match record. The session
// decodes the bytes and hands these over; the battle scales them from the
// host's land to its own and bounds every value to its world before use
// (battle_snapshots.cpp), so no finite number a host sends can overflow,
// loop over a huge range or stall the frame.
#pragma once

#include "battle/tank_state_block.h"
#include "engine/base/string.h"
#include "platform/types.h"

struct HostLand {
  u16 count = 0;   // the host's land width in columns
  u16 height = 0;  // the host's land height
  // A span: the columns first .. end-1, whose heights the samples hold from
  // slot 0 on. The whole land: 0, 0 and every column's height.
  u16 first = 0;
  u16 end = 0;
  i16 topLimit = 0;
  u16 backgroundIndex = 0;
  const i16* samples = nullptr;
  size_t sampleCount = 0;
};

struct HostTank {
  i32 id = 0;
  i32 team = 0;
  String name;   // already cut and cleaned
  String model;
  bool isYou = false;  // this device plays it
  TankStateBlock state;  // in the host's land units
};
