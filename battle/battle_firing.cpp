// Firing: a tank's decision to fire becomes items used at once, a fire
// countdown, or shots: the first launched now, the rest queued and launched
// by the projectile step as their delays run out.
#include <algorithm>
#include <cstdio>
#include <new>

#include "battle/battle.h"
#include "battle/float_to_int.h"
#include "battle/launch_queue.h"
#include "battle/projectile.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "engine/framework/error_report.h"

namespace {

constexpr float kMaxShield = 1000.0f;
constexpr float kRecoilDegrees = 5.0f;
constexpr float kRecoilSeconds = 2.0f;
// Queued shots closer together than this are rapid fire: silent, no recoil.
constexpr float kRapidFireInterval = 0.5f;
constexpr const char* kRefusedSound = "Panel3.wav";
constexpr i32 kMuzzleFlareType = 1;
constexpr float kMuzzleSmokeLife = 15.0f;
constexpr i32 kMuzzleSmokePuffs = 30;
constexpr float kQueuedShotSmokeSpeed = 2.0f;

// Packet ids of the requests firing sends.

// The body tilts away from the side the barrel points to.
float RecoilAngle(const Tank& tank) {
  return tank.m_angle > 90.0f && tank.m_angle < 270.0f ? kRecoilDegrees : -kRecoilDegrees;
}

void PlayIfNamed(BattleHost& host, const String& sound) {
  if (sound.Length() > 0) host.PlaySound(sound.CStr(), false);
}

}  // namespace

void Battle::AddCredits(Tank& tank, float amount, CreditReason reason, const WeaponDef* weapon) {
  tank.m_credits += amount;
  if (amount == 0.0f && !weapon) return;
  BattleEvent event;
  event.type = EventCredits;
  event.tank = &tank;
  event.reason = reason;
  event.weaponId = weapon ? weapon->id : 0;
  event.value = amount;
  m_host->OnBattleEvent(event);
}

void Battle::ReportUse(Tank& tank, const WeaponDef& weapon) {
  BattleEvent event;
  event.type = EventUse;
  event.tank = &tank;
  event.weaponId = weapon.id;
  m_host->OnBattleEvent(event);
}

