// The weapons depot's layout on every screen size: the square and its scale,
// the table, the rows that fit, the columns inside the square, the buttons,
// and the scroll bar's thumb and drag, including a list that fits whole.
#include "screens/weapons_depot_layout.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// A list font 12 pixels high (rows of 15) and a button font 10 high.
DepotLayout Lay(i32 w, i32 h, i32 count, i32 first = 0) {
  DepotLayoutInput in;
  in.screenWidth = w;
  in.screenHeight = h;
  in.listLineHeight = 12;
  in.buttonLineHeight = 10;
  in.weaponCount = count;
  in.firstRow = first;
  return LayOutWeaponsDepot(in);
}

TEST(DepotLayout, TheSquareFitsEveryScreen) {
  struct Case {
    i32 w, h;
    i32 size;
    float scale;
    bool clear;
    i32 x0, y0, left, right, tableTop, tableBottom, visible;
  };
  const Case cases[] = {
      {240, 320, 240, 0.5f, false, 0, 40, 10, 230, 72, 241, 10},
      {320, 240, 240, 0.5f, false, 40, 0, 50, 270, 32, 201, 10},
      {480, 640, 480, 1.0f, false, 0, 80, 20, 460, 144, 496, 22},
      {640, 480, 480, 1.0f, false, 80, 0, 100, 540, 64, 416, 22},
      // Narrow: the square is the smaller side, its scale the square's.
      {176, 220, 176, 176.0f / 480.0f, true, 0, 22, 7, 169, 45, 169, 7},
      // Wide but short: the half-size square keeps its own table bottom.
      {640, 240, 240, 0.5f, false, 200, 0, 210, 430, 32, 201, 10},
      {1024, 768, 480, 1.0f, false, 272, 144, 292, 732, 208, 560, 22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const DepotLayout l = Lay(c.w, c.h, 40);
    EXPECT_EQ(l.size, c.size);
    EXPECT_FLOAT_EQ(l.scale, c.scale);
    EXPECT_EQ(l.clearScreen, c.clear);
    EXPECT_EQ(l.x0, c.x0);
    EXPECT_EQ(l.y0, c.y0);
    EXPECT_EQ(l.left, c.left);
    EXPECT_EQ(l.right, c.right);
    EXPECT_EQ(l.tableTop, c.tableTop);
    EXPECT_EQ(l.tableBottom, c.tableBottom);
    EXPECT_EQ(l.visibleRows, c.visible);
    EXPECT_EQ(l.rowsTop, c.tableTop + 15);
    EXPECT_EQ(l.rowsBottom, l.rowsTop + 15 * c.visible);
    // Everything the depot draws lies inside its square.
    EXPECT_LE(l.rowsBottom, l.tableBottom);
    EXPECT_LE(l.tableBottom, l.y0 + l.size);
    for (i32 k = 0; k < kDepotColumnCount; ++k) {
      EXPECT_GE(l.columnX[k], l.x0) << "column " << k;
      EXPECT_LT(l.columnX[k], l.right) << "column " << k;
    }
    EXPECT_LE(l.trackRight, l.x0 + l.size);
    EXPECT_LE(l.close.right, l.x0 + l.size);
  }
}

TEST(DepotLayout, ColumnsAndButtonsFollowTheScale) {
  const DepotLayout l = Lay(240, 320, 40);
  const i32 want[kDepotColumnCount] = {12, 39, 110, 160, 200, 12, 39, 110, 160, 210};
  for (i32 k = 0; k < kDepotColumnCount; ++k) EXPECT_EQ(l.columnX[k], want[k]) << "column " << k;
  const DepotLayout narrow = Lay(176, 220, 40);
  EXPECT_EQ(narrow.columnX[0], 8) << "the narrow screens' own first columns";
  EXPECT_EQ(narrow.columnX[1], 30);
  EXPECT_EQ(narrow.columnX[5], 8);

  // b = 25, h = 14: "?" and the toggle at the top right, Buy and Sell from
  // the centre below the table, Stats and Close at the right.
  EXPECT_EQ(l.buttonHeight, 14);
  struct Button {
    const char* name;
    Rect rect;
    i32 left, top, right, bottom;
  };
  const Button buttons[] = {
      {"?", l.help, 205, 50, 230, 64},        {"toggle", l.toggle, 180, 50, 205, 64},
      {"Buy", l.buy, 120, 241, 145, 255},     {"Sell", l.sell, 145, 241, 170, 255},
      {"Auto Buy", l.autoBuy, 120, 255, 170, 269}, {"Stats", l.stats, 180, 241, 230, 255},
      {"Close", l.close, 180, 255, 230, 269},
  };
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.name);
    EXPECT_EQ(b.rect.left, b.left);
    EXPECT_EQ(b.rect.top, b.top);
    EXPECT_EQ(b.rect.right, b.right);
    EXPECT_EQ(b.rect.bottom, b.bottom);
  }
}

