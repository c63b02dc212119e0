// About: the pages of about.txt after the maker and statistics pages, the
// page buttons and keys, and a missing text.
#include <string>

#include "game/control_actions.h"
#include "screens/about_screen.h"
#include "screens/front_end_fixture.h"

namespace {

using front_end::FrontEndContent;
using front_end::FrontEndTest;

class AboutTest : public FrontEndTest {
 protected:
  // ASSERT_TRUE inside this void helper returns only from the helper, so a failed start still lets
  // the calling test run on; only about.txt is replaced in the default content.
  void StartWith(const std::string& aboutText) {
    auto content = FrontEndContent();
    content["about.txt"] = aboutText;
    ASSERT_TRUE(Start(320, 240, content)) << Error();
  }
  // The box a page of about.txt fills on a screen that high.
  int BoxHeight(int screenHeight = 240) const {
    const int h = game->m_fonts[1].GetLineHeight();
    const int band = game->m_fonts[0].GetLineHeight() + 12;
    // Screen height less a band of font 0's line plus 12, a row of font 1's line plus 4, and
    // margins of 8, 20 and 12; if font 0's line were 16 and font 1's 12, 240 gives 240 - 28 - 8 -
    // 16 - 20 - 12 = 156.
    return screenHeight - band - 8 - (h + 4) - 20 - 12;
  }
  // Lines of about.txt that the font's box takes for one page.
  int LinesPerPage() const {
    // The 200 lines must overflow the box, or the count returned would be that of the whole text
    // rather than of one page.
    const std::string many = Lines(200, "line ");
    return game->m_fonts[1].DrawTextBox(nullptr, 0, 0, 320 - 32, BoxHeight(), TextMeasure, many.c_str(), nullptr,
                                        nullptr, -1);
  }
  // The screen the game installed for StateAbout; its m_page and m_pages are those set by the last
  // Enter or draw.
  AboutScreen& About() { return static_cast<AboutScreen&>(game->ScreenFor(StateAbout)); }
  static std::string Lines(int count, const std::string& prefix) {
    std::string text;
    for (int i = 0; i < count; ++i) text += prefix + std::to_string(i) + "\r\n";
    return text;
  }
};

// The cases sit on the page edge: exactly one page's lines stays one page, one more spills onto a
// second. Joining the pages must give the text back, so no line break at a page edge is dropped or
// doubled.
TEST_F(AboutTest, AboutTextSplitsIntoPagesThatEachFitTheBox) {
  StartWith("x");
  const int perPage = LinesPerPage();
  // With a page of one line the first two cases would repeat, and with none the last would ask for
  // three pages of empty text.
  ASSERT_GT(perPage, 1);
  const struct {
    int lines;
    int pages;
  } cases[] = {{1, 1}, {perPage, 1}, {perPage + 1, 2}, {3 * perPage, 3}};
  for (const auto& c : cases) {
    // A new array for each case, so each count is of that text alone.
    GrowArray<String> pages;
    const std::string text = Lines(c.lines, "line ");
    AboutScreen::SplitPages(text.c_str(), game->m_fonts[1], 320 - 32, BoxHeight(), pages);
    EXPECT_EQ(pages.m_count, c.pages) << c.lines << " lines";
    std::string joined;
    for (int i = 0; i < pages.m_count; ++i) joined += pages.m_data[i].CStr();
    EXPECT_EQ(joined, text) << "no text lost or repeated";
  }
}

TEST_F(AboutTest, AWordWiderThanTheBoxStillEndsThePaging) {
  StartWith("x");
  GrowArray<String> pages;
  // A 4 by 4 box is narrower than any word; splitting must still come back with at least one page
  // rather than none.
  AboutScreen::SplitPages("Incomprehensibilities", game->m_fonts[1], 4, 4, pages);
  EXPECT_GE(pages.m_count, 1);
}

TEST_F(AboutTest, ThreePagesOfTextGivePagesZeroToFour) {
  StartWith("x");
  Enter(StateAbout);
  // The pages as the first draw splits a text three pages long.
  About().m_pages.Free();
  AboutScreen::SplitPages(Lines(3 * LinesPerPage(), "line ").c_str(), game->m_fonts[1], 320 - 32,
                                   BoxHeight(), About().m_pages);
  ASSERT_EQ(About().m_pages.m_count, 3);
  Redraw();
  EXPECT_TRUE(texts.Has("About"));
  EXPECT_TRUE(texts.Has("Barrowgun was produced by"));
  // Nor does the dimmed button click.
  TapText("/\\");  // dimmed on the first page
  EXPECT_EQ(About().m_page, 0);
  EXPECT_EQ(sounds.Count("click.wav"), 0);
  // Pages 0 and 1 come before the three of about.txt, so the down button steps through 1 to 4.
  for (int page = 1; page <= 4; ++page) {
    TapText("\\/");
    EXPECT_EQ(About().m_page, page);
    Redraw();
  }
  EXPECT_TRUE(texts.FindContaining("line " + std::to_string(2 * LinesPerPage()))) << texts.Dump();
  // On the last page the down button leaves the page at 4.
  TapText("\\/");
  EXPECT_EQ(About().m_page, 4);
  TapText("/\\");
  EXPECT_EQ(About().m_page, 3);
  TapText("Exit");
  EXPECT_EQ(game->m_state, StateMainMenu);
}

TEST_F(AboutTest, TurningTheScreenSplitsTheTextAgainForItsNewBox) {
  const std::string text = Lines(300, "line ");
  StartWith(text);
  const auto pagesFor = [&](int width, int height) {
    GrowArray<String> pages;
    AboutScreen::SplitPages(text.c_str(), game->m_fonts[1], width - 32, BoxHeight(height), pages);
    return pages.m_count;
  };
  // Both the box's width (320 - 32 against 240 - 32) and its height change; the counts must differ
  // or the test proves nothing.
  ASSERT_NE(pagesFor(320, 240), pagesFor(240, 320));
  Enter(StateAbout);
  EXPECT_EQ(About().m_pages.m_count, pagesFor(320, 240));
  LayOut(*game, 240, 320);
  Redraw();
  EXPECT_EQ(About().m_pages.m_count, pagesFor(240, 320));
}

// The counts as settings.dat stores them, however large (a damaged file's
// too): never shown as negative numbers.
TEST_F(AboutTest, TheStatisticsPageShowsTheRecord) {
  const struct {
    u32 wins, losses, shots;
    const char* battles;
    const char* total;
  } cases[] = {
      {3, 2, 17, "Battles: 3 won / 2 lost", "Total shots: 17"},
      {4294967295u, 2147483648u, 3000000000u, "Battles: 4294967295 won / 2147483648 lost", "Total shots: 3000000000"},
  };
  StartWith("Short.");
  for (const auto& c : cases) {
    game->m_wins = c.wins;
    game->m_losses = c.losses;
    game->m_shotsFiredTotal = c.shots;
    Enter(StateAbout);
    // Page 1 is the statistics page, set after each Enter.
    About().m_page = 1;
    Redraw();
    EXPECT_TRUE(texts.Has("Barrowgun uses the"));
    EXPECT_TRUE(texts.Has("Statistics"));
    EXPECT_TRUE(texts.Has(c.battles)) << texts.Dump();
    EXPECT_TRUE(texts.Has(c.total)) << texts.Dump();
    EXPECT_GT(YOf(c.total), YOf(c.battles));
    EXPECT_GT(YOf("Statistics"), YOf("Barrowgun uses the") + 36) << "below the engine logo";
  }
}

TEST_F(AboutTest, KeysTurnThePagesWithinTheirBounds) {
  StartWith("Short.");
  Enter(StateAbout);
  // One page of text makes page 2 the last; four presses each way stop at 2 and at 0.
  ASSERT_EQ(About().m_pages.m_count, 1);
  for (int i = 0; i < 4; ++i) KeyDown(KeyOf(ControlDown));
  EXPECT_EQ(About().m_page, 2);
  Redraw();
  EXPECT_TRUE(texts.Has("Short."));
  for (int i = 0; i < 4; ++i) KeyDown(KeyOf(ControlUp));
  EXPECT_EQ(About().m_page, 0);
}

TEST_F(AboutTest, WithoutTheMakerLogoTheFirstPageShowsNoButtons) {
  auto content = FrontEndContent();
  // Without the maker logo the title still shows, but neither the maker text nor Exit, and no
  // error is reported.
  content.erase("gui\\marw.bmp");
  ASSERT_TRUE(Start(320, 240, content)) << Error();
  Enter(StateAbout);
  EXPECT_TRUE(texts.Has("About"));
  EXPECT_FALSE(texts.Has("Exit"));
  EXPECT_FALSE(texts.Has("Barrowgun was produced by"));
  EXPECT_TRUE(Error().empty()) << Error();
}

TEST_F(AboutTest, AMissingAboutTextIsLoggedAndReported) {
  auto content = FrontEndContent();
  content.erase("about.txt");
  ASSERT_TRUE(Start(320, 240, content)) << Error();
  Enter(StateAbout);
  EXPECT_NE(LogSoFar().find("ABOUT: Failed to load the text error "), std::string::npos);
  EXPECT_NE(Error().find("Failed to load the about text."), std::string::npos) << Error();
  EXPECT_FALSE(texts.Has("Barrowgun was produced by"));
  EXPECT_FALSE(texts.Has("Exit"));
  // Reported once, not on every frame.
  const std::string log = LogSoFar();
  Frame(3);
  // The log's length after three frames equals that before them.
  EXPECT_EQ(LogSoFar().size(), log.size());
}

TEST_F(AboutTest, OnASmartphoneNoButtonsAreDrawnOrTapped) {
  StartWith("Short.");
  game->m_smartphone = 1;
  Enter(StateAbout);
  EXPECT_FALSE(texts.Has("Exit"));
  // x works out to 160, the middle of the 320 screen, and y 230 lies near its bottom; a tap there
  // must leave the page at 0.
  const int x = (320 - 226) / 2 + 78 + 35;
  Tap(x, 230);
  EXPECT_EQ(About().m_page, 0);
}

}  // namespace
