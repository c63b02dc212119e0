// The battle's keys and wheel while the weapons depot is open. Keys match
// the control actions' bound keys; a device that works with keys only also
// has its digits as the depot's 3 x 3 legend (1 buy, 2 sell, 3 stats, 4 up,
// 5 automatic buying, 6 help, 7 down, 8 exit, 9 the automatic-buy toggle).
#include "battle/tank.h"
#include "battle/weapon_catalogue.h"
#include "game/control_actions.h"
#include "game/game_application.h"

namespace {

constexpr i32 kDigit0 = 48;

}  // namespace

bool GameApplication::HandleDepotKey(i32 key) {
  // A help box open over the depot takes any key.
  if (m_helpPopups.Count() > 0) {
    m_helpPopups.PopFront();
    return true;
  }
  auto action = [this, key](i32 a) { return m_controls.GetKey(a) == key; };
  const i32 digit = m_keysOnly && key >= kDigit0 && key <= kDigit0 + 9 ? key - kDigit0 : -1;

  if (action(ControlUp) || action(ControlPreviousWeapon) || digit == 4) {
    DepotSelectPrevious();
  } else if (action(ControlDown) || action(ControlNextWeapon) || digit == 7) {
    DepotSelectNext();
  } else if (action(ControlRight) || action(ControlFireCannon) || digit == 1) {
    m_battle.BuyFromDepot(m_depotSelected);
  } else if (action(ControlLeft) || digit == 2) {
    m_battle.SellFromDepot(m_depotSelected);
  } else if (action(ControlExit) || digit == 8) {
    m_depotOpen = 0;
  } else if (digit == 6) {
    m_depotHelpPending = 1;
  } else if (digit == 3) {
    m_depotStats = m_depotStats ? 0 : 1;
  } else if (digit == 5) {
    Tank* current = m_battle.CurrentTank();
    if (current && current->m_computerLevel == 0) {
      m_battle.Apply(MakeCommand(CommandAutoBuy, current->m_id), CommandSource::Local());
      m_battle.RefreshWeaponList();
      PlaySound("Panel1.wav", false, false);
    }
  } else if (digit == 9) {
    m_buyTime = m_buyTime == BuyAutomatic ? BuyAnytime : BuyAutomatic;
  } else {
    return false;
  }
  return true;
}

void GameApplication::HandleDepotWheel(i32 notches) {
  const WeaponCatalogue* catalogue = &m_weaponCatalogue;
  const i32 count = catalogue ? catalogue->m_enabledWeapons.m_count : 0;
  for (i32 i = 0; i < notches && m_depotSelected >= 0; ++i) DepotSelectPrevious();
  for (i32 i = 0; i < -notches && m_depotSelected < count; ++i) DepotSelectNext();
}
