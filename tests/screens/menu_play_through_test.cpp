// From a fresh start to a battle: the program's own frames take the splash
// to the main menu, one tap on "Quick Play" loads a battle with the default
// settings, and the exit writes the settings file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menu_page.h"
#include "game/screen_fixture.h"

namespace {

using screen_fixture::ScreenTest;
using screen_fixture::TestGame;

class MenuPlayThroughTest : public ScreenTest {
 protected:
  // The states the game passed through, each once in a row.
  void Note() {
    if (states.empty() || states.back() != game->m_state) states.push_back(game->m_state);
  }
  void DrawFrames(int count) {
    for (int i = 0; i < count; ++i) {
      AdvanceMs(kFrameMs);
      ASSERT_EQ(game->DrawFrame(), S_OK) << Error();
      Note();
    }
  }
  // A tap at the middle of the row the entry was drawn on in the last frame.
  void TapEntry(const char* label) {
    const testing_support::CapturedText* drawn = texts.Find(label);
    ASSERT_NE(drawn, nullptr) << label << "\n" << texts.Dump();
    const int x = game->m_screenWidth / 2;
    const int y = drawn->y + game->m_fonts[0].GetLineHeight() / 2;
    game->HandleMenuPointer(x, y, false);
    EXPECT_TRUE(game->HandleMenuPointer(x, y, true)) << label;
    Note();
  }

  std::vector<i32> states;
};

TEST_F(MenuPlayThroughTest, OneTapOnQuickPlayFromAFreshStartLoadsABattle) {
  WritePak(screen_fixture::MiniContent());
  game = std::make_unique<TestGame>();
  game->m_gx.m_keys = DefaultGxKeys();
  LayOut(*game, 320, 240);
  ASSERT_TRUE(game->LoadData()) << Error();
  game->m_active = 1;
  ASSERT_TRUE(game->ShowSplash());
  Note();
  texts.Clear();
  DrawFrames(3);
  ASSERT_EQ(game->m_state, StateMainMenu);
  EXPECT_EQ(game->m_menu.m_currentPage, MenuPageMain);

  TapEntry("Quick Play");
  EXPECT_EQ(game->m_state, StateLoading);
  EXPECT_EQ(game->m_attractRunning, 0);
  EXPECT_EQ(states, (std::vector<i32>{StateSplash, StateMainMenu, StateLoading}));

  game->ExitInstance();
  const std::string settings = game_fixture::ReadFile(dir.Host("settings.dat"));
  ASSERT_GE(settings.size(), 298u) << "the exit writes the settings";
  EXPECT_EQ(settings.substr(0, 4), std::string("\x22\0\0\0", 4));
  EXPECT_EQ(static_cast<u8>(settings[109]), 1) << "one launch counted";
}

}  // namespace
