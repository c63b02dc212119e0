// Float to int the way the battle's rules say "int(...)": truncation toward
// zero. Values beyond the int range saturate and NaN gives 0, so a position
// or size that content or a peer made absurd is an ordinary, bounded number
// instead of undefined behaviour.
#pragma once

#include "platform/types.h"

inline i32 TruncToInt(float v) {
  if (v >= 2147483520.0f) return 2147483520;  // the largest float below 2^31
  if (v <= -2147483648.0f) return -2147483647 - 1;
  if (v != v) return 0;
  return static_cast<i32>(v);
}
