// The projectile step: one physics sub-step of every launch queue and every
// shot, and the rules that decide what a shot does this sub-step: fly on,
// roll, dig, become a mine or a sentry, fire a beam, or explode.
//
// Removal swaps the list's last shot into the freed slot, which is then
// examined in the same pass; the pass looks at the shots that were in the
// list when it began, less one per removal. So a child appended in this pass
// moves in the next sub-step, unless a removal swaps it into a slot still
// ahead of the pass.
#include <cmath>

#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/projectile.h"
#include "battle/tank.h"
#include "battle/weapon_catalogue.h"
#include "battle/weapon_def.h"

namespace {

constexpr const char* kMinigunSentryWeapon = "Sentry Minigun";
constexpr i32 kSentryLevel = 10;
// Rays and beams charge this many game seconds before they fire.
constexpr float kBeamChargeSeconds = 10.0f;
// A roller meeting a rise of more than this many rows explodes.
constexpr i32 kRollerClimb = 1;
constexpr float kRollerSpeed = 10.0f;
constexpr float kShakePerDamage = 30.0f;
// The age limit of shots when nothing pulls them down (a network host's
// record with gravity no stronger than the wind): such a shot may never land.
constexpr float kUnboundedFlightAge = 120.0f;

// (a mod 32) x 0.0625 + offset, whatever the sign of a.
float Spread32(i32 a, float offset) {
  const i32 m = ((a % 32) + 32) % 32;
  return static_cast<float>(m) * 0.0625f + offset;
}

}  // namespace

WeaponDef* Battle::ChildWeapon(const String& name, WeaponDef* self) const {
  if (name.Length() == 0 || !m_weaponCatalogue) return self;
  WeaponDef* child = m_weaponCatalogue->FindWeaponByName(name);
  return child ? child : self;
}

float Battle::MaxShotAge() const {
  const MatchState& match = m_settings.m_matchState;
  // The weakest pull down: gravity less the strongest upward wind.
  const float g = match.m_gravity - WindBound() / 3.0f;
  if (!(g > 0.0f)) return kUnboundedFlightAge;
  // The fastest launch, straight up, from as high as a shot can start (the
  // top of another such flight, where an air burst lets its children go):
  // it rises for v / g, to twice that flight's height above the land's top,
  // and falls from there to the land's bottom. A roller may then roll across
  // the whole world.
  const float v = kMaxTankPower * std::fabs(match.m_matchPowerScale) * 0.1f;
  const float rise = v * v / (2.0f * g);
  const float drop = 2.0f * rise + static_cast<float>(m_landscape.Height());
  const float roll = static_cast<float>(m_landscape.Width() + 2 * m_worldMargin) / kRollerSpeed;
  const float age = v / g + std::sqrt(2.0f * drop / g) + roll;
  return std::isfinite(age) ? age : kUnboundedFlightAge;
}

