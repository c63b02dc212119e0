// The economy: finding weapons in a list, buying and selling with their
// refusals, the automatic buyer, the starting weapons and the use of the
// selected weapon. Offline and on the host of a network game these change
// the tanks; a client asks its host (and applies a depot purchase itself).
#include "battle/battle.h"
#include "battle/random_draws.h"
#include "battle/tank.h"
#include "battle/weapon_catalogue.h"
#include "battle/weapon_def.h"

namespace {

constexpr const char* kShellName = "Shell";
constexpr const char* kAcceptedSound = "Panel1.wav";
constexpr const char* kRefusedSound = "Panel3.wav";

// The requests a network client sends for its economy.

// The automatic buyer's items: what the level must exceed, and how many
// times over the tank must be able to pay for the item.
constexpr float kShieldBuyBelow = 501.0f;
constexpr float kRepairBuyBelowLife = 0.7f;  // of maximum life
constexpr float kShieldFactor = 2.0f;
constexpr float kRepairFactor = 3.0f;
constexpr float kItemFactor = 2.5f;  // armour, death weapon, mine, fuel
// More entries than this make a human (or a level 4 and up) buy fuel.
constexpr i32 kFuelAfterEntries = 5;
// Above this level the shopping loop prefers the best-rated candidate half the time.
constexpr i32 kRatedShoppingLevel = 6;
constexpr i32 kRatedShoppingPercent = 50;

// Kinds the shopping loop never buys: items and mines have rules of their own.
bool IsShoppingKind(WeaponKind kind) {
  switch (kind) {
    case KindFuel:
    case KindTracer:
    case KindShield:
    case KindRepair:
    case KindArmour:
    case KindDeath:
    case KindHazmat:
    case KindMine:
    case KindJet:
      return false;
    default:
      return true;
  }
}

// The filters of FindWeapon: null or 0 passes.
bool Matches(const WeaponDef* w, const WeaponDef* weapon, const char* name, const char* classText, i32 kind) {
  if (!w) return false;
  if (weapon && w != weapon) return false;
  if (name && !w->name.Equals(name)) return false;
  if (classText && !w->type.Equals(classText)) return false;
  return kind == 0 || w->Kind() == kind;
}

// Below 0 becomes 0, at or past the count count - 1 (so -1 when empty).
void ClampSelection(Tank& tank) {
  if (tank.m_selected < 0) tank.m_selected = 0;
  if (tank.m_selected >= tank.m_inventory.m_count) tank.m_selected = tank.m_inventory.m_count - 1;
}

}  // namespace

WeaponDef* Battle::FindWeapon(const GrowArray<WeaponDef*>& list, const WeaponDef* weapon, const char* name,
                              const char* classText, i32 kind) {
  for (i32 i = 0; i < list.m_count; ++i)
    if (Matches(list.m_data[i], weapon, name, classText, kind)) return list.m_data[i];
  return nullptr;
}

void Battle::FilterWeapons(GrowArray<WeaponDef*>& out, const GrowArray<WeaponDef*>& list, const WeaponDef* weapon,
                           const char* name, const char* classText, i32 kind) {
  out.m_count = 0;
  for (i32 i = 0; i < list.m_count; ++i)
    if (Matches(list.m_data[i], weapon, name, classText, kind)) out.Add(list.m_data[i]);
}

i32 Battle::CountOwned(const Tank& tank, const WeaponDef* weapon) {
  i32 n = 0;
  for (i32 i = 0; i < tank.m_inventory.m_count; ++i) n += tank.m_inventory.m_data[i] == weapon ? 1 : 0;
  return n;
}

WeaponDef* Battle::CatalogueShell() const {
  return m_weaponCatalogue ? m_weaponCatalogue->FindWeaponByName(kShellName) : nullptr;
}

