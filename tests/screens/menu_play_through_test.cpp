// From a fresh start to a battle: the program's own frames take the splash
// to the main menu, one tap on "Quick Play" (or two: "Play", "Start Game")
// loads a battle with the default settings, the battle plays to its end and
// gives the main menu back, and the exit writes the settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/tank.h"

#include "game/menu_page.h"
#include "screens/play_through_fixture.h"
#include "battle/battle_probe.h"

namespace {

using screen_fixture::TestGame;

using MenuPlayThroughTest = play_through::PlayThroughTest;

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

// ---- The whole way: two taps to a battle, the battle to its end, back ----

// The default game (one person against one computer, a Deathmatch war of
// two battles) on the program's own data, played by the frames of the game:
// the computer plays itself; the person's turns fire the selected weapon as
// the "Fire cannon" key does.
class WarPlayThroughTest : public MenuPlayThroughTest {
 protected:
  // Fires for the person when the battle waits for them.
  void PlayPersonsTurn() {
    Battle& battle = game->m_battle;
    const MatchState& match = game->m_matchState;
    Tank* tank = battle.CurrentTank();
    if (game->m_state != StateBattle || !tank || tank->m_computerLevel != 0 || tank->m_dead) return;
    // Fired fuel (the person's selection may be fuel) opens the move band:
    // the person drives right until it closes.
    if (match.m_moveRange > 0.0f) {
      Key(KeyOf(ControlRight));
      return;
    }
    if (match.endGameEvent != 0 || match.m_turnPhase != TurnAiming || match.m_startCountdown > 0.0f) return;
    if (battle.UnsettledConditions() != 0) return;
    battle.FireWeapon(tank, nullptr, false);
    ++personShots;
  }

