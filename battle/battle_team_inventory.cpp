// A team shares one purse and one arsenal: whatever changes one tank's
// credits or inventory is copied to its team mates.
#include "battle/battle.h"
#include "battle/tank.h"

namespace {


}  // namespace

void Battle::SyncTeamInventory(Tank* tank) {
  if (!tank) return;
  for (i32 i = 0; i < m_tanks.m_count; ++i) {
    Tank* mate = m_tanks.m_data[i];
    if (mate == tank || mate->m_team != tank->m_team) continue;
    mate->m_inventory = tank->m_inventory;  // the catalogue's weapons, not copies of them
    mate->m_credits = tank->m_credits;
    mate->m_selected = tank->m_selected;
    mate->m_mayBuy = tank->m_mayBuy;
  }
  if (m_host->IsNetworkHost()) PostPlayer(tank, kPacketUpdatePlayer);
}
