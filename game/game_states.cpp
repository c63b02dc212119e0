// The state machine and what the states share: the background panel behind
// the screens, the status box and the Detail presets.
#include "audio/sound_manager.h"
#include "battle/detail_preset.h"
#include "engine/framework/error_report.h"
#include "engine/resources/resource_factories.h"
#include "game/game_application.h"

void GameApplication::SetState(i32 state) {
  const i32 from = m_state;
  ScreenFor(from).Leave();
  ScreenFor(state).Enter(from);
  m_state = state;
  // The session's steps come last: leaving a session may change the state
  // again (a lost connection ends in the browser).
  if (m_network) m_network->OnEnterState(state);
}

void GameApplication::SetPlayerUpdateScale() {
  // Set during a battle the speed is the battle's from now on, and the one
  // the main menu gives back (an attract battle keeps its own).
  if (m_state != StateBattle && m_state != StateGameMenu) return;
  if (m_attractRunning) {
    m_updateScaleCopy = m_matchState.m_updateScale;
    return;
  }
  m_battle.m_baseUpdateScale = m_matchState.m_updateScale;
  if (m_updateScaleSaved) m_updateScaleCopy = m_matchState.m_updateScale;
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
  if (m_helpRequested && m_helpPopups.Count() == 0) m_battle.m_tutorialState = 0;
}
