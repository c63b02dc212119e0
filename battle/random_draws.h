// The battle's ways of turning one draw of a 15-bit generator into a value.
// Each takes exactly one draw, so a rule that lists its draws in order can be
// written one statement per draw.
#pragma once

#include "platform/random.h"
#include "platform/types.h"

// U = draw x (1/32767) in single precision: 0..1, exactly 1 for 32767.
inline float UnitDraw(plat::Random& random) {
  return static_cast<float>(random.Next()) * (1.0f / static_cast<float>(plat::kRandMax));
}

// draw % n for n > 0; 0 (still one draw) for n <= 0, so a range that content
// made empty never divides by zero.
inline i32 ModDraw(plat::Random& random, i32 n) {
  const i32 draw = random.Next();
  return n > 0 ? draw % n : 0;
}
