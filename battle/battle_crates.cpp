// Crates and mines: the drop of a new crate, the placing of a mine, the fall,
// the pick-up and the blast, and the drawing of what lies on the land.
#include <algorithm>
#include <cstdio>

#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/tank.h"
#include "battle/weapon_catalogue.h"
#include "battle/weapon_def.h"
#include "engine/base/count_noun.h"
#include "engine/base/fast_math.h"
#include "engine/base/math_tables.h"
#include "engine/graphics/sprite_rotated.h"
#include "platform/clock.h"

namespace {

// Crates are drawn and tested at the object size times this.
constexpr float kCrateScale = 1.2f;
// The size assumed for a crate picture that did not load.
constexpr i32 kDefaultCrateSide = 16;
constexpr float kParachuteSpeed = 10.0f;  // pixels per second
constexpr float kCrateGravity = 4.85f;
constexpr i32 kEdgeMargin = 10;           // crates drop at least this far inside the land
constexpr const char* kPickUpSound = "RobotLimb5.wav";
constexpr const char* kBombWeapon = "Bomb";
constexpr u16 kMineLight = 0xF800;
constexpr u8 kMineLightAlpha = 200;
// The mine's light is on for the last 100 ms of every second.
constexpr DWORD kBlinkPeriod = 1000;
constexpr DWORD kBlinkOnAfter = 900;
constexpr float kSwingDegrees = 5.0f;

}  // namespace

i32 Battle::CrateWidth() const {
  const float s = m_settings.m_matchState.m_objectSize * kCrateScale;
  const i32 w = m_crateImage && m_crateImage->width ? m_crateImage->width : kDefaultCrateSide;
  return TruncToInt(static_cast<float>(w) * s);
}

i32 Battle::CrateHeight() const {
  const float s = m_settings.m_matchState.m_objectSize * kCrateScale;
  const i32 h = m_crateImage && m_crateImage->height ? m_crateImage->height : kDefaultCrateSide;
  return TruncToInt(static_cast<float>(h) * s);
}

void Battle::DropCrate() {
  if (m_crates.m_count >= kMaxCrates) return;
  Crate crate;
  const i32 w = m_landscape.Width();
  if (w > 2 * kEdgeMargin)
    crate.x = static_cast<float>(kEdgeMargin + m_random.Next() % (w - 2 * kEdgeMargin));
  else if (w < 2 * kEdgeMargin)
    crate.x = static_cast<float>(w / 2);  // too narrow for the margins (a land of exactly 20 drops at 0)

  const i32 roll = m_random.Next() % 100;
  crate.type = roll < 50 ? CrateWeapon : roll < 70 ? CrateCredits : roll < 90 ? CrateHealth : CrateBomb;
  const i32 n = m_weaponCatalogue ? m_weaponCatalogue->Count() : 0;
  // An empty arsenal has no weapon to put in a crate: it holds credits.
  if (crate.type == CrateWeapon && n == 0) crate.type = CrateCredits;

  switch (crate.type) {
    case CrateCredits:
      crate.value = static_cast<u16>((m_random.Next() % 9 + 1) * 200);
      break;
    case CrateHealth:
      crate.value = static_cast<u16>((m_random.Next() % 9 + 1) * 100);
      break;
    case CrateWeapon: {
      // The first weapon of the catalogue is never in a crate, unless it is the only one.
      const i32 index = n > 1 ? 1 + m_random.Next() % (n - 1) : 0;
      crate.value = m_weaponCatalogue->m_weapons.m_data[index]->id;
      break;
    }
    default:
      crate.value = 0;
      break;
  }
  crate.id = ++m_crateIdCounter;
  if (!m_crates.Add(crate)) return;
  if (m_host->IsNetworkHost()) PostItem(kItemCreate, crate);
}

void Battle::PlaceMine(float x, float y, u16 weaponId) {
  if (m_host->IsNetworkClient() || m_crates.m_count >= kMaxCrates) return;
  Crate mine;
  mine.x = x;
  mine.y = y;
  mine.type = CrateMine;
  mine.value = weaponId;
  mine.id = ++m_crateIdCounter;
  if (!m_crates.Add(mine)) return;
  if (m_host->IsNetworkHost()) PostItem(kItemCreate, mine);
}

