// The wind: an acceleration in pixels per game second squared that pushes
// shots and particles, bounded by the "Wind" setting, drawn anew as "Change
// Wind" says, or drifting every frame in "Anytime" mode.
#include <algorithm>

#include "battle/battle.h"
#include "battle/random_draws.h"

namespace {

constexpr float kWindBoundPerStrength = 0.25f;
constexpr float kDriftTimerBase = 50.0f;   // seconds
constexpr float kDriftTimerSpread = 100.0f;

}  // namespace

float Battle::WindBound() const {
  // A value outside the menu's range (a damaged settings file) counts as the
  // nearest one the menu offers.
  return kWindBoundPerStrength * static_cast<float>(std::clamp(m_settings.m_windStrength, 0, 3));
}

void Battle::UpdateWind(bool drift, float dt) {
  const float m = WindBound();
  if (!drift) {
    // The first draw gives the vertical part, the second the horizontal.
    const float u1 = UnitDraw(m_random);
    const float u2 = UnitDraw(m_random);
    m_windVector = Vec2(u2 * (2.0f * m) - m, u1 * (2.0f * m / 3.0f) - m / 3.0f);
    return;
  }
  m_windVector.x = std::clamp(m_windVector.x + m_windDrift.x * dt, -m, m);
  m_windVector.y = std::clamp(m_windVector.y + m_windDrift.y * dt, -m / 3.0f, m / 3.0f);
  m_windDriftTimer -= dt;
  if (m_windDriftTimer < 0.0f) {
    m_windDriftTimer = UnitDraw(m_random) * kDriftTimerSpread + kDriftTimerBase;
    const float u1 = UnitDraw(m_random);
    const float u2 = UnitDraw(m_random);
    m_windDrift = Vec2(u2 * 0.04f - 0.02f, u1 * 0.02f - 0.01f);
  }
}

void Battle::TickWind(float dt) {
  if (m_settings.m_windStrength == 0) {
    m_windVector = Vec2();
    return;
  }
  if (m_settings.m_windChange == WindAnytime && m_shots.m_count == 0) UpdateWind(true, dt);
}

void Battle::NewWind() {
  if (m_settings.m_windStrength == 0) {
    m_windVector = Vec2();
    return;
  }
  UpdateWind(false, 0.0f);
}
