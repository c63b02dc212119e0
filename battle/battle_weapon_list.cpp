// The weapon selector's model: the shown tank's inventory as rows with their
// icons, and the selected row. The game's list box is filled from it.
#include "battle/battle.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"

namespace {

constexpr i32 kIconSize = 12;

}  // namespace

void Battle::RefreshWeaponList() {
  WeaponList& list = m_weaponList;
  list.rows.m_count = 0;
  list.rows.m_growBy = 16;
  list.selected = -1;
  Tank* tank = ShownTank();
  list.tank = tank;
  if (tank && tank->m_inventory.m_count <= kMaxWeaponListEntries) {
    GrowArray<WeaponDef*>& inventory = tank->m_inventory;
    for (i32 i = 0; i < inventory.m_count; ++i) {
      WeaponDef* weapon = inventory.m_data[i];
      // The icon is loaded once and kept with the weapon. Without one the
      // weapon is still listed, so every row stands for its own entry.
      if (weapon && !weapon->iconImage) {
        String path;
        if (MakeWeaponIconPath(weapon->name, kIconSize, path)) {
          Surface* icon = nullptr;
          if (m_host->AcquireImage(path.CStr(), &icon)) weapon->iconImage = icon;
        }
      }
      WeaponListRow row;
      row.weapon = weapon;
      row.inventoryIndex = i;
      row.icon = weapon ? weapon->iconImage : nullptr;
      list.rows.Add(row);
    }
    if (tank->m_selected < 0) tank->m_selected = 0;
    if (tank->m_selected >= inventory.m_count) tank->m_selected = inventory.m_count - 1;
    list.selected = tank->m_selected;
  }
  m_host->ShowWeaponList(list);
}
