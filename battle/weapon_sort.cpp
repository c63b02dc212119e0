/*
 * Compares two weapons by one field of a sort key, as text or as a number, and uses that
 * comparison for a stable sort of a list of weapon pointers.
 */
#include "battle/weapon_sort.h"

#include <algorithm>

#include "battle/weapon_def.h"

i32 CompareWeaponsForSort(const WeaponDef* a, const WeaponDef* b, const WeaponSortKey& key, bool descending) {
  i32 order = 0;
  if (key.kind == SortByText) {
    const String& ta = a->TextField(key.field);
    const String& tb = b->TextField(key.field);
    order = ta.Less(tb) ? -1 : ta.Greater(tb) ? 1 : 0;
  } else {
    const float fa = a->FloatField(key.field);
    const float fb = b->FloatField(key.field);
    order = fa < fb ? -1 : fa > fb ? 1 : 0;
  }
  // Negating only flips the sign, so equal keys still give 0, and the stable sort keeps ties in
  // the list's order.
  return descending ? -order : order;
}

void SortWeapons(GrowArray<WeaponDef*>& list, const WeaponSortKey& key, bool descending) {
  if (!list.m_data || list.m_count < 2) return;
  std::stable_sort(list.m_data, list.m_data + list.m_count, [&key, descending](const WeaponDef* a, const WeaponDef* b) {
    return CompareWeaponsForSort(a, b, key, descending) < 0;
  });
}
