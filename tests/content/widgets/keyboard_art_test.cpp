// Checks of the keyboard pictures' geometry and of the generator's own
// check, which stops the build when a picture would type the wrong keys.
#include "content/widgets/keyboard_art.h"

#include <gtest/gtest.h>

#include <string>

#include "content/fonts/strip_loader.h"
#include "content/widgets/keyboard_layout.h"
#include "engine/widgets/on_screen_keyboard.h"

namespace content {
namespace {

// For each row, CellLeft(r, r.count) is the left edge one past the last cell, so the cell widths
// plus separators must add up to exactly kKeyboardPictureWidth. The row's scan line and its hitY
// must both fall on the key face, between faceTop and faceBottom. hitY must also lie inside the
// row's touch band: for row 2 that band starts at 2 * kKeyboardRowHeight and spans
// kKeyboardRowHeight lines.
TEST(KeyboardLayout, RowsFillThePictureAndCoverTheirScanLines) {
  for (int row = 0; row < kKeyboardRowCount; ++row) {
    const KeyboardRowLayout& r = kKeyboardLayout[row];
    const int scan = kKeyboardScanLines[row];
    const int hitTop = row * kKeyboardRowHeight;
    EXPECT_EQ(CellLeft(r, r.count), kKeyboardPictureWidth) << "row " << row << ": the last separator is the frame";
    EXPECT_TRUE(scan >= r.faceTop && scan <= r.faceBottom) << "row " << row;
    EXPECT_TRUE(r.hitY >= r.faceTop && r.hitY <= r.faceBottom) << "row " << row;
    EXPECT_TRUE(r.hitY >= hitTop && r.hitY < hitTop + kKeyboardRowHeight) << "row " << row;
    if (row > 0) {
      EXPECT_EQ(r.faceTop, kKeyboardLayout[row - 1].faceBottom + 2) << "one black line between rows";
    }
  }
  EXPECT_EQ(kKeyboardLayout[0].faceTop, 1);
  EXPECT_EQ(kKeyboardLayout[kKeyboardRowCount - 1].faceBottom, kKeyboardPictureHeight - 2);
}

class KeyboardArtTest : public ::testing::Test {
 protected:
  // Both layers are drawn with the same font, and the flag picks the layer (false gives lower,
  // true gives upper). If the font strip fails to load, the ASSERT stops SetUp before anything is
  // drawn.
  void SetUp() override {
    ASSERT_TRUE(LoadFontStripFile(std::string(BG_FONT_STRIP_DIR) + "/UPF Silkscreen ReMix 8.bmp", font));
    font.SetCharSpacing(1);
    DrawKeyboard(lower, font, false);
    DrawKeyboard(upper, font, true);
  }
  BitmapFont font;
  Surface lower, upper;
};

TEST_F(KeyboardArtTest, BothPicturesPassTheWidgetCheck) {
  std::string error;
  EXPECT_TRUE(CheckKeyboard(lower, false, error)) << error;
  EXPECT_TRUE(CheckKeyboard(upper, true, error)) << error;
}

// Each case copies the lower picture, changes one pixel and expects the given CheckKeyboard
// result. qLeft is the left edge of cell 1 in row 1, and separator is the first column past that
// cell's width. The last case shows that black five lines below the scan line still passes the
// check.
TEST_F(KeyboardArtTest, TheCheckCatchesPicturesThatWouldMistype) {
  const KeyboardRowLayout& row1 = kKeyboardLayout[1];
  const int scan = kKeyboardScanLines[1];
  const int qLeft = CellLeft(row1, 1);
  const int separator = qLeft + row1.cells[1].width;
  const struct {
    const char* name;
    int x, y;
    u16 color;
    bool passes;
  } cases[] = {
      {"black inside a key on its scan line", qLeft + 5, scan, 0x0000, false},
      {"a separator filled in", separator, scan, 0xFFFF, false},
      {"a separator two pixels wide", separator + 1, scan, 0x0000, false},
      {"the frame opened", 0, kKeyboardScanLines[3], 0x1111, false},
      {"black inside a key off the scan lines", qLeft + 5, scan + 5, 0x0000, true},
  };
  for (const auto& c : cases) {
    Surface picture;
    picture.CopyFrom(lower);
    picture.PutPixel(c.x, c.y, c.color);
    std::string error;
    EXPECT_EQ(CheckKeyboard(picture, false, error), c.passes) << c.name << ": " << error;
  }
  // A freshly created 200 x 80 surface, with nothing drawn on it, must also be refused.
  Surface small;
  small.Create(200, 80);
  std::string error;
  EXPECT_FALSE(CheckKeyboard(small, false, error));
}

// Every cell face is compared pixel by pixel between the two layers. A cell must differ exactly
// when it is the Caps cell, or a Char cell whose KeyboardRows entry differs between index 0 and
// index 1.
TEST_F(KeyboardArtTest, TheLayersDifferOnlyInTheirLegendsAndTheCapsLamp) {
  ASSERT_EQ(lower.width, upper.width);
  int differing = 0;
  for (int row = 0; row < kKeyboardRowCount; ++row) {
    const KeyboardRowLayout& r = kKeyboardLayout[row];
    for (int i = 0; i < r.count; ++i) {
      const int left = CellLeft(r, i);
      bool same = true;
      for (int y = r.faceTop; y <= r.faceBottom; ++y)
        for (int x = left; x < left + r.cells[i].width; ++x) same = same && lower.GetPixel(x, y) == upper.GetPixel(x, y);
      const bool changes = r.cells[i].kind == KeyCell::Caps ||
                           (r.cells[i].kind == KeyCell::Char && KeyboardRows[0][row][i] != KeyboardRows[1][row][i]);
      EXPECT_EQ(!same, changes) << "row " << row << " cell " << i;
      differing += !same;
    }
  }
  // The sum is 48 cells. Adding or removing a key whose look changes between the layers means
  // updating this count.
  EXPECT_EQ(differing, 12 + 12 + 12 + 10 + 2);
}

}  // namespace
}  // namespace content