void Battle::CollectAffordableWeapons(const Tank& tank, const GrowArray<WeaponDef*>& list,
                                      GrowArray<WeaponDef*>& out) const {
  out.m_count = 0;
  for (i32 i = 0; i < list.m_count; ++i) {
    WeaponDef* w = list.m_data[i];
    if (!w || w->cost > tank.m_credits || !IsShoppingKind(w->Kind())) continue;
    if (CountOwned(tank, w) > 0 || w->name.Equals(kShellName)) continue;
    out.Add(w);
  }
}

bool Battle::BuyWeaponOfKind(Tank* tank, i32 kind, float factor) {
  if (!tank || !m_weaponCatalogue) return false;
  GrowArray<WeaponDef*> ofKind;
  FilterWeapons(ofKind, m_weaponCatalogue->m_enabledWeapons, nullptr, nullptr, nullptr, kind);
  // No enabled weapon of the kind (the data has none, or the player switched
  // them all off): nothing to pick from.
  if (ofKind.m_count == 0) return false;
  WeaponDef* weapon = ofKind.m_data[ModDraw(m_random, ofKind.m_count)];
  if (!(factor > 0.0f) || !(tank->m_credits > factor * weapon->cost)) return false;
  if (!tank->m_inventory.Add(weapon)) return false;
  AddCredits(*tank, -weapon->cost, CreditPurchase, weapon);
  return true;
}

bool Battle::BuyWeapon(Tank* tank, WeaponDef* weapon, bool playSound) {
  if (!tank || !weapon) return false;
  const bool secondShell = weapon == CatalogueShell() && CountOwned(*tank, weapon) > 0;
  const bool secondDeath =
      weapon->Kind() == KindDeath && FindWeapon(tank->m_inventory, nullptr, nullptr, nullptr, KindDeath) != nullptr;
  // Only what the depot offers may be bought, whoever asks: a client's
  // request for a weapon the host switched off is refused like any other.
  const bool refused = secondShell || secondDeath || tank->m_credits < weapon->cost || !weapon->enabled;
  if (refused || !tank->m_inventory.Add(weapon)) {
    if (playSound) m_host->PlaySound(kRefusedSound, false);
    return false;
  }
  AddCredits(*tank, -weapon->cost, CreditPurchase, weapon);
  tank->m_selected = tank->m_inventory.m_count - 1;
  SyncTeamInventory(tank);
  if (playSound) m_host->PlaySound(kAcceptedSound, false);
  return true;
}

bool Battle::SellWeapon(Tank* tank, WeaponDef* weapon, bool playSound) {
  if (!tank || !weapon) return false;
  const i32 index = tank->m_inventory.Find(weapon);
  if (weapon == CatalogueShell() || index < 0) {
    if (playSound) m_host->PlaySound(kRefusedSound, false);
    return false;
  }
  tank->m_inventory.RemoveAt(index, 1);
  AddCredits(*tank, weapon->cost * m_settings.m_sellBackRate * 0.01f, CreditSale, weapon);
  ClampSelection(*tank);
  SyncTeamInventory(tank);
  if (playSound) m_host->PlaySound(kAcceptedSound, false);
  return true;
}

