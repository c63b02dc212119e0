// Random player input on the real game: from the main menu, a seeded stream
// of taps, drags, keys, characters and wheel turns, between frames of
// varying length, wanders through the menus and screens and into battles.
// The game has to stay sane: no crash or sanitizer report, a known state,
// and no quit through an error (a tapped Quit or the Exit key may end the
// game; it is then started again). A failure names its size, seed and event,
// so the run repeats exactly.
//
// CI runs a few seeds per size; `make monkey` runs more of them and longer
// streams (MONKEY_SEEDS, MONKEY_EVENTS in the environment).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <random>
#include <string>
#include <utility>

#include "game/control_actions.h"
#include "game/game_state.h"
#include "game/screen_fixture.h"

namespace {

using screen_fixture::Content;
using Size = std::pair<int, int>;

bool IsKnownState(i32 state) {
  switch (state) {
    case StateNone:
    case StateSplash:
    case StateContentReady:
    case StateStartPicture:
    case StateExitScreen:
    case StateMainMenu:
    case StateSteelPanel:
    case StateBattleHeroes:
    case StateAbout:
    case StatePlayerSettings:
    case StateMunitionsDeployment:
    case StateLoading:
    case StateLobby:
    case StateDefineWeapons:
    case StateDefineLandscapes:
    case StateTerrain:
    case StateBattle:
    case StateGameMenu:
    case StateServerBrowser:
      return true;
    default:
      return false;
  }
}

int EnvInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  if (!value || !*value) return fallback;
  const int n = std::atoi(value);
  return n > 0 ? n : fallback;
}

class MonkeyTest : public screen_fixture::ScreenTest, public testing::WithParamInterface<Size> {
 protected:
  bool Restart() {
    game.reset();
    g_soundManager.Shutdown();
    g_soundManager.m_sampleCache.ReleaseAll();
    g_soundManager.m_sampleCache.ForgetFailures();
    g_soundManager.m_musicCache.ReleaseAll();
    g_soundManager.StopMusic(nullptr);
    return StartGame(width, height, Content::Built);
  }

  // A point anywhere on the screen, on its edges, or just outside it.
  std::pair<int, int> Point() {
    auto coordinate = [this](int extent) {
      switch (rng() % 8) {
        case 0: return 0;
        case 1: return extent - 1;
        case 2: return static_cast<int>(rng() % 17) - 16;              // just before
        case 3: return extent + static_cast<int>(rng() % 17);          // just after
        default: return static_cast<int>(rng() % static_cast<u32>(extent));
      }
    };
    return {coordinate(width), coordinate(height)};
  }

  i32 AnyKey() {
    switch (rng() % 4) {
      case 0:
      case 1: return KeyOf(static_cast<i32>(rng() % ControlActionCount));
      case 2: {
        static const i32 common[] = {screen_fixture::kLeft, screen_fixture::kUp, screen_fixture::kRight,
                                     screen_fixture::kDown, screen_fixture::kF3, 13, 27, 8, 9, 32};
        return common[rng() % (sizeof common / sizeof common[0])];
      }
      default: return static_cast<i32>(rng() % 256);
    }
  }

  // One random event.
  void Event() {
    switch (rng() % 16) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4: {
        auto [x, y] = Point();
        Tap(x, y);
        break;
      }
      case 5: {
        auto [x, y] = Point();
        Press(x, y);
        const int steps = static_cast<int>(rng() % 6);
        for (int i = 0; i < steps; ++i) {
          auto [dx, dy] = Point();
          Drag(dx, dy);
          if (rng() % 2) Frame(1, 1 + rng() % 60);
        }
        auto [rx, ry] = Point();
        if (rng() % 8) Release(rx, ry);  // now and then the release never comes
        break;
      }
      case 6: {
        auto [x, y] = Point();
        Drag(x, y);
        break;
      }
      case 7:
      case 8:
      case 9: Key(AnyKey()); break;
      case 10: {
        const i32 key = AnyKey();
        const int repeats = 1 + static_cast<int>(rng() % 12);
        for (int i = 0; i < repeats; ++i) KeyDown(key);
        if (rng() % 4) KeyUp(key);
        break;
      }
      case 11: KeyUp(AnyKey()); break;
      case 12: Char(rng() % 3 ? static_cast<char>(32 + rng() % 95) : static_cast<char>(rng() % 256)); break;
      case 13: Wheel(static_cast<int>(rng() % 9) - 4); break;
      default: {
        static const u64 lengths[] = {0, 1, 16, 33, 33, 50, 100, 250, 1000, 3000};
        const int count = rng() % 4 ? 1 : 1 + static_cast<int>(rng() % 60);
        Frame(count, lengths[rng() % (sizeof lengths / sizeof lengths[0])]);
        break;
      }
    }
  }

  // Runs `events` events on seed; stops at the first fault (a failed assertion).
  void Run(u32 seed, int events) {
    rng.seed(seed);
    ASSERT_TRUE(Restart()) << Error();
    for (int i = 0; i < events; ++i) {
      SCOPED_TRACE("size " + std::to_string(width) + "x" + std::to_string(height) + ", seed " +
                   std::to_string(seed) + ", event " + std::to_string(i));
      Event();
      if (rng() % 3 == 0) Frame(1, 33);
      ASSERT_TRUE(IsKnownState(game->m_state)) << "state " << game->m_state;
      visited.insert(game->m_state);
      if (game->m_quit) {
        // A tapped Quit or the Exit key ends the game; an error does not.
        ASSERT_EQ(Error(), "") << "the game quit on an error";
        ++quits;
        ASSERT_TRUE(Restart()) << Error();
      }
    }
  }

  int width = GetParam().first, height = GetParam().second;
  std::mt19937 rng;
  int quits = 0;
  std::set<i32> visited;
};

TEST_P(MonkeyTest, RandomInputLeavesTheGameSane) {
  // The seeds CI runs, and as many more as MONKEY_SEEDS asks for.
  const int seeds = EnvInt("MONKEY_SEEDS", 2);
  const int events = EnvInt("MONKEY_EVENTS", 500);
  const int first = EnvInt("MONKEY_FIRST_SEED", 1);
  for (int s = 0; s < seeds; ++s) {
    Run(static_cast<u32>(first + s), events);
    if (HasFatalFailure()) return;
  }
  // Where the run went, for whoever tunes the stream.
  std::string states;
  for (i32 state : visited) states += " " + std::to_string(state);
  std::printf("%dx%d: %d seeds of %d events, %d quits, states%s\n", width, height, seeds, events, quits, states.c_str());
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, MonkeyTest,
                         testing::Values(Size{176, 220}, Size{240, 320}, Size{320, 240}, Size{480, 640},
                                         Size{640, 480}, Size{800, 600}, Size{1024, 768}),
                         [](const testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
