// Explosions: the land's side of a blast (scorch, crater, crates, smoke over
// the new hole), its light (flares, the heat haze of a NUKE) and the
// destruction of tanks.
#include <algorithm>

#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/random_draws.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"

namespace {

constexpr const char* kTankExplodeSound = "tank explode.wav";
constexpr const char* kTankFlareImage = "flares\\09.bmp";
constexpr const char* kHazeImage = "effects\\explosion1.bmp";

// Crates this far beyond the blast radius (times the object size) go too.
constexpr float kCrateReach = 0.6f;
// Smoke rises from every sixth column of a crater wider than this (times
// the explosion scale); near a tank a small source, elsewhere a larger one.
constexpr float kSmokeMinRadius = 8.0f;
constexpr i32 kSmokeColumnStep = 6;

// The heat haze: its size is this share of the screen width, held to
// [80, 200]; it lives 2.5 real seconds.
constexpr float kHazeScreenShare = 0.15625f;
constexpr float kHazeMinSize = 80.0f;
constexpr float kHazeMaxSize = 200.0f;
constexpr float kHazeRealSeconds = 2.5f;
constexpr float kHazeBend = 0.5f;
constexpr float kHazeStrength = 70.0f;

// A tank's explosion: two flares, a burst of smoke and a row of sources.
constexpr float kTankFlareSize = 80.0f;
constexpr float kTankGlowSize = 40.0f;
constexpr float kTankSmokeSpeed = 2.0f;
constexpr float kTankSmokeLife = 15.0f;
constexpr i32 kTankSmokePuffs = 60;
constexpr i32 kTankSmokeReach = 10;
constexpr i32 kTankSmokeStep = 3;
constexpr float kTankSmokeSourceLife = 150.0f;

u16 FlashColor(const WeaponDef& weapon) {
  const i32 r = TruncToInt(weapon.irRed) & 0xFF;
  const i32 g = TruncToInt(weapon.irGreen) & 0xFF;
  const i32 b = TruncToInt(weapon.irBlue) & 0xFF;
  return static_cast<u16>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | (b >> 3));
}

}  // namespace

void Battle::ExplodeAt(i32 x, i32 y, float radius, float crackle, float fodder, bool keepCrates) {
  const MatchState& match = m_settings.m_matchState;
  const i32 r = TruncToInt(radius);
  if (crackle > 0.0f) m_landscape.Scorch(x, y, r, TruncToInt(radius * 1.5f), TruncToInt(crackle * 100.0f));
  m_landscape.SaveSpan(x, r);
  m_landscape.Crater(x, y, r, fodder);
  i32 first = -1;
  i32 last = -1;
  m_landscape.FindChangedColumns(x, r, first, last);

  if (!keepCrates) {
    const float reach = radius + match.m_objectSize * kCrateReach;
    const Vec2 centre(static_cast<float>(x), static_cast<float>(y));
    for (i32 i = 0; i < m_crates.m_count; ++i) {
      const Crate crate = m_crates.m_data[i];
      if (Vec2(crate.x, crate.y).DistanceSquared(centre) > reach * reach) continue;
      m_crates.RemoveAt(i--, 1);  // in order: the first crate in reach is picked up first
      if (m_host->IsNetworkHost()) PostItem(kItemRemove, crate);
    }
  }

  if (m_settings.m_drawSmoke && first >= 0 && radius > match.m_explosionScale * kSmokeMinRadius) {
    for (i32 c = first; c <= last; c += kSmokeColumnStep) {
      bool nearTank = false;
      for (i32 i = 0; i < m_tanks.m_count && !nearTank; ++i) {
        const Tank& t = *m_tanks.m_data[i];
        if (t.m_playState != TankInPlay) continue;
        const float dx = t.GetCenterF().x - static_cast<float>(c);
        nearTank = (dx < 0.0f ? -dx : dx) < static_cast<float>(2 * TruncToInt(t.m_hitRadius));
      }
      const float surface = static_cast<float>(m_landscape.GetHeight(c));
      if (nearTank) {
        m_smoke.AddSource(static_cast<float>(c), surface, 0.4f, 0.4f * radius);
      } else {
        const float rate = 1.0f + 0.5f * UnitDraw(m_fxRandom);
        const float life = (1.0f + UnitDraw(m_fxRandom)) * radius;
        m_smoke.AddSource(static_cast<float>(c), surface, rate, life);
      }
    }
  }
}

