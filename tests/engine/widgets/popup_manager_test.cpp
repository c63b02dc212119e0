/*
 * Tests the popup manager, which keeps a list of popups (plain boxes, bubbles anchored to a point
 * with a tail, yes/no questions, OK boxes, and an optional close box); only the front one is
 * opened, aged, drawn and tapped. SetSkin must succeed before anything is laid out. It stores the
 * font, the frame, button and tail surfaces, the button width, maximum box width and margin, and
 * an optional close-box surface. Add lays out each box at once from the text, anchor and area.
 * Update runs the front's opening clock until it opens and then ages it. HandleTap closes the
 * front or records an answer, which TakeAnswer hands out once per id.
 */
#include "engine/widgets/popup_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/graphics/font_strip_fixture.h"
#include "skin_fixture.h"

namespace {

using skin_fixture::kBackground;
using skin_fixture::PieceColor;

constexpr u16 kTailUp = 0x1234;
constexpr u16 kTailDown = 0x1235;

// Scans every pixel and returns true at the first whose high byte matches 0x08. The tests use it
// to tell whether any text or caption was drawn.
bool HasGlyphPixels(const Surface& s) {
  for (int i = 0; i < s.width * s.height; ++i)
    if ((s.pixels[i] & 0xFF00) == 0x0800) return true;
  return false;
}

struct Box {
  i32 left, top, right, bottom;
  // Defaulted equality lets EXPECT_EQ compare whole boxes, and the operator<< below prints them on
  // failure.
  bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << ")";
}
Box BoxOf(const Popup& p) { return {p.m_left, p.m_top, p.m_right, p.m_bottom}; }

// The game's look at small scale: a 30-pixel frame (10-pixel corners), an
// 18-pixel button skin, 10 x 20 tails, buttons 80 wide, boxes at most 400
// wide, a margin of 10, and a font 10 pixels high. The area is 240 x 320.
// "ab" is 4 pixels wide, so a one-line box is 24 x 30.
class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font_fixture::BuildFullStrip(font, 10);
    skin_fixture::BuildSkin(frame, 30, 30);
    skin_fixture::BuildSkin(button, 18, 18);
    skin_fixture::BuildSolid(tailUp, 10, 20, kTailUp);
    skin_fixture::BuildSolid(tailDown, 10, 20, kTailDown);
    skin_fixture::MakeTarget(area, 240, 320);
    Skin(popups);
  }
  void Skin(PopupManager& m) {
    // The arguments after the surfaces are button width 80, maximum box width 400 and margin 10;
    // the last is the optional close-box surface.
    ASSERT_TRUE(m.SetSkin(&font, &frame, &button, &tailUp, &tailDown, 80, 400, 10, nullptr));
  }
  void Open(PopupManager& m) {
    while (!m.IsFrontOpen()) m.Update(0.1f);
  }

  BitmapFont font;
  Surface frame, button, tailUp, tailDown, area;
  PopupManager popups;
};

// Each refusal stores nothing, so the font stays null and the corner width stays 0. A 2 x 2 frame
// and a 30 x 2 frame are both refused.
TEST_F(PopupTest, SetSkinRefusesWhatCannotBeLaidOut) {
  PopupManager m;
  Surface tiny, thin;
  skin_fixture::BuildSolid(tiny, 2, 2, 0x4444);
  skin_fixture::BuildSolid(thin, 30, 2, 0x4444);
  EXPECT_FALSE(m.SetSkin(nullptr, &frame, &button, &tailUp, &tailDown, 80, 400, 10, nullptr));
  EXPECT_FALSE(m.SetSkin(&font, nullptr, &button, &tailUp, &tailDown, 80, 400, 10, nullptr));
  EXPECT_FALSE(m.SetSkin(&font, &tiny, &button, &tailUp, &tailDown, 80, 400, 10, nullptr));
  EXPECT_FALSE(m.SetSkin(&font, &thin, &button, &tailUp, &tailDown, 80, 400, 10, nullptr));
  EXPECT_EQ(m.m_font, nullptr);
  EXPECT_EQ(m.m_cornerWidth, 0);
  ASSERT_TRUE(m.SetSkin(&font, &frame, &button, &tailUp, &tailDown, 80, 400, 10, nullptr));
  EXPECT_EQ(m.m_cornerWidth, 10);
  EXPECT_EQ(m.m_cornerHeight, 10);

  // Without a skin nothing is laid out or drawn.
  PopupManager bare;
  // Without a skin, Add still queues the popup, but its box stays all zeros and DrawFront paints
  // nothing.
  bare.Add(&area, "ab", -1, -1, PopupPlain, 0, -1, -1);
  bare.Update(1.0f);
  bare.DrawFront(&area, 255, 0, 0);
  EXPECT_EQ(BoxOf(*bare.Front()), (Box{0, 0, 0, 0}));
  EXPECT_EQ(area.GetPixel(0, 0), kBackground);
}

