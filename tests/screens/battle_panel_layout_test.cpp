// The control panel's layout on every screen size: rows, cells, the FIRE
// cell's parts and the pop-ups, as drawing and hit-testing share them.
#include "screens/battle_panel_layout.h"
#include "screens/minimap_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The band heights the game's layout gives each width (Layout, 3.101).
i32 BandFor(i32 width) { return width < 320 ? 32 : width < 480 ? 16 : width == 480 ? 64 : 32; }

BattlePanelLayout For(i32 width, i32 height) {
  return LayoutBattlePanel(width, height, BandFor(width), width >= 480, false);
}

TEST(BattlePanelLayout, RowsCellsAndFireCellBySize) {
  const struct {
    i32 width, height;
    bool twoRows;
    i32 cell, y0, fireX, fireY;
  } cases[] = {
      {320, 240, false, 80, 224, 240, 224},  // one row of four cells
      {240, 320, true, 80, 288, 80, 304},    // two rows of three
      {480, 640, true, 160, 576, 160, 608},  // double size, two rows
      {640, 480, false, 160, 448, 480, 448},  // double size, one row
      {800, 600, false, 200, 568, 600, 568},  // wider: the cells span the screen
      {1024, 768, false, 256, 736, 768, 736},
      {300, 200, true, 100, 168, 100, 184},  // an odd size takes its width's band, spanned
  };
  for (const auto& c : cases) {
    const BattlePanelLayout l = For(c.width, c.height);
    const std::string at = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_FALSE(l.textBand) << at;
    EXPECT_EQ(l.twoRows, c.twoRows) << at;
    EXPECT_EQ(l.cellWidth, c.cell) << at;
    EXPECT_EQ(l.y0, c.y0) << at;
    EXPECT_EQ(l.fireX, c.fireX) << at;
    EXPECT_EQ(l.fireY, c.fireY) << at;
    EXPECT_EQ(l.angleCell.left, 2 * c.cell) << at;
    EXPECT_EQ(l.buyPart.left, 2 * c.cell + 61 * c.cell / 80) << at;
    // The band spans the screen: its last cell ends at the right edge.
    EXPECT_EQ((c.twoRows ? 3 : 4) * c.cell, c.width) << at;
    // Everything of the band lies on the screen.
    for (const Rect& r : {l.weaponCell, l.powerCell, l.angleCell, l.fireOutline, l.menuHit}) {
      EXPECT_GE(r.left, 0) << at;
      EXPECT_LE(r.right, c.width) << at;
      EXPECT_GE(r.top, c.height - BandFor(c.width)) << at;
    }
    // The pop-ups stand 2 pixels above the band, at their cells.
    EXPECT_EQ(l.slider.bottom, l.y0 - 2) << at;
    EXPECT_EQ(l.slider.left, c.cell) << at;
    EXPECT_EQ(l.dial.left, 2 * c.cell) << at;
    // The pop-ups grow with the cells beyond 80u: 80 px beside 80u.
    EXPECT_EQ(l.popupSize, 80 * c.cell / (80 * l.u)) << at;
    EXPECT_EQ(l.slider.right - l.slider.left, l.popupSize) << at;
    EXPECT_EQ(l.dial.bottom - l.dial.top, l.popupSize) << at;
    EXPECT_EQ(l.dialCentre.x, 2 * c.cell + l.popupSize / 2) << at;
  }
}

TEST(BattlePanelLayout, FireCellPartsDoubleWithTheScreen) {
  const BattlePanelLayout one = For(320, 240);
  EXPECT_EQ(one.fireOutline.left, 247);
  EXPECT_EQ(one.fireOutline.bottom, 224 + 13);
  EXPECT_EQ(one.fireHit.left, 245);
  EXPECT_EQ(one.menuHit.left, 240 + 46);
  EXPECT_EQ(one.menuHit.right, 240 + 79);
  EXPECT_EQ(one.lightA.left, 240 + 47);
  EXPECT_EQ(one.lightB.right, 240 + 59);
  EXPECT_EQ(one.countdownX, 287);
  EXPECT_EQ(one.countdownY, 236);
  const BattlePanelLayout two = For(640, 480);
  EXPECT_EQ(two.fireOutline.left, 480 + 14);
  EXPECT_EQ(two.fireOutline.top, 448 + 6);
  EXPECT_EQ(two.menuTip.x, 480 + 140);
  EXPECT_EQ(two.lightB.left, 480 + 112);
  // The pop-ups' own numbers never double.
  EXPECT_EQ(two.slider.right - two.slider.left, 80);
  EXPECT_EQ(two.sliderBar.left, 160 + 41);
  EXPECT_EQ(two.dialReset.left, 320 + 68);
}

