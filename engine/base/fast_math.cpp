#include "engine/base/fast_math.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

float FastSqrt(float x) {
  const uint32_t guess = (0xBE6F0000u - std::bit_cast<uint32_t>(x)) >> 1;
  float y = std::bit_cast<float>(guess);  // about 1/sqrt(x)
  const float half = 0.5f * x;
  for (int step = 0; step < 4; ++step) y = y * (1.5f - half * y * y);
  return y * x;
}

float FastInvSqrt(float x) {
  // The classic constant minus half the bits, taken as a signed integer
  // (arithmetic shift); the subtraction wraps in unsigned arithmetic.
  const int32_t halfBits = std::bit_cast<int32_t>(x) >> 1;
  float y = std::bit_cast<float>(0x5F3759DFu - static_cast<uint32_t>(halfBits));
  return y * (1.5f - 0.5f * x * y * y);
}

float ApproxDistance(float dx, float dy) {
  const float a = std::fabs(dx);
  const float b = std::fabs(dy);
  constexpr float kIntegerRange = 4294967296.0f;
  if (!(a <= kIntegerRange && b <= kIntegerRange))  // also NaN
    return static_cast<float>(std::sqrt(double(dx) * dx + double(dy) * dy));
  // Fixed point with 11 fraction bits. The 64-bit sums equal the classic
  // 32-bit ones wherever those did not wrap (larger component below ~7943).
  const uint64_t larger = static_cast<uint64_t>(std::max(a, b) * 2048.0f);
  const uint64_t smaller = static_cast<uint64_t>(std::min(a, b) * 2048.0f);
  const uint64_t estimate = (246 * larger + 102 * smaller) >> 8;
  return static_cast<float>(estimate) / 2048.0f;
}

float VectorAngle(float x, float y) {
  constexpr double kDegreesPerRadian = 57.29578;
  if (std::fabs(x) < 0.00001f) return y < 0 ? 270.0f : 90.0f;
  if (x > 0) return static_cast<float>(std::atan(double(y / x)) * kDegreesPerRadian);
  return static_cast<float>(180.0 - std::atan(double(-(y / x))) * kDegreesPerRadian);
}
