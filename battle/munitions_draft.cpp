/*
 * Deals offered weapons from a pool to the tanks in turn: AddToPool stores each weapon in
 * m_offered and gives its pool item that index as the item's value. Each pick goes through
 * GiveAndRemove, which hands the weapon to CurrentPicker and drops the item. NextPicker then moves
 * the turn on. PickRandom keeps picking while the next picker is a computer player, so one call
 * can deal several weapons.
 */
#include "battle/munitions_draft.h"

#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "engine/graphics/bitmap_font.h"
#include "engine/graphics/surface.h"

void MunitionsDraft::SetLayout(Surface* target, BitmapFont* font, i32 x, i32 y, i32 w, i32 h) {
  m_x = x;
  m_y = y;
  m_width = w;
  m_height = h;
  // Without a font the lists start at y and take the full height. The picked list fills the first
  // third of the width and the pool the second, below a header line.
  const i32 lh = font ? font->GetLineHeight() : 0;
  m_pickedList.SetLayout(target, font, x, y + lh, w / 3, h - lh, 0, 0);
  m_poolList.SetLayout(target, font, x + w / 3, y + lh, w / 3, h - lh, 0, 0);
}

void MunitionsDraft::SetColours(u16 back, u16 more, u16 select) {
  for (ListBox* list : {&m_pickedList, &m_poolList}) {
    list->m_backColor = back;
    list->m_moreColor = more;
    list->m_selectColor = select;
  }
}

bool MunitionsDraft::AddToPool(WeaponDef* weapon, Surface* icon) {
  if (!weapon || !m_offered.Add(weapon)) return false;
  if (m_poolList.AddItem(weapon->name.CStr(), icon, m_offered.m_count - 1)) return true;
  // The pool list refused the item, so the weapon just appended is taken back off, keeping
  // m_offered and the pool values in step.
  m_offered.m_count -= 1;
  return false;
}

void MunitionsDraft::Reset() {
  m_currentPicker = 0;
  m_done = 0;
  m_tanks = nullptr;
  m_pickedList.Clear();
  m_poolList.Clear();
  m_offered.m_count = 0;
}

Tank* MunitionsDraft::CurrentPicker() const {
  if (!HasPickers() || m_currentPicker < 0 || m_currentPicker >= m_tanks->m_count) return nullptr;
  return m_tanks->m_data[m_currentPicker];
}

WeaponDef* MunitionsDraft::PoolWeapon(i32 item) const {
  if (item < 0 || item >= m_poolList.Count()) return nullptr;
  const i32 offered = m_poolList.m_values.m_data[item];
  // A pool item's value is its index into m_offered; an index outside it gives null.
  return offered >= 0 && offered < m_offered.m_count ? m_offered.m_data[offered] : nullptr;
}

void MunitionsDraft::NextPicker() {
  ++m_currentPicker;
  // The turn wraps round the tank list, e.g. with 3 tanks the picker after index 2 is 0.
  if (!m_tanks || m_currentPicker >= m_tanks->m_count) m_currentPicker = 0;
}

bool MunitionsDraft::CurrentIsComputer() const {
  const Tank* tank = CurrentPicker();
  return tank && tank->m_computerLevel > 0;
}

i32 MunitionsDraft::DrawRandom() { return m_random ? m_random->Next() : plat::rand(); }

void MunitionsDraft::GiveAndRemove(i32 item) {
  // The tank list may have shrunk since the last pick: start again at its top.
  if (!CurrentPicker()) m_currentPicker = 0;
  Tank* tank = CurrentPicker();
  WeaponDef* weapon = PoolWeapon(item);
  // The item leaves the pool even when no tank or weapon was found or the inventory add failed;
  // the selection resets only on a successful add.
  if (tank && weapon && tank->m_inventory.Add(weapon)) tank->m_selected = 0;
  m_poolList.RemoveItem(item);
}

void MunitionsDraft::PickRandom() {
  if (!HasPickers()) return;
  // A loop rather than the picks calling each other: a pool of any size
  // dealt to computer players costs no stack.
  while (m_poolList.Count() > 0) {
    const i32 item = DrawRandom() % m_poolList.Count();
    GiveAndRemove(item);
    NextPicker();
    // Stops once the next picker is a person, leaving the rest of the pool for that person's pick.
    if (!CurrentIsComputer()) break;
  }
  if (m_poolList.Count() == 0) m_done = 1;
}

void MunitionsDraft::PickAllRandom() {
  if (!HasPickers()) return;
  while (m_poolList.Count() > 0) PickRandom();
}

void MunitionsDraft::PickSelected() {
  if (m_poolList.Count() == 0) {
    m_done = 1;
    return;
  }
  const i32 item = m_poolList.GetSelection();
  if (!HasPickers() || item < 0 || item >= m_poolList.Count()) return;
  GiveAndRemove(item);
  NextPicker();
  RefreshPicked();
  // Computer players that come next pick at once, up to the next person.
  if (CurrentIsComputer()) PickRandom();
}

i32 MunitionsDraft::OnClick(i32 x, i32 y) {
  i32 hit = m_poolList.HitTest(x, y);
  // A pool hit picks the pool's selection; the picked list is tested only when the pool reports no
  // hit at all.
  if (hit >= 0)
    PickSelected();
  else if (hit == ListBoxHitNone)
    hit = m_pickedList.HitTest(x, y);
  if (m_poolList.Count() == 0) m_done = 1;
  return hit;
}

void MunitionsDraft::SelectPrevious() {
  if (m_poolList.Count() == 0) {
    m_poolList.SetSelection(-1);
    return;
  }
  m_poolList.SelectPrevious();
}

void MunitionsDraft::SelectNext() { m_poolList.SelectNext(); }

void MunitionsDraft::RefreshPicked() {
  m_pickedList.Clear();
  const Tank* tank = CurrentPicker();
  if (!tank) return;
  for (i32 i = 0; i < tank->m_inventory.m_count; ++i) {
    const WeaponDef* weapon = tank->m_inventory.m_data[i];
    if (weapon) m_pickedList.AddItem(weapon->name.CStr(), nullptr, i);
  }
}

void MunitionsDraft::Draw() {
  Surface* target = m_poolList.m_target;
  const BitmapFont* font = m_poolList.m_font;
  if (!target || !font) return;
  const i32 lh = font->GetLineHeight();
  // The header band is three lines tall; the picker's name is centred over the picked list, whose
  // middle is at one sixth of the width.
  const i32 bottom = m_y + 3 * lh;
  target->FillRect(m_x, m_y, m_x + m_width, bottom, m_poolList.m_backColor, 255);
  target->DrawRect(m_x, m_y, m_x + m_width, bottom, 0, 255);
  if (const Tank* picker = CurrentPicker()) font->DrawTextTo(target, m_x + m_width / 6, m_y, TextCenter, picker->m_name.CStr());
  m_pickedList.Draw();
  m_poolList.Draw();
}
