// Munitions Deployment: the players draft their weapons (MunitionsDraft)
// between the set-up of a new battle and its first turn; the battle begins
// once the pool is dealt out.
#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "game/control_actions.h"
#include "game/game_application.h"
#include "screens/screen_drawing.h"

namespace {

constexpr u16 kDraftBack = 0x2104;
constexpr u16 kDraftMore = 0x4208;
constexpr u16 kDraftSelect = 0x04B2;
constexpr i32 kDraftMargin = 8;

struct DeploymentLayout {
  Rect draft;  // left, top, right, bottom of the draft area
  Rect random;
  Rect allRandom;
  Rect cancel;
};

DeploymentLayout LayOutDeployment(const GameApplication& game, i32 bandHeight) {
  DeploymentLayout l{};
  const i32 bh = game.m_fonts[1].GetLineHeight() + 4;
  const i32 w = game.m_screenWidth;
  // The draft fills the screen between the title band and the button row.
  l.draft.left = kDraftMargin;
  l.draft.top = bandHeight + 4;
  l.draft.right = w - kDraftMargin;
  l.draft.bottom = game.m_screenHeight - bh - 12 - kDraftMargin;
  if (l.draft.bottom < l.draft.top) l.draft.bottom = l.draft.top;
  const i32 y1 = l.draft.bottom + 12;
  // Three buttons of 100 pixels, 112 apart, narrowed on a screen too small
  // for the 324-pixel row.
  Rect row[3];
  LayOutButtonRow(w, 3, 100, 112, 0, y1, bh, row);
  l.random = row[0];
  l.allRandom = row[1];
  l.cancel = row[2];
  return l;
}

}  // namespace

void GameApplication::PrepareMunitionsDraft() {
  const DeploymentLayout l = LayOutDeployment(*this, DrawTitleBand(nullptr, true));
  m_munitionsDraft.Reset();
  m_munitionsDraft.SetLayout(&g_screen, &m_fonts[1], l.draft.left, l.draft.top, l.draft.right - l.draft.left,
                             l.draft.bottom - l.draft.top);
  m_munitionsDraft.SetColours(kDraftBack, kDraftMore, kDraftSelect);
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
    Surface* icon = weapon->iconImage;
    String path;
    if (!icon && MakeWeaponIconPath(weapon->name, 12, path)) icon = FindOptionalImage(path.CStr(), m_dataPath.CStr());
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

bool GameApplication::UpdateMunitionsDeploymentScreen(bool click) {
  const DeploymentLayout l = LayOutDeployment(*this, DrawTitleBand(nullptr, true));
  if (!click) {
    DrawBackgroundPanel();
    DrawTitleBand("Munitions Deployment", false);
    m_munitionsDraft.Draw();
    const BitmapFont* font = &m_fonts[1];
    DrawBevelButton(&g_screen, font, l.random, "Random", false);
    DrawBevelButton(&g_screen, font, l.allRandom, "All Random", false);
    DrawBevelButton(&g_screen, font, l.cancel, "Cancel", false);
    return false;
  }
  const POINT p{m_pointer.x, m_pointer.y};
  bool used = true;
  if (PointInRect(l.random, p)) {
    m_munitionsDraft.PickRandom();
  } else if (PointInRect(l.allRandom, p)) {
    m_munitionsDraft.PickAllRandom();
  } else if (PointInRect(l.cancel, p)) {
    // The picks made so far stay in the inventories.
    SetState(StateMainMenu);
    return true;
  } else {
    used = m_munitionsDraft.OnClick(p.x, p.y) != -1;
  }
  if (m_munitionsDraft.IsDone()) StartDeployedBattle();
  return used;
}

void GameApplication::StartDeployedBattle() {
  if (m_battle.m_tanks.m_count <= 0) return;
  FinishMunitionsDraft();
  // The loading finished before the draft (step 3): the Loading state only
  // goes on to the battle.
  SetState(StateLoading);
}

void GameApplication::RouteDeploymentKey(i32 key) {
  if (IsActionKey(key, ControlUp) || IsActionKey(key, ControlPreviousWeapon)) {
    m_munitionsDraft.SelectPrevious();
  } else if (IsActionKey(key, ControlDown) || IsActionKey(key, ControlNextWeapon)) {
    m_munitionsDraft.SelectNext();
  } else if (IsActionKey(key, ControlFireCannon)) {
    m_munitionsDraft.PickSelected();
    if (m_munitionsDraft.IsDone()) StartDeployedBattle();
  } else if (IsActionKey(key, ControlExit)) {
    SetState(StateMainMenu);
  } else {
    return;
  }
  PlayClickSound();
}
