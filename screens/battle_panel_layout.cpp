#include "screens/battle_panel_layout.h"

#include <algorithm>

namespace {

constexpr i32 kSmallestPanelWidth = 240;

Rect At(i32 x, i32 y, i32 left, i32 top, i32 right, i32 bottom) { return Rect{x + left, y + top, x + right, y + bottom}; }

// The pop-ups' parts at their bitmaps' top-left corners.
void PlaceSlider(BattlePanelLayout& l, i32 x, i32 y) {
  const i32 size = BattlePanelLayout::kPopupSize;
  l.slider = Rect{x, y, x + size, y + size};
  l.sliderBar = At(x, y, 41, 1, 79, 79);
  l.sliderPlus = At(x, y, 5, 6, 35, 33);
  l.sliderMinus = At(x, y, 5, 47, 35, 74);
}

void PlaceDial(BattlePanelLayout& l, i32 x, i32 y) {
  const i32 size = BattlePanelLayout::kPopupSize;
  l.dial = Rect{x, y, x + size, y + size};
  l.dialCentre = POINT{x + 40, y + 40};
  l.dialReset = At(x, y, 68, 68, 80, 80);
  l.dialPlus = At(x, y, 19, 19, 60, 40);
  l.dialMinus = At(x, y, 19, 41, 60, 61);
}

// The narrow stylus screen's band: its lines of text are the cells, the
// pop-ups stand above the text that opens them, kept on the screen.
BattlePanelLayout LayoutTapBand(BattlePanelLayout l) {
  using L = BattlePanelLayout;
  const i32 top = l.height - l.band, bottom = l.height;
  const i32 buyLeft = l.width - L::kBandBuyWidth, second = top + L::kBandSecondLine;
  l.textBandTaps = true;
  l.twoRows = false;
  l.y0 = top;
  l.weaponCell = Rect{0, top, buyLeft, second};
  l.powerCell = Rect{0, second, L::kBandAngleX, bottom};
  l.anglePart = Rect{L::kBandAngleX, second, buyLeft, bottom};
  l.angleCell = l.anglePart;
  l.buyPart = Rect{buyLeft, top, l.width, bottom};
  l.fireOutline = l.fireHit = l.menuHit = l.lightA = l.lightB = Rect{};
  l.fireX = l.fireY = l.countdownX = l.countdownY = 0;
  l.menuTip = POINT{};
  const i32 y = top - L::kPopupGap - L::kPopupSize;
  PlaceSlider(l, 0, y);
  PlaceDial(l, std::max(0, std::min(L::kBandAngleX, l.width - L::kPopupSize)), y);
  return l;
}

}  // namespace

BattlePanelLayout LayoutBattlePanel(i32 width, i32 height, i32 bandHeight, bool doubleSize, bool keysOnly) {
  BattlePanelLayout l;
  l.width = width;
  l.height = height;
  l.band = bandHeight;
  l.textBand = keysOnly || width < kSmallestPanelWidth;
  const i32 u = doubleSize ? 2 : 1;
  l.u = u;
  const i32 w = 80 * u;
  const i32 c = 16 * u;
  l.cellWidth = w;
  l.cellHeight = c;
  l.twoRows = bandHeight != c;
  l.y0 = l.twoRows ? height - 2 * c : height - c;

  l.weaponCell = Rect{0, l.y0, w, l.y0 + c};
  l.powerCell = Rect{w, l.y0, 2 * w, l.y0 + c};
  l.angleCell = Rect{2 * w, l.y0, 3 * w, l.y0 + c};
  l.anglePart = Rect{2 * w, l.y0, 2 * w + 61 * u, l.y0 + c};
  l.buyPart = Rect{2 * w + 61 * u, l.y0, 3 * w, l.y0 + c};
  l.fireX = l.twoRows ? w : 3 * w;
  l.fireY = height - c;
  const i32 fx = l.fireX, fy = l.fireY;
  l.fireOutline = At(fx, fy, 7 * u, 3 * u, 42 * u, 13 * u);
  l.fireHit = At(fx, fy, 5 * u, u, 44 * u, 17 * u);
  l.menuHit = At(fx, fy, 46 * u, u, 79 * u, 17 * u);
  l.menuTip = POINT{fx + 70 * u, fy + 8 * u};
  l.lightA = At(fx, fy, 47 * u, 5 * u, 50 * u, 8 * u);
  l.lightB = At(fx, fy, 56 * u, 5 * u, 59 * u, 8 * u);
  l.countdownX = fx + 47 * u;
  l.countdownY = fy + 12 * u;
  if (l.twoRows) {
    l.fillerCell = Rect{0, height - c, w, height};
    l.windCell = Rect{2 * w, height - c, 3 * w, height};
  }

  if (l.textBand && !keysOnly) return LayoutTapBand(l);
  const i32 y = l.y0 - BattlePanelLayout::kPopupGap - BattlePanelLayout::kPopupSize;
  PlaceSlider(l, w, y);
  PlaceDial(l, 2 * w, y);
  return l;
}
