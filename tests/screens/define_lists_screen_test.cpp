// Define Weapons and Define Landscapes: paging, toggling, leaving, and the
// flags reaching the games to come.
#include <string>
#include <vector>

#include "game/control_actions.h"
#include "game/screen_fixture.h"
#include "game/text_fit.h"
#include "screens/define_lists_screen.h"
#include "screens/front_end_fixture.h"

namespace {

using front_end::FrontEndContent;
using front_end::FrontEndTest;
using front_end::WeaponTable;

// 25 generated weapons at 320x240. The screen keeps its page between visits, so it is reset to 0
// for each test to start on the first page.
class DefineWeaponsTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    auto content = FrontEndContent();
    content["weapons.txt"] = WeaponTable(25);
    ASSERT_TRUE(Start(320, 240, content)) << Error();
    ASSERT_EQ(game->m_weaponCatalogue.Count(), 25);
    static_cast<DefineWeaponsScreen&>(game->ScreenFor(StateDefineWeapons)).m_page = 0;
  }
  // A screen height at which a page holds `rows` rows, with a pixel to spare
  // (so that one row more fits on the screen).
  void FitRows(int rows) {
    // A row is one font-2 line, and rows start half a font-0 line below a band one font-0 line
    // plus 12 pixels tall. For example, with r = 10 and a font-0 line of 16: band 28, top 36, and
    // ten rows give 36 + 110 + 1 + 20 + 28 = 195. The + 1 is the spare pixel, and the 2r + 2(r +
    // 4) leave room below the rows.
    const int r = game->m_fonts[2].GetLineHeight();
    const int band = game->m_fonts[0].GetLineHeight() + 12;
    const int top = band + game->m_fonts[0].GetLineHeight() / 2;
    game->m_screenHeight = top + (rows + 1) * r + 1 + 2 * r + 2 * (r + 4);
  }
  int EnabledCount() const { return game->m_weaponCatalogue.m_enabledWeapons.m_count; }
};

// The tests expect a page count of count / rows + 1, so 25 weapons at ten rows give 3. Next on the
// last page and Prev on the first must leave the page unchanged.
TEST_F(DefineWeaponsTest, PagesOfTenRowsStopAtTheLastPage) {
  FitRows(10);
  Enter(StateDefineWeapons);
  EXPECT_TRUE(texts.Has("Define Weapons"));
  EXPECT_TRUE(texts.Has("Page 1 of 3")) << texts.Dump();
  EXPECT_TRUE(texts.Has("W01 (" + std::string(WeaponClassText(game->m_weaponCatalogue.m_weapons.m_data[0]->Class())) +
                        ")"));
  const struct {
    const char* button;
    const char* page;
  } steps[] = {{"Next", "Page 2 of 3"}, {"Next", "Page 3 of 3"}, {"Next", "Page 3 of 3"},
               {"Prev", "Page 2 of 3"}, {"Prev", "Page 1 of 3"}, {"Prev", "Page 1 of 3"}};
  for (const auto& s : steps) {
    TapText(s.button);
    Redraw();
    EXPECT_TRUE(texts.Has(s.page)) << s.button << " -> " << s.page << "\n" << texts.Dump();
  }
}

// The first page ends with W11, the extra row, and the next page must open with W11 on its top
// row, at the rows' top.
TEST_F(DefineWeaponsTest, APageShowsOneRowMoreWhichTheNextPageRepeats) {
  FitRows(10);
  Enter(StateDefineWeapons);
  EXPECT_TRUE(texts.FindContaining("W11 ")) << texts.Dump();
  EXPECT_FALSE(texts.FindContaining("W12 "));
  TapText("Next");
  Redraw();
  EXPECT_EQ(YOf("W11 (" + std::string(WeaponClassText(game->m_weaponCatalogue.m_weapons.m_data[10]->Class())) + ")"),
            game->m_fonts[0].GetLineHeight() + 12 + game->m_fonts[0].GetLineHeight() / 2);
}

// A tap on W02's row, one pixel below its text top, disables weapon 1. It removes that weapon from
// the enabled list and clicks, and a second tap restores both.
TEST_F(DefineWeaponsTest, ATapOnARowTogglesTheWeaponAndRebuildsTheList) {
  Enter(StateDefineWeapons);
  const int enabled = EnabledCount();
  const testing_support::CapturedText* row = texts.FindContaining("W02 ");
  ASSERT_NE(row, nullptr) << texts.Dump();
  const int y = row->y + 1;
  Tap(200, y);
  EXPECT_EQ(game->m_weaponCatalogue.m_weapons.m_data[1]->enabled, 0);
  EXPECT_EQ(EnabledCount(), enabled - 1);
  EXPECT_EQ(sounds.Count("click.wav"), 1);
  Redraw();
  EXPECT_TRUE(texts.Has("Disabled"));
  Tap(200, y);
  EXPECT_EQ(game->m_weaponCatalogue.m_weapons.m_data[1]->enabled, 1);
  EXPECT_EQ(EnabledCount(), enabled);
}

