#include "battle/battle.h"

#include <cmath>

#include "battle/battle_host.h"

Battle::Battle(GameSettings& settings, BattleHost* host)
    : m_settings(settings), m_host(host ? host : &m_nullHost), m_landscape(m_random, m_fxRandom) {}

Battle::~Battle() { ClearFloatingSprites(); }

void Battle::SetScreenLayout(i32 screenWidth, i32 screenHeight, i32 panelHeight) {
  m_screenWidth = screenWidth;
  m_screenHeight = screenHeight;
  m_panelHeight = panelHeight;
}

float Battle::GetScreenSizeFactor() const {
  const float area = static_cast<float>(m_screenWidth) * static_cast<float>(m_screenHeight);
  const float root = area > 0.0f ? std::sqrt(area) : 0.0f;
  return root / (m_screenWidth <= 800 ? 600.0f : 900.0f);
}

i32 Battle::LandHeight() const { return m_screenHeight - m_panelHeight > 1 ? m_screenHeight - m_panelHeight : 1; }
