// The weapons depot's layout: one function computes every rectangle of the
// depot from the screen size, the fonts and the list's length, and drawing
// and hit-testing both read it, so a tap lands on what was drawn.
//
// The depot is a square of D x D pixels at scale s = D / 480 of its 480-unit
// design: D = 480 on screens at least 480 on both sides, 240 when either side
// is smaller but the width is at least 240, and the smaller side on narrower
// screens (which are cleared to black first). Column positions are design
// units, so the table always lies inside the square. A key legend's band
// at the bottom keeps the square above it (a narrow screen's square then
// fills the height left), and the buttons under the table never reach
// below the square.
//
// The scroll bar never divides by zero: with every weapon visible the first
// row is 0 and the thumb fills the track.
#pragma once

#include "engine/base/rect.h"
#include "platform/types.h"

constexpr i32 kDepotColumnCount = 10;
constexpr i32 kDepotColumnsPerSet = 5;
// The size of the weapon icons in the rows.
constexpr i32 kDepotIconSize = 12;

struct DepotLayoutInput {
  i32 screenWidth = 0;
  i32 screenHeight = 0;
  i32 listLineHeight = 0;    // the list font's line height
  i32 buttonLineHeight = 0;  // the button font's line height
  i32 weaponCount = 0;       // rows of the table (the enabled weapons)
  i32 firstRow = 0;          // the first row shown, as stored
  // The key legend's band at the bottom of the screen (keys-only devices
  // and narrow screens; 0 for none): the square stays above it.
  i32 keyBandHeight = 0;
  // The title's line height, and the height of the "Auto buy is on" line
  // (0 while automatic buying is off).
  i32 titleLineHeight = 0;
  i32 noticeHeight = 0;
  // The "Auto Buy" caption's width: its button widens up to the Close
  // button when its design width cannot hold it (small squares).
  i32 autoBuyTextWidth = 0;
};

struct DepotLayout {
  i32 size = 0;  // D
  float scale = 0.0f;
  bool clearScreen = false;  // narrow screens: black around the square
  i32 x0 = 0, y0 = 0;
  i32 margin = 0;
  i32 left = 0, right = 0, centreX = 0;
  i32 buttonWidth = 0;  // b
  i32 buttonHeight = 0;
  i32 rowHeight = 0;    // rh, at least 1
  i32 tableTop = 0;     // tt: the header row's top
  i32 tableBottom = 0;  // tb
  i32 rowsTop = 0;      // rt = tt + rh
  i32 rowsBottom = 0;   // rb = rt + rh x visible
  i32 visibleRows = 0;
  // The "Auto buy is on" line's top: under the title where it fits above
  // the table's header row, else below the rows, which then show one row
  // fewer when they must.
  i32 noticeY = 0;
  i32 firstRow = 0;  // the stored first row, held to 0 .. count - visible
  i32 columnX[kDepotColumnCount] = {};
  Rect help, toggle, buy, sell, autoBuy, stats, close;
  // The scroll bar: the track from trackLeft to trackRight over rt..rb, the
  // thumb from thumbLeft to thumbRight, centred on thumbCentre.
  i32 trackLeft = 0, trackRight = 0;
  i32 thumbLeft = 0, thumbRight = 0;
  float thumbHalf = 0.0f;     // th
  float thumbCentre = 0.0f;
  float thumbTravel = 0.0f;   // how far the thumb's centre can move
};

DepotLayout LayOutWeaponsDepot(const DepotLayoutInput& in);

// The column of the set (0: columns 0..4, 1: 5..9) whose header lies under x:
// strictly between its x and the next column's (the last one up to the right
// edge); -1 for none.
i32 DepotColumnAt(const DepotLayout& layout, i32 set, i32 x);

// The table row under y, (y - tt) / rh + first - 1, or -1 outside the rows
// shown and the weapons that exist.
i32 DepotRowAt(const DepotLayout& layout, i32 y, i32 weaponCount);

// The first row a drag of the thumb to y shows.
i32 DepotDragFirstRow(const DepotLayout& layout, i32 y, i32 weaponCount);
