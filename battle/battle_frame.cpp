// The battle frame: the stages of one frame of the battle state in their
// fixed order. Each stage updates, then draws while Drawing() holds; the
// update half never depends on whether anything was drawn, so a battle plays
// the same with drawing on or off.
#include <algorithm>

#include "battle/battle.h"
#include "battle/battle_overlays.h"
#include "battle/float_to_int.h"
#include "battle/launch_queue.h"
#include "battle/projectile.h"
#include "battle/random_draws.h"
#include "battle/tank.h"

namespace {

constexpr i32 kSubSteps = 20;
constexpr float kSubStepShare = 0.05f;
constexpr float kStylusSpeedUp = 3.0f;

constexpr u16 kMoveBandColor = 0x07E0;
constexpr u8 kMoveBandAlpha = 128;
// A tank of this name shows where its aim would fly (offline only).
constexpr const char* kAimPreviewTank = "ShowMe";
constexpr i32 kPreviewWidth = 3;

// Victory flags stand at least this far inside the land's edges.
constexpr i32 kFlagLeftMargin = 5;
constexpr i32 kFlagRightMargin = 20;

// A living tank below this share of its life smokes.
constexpr float kLowLife = 0.2f;
constexpr float kLowLifeSmokeRise = 3.0f;
constexpr float kLowLifeSmokeLife = 10.0f;
constexpr float kLowLifeSmokeSpread = 10.0f;
constexpr float kLowLifeSmokeRate = 1.0f;

constexpr float kTrailSlideKeep = 0.25f;
constexpr float kSmokeWindShare = 0.3f;
constexpr i32 kSmokeSourceRowsPerScreen = 40;

constexpr float kSpeechBubbleSeconds = 5.0f;
constexpr float kIdleTauntBase = 30.0f;
constexpr float kIdleTauntSpread = 60.0f;
constexpr i32 kIdleTauntPercent = 60;

constexpr const char* kJetSound = "jet.wav";
constexpr const char* kMoveSound = "tank moving.wav";

constexpr const char* kSettleNames[kSettleConditionCount] = {
    "current tank", "shots",          "launch queue", "falling land", "tanks landed", "tanks driving",
    "tanks jetting", "camera moving", "move range",   "sprites",      "start countdown", "land crumbling",
};

}  // namespace

const char* SettleConditionName(u32 condition) {
  for (i32 i = 0; i < kSettleConditionCount; ++i)
    if (condition == (1u << i)) return kSettleNames[i];
  return "";
}

bool Battle::AreTanksAtRest() const {
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    const Tank& t = *m_tanks.m_data[i];
    if (t.m_playState != TankInPlay || t.m_dead) continue;
    if (!t.m_landed || t.m_moveTime > 0.0f || t.m_jetTime > 0.0f) return false;
  }
  return true;
}

u32 Battle::UnsettledConditions() const {
  const MatchState& match = m_settings.m_matchState;
  u32 failed = 0;
  const Tank* current = CurrentTank();
  if (!current) failed |= SettleCurrentTank;
  if (m_shots.m_count > 0) failed |= SettleShots;
  if (current && current->m_launchQueue.m_count > 0) failed |= SettleLaunchQueue;
  if (m_landscape.m_fallingPixels.m_count > 0 || m_landscape.m_fallingColumns.m_count > 0)
    failed |= SettleFallingLand;
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    const Tank& t = *m_tanks.m_data[i];
    if (t.m_playState != TankInPlay || t.m_dead) continue;
    if (!t.m_landed) failed |= SettleTanksLanded;
    if (t.m_moveTime > 0.0f) failed |= SettleTanksDriving;
    if (t.m_jetTime > 0.0f) failed |= SettleTanksJetting;
  }
  if (m_cameraMoving) failed |= SettleCamera;
  if (match.m_moveRange != 0.0f) failed |= SettleMoveRange;
  if (m_explosionSprites.m_count > 0) failed |= SettleSprites;
  if (match.m_startCountdown > 0.0f) failed |= SettleStartCountdown;
  // The land a host sends at the change of turn is every client's land for
  // the turn: sent while a cliff still crumbles, each side would go on
  // crumbling it on its own clock, and a client whose turn record comes a
  // few frames after the land would start the turn on other land.
  if (m_host->IsNetworkHost() && m_landscape.m_unsettled) failed |= SettleLandCrumbling;
  return failed;
}

