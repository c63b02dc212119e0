/*
 * Tests for the on-screen keyboard. HitTest maps a tap to a character code, or -1, by scanning the
 * given picture for black separator columns on the tapped row and numbering the keys between them.
 * The lower- or upper-case character is chosen by m_shift, which the Caps key toggles. The fixture
 * loads the generated BMP pictures from WIDGET_ART_DIR, places them at the bottom of a 240 x 320
 * screen, and computes taps from the content layout table. Separate tests drive KeyboardKeyAt and
 * the widget with synthetic pictures built by BuildKeys.
 */
#include "engine/widgets/on_screen_keyboard.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/widgets/keyboard_layout.h"
#include "engine/graphics/image_codecs.h"
#include "engine/graphics/surface.h"

namespace {

using content::CellLeft;
using content::kKeyboardLayout;

// Reads the whole file. A missing or empty file, or a nonzero result from DecodeBmp, gives false,
// and then SetUp's assertions stop the test.
bool LoadPicture(const std::string& name, Surface& out) {
  std::ifstream in(std::string(WIDGET_ART_DIR) + "/gui/" + name, std::ios::binary);
  const std::vector<u8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  u16* pixels = nullptr;
  i32 w = 0, h = 0;
  if (bytes.empty() || DecodeBmp(bytes.data(), static_cast<u32>(bytes.size()), &pixels, &w, &h) != 0) return false;
  out.AttachPixels(pixels, w, h, true);
  return true;
}

// The generated pictures, placed at the bottom of a 240 x 320 screen.
class GeneratedKeyboardTest : public ::testing::Test {
 protected:
  // The screen height of 320 minus the picture height of 80 gives a top of 240.
  static constexpr i32 kTop = 240;
  void SetUp() override {
    ASSERT_TRUE(LoadPicture("lc keyboard.bmp", lower));
    ASSERT_TRUE(LoadPicture("uc keyboard.bmp", upper));
    ASSERT_EQ(lower.width, 240);
    ASSERT_EQ(lower.height, 80);
    keyboard.SetPlacement(0, kTop, 240, 80);
  }
  // A tap in the middle of cell `index` of `row`, on the layer given.
  i32 Tap(const Surface& picture, int row, int index, bool shifted, i32 scale = 1) {
    const content::KeyboardRowLayout& r = kKeyboardLayout[row];
    const i32 x = CellLeft(r, index) + r.cells[index].width / 2;
    keyboard.m_shift = shifted ? 1 : 0;
    return keyboard.HitTest(x * scale, kTop + r.hitY * scale, &picture, scale);
  }