void Battle::StepProjectiles(float t) {
  for (i32 i = 0; i < m_tanks.m_count; ++i) UpdateLaunchQueue(t, m_tanks.m_data[i], m_shots);
  const float maxAge = MaxShotAge();

  MatchState& match = m_settings.m_matchState;
  const bool variance = m_settings.m_variance != 0;
  const float powerScale = match.m_matchPowerScale;
  const float force = static_cast<float>(match.m_kickback) * powerScale / 3.0f;
  const i32 landW = m_landscape.Width();
  const i32 landH = m_landscape.Height();

  i32 n = m_shots.m_count;
  for (i32 i = 0; i < n;) {
    Projectile* shot = m_shots.m_data[i];
    WeaponDef& weapon = *shot->m_weapon;
    const WeaponKind kind = weapon.Kind();

    shot->Update(t, m_windVector, match.m_gravity);
    const i32 ix = TruncToInt(shot->m_pos.x);
    const i32 iy = TruncToInt(shot->m_pos.y);
    EmitShotTrail(t, *shot, weapon);
    if (weapon.batSec > 0.0f)
      shot->SpawnTimedChild(ChildWeapon(weapon.batName, &weapon), m_shots, variance, powerScale, m_random);

    if (ix < -m_worldMargin || ix >= m_worldMargin + landW) {
      RemoveShot(i, n);
      continue;
    }

    bool hit = false;
    bool dig = false;
    if (kind != KindRay && kind != KindBeam && kind != KindMine && kind != KindSentry) {
      for (i32 k = 0; k < m_tanks.m_count && !hit; ++k) {
        const Tank& tank = *m_tanks.m_data[k];
        hit = tank.m_playState == TankInPlay && shot->HitsTank(tank);
      }
    }
    const i32 h = m_landscape.GetHeight(ix);
    if (h < iy) shot->m_underground = 1;
    if (kind == KindRoller && shot->m_rolling) {
      shot->m_pos.y = static_cast<float>(h);
      const i32 h2 = m_landscape.GetHeight(shot->m_vel.x > 0.0f ? ix + 1 : ix - 1);
      if (h2 + kRollerClimb < h) hit = true;
    }

    bool gone = false;  // became a mine or a sentry
    if (kind == KindRay || kind == KindBeam) {
      if (!shot->m_fired && shot->m_age > kBeamChargeSeconds) {
        shot->m_fired = 1;
        Tank* owner = shot->m_owner;
        const Surface* mask = weapon.rayMaskImage;
        if (owner && mask) {
          const Vec2 muzzle = owner->GetMuzzlePos();
          FireBeam(shot, mask, TruncToInt(muzzle.x), TruncToInt(muzzle.y), 0.0f,
                   static_cast<float>(mask->height / 2), owner->GetBarrelDrawAngle(), 1.0f, kind == KindRay);
        }
      }
      if (shot->m_age > kBeamChargeSeconds) hit = true;
    } else if (kind == KindApexBurst && shot->m_generation == 0 && shot->m_descending) {
      hit = true;
    } else if (h < iy && !hit) {
      switch (kind) {
        case KindRoller:
          if (!shot->m_rolling) {
            shot->m_pos.y = static_cast<float>(h);
            shot->m_rolling = 1;
            // The neighbours are judged against the row the shot reached,
            // iy: where both surfaces lie above it the ground holds it and
            // it explodes (level ground and gentle slopes too); otherwise it
            // rolls towards the lower side.
            const i32 hl = m_landscape.GetHeight(ix - 1);
            const i32 hr = m_landscape.GetHeight(ix + 1);
            if (hl < iy && hr < iy) {
              hit = true;
            } else {
              shot->m_vel = Vec2(hl <= hr ? kRollerSpeed : -kRollerSpeed, 0.0f);
            }
          }
          break;
        case KindDigger:
          // Down through the land it digs; out of the bottom, or on the
          // way up, it explodes.
          if (shot->m_descending && iy < landH)
            dig = true;
          else
            hit = true;
          break;
        case KindBurrower:
          // The other way round: it explodes going down and digs going up.
          if (shot->m_descending)
            hit = true;
          else
            dig = true;
          break;
        case KindRiser:
          // Below ground its gravity is reversed and it flies on.
          if (iy >= landH) hit = true;
          break;
        case KindMine:
          PlaceMine(shot->m_pos.x, shot->m_pos.y, weapon.id);
          gone = true;
          break;
        case KindSentry:
          if (!m_host->IsNetworkClient()) PlaceSentry(*shot);
          gone = true;
          break;
        default:
          hit = true;
          break;
      }
    }
    if (gone) {
      RemoveShot(i, n);
      continue;
    }
    // Nothing that comes down flies this long: a shot that could (a riser
    // going up and down through the surface) ends as a plain hit.
    if (!hit && shot->m_age > maxAge) {
      hit = true;
      ++m_shotsAgedOut;
    }

    if (dig && !hit) {
      ExplodeAt(ix, iy, weapon.size * shot->m_scale, weapon.crackle, weapon.fodder, true);
      ++i;
      continue;
    }
    if (!hit) {
      ++i;
      continue;
    }

    if (kind != KindRay && kind != KindBeam) {
      if (kind == KindTracer)
        m_floatingTexts.AddCenteredNumber(static_cast<float>(ix), static_cast<float>(iy),
                                          TruncToInt(shot->m_launchAngle), 1.0f, static_cast<float>(landW - 1),
                                          100.0f);
      for (i32 k = 0; k < m_tanks.m_count; ++k) {
        Tank& tank = *m_tanks.m_data[k];
        if (tank.m_playState == TankInPlay) ShotHitsTank(*shot, tank, force);
      }
    }
    ExplodeShot(*shot, ix, iy);
    RemoveShot(i, n);
  }
}

