// The screen's layout: what follows from the screen's size after every
// orientation change (the game object's hook sets the size and calls it),
// and the size factor of the screen.
#include "game/screen_layout.h"

#include <cmath>

#include "battle/battle.h"
#include "battle/game_settings.h"

void ScreenLayout::Layout(GameSettings& settings) {
  settings.m_layoutFlag = 1;
  m_panelHeight = BattlePanelHeight(m_screenWidth);
  if (m_screenWidth < 480) {
    m_doubleSize = 0;
  } else {
    settings.m_highDetail = 0;
    m_doubleSize = 1;
  }
}

float ScreenLayout::GetScreenSizeFactor() const {
  const float area = static_cast<float>(m_screenWidth) * static_cast<float>(m_screenHeight);
  return sqrtf(area) / (m_screenWidth <= 800 ? 600.0f : 900.0f);
}
