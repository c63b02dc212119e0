/*
 * Turns a built WeaponList into list-box items, one per row in row order, then restores the
 * selected row.
 */
#include "battle/weapon_list.h"

#include "battle/weapon_def.h"
#include "engine/widgets/list_box.h"

void FillWeaponListBox(const WeaponList& list, ListBox& box) {
  box.Clear();
  box.Reserve(list.rows.m_count);
  for (i32 i = 0; i < list.rows.m_count; ++i) {
    const WeaponListRow& row = list.rows.m_data[i];
    box.AddItem(row.weapon ? row.weapon->name.CStr() : "", row.icon, row.inventoryIndex);
  }
  box.SetSelection(list.selected);
}