i32 Battle::UpdateBattleScreen(float dt) {
  MatchState& match = m_settings.m_matchState;
  const bool networked = m_host->IsNetworkGame();
  const bool menuOpen = m_host->IsMenuOpen();
  Surface* screen = Drawing() ? m_screen : nullptr;

  // 1. Update scale: a battle of computers alone runs three times as fast
  // while the stylus is held. The in-game menu pauses a game offline.
  if (!networked && CountLivingHumanTanks() == 0 && match.endGameEvent == 0)
    match.m_updateScale = m_host->IsStylusHeld() ? m_baseUpdateScale * kStylusSpeedUp : m_baseUpdateScale;
  const float T = !networked && menuOpen ? 0.0f : dt * match.m_updateScale;
  m_frameGameTime = T;

  // 2. Camera.
  UpdateCamera(T);
  const i32 sx = TruncToInt(m_cameraX);
  const i32 sy = TruncToInt(m_cameraY);

  // 3. Land.
  const i32 landW = m_landscape.Width();
  if (screen && landW < m_screenWidth) {
    screen->FillRect(0, 0, -sx, m_screenHeight, kPixelBlack, 255);
    screen->FillRect(landW - sx, 0, m_screenWidth, m_screenHeight, kPixelBlack, 255);
  }
  m_landscape.Update(T);
  if (screen) {
    if (m_settings.m_detail == DetailWargame)
      m_landscape.DrawWireframe(*screen, sx, sy);
    else if (m_settings.m_detail == DetailOldSchool)
      m_landscape.DrawFlat(*screen, sx, sy);
    else
      m_landscape.Draw(*screen, sx, sy);
    if (m_settings.m_highContrast) m_landscape.DrawOutline(*screen, sx, sy, kPixelWhite);
    if (IsCurrentTankValid() && match.m_moveRange > 0.0f) DrawMoveBand(*screen, *CurrentTank(), sx, sy);
  }

  // 4. Victory flags.
  if (m_winner && !menuOpen && screen) {
    for (i32 i = 0; i < m_tanks.m_count; ++i) {
      const Tank& t = *m_tanks.m_data[i];
      if (t.m_team != m_winner->m_team || t.m_dead || t.m_playState != TankInPlay) continue;
      const i32 column = std::clamp(TruncToInt(t.m_pos.x - t.m_bodySize.x), kFlagLeftMargin, landW - kFlagRightMargin);
      DrawFlag(*screen, column - sx, m_landscape.GetHeight(column) - sy, t.m_teamColor, i);
    }
  }

  // 5. Weather.
  if (m_settings.m_weatherOn && m_weather.m_type != WeatherNone) {
    m_weather.Spawn(m_fxRandom, m_windVector, false);
    m_weather.Update(T, m_windVector.x, m_windVector.y);
    m_landscape.RemoveParticlesInLand(m_weather);
    if (screen) m_weather.Draw(*screen, sx, sy);
  }

  // 6. Crates.
  UpdateCrates(T, screen);

  // 7. Players.
  bool jetting = false;
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    Tank& tank = *m_tanks.m_data[i];
    if (tank.m_playState == TankWaiting) continue;
    Vec2 thrust;
    if (i == m_currentTank && tank.m_jetTime > 0.0f) UpdateTankControls(dt, tank, screen, thrust, jetting);
    tank.Update(m_landscape, m_settings.m_buryTanks != 0, T, thrust.x, thrust.y, match.m_gravity);
    if (screen) tank.Draw(*screen, sx, sy, m_settings.m_highContrast != 0);
    // Smoke is an effect of its own stream: it is emitted whether or not
    // the frame is drawn.
    if (!tank.m_dead && tank.m_life < kLowLife * tank.m_maxLife)
      m_smoke.EmitPuffs(m_fxRandom, tank.m_pos.x, tank.m_pos.y - kLowLifeSmokeRise, kLowLifeSmokeLife,
                        kLowLifeSmokeSpread, kLowLifeSmokeRate, T);
    if (screen && !networked && tank.m_name.Equals(kAimPreviewTank)) DrawAimPreview(*screen, tank, sx, sy);
  }
  UpdateMoveSounds(jetting);
  TickHazards(T);

  // 8. Sparks and debris.
  if (m_settings.m_particlesOn) {
    m_effects.Update(T, 0.0f, 0.0f);
    if (screen) m_effects.DrawAsPixels(*screen, sx, sy);
  }

  // 9. Trails.
  if (m_settings.m_trailsOn) {
    m_trails.Update(T, m_windVector.x, m_windVector.y);
    if (m_frameCount % 4 == 0) m_landscape.SlideParticlesOnLand(m_trails, kTrailSlideKeep);
    if (screen) m_trails.Draw(*screen, sx, sy, match.m_trailSize);
  }

  // 10. Smoke.
  if (m_settings.m_drawSmoke) {
    m_smoke.Update(T, kSmokeWindShare * m_windVector.x, kSmokeWindShare * m_windVector.y);
    m_smoke.Update(m_fxRandom, T);
    if (screen) m_smoke.Draw(*screen, sx, sy);
    m_landscape.RemoveParticlesAwayFromSurface(m_smoke.m_sources, m_screenHeight / kSmokeSourceRowsPerScreen);
  }

  // 11. Shots.
  if (screen) DrawShots(*screen);

  // 12. Tutorial.
  UpdateTutorial(IsBattleSettled());

  // 13. Speech bubbles that grew old or scrolled out of view.
  m_host->ExpireSpeechPopups(kSpeechBubbleSeconds, sx, sx + m_screenWidth);

  // 14. Idle taunts (real time, even while paused).
  m_idleTauntTimer -= dt;
  if (m_idleTauntTimer < 0.0f && !m_winner) {
    m_idleTauntTimer = kIdleTauntBase + kIdleTauntSpread * UnitDraw(m_fxRandom);
    Tank* current = CurrentTank();
    if (current && !current->m_dead) SayTaunt(m_idleTaunts, kIdleTauntPercent, current);
  }

  // 15. The physics, the camera's focus and the turn.
  for (i32 i = 0; i < m_shots.m_count; ++i) m_shots.m_data[i]->m_underground = 0;
  for (i32 step = 0; step < kSubSteps; ++step) StepProjectiles(T * kSubStepShare);
  FocusCamera();
  UpdateTurn(T);

  // 16. Flares and heat haze. A sprite ages whatever the switches say: it
  // holds the turn until it is gone.
  if (m_settings.m_flaresOn) {
    m_flares.Update(T, 0.0f, 0.0f);
    if (screen) m_flares.Draw(*screen, sx, sy);
  }
  UpdateExplosionSprites(T, screen, sx, sy);

  // 17. Wind and HUD.
  TickWind(T);
  if (match.endGameEvent == 0) {
    if (screen && m_overlays) m_overlays->DrawHud();
    const Tank* current = CurrentTank();
    if (screen && current && current->m_computerLevel == 0 && match.m_turnPhase == TurnAiming) {
      DrawTurnMarker(*screen, *current);
      DrawAimCursor(*screen, *current, false);
      if (m_settings.m_showLastAim) DrawAimCursor(*screen, *current, true);
    }
  }

  // 18. Turns' end, deaths and the end of the battle.
  UpdateBattleFlow(dt, T);

  // 19. The start countdown, else the turn clock.
  if (match.m_startCountdown > 0.0f)
    match.m_startCountdown = std::max(0.0f, match.m_startCountdown - dt);
  else
    match.m_turnClock += T;
  return 0;
}

