// The state machine and what the states share: the background panel behind
// the screens, the status box and the Detail presets.
#include "audio/sound_manager.h"
#include "engine/framework/error_report.h"
#include "engine/resources/resource_factories.h"
#include "game/game_application.h"

namespace {

void ReleaseImage(const char* name) { g_imageCache.Release(String(name), nullptr); }

// The switches each "Detail" preset sets; -1 leaves a switch as it is.
struct DetailPreset {
  i8 weather, particles, thirdEffects, trails, drawSmoke, flares, explosionA, explosionB, highDetail;
};
constexpr DetailPreset kDetailPresets[4] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0},   // Old School
    {0, 1, 0, 0, -1, 1, 1, 0, 0},  // Simple
    {1, 1, 1, 1, -1, 1, 1, 1, 1},  // High
    {0, 0, 0, 0, 0, 0, 0, 0, 0},   // Wargame
};

void ApplySwitch(u8& target, i8 value) {
  if (value >= 0) target = static_cast<u8>(value);
}

}  // namespace

void GameApplication::SetState(i32 state) {
  LeaveState(m_state);
  EnterState(state);
  m_state = state;
}

void GameApplication::LeaveState(i32 state) {
  switch (state) {
    case StateAbout:
      m_aboutPages.Free();
      m_aboutFlares.Clear();
      ReleaseImage("gui\\controls.bmp");
      ReleaseImage("gui\\corvale engine.bmp");
      ReleaseImage("gui\\marw.bmp");
      break;
    case StatePlayerSettings:
      ReleaseImage("gui\\lc keyboard.bmp");
      ReleaseImage("gui\\uc keyboard.bmp");
      break;
    case StateDefineLandscapes:
      FreeLandscapeThumbnails();
      break;
    default:
      break;
  }
}

void GameApplication::EnterState(i32 state) {
  switch (state) {
    case StateExitScreen:
      SetBackgroundPanel(nullptr, false);
      break;
    case StateMainMenu:
      if (!m_isNetworkGame && m_updateScaleSaved) m_matchState.m_updateScale = m_updateScaleCopy;
      ForceFullRefresh();
      g_soundManager.StopAllSounds();
      SetBackgroundPanel(m_screenWidth > m_screenHeight ? "panels\\title.jpg" : "panels\\title port.jpg", true);
      m_menuIdleTimer.Reset();
      m_menuTimer.Reset();
      m_menu.GoToPage(0);
      if (m_savedSetup.valid) {
        m_tanksPerPlayer = m_savedSetup.tanksPerPlayer;
        m_numHumans = m_savedSetup.numHumans;
        m_numComputers = m_savedSetup.numComputers;
        m_matchState.m_gameType = m_savedSetup.gameType;
        m_savedSetup.valid = 0;
      }
      if (!PlayMusic("halvorin - tidewane - 09 - four-ages.mp3", 0, true)) PlayMusic("Four Ages.it", 0, true);
      break;
    case StateSteelPanel:
    case StateBattleHeroes:
    case StateDefineWeapons:
    case StateTerrain:
    case StateMunitionsDeployment:
    case StateServerBrowser:
    case StateLobby:
      SetBackgroundPanel("panels\\steel.jpg", true);
      break;
    case StatePlayerSettings:
      m_cursorTimer.Reset();
      SetBackgroundPanel("panels\\steel.jpg", true);
      break;
    case StateDefineLandscapes:
      SetBackgroundPanel("panels\\steel.jpg", true);
      LoadLandscapeThumbnails();
      break;
    case StateAbout:
      m_aboutPage = 0;
      m_aboutTextFailed = 0;
      SetBackgroundPanel("panels\\steel.jpg", true);
      break;
    case StateBattle:
      ForceFullRefresh();
      m_loadStep = 0;
      m_sound.m_throttle.m_names.Free();
      m_sound.m_throttle.m_timers.Free();
      m_frameCount = 0;
      m_framesThisSecond = 0;
      // The attract battle runs at a speed of its own: the player's stays
      // the one to come back to.
      if (!m_attractRunning) {
        m_updateScaleCopy = m_matchState.m_updateScale;
        m_updateScaleSaved = 1;
      }
      break;
    case StateGameMenu:
      ForceFullRefresh();
      m_menu.GoToPage(2);
      break;
    default:
      break;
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
  if (m_detail < 0 || m_detail > 3) return;
  const DetailPreset& p = kDetailPresets[m_detail];
  ApplySwitch(m_weatherOn, p.weather);
  ApplySwitch(m_particlesOn, p.particles);
  ApplySwitch(m_thirdEffectsOn, p.thirdEffects);
  ApplySwitch(m_trailsOn, p.trails);
  ApplySwitch(m_drawSmoke, p.drawSmoke);
  ApplySwitch(m_flaresOn, p.flares);
  ApplySwitch(m_explosionOptionA, p.explosionA);
  ApplySwitch(m_explosionOptionB, p.explosionB);
  ApplySwitch(m_highDetail, p.highDetail);
}
