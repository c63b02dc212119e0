// Checks of the popup skin against the rules the popup widget draws it by.
#include "content/widgets/popup_skin_art.h"

#include <gtest/gtest.h>

#include "engine/widgets/nine_slice.h"

namespace content {
namespace {

class PopupSkinArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DrawDialogSkin(dialog);
    DrawButtonSkin(button);
    DrawTail(up, true);
    DrawTail(down, false);
  }
  Surface dialog, button, up, down;
};

TEST_F(PopupSkinArtTest, SheetsAreTransparentOutsideAndSolidInside) {
  ASSERT_EQ(dialog.width, 30);
  ASSERT_EQ(dialog.height, 30);
  ASSERT_EQ(button.width, 18);
  ASSERT_EQ(button.height, 18);
  for (const Surface* s : {&dialog, &button}) {
    const int n = s->width;
    for (int corner : {0, n - 1}) {
      EXPECT_EQ(s->GetPixel(corner, 0), 0) << "rounded corners are keyed out";
      EXPECT_EQ(s->GetPixel(corner, n - 1), 0);
    }
    // The edge and centre pieces repeat across every box: no holes in them.
    for (int y = 0; y < n; ++y)
      for (int x = n / 3; x < 2 * n / 3; ++x) {
        EXPECT_NE(s->GetPixel(x, y), 0) << n << ": " << x << "," << y;
        EXPECT_NE(s->GetPixel(y, x), 0) << n << ": " << y << "," << x;
      }
  }
}

TEST_F(PopupSkinArtTest, TailsContinueTheEdgeTheyReplace) {
  ASSERT_EQ(up.width, dialog.width / 3);
  ASSERT_EQ(up.height, 20);
  ASSERT_EQ(down.width, 10);
  ASSERT_EQ(down.height, 20);
  // The outer columns join the neighbouring edge copies seamlessly.
  for (int y = 0; y < 10; ++y)
    for (int x : {0, 9}) {
      EXPECT_EQ(up.GetPixel(x, 10 + y), dialog.GetPixel(10 + x, y)) << x << "," << y;
      EXPECT_EQ(down.GetPixel(x, y), dialog.GetPixel(10 + x, 20 + y)) << x << "," << y;
    }
  // The pointers narrow to a tip, with transparent sides.
  EXPECT_EQ(up.GetPixel(0, 0), 0);
  EXPECT_EQ(up.GetPixel(9, 0), 0);
  EXPECT_NE(up.GetPixel(4, 1), 0);
  EXPECT_EQ(down.GetPixel(0, 19), 0);
  EXPECT_NE(down.GetPixel(5, 18), 0);
  // Where the pointer joins, the edge opens into the inside.
  EXPECT_EQ(up.GetPixel(5, 11), dialog.GetPixel(15, 15));
  EXPECT_EQ(down.GetPixel(5, 8), dialog.GetPixel(15, 15));
}

TEST_F(PopupSkinArtTest, ABubbleDrawnFromTheSheetsHasNoHoles) {
  Surface target;
  target.Create(140, 100);
  const u16 back = 0x1082;
  target.Fill(back);
  // A box 95 x 47 whose anchor lies above it: the up tail on the top edge.
  DrawNineSlice(&target, &dialog, &up, &down, 20, 30, 115, 77, 60, 5, 255, 0, true, 0, 0);
  for (int y = 30 + 4; y < 77 - 4; ++y)
    for (int x = 20; x < 115; ++x) EXPECT_NE(target.GetPixel(x, y), back) << x << "," << y;
  for (int y = 30; y < 77; ++y)
    for (int x = 20 + 4; x < 115 - 4; ++x) EXPECT_NE(target.GetPixel(x, y), back) << x << "," << y;
  EXPECT_NE(target.GetPixel(64, 22), back) << "the pointer";
  EXPECT_EQ(target.GetPixel(60, 20), back) << "beside its tip";
}

}  // namespace
}  // namespace content
