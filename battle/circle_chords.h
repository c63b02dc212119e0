// The half chords of a circle of radius r from the engine's circle span
// table, held for one operation and given back on every way out. Offset k
// runs half-open over 0 .. 2r - 1 (k - r rows or columns from the centre).
#pragma once

#include "engine/base/math_tables.h"
#include "platform/types.h"

class CircleChords {
 public:
  explicit CircleChords(i32 r) : m_r(r) { m_ok = CircleSpanTable::Get(r, m_left, m_right); }
  ~CircleChords() {
    if (m_ok) CircleSpanTable::Release(m_r, m_left, m_right);
  }
  CircleChords(const CircleChords&) = delete;
  CircleChords& operator=(const CircleChords&) = delete;

  // False when the tables of this radius cannot be had (a negative or huge
  // radius, tables not built, no memory).
  bool Ok() const { return m_ok && m_right && m_right->m_count == 2 * m_r; }
  i32 HalfChord(i32 k) const { return m_right->m_data[k]; }

 private:
  i32 m_r;
  bool m_ok = false;
  const GrowArray<i16>* m_left = nullptr;
  const GrowArray<i16>* m_right = nullptr;
};