void Battle::AutoBuy(Tank* tank) {
  if (!tank || !m_weaponCatalogue || m_weaponCatalogue->m_enabledWeapons.m_count == 0) return;
  if (m_host->IsNetworkClient()) {
    if (tank == m_localTank) PostRequest(tank, kServerAutobuy, 0, 0.0f);
    return;
  }
  if (tank->IsSentry()) return;

  const i32 d = AiLevel(*tank);
  const bool human = tank->m_computerLevel == 0;
  auto lacks = [tank](WeaponKind kind) {
    return FindWeapon(tank->m_inventory, nullptr, nullptr, nullptr, kind) == nullptr;
  };
  if (d > 5 && tank->m_shield < kShieldBuyBelow && lacks(KindShield)) BuyWeaponOfKind(tank, KindShield, kShieldFactor);
  if (d > 5 && tank->m_life < kRepairBuyBelowLife * tank->m_maxLife && lacks(KindRepair))
    BuyWeaponOfKind(tank, KindRepair, kRepairFactor);
  if (d > 6 && tank->m_armor == 0.0f && lacks(KindArmour)) BuyWeaponOfKind(tank, KindArmour, kItemFactor);
  if (d > 7 && !human && lacks(KindDeath)) BuyWeaponOfKind(tank, KindDeath, kItemFactor);
  if (d > 4 && lacks(KindMine)) BuyWeaponOfKind(tank, KindMine, kItemFactor);
  if ((human || d >= 4) && tank->m_inventory.m_count > kFuelAfterEntries && lacks(KindFuel))
    BuyWeaponOfKind(tank, KindFuel, kItemFactor);

  // Random weapons while there is a choice; a last single candidate stays
  // unbought. Each purchase is owned afterwards, so the loop ends.
  GrowArray<WeaponDef*> candidates;
  CollectAffordableWeapons(*tank, m_weaponCatalogue->m_enabledWeapons, candidates);
  while (candidates.m_count >= 2) {
    i32 pick = ModDraw(m_random, candidates.m_count);
    if (d > kRatedShoppingLevel) {
      const i32 roll = ModDraw(m_random, 100);
      if (roll < kRatedShoppingPercent) {
        for (i32 j = 0; j < candidates.m_count; ++j)
          if (candidates.m_data[j]->damageRating > candidates.m_data[pick]->damageRating) pick = j;
      }
    }
    WeaponDef* weapon = candidates.m_data[pick];
    if (!tank->m_inventory.Add(weapon)) break;
    AddCredits(*tank, -weapon->cost, CreditPurchase, weapon);
    CollectAffordableWeapons(*tank, m_weaponCatalogue->m_enabledWeapons, candidates);
  }
  SyncTeamInventory(tank);
}

void Battle::GiveStartingWeapons() {
  if (m_host->IsNetworkClient()) return;
  WeaponDef* shell = CatalogueShell();
  const bool offline = !m_host->IsNetworkGame();
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    Tank* tank = m_tanks.m_data[i];
    if (shell && CountOwned(*tank, shell) == 0) tank->m_inventory.Add(shell);
    if (offline && (m_settings.m_buyTime == BuyAutomatic || tank->m_computerLevel != 0)) AutoBuy(tank);
    tank->m_selected = 0;
    tank->m_mayBuy = 1;
    tank->m_deadTime = 0.0f;
    // A person starts with the first weapon after the "Shell" in hand.
    if (tank->m_computerLevel == 0 && tank->m_inventory.m_count > 1) tank->m_selected = 1;
    SyncTeamInventory(tank);
  }
}

void Battle::ConsumeWeapon(Tank* tank, const WeaponDef* used) {
  if (!tank) return;
  WeaponDef* shell = CatalogueShell();
  GrowArray<WeaponDef*>& inventory = tank->m_inventory;
  if (used && used != shell) {
    // The selected entry when it holds what was used, else the first that
    // does; the selection stays on the entry it was on.
    const bool selectedHoldsIt =
        tank->m_selected >= 0 && tank->m_selected < inventory.m_count && inventory.m_data[tank->m_selected] == used;
    const i32 entry = selectedHoldsIt ? tank->m_selected : inventory.Find(const_cast<WeaponDef*>(used));
    if (entry >= 0) {
      inventory.RemoveAt(entry, 1);
      if (entry < tank->m_selected) --tank->m_selected;
      ClampSelection(*tank);
    }
  }
  // Nobody is ever left without something to fire.
  if (inventory.m_count == 0) {
    tank->m_selected = -1;
    if (shell && inventory.Add(shell)) tank->m_selected = 0;
  }
  SyncTeamInventory(tank);
  RefreshWeaponList();
}

Tank* Battle::ShownTank() const {
  if (!m_host->IsNetworkGame()) return CurrentTank();
  Tank* current = CurrentTank();
  const bool ownPlayer = m_localTank && m_settings.m_numHumans > 0;
  if (m_host->IsNetworkHost() && !ownPlayer && current && current->m_computerLevel != 0) return current;
  return m_localTank;
}