Projectile* Battle::FireWeapon(Tank* tank, WeaponDef* weapon, bool immediate, bool* refused) {
  // What the caller is told when the battle says no (its own sound, if
  // any, is the answer's).
  auto refuse = [refused]() -> Projectile* {
    if (refused) *refused = true;
    return nullptr;
  };
  if (!tank) return refuse();
  if (!weapon) {
    const GrowArray<WeaponDef*>& inventory = tank->m_inventory;
    if (tank->m_selected >= 0 && tank->m_selected < inventory.m_count)
      weapon = inventory.m_data[tank->m_selected];
    else
      weapon = FindWeapon(inventory, nullptr, nullptr, WeaponClassText(ClassShell), 0);
  }
  const bool networked = m_host->IsNetworkGame();
  const WeaponKind kind = weapon ? weapon->Kind() : KindPlain;

  // A client asks the host, who decides; it refuses at once only what the
  // host would refuse too.
  if (m_host->IsNetworkClient()) {
    if (weapon && (kind == KindFuel || kind == KindJet) && !tank->CanMove(m_landscape)) {
      m_host->PlaySound(kRefusedSound, false);
      return refuse();
    }
    if (m_localTank) PostRequest(m_localTank, kServerFire, 0, 0.0f);
    return nullptr;
  }
  if (!weapon) return refuse();
  m_host->KeepFrameRateUp();

  MatchState& match = m_settings.m_matchState;
  if (match.m_turnPhase != TurnAiming || immediate) return LaunchWeapon(tank, weapon);

  m_countdownTimer = 0.0f;
  m_volleyTank = tank;
  m_volleyWeapon = weapon;
  // A refusal is silent for another device's tank in a network game: its
  // own device has played the sound.
  const bool refuseAloud = !networked || tank == m_localTank;
  switch (kind) {
    case KindShield:
      tank->m_shield = std::min(tank->m_shield + weapon->damage, kMaxShield);
      break;
    case KindArmour:
      // A fraction above 1 would turn every hit into healing.
      tank->m_armor = std::clamp(weapon->damage * 0.01f, 0.0f, 1.0f);
      break;
    case KindHazmat:
      tank->m_hazmat = std::clamp(weapon->damage * 0.01f, 0.0f, 1.0f);
      break;
    case KindLandStamp: {
      const i32 x = TruncToInt(tank->m_pos.x);
      const i32 w = TruncToInt(tank->m_bodySize.x);
      const float a = tank->GetAimAngle();
      const i32 stampX = a > 270.0f || a < 90.0f ? x + w : x - w;
      if (weapon->bitmapImage) m_landscape.PlaceStamp(*weapon->bitmapImage, match.m_objectSize, stampX);
      break;
    }
    case KindFuel:
    case KindJet:
      if (!tank->CanMove(m_landscape)) {
        if (refuseAloud) m_host->PlaySound(kRefusedSound, false);
        return refuse();
      }
      if (kind == KindFuel) {
        match.m_moveRange = static_cast<float>(m_landscape.Width()) * weapon->damage * 0.01f;
        if (m_host->IsNetworkHost()) PostMatch();
      } else {
        tank->m_jetTime = weapon->damage;
        if (m_host->IsNetworkHost() && tank == m_localTank) PostPlayer(tank, kPacketUpdatePlayer);
      }
      break;
    case KindRepair:
      tank->m_life = std::min(tank->m_life + weapon->damage, tank->m_maxLife);
      break;
    case KindDeath:
      // Death weapons fire by themselves when their owner dies.
      if (refuseAloud) m_host->PlaySound(kRefusedSound, false);
      return refuse();
    default:
      break;
  }

  if (weapon->IsClass(ClassUtility)) {
    PlayIfNamed(*m_host, weapon->soundFire);
    if (!m_settings.m_utilityTurn) {
      // The turn goes on: the item is used up now, and a computer drives
      // the range it just filled.
      const Tank* current = CurrentTank();
      if (current && current->m_computerLevel != 0) SpendMoveRange();
      ReportUse(*tank, *weapon);
      ConsumeWeapon(tank, weapon);
      return nullptr;
    }
    m_usedTank = tank;
    m_usedWeapon = weapon;
    ReportUse(*tank, *weapon);
    match.m_turnPhase = TurnFiring;
    return nullptr;
  }
  m_usedTank = tank;
  m_usedWeapon = weapon;
  ReportUse(*tank, *weapon);
  m_volleyAngle = tank->m_angle;
  m_volleyPower = tank->m_power;
  tank->m_lastAngle = tank->m_angle;
  tank->m_lastPower = tank->m_power;
  match.m_turnPhase = TurnCountdown;
  m_explodedThisTurn = 0;
  return nullptr;
}

