// The screen's layout: what follows from the back buffer's size after every
// orientation change, and the size factors of explosions, tanks and shots.
#include <cmath>

#include "engine/base/log_file.h"
#include "game/game_application.h"

HRESULT GameApplication::OnOrientationChanged() {
  m_screenWidth = static_cast<i32>(m_config.m_logicalWidth);
  m_screenHeight = static_cast<i32>(m_config.m_logicalHeight);
  if (!m_screenBorrowed) g_screen.Free();
  g_screen.AttachPixels(m_config.m_backBuffer, m_screenWidth, m_screenHeight, false);
  g_screen.Clear();
  m_screenBorrowed = 1;
  DebugLog("Framebuffer %dx%d\n", m_screenWidth, m_screenHeight);

  Layout();
  m_battle.SetScreenLayout(m_screenWidth, m_screenHeight, m_panelHeight);
  m_battle.m_screen = &g_screen;
  // The battle took its own reach from the same rule: the aim cursor it
  // draws and the panel's direct aim agree.
  m_directAimReach = DirectAimReach(m_screenWidth);
  // Each band sets both, so turning the screen back undoes a wider band.
  if (m_screenWidth < 480) {
    m_worldMargin = 50;
    m_windIndicatorRadius = 8;
  } else {
    m_worldMargin = 100;
    m_windIndicatorRadius = 12;
  }
  if (m_screenWidth < 320)
    m_menuMargin = 0;
  else if (m_screenWidth <= 480)
    m_menuMargin = 20;
  else if (m_screenWidth <= 800)
    m_menuMargin = 50;
  else
    m_menuMargin = (m_screenWidth - 700) / 2;

  if (m_overlayOn) m_overlaySurface.Create(g_screen.width, g_screen.height);
  for (BitmapFont& font : m_fonts) font.SetTarget(&g_screen);
  for (i32 i = 0; i < m_screenObjects.Count(); ++i) m_screenObjects.At(i).LayoutChanged();

  UpdateExplosionScale();
  UpdatePlayerScale();
  if (m_state != StateGameMenu) {
    SetBackgroundPanel(m_screenWidth > m_screenHeight ? "panels\\title.jpg" : "panels\\title port.jpg", true);
  } else if (!m_isNetworkGame) {
    // Turned from the in-game menu: the battle's land is built again for
    // the new size from its own seed. A network game's land is the host's,
    // which a device cannot build again by itself.
    if (m_battle.LoadLandscape(-1, true)) {
      m_battle.BuildLandscapeProfile(true);
      m_battle.SetUpBattleEffects();
    }
  }
  return S_OK;
}

void GameApplication::Layout() {
  m_layoutFlag = 1;
  m_panelHeight = BattlePanelHeight(m_screenWidth);
  if (m_screenWidth < 480) {
    m_doubleSize = 0;
  } else {
    m_highDetail = 0;
    m_doubleSize = 1;
  }
}

float GameApplication::GetScreenSizeFactor() const {
  const float area = static_cast<float>(m_screenWidth) * static_cast<float>(m_screenHeight);
  return sqrtf(area) / (m_screenWidth <= 800 ? 600.0f : 900.0f);
}

void GameApplication::UpdateExplosionScale() { m_battle.UpdateExplosionScale(); }

float GameApplication::GetPlayerScale() const { return m_battle.GetPlayerScale(); }

void GameApplication::UpdatePlayerScale() { m_battle.UpdatePlayerScale(); }
