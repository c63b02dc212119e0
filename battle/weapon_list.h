// WeaponList: what the control panel's weapon selector shows: the shown
// tank's inventory as rows, each with its weapon, the inventory index it
// stands for and its 12 x 12 icon, and the row that is selected. The battle
// builds it (Battle::RefreshWeaponList); the game fills its list box from it.
//
// Every inventory entry has a row, in inventory order, so row i is inventory
// index i: a weapon whose icon could not be loaded is listed without one,
// and choosing a row always selects, fires and uses the entry it shows.
//
// Ownership: weapons and icons belong to the catalogue and the image cache;
// `tank` is the battle's and is valid until the next refresh.
#pragma once

#include "engine/base/grow_array.h"
#include "platform/types.h"

class ListBox;
class Surface;
class Tank;
struct WeaponDef;

// An inventory longer than this is not listed at all.
constexpr i32 kMaxWeaponListEntries = 200;

struct WeaponListRow {
  WeaponDef* weapon = nullptr;
  i32 inventoryIndex = 0;
  Surface* icon = nullptr;  // null: no icon could be loaded
};

struct WeaponList {
  const Tank* tank = nullptr;  // the shown tank; null: none
  GrowArray<WeaponListRow> rows;
  i32 selected = -1;  // row of the tank's selection; -1 none
};

// Fills a list box with the rows: each weapon's name and icon, the
// inventory index as the item's value, and the selected row selected.
void FillWeaponListBox(const WeaponList& list, ListBox& box);
