// The draft of a new offline battle's weapons among its teams, before its
// first turn: who picks, what is offered, the computer players' first picks,
// and the picks handed on to the team mates. The Munitions Deployment screen
// shows the draft and passes it the players' taps and keys.
#include "game/munitions_deployment.h"

#include "battle/battle.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "engine/resources/resource_factories.h"
#include "game/game_content.h"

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

void PrepareMunitionsDraft(GameContent& content, Battle& battle) {
  MunitionsDraft& draft = content.m_munitionsDraft;
  GrowArray<Tank*>& pickers = content.m_draftPickers;
  draft.Reset();
  // A team shares one inventory: its first tank in turn order picks for it.
  pickers.m_count = 0;
  const GrowArray<Tank*>& tanks = battle.Tanks();
  for (i32 i = 0; i < tanks.m_count; ++i) {
    Tank* tank = tanks.m_data[i];
    bool teamHasPicker = false;
    for (i32 j = 0; j < pickers.m_count && !teamHasPicker; ++j)
      teamHasPicker = pickers.m_data[j]->m_team == tank->m_team;
    if (!teamHasPicker) pickers.Add(tank);
  }
  draft.SetPlayers(&pickers);
  battle.LendRandomTo(draft);
  const WeaponDef* shell = battle.CatalogueShell();
  const GrowArray<WeaponDef*>& enabled = content.m_weaponCatalogue.m_enabledWeapons;
  for (i32 i = 0; i < enabled.m_count; ++i) {
    WeaponDef* weapon = enabled.m_data[i];
    if (weapon == shell || weapon->Kind() == KindDeath) continue;
    Surface* icon = weapon->iconImage ? weapon->iconImage : DraftIcon(*weapon, content.m_dataPath.CStr());
    draft.AddToPool(weapon, icon);
  }
  // Nobody taps for a computer player.
  const Tank* first = draft.CurrentPicker();
  if (first && first->m_computerLevel > 0) draft.PickRandom();
  // The first person to pick sees what they hold already.
  draft.RefreshPicked();
}

void FinishMunitionsDraft(const GameContent& content, Battle& battle) {
  const GrowArray<Tank*>& pickers = content.m_draftPickers;
  for (i32 i = 0; i < pickers.m_count; ++i) battle.SyncTeamInventory(pickers.m_data[i]);
  battle.RestartTurnOrder();
  battle.RefreshWeaponList();
}

void ReleaseMunitionsDraft(GameContent& content) {
  content.m_munitionsDraft.Reset();
  content.m_draftPickers.m_count = 0;
}
