// Cheap square roots, a distance estimate and vector directions: the game's
// geometry was written for processors without floating-point hardware, and
// its results (which peers must agree on) depend on these exact formulas.
//
// Angles are degrees in screen coordinates (y down): 0 right, 90 down.
#pragma once

// About sqrt(x): four Newton steps from a bit-trick guess; 0 gives 0.
float FastSqrt(float x);
// About 1/sqrt(x) to within 0.2%: one Newton step from a bit-trick guess.
float FastInvSqrt(float x);

// Estimate of sqrt(dx^2 + dy^2), within a few per cent, in integer steps of
// 1/2048. Components beyond 2^32, infinities and NaN get the exact root.
float ApproxDistance(float dx, float dy);

// Direction of (x, y) in degrees, from -90 to 270 (not folded into 0..360).
// A vector with |x| < 0.00001 points at 270 when y < 0, else 90.
float VectorAngle(float x, float y);
