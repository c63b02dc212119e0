// The screen tests' own seams: a started game, its texts, sounds, keys and
// clock as the screen tests rely on them.
#include "game/screen_fixture.h"

namespace {

using screen_fixture::Content;
using screen_fixture::ScreenTest;

// A game started on the mini content at 240x320 stands in the main menu with the size it was laid
// out at, fonts loaded from FullPakMembers, the display's default keys (DefaultGxKeys) and the
// sound switch StartOnWrittenData sets.
TEST_F(ScreenTest, AStartedGameStandsInTheMainMenuWithItsContentAndDefaultKeys) {
  ASSERT_TRUE(StartGame(240, 320)) << Error();
  EXPECT_EQ(game->m_state, StateMainMenu);
  EXPECT_EQ(game->m_screenWidth, 240);
  EXPECT_EQ(game->m_fonts[1].GlyphCount(), 224);
  EXPECT_EQ(KeyOf(0), 9) << "Fire cannon on the display's start key";
  EXPECT_EQ(KeyOf(4), 38) << "Up";
  EXPECT_EQ(game->m_soundOn, 1);
}

TEST_F(ScreenTest, TextsDrawnAndSoundsPlayedAreSeenByName) {
  ASSERT_TRUE(StartGame(320, 240)) << Error();
  // ShowStatusBox draws through font 2, centred on the screen, so at 320 wide its x is 320 / 2 =
  // 160.
  game->ShowStatusBox("Hello there", false);
  const testing_support::CapturedText* text = texts.Find("Hello there");
  ASSERT_NE(text, nullptr) << texts.Dump();
  EXPECT_EQ(text->x, 160);
  EXPECT_EQ(text->flags, TextCenter);
  EXPECT_EQ(text->font, &game->m_fonts[2]);

  game->PlaySound("click.wav", false, false);
  game->PlaySound("Panel1.wav", false, false);
  game->PlaySound("click.wav", false, false);  // within 75 ms: the throttle drops it
  // 80 ms on the fake clock takes the next click past the 75 ms throttle, so three of the four
  // calls reach the recorder.
  AdvanceMs(80);
  game->PlaySound("click.wav", false, false);
  EXPECT_EQ(sounds.Played(), (std::vector<std::string>{"click.wav", "Panel1.wav", "click.wav"}));
}

TEST_F(ScreenTest, FramesTakeTheTimeTheTestGivesThem) {
  ASSERT_TRUE(StartGame(320, 240)) << Error();
  // The clock moves by exactly what the test gives: a 50 ms frame reads back as 0.05 s, and the
  // default kFrameMs of 33 as 0.033 s.
  Frame(1, 50);
  EXPECT_NEAR(game->m_frameTime, 0.05f, 5e-4f);
  Frame(3);
  EXPECT_NEAR(game->m_frameTime, 0.033f, 5e-4f);
}

TEST_F(ScreenTest, TheBuiltDataStartsTheGameToo) {
  // Needs a test program built with BG_DATA_PAK; otherwise StartGame records a failure and returns
  // false.
  ASSERT_TRUE(StartGame(480, 640, Content::Built)) << Error();
  EXPECT_EQ(game->m_state, StateMainMenu);
  EXPECT_GT(game->m_fonts[0].GetLineHeight(), 10);
}

}  // namespace