  Surface lower, upper;
  OnScreenKeyboard keyboard;
};

struct KeyCase {
  int row, index;
  i32 lower, upper;
};
// A result of -1 marks a cell that types nothing. The codes 8 and 13 are the ASCII backspace and
// carriage return, and the space bar types ' ' on both layers.
const KeyCase kKeys[] = {
    {0, 0, -1, -1},    {0, 1, '1', '!'},  {0, 10, '0', ')'},  {0, 12, '=', '+'},  {0, 13, 8, 8},
    {1, 0, -1, -1},    {1, 1, 'q', 'Q'},  {1, 12, ']', '}'},  {1, 13, -1, -1},    {2, 1, 'a', 'A'},
    {2, 10, ';', ':'}, {2, 11, '\'', '"'}, {2, 12, -1, -1},   {3, 0, -1, -1},     {3, 1, 'z', 'Z'},
    {3, 10, '/', '?'}, {3, 11, 13, 13},   {4, 0, -1, -1},     {4, 1, -1, -1},     {4, 2, '`', '~'},
    {4, 3, '\\', '|'}, {4, 4, ' ', ' '},  {4, 5, -1, -1},
};

// Each key is checked through both pictures with shift off and on, and expects the same characters
// from either. The character therefore follows m_shift, with the picture only marking where the
// keys are.
TEST_F(GeneratedKeyboardTest, EveryKeyTypesItsCharacterOnBothLayers) {
  for (const KeyCase& k : kKeys) {
    for (const Surface* picture : {&lower, &upper}) {
      EXPECT_EQ(Tap(*picture, k.row, k.index, false), k.lower) << "row " << k.row << " key " << k.index;
      EXPECT_EQ(Tap(*picture, k.row, k.index, true), k.upper) << "row " << k.row << " key " << k.index;
    }
  }
}

// Flag 0 asks for the default resampling and ResizeNearest for plain pixel doubling. Taps at
// doubled coordinates with scale 2 must find the same keys in both.
TEST_F(GeneratedKeyboardTest, DoubledPictureAnswersAtDoubledCoordinates) {
  // The game doubles the pictures with the default (bilinear) resampling,
  // which blends every odd column and row; nearest-texel doubling is the
  // plain case.
  for (const i32 flags : {0, static_cast<i32>(ResizeNearest)}) {
    Surface doubled;
    ASSERT_TRUE(doubled.ResizeInto(lower, 480, 160, flags, 0));
    for (const KeyCase& k : kKeys) {
      EXPECT_EQ(Tap(doubled, k.row, k.index, false, 2), k.lower)
          << "row " << k.row << " key " << k.index << " flags " << flags;
      EXPECT_EQ(Tap(doubled, k.row, k.index, true, 2), k.upper)
          << "row " << k.row << " key " << k.index << " flags " << flags;
    }
  }
}

TEST_F(GeneratedKeyboardTest, CapsFlipsTheLayerAndTypesNothing) {
  keyboard.m_shift = 0;
  const content::KeyboardRowLayout& caps = kKeyboardLayout[2];
  // The Caps cell at x 5 on row 2 returns -1 and flips m_shift, so the next q tap types 'Q'. A
  // second tap on Caps flips it back.
  EXPECT_EQ(keyboard.HitTest(5, kTop + caps.hitY, &lower, 1), -1);
  EXPECT_EQ(keyboard.m_shift, 1);
  const content::KeyboardRowLayout& q = kKeyboardLayout[1];
  EXPECT_EQ(keyboard.HitTest(CellLeft(q, 1) + 7, kTop + q.hitY, &lower, 1), 'Q');
  EXPECT_EQ(keyboard.HitTest(5, kTop + caps.hitY, &lower, 1), -1);
  EXPECT_EQ(keyboard.m_shift, 0);
  EXPECT_EQ(keyboard.HitTest(CellLeft(q, 1) + 7, kTop + q.hitY, &lower, 1), 'q');
}

TEST_F(GeneratedKeyboardTest, SeparatorsFrameAndOutsideTypeNothing) {
  const content::KeyboardRowLayout& r = kKeyboardLayout[1];
  const i32 y = kTop + r.hitY;
  keyboard.m_shift = 0;
  // CellLeft(r, 1) - 1 is the separator before q, and CellLeft(r, 2) - 1 the one after it, so q's
  // last pixel is CellLeft(r, 2) - 2. Columns 0 and 239 are frame, and 240 lies past the picture.
  EXPECT_EQ(keyboard.HitTest(CellLeft(r, 1) - 1, y, &lower, 1), -1) << "separator before q";
  EXPECT_EQ(keyboard.HitTest(CellLeft(r, 1), y, &lower, 1), 'q') << "first pixel of q";
  EXPECT_EQ(keyboard.HitTest(CellLeft(r, 2) - 2, y, &lower, 1), 'q') << "last pixel of q";
  EXPECT_EQ(keyboard.HitTest(0, y, &lower, 1), -1) << "left frame";
  EXPECT_EQ(keyboard.HitTest(239, y, &lower, 1), -1) << "right frame";
  EXPECT_EQ(keyboard.HitTest(240, y, &lower, 1), -1) << "right of the picture";
  EXPECT_EQ(keyboard.HitTest(50, kTop - 1, &lower, 1), -1) << "above";
  EXPECT_EQ(keyboard.HitTest(50, kTop + 80, &lower, 1), -1) << "below";
  EXPECT_EQ(keyboard.HitTest(-1, y, &lower, 1), -1);
}

TEST_F(GeneratedKeyboardTest, DrawShowsTheCurrentLayer) {
  Surface screen;
  screen.Create(240, 320);
  screen.Fill(0x1234);
  keyboard.m_shift = 1;
  keyboard.Draw(&screen, &lower, &upper);
  // Draw leaves the screen outside the keyboard untouched and copies the chosen layer to rows 240
  // to 319, pixel for pixel.
  EXPECT_EQ(screen.GetPixel(0, 0), 0x1234);
  bool same = true;
  for (i32 y = 0; y < 80 && same; ++y)
    for (i32 x = 0; x < 240 && same; ++x) same = screen.GetPixel(x, kTop + y) == upper.GetPixel(x, y);
  EXPECT_TRUE(same);
  keyboard.m_shift = 0;
  keyboard.Draw(&screen, &lower, &upper);
  same = true;
  for (i32 y = 0; y < 80 && same; ++y)
    for (i32 x = 0; x < 240 && same; ++x) same = screen.GetPixel(x, kTop + y) == lower.GetPixel(x, y);
  EXPECT_TRUE(same);
  // With a null screen or null pictures, Draw is called only to show that it returns.
  keyboard.Draw(nullptr, &lower, &upper);
  keyboard.Draw(&screen, nullptr, nullptr);
}

// A white picture whose rows are cut into keys by black columns at the
// given x positions (the same on every row).
void BuildKeys(Surface& picture, i32 width, i32 height, const std::vector<i32>& separators) {
  picture.Create(width, height);
  picture.Fill(0xFFFF);
  for (i32 x : separators)
    for (i32 y = 0; y < height; ++y) picture.PutPixel(x, y, 0x0000);
}

// Keys lie strictly between black columns. The empty span between 10 and 11 still takes number 2,
// so 12 to 19 is key 3. Black columns, x 30 (past the width) and negative x give -1.
TEST(OnScreenKeyboard, KeysLieStrictlyBetweenBlackSteps) {
  Surface picture;
  // Keys: 0 = 1..4, 1 = 6..9, 2 = empty (10 and 11 both black), 3 = 12..19, 4 = 21..29.
  BuildKeys(picture, 30, 85, {0, 5, 10, 11, 20});
  const struct {
    i32 x, key;
  } cases[] = {{0, -1}, {1, 0}, {4, 0}, {5, -1}, {6, 1}, {10, -1}, {11, -1}, {12, 3}, {19, 3}, {20, -1},
               {21, 4}, {29, 4}, {30, -1}, {-3, -1}};
  for (const auto& c : cases) EXPECT_EQ(KeyboardKeyAt(picture, 18, c.x, 1), c.key) << c.x;

  // The widget's numbering follows: two black steps in a row shift the rest
  // of the row by one, so the key after them types 'e' rather than 'w'.
  OnScreenKeyboard keyboard;
  keyboard.m_shift = 0;
  EXPECT_EQ(keyboard.HitTest(8, 20, &picture, 1), 'q');
  EXPECT_EQ(keyboard.HitTest(15, 20, &picture, 1), 'e');
  EXPECT_EQ(keyboard.HitTest(25, 20, &picture, 1), 'r');
}

TEST(OnScreenKeyboard, DegenerateInputsTypeNothing) {
  Surface shallow, tall, keys;
  // 18 rows: row 1 starts at 17 but its scan line, 18, lies past the bottom.
  BuildKeys(shallow, 40, 18, {0, 5, 10});
  BuildKeys(tall, 40, 100, {0, 5, 10});
  BuildKeys(keys, 40, 85, {0, 5, 10});
  OnScreenKeyboard keyboard;
  keyboard.m_shift = 0;
  // At y 5, x 7 is key 1 of the top row and types '1'.
  EXPECT_EQ(keyboard.HitTest(7, 5, &shallow, 1), '1');
  EXPECT_EQ(keyboard.HitTest(7, 17, &shallow, 1), -1);
  EXPECT_EQ(keyboard.HitTest(7, 90, &tall, 1), -1) << "a sixth row";
  // A scale of 0 or below, a null picture, and an empty picture all give -1.
  EXPECT_EQ(keyboard.HitTest(7, 20, &keys, 0), -1) << "scale 0";
  EXPECT_EQ(keyboard.HitTest(7, 20, &keys, -2), -1);
  EXPECT_EQ(keyboard.HitTest(7, 20, nullptr, 1), -1);
  Surface empty;
  EXPECT_EQ(keyboard.HitTest(0, 0, &empty, 1), -1);
  // A huge scale puts the scan line far past the bottom.
  EXPECT_EQ(keyboard.HitTest(3, 50, &keys, 1 << 20), -1);

  // Placement moves the picture; an all-black scan line has no keys.
  keyboard.SetPlacement(100, 200, 40, 85);
  EXPECT_EQ(keyboard.HitTest(107, 220, &keys, 1), 'q');
  EXPECT_EQ(keyboard.HitTest(7, 20, &keys, 1), -1);
  Surface black;
  // With no separators and every pixel filled black, the scan line has no keys.
  BuildKeys(black, 40, 85, {});
  black.Fill(0x0000);
  EXPECT_EQ(keyboard.HitTest(107, 220, &black, 1), -1);
}

}  // namespace
