// The game's own screens: the frames before the menus (the splash while the
// content loads), the loading of a battle, the start and exit pictures, and
// the plain background panel of a state no screen was added for.
#include <memory>

#include "engine/graphics/surface.h"
#include "game/game_application.h"

namespace {

constexpr i32 kLoadingFinished = 3;  // m_loadStep once a battle stands ready

// The splash and the frame the content became ready in: the panel over
// black. Once the content is ready the game goes on to the main menu (or the
// quick battle) and the command line's network start.
class BootScreen : public Screen {
 public:
  explicit BootScreen(GameApplication& game) : m_game(game) {}
  void Update(float) override {
    GameApplication& g = m_game;
    if (g.m_state != StateContentReady) return;
    g.SetState(g.m_quickBattle ? StateLoading : StateMainMenu);
    if (g.m_networkStart.mode != GameApplication::NetworkStart::None) g.RunNetworkStart();
  }
  void Draw(Surface& target) override {
    target.Fill(0);
    m_game.DrawBackgroundPanel();
  }
  bool RunsFrameExtras() const override { return false; }

 private:
  GameApplication& m_game;
};

// The Loading state: its steps draw their own status. A tap or a key once
// the battle stands ready goes into it.
class LoadingScreen : public Screen {
 public:
  explicit LoadingScreen(GameApplication& game) : m_game(game) {}
  void Update(float) override { m_game.UpdateLoading(); }
  bool Pointer(i32 event) override {
    if (event != PointerLeftUp || m_game.m_loadStep != kLoadingFinished) return false;
    m_game.SetState(StateBattle);
    return true;
  }
  void Key(i32) override {
    if (m_game.m_loadStep == kLoadingFinished) m_game.SetState(StateBattle);
  }
  bool RunsFrameExtras() const override { return false; }

 private:
  GameApplication& m_game;
};

// The start picture goes on to the main menu at a tap or a key; the exit
// picture only waits for the game to end.
class PictureScreen : public Screen {
 public:
  PictureScreen(GameApplication& game, bool exit) : m_game(game), m_exit(exit) {}
  void Enter(i32) override {
    if (m_exit) m_game.SetBackgroundPanel(nullptr, false);
  }
  bool Pointer(i32 event) override {
    if (m_exit || event != PointerLeftUp) return false;
    m_game.SetState(StateMainMenu);
    return true;
  }
  void Key(i32) override {
    if (!m_exit) m_game.SetState(StateMainMenu);
  }
  bool RunsFrameExtras() const override { return false; }

 private:
  GameApplication& m_game;
  bool m_exit;
};

// A state with nothing of its own: the steel panel.
class PanelScreen : public Screen {
 public:
  explicit PanelScreen(GameApplication& game) : m_game(game) {}
  void Enter(i32) override { m_game.SetBackgroundPanel("panels\\steel.jpg", true); }
  void Draw(Surface&) override { m_game.DrawBackgroundPanel(); }

 private:
  GameApplication& m_game;
};

}  // namespace

void GameApplication::AddGameScreens() {
  AddScreen(std::make_unique<BootScreen>(*this), {StateNone, StateSplash, StateContentReady});
  AddScreen(std::make_unique<LoadingScreen>(*this), {StateLoading});
  AddScreen(std::make_unique<PictureScreen>(*this, false), {StateStartPicture});
  AddScreen(std::make_unique<PictureScreen>(*this, true), {StateExitScreen});
  // Every other state shows the panel until a screen is added for it.
  Screen* panel = AddScreen(std::make_unique<PanelScreen>(*this), {});
  for (Screen*& screen : m_screens)
    if (!screen) screen = panel;
}

Screen* GameApplication::AdoptScreen(Screen* screen, std::initializer_list<i32> states) {
  if (!m_screenObjects.Add(screen)) return nullptr;
  for (const i32 state : states)
    if (state >= 0 && state < kStateCount) m_screens[state] = screen;
  return screen;
}

OwnedScreens::~OwnedScreens() {
  for (i32 i = 0; i < m_screens.m_count; ++i) delete m_screens.m_data[i];
}

Screen* OwnedScreens::Add(Screen* screen) {
  if (screen && m_screens.Add(screen)) return screen;
  delete screen;
  return nullptr;
}

Screen& GameApplication::ScreenFor(i32 state) {
  return *m_screens[state >= 0 && state < kStateCount ? state : StateNone];
}
