// Fuzz entry for weapons.txt as the weapon catalogue reads it: any bytes
// load without a fault, the text comes back whole, and every weapon kept
// has its numbers inside the limits the battle relies on.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "battle/weapon_catalogue.h"
#include "fuzz/fuzz_targets.h"

int FuzzWeaponTable(const u8* data, size_t size) {
  std::vector<char> text(data, data + size);
  text.push_back('\0');
  const std::vector<char> original = text;
  WeaponCatalogue catalogue;
  if (catalogue.LoadWeaponText(text.data(), {}) != kWeaponsLoaded) std::abort();
  if (std::memcmp(original.data(), text.data(), text.size()) != 0) std::abort();
  if (catalogue.Count() > kMaxWeapons || catalogue.m_enabledWeapons.m_count > catalogue.Count()) std::abort();
  for (i32 i = 0; i < catalogue.Count(); ++i) {
    const WeaponDef& w = *catalogue.m_weapons.m_data[i];
    for (i32 f = 0; f < FieldQuantity; ++f) {
      const float v = w.FloatField(f);
      if (!(v >= kWeaponFieldLimits[f].min && v <= kWeaponFieldLimits[f].max)) std::abort();
    }
    if (!std::isfinite(w.damageRating) || !std::isfinite(w.damageDensity)) std::abort();
    if ((w.Kind() == KindRay || w.Kind() == KindBeam) && w.rayMask.Length() == 0) std::abort();
    if (w.iradiate > 0.0f && w.irTime <= 0.0f) std::abort();
    if (w.id < 1 || w.id > kMaxWeaponRows || catalogue.FindWeaponById(w.id) == nullptr) std::abort();
  }
  return 0;
}