void Battle::DetonateCrate(const Vec2& point, Tank* tank, WeaponDef* weapon) {
  if (!tank || !weapon) return;
  AddExplosionEffects(point, weapon);
  // The crater is the weapon's "size", not its radius: a crate's blast hurts
  // mostly the tank that touched it. The crate list is being walked: kept.
  ExplodeAt(TruncToInt(point.x), TruncToInt(point.y), weapon->size * m_settings.m_matchState.m_explosionScale,
            weapon->crackle, weapon->fodder, true);
  // The damage accumulator counts only damage over time, which the
  // radiation ticks credit to their grains' owners.
  const float accumulated = tank->m_damageAccum;
  const float taken = tank->TakeDamage(weapon->damage, false);
  tank->m_damageAccum = accumulated;
  ReportDamage(nullptr, *tank, weapon->id, TruncToInt(taken));
  // Only the host decides deaths.
  if (m_host->IsNetworkClient() && tank->m_life <= 0.0f) tank->m_life = 1.0f;
}

void Battle::UpdateCrates(float dt, Surface* target) {
  const i32 w = m_landscape.Width();
  const float bottom = static_cast<float>(m_landscape.Height());
  const i32 cw = CrateWidth();
  const i32 ch = CrateHeight();
  const bool networkHost = m_host->IsNetworkHost();

  for (i32 i = 0; i < m_crates.m_count; ++i) {
    Crate& crate = m_crates.m_data[i];

    // 1. Fall: a crate sinks on its parachute until it reaches the ground;
    // one whose ground is blown away later falls freely.
    const i32 ground = m_landscape.GetHeight(TruncToInt(crate.x));
    if (TruncToInt(crate.y) >= ground) {
      crate.vx = crate.vy = 0.0f;
      crate.landed = 1;
    } else if (!crate.landed) {
      crate.y += kParachuteSpeed * dt;
    } else {
      crate.vy += kCrateGravity * dt;
      crate.y += crate.vy * dt;
    }

    // 2. Bounds.
    crate.x = std::clamp(crate.x, 1.0f, static_cast<float>(std::max(w - 2, 1)));
    crate.y = std::clamp(crate.y, 0.0f, bottom);

    // 3. Pick-up by the first living tank in play within reach.
    const Vec2 centre(crate.x, crate.y - static_cast<float>(ch / 2));
    for (i32 t = 0; t < m_tanks.m_count; ++t) {
      Tank* tank = m_tanks.m_data[t];
      if (tank->m_dead || tank->m_playState != TankInPlay) continue;
      const float reach = static_cast<float>(cw / 2) + tank->m_hitRadius;
      if (tank->GetCenterF().DistanceSquared(centre) > reach * reach) continue;
      const Crate taken = crate;
      const Vec2 at(taken.x, taken.y);
      const bool human = tank->m_computerLevel == 0;
      char message[128];
      message[0] = 0;
      switch (taken.type) {
        case CrateCredits:
          AddCredits(*tank, static_cast<float>(taken.value), CreditFromCrate);
          std::snprintf(message, sizeof message, "You found %d %s.", static_cast<int>(taken.value),
                        CountNoun(taken.value, "credit", "credits"));
          m_host->PlaySound(kPickUpSound, false);
          break;
        case CrateWeapon: {
          m_host->PlaySound(kPickUpSound, false);
          WeaponDef* weapon = m_weaponCatalogue ? m_weaponCatalogue->FindWeaponById(taken.value) : nullptr;
          if (weapon) {
            std::snprintf(message, sizeof message, "You found a %s weapon.", weapon->name.CStr());
            if (tank->m_inventory.Add(weapon)) {
              BattleEvent found;
              found.type = EventFound;
              found.tank = tank;
              found.weaponId = weapon->id;
              m_host->OnBattleEvent(found);
            }
            if (networkHost) PostPlayerWeapons(tank);
          }
          break;
        }
        case CrateHealth:
          tank->m_life = std::min(tank->m_life + static_cast<float>(taken.value), tank->m_maxLife);
          std::snprintf(message, sizeof message, "You gained %d health.", static_cast<int>(taken.value));
          m_host->PlaySound(kPickUpSound, false);
          break;
        case CrateBomb:
          DetonateCrate(at, tank, m_weaponCatalogue ? m_weaponCatalogue->FindWeaponByName(kBombWeapon) : nullptr);
          break;
        case CrateMine:
          // A mine is never collected: only a tank driving onto a mine that
          // lies on the land sets it off.
          if (!taken.landed || !(tank->m_moveTime > 0.0f)) continue;
          DetonateCrate(at, tank, m_weaponCatalogue ? m_weaponCatalogue->FindWeaponById(taken.value) : nullptr);
          break;
        default:
          break;
      }
      if (message[0] && human) m_host->AddSpeechPopup(message, TruncToInt(taken.x), TruncToInt(taken.y));
      if (networkHost) PostItem(kItemRemove, taken);
      SyncTeamInventory(tank);
      RefreshWeaponList();
      // The crate list may have changed under the blast; find this crate by its id.
      for (i32 k = 0; k < m_crates.m_count; ++k)
        if (m_crates.m_data[k].id == taken.id) {
          m_crates.RemoveAt(k, 1);
          break;
        }
      return;
    }
  }
  if (target) DrawCrates(*target);
}

