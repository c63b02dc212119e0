// Settings changed in the menu are the player's: they reach settings.dat at
// exit and come back at the next start, and the attract battle's own set-up
// and speed never replace them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/menu_page.h"
#include "game/screen_fixture.h"

namespace {

using screen_fixture::ScreenTest;
using screen_fixture::TestGame;

class MenuSettingsTest : public ScreenTest {
 protected:
  // Every entry of every page as "page label=value text".
  std::vector<std::string> MenuTexts() {
    std::vector<std::string> out;
    OptionsMenu& menu = game->m_menu;
    for (i32 p = 0; p < menu.PageCount(); ++p) {
      menu.GoToPage(p);
      for (i32 i = 0; i < menu.ItemCount(p); ++i) {
        const char* text = menu.GetItemValueText(p, i);
        out.push_back(std::to_string(p) + " " + menu.GetItemLabel(p, i) + "=" + (text ? text : ""));
      }
    }
    return out;
  }

  // The game leaves through its exit path, and starts again from the files
  // it left behind (the settings are the stored ones, not the test's).
  void Restart(int width, int height) {
    game->ExitInstance();
    game.reset();
    game = std::make_unique<TestGame>();
    game->m_gx.m_keys = DefaultGxKeys();
    LayOut(*game, width, height);
    ASSERT_TRUE(game->LoadData()) << Error();
    ASSERT_TRUE(game->InitContent()) << Error();
    game->SetState(StateMainMenu);
  }
};

TEST_F(MenuSettingsTest, EverySettingChangedInTheMenuSurvivesARestart) {
  ASSERT_TRUE(StartGame(320, 240)) << Error();
  game->m_config.m_width = 320;
  game->m_config.m_height = 240;
  const std::vector<std::string> defaults = MenuTexts();

  // Each setting stepped once, through the first entry that shows it, as a
  // tap does it: up, but "Detail" down to "Simple", whose preset leaves
  // "Draw Smoke" as the player set it.
  OptionsMenu& menu = game->m_menu;
  std::set<void*> steppedMembers;
  std::vector<size_t> steppedRows;
  size_t row = 0;
  for (i32 p = 0; p < menu.PageCount(); ++p) {
    menu.GoToPage(p);
    for (i32 i = 0; i < menu.ItemCount(p); ++i, ++row) {
      if (!menu.ItemHasValue(p, i) || !steppedMembers.insert(menu.GetItem(p, i)->m_variable).second) continue;
      menu.SelectItem(i);
      const bool down = std::string(menu.GetItemLabel(p, i)) == "Detail";
      menu.ChangeCurrentItem(1, down ? 1 : -1);
      ASSERT_EQ(menu.m_currentPage, p) << "a value entry stays on its page";
      steppedRows.push_back(row);
    }
  }
  const std::vector<std::string> changed = MenuTexts();
  ASSERT_EQ(changed.size(), defaults.size());
  for (size_t r : steppedRows) EXPECT_NE(changed[r], defaults[r]) << "a step shows a new value";
  EXPECT_EQ(steppedMembers.size(), 60u);

  Restart(320, 240);
  EXPECT_EQ(MenuTexts(), changed);
}

TEST_F(MenuSettingsTest, ExitDuringTheAttractBattleKeepsThePlayersSettings) {
  ASSERT_TRUE(StartGame(320, 240)) << Error();
  game->m_matchState.m_updateScale = 12.0f;
  game->m_numHumans = 3;
  game->m_demoMode = 2;
  game->StartAttractBattle();
  ASSERT_EQ(game->m_state, StateLoading);
  ASSERT_EQ(game->m_matchState.m_updateScale, 100.0f);
  // The attract battle's players, as its set-up makes them.
  game->m_savedSetup.valid = 1;
  game->m_savedSetup.numHumans = game->m_numHumans;
  game->m_savedSetup.numComputers = game->m_numComputers;
  game->m_savedSetup.tanksPerPlayer = game->m_tanksPerPlayer;
  game->m_savedSetup.gameType = game->m_matchState.m_gameType;
  game->m_numHumans = 0;
  game->SetState(StateBattle);

  Restart(320, 240);
  EXPECT_EQ(game->m_matchState.m_updateScale, 12.0f);
  EXPECT_EQ(game->m_numHumans, 3);
}

TEST_F(MenuSettingsTest, ASpeedSetAfterABattleIsNotUndoneByTheNextVisitToTheMainMenu) {
  ASSERT_TRUE(StartGame(320, 240)) << Error();
  game->SetState(StateBattle);
  game->SetState(StateMainMenu);
  game->m_menu.GoToPage(MenuPageGameplay);
  game->m_menu.SelectItem(game->m_menu.FindItem(MenuPageGameplay, "Update Scale"));
  game->m_menu.ChangeCurrentItem(1, -1);
  EXPECT_EQ(game->m_matchState.m_updateScale, 9.0f);
  game->SetState(StateAbout);
  game->SetState(StateMainMenu);
  EXPECT_EQ(game->m_matchState.m_updateScale, 9.0f);
}

}  // namespace