TEST_F(PopupTest, LayoutCentresOrPlacesABubbleByTheAnchor) {
  struct Case {
    const char* name;
    i32 anchorX, anchorY, flags, areaW, areaH;
    Box want;
  };
  // In a 240 x 320 area a 24 x 30 box is centred at ((240 - 24) / 2, (320 - 30) / 2) = (108, 145).
  // A bubble's x is clamped into the margin: an anchor at 235 gives a right edge of 230, and an
  // anchor of -1 gives a left edge of 10. Question and OK boxes are 190 x 60, so their left edge
  // is (240 - 190) / 2 = 25.
  const Case cases[] = {
      {"centred", -1, -1, PopupPlain, -1, -1, {108, 145, 132, 175}},
      {"centred in a given size", -1, -1, PopupPlain, 100, 100, {38, 35, 62, 65}},
      {"above the anchor", 100, 200, PopupPlain, -1, -1, {90, 160, 114, 190}},
      {"10 pixels below the top: below it", 100, 10, PopupPlain, -1, -1, {90, 20, 114, 50}},
      {"near the right edge", 235, 200, PopupPlain, -1, -1, {206, 160, 230, 190}},
      {"near the left edge", 5, 200, PopupPlain, -1, -1, {10, 160, 34, 190}},
      {"below the area", 100, 400, PopupPlain, -1, -1, {90, 280, 114, 310}},
      {"question, centred", -1, -1, PopupYesNo, -1, -1, {25, 130, 215, 190}},
      {"ok, centred", -1, -1, PopupOk, -1, -1, {25, 130, 215, 190}},
      {"one anchor given", -1, 200, PopupPlain, -1, -1, {10, 160, 34, 190}},
  };
  for (const Case& c : cases) {
    PopupManager m;
    Skin(m);
    m.Add(&area, "ab", c.anchorX, c.anchorY, c.flags, 7, c.areaW, c.areaH);
    ASSERT_EQ(m.Count(), 1) << c.name;
    const Popup& p = *m.Front();
    EXPECT_EQ(BoxOf(p), c.want) << c.name;
    EXPECT_EQ(p.m_width, c.want.right - c.want.left) << c.name;
    EXPECT_EQ(p.m_height, c.want.bottom - c.want.top) << c.name;
    EXPECT_EQ(p.m_id, 7) << c.name;
  }
}

TEST_F(PopupTest, TextWrapsWithinTheMaximumWidthCutToTheArea) {
  // Words of 60 pixels; the wrap width is min(400, 240) - 2 * (10 + 10) = 200.
  const std::string word(60, 'b');
  const std::string text = word + " " + word + " " + word + " " + word;
  popups.Add(&area, text.c_str(), -1, -1, PopupPlain, 0, -1, -1);
  // The maximum width is cut to the area's 240 and stays cut for later popups.
  EXPECT_EQ(popups.m_maxWidth, 240) << "kept from now on";
  // The text is three 60-pixel words plus two 1-pixel spaces, 182 pixels; a fourth word would pass
  // 200, so there are two lines. The width and the height each add 20 for the margins.
  EXPECT_EQ(popups.Front()->m_width, 182 + 20);
  EXPECT_EQ(popups.Front()->m_height, 2 * 10 + 20);

  // An area narrower than the margins still wraps (one word a line).
  Surface small;
  skin_fixture::MakeTarget(small, 20, 20);
  popups.Add(&small, "ab ab", -1, -1, PopupPlain, 0, -1, -1);
  // The area is only 20 pixels wide, so each word gets its own line: the box is 24 x 40, centred
  // at (20 - 24) / 2 = -2 and (20 - 40) / 2 = -10.
  EXPECT_EQ(BoxOf(*popups.m_popups.m_data[1]), (Box{-2, -10, 22, 30}));
}

