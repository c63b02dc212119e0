#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/images/image_catalogue.h"
#include "content/images/keyboard_layout.h"

namespace {

using content::kKeyboardScanLines;

// The on-screen keyboard widget's key search: on the row's scan line, from
// x = 0 in steps of `scale`, every black pixel after at least one step is the
// next key edge; the bitmap's width is the last.
std::vector<int> KeyEdges(const Surface& bitmap, int row, int scale) {
  std::vector<int> edges = {0};
  const int y = kKeyboardScanLines[row] * scale;
  int x = 0;
  while (x < bitmap.width) {
    x += scale;
    while (x < bitmap.width && bitmap.pixels[y * bitmap.width + x] != 0) x += scale;
    edges.push_back(std::min<int>(x, bitmap.width));
  }
  return edges;
}

void Paint(const char* name, Surface& s) {
  content::TextPainter text(BG_FONT_STRIP_DIR, BG_DEJAVU_DIR);
  const content::ResourceEntry* entry = content::FindResource(name);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(content::PaintImage(*content::FindImagePainter(name), text, *entry, s));
}

TEST(KeyboardArt, TheWidgetFindsEveryKeyOfEveryRowOnBothLayers) {
  // Keys per row: the typed ones of each row and the special keys around them.
  const int keysPerRow[5] = {14, 13, 12, 12, 5};
  std::vector<int> lowerEdges[5];
  for (const char* name : {"gui\\lc keyboard.bmp", "gui\\uc keyboard.bmp"}) {
    SCOPED_TRACE(name);
    Surface s;
    Paint(name, s);
    ASSERT_EQ(s.width, 240);
    ASSERT_EQ(s.height, 80);
    for (int row = 0; row < 5; ++row) {
      const std::vector<int> edges = KeyEdges(s, row, 1);
      EXPECT_EQ(static_cast<int>(edges.size()) - 1, keysPerRow[row]) << "row " << row;
      int x = 0;
      for (size_t k = 0; k < content::KeyboardRow(row).size() && k < edges.size(); ++k) {
        EXPECT_EQ(edges[k], x) << "row " << row << " key " << k;
        x += content::KeyboardRow(row)[k].width;
        // Every key is wide enough to hit: at least a fingertip of pixels.
        if (k + 1 < edges.size()) {
          EXPECT_GE(edges[k + 1] - edges[k], 10);
        }
      }
      if (lowerEdges[row].empty()) {
        lowerEdges[row] = edges;
      } else {
        EXPECT_EQ(edges, lowerEdges[row]) << "both layers share one geometry";
      }
    }
  }
}

TEST(KeyboardArt, DoubledForWideScreensTheKeysStayWhereTheyWere) {
  // Wide screens resize the bitmap in place to 480 x 160 and walk every
  // second pixel: the edges must land on the doubled positions.
  Surface s, original;
  Paint("gui\\lc keyboard.bmp", s);
  original.CopyFrom(s);
  ASSERT_TRUE(s.Resize(480, 160, 0, ColorKey));
  for (int row = 0; row < 5; ++row) {
    std::vector<int> small = KeyEdges(original, row, 1);
    for (int& x : small) x *= 2;
    EXPECT_EQ(KeyEdges(s, row, 2), small) << "row " << row;
  }
}

TEST(KeyboardArt, RowLayoutsFillTheWidthAndMatchTheWidgetsCharacterRows) {
  // The widget types, by key number: row 0 keys 1-12, row 1 keys 1-12, row 2
  // keys 1-11, row 3 keys 1-10, row 4 keys 2-4.
  const char* lower[5] = {" 1234567890-=", " qwertyuiop[]", " asdfghjkl;'", " zxcvbnm,./", "  `\\ "};
  const char* upper[5] = {" !@#$%^&*()_+", " QWERTYUIOP{}", " ASDFGHJKL:\"", " ZXCVBNM<>?", "  ~| "};
  const std::pair<int, int> typed[5] = {{1, 12}, {1, 12}, {1, 11}, {1, 10}, {2, 3}};
  for (int row = 0; row < 5; ++row) {
    int width = 0;
    for (const content::KeyCap& key : content::KeyboardRow(row)) width += key.width;
    EXPECT_EQ(width, content::kKeyboardWidth) << "row " << row;
    for (int k = typed[row].first; k <= typed[row].second; ++k) {
      EXPECT_EQ(content::KeyboardRow(row)[k].lower, std::string(1, lower[row][k])) << row << "/" << k;
      EXPECT_EQ(content::KeyboardRow(row)[k].upper, std::string(1, upper[row][k])) << row << "/" << k;
    }
  }
  EXPECT_EQ(content::KeyboardRow(2)[0].lower, "Caps");
  EXPECT_EQ(content::KeyboardRow(0)[13].lower, "Back");
  EXPECT_EQ(content::KeyboardRow(3)[11].lower, "Enter");
  EXPECT_EQ(content::KeyboardRow(4)[4].lower, "space");
}

}  // namespace