void Battle::ExplodeShot(Projectile& shot, i32 ix, i32 iy) {
  MatchState& match = m_settings.m_matchState;
  WeaponDef& weapon = *shot.m_weapon;
  m_explodedThisTurn = 1;
  const float R = weapon.radius * match.m_explosionScale;
  const float E = weapon.earth * match.m_explosionScale;
  if (m_settings.m_showBlastCircles)
    m_floatingTexts.AddRing(ix, iy, TruncToInt(R), shot.m_owner ? shot.m_owner->m_teamColor : 0);
  ExplodeAt(ix, iy, R, m_settings.m_explosionOptionB ? weapon.crackle : 0.0f,
            m_settings.m_explosionOptionA ? weapon.fodder : 0.0f, false);
  if (weapon.iradiate > 0.0f)
    m_landscape.Irradiate(ix, iy, TruncToInt(R), weapon.iradiate, weapon.irDmg / match.m_updateScale,
                          weapon.irTime * match.m_updateScale, TruncToInt(weapon.irRed), TruncToInt(weapon.irGreen),
                          TruncToInt(weapon.irBlue), shot.m_owner, weapon.id);
  if (weapon.soundHit.Length() > 0) m_host->PlaySound(weapon.soundHit.CStr(), false);
  shot.SpawnCluster(ChildWeapon(weapon.cluName, &weapon), m_shots, m_settings.m_variance != 0,
                    match.m_matchPowerScale, Spread32(match.m_numTurns + weapon.id, -0.5f), m_random);
  if (E > 0.0f) m_landscape.AddDirt(ix, iy, TruncToInt(E));
  AddExplosionEffects(shot.m_pos, &weapon);
  m_shakeAmount = weapon.damage / kShakePerDamage;
  m_blastTimer = 0.0f;
}

void Battle::RemoveShot(i32 index, i32& passCount) {
  delete m_shots.m_data[index];
  m_shots.m_data[index] = m_shots.m_data[m_shots.m_count - 1];
  --m_shots.m_count;
  --passCount;
}

void Battle::PlaceSentry(const Projectile& shot) {
  Tank* owner = shot.m_owner;
  if (!owner || m_tanks.m_count >= kMaxTanks) return;
  const WeaponDef& weapon = *shot.m_weapon;
  const String model(kSentryModel);
  // Without its pictures (or memory) no sentry stands; the shot is gone.
  Tank* sentry = CreatePlayer(owner->m_team, kSentryLevel, owner->m_name, model, 0);
  if (!sentry) return;
  sentry->m_pos = shot.m_pos;
  sentry->m_credits = owner->m_credits;
  sentry->m_maxLife = sentry->m_life = weapon.damage;
  sentry->m_playState = TankInPlay;
  sentry->m_sentryKind = weapon.name.Equals(kMinigunSentryWeapon) ? SentryMinigun : SentryTurret;
  SyncTeamInventory(owner);
  if (m_host->IsNetworkHost()) PostPlayer(sentry, kPacketInitPlayer);
}