void Battle::DrawMoveBand(Surface& target, const Tank& tank, i32 sx, i32 sy) const {
  const float range = m_settings.m_matchState.m_moveRange;
  const i32 w = TruncToInt(tank.m_bodySize.x);
  const i32 x0 = std::max(TruncToInt(tank.m_pos.x - range), sx);
  const i32 x1 = std::min(TruncToInt(tank.m_pos.x + range), sx + m_screenWidth);
  for (i32 c = x0; c < x1 - 1; ++c) {
    const i32 h = m_landscape.GetHeight(c + 1);
    target.DrawVLine(c - sx, h - w - sy, h - sy, kMoveBandColor, kMoveBandAlpha);
    target.DrawLine(c - sx, m_landscape.GetHeight(c) - w - sy, c + 1 - sx, h - w - sy, kMoveBandColor);
  }
}

void Battle::DrawAimPreview(Surface& target, const Tank& tank, i32 sx, i32 sy) {
  ComputeAimPreview(tank, m_aimPreview);
  const GrowArray<Vec2>& p = m_aimPreview;
  for (i32 i = 1; i < p.m_count; ++i)
    target.DrawThickLine(TruncToInt(p.m_data[i - 1].x) - sx, TruncToInt(p.m_data[i - 1].y) - sy,
                         TruncToInt(p.m_data[i].x) - sx, TruncToInt(p.m_data[i].y) - sy, kPreviewWidth, kPixelBlack);
  for (i32 i = 1; i < p.m_count; ++i)
    target.DrawLine(TruncToInt(p.m_data[i - 1].x) - sx, TruncToInt(p.m_data[i - 1].y) - sy - 1,
                    TruncToInt(p.m_data[i].x) - sx, TruncToInt(p.m_data[i].y) - sy, kPixelWhite);
}

void Battle::UpdateMoveSounds(bool jetting) {
  if (!m_settings.m_soundOn) return;
  if (jetting && !m_jetSoundPlaying) {
    m_host->PlaySound(kJetSound, true);
    m_jetSoundPlaying = 1;
  } else if (!jetting && m_jetSoundPlaying) {
    m_host->StopSoundByName(kJetSound);
    m_jetSoundPlaying = 0;
  }
  const bool moving = AnyTankMoving();
  if (moving && !m_moveSoundPlaying) {
    m_host->PlaySound(kMoveSound, true);
    m_moveSoundPlaying = 1;
  } else if (!moving && m_moveSoundPlaying) {
    m_host->StopSoundByName(kMoveSound);
    m_moveSoundPlaying = 0;
  }
}

void Battle::UpdateExplosionSprites(float T, Surface* screen, i32 sx, i32 sy) {
  for (i32 i = 0; i < m_explosionSprites.m_count; ++i) {
    FloatingSprite* sprite = m_explosionSprites.m_data[i];
    sprite->Update(T);
    if (!sprite->Expired()) continue;
    delete sprite;
    m_explosionSprites.RemoveAt(i--, 1);
  }
  if (!screen || !m_settings.m_flaresOn || !m_settings.m_overlayOn || !m_overlaySurface ||
      m_explosionSprites.m_count == 0)
    return;
  m_overlaySurface->Blit(*screen, 0, 0);
  for (i32 i = 0; i < m_explosionSprites.m_count; ++i)
    m_explosionSprites.m_data[i]->Draw(*screen, *m_overlaySurface, sx, sy);
}
