// The sizes that follow from the screen and the size settings: explosions,
// tanks, shots and trails, and the height of the control band below the
// land. The game sets them at every orientation change; the simulator as it
// lays out its virtual screen.
#include "battle/battle.h"

namespace {

// By "Explosion Size" and by "Player Size".
constexpr float kExplosionSizes[4] = {0.75f, 1.0f, 1.25f, 1.5f};
constexpr float kShotScales[3] = {0.65f, 1.0f, 1.25f};
constexpr float kTrailSizes[3] = {0.75f, 1.0f, 1.2f};
constexpr i32 kNarrowScreen = 240;
constexpr i32 kWideScreen = 480;

}  // namespace

i32 BattlePanelHeight(i32 screenWidth) {
  if (screenWidth < kWideScreen) return screenWidth >= 320 ? 16 : 32;
  return screenWidth == kWideScreen ? 64 : 32;
}

i32 DirectAimReach(i32 screenWidth) {
  if (screenWidth < kNarrowScreen) return 120;
  return screenWidth < kWideScreen ? 175 : 350;
}

void Battle::UpdateExplosionScale() {
  const i32 size = m_settings.m_explosionSize >= 0 && m_settings.m_explosionSize < 4 ? m_settings.m_explosionSize : 1;
  m_settings.m_matchState.m_explosionScale = kExplosionSizes[size] * GetScreenSizeFactor();
}

void Battle::UpdatePlayerScale() {
  const i32 size = m_settings.m_playerSize >= 0 && m_settings.m_playerSize < 3 ? m_settings.m_playerSize : 1;
  MatchState& match = m_settings.m_matchState;
  match.m_objectSize = GetPlayerScale();
  match.m_shotScale = kShotScales[size];
  match.m_trailSize = kTrailSizes[size];
  if (m_screenWidth < kNarrowScreen) {
    match.m_shotScale *= 0.9f;
    match.m_trailSize *= 0.9f;
  }
  if (m_screenWidth >= kWideScreen) {
    match.m_shotScale *= 1.7f;
    match.m_trailSize *= 1.2f;
  }
}