TEST(DepotLayout, HeadersAndRowsUnderThePointer) {
  const DepotLayout l = Lay(240, 320, 40, 5);
  struct Case {
    i32 set, x, want;
  };
  const Case columns[] = {
      {0, 12, -1}, {0, 13, 0}, {0, 39, -1}, {0, 40, 1}, {0, 229, 4}, {0, 230, -1},
      {1, 13, 5},  {1, 209, 8}, {1, 211, 9}, {1, 5, -1},
  };
  for (const Case& c : columns) EXPECT_EQ(DepotColumnAt(l, c.set, c.x), c.want) << "set " << c.set << " x " << c.x;

  EXPECT_EQ(DepotRowAt(l, l.rowsTop + 1, 40), 5) << "the first row shown";
  EXPECT_EQ(DepotRowAt(l, l.rowsTop + 15 * 3 + 14, 40), 8);
  EXPECT_EQ(DepotRowAt(l, l.tableTop + 2, 40), -1) << "the header row";
  EXPECT_EQ(DepotRowAt(l, l.rowsTop + 1, 5), -1) << "past the list";
}

TEST(DepotLayout, TheThumbAndItsDragReachBothEnds) {
  // 40 weapons, 10 rows over 150 pixels: the thumb is 37.5 high and travels 112.5.
  const DepotLayout top = Lay(240, 320, 40, 0);
  EXPECT_FLOAT_EQ(top.thumbHalf, 18.75f);
  EXPECT_FLOAT_EQ(top.thumbTravel, 112.5f);
  EXPECT_FLOAT_EQ(top.thumbCentre, 87.0f + 18.75f);
  const DepotLayout bottom = Lay(240, 320, 40, 30);
  EXPECT_FLOAT_EQ(bottom.thumbCentre, 237.0f - 18.75f);
  EXPECT_EQ(Lay(240, 320, 40, 99).firstRow, 30) << "the stored row is held to the last page";
  EXPECT_EQ(Lay(240, 320, 40, -3).firstRow, 0);

  struct Case {
    i32 y, want;
  };
  const Case drags[] = {{88, 0}, {105, 0}, {162, 15}, {218, 29}, {219, 30}, {236, 30}};
  for (const Case& c : drags) EXPECT_EQ(DepotDragFirstRow(top, c.y, 40), c.want) << "y " << c.y;

  // Every weapon visible: nothing to scroll, and no division by zero.
  for (i32 count : {10, 3, 0}) {
    SCOPED_TRACE(count);
    const DepotLayout whole = Lay(240, 320, count, 4);
    EXPECT_EQ(whole.visibleRows, count);
    EXPECT_EQ(whole.firstRow, 0);
    EXPECT_FLOAT_EQ(whole.thumbHalf, 7.5f * static_cast<float>(count));
    EXPECT_FLOAT_EQ(whole.thumbTravel, 0.0f);
    EXPECT_FLOAT_EQ(whole.thumbCentre, static_cast<float>(whole.rowsTop) + whole.thumbHalf);
    for (i32 y : {whole.rowsTop, whole.rowsTop + 5, whole.rowsBottom}) EXPECT_EQ(DepotDragFirstRow(whole, y, count), 0);
  }
}

