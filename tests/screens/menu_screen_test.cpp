// The menu screen: its layout (shared with the stylus), the main menu's
// title page with its decorations and version, the scan lines of the other
// pages, the in-game menu over the control band, and the attract mode.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/resources/resource_factories.h"
#include "game/menu_page.h"
#include "game/screen_fixture.h"
#include "screens/menu_screen.h"

namespace {

using screen_fixture::Content;
using screen_fixture::ScreenTest;

class MenuScreenTest : public ScreenTest {
 protected:
  i32 LineHeight(int font) { return game->m_fonts[font].GetLineHeight(); }
  OptionsMenu& Menu() { return game->m_menu; }
  // The menu with the selection at the entry of that label.
  void Select(const char* label) { Menu().SelectItem(Menu().FindItem(Menu().m_currentPage, label)); }
  MainMenuScreen& MainMenu() { return static_cast<MainMenuScreen&>(game->ScreenFor(StateMainMenu)); }
  GameMenuScreen& GameMenu() { return static_cast<GameMenuScreen&>(game->ScreenFor(StateGameMenu)); }
  MenuScreen& MenuOf(i32 state) { return static_cast<MenuScreen&>(game->ScreenFor(state)); }
  // The menu as the state's frame draws it: the main menu whole, the
  // in-game menu over the battle.
  void DrawMenu(i32 state) {
    if (state == StateMainMenu)
      MainMenu().Draw(g_screen);
    else
      GameMenu().DrawOverBattle(g_screen);
  }
};

// ---- Layout ----------------------------------------------------------------------------

TEST_F(MenuScreenTest, ListAndHelpLineFollowScreenPageAndRotation) {
  const struct {
    int width, height;
    i32 state, page, rotation;
    i32 yOffsetLines;  // font-0 lines added to -(H / 10)
    i32 yOffsetBase;
  } rows[] = {
      {240, 320, StateMainMenu, MenuPageMain, 2, 1, -32},  // a portrait title leaves room for the logo
      {240, 320, StateMainMenu, MenuPageMain, 3, 1, -32},     {240, 320, StateMainMenu, MenuPageMain, 1, 0, -32},
      {240, 320, StateMainMenu, MenuPageSettings, 2, 0, -32}, {240, 320, StateMainMenu, MenuPagePlay, 2, 0, -32},
      {320, 240, StateMainMenu, MenuPagePlay, 0, -1, -24},  // the long Play page moves up on a short screen
      {320, 240, StateMainMenu, MenuPageMain, 0, 0, -24},     {480, 640, StateMainMenu, MenuPagePlay, 2, 0, -64},
      {640, 480, StateMainMenu, MenuPageGameplay, 0, 0, -48}, {320, 240, StateGameMenu, MenuPageGame, 0, 0, -24},
  };
  for (const auto& row : rows) {
    ASSERT_TRUE(StartGame(row.width, row.height)) << Error();
    const std::string name = std::to_string(row.width) + "x" + std::to_string(row.height) + " page " +
                             std::to_string(row.page) + " rotation " + std::to_string(row.rotation);
    game->m_screenRotation = row.rotation;
    if (row.state != StateMainMenu) game->SetState(row.state);
    Menu().GoToPage(row.page);
    const MenuLayout layout = MenuOf(row.state).Layout();
    EXPECT_EQ(layout.yOffset, row.yOffsetBase + row.yOffsetLines * LineHeight(0)) << name;
    EXPECT_EQ(layout.margin, game->m_menuMargin) << name;
    const i32 lh1 = LineHeight(1);
    const i32 helpY = row.state == StateGameMenu               ? row.height - game->m_panelHeight
                      : (row.width == 320 || row.width == 640) ? row.height - lh1 - 2
                                                               : row.height - 2 * (lh1 + 1);
    EXPECT_EQ(layout.helpY, helpY) << name;
  }
}

// On every screen size the stylus finds each entry on the row it was drawn.
class MenuRowsTest : public MenuScreenTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(MenuRowsTest, EveryDrawnEntryIsWhereThePenFindsIt) {
  const auto [width, height] = GetParam();
  ASSERT_TRUE(StartGame(width, height)) << Error();
  const i32 lh = LineHeight(0);
  for (i32 state : {StateMainMenu, StateGameMenu}) {
    if (game->m_state != state) game->SetState(state);
    const std::vector<i32> pages =
        state == StateMainMenu
            ? std::vector<i32>{MenuPageMain, MenuPageSettings, MenuPageGameplay, MenuPagePlay, MenuPageHost}
            : std::vector<i32>{MenuPageGame, MenuPageClient, MenuPageQuitGame};
    for (i32 page : pages) {
      Menu().GoToPage(page);
      texts.Clear();
      DrawMenu(state);
      for (i32 i = 0; i < Menu().ItemCount(page); ++i) {
        const char* label = Menu().GetItemLabel(page, i);
        const testing_support::CapturedText* drawn = texts.Find(label);
        ASSERT_NE(drawn, nullptr) << label << "\n" << texts.Dump();
        EXPECT_EQ(drawn->font, &game->m_fonts[0]) << label;
        for (i32 dy : {0, lh / 2, lh - 1}) {
          Menu().SelectItem(-1);
          // Pressing selects; only lifting the pen steps an entry.
          EXPECT_FALSE(MenuOf(state).HandlePointer(width / 2, drawn->y + dy, false));
          EXPECT_EQ(Menu().m_currentItem, i) << "page " << page << " " << label << " +" << dy;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, MenuRowsTest,
                         testing::Values(std::make_pair(240, 320), std::make_pair(320, 240), std::make_pair(480, 640),
                                         std::make_pair(640, 480), std::make_pair(1024, 768)));

// ---- The main menu's title page and the settings pages --------------------------------

TEST_F(MenuScreenTest, TitlePageShowsTheVersionAndNoErrorWithoutItsDecorations) {
  std::map<std::string, std::string> content = screen_fixture::MiniContent();
  content.erase("gui\\square target.bmp");
  content.erase("gui\\corvale.bmp");
  ASSERT_TRUE(StartGame(320, 240, content)) << Error();
  texts.Clear();
  Frame();
  const testing_support::CapturedText* version = texts.Find("v3.0");
  ASSERT_NE(version, nullptr) << texts.Dump();
  EXPECT_EQ(version->font, &game->m_fonts[1]);
  EXPECT_EQ(version->x, LineHeight(1) / 2);
  EXPECT_EQ(version->y, 240 - LineHeight(1));
  EXPECT_TRUE(texts.Has("Quick Play"));
  // The decorations are not in this data: the menu shows without them.
  EXPECT_EQ(Error(), "");
  EXPECT_EQ(LogSoFar().find("square target"), std::string::npos) << LogSoFar();
}

TEST_F(MenuScreenTest, SettingsPagesDimThePanelWithScanLines) {
  ASSERT_TRUE(StartGame(320, 240)) << Error();
  Menu().GoToPage(MenuPageSettings);
  g_screen.Fill(0);
  game->DrawBackgroundPanel();
  const std::vector<u16> panel(g_screen.pixels, g_screen.pixels + 320 * 240);
  DrawMenu(StateMainMenu);
  const int lh = LineHeight(0);
  const int listTop = Menu().ListTop(240, lh, MainMenu().Layout().yOffset);
  int darkened = 0;
  for (int y = 0; y < listTop; ++y) {  // above the list nothing else is drawn
    for (int x = 0; x < 320; ++x) {
      if (y % 2 == 0) {
        ASSERT_EQ(Pixel(x, y), 0) << x << "," << y;
      } else {
        darkened += Pixel(x, y) != panel[y * 320 + x];
      }
    }
  }
  EXPECT_GT(darkened, 0);
}

TEST_F(MenuScreenTest, TheHostPageShowsTheMessageLinesAtItsTop) {
  const struct {
    int width, height, margin;
  } sizes[] = {{320, 240, 8}, {640, 480, 16}};
  constexpr const char* kReason = "An error occurred while registering with the master server.";
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.width);
    ASSERT_TRUE(StartGame(size.width, size.height)) << Error();
    game->AddMessage("%s", kReason);
    for (const i32 page : {MenuPageHost, MenuPageNetwork}) {
      Menu().GoToPage(page);
      texts.Clear();
      Frame();
      const testing_support::CapturedText* line = texts.Find(kReason);
      if (page != MenuPageHost) {
        EXPECT_EQ(line, nullptr) << "only the host page has them";
        continue;
      }
      ASSERT_NE(line, nullptr) << texts.Dump();
      EXPECT_EQ(line->x, size.margin);
      EXPECT_GE(line->y, size.margin);
      EXPECT_LT(line->y, size.margin + 4 * game->m_fonts[size.width >= 480 ? 2 : 7].GetLineHeight());
    }
  }
}

TEST_F(MenuScreenTest, QuitQuestionStandsAboveItsAnswers) {
  ASSERT_TRUE(StartGame(320, 240)) << Error();
  game->SetState(StateGameMenu);
  Menu().GoToPage(MenuPageQuitGame);
  texts.Clear();
  DrawMenu(StateGameMenu);
  const testing_support::CapturedText* question = texts.Find("Quit this game?");
  ASSERT_NE(question, nullptr) << texts.Dump();
  EXPECT_EQ(question->font, &game->m_fonts[0]);
  EXPECT_EQ(question->flags, TextCenter);
  EXPECT_EQ(question->x, 160);
  EXPECT_EQ(question->y, 120 - LineHeight(0) - 24);
}

TEST_F(MenuScreenTest, InGameMenuCoversTheControlBandAndShowsItsHelpThere) {
  ASSERT_TRUE(StartGame(320, 240)) << Error();
  game->SetState(StateGameMenu);
  const i32 band = 240 - game->m_panelHeight;
  g_screen.Fill(0xFFFF);
  DrawMenu(StateGameMenu);
  for (int x : {0, 5, 319}) {
    EXPECT_EQ(Pixel(x, band), 0) << x;
    EXPECT_EQ(Pixel(x, 239), 0) << x;
    EXPECT_EQ(Pixel(x, band - 1), 0xFFFF) << "the battle above the band stays";
  }
  Select("Resume");
  texts.Clear();
  DrawMenu(StateGameMenu);
  const testing_support::CapturedText* help = texts.Find("Continue playing the game in progress");
  ASSERT_NE(help, nullptr) << texts.Dump();
  EXPECT_EQ(help->font, &game->m_fonts[2]);
  EXPECT_EQ(help->y, band);
  EXPECT_EQ(help->x, 160);
}

// The built data has both decorations.
TEST_F(MenuScreenTest, TitleTilesScrollAtTheScreenWidthPerSecondInOppositeDirections) {
  ASSERT_TRUE(StartGame(320, 240, Content::Built)) << Error();
  const auto rows = [&](double clockMs) {
    MainMenu().m_titleClock = clockMs;
    game->m_frameTime = 0.0f;
    g_screen.Fill(0);
    MainMenu().DrawTitleTargets(g_screen);
    return std::vector<u16>(g_screen.pixels, g_screen.pixels + 320 * 240);
  };
  // The low row lies at 0.8 H (192), the high row at 0.75 H (180); each
  // tile is 24 rows high, so rows 204-215 show the low row alone and rows
  // 180-191 the high row alone. 25 ms move them by 8 pixels.
  const std::vector<u16> before = rows(1000.0);
  const std::vector<u16> after = rows(1025.0);
  int lit = 0;
  for (int x = 40; x < 280; ++x) {
    for (int y = 204; y < 216; ++y) {
      ASSERT_EQ(after[y * 320 + x + 8], before[y * 320 + x]) << "low row moves right at " << x << "," << y;
      lit += before[y * 320 + x] != 0;
    }
    for (int y = 180; y < 192; ++y)
      ASSERT_EQ(after[y * 320 + x - 8], before[y * 320 + x]) << "high row moves left at " << x << "," << y;
  }
  EXPECT_GT(lit, 0);
  for (int x = 0; x < 320; ++x) EXPECT_EQ(before[100 * 320 + x], 0) << "nothing above the rows";

  // The clock counts the frame time in milliseconds; after days of running
  // the pattern is still where the period says.
  MainMenu().m_titleClock = 0.0;
  game->m_frameTime = 0.5f;
  MainMenu().Update(0.5f);
  g_screen.Fill(0);
  MainMenu().DrawTitleTargets(g_screen);
  EXPECT_EQ(MainMenu().m_titleClock, 500.0);
  const std::vector<u16> halfSecond(g_screen.pixels, g_screen.pixels + 320 * 240);
  // 320 px/s over a 48 px period: 0.5 s and 0.5 s plus 48 * 10^6 periods
  // (3 days) show the same picture.
  EXPECT_EQ(rows(500.0 + 48.0 / 320.0 * 1000.0 * 1.0e6), halfSecond);
}

TEST_F(MenuScreenTest, TitleLogoSitsInTheBottomRightCorner) {
  ASSERT_TRUE(StartGame(320, 240, Content::Built)) << Error();
  g_screen.Fill(0);
  MainMenu().DrawTitleLogo(g_screen);
  const auto* logo = static_cast<const Surface*>(g_imageCache.Find(String("gui\\corvale.bmp")));
  ASSERT_NE(logo, nullptr);
  const int left = 320 - logo->width, top = 240 - logo->height;
  for (int y = 0; y < logo->height; ++y)
    for (int x = 0; x < logo->width; ++x)
      ASSERT_EQ(Pixel(left + x, top + y), logo->pixels[y * logo->width + x]) << x << "," << y;
  EXPECT_EQ(Pixel(left - 1, 239), 0);
  EXPECT_EQ(Pixel(319, top - 1), 0);
}

// ---- The attract mode ------------------------------------------------------------------

TEST_F(MenuScreenTest, AttractBattleStartsAfterTheMainMenuIdled) {
  const struct {
    i32 demoMode;
    int quietFrames;  // of 100 ms: nothing starts yet
    bool starts;      // one frame of 200 ms more loads the battle
    float updateScale;
  } rows[] = {
      {1, 299, true, 8.0f},   // "Normal": 30 seconds
      {2, 39, true, 100.0f},  // "Fast Test": 4 seconds, at a speed of 100
      {0, 900, false, 8.0f},  // "Off"
  };
  ASSERT_TRUE(StartGame(320, 240)) << Error();
  for (const auto& row : rows) {
    game->SetState(StateMainMenu);
    game->m_demoMode = row.demoMode;
    Frame(row.quietFrames, 100);
    EXPECT_EQ(game->m_state, StateMainMenu) << row.demoMode;
    EXPECT_EQ(game->m_attractRunning, 0) << row.demoMode;
    game->AddMessage("%s", "an old line");
    Frame(1, 200);
    EXPECT_EQ(game->m_state, row.starts ? StateLoading : StateMainMenu) << row.demoMode;
    EXPECT_EQ(game->m_attractRunning, row.starts ? 1 : 0) << row.demoMode;
    EXPECT_EQ(game->m_chatLog.Count(), row.starts ? 0 : 1) << row.demoMode;
    EXPECT_EQ(game->m_matchState.m_updateScale, row.updateScale) << row.demoMode;
    if (row.starts) {
      EXPECT_EQ(game->m_loadStep, 0) << row.demoMode;
    }
    game->m_attractRunning = 0;
    game->m_chatLog.Clear();
  }
}

TEST_F(MenuScreenTest, AttractWaitsAwayFromTheMainPageAndCountsAgainOnReturn) {
  ASSERT_TRUE(StartGame(320, 240)) << Error();
  Menu().GoToPage(MenuPageSettings);
  Frame(400, 100);
  EXPECT_EQ(game->m_state, StateMainMenu);
  Select("Done");
  Menu().ChangeCurrentItem(1, -1);
  ASSERT_EQ(Menu().m_currentPage, MenuPageMain);
  Frame(295, 100);
  EXPECT_EQ(game->m_state, StateMainMenu) << "the count started again with Done";
  Frame(1, 600);
  EXPECT_EQ(game->m_state, StateLoading);
}

TEST_F(MenuScreenTest, LeavingTheAttractBattleGivesThePlayerBackTheirSpeed) {
  ASSERT_TRUE(StartGame(320, 240)) << Error();
  game->m_matchState.m_updateScale = 12.0f;
  game->m_demoMode = 2;
  Frame(39, 100);
  Frame(1, 200);
  ASSERT_EQ(game->m_state, StateLoading);
  ASSERT_EQ(game->m_matchState.m_updateScale, 100.0f);
  // The loading enters the battle, the battle ends in the main menu.
  game->SetState(StateBattle);
  EXPECT_EQ(game->m_matchState.m_updateScale, 100.0f);
  game->SetState(StateMainMenu);
  EXPECT_EQ(game->m_matchState.m_updateScale, 12.0f);
  // The attract mode starts again only after a full idle period.
  Frame(39, 100);
  EXPECT_EQ(game->m_state, StateMainMenu);
}

}  // namespace