TEST(BattlePanelLayout, RectanglesLeaveOutTheirRightAndBottomEdges) {
  const BattlePanelLayout l = For(320, 240);
  EXPECT_TRUE(PointInRect(l.weaponCell, POINT{79, 239}));
  EXPECT_FALSE(PointInRect(l.weaponCell, POINT{80, 230}));
  EXPECT_TRUE(PointInRect(l.powerCell, POINT{80, 230}));
  EXPECT_TRUE(PointInRect(l.anglePart, POINT{160 + 60, 230}));
  EXPECT_FALSE(PointInRect(l.anglePart, POINT{160 + 61, 230}));
  EXPECT_TRUE(PointInRect(l.buyPart, POINT{160 + 61, 230}));
  EXPECT_FALSE(PointInRect(l.fireHit, POINT{240 + 44, 230}));
  EXPECT_TRUE(PointInRect(l.menuHit, POINT{240 + 46, 230}));
}

TEST(BattlePanelLayout, NarrowScreensAndKeyDevicesGetTheTextBand) {
  for (const auto& size : std::vector<std::pair<i32, i32>>{{176, 220}, {239, 400}, {1, 1}, {0, 0}, {50, 10}}) {
    const BattlePanelLayout l = LayoutBattlePanel(size.first, size.second, 32, false, false);
    EXPECT_TRUE(l.textBand) << size.first << "x" << size.second;
  }
  EXPECT_TRUE(LayoutBattlePanel(320, 240, 16, false, true).textBand);
  EXPECT_FALSE(LayoutBattlePanel(240, 320, 32, false, false).textBand);
  EXPECT_FALSE(LayoutBattlePanel(320, 240, 16, false, true).textBandTaps) << "keys alone: nothing to tap";
}

// The narrow stylus band: the name's line with FIRE, then PWR up to x 88 and
// ANGL, beside a column at the right end of the "$" over the menu button;
// the pop-ups above the band, on screen.
TEST(BattlePanelLayout, ANarrowStylusBandsTextsAreItsCells) {
  const BattlePanelLayout l = LayoutBattlePanel(176, 220, 32, false, false);
  ASSERT_TRUE(l.textBandTaps);
  const struct {
    const Rect* rect;
    Rect expected;
  } cases[] = {
      {&l.weaponCell, {0, 188, 120, 204}}, {&l.fireHit, {120, 188, 156, 204}}, {&l.buyPart, {156, 188, 176, 204}},
      {&l.powerCell, {0, 204, 88, 220}},   {&l.anglePart, {88, 204, 156, 220}}, {&l.menuHit, {156, 204, 176, 220}},
      {&l.slider, {0, 106, 80, 186}},      {&l.dial, {88, 106, 168, 186}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.rect->left, c.expected.left);
    EXPECT_EQ(c.rect->top, c.expected.top);
    EXPECT_EQ(c.rect->right, c.expected.right);
    EXPECT_EQ(c.rect->bottom, c.expected.bottom);
  }
  EXPECT_EQ(l.dialCentre.x, 128);
  EXPECT_EQ(l.y0, 188) << "the weapon list ends at the band";
  // A band narrower than the dial keeps it on the screen.
  const BattlePanelLayout thin = LayoutBattlePanel(120, 200, 32, false, false);
  EXPECT_EQ(thin.dial.left, 40);
  EXPECT_EQ(thin.dial.right, 120);
}

}  // namespace

namespace {

TEST(MinimapLayout, SizeAndScalesByScreenWidthAndNoneForANarrowLand) {
  const struct {
    i32 width;
    bool doubleSize;
    i32 left, mapWidth, mapHeight;
  } cases[] = {
      {176, false, 2, 80, 24}, {240, false, 3, 101, 29}, {320, false, 3, 141, 29},
      {321, false, 4, 141, 48}, {480, true, 4, 221, 64}, {640, true, 4, 301, 64},
  };
  for (const auto& c : cases) {
    const MinimapLayout m = LayOutMinimap(c.width, c.doubleSize, 3 * c.width, 200, static_cast<float>(c.width));
    ASSERT_TRUE(m.shown) << c.width;
    EXPECT_EQ(m.left, c.left) << c.width;
    EXPECT_EQ(m.top, c.left) << c.width;
    EXPECT_EQ(m.width, c.mapWidth) << c.width;
    EXPECT_EQ(m.height, c.mapHeight) << c.width;
    // A third of the land is on the screen, starting a third of the way in.
    EXPECT_NEAR(m.viewWidth, c.mapWidth / 3, 1) << c.width;
    EXPECT_NEAR(m.viewX, c.mapWidth / 3, 1) << c.width;
  }
  EXPECT_FALSE(LayOutMinimap(320, false, 320, 200, 0.0f).shown);
}

TEST(MinimapLayout, TinyScreensKeepEveryDivisorAboveZero) {
  for (i32 width : {1, 2, 16, 37, 38}) {
    const MinimapLayout m = LayOutMinimap(width, false, 1000, 0, 0.0f);
    ASSERT_TRUE(m.shown);
    EXPECT_GE(m.width, 1) << width;
    EXPECT_GT(m.scaleX, 0.0f) << width;
    EXPECT_GT(m.scaleY, 0.0f) << width;
  }
}

}  // namespace
