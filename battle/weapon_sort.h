// Orders of the weapon lists: the catalogue sorts by name, the enabled list
// by cost, and the depot by whichever column the player taps. A key names a
// WeaponDef field by index (a text field 0..6 or a float field 0..39), the
// depot column it belongs to, and whether it is text or a number.
//
// Sorting is stable (equal keys keep the list's order), so two weapons of the
// same price are always listed in name order: the computer player and the
// automatic buyer index these lists with random numbers, and every peer must
// see the same order.
#pragma once

#include "engine/base/grow_array.h"
#include "platform/types.h"

struct WeaponDef;

enum WeaponSortKind : i32 {
  SortByText = 1,
  SortByNumber = 2,
};

struct WeaponSortKey {
  i32 field = 0;   // WeaponTextField or WeaponFloatField index
  i32 column = 1;  // the depot column (1 "Name", 4 "Cost")
  i32 kind = SortByText;
};

// The catalogue's order (names, ascending) and the enabled list's (cost).
constexpr WeaponSortKey kSortByName{0, 1, SortByText};
constexpr WeaponSortKey kSortByCost{34, 4, SortByNumber};

// -1, 0 or 1 as a orders before, with or after b under the key (byte-wise
// for texts), the sign turned round when descending.
i32 CompareWeaponsForSort(const WeaponDef* a, const WeaponDef* b, const WeaponSortKey& key, bool descending);

// Stable sort of the list under the key.
void SortWeapons(GrowArray<WeaponDef*>& list, const WeaponSortKey& key, bool descending);