void Battle::DrawCrates(Surface& target) const {
  const float s = m_settings.m_matchState.m_objectSize * kCrateScale;
  const i32 sx = TruncToInt(m_cameraX);
  const i32 sy = TruncToInt(m_cameraY);
  const i32 cw = CrateWidth();
  const DWORD tick = GetTickCount();
  for (i32 i = 0; i < m_crates.m_count; ++i) {
    const Crate& crate = m_crates.m_data[i];
    const i32 x = TruncToInt(crate.x) - sx;
    const i32 y = TruncToInt(crate.y) - sy;
    if (crate.type == CrateMine) {
      if (m_mineImage)
        DrawSpriteRotated(target, *m_mineImage, x, y, m_mineImage->width / 2, m_mineImage->height / 2, 0.0f, s * 0.5f,
                          true);
      if (tick % kBlinkPeriod > kBlinkOnAfter) target.FillCircle(x, y, 1, kMineLight, kMineLightAlpha);
      continue;
    }
    if (crate.landed) {
      if (!m_crateImage) continue;
      // Tilted to the land under it, unless it lies buried deeper than its size.
      const i32 ground = m_landscape.GetHeight(TruncToInt(crate.x));
      float a = 0.0f;
      if (crate.y < static_cast<float>(ground + cw)) {
        const i32 quarter = m_crateImage->width / 4;
        Vec2 sum;
        i32 columns = 0;
        for (i32 c = TruncToInt(crate.x) - quarter; c <= TruncToInt(crate.x) + quarter; ++c, ++columns)
          sum = sum + m_landscape.GetNormal(c);
        const Vec2 mean = sum * (1.0f / static_cast<float>(columns));
        a = VectorAngle(mean.x, mean.y);
      }
      DrawSpriteRotated(target, *m_crateImage, x, y, m_crateImage->width / 2, m_crateImage->height, 270.0f - a, s,
                        true);
      continue;
    }
    if (!m_crateParachuteImage) continue;
    // Swinging under its parachute, each crate at its own phase.
    const i32 phase = TruncToInt(static_cast<float>(tick) * 0.2f + static_cast<float>(10 * i));
    const i32 top = TruncToInt(crate.y - static_cast<float>(m_crateParachuteImage->height) * s) - sy;
    DrawSpriteRotated(target, *m_crateParachuteImage, x, top, m_crateParachuteImage->width / 2, 0,
                      kSwingDegrees * SineTable::Sin(phase), s, true);
  }
}
