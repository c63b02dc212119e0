// The draft of a new offline battle's weapons among its teams, before its
// first turn: who picks, what is offered, the computer players' first picks,
// and the picks handed on to the team mates. The Munitions Deployment screen
// shows the draft and passes it the players' taps and keys.
#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "engine/resources/resource_factories.h"
#include "game/game_application.h"

namespace {

// The weapon's small icon from the image cache, or null: a draft row does
// without one, and a missing icon is no error.
Surface* DraftIcon(const WeaponDef& weapon, const char* pakPath) {
  String path;
  void* handle = nullptr;
  if (!MakeWeaponIconPath(weapon.name, 12, path)) return nullptr;
  return SUCCEEDED(g_imageCache.Acquire(path, &handle, pakPath)) ? static_cast<Surface*>(handle) : nullptr;
}

}  // namespace

void GameApplication::PrepareMunitionsDraft() {
  m_munitionsDraft.Reset();
  // A team shares one inventory: its first tank in turn order picks for it.
  m_draftPickers.m_count = 0;
  const GrowArray<Tank*>& tanks = m_battle.m_tanks;
  for (i32 i = 0; i < tanks.m_count; ++i) {
    Tank* tank = tanks.m_data[i];
    bool teamHasPicker = false;
    for (i32 j = 0; j < m_draftPickers.m_count && !teamHasPicker; ++j)
      teamHasPicker = m_draftPickers.m_data[j]->m_team == tank->m_team;
    if (!teamHasPicker) m_draftPickers.Add(tank);
  }
  m_munitionsDraft.SetPlayers(&m_draftPickers);
  // The computer players' picks change what the battle holds: they draw
  // from the battle's own stream.
  m_munitionsDraft.SetRandom(&m_battle.m_random);
  const WeaponDef* shell = m_battle.CatalogueShell();
  const GrowArray<WeaponDef*>& enabled = m_weaponCatalogue.m_enabledWeapons;
  for (i32 i = 0; i < enabled.m_count; ++i) {
    WeaponDef* weapon = enabled.m_data[i];
    if (weapon == shell || weapon->Kind() == KindDeath) continue;
    Surface* icon = weapon->iconImage ? weapon->iconImage : DraftIcon(*weapon, m_dataPath.CStr());
    m_munitionsDraft.AddToPool(weapon, icon);
  }
  // Nobody taps for a computer player.
  const Tank* first = m_munitionsDraft.CurrentPicker();
  if (first && first->m_computerLevel > 0) m_munitionsDraft.PickRandom();
  // The first person to pick sees what they hold already.
  m_munitionsDraft.RefreshPicked();
}

void GameApplication::FinishMunitionsDraft() {
  for (i32 i = 0; i < m_draftPickers.m_count; ++i) m_battle.SyncTeamInventory(m_draftPickers.m_data[i]);
  m_battle.m_currentTank = 0;
  m_battle.RefreshWeaponList();
}

void GameApplication::ReleaseMunitionsDraft() {
  m_munitionsDraft.Reset();
  m_draftPickers.m_count = 0;
}
