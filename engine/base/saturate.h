// Narrowing to i32 that saturates instead of wrapping or being undefined:
// sizes and coordinates that content made absurd stay ordinary numbers.
#pragma once

#include <cstdint>

#include "platform/types.h"

// trunc(f) as i32, saturating; NaN gives 0.
inline i32 SaturatingTrunc(float f) {
  if (!(f == f)) return 0;
  if (f >= 2147483648.0f) return INT32_MAX;
  if (f <= -2147483648.0f) return INT32_MIN;
  return static_cast<i32>(f);
}

inline i32 SaturateToI32(i64 v) { return static_cast<i32>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v); }
