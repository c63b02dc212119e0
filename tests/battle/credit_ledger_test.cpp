// Money between battles: a long run of purchases, sales, automatic buying and
// refused requests never makes or loses a credit. The team's purse always
// equals its start plus every credit change the battle reported, team mates
// always hold the same purse and arsenal, no purse goes below zero, and a
// weapon switched off is never bought by a person, the automatic buyer or a
// request naming it.
#include <gtest/gtest.h>

#include "battle/tank.h"

#include "economy_fixture.h"

namespace battle_test {
namespace {

class CreditLedger : public EconomyFixture {};

TEST_F(CreditLedger, EveryCreditChangeIsReportedAndShared) {
  Add("Pea", 50.0f);
  Add("Gun", 120.0f);
  Add("Cannon", 400.0f);
  Add("Shield", 300.0f, KindShield, "Utility");
  Add("Mine", 150.0f, KindMine, "Mine");
  WeaponDef& off = Add("Banned", 10.0f);
  off.enabled = 0;
  m_catalogue.BuildEnabledWeaponList();
  m_settings.m_sellBackRate = 37.0f;
  m_settings.m_difficulty = 7;

  Tank* a = AddTank(1, 40.0f, 2000.0f);
  Tank* b = AddTank(1, 80.0f, 2000.0f);
  Tank* c = AddTank(2, 120.0f, 900.0f);
  ASSERT_TRUE(a && b && c);
  m_battle.SyncTeamInventory(a);
  const float startTeam1 = a->m_credits, startTeam2 = c->m_credits;

  auto reported = [this](i32 team) {
    double sum = 0.0;
    for (const BattleEvent& e : m_host.events)
      if (e.type == EventCredits && e.tank && e.tank->m_team == team) sum += e.value;
    return static_cast<float>(sum);
  };

  plat::Random draws(2024);
  const GrowArray<WeaponDef*>& all = m_catalogue.m_weapons;
  for (int step = 0; step < 600; ++step) {
    SCOPED_TRACE(step);
    const int who = draws.Next() % 3;
    Tank* tank = who == 0 ? a : who == 1 ? b : c;
    WeaponDef* weapon = all.m_data[draws.Next() % all.m_count];
    switch (draws.Next() % 5) {
      case 0:
      case 1:
        m_battle.BuyWeapon(tank, weapon, false);
        break;
      case 2:
      case 3:
        m_battle.SellWeapon(tank, weapon, false);
        break;
      default:
        m_battle.AutoBuy(tank);
        break;
    }
    ASSERT_NEAR(a->m_credits, startTeam1 + reported(1), 0.5f);
    ASSERT_NEAR(c->m_credits, startTeam2 + reported(2), 0.5f);
    ASSERT_GE(a->m_credits, 0.0f);
    ASSERT_GE(c->m_credits, 0.0f);
    ASSERT_EQ(a->m_credits, b->m_credits);
    ASSERT_EQ(Items(*a), Items(*b));
    for (const Tank* t : {a, b, c}) ASSERT_EQ(Battle::CountOwned(*t, &off), 0);
  }
  // The run did both: something was bought and something sold back.
  bool bought = false, sold = false;
  for (const BattleEvent& e : m_host.events) {
    bought |= e.type == EventCredits && e.reason == CreditPurchase;
    sold |= e.type == EventCredits && e.reason == CreditSale;
  }
  EXPECT_TRUE(bought);
  EXPECT_TRUE(sold);
}

}  // namespace
}  // namespace battle_test
