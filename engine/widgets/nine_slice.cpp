#include "engine/widgets/nine_slice.h"

#include <algorithm>
#include <cstdint>

namespace {

// One piece of the skin at a 64-bit position; positions beyond 32 bits lie
// outside every surface.
void DrawPiece(Surface& target, const Surface& src, i32 sx, i32 sy, i32 w, i32 h, i64 dx, i64 dy, u8 alpha,
               u16 key, bool keyed) {
  if (w < 1 || h < 1) return;
  if (dx < INT32_MIN || dx > INT32_MAX || dy < INT32_MIN || dy > INT32_MAX) return;
  if (keyed)
    target.BlitAlphaKeyedRect(src, sx, sy, w, h, static_cast<i32>(dx), static_cast<i32>(dy), alpha, key);
  else
    target.BlitAlphaRect(src, sx, sy, w, h, static_cast<i32>(dx), static_cast<i32>(dy), alpha);
}

// Calls draw(position, length) for copies `step` long laid from `from` up to
// `to` (exclusive), the last one cut to fit. Copies wholly before
// `visibleFrom` are skipped without a loop, and none start at `visibleTo` or
// later, so a huge span costs only what can be seen.
template <typename Draw>
void ForEachCopy(i64 from, i64 to, i64 step, i64 visibleFrom, i64 visibleTo, Draw draw) {
  if (from >= to || step < 1) return;
  const i64 skip = from < visibleFrom ? (visibleFrom - from) / step : 0;
  for (i64 at = from + skip * step; at < to && at < visibleTo; at += step) draw(at, std::min(step, to - at));
}

}  // namespace

void DrawNineSliceRow(Surface* target, const Surface& skin, i32 skinY, i32 rowHeight, i32 y, i32 left, i32 right,
                      i32 cornerW, i32 centreW, u8 alpha, u16 key, bool keyed, const Surface* tail, i32 tailX,
                      i32 tailY) {
  if (!target || !target->pixels || !skin.pixels || rowHeight < 1 || centreW < 1) return;
  i32 clipLeft, clipTop, clipRight, clipBottom;
  target->GetClipRect(clipLeft, clipTop, clipRight, clipBottom);

  const i64 middleFrom = i64{left} + cornerW;
  const i64 middleTo = i64{right} - cornerW;
  auto middle = [&](i64 from, i64 to) {
    ForEachCopy(from, to, centreW, clipLeft, clipRight, [&](i64 x, i64 w) {
      DrawPiece(*target, skin, cornerW, skinY, static_cast<i32>(w), rowHeight, x, y, alpha, key, keyed);
    });
  };

  DrawPiece(*target, skin, 0, skinY, cornerW, rowHeight, left, y, alpha, key, true);
  if (tail && tail->pixels) {
    middle(middleFrom, tailX);
    DrawPiece(*target, *tail, 0, 0, tail->width, tail->height, tailX, tailY, alpha, key, true);
    middle(i64{tailX} + centreW, middleTo);
  } else {
    middle(middleFrom, middleTo);
  }
  DrawPiece(*target, skin, cornerW + centreW, skinY, cornerW, rowHeight, middleTo, y, alpha, key, true);
}

void DrawNineSlice(Surface* target, const Surface* skin, const Surface* tailUp, const Surface* tailDown, i32 left,
                   i32 top, i32 right, i32 bottom, i32 anchorX, i32 anchorY, u8 alpha, u16 key, bool keyed, i32 tileW,
                   i32 tileH) {
  if (!target || !target->pixels || !skin || !skin->pixels) return;
  const i32 centreW = tileW != 0 ? tileW : skin->width / 3;
  const i32 centreH = tileH != 0 ? tileH : skin->height / 3;
  // A centre of no pixels could never advance across the frame.
  if (centreW < 1 || centreH < 1 || centreW > skin->width || centreH > skin->height) return;
  const i32 cornerW = (skin->width - centreW) / 2;
  const i32 cornerH = (skin->height - centreH) / 2;

  const Surface* topTail = nullptr;
  const Surface* bottomTail = nullptr;
  i32 tailX = 0;
  if (anchorX != -1 && anchorY != -1) {
    if (anchorY < top)
      topTail = tailUp;
    else if (anchorY > bottom)
      bottomTail = tailDown;
    // Held to the straight part of the edge; the right limit wins on a box
    // too narrow to have one.
    i64 x = std::max<i64>(anchorX, i64{left} + cornerW);
    x = std::min<i64>(x, i64{right} - 2 * i64{cornerW});
    tailX = static_cast<i32>(std::clamp<i64>(x, INT32_MIN, INT32_MAX));
  }

  auto row = [&](i32 skinY, i32 height, i64 y, const Surface* tail, i64 tailY) {
    if (y < INT32_MIN || y > INT32_MAX || tailY < INT32_MIN || tailY > INT32_MAX) return;
    DrawNineSliceRow(target, *skin, skinY, height, static_cast<i32>(y), left, right, cornerW, centreW, alpha, key,
                     keyed, tail, tailX, static_cast<i32>(tailY));
  };

  i32 clipLeft, clipTop, clipRight, clipBottom;
  target->GetClipRect(clipLeft, clipTop, clipRight, clipBottom);
  row(0, cornerH, top, topTail, i64{top} - centreH);
  const i64 bottomRowY = i64{bottom} - cornerH;
  ForEachCopy(i64{top} + cornerH, bottomRowY, centreH, clipTop, clipBottom,
              [&](i64 y, i64 h) { row(cornerH, static_cast<i32>(h), y, nullptr, 0); });
  row(cornerH + centreH, skin->height - cornerH - centreH, bottomRowY, bottomTail, bottomRowY);
}