TEST_F(PopupTest, UpdateOpensThenAgesOnlyTheFront) {
  EXPECT_FALSE(popups.Update(0.2f)) << "empty";
  popups.Add(&area, "ab", -1, -1, PopupPlain, 1, -1, -1);
  popups.Add(&area, "ab", -1, -1, PopupPlain, 2, -1, -1);
  const Popup& front = *popups.Front();
  const Popup& second = *popups.m_popups.m_data[1];
  EXPECT_FALSE(popups.IsFrontOpen());

  EXPECT_FALSE(popups.Update(0.2f));
  EXPECT_FLOAT_EQ(front.m_openClock, 0.2f);
  EXPECT_FLOAT_EQ(front.m_age, 0.2f);
  // Update returns true only on the call whose clock reaches the opening time. That call does not
  // add to the age, so the age stays 0.2 while the clock reads 0.4.
  EXPECT_TRUE(popups.Update(0.2f)) << "0.4 reaches the opening time";
  EXPECT_FLOAT_EQ(front.m_openClock, 0.4f);
  EXPECT_FLOAT_EQ(front.m_age, 0.2f) << "the call that opens does not age";
  EXPECT_TRUE(popups.IsFrontOpen());
  EXPECT_FALSE(popups.Update(0.5f));
  EXPECT_FLOAT_EQ(front.m_age, 0.7f);
  // A NaN or negative step returns false and leaves the age at 0.7.
  EXPECT_FALSE(popups.Update(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(popups.Update(-3.0f));
  EXPECT_FLOAT_EQ(front.m_age, 0.7f);
  EXPECT_EQ(second.m_openClock, 0.0f);
  EXPECT_EQ(second.m_age, 0.0f);

  // The second opens from nothing once the first has gone.
  popups.PopFront();
  // The second popup's clock never ran while it waited, so it opens from zero once it is at the
  // front.
  EXPECT_EQ(popups.Front()->m_id, 2);
  EXPECT_FALSE(popups.IsFrontOpen());
}

TEST_F(PopupTest, OnlyTheFrontIsDrawnAndTapped) {
  popups.Add(&area, "ab", -1, -1, PopupPlain, 1, -1, -1);
  popups.Add(&area, "ab", 100, 200, PopupPlain, 2, -1, -1);
  Open(popups);
  popups.DrawFront(&area, 255, 0, 0);
  // The front's frame corner is painted at (108, 145), while the second popup's corner at (90,
  // 160) is left as background.
  EXPECT_EQ(area.GetPixel(108, 145), PieceColor(0, 0));
  EXPECT_EQ(area.GetPixel(90, 160), kBackground);
  // FindAt looks only at the front, so a point inside the second popup alone finds nothing, and
  // the tap is not taken.
  EXPECT_EQ(popups.FindAt(POINT{95, 170}), nullptr) << "inside the second popup only";
  EXPECT_FALSE(popups.HandleTap(POINT{95, 170}));
  EXPECT_EQ(popups.Count(), 2);
}

TEST_F(PopupTest, TapsCloseAPlainPopupInsideItsBox) {
  const struct {
    POINT at;
    bool taken;
    int left;
  } cases[] = {
      {{120, 160}, true, 0},  {{108, 145}, true, 0},  {{132, 160}, true, 1},  // right edge: found, not closed
      {{120, 175}, true, 1},  {{133, 160}, false, 1}, {{120, 144}, false, 1},
  };
  for (const auto& c : cases) {
    PopupManager m;
    Skin(m);
    m.Add(&area, "ab", -1, -1, PopupPlain, 0, -1, -1);
    EXPECT_EQ(m.HandleTap(c.at), c.taken) << c.at.x << "," << c.at.y;
    EXPECT_EQ(m.Count(), c.left) << c.at.x << "," << c.at.y;
  }
}

TEST_F(PopupTest, QuestionButtonsRecordTheAnswerAndClose) {
  // Box (25, 130, 215, 190); gap (190 - 160) / 3 = 10. Tap areas reach from
  // 190 - 30 - 10 = 150 to 180: YES x 35..114, NO x 125..204.
  const struct {
    const char* name;
    POINT at;
    bool taken;
    i32 answer;
  } cases[] = {
      {"between the buttons", {120, 165}, false, 0},
      {"NO", {130, 165}, true, PopupAnswerNo},
      {"YES, top-left of its tap area", {35, 150}, true, PopupAnswerYes},
      {"YES, last pixel", {114, 179}, true, PopupAnswerYes},
      {"right of YES", {115, 165}, false, 0},
      {"NO, last pixel", {204, 179}, true, PopupAnswerNo},
      {"below the buttons", {50, 180}, false, 0},
      {"above the tap areas", {50, 149}, false, 0},
      {"on the text", {50, 140}, false, 0},
      {"outside", {10, 10}, false, 0},
  };
  for (const auto& c : cases) {
    PopupManager m;
    Skin(m);
    m.AddQuestion(&area, "ab", 42, -1, -1);
    EXPECT_EQ(m.HandleTap(c.at), c.taken) << c.name;
    EXPECT_EQ(m.Count(), c.taken ? 0 : 1) << c.name;
    // An answer can be taken once per id; a second TakeAnswer, or one where no button was hit,
    // returns 0.
    EXPECT_EQ(m.TakeAnswer(42), c.answer) << c.name;
    EXPECT_EQ(m.TakeAnswer(42), 0) << c.name << ": taken once";
  }
}

TEST_F(PopupTest, ACloseBoxIsTheOnlyWayOut) {
  Surface close;
  skin_fixture::BuildSolid(close, 8, 8, 0x5555);
  ASSERT_TRUE(popups.SetSkin(&font, &frame, &button, &tailUp, &tailDown, 80, 400, 10, &close));
  // Box (108, 145, 132, 175): close box at 132 - 4 - 5 = 123, 145 + 5 = 150.
  popups.Add(&area, "ab", -1, -1, PopupPlain | PopupCloseBox, 0, -1, -1);
  Open(popups);
  popups.DrawFront(&area, 255, 40, 40);
  EXPECT_EQ(area.GetPixel(123, 150), 0x5555) << "not shifted with the box";
  // With a close box, a tap elsewhere inside the box is taken but closes nothing. The tap at (130,
  // 157) falls on the 8 x 8 close box starting at (123, 150) and closes the popup.
  EXPECT_TRUE(popups.HandleTap(POINT{110, 170}));
  EXPECT_EQ(popups.Count(), 1);
  EXPECT_TRUE(popups.HandleTap(POINT{130, 157}));
  EXPECT_EQ(popups.Count(), 0);
}

TEST_F(PopupTest, RemoveByIdFillsEachGapWithTheLastPopup) {
  // Each removal moves the last popup into the gap. Tracing ids 1,2,1,3,1,4: the 4 fills index 0,
  // then the last 1 fills index 2, then the 3 fills index 2 again, which leaves 4,2,3.
  for (i32 id : {1, 2, 1, 3, 1, 4}) popups.Add(&area, "ab", -1, -1, PopupPlain, id, -1, -1);
  popups.RemoveById(1);
  std::vector<i32> ids;
  for (i32 i = 0; i < popups.Count(); ++i) ids.push_back(popups.m_popups.m_data[i]->m_id);
  EXPECT_EQ(ids, (std::vector<i32>{4, 2, 3}));
  popups.RemoveById(9);
  EXPECT_EQ(popups.Count(), 3);
  popups.Clear();
  EXPECT_EQ(popups.Count(), 0);
  // PopFront on an empty list is exercised as well.
  popups.PopFront();
}

TEST_F(PopupTest, OpeningDrawsOnlyAGrowingFrame) {
  popups.Add(&area, "ab", -1, -1, PopupYesNo, 0, -1, -1);
  Surface blank;
  blank.CopyFrom(area);
  popups.DrawFront(&area, 255, 0, 0);
  EXPECT_TRUE(font_fixture::SameSurface(area, blank)) << "nothing at zoom 0";

  // After 0.15 s of the 0.4 s opening the frame has grown part way. Its corner has not reached
  // (25, 130), and at the box centre (120, 160) the middle frame piece is blended with the
  // background at alpha 127.
  popups.Update(0.15f);
  popups.DrawFront(&area, 255, 0, 0);
  EXPECT_FALSE(font_fixture::SameSurface(area, blank));
  EXPECT_FALSE(HasGlyphPixels(area)) << "no text or captions while opening";
  EXPECT_EQ(area.GetPixel(25, 130), kBackground) << "the full box is not reached yet";
  EXPECT_EQ(area.GetPixel(25 + 95, 130 + 30), Blend565(kBackground, PieceColor(1, 1), WeightFromAlpha(127)));
}

TEST_F(PopupTest, AnOpenPopupDrawsFrameTextAndButtonsInItsOwnStyle) {
  FontStyle tinted;
  tinted.style = GlyphStyleTinted;
  tinted.textColor = 0xF800;
  font.SetStyle(tinted);
  popups.AddQuestion(&area, "ab", 1, -1, -1);
  Open(popups);
  popups.DrawFront(&area, 255, 0, 0);
  EXPECT_EQ(area.GetPixel(25, 130), PieceColor(0, 0));
  EXPECT_EQ(area.GetPixel(214, 189), PieceColor(2, 2));
  // Text at the inner corner, in the popup's keyed style, not the font's own.
  EXPECT_EQ(area.GetPixel(35, 141), font_fixture::GlyphColor('a' - 32));
  // The popup draws in its own style and then puts the font's tinted style back.
  EXPECT_EQ(font.GetStyle().style, GlyphStyleTinted) << "the font's style comes back";
  // Buttons: x = left + gap and left + 2 gap + 80, top = 190 - 20 - 10 = 160.
  EXPECT_EQ(area.GetPixel(35, 160), PieceColor(0, 0));
  EXPECT_EQ(area.GetPixel(125, 160), PieceColor(0, 0));
  EXPECT_EQ(area.GetPixel(204, 179), PieceColor(2, 2));
  const std::string captions = font_fixture::RowText(area, 166);
  // Glyph widths: Y 1, E 2, S 1, N 2, O 3 (one character per pixel).
  EXPECT_NE(captions.find("YEES"), std::string::npos) << captions;
  EXPECT_NE(captions.find("NNOOO"), std::string::npos) << captions;

  // A null caption leaves that caption as it was, so NO and OK stay.
  popups.SetCaptions("Sure", nullptr, nullptr);
  EXPECT_STREQ(popups.m_yesText.CStr(), "Sure");
  EXPECT_STREQ(popups.m_noText.CStr(), "NO");
  EXPECT_STREQ(popups.m_okText.CStr(), "OK");
}

TEST_F(PopupTest, BubblesPointTheirTailAtTheAnchorAndFollowTheShift) {
  // A box 80 wide: the anchor at x 185 lies on its straight bottom edge.
  const std::string word(60, 'b');
  popups.Add(&area, word.c_str(), 185, 200, PopupPlain, 0, -1, -1);
  Open(popups);
  const Popup& p = *popups.Front();
  ASSERT_EQ(BoxOf(p), (Box{150, 160, 230, 190}));
  popups.DrawFront(&area, 255, 0, 0);
  // The down tail is 10 pixels wide, starting at the anchor's x of 185, so x 194 is tail and x 195
  // is background.
  EXPECT_EQ(area.GetPixel(185, 195), kTailDown);
  EXPECT_EQ(area.GetPixel(194, 199), kTailDown);
  EXPECT_EQ(area.GetPixel(195, 195), kBackground);

  skin_fixture::MakeTarget(area, 240, 320);
  // The last two arguments shift the whole drawing: with -20 and 7, the corner moves to (130, 167)
  // and the tail to (165, 202).
  popups.DrawFront(&area, 255, -20, 7);
  EXPECT_EQ(area.GetPixel(130, 167), PieceColor(0, 0));
  EXPECT_EQ(area.GetPixel(165, 202), kTailDown);

  // Held to the straight part when the anchor lies past it.
  PopupManager m;
  Skin(m);
  m.Add(&area, word.c_str(), 235, 200, PopupPlain, 0, -1, -1);
  Open(m);
  skin_fixture::MakeTarget(area, 240, 320);
  m.DrawFront(&area, 255, 0, 0);
  // With the anchor at 235 the tail is held at 230 - 2 * 10 = 210, so it covers x 210..219.
  EXPECT_EQ(area.GetPixel(210, 195), kTailDown) << "right - 2 corners";
  EXPECT_EQ(area.GetPixel(219, 195), kTailDown);
  EXPECT_EQ(area.GetPixel(220, 195), kBackground);
}

TEST_F(PopupTest, DrawNowAndFrameBoxDrawAtOnce) {
  popups.DrawNow(&area, "ab", -1, -1, PopupOk, 0, -1, -1);
  EXPECT_EQ(popups.Count(), 0);
  EXPECT_EQ(area.GetPixel(25, 130), PieceColor(0, 0));
  // DrawNow draws at once without queueing; the OK button is centred at (240 - 80) / 2 = 80.
  EXPECT_EQ(area.GetPixel(80, 160), PieceColor(0, 0)) << "the OK button, centred";
  EXPECT_TRUE(HasGlyphPixels(area));

  skin_fixture::MakeTarget(area, 240, 320);
  // The arguments are the position, width 40 and height 50, so the last frame pixel is (44, 55).
  // Only the frame is drawn, with no text.
  popups.DrawFrameBox(&area, 5, 6, 40, 50, 0);
  EXPECT_EQ(area.GetPixel(5, 6), PieceColor(0, 0));
  EXPECT_EQ(area.GetPixel(44, 55), PieceColor(2, 2));
  EXPECT_EQ(area.GetPixel(45, 56), kBackground);
  EXPECT_FALSE(HasGlyphPixels(area));
}

TEST_F(PopupTest, AFontWithoutLinesLeavesAZeroBox) {
  BitmapFont flat;
  font_fixture::BuildFullStrip(flat, 1);
  flat.SetLineSpacing(-1);
  PopupManager m;
  ASSERT_TRUE(m.SetSkin(&flat, &frame, &button, &tailUp, &tailDown, 80, 400, 10, nullptr));
  m.Add(&area, "ab", -1, -1, PopupYesNo, 0, -1, -1);
  // With a line height of 0, every Add gives an all-zero box: a question, a null area and empty
  // text alike. The popups are still queued, open, draw nothing and take no taps.
  m.Add(nullptr, "ab", -1, -1, PopupPlain, 0, -1, -1);
  m.Add(&area, "", -1, -1, PopupPlain, 0, -1, -1);
  ASSERT_EQ(m.Count(), 3);
  for (i32 i = 0; i < 3; ++i) EXPECT_EQ(BoxOf(*m.m_popups.m_data[i]), (Box{0, 0, 0, 0})) << i;
  Open(m);
  m.DrawFront(&area, 255, 0, 0);
  EXPECT_EQ(area.GetPixel(0, 0), kBackground);
  EXPECT_FALSE(m.HandleTap(POINT{0, 0}));
  EXPECT_EQ(m.Count(), 3);
}

}  // namespace
