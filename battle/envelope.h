// Envelope: the attack-hold-release curve the effects fade by. 0 before a,
// rising linearly to 1 at b, 1 until c, falling linearly to 0 at d, 0 after.
// A stage of zero length is skipped (no division by zero): with a == b the
// curve jumps to 1 at a, with c == d it drops to 0 at c.
#pragma once

inline float Envelope(float t, float a, float b, float c, float d) {
  if (t < a) return 0.0f;
  if (t < b) return (t - a) / (b - a);
  if (t < c) return 1.0f;
  if (t < d) return 1.0f - (t - c) / (d - c);
  return 0.0f;
}