Projectile* Battle::LaunchWeapon(Tank* tank, WeaponDef* weapon) {
  if (!tank || !weapon) return nullptr;
  MatchState& match = m_settings.m_matchState;
  const WeaponKind kind = weapon->Kind();
  if (kind == KindFuel) {
    match.m_moveRange = 0.0f;
    if (m_host->IsNetworkHost()) PostMatch();
    return nullptr;
  }
  // An item is used, never flown.
  if (weapon->IsClass(ClassUtility) || IsUtilityKind(kind)) return nullptr;
  if (m_host->IsNetworkHost()) PostRequest(tank, kPacketFireShot, weapon->id, 0.0f);

  // The further shots, each sucSec after the one before.
  float delay = weapon->sucSec;
  for (i32 i = 0; static_cast<float>(i) < weapon->sucNum; ++i) {
    LaunchQueueEntry* entry = new (std::nothrow) LaunchQueueEntry;
    if (!entry || !tank->m_launchQueue.Add(entry)) {
      delete entry;
      ReportOutOfMemory(OomQueueEntry);
      return nullptr;
    }
    entry->weapon = weapon;
    entry->delay = delay;
    delay += weapon->sucSec;
  }

  Projectile* shot = new (std::nothrow) Projectile;
  if (!shot) {
    ReportOutOfMemory(OomFirstShot);
    return nullptr;
  }
  // A death weapon drops from the muzzle.
  const bool death = kind == KindDeath;
  if (death) {
    tank->m_power = 0.0f;
    tank->m_angle = 90.0f;
  }
  if (!shot->LaunchFromTank(tank, weapon, m_shots, match.m_shotScale, m_settings.m_variance != 0,
                            match.m_matchPowerScale, m_random)) {
    delete shot;  // the list is full: this firing has no main shot
    shot = nullptr;
  }
  if (death) {
    tank->m_angle = tank->m_lastAngle;
    tank->m_power = tank->m_lastPower;
  }

  tank->Recoil(RecoilAngle(*tank), kRecoilSeconds);
  const Vec2 muzzle = tank->GetMuzzlePos();
  if (m_settings.m_flaresOn && weapon->muzzleFlash != 0.0f && m_muzzleFlashImage)
    m_flares.AddExplosionFlares(m_fxRandom, m_muzzleFlashImage, muzzle.x, muzzle.y, 0.0f, kMuzzleFlareType, kPixelWhite);
  if (m_settings.m_drawSmoke && weapon->muzzleSmoke > 0.0f)
    m_smoke.AddPuffBurst(m_fxRandom, muzzle.x, muzzle.y, weapon->muzzleSmoke, kMuzzleSmokeLife, kMuzzleSmokePuffs);

  PredictImpact(*tank);
  m_cameraManual = 0;
  PlayIfNamed(*m_host, weapon->soundFire);
  m_firingTime = 0.0f;
  // A tank firing outside its own turn (a death weapon as it dies) leaves
  // the current tank's phase alone: its countdown still launches and its
  // turn still ends when the battle settles.
  if (tank == CurrentTank()) match.m_turnPhase = TurnFiring;
  if (!death) ++m_settings.m_shotsFiredTotal;

  BattleEvent event;
  event.type = EventShot;
  event.tank = tank;
  event.weaponId = weapon->id;
  event.angle = tank->m_angle;
  event.power = tank->m_power;
  m_host->OnBattleEvent(event);
  return shot;
}

void Battle::UpdateLaunchQueue(float t, Tank* tank, GrowArray<Projectile*>& shots) {
  if (!tank) return;
  GrowArray<LaunchQueueEntry*>& queue = tank->m_launchQueue;
  const MatchState& match = m_settings.m_matchState;
  for (i32 i = 0; i < queue.m_count; ++i) {
    LaunchQueueEntry* entry = queue.m_data[i];
    entry->delay -= t;
    if (entry->delay > 0.0f) continue;
    WeaponDef* weapon = entry->weapon;
    Projectile* shot = new (std::nothrow) Projectile;
    if (!shot) {
      ReportOutOfMemory(OomShot);
      return;
    }
    if (weapon->sucSec > kRapidFireInterval) {
      PlayIfNamed(*m_host, weapon->soundFire);
      if (weapon->trailType < 2.0f) {
        const Vec2 muzzle = tank->GetMuzzlePos();
        if (m_settings.m_flaresOn && m_muzzleFlashImage)
          m_flares.AddExplosionFlares(m_fxRandom, m_muzzleFlashImage, muzzle.x, muzzle.y, 0.0f, kMuzzleFlareType,
                                      kPixelWhite);
        if (m_settings.m_drawSmoke)
          m_smoke.AddPuffBurst(m_fxRandom, muzzle.x, muzzle.y, kQueuedShotSmokeSpeed, kMuzzleSmokeLife,
                               kMuzzleSmokePuffs);
      }
      tank->Recoil(RecoilAngle(*tank), kRecoilSeconds);
    }
    if (!shot->LaunchFromTank(tank, weapon, shots, match.m_shotScale, m_settings.m_variance != 0,
                              match.m_matchPowerScale, m_random))
      delete shot;
    delete entry;
    // The last entry takes this place and is looked at next.
    queue.m_data[i] = queue.m_data[queue.m_count - 1];
    --queue.m_count;
    --i;
  }
}

void Battle::ReportOutOfMemory(i32 code) {
  char text[sizeof kOutOfMemoryFormat + 16];
  std::snprintf(text, sizeof text, kOutOfMemoryFormat, code);
  m_host->ReportError(text);
  m_host->RequestQuit();
}
