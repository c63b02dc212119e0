// The circle constant of the generators' geometry and oscillators.
#pragma once

namespace content {

constexpr float kPi = 3.14159265358979f;

}  // namespace content