TEST(DepotLayout, FontsWithoutHeightStillLayOutRows) {
  DepotLayoutInput in;
  in.screenWidth = 240;
  in.screenHeight = 320;
  in.weaponCount = 1000;
  const DepotLayout l = LayOutWeaponsDepot(in);
  EXPECT_EQ(l.rowHeight, 1);
  EXPECT_LE(l.rowsBottom, l.tableBottom);
  EXPECT_GE(DepotDragFirstRow(l, l.rowsBottom - 1, 1000), 0);
}

}  // namespace

namespace {

// A narrow screen's key legend takes the panel's band: the square fills the
// height above it, and the two rows of buttons below the table stay inside
// the square however high the button font makes them.
TEST(DepotLayout, TheSquareAndItsButtonsStayAboveTheKeyBand) {
  const struct {
    i32 w, h, band, buttonLine;
    i32 size, y0, tableBottom;
  } cases[] = {
      {176, 220, 32, 10, 176, 12, 159},  // the design's table bottom, 12 + 147
      {176, 220, 32, 16, 176, 12, 148},  // buttons of 20: 12 + 176 - 40
      {176, 180, 32, 10, 148, 0, 120},   // the square shrinks to the height left
      {240, 320, 32, 10, 240, 40, 241},  // a 240 square clears the band anyway
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " buttons " + std::to_string(c.buttonLine));
    DepotLayoutInput in;
    in.screenWidth = c.w;
    in.screenHeight = c.h;
    in.listLineHeight = 12;
    in.buttonLineHeight = c.buttonLine;
    in.weaponCount = 40;
    in.keyBandHeight = c.band;
    const DepotLayout l = LayOutWeaponsDepot(in);
    EXPECT_EQ(l.size, c.size);
    EXPECT_EQ(l.y0, c.y0);
    EXPECT_EQ(l.tableBottom, c.tableBottom);
    EXPECT_LE(l.y0 + l.size, c.h - c.band);
    EXPECT_LE(l.close.bottom, l.y0 + l.size);
    EXPECT_LE(l.autoBuy.bottom, l.y0 + l.size);
    EXPECT_LE(l.rowsBottom, l.tableBottom);
  }
}

// "Auto buy is on" stands under the title where the header row leaves it
// room, else below the rows (a row fewer when they would reach it); "Auto
// Buy" widens towards Close only when its caption needs it.
TEST(DepotLayout, TheAutoBuyNoticeAndButtonFindRoom) {
  DepotLayoutInput in;
  in.screenWidth = 640;
  in.screenHeight = 480;
  in.listLineHeight = 12;
  in.buttonLineHeight = 10;
  in.weaponCount = 40;
  in.titleLineHeight = 20;
  in.noticeHeight = 10;
  DepotLayout l = LayOutWeaponsDepot(in);
  EXPECT_EQ(l.noticeY, 0 + 20 + 20) << "under the title: 40 + 10 is above the header row at 64";
  EXPECT_EQ(l.visibleRows, 22);

  in.screenWidth = 320;
  in.screenHeight = 240;
  in.titleLineHeight = 20;  // 10 + 20 + 10 reaches past the header row at 32
  l = LayOutWeaponsDepot(in);
  EXPECT_EQ(l.visibleRows, 9) << "(201 - 10 - 15 - 32) / 15, where there were 10";
  EXPECT_EQ(l.noticeY, l.rowsBottom);
  EXPECT_LE(l.noticeY + 10, l.tableBottom);
  in.noticeHeight = 20;
  EXPECT_EQ(LayOutWeaponsDepot(in).visibleRows, 8) << "a taller notice takes another row";

  in.autoBuyTextWidth = 20;
  l = LayOutWeaponsDepot(in);
  EXPECT_EQ(l.autoBuy.right - l.autoBuy.left, 50) << "the design's width, 100 x 0.5";
  in.autoBuyTextWidth = 54;
  l = LayOutWeaponsDepot(in);
  EXPECT_EQ(l.autoBuy.right, l.centreX + 58) << "the caption and 2 pixels each side";
  in.autoBuyTextWidth = 200;
  l = LayOutWeaponsDepot(in);
  EXPECT_EQ(l.autoBuy.right, l.close.left) << "never into Close";
}

}  // namespace
