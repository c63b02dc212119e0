// Lookup tables for the game's geometry, built once by InitLookupTables at
// content initialisation (the tables are empty before):
// - a quarter-wave sine table in quarter-degree steps, read by SineTable;
// - the row spans of filled circles of radius 0 to 63, read by CircleSpanTable
//   (larger radii are computed per call, up to kMaxCircleRadius).
// Angles are degrees; there is no interpolation between table steps.
#pragma once

#include "engine/base/grow_array.h"
#include "engine/base/vec2.h"
#include "platform/random.h"
#include "platform/types.h"

// Entry i is sin(i x 0.25 degrees): 0 up to 89.75 degrees.
constexpr int kSineTableSize = 360;
extern float g_sineTable[kSineTableSize];

struct SineTable {
  // Whole degrees, any value (reduced into 0..359).
  static float Sin(int degrees);
  static float Cos(int degrees);
  // Cut down to the quarter degree below. Infinities and NaN give 0.
  static float SinF(float degrees);
  static float CosF(float degrees);
  // Sin / Cos moved by a random amount in -0.01..0.01 (one plat::rand draw).
  static float SinJitter(int degrees);
  static float CosJitter(int degrees);
  // The same with the draw taken from a generator of the caller's (a
  // battle's own streams).
  static float SinJitter(int degrees, plat::Random& random);
  static float CosJitter(int degrees, plat::Random& random);
};

// Row spans of a filled circle of radius r: 2r rows, row 0 at the top; row i
// covers x offsets m_left[i] .. m_right[i] around the centre (m_left = -m_right).
struct CircleSpans {
  GrowArray<i16> m_left;
  GrowArray<i16> m_right;
};

constexpr int kCircleTableRadii = 64;      // radii 0..63 come from the table
constexpr int kMaxCircleRadius = 32767;    // half-widths must fit in i16
extern GrowArray<CircleSpans> g_circleSpanTable;  // index = radius

struct CircleSpanTable {
  // Table radii hand out the table's own arrays; larger ones get two new
  // arrays that the caller must give back with Release. False for a negative
  // radius, one above kMaxCircleRadius, a table not yet built, or no memory.
  static bool Get(int r, const GrowArray<i16>*& left, const GrowArray<i16>*& right);
  // Deletes and clears arrays from Get for radii of 64 and more; nothing otherwise.
  static void Release(int r, const GrowArray<i16>*& left, const GrowArray<i16>*& right);
};

// Builds both tables; later calls do nothing.
void InitLookupTables();

// Turns v in place by whole degrees (cut toward zero) with the sine table.
void RotateVector(Vec2& v, float degrees);
