/*
 * Builds and tears down a Battle and takes what the game hands it: the screen layout, content,
 * images and per-frame inputs. The constructor gives the landscape both random streams and puts
 * the built-in null host in place of a missing one. SetScreenLayout derives the world margin and
 * the aim reach from the width, so it must run before anything reads them.
 */
#include "battle/battle.h"

#include <cmath>

#include "battle/battle_host.h"
#include "battle/munitions_draft.h"
#include "battle/net_event.h"
#include "battle/projectile.h"
#include "battle/tank.h"

namespace {

// Shots come and go by the dozen (fans, clusters, queued rounds).
constexpr i32 kShotGrowth = 64;
// Shots go once they are this far outside the land sideways; further on
// screens 480 pixels wide or more.
constexpr i32 kWorldMargin = 50;
// A width of exactly 480 already gets 100; 479 gets 50.
constexpr i32 kWideWorldMargin = 100;
constexpr i32 kWideScreen = 480;

}  // namespace

Battle::Battle(GameSettings& settings, BattleHost* host)
    : m_settings(settings),
      m_landscape(m_random, m_fxRandom),
      m_host(host ? host : &m_nullHost),
      m_netEvents(new NetEventList) {
  m_shots.m_growBy = kShotGrowth;
}

Battle::~Battle() {
  // Everything goes at once: nobody is left to hold a pointer.
  ClearShots();
  ClearFloatingSprites();
  for (i32 i = 0; i < m_tanks.m_count; ++i) delete m_tanks.m_data[i];
  m_tanks.Free();
  delete m_netEvents;
}

void Battle::SetScreenLayout(i32 screenWidth, i32 screenHeight, i32 panelHeight) {
  m_screenWidth = screenWidth;
  m_screenHeight = screenHeight;
  m_panelHeight = panelHeight;
  m_worldMargin = screenWidth >= kWideScreen ? kWideWorldMargin : kWorldMargin;
  m_directAimReach = static_cast<float>(DirectAimReach(screenWidth));
}

float Battle::GetScreenSizeFactor() const {
  const float area = static_cast<float>(m_screenWidth) * static_cast<float>(m_screenHeight);
  // A negative area would make sqrt return NaN; it gives a factor of 0 instead.
  const float root = area > 0.0f ? std::sqrt(area) : 0.0f;
  // For example, 800x600 gives sqrt(480000)/600 ≈ 1.155, and 1024x768 gives 886.8/900 ≈ 0.985.
  return root / (m_screenWidth <= 800 ? 600.0f : 900.0f);
}

// For example, 240 - 32 gives 208; a band as tall as the screen still leaves 1 row.
i32 Battle::LandHeight() const { return m_screenHeight - m_panelHeight > 1 ? m_screenHeight - m_panelHeight : 1; }

void Battle::SetContent(const BattleContent& content) {
  m_catalogue = content.lands;
  m_weaponCatalogue = content.arsenal;
  m_tankModels = content.tankModels;
  m_turnTaunts = content.turnTaunts;
  m_idleTaunts = content.idleTaunts;
  m_deathTaunts = content.deathTaunts;
}

void Battle::SetImages(const BattleImages& images) {
  m_arrowImage = images.arrow;
  m_targetTurretImage = images.targetTurret;
  m_jetImage = images.jet;
  m_notchRisingImage = images.notchRising;
  m_notchFallingImage = images.notchFalling;
  m_notchLeftImage = images.notchLeft;
  m_notchRightImage = images.notchRight;
  m_crateParachuteImage = images.crateParachute;
  m_crateImage = images.crate;
  m_mineImage = images.mine;
  m_muzzleFlashImage = images.muzzleFlash;
}

void Battle::SetFrameInputs(const BattleFrameInputs& inputs) {
  m_screen = inputs.screen;
  m_overlaySurface = inputs.overlay;
  m_drawingOff = inputs.drawingOff ? 1 : 0;
  m_frameCount = inputs.frameCount;
  m_overlays = inputs.overlays;
}

void Battle::LendRandomTo(MunitionsDraft& draft) { draft.SetRandom(&m_random); }
