// Floating numbers and blast rings.
#include "battle/floating_text_list.h"

#include <gtest/gtest.h>

#include "engine/graphics/bitmap_font.h"
#include "tests/engine/graphics/font_strip_fixture.h"
#include "tests/engine/graphics/surface_fixture.h"

namespace {

// BitmapFont and list are shared by every test. The −0.6 passed to Init is the per-update vertical
// drift that m_driftY holds.
class FloatingTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_fixture::BuildFullStrip(font, 5);
    list.Init(&font, 0.0f, -0.6f, FloatingTextKeyed);
  }
  BitmapFont font;
  FloatingTextList list;
};

TEST_F(FloatingTextTest, NumbersAreKeptBetweenTheBounds) {
  const float w = static_cast<float>(font.GetTextWidth("123"));
  ASSERT_GT(w, 0);
  struct Case {
    float x, expected;
  };
  // minX 10, maxX 100: the text must end before 99.
  const Case cases[] = {{50, 50}, {2, 10}, {10, 10}, {99 - w, 99 - w}, {98 - w + 1.5f, 99 - w}, {500, 99 - w}};
  // Worked trace: x 2 is raised to minX 10. x 500 is lowered so that x + w stays at 99. x 99.5 − w
  // is also pulled back to 99 − w.
  for (const Case& c : cases) {
    list.Clear();
    // The arguments are x, y, value, minX, maxX and life. Clear runs first, so the new number is
    // always entry 0.
    list.AddNumber(c.x, 7, 123, 10, 100, 20);
    ASSERT_EQ(list.m_numbers.m_count, 1);
    EXPECT_FLOAT_EQ(list.m_numbers.m_data[0].x, c.expected) << c.x;
    EXPECT_FLOAT_EQ(list.m_numbers.m_data[0].y, 7);
    EXPECT_EQ(list.m_numbers.m_data[0].centred, 0);
  }
}

TEST_F(FloatingTextTest, CentredNumbersStandOnTheirPointWithASign) {
  const i32 wPlus = font.GetTextWidth("+45");
  const i32 wMinus = font.GetTextWidth("-45");
  const i32 half = font.GetLineHeight() / 2;
  list.AddCenteredNumber(50, 30, 45, 1, 200, 100);
  list.AddCenteredNumber(50, 30, -45, 1, 200, 100);
  ASSERT_EQ(list.m_numbers.m_count, 2);
  // The width is halved as an integer before the conversion, so an odd width such as 13 moves the
  // text 6 pixels left, not 6.5. The sign is part of the measured text.
  EXPECT_FLOAT_EQ(list.m_numbers.m_data[0].x, 50.0f - static_cast<float>(wPlus / 2));
  EXPECT_FLOAT_EQ(list.m_numbers.m_data[0].y, 30.0f - static_cast<float>(half));
  EXPECT_FLOAT_EQ(list.m_numbers.m_data[1].x, 50.0f - static_cast<float>(wMinus / 2));
  EXPECT_EQ(list.m_numbers.m_data[0].centred, 1);
  // Centred numbers stand still; plain ones drift once per update.
  list.AddNumber(50, 30, 5, 1, 200, 100);
  // The drift does not scale with dt. Two updates of 0.1 s and 3 s each move a plain number by
  // −0.6, giving −1.2.
  list.Update(0.1f);
  list.Update(3.0f);
  EXPECT_FLOAT_EQ(list.m_numbers.m_data[0].y, 30.0f - static_cast<float>(half));
  EXPECT_FLOAT_EQ(list.m_numbers.m_data[2].y, 30.0f - 1.2f);
}

// After 12.5 s the number with life 12 is gone and the one with life 20 stays. The ring survives
// at exactly 10 s and is removed only once it is past that.
TEST_F(FloatingTextTest, NumbersGoAfterTheirLifeAndRingsAfterTenSeconds) {
  list.AddNumber(50, 30, 5, 1, 200, 20);
  list.AddNumber(50, 30, 6, 1, 200, 12);
  list.AddRing(5, 5, 10, 0xF800);
  list.Update(10.0f);
  EXPECT_EQ(list.m_numbers.m_count, 2);
  EXPECT_EQ(list.m_rings.m_count, 1);  // 10 s exactly: still there
  list.Update(2.5f);
  ASSERT_EQ(list.m_numbers.m_count, 1);
  EXPECT_EQ(list.m_numbers.m_data[0].value, 5);
  EXPECT_EQ(list.m_rings.m_count, 0);
}

