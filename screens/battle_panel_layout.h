// The battle panel's layout: every rectangle of the control band at the
// bottom of the battle screen and of its two pop-ups, from the screen size
// alone. Drawing and hit-testing both read this one record, so a tap always
// lands on what was drawn.
//
// Units: u = 2 on double-size screens (480 pixels wide or more), else 1; a
// cell is 80u x 16u. One row of four cells when the band is one cell high,
// else two rows of three (weapon, power, angle over filler, FIRE, wind).
// A screen wider than its row of cells widens the cells to span it: their
// parts' x positions (X) stretch with them, their heights stay, and the
// pop-ups (slider and dial, 80 x 80 beside cells of 80u) grow by the same
// share as the cells.
// Screens narrower than 240 pixels, and devices driven by keys alone, get
// a text band instead (textBand). On a keys-only device it is drawn only:
// no rectangle is hit. On a narrow stylus screen (textBandTaps) its texts
// are the cells: the weapon's name opens the weapon list, "FIRE" beside it
// fires, "PWR" opens the power slider, "ANGL" the dial, and a column at its
// right end holds the weapons depot's "$" over the menu button.
//
// Every rectangle excludes its right and bottom edges (PointInRect).
#pragma once

#include "engine/base/rect.h"
#include "platform/types.h"

struct BattlePanelLayout {
  static constexpr i32 kPopupGap = 2;     // between a pop-up and the band
  static constexpr i32 kPopupSize = 80;   // slider and dial bitmaps (and their hit areas), unstretched
  static constexpr i32 kCellDesignWidth = 80;  // a cell's width at u = 1: X's unit
  static constexpr i32 kTextStaticInset = 3;

  i32 width = 0;   // the screen
  i32 height = 0;
  i32 band = 0;    // the band's height (the game's panel height)
  bool textBand = false;
  bool textBandTaps = false;  // a text band whose texts open the pop-ups
  bool twoRows = false;
  i32 u = 1;
  i32 cellWidth = 80;   // w: 80u, or wider to span the screen
  i32 popupSize = kPopupSize;  // the slider's and the dial's side
  i32 cellHeight = 16;  // c
  i32 y0 = 0;           // top of the first row

  // The narrow stylus band's own numbers: its "$" and menu column and its
  // FIRE part, and where its two lines of text start.
  static constexpr i32 kBandBuyWidth = 20;
  static constexpr i32 kBandFireWidth = 36;
  static constexpr i32 kBandSecondLine = 16;
  static constexpr i32 kBandAngleX = 88;

  Rect weaponCell;
  Rect powerCell;
  Rect angleCell;   // the whole cell (its bitmap)
  Rect anglePart;   // 0 .. 61u of it: opens the dial
  Rect buyPart;     // 61u .. 80u of it: the weapons depot
  i32 fireX = 0;    // the FIRE cell's top-left
  i32 fireY = 0;
  Rect fireOutline;  // the FIRE button as drawn
  Rect fireHit;      // where a release fires
  Rect menuHit;      // where a release opens the in-game menu
  POINT menuTip{};   // where the menu tip points
  Rect lightA;
  Rect lightB;
  i32 countdownX = 0;  // the countdown line's start; it grows 3u per step
  i32 countdownY = 0;
  // Two rows: the filler under the weapon cell and the wind cell.
  Rect fillerCell;
  Rect windCell;

  // The power slider: its bitmap, the bar (1000 at the top row, 0 at the
  // bottom) and the +/- buttons.
  Rect slider;
  Rect sliderBar;
  Rect sliderPlus;
  Rect sliderMinus;
  // The angle dial: its bitmap, centre, the reset and +/- buttons. A touch
  // between the two radii (exclusive) sets the angle.
  Rect dial;
  POINT dialCentre{};
  Rect dialReset;
  Rect dialPlus;
  Rect dialMinus;
  i32 dialInnerRadius = 21;
  i32 dialOuterRadius = 38;
  // The pivot of the dial's needle lies this far above the needle bitmap
  // (in the needle bitmap's own pixels), drawn at needleScale.
  static constexpr i32 kNeedlePivotAbove = 21;
  float needleScale = 1.0f;

  // A cell's design x (in the units of an 80 px cell) on this band's cells.
  i32 X(i32 design) const { return design * cellWidth / kCellDesignWidth; }
  // A pop-up's design measure (of its 80 px picture) at its size.
  i32 P(i32 design) const { return design * popupSize / kPopupSize; }

  // Caption offsets inside a cell: tx centres on a text cell, ty centres a
  // line of the given height in the cell's height.
  i32 CaptionX() const { return X(40); }
  i32 CaptionY(i32 lineHeight) const { return (cellHeight - lineHeight) / 2; }
};

// The layout for a screen of width x height whose band is bandHeight high.
// keysOnly: the device has no stylus (the text band).
BattlePanelLayout LayoutBattlePanel(i32 width, i32 height, i32 bandHeight, bool doubleSize, bool keysOnly);
