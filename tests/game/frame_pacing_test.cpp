// The frame's pacing on the fake clock: what wakes a waiting frame, the
// display's rate as a ceiling, the network kept serviced while frames wait,
// and which screens Power Save lets idle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/tank.h"
#include "game/game_fixture.h"
#include "game/network_link_stub.h"
#include "game/screen_fixture.h"
#include "platform/clock.h"
#include "battle/battle_probe.h"

namespace {

using game_fixture::GameTest;
using game_fixture::TestGame;
using screen_fixture::ScreenTest;

double NowSeconds() {
  LARGE_INTEGER count{};
  QueryPerformanceCounter(&count);
  return static_cast<double>(count.QuadPart) / static_cast<double>(plat::kCounterFrequency);
}

// A steel-panel screen (it loads nothing) with its first frame behind it.
void StartIdleScreen(TestGame& game) {
  game.m_state = StateSteelPanel;
  game.UpdateFrame();
}

// Frame times of frames that each work 1 ms.
std::vector<float> WorkFrames(TestGame& game, int frames) {
  std::vector<float> times;
  for (int i = 0; i < frames; ++i) {
    plat::AdvanceFakeClock(1000000);
    EXPECT_TRUE(game.UpdateFrame());
    times.push_back(game.m_frameTime);
  }
  return times;
}

// Input comes at a set moment of the fake clock: a wait that reaches it
// ends there.
double g_inputAt = 0.0;
bool WaitUntilInput(DWORD ms) {
  const double now = NowSeconds();
  if (now + ms / 1000.0 >= g_inputAt) {
    plat::AdvanceFakeClock(static_cast<u64>(std::max(0.0, g_inputAt - now) * 1e9));
    return true;
  }
  game_fixture::FakeSleep(ms);
  return false;
}

bool InputAlwaysWaiting(DWORD) { return true; }

TEST_F(GameTest, InputEndsAPacedWaitAndItsFrameFollowsAtOnce) {
  TestGame game;
  LayOut(game, 240, 320);
  StartIdleScreen(game);
  // Deep power save: a third of a second a frame.
  game.m_idleTime = 5.0f;
  game.m_powerSaveTime = 5.0f;
  for (float t : WorkFrames(game, 2)) EXPECT_NEAR(t, 1.0f / 3.0f, 0.0002f);

  // A key comes 50 ms into the next frame's wait.
  const double start = NowSeconds();
  g_inputAt = start + 0.051;
  game.m_waitForInput = WaitUntilInput;
  plat::AdvanceFakeClock(1000000);
  EXPECT_FALSE(game.UpdateFrame()) << "the wait ends at the key";
  EXPECT_NEAR(NowSeconds() - start, 0.051, 0.0005);
  const u32 frames = game.m_frameCount;
  EXPECT_EQ(game.m_frameWoken, 1);
  // The message loop hands the key over, then the frame runs at once.
  game.OnKeyDown(38, 1);
  const double handed = NowSeconds();
  EXPECT_TRUE(game.UpdateFrame());
  EXPECT_LT(NowSeconds() - handed, 0.001) << "no more waiting";
  EXPECT_EQ(game.m_frameCount, frames + 1);
  EXPECT_NEAR(game.m_frameTime, 0.051, 0.0005) << "the frame's time is what passed";
  EXPECT_EQ(game.m_frameWoken, 0);

  // Input the loop never takes cannot hold the frames back: a woken frame
  // only waits the next time.
  game.m_waitForInput = InputAlwaysWaiting;
  game.m_idleTime = 5.0f;
  game.m_powerSaveTime = 5.0f;
  plat::AdvanceFakeClock(1000000);
  EXPECT_FALSE(game.UpdateFrame());
  EXPECT_TRUE(game.UpdateFrame());
  EXPECT_NEAR(game.m_frameTime, 1.0f / 3.0f, 0.0002f);
}

TEST_F(GameTest, NoFrameComesFasterThanTheDisplayShowsThem) {
  const struct {
    const char* name;
    float displayRate;
    u8 powerSave;
    float netRate;
    float idle;  // seconds without input (and of power save)
    float want;  // frame time of frames that work 1 ms
  } cases[] = {
      {"no display rate", 0.0f, 0, 0.0f, 0.0f, 0.0011f},
      {"60 hertz", 60.0f, 0, 0.0f, 0.0f, 1.0f / 60.0f},
      {"144 hertz", 144.0f, 0, 0.0f, 0.0f, 7.0f / 1000.0f},
      {"power save holds it lower", 60.0f, 1, 15.0f, 5.0f, 1.0f / 3.0f},
      {"power save, input just now", 60.0f, 1, 15.0f, 0.0f, 1.0f / 60.0f},
      {"network rate holds it lower", 60.0f, 0, 19.0f, 0.0f, 1.0f / 20.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestGame game;
    LayOut(game, 240, 320);
    game.m_displayRate = c.displayRate;
    game.m_powerSave = c.powerSave;
    game.m_netRate = c.netRate;
    StartIdleScreen(game);
    game.m_idleTime = c.idle;
    game.m_powerSaveTime = c.idle;
    for (float t : WorkFrames(game, 4)) EXPECT_NEAR(t, c.want, 0.00015f);
  }
}

// Counts the session's services by the fake clock.
class CountingSession final : public NetworkLinkStub {
 public:
  std::vector<double> services;
  int keepAlives = 0;
  void Service() override { services.push_back(NowSeconds()); }
  // Something arrives for the frame to handle at this moment (0: never).
  double arrivalAt = 0.0;
  bool KeepAlive() override {
    ++keepAlives;
    services.push_back(NowSeconds());
    return arrivalAt > 0.0 && NowSeconds() >= arrivalAt;
  }
};

// However slowly Power Save draws, a network game's connection is serviced
// at least 30 times a second (acknowledged before the peer resends), and it
// goes on while the window is minimised.
TEST_F(GameTest, ANetworkGameIsServicedThirtyTimesASecondWhileFramesWait) {
  for (const bool network : {true, false}) {
    SCOPED_TRACE(network ? "network game" : "offline");
    CountingSession session;
    TestGame game;
    LayOut(game, 240, 320);
    game.m_network = &session;
    game.m_isNetworkGame = network ? 1 : 0;
    StartIdleScreen(game);
    game.m_idleTime = 5.0f;
    game.m_powerSaveTime = 5.0f;
    for (float t : WorkFrames(game, 6)) EXPECT_NEAR(t, 1.0f / 3.0f, 0.0002f) << "frames stay slow";
    double longest = 0.0;
    for (size_t i = 1; i < session.services.size(); ++i)
      longest = std::max(longest, session.services[i] - session.services[i - 1]);
    if (network) {
      EXPECT_LE(longest, 1.0 / 30.0 + 0.0015);
    } else {
      EXPECT_EQ(session.keepAlives, 0);
      EXPECT_GT(longest, 0.3);
    }
    if (network) {
      // A packet that arrives ends the frame's wait: the frame's service
      // handles it at once.
      session.arrivalAt = NowSeconds() + 0.1;
      plat::AdvanceFakeClock(1000000);
      EXPECT_TRUE(game.UpdateFrame());
      EXPECT_NEAR(game.m_frameTime, 0.1, 1.0 / 30.0 + 0.002);
      EXPECT_NEAR(session.services.back(), NowSeconds(), 0.001) << "served in this frame";
      session.arrivalAt = 0.0;
    }
    game.m_contentPending = 0;
    game.DrawFrame();
    EXPECT_EQ(game.m_config.m_runWhileInactive, network ? 1u : 0u) << "frames go on while minimised";
    game.m_network = nullptr;
  }
}

// Power Save lets a battle idle only while nothing moves: shots in flight
// and a shown winner run unpaced, and a computer's turn never drops below
// 15 frames a second.
class BattlePacingTest : public ScreenTest {};

TEST_F(BattlePacingTest, AComputerOnlyBattleNeverDropsToTheDeepRate) {
  ASSERT_TRUE(StartBattle(320, 240, 0, 2)) << Error();
  game->m_powerSave = 1;
  // Frames of 10 ms of work through the first turns; nobody touches anything.
  int inFlight = 0;
  for (int i = 0; i < 2500; ++i) {
    const bool flying = Probe(TheBattle()).m_shots.m_count > 0;
    AdvanceMs(10);
    game->UpdateFrame();
    if (i == 0) continue;  // a battle's first frame takes a thirtieth
    const float t = game->m_frameTime;
    EXPECT_TRUE(t < 0.0115f || std::fabs(t - 1.0f / 16.0f) < 0.0003f) << "frame " << i << " took " << t;
    if (flying) {
      ++inFlight;
      EXPECT_LT(t, 0.0115f) << "frame " << i << " with shots in flight";
    }
  }
  EXPECT_GT(inFlight, 100) << "the computers fired";
  EXPECT_GT(game->m_matchState.m_currentRound, 1) << "turns went by";

  // A computer's turn behind the in-game menu, long untouched: 15 frames a
  // second, never the deep rate.
  ASSERT_NE(Current()->m_computerLevel, 0);
  game->SetState(StateGameMenu);
  game->m_idleTime = game->m_powerSaveTime = 10.0f;
  Frame(3, 10);
  EXPECT_NEAR(game->m_frameTime, 1.0f / 16.0f, 0.0003f);

  // A shown winner runs unpaced, however long nobody touched anything.
  game->SetState(StateBattle);
  Frame(1, 10);
  Probe(TheBattle()).m_winner = Probe(TheBattle()).m_tanks.m_data[0];
  game->m_idleTime = game->m_powerSaveTime = 10.0f;
  Frame(3, 10);
  EXPECT_LT(game->m_frameTime, 0.0115f);
  Probe(TheBattle()).m_winner = nullptr;
}

}  // namespace
