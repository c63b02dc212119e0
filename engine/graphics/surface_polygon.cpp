// Even-odd polygon fill by scan lines, with edges in 14.18 fixed point.
//
// Edge arithmetic is 64-bit (14 integer bits would overflow beyond x 8192),
// and the rows walked are only those of the surface: edges starting above it
// are stepped down in one multiplication, which equals the repeated addition.
#include <new>
#include <utility>

#include "engine/graphics/surface.h"

namespace {

constexpr i64 kOne = i64{1} << 18;  // one pixel

struct PolyEdge {
  i64 top, bottom;  // rows covered, inclusive
  i64 x, slope, width;
  PolyEdge* prev;
  PolyEdge* next;
  i64 Centre() const { return x + (width + slope) / 2; }
};

// Rows to walk one by one above the surface before stepping edges in bulk:
// within this distance the walk is literal, order of tied edges included.
constexpr i64 kLiteralRowsAbove = 65536;

i32 ToPixel(i64 fixed) {
  const i64 p = fixed >> 18;
  return static_cast<i32>(p < INT32_MIN ? INT32_MIN : p > INT32_MAX ? INT32_MAX : p);
}

}  // namespace

void Surface::FillPolygon(const i32* points, i32 count, u16 color, u8 alpha) {
  if (!pixels || !points || count < 1) return;
  PolyEdge* edges = new (std::nothrow) PolyEdge[static_cast<size_t>(count)];
  if (!edges) return;

  // Pending list sorted by top row; active list kept sorted by centre.
  PolyEdge* pending = nullptr;
  i64 minTop = height, maxBottom = INT64_MIN;
  for (i32 i = 0; i < count; ++i) {
    const i32 j = i == 0 ? count - 1 : i - 1;
    i64 ux = points[2 * j], uy = points[2 * j + 1], lx = points[2 * i], ly = points[2 * i + 1];
    if (uy == ly) continue;
    if (uy > ly) {
      std::swap(ux, lx);
      std::swap(uy, ly);
    }
    PolyEdge& e = edges[i];
    e.top = uy;
    e.bottom = ly - 1;
    e.slope = ((lx - ux) * kOne) / (ly - uy);
    e.x = ux * kOne + 0x1FFFF;
    const i64 magnitude = e.slope < 0 ? -e.slope : e.slope;
    if (e.slope < 0 && e.slope + kOne < 0) e.x += e.slope + kOne;
    e.width = magnitude - kOne > 0 ? magnitude - kOne : 0;
    if (e.bottom < e.top) continue;
    PolyEdge** at = &pending;
    while (*at && (*at)->top <= e.top) at = &(*at)->next;
    e.next = *at;
    *at = &e;
    if (e.top < minTop) minTop = e.top;
    if (e.bottom > maxBottom) maxBottom = e.bottom;
  }
  if (minTop > maxBottom) {
    delete[] edges;
    return;
  }

  PolyEdge* active = nullptr;
  auto insertActive = [&active](PolyEdge* e) {
    PolyEdge** at = &active;
    PolyEdge* before = nullptr;
    while (*at && (*at)->Centre() < e->Centre()) {
      before = *at;
      at = &(*at)->next;
    }
    e->prev = before;
    e->next = *at;
    if (*at) (*at)->prev = e;
    *at = e;
  };
  auto remove = [&active](PolyEdge* e) {
    if (e->prev)
      e->prev->next = e->next;
    else
      active = e->next;
    if (e->next) e->next->prev = e->prev;
  };

  // Far above the surface: activate and step edges in bulk up to the start
  // of the literal walk.
  const i64 lastRow = maxBottom < static_cast<i64>(height) - 1 ? maxBottom : static_cast<i64>(height) - 1;
  i64 row = minTop;
  if (row < -kLiteralRowsAbove) {
    const i64 target = -kLiteralRowsAbove;
    while (pending && pending->top < target) {
      PolyEdge* e = pending;
      pending = e->next;
      if (e->bottom < target) continue;  // over before the walk starts
      e->x += e->slope * (target - e->top);
      insertActive(e);
    }
    // Re-sort the stepped edges by centre (stable for ties).
    PolyEdge* list = active;
    active = nullptr;
    while (list) {
      PolyEdge* next = list->next;
      PolyEdge** at = &active;
      PolyEdge* before = nullptr;
      while (*at && (*at)->Centre() <= list->Centre()) {
        before = *at;
        at = &(*at)->next;
      }
      list->prev = before;
      list->next = *at;
      if (*at) (*at)->prev = list;
      *at = list;
      list = next;
    }
    row = target;
  }

  for (; row <= lastRow; ++row) {
    while (pending && pending->top == row) {
      PolyEdge* e = pending;
      pending = e->next;
      insertActive(e);
    }
    if (row >= 0) {
      for (PolyEdge* e = active; e && e->next; e = e->next->next)
        DrawHLine(static_cast<i32>(row), ToPixel(e->x), ToPixel(e->next->x + e->next->width), color, alpha);
    }
    for (PolyEdge* e = active; e;) {
      PolyEdge* next = e->next;
      if (row < e->bottom) {
        e->x += e->slope;
        // Bubble towards the front while its centre is smaller.
        while (e->prev && e->Centre() < e->prev->Centre()) {
          PolyEdge* p = e->prev;
          remove(e);
          e->prev = p->prev;
          e->next = p;
          if (p->prev)
            p->prev->next = e;
          else
            active = e;
          p->prev = e;
        }
      } else {
        remove(e);
      }
      e = next;
    }
  }
  delete[] edges;
}
