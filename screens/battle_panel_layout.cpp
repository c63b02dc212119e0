#include "screens/battle_panel_layout.h"

#include <algorithm>

namespace {

constexpr i32 kSmallestPanelWidth = 240;

Rect At(i32 x, i32 y, i32 left, i32 top, i32 right, i32 bottom) { return Rect{x + left, y + top, x + right, y + bottom}; }

// The pop-ups' parts at their bitmaps' top-left corners.
void PlaceSlider(BattlePanelLayout& l, i32 x, i32 y) {
  const i32 size = l.popupSize;
  l.slider = Rect{x, y, x + size, y + size};
  l.sliderBar = At(x, y, l.P(41), l.P(1), l.P(79), l.P(79));
  l.sliderPlus = At(x, y, l.P(5), l.P(6), l.P(35), l.P(33));
  l.sliderMinus = At(x, y, l.P(5), l.P(47), l.P(35), l.P(74));
}

void PlaceDial(BattlePanelLayout& l, i32 x, i32 y) {
  const i32 size = l.popupSize;
  l.dial = Rect{x, y, x + size, y + size};
  l.dialCentre = POINT{x + l.P(40), y + l.P(40)};
  l.dialReset = At(x, y, l.P(68), l.P(68), size, size);
  l.dialPlus = At(x, y, l.P(19), l.P(19), l.P(60), l.P(40));
  l.dialMinus = At(x, y, l.P(19), l.P(41), l.P(60), l.P(61));
  l.dialInnerRadius = l.P(21);
  l.dialOuterRadius = l.P(38);
}

// The narrow stylus screen's band: its lines of text are the cells (the
// weapon's name and FIRE over PWR and ANGL), a column at the right end holds
// the depot's "$" over the menu; the pop-ups stand above the text that opens
// them, kept on the screen.
BattlePanelLayout LayoutTapBand(BattlePanelLayout l) {
  using L = BattlePanelLayout;
  const i32 top = l.height - l.band, bottom = l.height;
  const i32 buyLeft = l.width - L::kBandBuyWidth, second = top + L::kBandSecondLine;
  const i32 fireLeft = std::max(0, buyLeft - L::kBandFireWidth);
  l.textBandTaps = true;
  l.twoRows = false;
  l.y0 = top;
  l.weaponCell = Rect{0, top, fireLeft, second};
  l.powerCell = Rect{0, second, L::kBandAngleX, bottom};
  l.anglePart = Rect{L::kBandAngleX, second, buyLeft, bottom};
  l.angleCell = l.anglePart;
  l.buyPart = Rect{buyLeft, top, l.width, second};
  l.fireOutline = l.fireHit = Rect{fireLeft, top, buyLeft, second};
  l.menuHit = Rect{buyLeft, second, l.width, bottom};
  l.lightA = l.lightB = Rect{};
  l.fireX = fireLeft;
  l.fireY = top;
  l.countdownX = l.countdownY = 0;
  l.menuTip = POINT{(l.menuHit.left + l.menuHit.right) / 2, (l.menuHit.top + l.menuHit.bottom) / 2};
  l.popupSize = L::kPopupSize;
  l.needleScale = 1.0f;
  const i32 y = top - L::kPopupGap - l.popupSize;
  PlaceSlider(l, 0, y);
  PlaceDial(l, std::max(0, std::min(L::kBandAngleX, l.width - l.popupSize)), y);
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
  const i32 c = 16 * u;
  l.cellHeight = c;
  l.twoRows = bandHeight != c;
  // The cells span the screen: wider than 80u on a screen wider than them.
  const i32 cellsInRow = l.twoRows ? 3 : 4;
  const i32 w = std::max(80 * u, width / cellsInRow);
  l.cellWidth = w;
  l.popupSize = BattlePanelLayout::kPopupSize * w / (80 * u);
  l.needleScale = static_cast<float>(l.popupSize) / static_cast<float>(BattlePanelLayout::kPopupSize);
  l.y0 = l.twoRows ? height - 2 * c : height - c;

  l.weaponCell = Rect{0, l.y0, w, l.y0 + c};
  l.powerCell = Rect{w, l.y0, 2 * w, l.y0 + c};
  l.angleCell = Rect{2 * w, l.y0, 3 * w, l.y0 + c};
  l.anglePart = Rect{2 * w, l.y0, 2 * w + l.X(61), l.y0 + c};
  l.buyPart = Rect{2 * w + l.X(61), l.y0, 3 * w, l.y0 + c};
  l.fireX = l.twoRows ? w : 3 * w;
  l.fireY = height - c;
  const i32 fx = l.fireX, fy = l.fireY;
  l.fireOutline = At(fx, fy, l.X(7), 3 * u, l.X(42), 13 * u);
  // The hit rectangles reach a pixel below their cell: no lower than the
  // screen's edge.
  l.fireHit = At(fx, fy, l.X(5), u, l.X(44), 17 * u);
  l.menuHit = At(fx, fy, l.X(46), u, l.X(79), 17 * u);
  l.fireHit.bottom = std::min(l.fireHit.bottom, height);
  l.menuHit.bottom = std::min(l.menuHit.bottom, height);
  l.menuTip = POINT{fx + l.X(70), fy + 8 * u};
  l.lightA = At(fx, fy, l.X(47), 5 * u, l.X(50), 8 * u);
  l.lightB = At(fx, fy, l.X(56), 5 * u, l.X(59), 8 * u);
  l.countdownX = fx + l.X(47);
  l.countdownY = fy + 12 * u;
  if (l.twoRows) {
    l.fillerCell = Rect{0, height - c, w, height};
    l.windCell = Rect{2 * w, height - c, 3 * w, height};
  }

  if (l.textBand && !keysOnly) return LayoutTapBand(l);
  const i32 y = l.y0 - BattlePanelLayout::kPopupGap - l.popupSize;
  PlaceSlider(l, w, y);
  PlaceDial(l, 2 * w, y);
  return l;
}
