/*
 * Copies a back-buffer rectangle into a frame buffer of given pitches. When the layout allows, it
 * copies whole rows with memcpy; otherwise it walks each source row with a linear mapping from
 * MapFor that applies the rotation. With a compare cache, a pixel or pair is written only when it
 * differs from the cache, which is then updated.
 */
#include "engine/framework/gx_copy.h"

#include <cstring>

namespace {

// memcpy reads a pair of pixels without alignment or aliasing demands on the u16 pointer.
u32 Load32(const u16* p) {
  u32 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void Store32(u16* p, u32 v) { std::memcpy(p, &v, sizeof v); }

// Where source pixel (x, y) lands, and the step between neighbours along x.
struct Mapping {
  bool ok;
  ptrdiff_t step;
  // The destination offset is linear in x and y, so the step between neighbours along x is just
  // ox.
  ptrdiff_t Offset(i32 x, i32 y) const { return ox * x + oy * y + o0; }
  ptrdiff_t ox, oy, o0;
};

// For w = 240, h = 320 on a 320 x 240 display, not reversed, with px = 1 and py = 320, source (0,
// 0) lands at 239 * 320 = 76480, and each step along x moves -320, one row up.
Mapping MapFor(u32 w, u32 h, bool reversed, i32 W, i32 H, i32 px, i32 py) {
  Mapping m{};
  if (W == static_cast<i32>(w) && H == static_cast<i32>(h)) {
    if (!reversed) {  // (X, Y) = (x, y)
      m.ox = px;
      m.oy = py;
      m.o0 = 0;
    } else {  // (W - 1 - x, H - 1 - y)
      m.ox = -px;
      m.oy = -py;
      m.o0 = ptrdiff_t{W - 1} * px + ptrdiff_t{H - 1} * py;
    }
  } else if (W == static_cast<i32>(h) && H == static_cast<i32>(w)) {
    if (!reversed) {  // (y, H - 1 - x)
      m.ox = -py;
      m.oy = px;
      m.o0 = ptrdiff_t{H - 1} * py;
    } else {  // (W - 1 - y, x)
      m.ox = py;
      m.oy = -px;
      m.o0 = ptrdiff_t{W - 1} * px;
    }
  } else {
    // Any other size leaves ok false, so GxCopyRect copies nothing.
    return m;
  }
  m.ok = true;
  m.step = m.ox;
  return m;
}

}  // namespace

GxRect GxClampRect(u32 w, u32 h, u32 flags, GxRect r) {
  // Only -1 means a default edge; other negatives are clamped, so left = -5 becomes 0, and right =
  // 300 on a 240-wide buffer becomes 240.
  if (flags & kGxCopyWholeBuffer) r = GxRect{-1, -1, -1, -1};
  if (r.left == -1) r.left = 0;
  if (r.right == -1) r.right = static_cast<i32>(w);
  if (r.top == -1) r.top = 0;
  if (r.bottom == -1) r.bottom = static_cast<i32>(h);
  auto clamp = [](i32 v, u32 hi) { return v < 0 ? 0 : v > static_cast<i32>(hi) ? static_cast<i32>(hi) : v; };
  r.left = clamp(r.left, w);
  r.right = clamp(r.right, w);
  r.top = clamp(r.top, h);
  r.bottom = clamp(r.bottom, h);
  return r;
}

void GxCopyRect(const u16* B, u32 w, u32 h, u32 flags, GxRect rect, u16* C, u16* F, i32 W, i32 H, i32 px, i32 py) {
  GxRect r = GxClampRect(w, h, flags, rect);
  const bool compare = C && !(flags & kGxCopyNoCompare);
  const bool reversed = (flags & kGxCopyReversed) != 0;

  if (!compare && !reversed) {
    // sameRows covers a source row that is contiguous at pitch 1; turnedRows covers a source row
    // that becomes one contiguous forward run in the turned layout.
    const bool sameRows = W == static_cast<i32>(w) && H == static_cast<i32>(h) && px == 1 && py == static_cast<i32>(w);
    const bool turnedRows = W == static_cast<i32>(h) && H == static_cast<i32>(w) && px == static_cast<i32>(w) && py == -1;
    if (sameRows || turnedRows) {
      if (r.right <= r.left) return;
      const size_t bytes = static_cast<size_t>(r.right - r.left) * sizeof(u16);
      if (sameRows) {
        for (i32 y = r.top; y < r.bottom; ++y)
          std::memcpy(F + ptrdiff_t{y} * py + r.left, B + size_t(y) * w + r.left, bytes);
      } else {
        // A source row runs backwards along Y, which is forwards in memory.
        u16* dst = F + (ptrdiff_t{px} * r.top - H + r.left + 1);
        // The start is the turned mapping px * y + (H - 1) * py + x with py = -1, that is px * y -
        // H + 1 + x, and each next row moves px.
        for (i32 y = r.top; y < r.bottom; ++y, dst += px) std::memcpy(dst, B + size_t(y) * w + r.left, bytes);
      }
      return;
    }
  }

  // An odd w forces pixel mode: with w = 241, the pair at x = 240 would read past the row.
  const bool pixels = (flags & kGxCopyPixels) || (w & 1);
  if (!pixels) {
    // Widening to even edges keeps pairs aligned to x, so left = 3 and right = 7 become 2 and 8;
    // edges at 0 or w are already even because w is even here.
    if ((r.left & 1) && r.left > 0) --r.left;
    if ((r.right & 1) && r.right < static_cast<i32>(w)) ++r.right;
  }
  const Mapping m = MapFor(w, h, reversed, W, H, px, py);
  if (!m.ok) return;
  const ptrdiff_t step = m.step;

  for (i32 y = r.top; y < r.bottom; ++y) {
    const u16* src = B + size_t(y) * w;
    u16* cache = compare ? C + size_t(y) * w : nullptr;
    u16* dst = F + m.Offset(r.left, y);
    if (!pixels) {
      // Pair mode compares and writes two pixels together, so a change in either one rewrites
      // both; on a little-endian target the low half is pixel x.
      for (i32 x = r.left; x < r.right; x += 2, dst += 2 * step) {
        const u32 pair = Load32(src + x);
        if (compare) {
          if (Load32(cache + x) == pair) continue;
          Store32(cache + x, pair);
        }
        dst[0] = static_cast<u16>(pair);
        dst[step] = static_cast<u16>(pair >> 16);
      }
    } else {
      for (i32 x = r.left; x < r.right; ++x, dst += step) {
        const u16 v = src[x];
        if (compare) {
          if (cache[x] == v) continue;
          cache[x] = v;
        }
        *dst = v;
      }
    }
  }
}
