// The weapons depot's keys and wheel (the battle's, while it is open). Keys match
// the control actions' bound keys; a device that works with keys only also
// has its digits as the depot's 3 x 3 legend (1 buy, 2 sell, 3 stats, 4 up,
// 5 automatic buying, 6 help, 7 down, 8 exit, 9 the automatic-buy toggle).
#include "battle/battle.h"
#include "battle/game_settings.h"
#include "battle/tank.h"
#include "battle/weapon_catalogue.h"
#include "game/control_actions.h"
#include "game/game_content.h"
#include "game/game_services.h"
#include "game/screen_layout.h"
#include "screens/weapons_depot.h"

namespace {

constexpr i32 kDigit0 = 48;

}  // namespace

bool WeaponsDepot::Key(i32 key) {
  GameContent& c = m_content;
  // A help box open over the depot takes any key.
  if (c.m_helpPopups.Count() > 0) {
    c.m_helpPopups.PopFront();
    return true;
  }
  auto action = [&c, key](i32 a) { return c.m_controls.GetKey(a) == key; };
  const i32 digit = m_layout.m_keysOnly && key >= kDigit0 && key <= kDigit0 + 9 ? key - kDigit0 : -1;

  if (action(ControlUp) || action(ControlPreviousWeapon) || digit == 4) {
    SelectPrevious();
  } else if (action(ControlDown) || action(ControlNextWeapon) || digit == 7) {
    SelectNext();
  } else if (action(ControlRight) || action(ControlFireCannon) || digit == 1) {
    Trade(m_selected, CommandBuy);
  } else if (action(ControlLeft) || digit == 2) {
    Trade(m_selected, CommandSell);
  } else if (action(ControlExit) || digit == 8) {
    m_open = 0;
  } else if (digit == 6) {
    m_helpPending = 1;
  } else if (digit == 3) {
    m_stats = m_stats ? 0 : 1;
  } else if (digit == 5) {
    AutoBuy();
  } else if (digit == 9) {
    m_settings.m_buyTime = m_settings.m_buyTime == BuyAutomatic ? BuyAnytime : BuyAutomatic;
  } else {
    return false;
  }
  return true;
}

void WeaponsDepot::Wheel(i32 notches) {
  const i32 count = m_content.m_weaponCatalogue.m_enabledWeapons.m_count;
  for (i32 i = 0; i < notches && m_selected >= 0; ++i) SelectPrevious();
  for (i32 i = 0; i < -notches && m_selected < count; ++i) SelectNext();
}