void Battle::AddExplosionEffects(const Vec2& position, WeaponDef* weapon) {
  if (!weapon || !m_settings.m_flaresOn) return;
  const MatchState& match = m_settings.m_matchState;
  if (!weapon->expBitmapImage && weapon->expBitmap.Length() > 0)
    m_host->AcquireImage(weapon->expBitmap.CStr(), &weapon->expBitmapImage);
  const u16 color = FlashColor(*weapon);

  if (m_settings.m_overlayOn && weapon->IsClass(ClassNuke)) {
    ClearFloatingSprites();
    if (!m_hazeImage) m_host->AcquireImage(kHazeImage, &m_hazeImage);
    FloatingSprite* sprite = m_hazeImage ? new (std::nothrow) FloatingSprite : nullptr;
    if (sprite) {
      const float size =
          std::clamp(static_cast<float>(m_screenWidth) * kHazeScreenShare, kHazeMinSize, kHazeMaxSize);
      sprite->x = position.x;
      sprite->y = position.y;
      sprite->width = sprite->height = size;
      sprite->life = match.m_updateScale * kHazeRealSeconds;
      // The map needs the row width of the picture it will bend; without a
      // picture the sprite is not drawn, but it lives and ages the same.
      if (m_screen) sprite->MakeHeatHaze(*m_hazeImage, *m_screen, kHazeBend, kHazeStrength);
      if (!m_explosionSprites.Add(sprite)) delete sprite;
    }
  }
  m_flares.AddExplosionFlares(m_fxRandom, weapon->expBitmapImage, position.x, position.y,
                              weapon->radius * match.m_explosionScale, TruncToInt(weapon->expType), color);
}

void Battle::ExplodeTank(Tank* tank) {
  if (!tank) return;
  if (!tank->m_dead) {
    BattleEvent event;
    event.type = EventDeath;
    event.tank = tank;
    event.other = tank->m_lastAttacker;
    m_host->OnBattleEvent(event);
  }
  tank->m_dead = 1;
  tank->StopMove();
  if (m_host->IsNetworkHost()) PostPlayer(tank, kPacketUpdatePlayer);
  m_host->PlaySound(kTankExplodeSound, false);

  const float x = tank->m_pos.x;
  const float y = tank->m_pos.y;
  if (m_settings.m_flaresOn) {
    if (!m_tankFlareImage) m_host->AcquireImage(kTankFlareImage, &m_tankFlareImage);
    if (m_tankFlareImage) {
      // Each flare within half the tank's height of its position.
      const float half = tank->m_bodySize.y * 0.5f;
      const float x1 = x + (2.0f * UnitDraw(m_fxRandom) - 1.0f) * half;
      const float y1 = y + (2.0f * UnitDraw(m_fxRandom) - 1.0f) * half;
      m_flares.AddExplosionFlares(m_fxRandom, m_tankFlareImage, x1, y1, kTankFlareSize, 2, kPixelWhite);
      const float x2 = x + (2.0f * UnitDraw(m_fxRandom) - 1.0f) * half;
      const float y2 = y + (2.0f * UnitDraw(m_fxRandom) - 1.0f) * half;
      m_flares.AddExplosionFlares(m_fxRandom, m_tankFlareImage, x2, y2, kTankGlowSize, 3, kPixelWhite);
    }
  }
  if (m_settings.m_drawSmoke) {
    m_smoke.AddPuffBurst(m_fxRandom, x, y, kTankSmokeSpeed, kTankSmokeLife, kTankSmokePuffs);
    for (i32 c = -kTankSmokeReach; c <= kTankSmokeReach; c += kTankSmokeStep)
      m_smoke.AddSource(x + static_cast<float>(c), y, 1.0f, kTankSmokeSourceLife);
  }
}

void Battle::ExplodeLosers() {
  if (!m_winner) return;
  m_host->PlaySound(kTankExplodeSound, false);
  const i32 team = m_winner->m_team;
  for (i32 i = 0; i < m_tanks.m_count; ++i)
    if (m_tanks.m_data[i]->m_team != team) ExplodeTank(m_tanks.m_data[i]);
}
