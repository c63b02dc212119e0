#include "engine/base/math_tables.h"

#include <cmath>
#include <new>

#include "platform/random.h"

float g_sineTable[kSineTableSize];
GrowArray<CircleSpans> g_circleSpanTable;

namespace {

bool g_lookupTablesReady = false;

// A value in -0.01..0.01 from one draw: U x 0.02 - 0.01 with U = rand / 32767.
float Jitter(float value, int draw) { return value + static_cast<float>(draw) * (1.0f / 32767.0f) * 0.02f - 0.01f; }

// Fills 2r rows of half-widths trunc(sqrt(r^2 - (i - r)^2)); the lower half
// mirrors the upper one, so the rows r - 1 and r are the widest.
bool FillCircleSpans(int r, GrowArray<i16>& left, GrowArray<i16>& right) {
  const i32 rows = 2 * r;
  if (!left.SetCapacity(rows, false) || !right.SetCapacity(rows, false)) {
    left.Free();
    right.Free();
    return false;
  }
  left.m_count = left.m_capacity;
  right.m_count = right.m_capacity;
  for (i32 i = 0; i < r; ++i) {
    const i64 dy = i - r;
    const i16 half = static_cast<i16>(std::sqrt(static_cast<double>(i64{r} * r - dy * dy)));
    right.m_data[i] = right.m_data[rows - 1 - i] = half;
    left.m_data[i] = left.m_data[rows - 1 - i] = static_cast<i16>(-half);
  }
  return true;
}

}  // namespace

// --- sine -------------------------------------------------------------------

float SineTable::Sin(int degrees) {
  int d = degrees % 360;
  if (d < 0) d += 360;
  if (d == 0 || d == 180) return 0.0f;
  if (d == 90) return 1.0f;
  if (d == 270) return -1.0f;
  if (d < 90) return g_sineTable[4 * d];
  if (d < 180) return g_sineTable[4 * (180 - d)];
  if (d < 270) return -g_sineTable[4 * (d - 180)];
  return -g_sineTable[4 * (360 - d)];
}

float SineTable::Cos(int degrees) { return Sin(degrees % 360 + 90); }  // reduced first: no overflow

float SineTable::SinF(float a) {
  // fmodf equals repeated steps of 360 wherever those are exact, and also
  // ends for huge angles; an angle without a value has no sine to look up.
  if (!std::isfinite(a)) return 0.0f;
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;  // a tiny negative angle rounds up to 360
  if (a == 0.0f || a == 180.0f) return 0.0f;
  if (a == 90.0f) return 1.0f;
  if (a == 270.0f) return -1.0f;
  if (a < 90.0f) return g_sineTable[static_cast<int>(4.0f * a)];
  if (a < 180.0f) return g_sineTable[static_cast<int>(4.0f * (180.0f - a))];
  if (a < 270.0f) return -g_sineTable[static_cast<int>(4.0f * (a - 180.0f))];
  return -g_sineTable[static_cast<int>(4.0f * (360.0f - a))];
}

float SineTable::CosF(float degrees) { return SinF(degrees + 90.0f); }

float SineTable::SinJitter(int degrees) { return Jitter(Sin(degrees), plat::rand()); }

float SineTable::CosJitter(int degrees) { return Jitter(Cos(degrees), plat::rand()); }

float SineTable::SinJitter(int degrees, plat::Random& random) { return Jitter(Sin(degrees), random.Next()); }

float SineTable::CosJitter(int degrees, plat::Random& random) { return Jitter(Cos(degrees), random.Next()); }

// --- circle spans -----------------------------------------------------------

bool CircleSpanTable::Get(int r, const GrowArray<i16>*& left, const GrowArray<i16>*& right) {
  if (r < 0 || r > kMaxCircleRadius) return false;
  if (r < kCircleTableRadii) {
    if (g_circleSpanTable.m_count < kCircleTableRadii) return false;
    const CircleSpans& spans = g_circleSpanTable.m_data[r];
    if (spans.m_right.m_count != 2 * r || spans.m_left.m_count != 2 * r) return false;
    left = &spans.m_left;
    right = &spans.m_right;
    return true;
  }
  auto* newLeft = new (std::nothrow) GrowArray<i16>;
  auto* newRight = new (std::nothrow) GrowArray<i16>;
  if (!newLeft || !newRight || !FillCircleSpans(r, *newLeft, *newRight)) {
    delete newLeft;
    delete newRight;
    return false;
  }
  left = newLeft;
  right = newRight;
  return true;
}

void CircleSpanTable::Release(int r, const GrowArray<i16>*& left, const GrowArray<i16>*& right) {
  if (r < kCircleTableRadii) return;
  delete left;
  delete right;
  left = nullptr;
  right = nullptr;
}

// --- set-up -----------------------------------------------------------------

void InitLookupTables() {
  if (g_lookupTablesReady) return;
  g_lookupTablesReady = true;
  for (int i = 0; i < kSineTableSize; ++i)
    g_sineTable[i] = static_cast<float>(std::sin(i * 0.25 * 0.017453292));  // the game's own degree factor
  if (!g_circleSpanTable.SetCapacity(kCircleTableRadii, false)) return;  // Get then refuses table radii
  g_circleSpanTable.m_count = g_circleSpanTable.m_capacity;
  for (int r = 0; r < kCircleTableRadii; ++r) {
    CircleSpans& spans = g_circleSpanTable.m_data[r];
    FillCircleSpans(r, spans.m_left, spans.m_right);
  }
}

void RotateVector(Vec2& v, float degrees) {
  // Cutting the remainder equals cutting the angle, modulo 360, and stays in
  // the int range (NaN and infinities turn nothing).
  const int d = std::isfinite(degrees) ? static_cast<int>(std::fmod(degrees, 360.0f)) : 0;
  const float c = SineTable::Cos(d);
  const float s = SineTable::Sin(d);
  const float x = v.x;
  const float y = v.y;
  v.y = y * c + x * s;
  v.x = x * c - y * s;
}