// A 20-pixel screen fits no full row, yet a page still holds one: 25 / 1 + 1 = 26 pages.
TEST_F(DefineWeaponsTest, ATinyScreenStillPagesOneRowAtATime) {
  game->m_screenHeight = 20;
  Enter(StateDefineWeapons);
  EXPECT_TRUE(texts.Has("Page 1 of 26")) << texts.Dump();
}

// Leaving clears the menu's selected item, which was set to 2 beforehand to show the reset.
TEST_F(DefineWeaponsTest, ExitAndTheExitKeyGoBackToTheMainMenu) {
  Enter(StateDefineWeapons);
  game->m_menu.SelectItem(2);
  TapText("Exit");
  EXPECT_EQ(game->m_state, StateMainMenu);
  EXPECT_EQ(game->m_menu.m_currentItem, -1);
  Enter(StateDefineWeapons);
  KeyDown(KeyOf(ControlExit));
  EXPECT_EQ(game->m_state, StateMainMenu);
}

TEST_F(DefineWeaponsTest, ThePageIsKeptBetweenVisits) {
  FitRows(10);
  Enter(StateDefineWeapons);
  TapText("Next");
  TapText("Exit");
  Enter(StateDefineWeapons);
  EXPECT_TRUE(texts.Has("Page 2 of 3"));
}

// W03 is disabled and saved, then re-enabled in memory. Loading the saved file must disable it
// again while W04 stays enabled.
TEST_F(DefineWeaponsTest, DisabledWeaponsReachTheSettingsFile) {
  Enter(StateDefineWeapons);
  const testing_support::CapturedText* row = texts.FindContaining("W03 ");
  ASSERT_NE(row, nullptr);
  Tap(200, row->y + 1);
  game->SaveSettings();
  WeaponDef* w03 = game->m_weaponCatalogue.FindWeaponByName("W03");
  ASSERT_NE(w03, nullptr);
  w03->enabled = 1;
  ASSERT_GT(game->Load(SettingsPath().c_str()), 0);
  EXPECT_EQ(w03->enabled, 0);
  EXPECT_EQ(game->m_weaponCatalogue.FindWeaponByName("W04")->enabled, 1);
}

class DefineLandscapesTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    ASSERT_TRUE(Start(320, 240)) << Error();
    static_cast<DefineLandscapesScreen&>(game->ScreenFor(StateDefineLandscapes)).m_page = 0;
  }
};

// The tap one pixel below the row numbered "2" must disable landscape 1 and leave landscape 0
// alone.
TEST_F(DefineLandscapesTest, RowsOfThePageToggleTheirLandscape) {
  Enter(StateDefineLandscapes);
  EXPECT_TRUE(texts.Has("Define Landscapes"));
  EXPECT_TRUE(texts.Has("Click a landscape to enable or disable it."));
  const int y1 = YOf("1");
  const int y2 = YOf("2");
  ASSERT_GE(y1, 0);
  ASSERT_GT(y2, y1);
  Tap(160, y2 + 1);
  EXPECT_EQ(game->m_landscapeCatalogue.Entry(1).enabled, 0);
  EXPECT_EQ(game->m_landscapeCatalogue.Entry(0).enabled, 1);
  Redraw();
  EXPECT_TRUE(texts.Has("Disabled"));
  Tap(160, y2 + 1);
  EXPECT_EQ(game->m_landscapeCatalogue.Entry(1).enabled, 1);
}

// rowHeight is (240 / 6) * 3 / 4 = 30. perPage counts the consecutive row numbers on the first
// page, and pages follows the same count / rows + 1 rule for 25 landscapes. Tapping one more time
// than there are pages proves both ends hold. On page 2 the top row is numbered perPage + 1, and a
// tap at its middle must disable entry perPage.
TEST_F(DefineLandscapesTest, PagingStopsAtBothEndsAndRowsFollowThePage) {
  Enter(StateDefineLandscapes);
  const int rowHeight = (240 / 6) * 3 / 4;
  int perPage = 0;
  while (texts.Has(std::to_string(perPage + 1))) ++perPage;
  ASSERT_GT(perPage, 0);
  const int pages = 25 / perPage + 1;
  for (int i = 0; i < pages + 1; ++i) TapText("Next"), Redraw();
  EXPECT_TRUE(texts.Has("Page " + std::to_string(pages) + " of " + std::to_string(pages))) << texts.Dump();
  for (int i = 0; i < pages + 1; ++i) TapText("Prev"), Redraw();
  EXPECT_TRUE(texts.Has("Page 1 of " + std::to_string(pages)));
  TapText("Next");
  Redraw();
  const int top = YOf(std::to_string(perPage + 1));
  ASSERT_GE(top, 0) << texts.Dump();
  Tap(160, top + rowHeight / 2);
  EXPECT_EQ(game->m_landscapeCatalogue.Entry(perPage).enabled, 0);
}

