// Rect: an integer rectangle whose right and bottom edges are exclusive.
#pragma once

#include "platform/types.h"

struct Rect {
  i32 left = 0;
  i32 top = 0;
  i32 right = 0;   // exclusive
  i32 bottom = 0;  // exclusive

  void Offset(const POINT& by) {
    left += by.x;
    right += by.x;
    top += by.y;
    bottom += by.y;
  }
};

// True when left <= x < right and top <= y < bottom.
inline bool PointInRect(const Rect& rect, const POINT& point) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}
