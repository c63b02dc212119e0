/*
 * Turns the chosen Detail level into effect switches. A four-row table indexed by m_detail gives
 * each switch's value, and ApplySwitch writes that value unless the entry is -1, which leaves the
 * player's own setting in place.
 */
#include "battle/detail_preset.h"

namespace {

// -1 leaves the switch as it is.
struct DetailPreset {
  i8 weather, particles, thirdEffects, trails, drawSmoke, flares, explosionA, explosionB, highDetail;
};
// Rows follow DetailLevel order 0..3. Only drawSmoke in Simple and High is -1, so those two levels
// keep Draw Smoke as the player set it.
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

void ApplyDetailPreset(GameSettings& s) {
  // Guards the table index, so an out-of-range level changes nothing.
  if (s.m_detail < 0 || s.m_detail > 3) return;
  const DetailPreset& p = kDetailPresets[s.m_detail];
  ApplySwitch(s.m_weatherOn, p.weather);
  ApplySwitch(s.m_particlesOn, p.particles);
  ApplySwitch(s.m_thirdEffectsOn, p.thirdEffects);
  ApplySwitch(s.m_trailsOn, p.trails);
  ApplySwitch(s.m_drawSmoke, p.drawSmoke);
  ApplySwitch(s.m_flaresOn, p.flares);
  ApplySwitch(s.m_explosionOptionA, p.explosionA);
  ApplySwitch(s.m_explosionOptionB, p.explosionB);
  ApplySwitch(s.m_highDetail, p.highDetail);
}