TEST_F(FloatingTextTest, AFullListDropsItsOldestEntry) {
  // The list keeps its order when it is full: adding kMaxFloatingNumbers + 5 values pushes out 0
  // .. 4, so value 5 moves to the front.
  for (i32 i = 0; i < kMaxFloatingNumbers + 5; ++i) list.AddNumber(50, 30, i, 1, 200, 20);
  ASSERT_EQ(list.m_numbers.m_count, kMaxFloatingNumbers);
  EXPECT_EQ(list.m_numbers.m_data[0].value, 5);
  // One ring too many drops the ring at x 0, leaving the ring at x 1 first.
  for (i32 i = 0; i < kMaxFloatingRings + 1; ++i) list.AddRing(i, 0, 3, 0);
  ASSERT_EQ(list.m_rings.m_count, kMaxFloatingRings);
  EXPECT_EQ(list.m_rings.m_data[0].x, 1);
}

TEST_F(FloatingTextTest, NumbersFadeOnlyAfterTenSeconds) {
  Surface target;
  font_fixture::MakeTarget(target, 60, 12);
  list.AddNumber(2, 2, 7, 0, 60, 30);
  // The fourth argument of Draw turns fading on and off.
  list.Draw(target, 0, 0, true, false);
  Surface opaque;
  ASSERT_TRUE(opaque.CopyFrom(target));
  EXPECT_NE(font_fixture::RowText(target, 3).find('7'), std::string::npos);

  // 10 s in: still opaque, drawn the same (the list has not moved it: drift 0 here).
  list.m_driftY = 0;
  list.Update(10.0f);
  font_fixture::MakeTarget(target, 60, 12);
  list.Draw(target, 0, 0, true, false);
  EXPECT_TRUE(font_fixture::SameSurface(target, opaque));

  // Half way through the fade: blended, neither the background nor the glyph.
  list.Update(10.0f);
  font_fixture::MakeTarget(target, 60, 12);
  list.Draw(target, 0, 0, true, false);
  EXPECT_FALSE(font_fixture::SameSurface(target, opaque));
  // Without fading it stays opaque to the end.
  font_fixture::MakeTarget(target, 60, 12);
  list.Draw(target, 0, 0, false, false);
  EXPECT_TRUE(font_fixture::SameSurface(target, opaque));
}

// A life of 10 or less leaves a fade length of life − 10, which is zero or negative. Draw must
// draw nothing for it instead of dividing by that length.
TEST_F(FloatingTextTest, ALifeOfTenSecondsOrLessNeverDividesByItsFade) {
  Surface target;
  font_fixture::MakeTarget(target, 60, 12);
  const float lives[] = {10.0f, 5.0f, 0.0f, -1.0f};
  for (float life : lives) {
    list.Clear();
    list.AddNumber(2, 2, 7, 0, 60, life);
    // The time is set directly rather than by Update, so the number past its life is still listed
    // when Draw runs.
    list.m_numbers.m_data[0].time = 10.5f;  // as if drawn before the update that removes it
    list.Draw(target, 0, 0, true, false);
  }
  Surface background;
  font_fixture::MakeTarget(background, 60, 12);
  // Every one of the four draws left the background as it was.
  EXPECT_TRUE(font_fixture::SameSurface(target, background));
}

TEST_F(FloatingTextTest, RingsAreOutlinesOrWhiteDiscs) {
  Surface target;
  testing_raster::MakeFilled(target, 30, 30, 0x0000);
  list.AddRing(15, 15, 5, 0xF800);
  // With the fifth argument false, a ring is only an outline: the centre stays black and the point
  // on the radius, (20, 15), is painted.
  list.Draw(target, 0, 0, true, false);
  EXPECT_EQ(testing_raster::At(target, 15, 15), 0x0000);
  EXPECT_NE(testing_raster::At(target, 20, 15), 0x0000);
  target.Fill(0);
  // With the fifth argument true, the same ring is a filled disc that covers its centre.
  list.Draw(target, 0, 0, true, true);
  EXPECT_NE(testing_raster::At(target, 15, 15), 0x0000);
}

}  // namespace
