// The state machine and what the states share: the table of screens, the
// game's own screens (the frames before the menus, the loading of a battle,
// the start and exit pictures, the plain background panel), the way into
// the Loading state, the background panel behind the screens, the status
// box and the Detail presets.
#include <memory>

#include "audio/sound_manager.h"
#include "battle/detail_preset.h"
#include "engine/framework/error_report.h"
#include "engine/graphics/surface.h"
#include "engine/resources/resource_factories.h"
#include "game/game_application.h"
#include "game/network_play.h"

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
    if (g.m_networkStart.mode != SessionLinks::NetworkStart::None) RunNetworkStart(g.Parts());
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
  PictureScreen(GameServices& game, bool exit) : m_game(game), m_exit(exit) {}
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
  GameServices& m_game;
  bool m_exit;
};

// A state with nothing of its own: the steel panel.
class PanelScreen : public Screen {
 public:
  explicit PanelScreen(GameServices& game) : m_game(game) {}
  void Enter(i32) override { m_game.SetBackgroundPanel("panels\\steel.jpg", true); }
  void Draw(Surface&) override { m_game.DrawBackgroundPanel(); }

 private:
  GameServices& m_game;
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

Screen& GameApplication::ScreenFor(i32 state) {
  return *m_screens[state >= 0 && state < kStateCount ? state : StateNone];
}

void GameApplication::SetState(i32 state) {
  const i32 from = m_state;
  ScreenFor(from).Leave();
  ScreenFor(state).Enter(from);
  m_state = state;
  // The session's steps come last: leaving a session may change the state
  // again (a lost connection ends in the browser).
  if (m_network) m_network->OnEnterState(state);
}

void GameApplication::StartLoadingBattle(bool attract, bool draft) {
  m_attractRunning = attract ? 1 : 0;
  m_draftBeforeBattle = draft && !attract ? 1 : 0;
  m_matchState.m_turnClock = 0.0f;
  m_loadStep = 0;
  SetState(StateLoading);
  m_chatLog.Clear();
}

void GameApplication::StartAttractBattle() {
  // The attract battle runs at a speed of its own; the player's comes back
  // with the main menu. "Fast Test" runs far beyond the menu's 1 to 20.
  constexpr float kFastTestUpdateScale = 100.0f;
  m_updateScaleCopy = m_matchState.m_updateScale;
  m_updateScaleSaved = 1;
  if (m_demoMode == 2) m_matchState.m_updateScale = kFastTestUpdateScale;
  StartLoadingBattle(true, false);
}

void GameApplication::RestorePlayerSetup() {
  // Restored once per copy: a speed the player sets in the menus afterwards
  // stays.
  if (!m_isNetworkGame && m_updateScaleSaved) {
    m_matchState.m_updateScale = m_updateScaleCopy;
    m_updateScaleSaved = 0;
  }
  if (m_savedSetup.valid) {
    m_tanksPerPlayer = m_savedSetup.tanksPerPlayer;
    m_numHumans = m_savedSetup.numHumans;
    m_numComputers = m_savedSetup.numComputers;
    m_matchState.m_gameType = m_savedSetup.gameType;
    m_savedSetup.valid = 0;
  }
}

bool GameApplication::SetBackgroundPanel(const char* path, bool scale) {
  if (m_panelImage) g_imageCache.Release(String(), m_panelImage);
  m_panelImage = nullptr;
  if (!path) return false;
  Surface* image = nullptr;
  if (!AcquireImage(path, &image) || !image) return false;
  m_panelImage = image;
  if (!scale || m_screenWidth < 1 || m_screenHeight < 1) return true;
  if (!m_panelImage->Resize(m_screenWidth, m_screenHeight, 0, ColorKey)) {
    ReportError(kOutOfMemoryFormat, static_cast<int>(OomPanel));
    m_quit = 1;
    return false;
  }
  return true;
}

void GameApplication::DrawBackgroundPanel() {
  if (!m_panelImage) {
    g_screen.Fill(kPanelGrey);
    return;
  }
  g_screen.Blit(*m_panelImage, (m_screenWidth - m_panelImage->width) / 2, (m_screenHeight - m_panelImage->height) / 2);
}

HRESULT GameApplication::ShowStatusBox(const char* text, bool present) {
  if (m_drawingOff || !text) return S_OK;
  const BitmapFont& font = m_fonts[2];
  const i32 m = font.GetLineHeight();
  const i32 w = font.GetTextWidth(text);
  const i32 cx = m_screenWidth / 2;
  const i32 cy = m_screenHeight / 2;
  const i32 left = cx - w / 2 - m;
  const i32 top = cy - m / 2;
  const i32 right = cx + w / 2 + m;
  const i32 bottom = cy + m / 2 + m;
  g_screen.FillRect(left, top, right, bottom, 0, 255);
  g_screen.DrawRect(left, top, right, bottom, kPanelGrey, 255);
  font.DrawTextBox(&g_screen, cx, top, m_screenWidth - 20, -1, TextCenter, text, nullptr, nullptr, -1);
  return present ? Present() : S_OK;
}

void GameApplication::ApplyDetailLevel() {
  RestartTutorialIfAsked();
  ApplyDetailPreset(*this);
}

void GameApplication::RequestHelp() {
  m_helpRequested = 1;
  RestartTutorialIfAsked();
}

void GameApplication::RestartTutorialIfAsked() {
  // A tutorial that has run its course starts again once the battle
  // settles; one whose popups still show goes on.
  if (m_helpRequested && m_helpPopups.Count() == 0) m_battle.RestartTutorial();
}
