// MunitionsDraft: deals a pool of weapons out to the tanks before a battle.
// The tanks pick in turn, one weapon per pick, until the pool is empty; a
// person picks with the stylus or the keys, a computer player's pick is
// random and happens at once. Each pick goes straight into the picking
// tank's inventory (appended; the tank's selection becomes its first entry).
//
// Preparing a draft: Reset, SetPlayers and one AddToPool per offered
// weapon; SetLayout and SetColours place and colour it, before or after it
// is filled. The deployment screen then draws it (Draw),
// passes it taps (OnClick) and keys (SelectPrevious, SelectNext,
// PickSelected) and its two buttons (PickRandom, PickAllRandom) until IsDone.
//
// Ownership: the draft owns neither the weapons (the catalogue does) nor the
// tanks (the battle's list, which must outlive the draft's use of it) nor the
// icons. Without a tank list, or with an empty one, nothing is picked.
//
// Random picks draw from the generator given to SetRandom, or from the
// program-wide plat::rand when none is given.
#pragma once

#include "engine/base/grow_array.h"
#include "engine/widgets/list_box.h"
#include "platform/random.h"
#include "platform/types.h"

class BitmapFont;
class Surface;
class Tank;
struct WeaponDef;

class MunitionsDraft {
 public:
  MunitionsDraft() = default;
  ~MunitionsDraft() = default;
  MunitionsDraft(const MunitionsDraft&) = delete;
  MunitionsDraft& operator=(const MunitionsDraft&) = delete;

  // The draft area: the picked list at (x, y + line height), the pool list at
  // (x + w / 3, y + line height), both w / 3 wide and h - line height high,
  // on that target with that font. The picks are left as they are.
  void SetLayout(Surface* target, BitmapFont* font, i32 x, i32 y, i32 w, i32 h);
  // The lists' background, "more" and selection colours.
  void SetColours(u16 back, u16 more, u16 select);
  // Offers the weapon (the icon is borrowed and may be null). False, adding
  // nothing, when memory is short or the weapon is null.
  bool AddToPool(WeaponDef* weapon, Surface* icon);
  // The pickers, in list order (the battle's m_tanks); null for none.
  void SetPlayers(GrowArray<Tank*>* tanks) { m_tanks = tanks; }
  // The generator of random picks; null: plat::rand.
  void SetRandom(plat::Random* random) { m_random = random; }
  // The first tank picks next, not done, no tanks, both lists and the
  // offered weapons emptied.
  void Reset();
  bool IsDone() const { return m_done != 0; }

  // The header band with the picker's name, then both lists.
  void Draw();

  // A random pool weapon for the current picker; computer players go on
  // picking at once until a person is to pick or the pool is empty.
  void PickRandom();
  // PickRandom until the pool is empty.
  void PickAllRandom();
  // The pool's selected weapon for the current picker; the picked list then
  // shows the next picker's inventory. With the pool already empty: done.
  void PickSelected();
  // A tap: a pool item picks it, a list's arrow row scrolls that list. The
  // hit (an item index or a ListBoxHit), -1 for nothing. Done when the pool
  // is empty.
  i32 OnClick(i32 x, i32 y);
  // The pool selection up one (from the first item or none to the last; -1
  // when empty) or down one (from the last item to the first).
  void SelectPrevious();
  void SelectNext();
  // The picked list shows the current picker's inventory, in order.
  void RefreshPicked();

  // The tank to pick next, or null (no tanks).
  Tank* CurrentPicker() const;
  i32 CurrentPickerIndex() const { return m_currentPicker; }
  // The weapon of pool item i, or null.
  WeaponDef* PoolWeapon(i32 item) const;
  const ListBox& PoolList() const { return m_poolList; }
  const ListBox& PickedList() const { return m_pickedList; }

 private:
  bool HasPickers() const { return m_tanks && m_tanks->m_count > 0; }
  // Item i of the pool goes to the current picker and leaves the pool.
  void GiveAndRemove(i32 item);
  void NextPicker();
  bool CurrentIsComputer() const;
  i32 DrawRandom();

  GrowArray<WeaponDef*> m_offered;  // every weapon offered since Reset; pool values index it
  GrowArray<Tank*>* m_tanks = nullptr;
  ListBox m_pickedList;
  ListBox m_poolList;
  i32 m_currentPicker = 0;
  i32 m_x = 0;
  i32 m_y = 0;
  i32 m_width = 0;
  i32 m_height = 0;
  u8 m_done = 0;
  plat::Random* m_random = nullptr;
};