TEST_F(DefineLandscapesTest, DisabledLandscapesReachTheSettingsFile) {
  Enter(StateDefineLandscapes);
  Tap(160, YOf("1") + 1);
  ASSERT_EQ(game->m_landscapeCatalogue.Entry(0).enabled, 0);
  game->SaveSettings();
  game->m_landscapeCatalogue.Entry(0).enabled = 1;
  ASSERT_GT(game->Load(SettingsPath().c_str()), 0);
  EXPECT_EQ(game->m_landscapeCatalogue.Entry(0).enabled, 0);
  EXPECT_EQ(game->m_landscapeCatalogue.Entry(1).enabled, 1);
}

TEST_F(DefineLandscapesTest, ExitGoesBackToTheMainMenu) {
  Enter(StateDefineLandscapes);
  TapText("Exit");
  EXPECT_EQ(game->m_state, StateMainMenu);
}

}  // namespace

namespace {

// Define Landscapes on the built data at every size it must lay out: each
// shown row's thumbnail stands where its picture is found on the screen,
// its number and state clear of every thumbnail, and the thumbnails a gap
// apart.
class DefineLandscapesLayoutTest : public screen_fixture::ScreenTest {
 protected:
  // Where the landscape's thumbnail lies on the screen (its top-left), or
  // false when its picture is nowhere to be seen.
  bool FindThumbnail(const Surface& thumb, POINT& at) const {
    // A brute-force search for an exact pixel match, row by row and then by column, so the first
    // match found is the topmost, leftmost one. Each candidate position stops comparing at its
    // first differing pixel.
    for (int y = 0; y + thumb.height <= g_screen.height; ++y)
      for (int x = 0; x + thumb.width <= g_screen.width; ++x) {
        bool same = true;
        for (int ty = 0; ty < thumb.height && same; ++ty)
          for (int tx = 0; tx < thumb.width && same; ++tx)
            same = Pixel(x + tx, y + ty) == thumb.pixels[ty * thumb.width + tx];
        if (same) {
          at = POINT{x, y};
          return true;
        }
      }
    return false;
  }
};

// Every landscape is enabled so that each shown row's state reads "Enabled". One frame's texts are
// recorded, then thumbnails are located in catalogue order.
TEST_F(DefineLandscapesLayoutTest, CaptionsStandClearOfTheThumbnails) {
  for (const auto& size : std::vector<std::pair<int, int>>{{176, 220}, {320, 240}, {480, 640}, {1024, 768}}) {
    SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
    ASSERT_TRUE(StartGame(size.first, size.second, screen_fixture::Content::Built)) << Error();
    for (i32 i = 0; i < game->m_landscapeCatalogue.Count(); ++i) game->m_landscapeCatalogue.Entry(i).enabled = 1;
    game->SetState(StateDefineLandscapes);
    const TextFitRecord drawn = RecordTexts([&] { Frame(); });

    std::vector<Rect> thumbnails;
    for (i32 i = 0; i < game->m_landscapeCatalogue.Count(); ++i) {
      const Surface& thumb = game->m_landscapeCatalogue.Entry(i).thumbnail;
      POINT at{};
      // The search stops at the first landscape without pixels or not found on screen, so only the
      // rows shown on the first page are kept.
      if (!thumb.pixels || !FindThumbnail(thumb, at)) break;  // past the page's last row
      thumbnails.push_back(Rect{at.x, at.y, at.x + thumb.width, at.y + thumb.height});
    }
    ASSERT_GE(thumbnails.size(), 2u) << "the page shows rows";
    for (size_t i = 1; i < thumbnails.size(); ++i)
      EXPECT_GE(thumbnails[i].top - thumbnails[i - 1].bottom, 2) << "row " << i << " is a gap below the last";
    int captions = 0;
    for (const TextFitItem& t : drawn.items) {
      // Captions are the texts that read "Enabled" or consist of digits only, which are the rows'
      // states and numbers.
      if (t.kind != TextFitItem::Text || (t.text != "Enabled" && t.text.find_first_not_of("0123456789") != std::string::npos))
        continue;
      ++captions;
      for (const Rect& thumb : thumbnails)
        EXPECT_TRUE(t.rect.right <= thumb.left || t.rect.left >= thumb.right || t.rect.bottom <= thumb.top ||
                    t.rect.top >= thumb.bottom)
            << "\"" << t.text << "\" at " << t.rect.left << "," << t.rect.top << " on a thumbnail at " << thumb.left
            << "," << thumb.top;
    }
    // Each shown row should give at least two captions, its number and its state.
    EXPECT_GE(captions, 2 * static_cast<int>(thumbnails.size()));
    for (const std::string& fault : CheckTextFit(drawn)) ADD_FAILURE() << fault;
  }
}

}  // namespace
