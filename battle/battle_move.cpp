// A tank's move order: the direct aim's band, the move keys, the computer
// player's random drive and the host's end of a timed-out move all end here.
#include "battle/battle.h"
#include "battle/tank.h"

namespace {

// Pixels per game second a tank drives at.
constexpr float kDriveSpeed = 4.0f;
constexpr const char* kCannotMoveSound = "click.wav";

}  // namespace

bool Battle::MoveTank(Tank* tank, float distance) {
  MatchState& match = m_settings.m_matchState;
  if (tank) {
    // Distance 0 is a move of no length: it only closes the band.
    const Vec2 velocity(distance < 0.0f ? -kDriveSpeed : kDriveSpeed, 0.0f);
    if (!tank->StartMove(m_landscape, velocity, distance / velocity.x)) m_host->PlaySound(kCannotMoveSound, false);
  }
  match.m_moveRange = 0.0f;
  match.m_movedThisTurn = 1;
  if (m_host->IsNetworkHost()) {
    PostMatch();
    if (tank) PostPlayer(tank, kPacketUpdatePlayer);
  }
  return true;
}