  int personShots = 0;
};

TEST_F(WarPlayThroughTest, TwoTapsFromAFreshStartPlayADefaultWarToItsEndAndBackToTheMainMenu) {
#ifndef BG_DATA_PAK
  GTEST_SKIP() << "this test program is built without BG_DATA_PAK";
#else
  ASSERT_TRUE(StartFresh(320, 240)) << Error();
  const float playersSpeed = game->m_matchState.m_updateScale;
  texts.Clear();
  DrawFrames(3);
  ASSERT_EQ(game->m_state, StateMainMenu);

  TapEntry("Play");
  ASSERT_EQ(game->m_menu.m_currentPage, MenuPagePlay);
  DrawFrames(1);
  TapEntry("Start Game");
  ASSERT_EQ(game->m_state, StateLoading);

  // Two battles and their victory shows: a minute of end show each at most
  // a few minutes of play; the cap only stops a game that never ends. A
  // battle in motion runs every frame (Power Save paces only a still one),
  // so a frame plays its 50 ms and a long battle takes tens of thousands.
  const int kFrameCap = 100000;
  int frames = 0;
  for (; frames < kFrameCap && game->m_state != StateMainMenu; ++frames) {
    PlayPersonsTurn();
    AdvanceMs(50);
    ASSERT_EQ(game->DrawFrame(), S_OK) << Error();
    Note();
  }
  ASSERT_EQ(game->m_state, StateMainMenu) << "after " << frames << " frames: battle "
                                         << game->m_matchState.m_currentBattle << ", unsettled "
                                         << game->m_battle.UnsettledConditions();
  EXPECT_EQ(states, (std::vector<i32>{StateSplash, StateMainMenu, StateLoading, StateBattle, StateMainMenu}));
  EXPECT_EQ(game->m_menu.m_currentPage, MenuPageMain);
  EXPECT_EQ(game->m_battlesPlayed, 2u);
  EXPECT_EQ(game->m_wins + game->m_losses, 2u);
  EXPECT_GT(personShots, 0);
  EXPECT_EQ(game->m_matchState.m_updateScale, playersSpeed);
  EXPECT_EQ(game->m_attractRunning, 0);
  EXPECT_EQ(Error(), "");

  // The exit writes what the war changed; the next start reads it back.
  const u32 wins = game->m_wins;
  const u32 shots = game->m_shotsFiredTotal;
  game->ExitInstance();
  game.reset();
  ASSERT_TRUE(std::filesystem::exists(dir.Host("settings.dat")));
  game = std::make_unique<TestGame>();
  game->m_gx.m_keys = DefaultGxKeys();
  LayOut(*game, 320, 240);
  ASSERT_TRUE(game->LoadData()) << Error();
  EXPECT_EQ(game->m_battlesPlayed, 2u);
  EXPECT_EQ(game->m_wins, wins);
  EXPECT_EQ(game->m_shotsFiredTotal, shots);
  EXPECT_EQ(game->m_matchState.m_updateScale, playersSpeed);
#endif
}

TEST_F(WarPlayThroughTest, TheAttractBattlePlaysItselfAtItsOwnSpeedAndGivesThePlayersBack) {
#ifndef BG_DATA_PAK
  GTEST_SKIP() << "this test program is built without BG_DATA_PAK";
#else
  ASSERT_TRUE(StartGame(320, 240, screen_fixture::Content::Built)) << Error();
  game->m_demoMode = 2;  // "Fast Test"
  game->m_matchState.m_updateScale = 12.0f;
  game->m_numHumans = 2;
  game->m_numComputers = 3;
  game->m_tanksPerPlayer = 2;
  game->m_matchState.m_gameType = GameRounds;
  Note();

  const int kFrameCap = 40000;
  int frames = 0;
  int battleFrames = 0;
  int fastFrames = 0;
  for (; frames < kFrameCap && !(game->m_state == StateMainMenu && states.size() > 1); ++frames) {
    Frame(1, 50);
    ASSERT_EQ(game->m_quit, 0) << Error();
    Note();
    if (game->m_state == StateBattle) {
      ASSERT_EQ(game->m_numHumans, 0) << "the attract battle has computers only";
      ++battleFrames;
      if (game->m_matchState.m_updateScale == 100.0f) ++fastFrames;
    }
  }
  ASSERT_EQ(states, (std::vector<i32>{StateMainMenu, StateLoading, StateBattle, StateMainMenu}))
      << "after " << frames << " frames";
  EXPECT_GT(battleFrames, 10);
  EXPECT_EQ(fastFrames, battleFrames) << "it runs at the speed of the Fast Test throughout";
  EXPECT_EQ(game->m_matchState.m_updateScale, 12.0f);
  EXPECT_EQ(game->m_numHumans, 2);
  EXPECT_EQ(game->m_numComputers, 3);
  EXPECT_EQ(game->m_tanksPerPlayer, 2);
  EXPECT_EQ(game->m_matchState.m_gameType, GameRounds);
  EXPECT_EQ(Error(), "");
#endif
}

TEST_F(WarPlayThroughTest, SizesAndSpeedSetInTheInGameMenuActOnTheRunningBattle) {
#ifndef BG_DATA_PAK
  GTEST_SKIP() << "this test program is built without BG_DATA_PAK";
#else
  ASSERT_TRUE(StartGame(320, 240, screen_fixture::Content::Built)) << Error();
  game->m_numHumans = 0;
  game->m_numComputers = 3;
  game->m_matchState.m_updateScale = 6.0f;
  game->StartLoadingBattle(false, false);
  for (int i = 0; i < 10 && game->m_state != StateBattle; ++i) Frame();
  ASSERT_EQ(game->m_state, StateBattle);
  Battle& battle = game->m_battle;
  ASSERT_EQ(Probe(battle).m_tanks.m_count, 3);
  EXPECT_EQ(Probe(battle).m_baseUpdateScale, 6.0f) << "the battle starts at the player's speed";

  game->SetState(StateGameMenu);
  OptionsMenu& menu = game->m_menu;
  const auto step = [&](i32 page, const char* label) {
    menu.GoToPage(page);
    const i32 index = menu.FindItem(page, label);
    ASSERT_GE(index, 0) << label;
    menu.SelectItem(index);
    menu.ChangeCurrentItem(1, -1);
  };

  // Every tank takes the new size at once, not only the next battle's.
  step(MenuPageTank, "Player Size");
  ASSERT_EQ(game->m_playerSize, 2);
  const float scale = game->m_battle.GetPlayerScale();
  for (i32 i = 0; i < Probe(battle).m_tanks.m_count; ++i) {
    const Tank& tank = *Probe(battle).m_tanks.m_data[i];
    EXPECT_FLOAT_EQ(tank.m_scale, scale) << i;
    EXPECT_FLOAT_EQ(tank.m_bodySize.x, static_cast<float>(tank.m_body.width) * scale) << i;
  }
  EXPECT_FLOAT_EQ(game->m_matchState.m_objectSize, scale);

  // A speed set over the battle is the battle's at once and the player's
  // afterwards; the menu's own frames (sped up by a held stylus in a battle
  // of computers) change neither.
  step(MenuPageGameplay, "Update Scale");
  ASSERT_EQ(game->m_matchState.m_updateScale, 7.0f);
  EXPECT_EQ(Probe(battle).m_baseUpdateScale, 7.0f);
  game->m_matchState.m_updateScale = 21.0f;
  menu.GoToPage(MenuPageGame);
  const i32 resume = menu.FindItem(MenuPageGame, "Resume");
  ASSERT_GE(resume, 0);
  menu.SelectItem(resume);
  menu.ChangeCurrentItem(1, -1);
  ASSERT_EQ(game->m_state, StateBattle);
  EXPECT_EQ(Probe(battle).m_baseUpdateScale, 7.0f);
  Frame();
  EXPECT_EQ(game->m_matchState.m_updateScale, 7.0f) << "a battle of computers goes on at its base speed";
  game->SetState(StateMainMenu);
  EXPECT_EQ(game->m_matchState.m_updateScale, 7.0f);
  EXPECT_EQ(Error(), "");
#endif
}

}  // namespace
