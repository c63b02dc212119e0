// Codes of the fatal out-of-memory message ("Out of memory.\r\nError code
// 0x%05d.", engine/framework/error_report.h) whose call sites are in the
// battle; the battle reports them through its host.
#pragma once

#include "platform/types.h"

enum BattleOutOfMemoryCode : i32 {
  OomShot = 5132,  // creating a shot
};
