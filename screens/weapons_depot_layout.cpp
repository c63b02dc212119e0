#include "screens/weapons_depot_layout.h"

#include <algorithm>

namespace {

constexpr i32 kDesignSize = 480;
// Column x in design units; screens narrower than 240 px move the first
// three columns to make room for the icon.
constexpr i32 kColumnX[kDepotColumnCount] = {24, 78, 220, 320, 400, 24, 78, 220, 320, 420};
constexpr i32 kNarrowColumnX[kDepotColumnCount] = {22, 82, 224, 320, 400, 24, 78, 220, 320, 420};

i32 Trunc(float v) { return static_cast<i32>(v); }

Rect MakeRect(i32 left, i32 top, i32 right, i32 bottom) {
  Rect r;
  r.left = left;
  r.top = top;
  r.right = right;
  r.bottom = bottom;
  return r;
}

}  // namespace

DepotLayout LayOutWeaponsDepot(const DepotLayoutInput& in) {
  DepotLayout l;
  const i32 w = in.screenWidth, h = in.screenHeight;
  const bool narrow = w < 240;
  if (w >= kDesignSize && h >= kDesignSize) {
    l.size = kDesignSize;
    l.scale = 1.0f;
  } else if (!narrow) {
    l.size = 240;
    l.scale = 0.5f;
  } else {
    // The square fills the smaller side; the scale follows the square, so
    // the design's columns stay inside it.
    l.size = std::max(0, std::min(w, h));
    l.scale = static_cast<float>(l.size) / kDesignSize;
    l.clearScreen = true;
  }
  const i32 room = h - std::max(0, in.keyBandHeight);
  if (in.keyBandHeight > 0 && narrow) {
    l.size = std::max(0, std::min(w, room));
    l.scale = static_cast<float>(l.size) / kDesignSize;
  }
  const float s = l.scale;
  l.x0 = (w - l.size) / 2;
  l.y0 = (h - l.size) / 2;
  if (in.keyBandHeight > 0) l.y0 = std::max(0, std::min(l.y0, room - l.size));
  l.margin = Trunc(20 * s);
  l.left = l.x0 + l.margin;
  l.right = l.x0 + l.size - l.margin;
  l.centreX = l.x0 + l.size / 2;
  l.buttonWidth = Trunc(50 * s);
  l.buttonHeight = std::max(0, in.buttonLineHeight) + 4;
  l.rowHeight = std::max(1, std::max(0, in.listLineHeight) * 5 / 4);
  l.tableTop = l.y0 + Trunc(64 * s);
  // The full-size square keeps a little more table; a half-size one on a
  // wide but short screen keeps the half-size bottom.
  l.tableBottom = l.size == kDesignSize ? l.y0 + 416 : l.y0 + Trunc(402 * s);
  // Two rows of buttons below it stay inside the square (a small square
  // with the fonts' full-size buttons).
  l.tableBottom = std::max(l.tableTop, std::min(l.tableBottom, l.y0 + l.size - 2 * l.buttonHeight));
  for (i32 k = 0; k < kDepotColumnCount; ++k)
    l.columnX[k] = Trunc(s * static_cast<float>(narrow ? kNarrowColumnX[k] : kColumnX[k]) + static_cast<float>(l.x0));

  const i32 count = std::max(0, in.weaponCount);
  const i32 rh = l.rowHeight;
  l.rowsTop = l.tableTop + rh;
  l.noticeY = l.y0 + l.margin + std::max(0, in.titleLineHeight);
  const bool noticeBelow = in.noticeHeight > 0 && l.noticeY + in.noticeHeight > l.tableTop;
  const i32 rowsRoom = l.tableBottom - (noticeBelow ? in.noticeHeight : 0);
  l.visibleRows = std::clamp((rowsRoom - rh - l.tableTop) / rh, 0, count);
  l.rowsBottom = l.rowsTop + rh * l.visibleRows;
  if (noticeBelow) l.noticeY = l.rowsBottom;
  l.firstRow = std::clamp(in.firstRow, 0, std::max(0, count - l.visibleRows));

  const i32 b = l.buttonWidth, bh = l.buttonHeight, top = l.y0 + l.margin, tb = l.tableBottom;
  l.help = MakeRect(l.right - b, top, l.right, top + bh);
  l.toggle = MakeRect(l.right - 2 * b, top, l.right - b, top + bh);
  l.buy = MakeRect(l.centreX, tb, l.centreX + b, tb + bh);
  l.sell = MakeRect(l.centreX + b, tb, l.centreX + 2 * b, tb + bh);
  const i32 autoBuyRight = std::max(l.centreX + Trunc(100 * s),
                                    std::min(l.centreX + std::max(0, in.autoBuyTextWidth) + 4, l.right - 2 * b));
  l.autoBuy = MakeRect(l.centreX, tb + bh, autoBuyRight, tb + 2 * bh);
  l.stats = MakeRect(l.right - 2 * b, tb, l.right, tb + bh);
  l.close = MakeRect(l.right - 2 * b, tb + bh, l.right, tb + 2 * bh);

  l.trackLeft = l.right;
  l.trackRight = l.right + Trunc(10 * s);
  l.thumbLeft = l.right + 1;
  l.thumbRight = l.right + Trunc(9 * s);
  const float track = static_cast<float>(l.rowsBottom - l.rowsTop);
  // With every weapon visible (or none) the thumb fills the track.
  l.thumbHalf = count > l.visibleRows ? track * static_cast<float>(l.visibleRows) / static_cast<float>(count) * 0.5f
                                      : track * 0.5f;
  l.thumbTravel = (static_cast<float>(l.rowsBottom) - l.thumbHalf) - (static_cast<float>(l.rowsTop) + l.thumbHalf);
  l.thumbCentre = static_cast<float>(l.rowsTop) + l.thumbHalf;
  if (count > l.visibleRows)
    l.thumbCentre += static_cast<float>(l.firstRow) / static_cast<float>(count - l.visibleRows) * l.thumbTravel;
  return l;
}

i32 DepotColumnAt(const DepotLayout& layout, i32 set, i32 x) {
  const i32 first = set == 0 ? 0 : kDepotColumnsPerSet;
  for (i32 k = first; k < first + kDepotColumnsPerSet; ++k) {
    const i32 next = k == first + kDepotColumnsPerSet - 1 ? layout.right : layout.columnX[k + 1];
    if (x > layout.columnX[k] && x < next) return k;
  }
  return -1;
}

i32 DepotRowAt(const DepotLayout& layout, i32 y, i32 weaponCount) {
  // Only the rows shown: the formula names the row before the first one in
  // the header, and rows past the last one shown under it.
  if (y < layout.rowsTop || y >= layout.rowsBottom) return -1;
  const i32 row = (y - layout.tableTop) / layout.rowHeight + layout.firstRow - 1;
  return row >= 0 && row < weaponCount ? row : -1;
}

i32 DepotDragFirstRow(const DepotLayout& layout, i32 y, i32 weaponCount) {
  const i32 hidden = weaponCount - layout.visibleRows;
  if (hidden <= 0) return 0;
  const float v = static_cast<float>(y) - (static_cast<float>(layout.rowsTop) + layout.thumbHalf);
  if (v <= 0.0f) return 0;
  if (v >= layout.thumbTravel) return hidden;
  return static_cast<i32>(v / layout.thumbTravel * static_cast<float>(hidden));
}
