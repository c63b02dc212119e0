// The battle view: the camera, the shots with their notches and glows, the
// turn arrow and aim cursors, the victory flags and the jet controls.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/projectile.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "engine/base/math_tables.h"
#include "engine/graphics/pixel565.h"
#include "platform/clock.h"

namespace {

// A tank dead for less than this many game seconds holds the camera.
constexpr float kDeadFocusSeconds = 20.0f;
constexpr u16 kWargameTrailColor = 0x8E9D;
// The turn arrow stands this far above the tank and fades over a minute.
constexpr i32 kArrowRise = 50;
// The marker is hidden once the turn clock reaches 60 s. Under DetailHigh its alpha is 255 - clock
// × 4.25: 170 at 20 s, 0 at 60 s.
constexpr float kTurnMarkerSeconds = 60.0f;
constexpr float kArrowFadePerSecond = 4.25f;
// The previous shot's aim cursor is drawn at this alpha; the current one is drawn fully opaque.
constexpr u8 kLastAimAlpha = 100;

// Flags: a cloth of 20 columns on a pole 60 rows high.
constexpr i32 kClothColumns = 20;
constexpr i32 kPoleHeight = 60;
constexpr i32 kClothHeight = 15;
// A flag rises over 3 s plus 0.05 s for each step of its index.
constexpr float kFlagRiseSeconds = 3.0f;
constexpr u16 kPoleDark = 0x2104;
constexpr u16 kPoleLight = 0x4208;

// Jet: thrust in units of gravity, the top row a tank may reach, and how
// often its motion goes to the network.
constexpr float kJetLift = -1.2f;
constexpr float kJetSideways = 0.1f;
constexpr float kJetCeiling = 8.0f;
constexpr float kJetUpdatePeriod = 0.2f;
// Action ids given to IsActionHeld. Below them are the bits they set in a jet command's keys and
// in m_jetKeys.
constexpr i32 kActionLeft = 3;
constexpr i32 kActionUp = 4;
constexpr i32 kActionRight = 5;
constexpr u16 kJetUp = 1;
constexpr u16 kJetLeft = 2;
constexpr u16 kJetRight = 4;

// Each 5-6-5 field times shade / 64.
u16 Shade565(u16 c, i32 shade) {
  // The clamp keeps shade 64 as the full colour and 0 as black; shade 32 halves each field.
  const u32 s = static_cast<u32>(std::clamp(shade, 0, 64));
  return Pack565(Red565(c) * s / 64, Green565(c) * s / 64, Blue565(c) * s / 64);
}

}  // namespace

void Battle::UpdateCamera(float T) {
  m_cameraMoving = 0;
  // A manual scroll or auto-scroll being off leaves the camera wherever it was, though
  // m_cameraMoving is still cleared.
  if (!m_settings.m_autoScroll || m_cameraManual) return;
  const MatchState& match = m_settings.m_matchState;

  // Focus, each rule overriding the ones before it.
  float focus = 0.0f;
  // A later rule overrides an earlier one. Among tanks that died less than 20 s ago and are not
  // waiting, the last one in list order wins.
  if (m_currentTank >= 0 && m_currentTank < m_tanks.m_count) focus = m_tanks.m_data[m_currentTank]->m_pos.x;
  if (match.m_turnPhase == TurnFiring) focus = m_focusPoint.x;
  if (m_winner) focus = m_winner->m_pos.x;
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    const Tank& t = *m_tanks.m_data[i];
    if (t.m_playState != TankWaiting && t.m_dead && t.m_deadTime < kDeadFocusSeconds) focus = t.m_pos.x;
  }

  const float landWidth = static_cast<float>(m_landscape.Width());
  const float screenWidth = static_cast<float>(m_screenWidth);
  // The focus is centred, then clamped to the land. For example, on a 2000-wide land with a 640
  // screen, focus 1900 gives 1580, which is clamped to 1360; focus 100 gives -220, which is
  // clamped to 0.
  float desired = focus - screenWidth * 0.5f;
  if (desired < 0.0f) desired = 0.0f;
  if (desired > landWidth - screenWidth) desired = landWidth - screenWidth;
  if (desired != m_cameraTargetX.x) m_cameraTargetX = Vec2(desired, 0.0f);

  // The camera moves at most one step towards the target and snaps to it once within a step, so it
  // never overshoots. Each real step marks it moving and keeps the frame rate up.
  const float step = m_cameraSpeed.x * T;
  bool stepped = true;
  if (m_cameraTargetX.x < m_cameraX - step) {
    m_cameraX -= step;
  } else if (m_cameraTargetX.x > m_cameraX + step) {
    m_cameraX += step;
  } else {
    m_cameraX = m_cameraTargetX.x;
    stepped = false;
  }
  if (stepped) {
    m_cameraMoving = 1;
    m_host->KeepFrameRateUp();
  }

  if (m_cameraX < 0.0f) m_cameraX = 0.0f;
  if (m_cameraX > landWidth - screenWidth) m_cameraX = landWidth - screenWidth;
  m_cameraY = 0.0f;

  // A land narrower than the screen overrides the clamps above and is centred with a negative
  // camera x. For example, land 480 on a 640 screen gives -80.
  if (m_landscape.Width() < m_screenWidth) {
    m_cameraMoving = 0;
    m_cameraX = static_cast<float>(-((m_screenWidth - m_landscape.Width()) / 2));
  }
}

void Battle::ResetView() {
  m_cameraX = m_cameraY = 0.0f;
  m_cameraTargetX = Vec2();
  m_cameraMoving = 0;
  m_cameraManual = 0;
  // Resetting the view also sends the tutorial back to step 0 and clears the fireworks.
  m_tutorialState = 0;
  ResetFireworks();
}

// viewWidth may differ from the screen width. most stays at least 0, so the clamp bounds are
// always in order. Setting m_cameraManual makes UpdateCamera leave the camera alone; ResetView
// clears it.
void Battle::ScrollCameraTo(float x, float viewWidth) {
  const float most = std::max(0.0f, static_cast<float>(m_landscape.Width()) - viewWidth);
  m_cameraX = std::clamp(x, 0.0f, most);
  m_cameraTargetX.x = m_cameraX;
  m_cameraManual = 1;
}

void Battle::FocusCamera() {
  // Picks the shot nearest the predicted impact by squared distance; on a tie the earlier shot is
  // kept.
  if (!m_settings.m_autoScroll || m_shots.m_count == 0) return;
  i32 nearest = 0;
  float best = m_shots.m_data[0]->m_pos.DistanceSquared(m_predictedImpact);
  for (i32 i = 1; i < m_shots.m_count; ++i) {
    const float d = m_shots.m_data[i]->m_pos.DistanceSquared(m_predictedImpact);
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  m_focusPoint = m_shots.m_data[nearest]->m_pos;
  // Once something has exploded this turn, a predicted impact within half a screen of that shot
  // takes the focus x instead.
  if (m_explodedThisTurn && std::abs(TruncToInt(m_predictedImpact.x - m_focusPoint.x)) < m_screenWidth / 2)
    m_focusPoint.x = m_predictedImpact.x;
}

void Battle::DrawShots(Surface& target) {
  const i32 sx = TruncToInt(m_cameraX);
  const i32 sy = TruncToInt(m_cameraY);
  // Wargame detail draws only trails, adding one trail point on each draw call.
  if (m_settings.m_detail == DetailWargame) {
    for (i32 i = 0; i < m_shots.m_count; ++i) {
      Projectile& shot = *m_shots.m_data[i];
      shot.AddTrailPoint();
      shot.DrawTrail(target, sx, sy, kWargameTrailColor);
    }
    return;
  }
  const bool ring = m_settings.m_highContrast > 0;
  const bool smooth = m_settings.m_detail == DetailHigh;
  for (i32 i = 0; i < m_shots.m_count; ++i) {
    const Projectile& shot = *m_shots.m_data[i];
    const i32 ix = TruncToInt(shot.m_pos.x);
    const i32 iy = TruncToInt(shot.m_pos.y);
    shot.Draw(target, sx, sy, ring, smooth);

    if (m_settings.m_tracking) {
      // A shot above the top edge gets a rising or falling notch at its x, chosen by the sign of
      // its vertical speed. Shots off the left or right get a side notch at their y, clamped to
      // the screen.
      if (iy < 0 && m_notchRisingImage) {
        const Surface* notch = shot.m_vel.y < 0.0f ? m_notchRisingImage : m_notchFallingImage;
        if (notch) target.BlitKeyed(*notch, ix - sx - notch->width / 2, 0, ColorKey);
      }
      if (ix < sx && m_notchLeftImage) {
        const i32 y = std::clamp(iy - sy - m_notchLeftImage->height / 2, 0, m_screenHeight - 1);
        target.BlitKeyed(*m_notchLeftImage, 0, y, ColorKey);
      }
      if (ix >= sx + m_screenWidth && m_notchRightImage) {
        const i32 y = std::clamp(iy - sy - m_notchRightImage->height / 2, 0, m_screenHeight - 1);
        target.BlitKeyed(*m_notchRightImage, m_screenWidth - m_notchRightImage->width, y, ColorKey);
      }
    }

    const WeaponDef* weapon = shot.m_weapon;
    if (m_settings.m_flaresOn && weapon && weapon->flareBmpImage) {
      const i32 flareType = TruncToInt(weapon->flareType);
      // flareType 1 glows only while the shot climbs; 2 glows always.
      if ((flareType == 1 && !shot.m_descending) || flareType == 2) {
        const Vec2 tail = shot.GetTailPoint();
        DrawGlow(target, *weapon->flareBmpImage, tail.x, tail.y, sx, sy, weapon->flareSize);
      }
    }
  }
}

void Battle::DrawTurnMarker(Surface& target, const Tank& tank) {
  const MatchState& match = m_settings.m_matchState;
  // The negated test also hides the marker when the turn clock is not a number.
  if (match.endGameEvent != 0 || !m_settings.m_showTurn || !(match.m_turnClock < kTurnMarkerSeconds)) return;
  // The frame rate is kept up while the marker shows, even when there is no arrow image to draw.
  m_host->KeepFrameRateUp();
  if (!m_arrowImage) return;
  const i32 x = TruncToInt(tank.m_pos.x) - m_arrowImage->width / 2 - TruncToInt(m_cameraX);
  const i32 y = TruncToInt(tank.m_pos.y) - kArrowRise - TruncToInt(m_cameraY);
  if (m_settings.m_detail == DetailHigh) {
    const i32 alpha = std::clamp(255 - TruncToInt(match.m_turnClock * kArrowFadePerSecond), 0, 255);
    target.BlitAlphaKeyed(*m_arrowImage, x, y, static_cast<u8>(alpha), ColorKey);
  } else {
    target.BlitKeyed(*m_arrowImage, x, y, ColorKey);
  }
}

void Battle::DrawAimCursor(Surface& target, const Tank& tank, bool last) {
  // In a network game only the local tank's cursor is shown, and none shows while a jet burns.
  if (m_host->IsNetworkGame() && &tank != m_localTank) return;
  if (tank.m_jetTime > 0.0f || !m_targetTurretImage || m_settings.m_matchState.endGameEvent != 0) return;
  const float power = last ? tank.m_lastPower : tank.m_power;
  const float angle = last ? tank.GetLastShotAngle() : tank.GetAimAngle();
  // Power is scaled by m_directAimReach / 1000, then the turret length is added. For example,
  // power 500 with reach 400 gives 200 plus the turret; that offset is rotated by the angle about
  // the pivot.
  const float reach = power * m_directAimReach * 0.001f + tank.m_turretSize.x;
  const Vec2 p = tank.m_turretPivot + Vec2(reach, 0.0f).Rotated(angle);
  const i32 x = TruncToInt(p.x) - m_targetTurretImage->width / 2 - TruncToInt(m_cameraX);
  const i32 y = TruncToInt(p.y) - m_targetTurretImage->height / 2 - TruncToInt(m_cameraY);
  target.BlitAlphaKeyed(*m_targetTurretImage, x, y, last ? kLastAimAlpha : 255, ColorKey);
}

void Battle::DrawFlag(Surface& target, i32 x, i32 y, u16 colour, i32 index) {
  const float f = static_cast<float>(index) * 0.05f;
  const float rise = f + kFlagRiseSeconds;
  // While rising, the cloth's top climbs 45 rows over the rise time, then rests at the pole top.
  // For index 0 at 1.5 s: y - 22 - 15 = y - 37; at the end, y - 45 - 15 = y - 60.
  const i32 top = m_endTimer < rise ? y - TruncToInt(m_endTimer / rise * 45.0f) - kClothHeight : y - kPoleHeight;
  const u16 half = static_cast<u16>((colour >> 1) & 0x7BEF);
  const float waveSpeed = f + 0.5f;
  const float tick = static_cast<float>(GetTickCount());
  for (i32 c = 0; c < kClothColumns; ++c) {
    // The phase in whole degrees; reduced first so that a long uptime
    // cannot overflow it (the sine repeats every 360).
    const float phaseAt = std::fmod(tick * waveSpeed + static_cast<float>(c * 10), 360.0f);
    const float s = SineTable::Sin(TruncToInt(phaseAt));
    // The wave's amplitude grows towards the free end, up to ±2.85 rows at column 19.
    const float off = static_cast<float>(c) * 0.05f * s * 3.0f;
    const i32 o = TruncToInt(off);
    // The top edge moves down by o and the bottom edge up by o, so the cloth narrows and widens as
    // it waves.
    const i32 t = top + o;
    const i32 b = top - o + kClothHeight;
    target.PutPixel(x + c, t, half);
    target.PutPixel(x + c, b, half);
    // The shade falls as the offset rises: -2.85 gives 63, 0 gives 54, and 2.85 gives 45.
    const i32 shade = (255 - TruncToInt((off + 3.0f) * 0.1f * 127.0f)) >> 2;
    // The last column is drawn in the half colour as the cloth's edge.
    const u16 cloth = c == kClothColumns - 1 ? half : Shade565(colour, shade);
    target.DrawVLine(x + c, t + 1, b, cloth, 255);
  }
  // A three-column pole just left of the cloth, with a cross piece at its top.
  target.DrawVLine(x - 2, y - kPoleHeight, y, kPoleDark, 255);
  target.DrawVLine(x - 1, y - kPoleHeight, y, kPoleLight, 255);
  target.DrawVLine(x, y - kPoleHeight, y, kPoleDark, 255);
  target.DrawHLine(y - kPoleHeight, x - 3, x + 2, kPoleLight, 255);
}

void Battle::UpdateTankControls(float dt, Tank& tank, Surface* target, Vec2& thrust, bool& jetting) {
  const bool networked = m_host->IsNetworkGame();
  // A remote tank in a network game leaves m_jetKeys as it stands. A refused local command clears
  // the keys so the jet stops.
  if (tank.m_computerLevel != 0 && !networked) {
    m_jetKeys = 0;  // nobody's keys steer a computer's jet
  } else if (!networked || &tank == m_localTank) {
    // The held jet keys are this device's player's command, like any other.
    BattleCommand jet = MakeCommand(CommandJet, tank.m_id);
    if (m_host->IsActionHeld(kActionUp)) jet.keys |= kJetUp;
    if (m_host->IsActionHeld(kActionLeft)) jet.keys |= kJetLeft;
    if (m_host->IsActionHeld(kActionRight)) jet.keys |= kJetRight;
    if (Apply(jet, CommandSource::Local()) != CommandApplied) m_jetKeys = 0;
  }
  tank.m_jetTime -= dt;
  m_focusPoint.x = tank.m_pos.x;
  // A tank may not climb above row 8, and its upward speed is stopped there. It may not sink below
  // the land's height.
  if (tank.m_pos.y < kJetCeiling) {
    tank.m_pos.y = kJetCeiling;
    tank.m_vel.y = 0.0f;
  }
  const float floor = static_cast<float>(m_landscape.Height());
  if (tank.m_pos.y > floor) tank.m_pos.y = floor;

  const float gravity = m_settings.m_matchState.m_gravity;
  if (m_jetKeys & kJetUp) {
    // Lift is 1.2 times gravity, upwards. Sideways thrust is 0.1 times gravity, and right
    // overrides left when both are held. Axes with no key keep the caller's thrust.
    thrust.y = gravity * kJetLift;
    if (m_jetImage && target) {
      const POINT c = tank.GetCenter();
      target->BlitBlend(*m_jetImage, c.x - m_jetImage->width / 2 - TruncToInt(m_cameraX),
                        c.y - TruncToInt(m_cameraY) + 2, BlendAdd);
    }
    jetting = true;
  }
  if (m_jetKeys & kJetLeft) thrust.x = gravity * -kJetSideways;
  if (m_jetKeys & kJetRight) thrust.x = gravity * kJetSideways;

  m_jetUpdateTimer += dt;
  // Every 0.2 s a client posts the tank's motion; a host posts it only for its own local tank.
  if (networked && m_jetUpdateTimer > kJetUpdatePeriod) {
    m_jetUpdateTimer = 0.0f;
    if (m_host->IsNetworkClient() || &tank == m_localTank) PostUpdate(&tank);
  }
}
