// The economy: finding weapons, buying and selling with their refusals, the
// automatic buyer's levels and its shopping loop, the starting weapons, the
// team's shared purse and arsenal, the use of the selected weapon, the
// depot's buy and sell, and the credit events every purchase and sale reports.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "engine/widgets/list_box.h"
#include "battle_probe.h"

namespace battle_test {
namespace {

// Adds nothing to EconomyFixture. The tests below use its helpers: Add, AddTank, Items and
// Reported, and the Shell weapon m_shell.
class Economy : public EconomyFixture {};

// FindWeapon returns the first entry of the list that passes every filter. FilterWeapons collects
// every such entry in list order. A null pointer, a null string or a kind of 0 leaves that filter
// off.
TEST_F(Economy, FindWeaponAppliesEveryFilterAndNullPassesEverything) {
  WeaponDef& missile = Add("Missile", 100.0f, KindPlain, "Missile");
  WeaponDef& roller = Add("Roller", 100.0f, KindRoller, "Roller");
  WeaponDef& bigRoller = Add("Big Roller", 200.0f, KindRoller, "Roller");
  GrowArray<WeaponDef*> list;
  // The "no filter" case expects three matches out of four entries and Missile first, so both
  // calls skip this null entry rather than returning or counting it.
  list.Add(nullptr);  // never matched
  list.Add(&missile);
  list.Add(&roller);
  list.Add(&bigRoller);
  struct Case {
    const char* what;
    const WeaponDef* weapon;
    const char* name;
    const char* classText;
    i32 kind;
    const WeaponDef* want;
    i32 wantCount;
  };
  // The filters combine: every one given must pass. So "name and kind disagree" finds nothing even
  // though Missile exists by name. "by class text" matches Roller and Big Roller, giving a count
  // of 2 with Roller first, because it comes first in the list.
  const Case cases[] = {
      {"no filter", nullptr, nullptr, nullptr, 0, &missile, 3},
      {"by pointer", &bigRoller, nullptr, nullptr, 0, &bigRoller, 1},
      {"by name", nullptr, "Roller", nullptr, 0, &roller, 1},
      {"by class text", nullptr, nullptr, "Roller", 0, &roller, 2},
      {"by kind", nullptr, nullptr, nullptr, KindRoller, &roller, 2},
      {"all four", &bigRoller, "Big Roller", "Roller", KindRoller, &bigRoller, 1},
      {"name and kind disagree", nullptr, "Missile", nullptr, KindRoller, nullptr, 0},
      {"unknown class", nullptr, nullptr, "Rocket", 0, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Battle::FindWeapon(list, c.weapon, c.name, c.classText, c.kind), c.want);
    GrowArray<WeaponDef*> out;
    // Seeding the output with the Shell makes the count check prove that FilterWeapons empties its
    // output before filling it. Otherwise every count would be one higher.
    out.Add(m_shell);  // emptied first
    Battle::FilterWeapons(out, list, c.weapon, c.name, c.classText, c.kind);
    ASSERT_EQ(out.m_count, c.wantCount);
    if (c.wantCount > 0) {
      EXPECT_EQ(out.m_data[0], c.want);
    }
  }
}

// A refused buy or sale leaves credits, inventory and selection as they were and plays Panel3.wav.
// A completed one plays Panel1.wav. A sale refunds the cost times the sell-back rate over 100: 300
// × 50 / 100 = 150. At rate 0 it refunds nothing but still succeeds.
TEST_F(Economy, BuyAndSellFollowTheirRules) {
  WeaponDef& missile = Add("Missile", 300.0f);
  WeaponDef& death = Add("Doom", 100.0f, KindDeath, "Death");
  WeaponDef& organic = Add("Spores", 10.0f, KindPlain, "Organic");
  // The enabled list is rebuilt after the flag is cleared, so the refusal of "a weapon switched
  // off" follows from the catalogue's enabled state, not from its cost.
  organic.enabled = 0;  // switched off, as "Organic" rows load
  m_catalogue.BuildEnabledWeaponList();

  struct Case {
    const char* what;
    bool buy;  // else sell
    std::vector<WeaponDef*> before;
    i32 selectedBefore;
    WeaponDef* weapon;
    float credits;
    float rate;
    bool want;
    float wantCredits;
    i32 wantCount;
    i32 wantSelected;
    const char* wantSound;
  };
  // Worked rules from the table. A Shell or a death weapon is refused once one is owned. Credits
  // exactly equal to the cost are enough, and one short is not. The first Shell succeeds with no
  // credits, costs nothing and moves the selection from -1 to 0. When the selection lies past the
  // end after a sale, it is expected to come back to the last entry, here 1.
  const Case cases[] = {
      {"a second Shell", true, {m_shell}, 0, m_shell, 1000.0f, 50.0f, false, 1000.0f, 1, 0, "Panel3.wav"},
      {"a first Shell", true, {}, -1, m_shell, 0.0f, 50.0f, true, 0.0f, 1, 0, "Panel1.wav"},
      {"a second death weapon", true, {m_shell, &death}, 0, &death, 1000.0f, 50.0f, false, 1000.0f, 2, 0,
       "Panel3.wav"},
      {"credits equal to the cost", true, {m_shell}, 0, &missile, 300.0f, 50.0f, true, 0.0f, 2, 1, "Panel1.wav"},
      {"credits short by one", true, {m_shell}, 0, &missile, 299.0f, 50.0f, false, 299.0f, 1, 0, "Panel3.wav"},
      {"a weapon switched off", true, {m_shell}, 0, &organic, 1000.0f, 50.0f, false, 1000.0f, 1, 0, "Panel3.wav"},
      {"sell at rate 50", false, {m_shell, &missile}, 1, &missile, 0.0f, 50.0f, true, 150.0f, 1, 0, "Panel1.wav"},
      {"sell at rate 0", false, {m_shell, &missile}, 1, &missile, 0.0f, 0.0f, true, 0.0f, 1, 0, "Panel1.wav"},
      {"sell the Shell", false, {m_shell, &missile}, 0, m_shell, 0.0f, 50.0f, false, 0.0f, 2, 0, "Panel3.wav"},
      {"sell one not owned", false, {m_shell}, 0, &missile, 0.0f, 50.0f, false, 0.0f, 1, 0, "Panel3.wav"},
      {"sell with the selection past the end", false, {m_shell, &missile, &missile}, 2, &missile, 0.0f, 50.0f,
       true, 150.0f, 2, 1, "Panel1.wav"},
      {"sell the first of two equal entries", false, {&missile, m_shell, &missile}, 1, &missile, 0.0f, 50.0f, true,
       150.0f, 2, 1, "Panel1.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with no tanks and empty sound and event logs, so the checks below see only
    // this one call.
    m_battle.DeleteAllTanks();
    m_host.sounds.clear();
    m_host.events.clear();
    Tank* t = AddTank(1, 50.0f, c.credits);
    for (WeaponDef* w : c.before) t->m_inventory.Add(w);
    t->m_selected = c.selectedBefore;
    m_settings.m_sellBackRate = c.rate;
    // Passing true lets the call play its sound. NullsAndSilentCallsPlayNothing shows that false
    // plays none.
    const bool done = c.buy ? m_battle.BuyWeapon(t, c.weapon, true) : m_battle.SellWeapon(t, c.weapon, true);
    EXPECT_EQ(done, c.want);
    EXPECT_FLOAT_EQ(t->m_credits, c.wantCredits);
    EXPECT_EQ(t->m_inventory.m_count, c.wantCount);
    EXPECT_EQ(t->m_selected, c.wantSelected);
    EXPECT_EQ(m_host.sounds, std::vector<std::string>{c.wantSound});
    // Every change of the purse is reported with its reason.
    const float change = c.wantCredits - c.credits;
    EXPECT_FLOAT_EQ(Reported(t, c.buy ? CreditPurchase : CreditSale), change);
  }
}

// A null tank or weapon returns false without a sound. With the sound flag false, refusals that
// would otherwise sound stay silent: a second Shell bought, or the Shell sold.
TEST_F(Economy, NullsAndSilentCallsPlayNothing) {
  Tank* t = AddTank(1, 50.0f, 0.0f);
  EXPECT_FALSE(m_battle.BuyWeapon(nullptr, m_shell, true));
  EXPECT_FALSE(m_battle.BuyWeapon(t, nullptr, true));
  EXPECT_FALSE(m_battle.SellWeapon(t, nullptr, true));
  EXPECT_TRUE(m_host.sounds.empty());
  t->m_inventory.Add(m_shell);
  EXPECT_FALSE(m_battle.BuyWeapon(t, m_shell, false));
  EXPECT_FALSE(m_battle.SellWeapon(t, m_shell, false));
  EXPECT_TRUE(m_host.sounds.empty());
}

// With 100 credits and every candidate at exactly 100, the result keeps only the five kinds marked
// wanted. Dear, at 101, is out because it costs more than the credits. Owned is out because the
// tank has it. The nine item kinds and the Shell never appear.
TEST_F(Economy, CollectAffordableWeaponsLeavesOutItemsOwnedWeaponsAndTheShell) {
  struct Item {
    const char* name;
    WeaponKind kind;
    bool wanted;
  };
  const Item items[] = {
      {"Fuel", KindFuel, false},       {"Tracer", KindTracer, false}, {"Shield", KindShield, false},
      {"Repair", KindRepair, false},   {"Armour", KindArmour, false}, {"Doom", KindDeath, false},
      {"Hazmat", KindHazmat, false},   {"Mine", KindMine, false},     {"Jet", KindJet, false},
      {"Digger", KindDigger, true},    {"Roller", KindRoller, true},  {"Ray", KindRay, true},
      {"Sentry", KindSentry, true},    {"Stamp", KindLandStamp, true},
  };
  for (const Item& item : items) Add(item.name, 100.0f, item.kind);
  WeaponDef& owned = Add("Owned", 100.0f);
  Add("Dear", 101.0f);
  Tank* t = AddTank(1, 50.0f, 100.0f);
  t->m_inventory.Add(&owned);
  GrowArray<WeaponDef*> out;
  m_battle.CollectAffordableWeapons(*t, m_catalogue.m_enabledWeapons, out);
  std::vector<std::string> names;
  for (i32 i = 0; i < out.m_count; ++i) names.push_back(out.m_data[i]->name.CStr());
  std::vector<std::string> want;
  for (const Item& item : items)
    if (item.wanted) want.push_back(item.name);
  // The order of the collected weapons is not part of the contract, so both name lists are sorted
  // before they are compared.
  std::sort(names.begin(), names.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(names, want);
}

// Each bought item costs 100 and the tank has 10000 credits, so only the level and the tank's
// state decide. Fuel comes when the inventory holds more than five entries: at level 4 for a
// computer, not at level 3, and also for a person. A mine comes from level 5. At level 6, a shield
// comes at 500 shield or less and a repair below 700 life. At level 7, armour comes only when
// there is none. At level 8, a death weapon comes for computers only.
TEST_F(Economy, AutoBuyItemsFollowTheLevel) {
  Add("Shield", 100.0f, KindShield, "Utility", 300.0f);
  Add("Repair", 100.0f, KindRepair, "Utility", 300.0f);
  Add("Armour", 100.0f, KindArmour, "Utility", 30.0f);
  Add("Doom", 100.0f, KindDeath, "Death");
  Add("Mine", 100.0f, KindMine, "Mine");
  Add("Fuel", 100.0f, KindFuel, "Utility", 25.0f);
  struct Case {
    const char* what;
    i32 level;
    bool computer;
    float shield;
    float life;  // of 1000
    float armour;
    // The Shell is always added first, so 4 extra entries make 5 entries (no fuel) and 5 extra
    // make 6 (fuel).
    i32 extraEntries;  // plain weapons already owned (Shell aside)
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"level 4 computer: nothing at 5 entries", 4, true, 0.0f, 500.0f, 0.0f, 4, {}},
      {"level 4 computer: fuel above 5 entries", 4, true, 0.0f, 500.0f, 0.0f, 5, {"Fuel"}},
      {"level 3 computer: no fuel", 3, true, 0.0f, 500.0f, 0.0f, 5, {}},
      {"level 1 person: fuel above 5 entries", 1, false, 0.0f, 500.0f, 0.0f, 5, {"Fuel"}},
      {"level 5: a mine", 5, true, 0.0f, 500.0f, 0.0f, 0, {"Mine"}},
      {"level 6: shield at 500 and repair below 0.7", 6, true, 500.0f, 699.0f, 0.0f, 0, {"Shield", "Repair", "Mine"}},
      {"level 6: no shield at 501, no repair at 0.7", 6, true, 501.0f, 700.0f, 0.0f, 0, {"Mine"}},
      {"level 7: armour when there is none", 7, true, 600.0f, 1000.0f, 0.0f, 0, {"Armour", "Mine"}},
      {"level 7: no armour over some", 7, true, 600.0f, 1000.0f, 0.1f, 0, {"Mine"}},
      {"level 8 computer: a death weapon", 8, true, 600.0f, 1000.0f, 0.1f, 0, {"Doom", "Mine"}},
      {"level 8 person: no death weapon", 8, false, 600.0f, 1000.0f, 0.1f, 0, {"Mine"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_battle.DeleteAllTanks();
    m_settings.m_difficulty = c.level;
    // A computer is made with the case's level as its last AddTank argument. A person gets 0
    // there, while the game difficulty is still set to the case's level.
    Tank* t = AddTank(1, 50.0f, 10000.0f, c.computer ? c.level : 0);
    t->m_shield = c.shield;
    t->m_life = c.life;
    t->m_armor = c.armour;
    t->m_inventory.Add(m_shell);
    for (i32 i = 0; i < c.extraEntries; ++i) t->m_inventory.Add(m_shell);
    const i32 before = t->m_inventory.m_count;
    m_battle.AutoBuy(t);
    std::vector<std::string> bought;
    // New entries are appended, so reading from the old count onward gives the purchases in the
    // order AutoBuy made them.
    for (i32 i = before; i < t->m_inventory.m_count; ++i) bought.push_back(t->m_inventory.m_data[i]->name.CStr());
    EXPECT_EQ(bought, c.want);
    // Every candidate costs 100, so the credits must fall by 100 for each name bought and by
    // nothing more.
    EXPECT_FLOAT_EQ(t->m_credits, 10000.0f - 100.0f * static_cast<float>(c.want.size()));
  }
}

// The comparison is strict. 200 credits do not exceed 2 × 100, so nothing is bought. At 200.5 the
// shield is bought, and only its cost of 100 is paid, leaving 100.5.
TEST_F(Economy, AnItemIsBoughtOnlyWhenTheCreditsExceedItsFactorTimesItsCost) {
  Add("Shield", 100.0f, KindShield, "Utility", 300.0f);  // factor 2
  m_settings.m_difficulty = 6;
  Tank* t = AddTank(1, 50.0f, 200.0f, 6);
  t->m_inventory.Add(m_shell);
  m_battle.AutoBuy(t);
  EXPECT_EQ(t->m_inventory.m_count, 1);  // 200 is not more than 2 x 100
  t->m_credits = 200.5f;
  m_battle.AutoBuy(t);
  ASSERT_EQ(t->m_inventory.m_count, 2);
  EXPECT_FLOAT_EQ(t->m_credits, 100.5f);  // the cost is paid once
}

// BuyWeaponOfKind returns false for a kind with no enabled weapon. Comparing the random state
// captured before both calls shows that neither call draws a random number for such a kind.
TEST_F(Economy, AKindWithNoEnabledWeaponIsSkippedWithoutADraw) {
  // A level 10 computer wants a shield, a repair kit, armour, a death weapon
  // and a mine, and the catalogue has none of them enabled.
  WeaponDef& shield = Add("Shield", 100.0f, KindShield, "Utility", 300.0f);
  shield.enabled = 0;
  m_catalogue.BuildEnabledWeaponList();
  m_settings.m_difficulty = 10;
  Tank* t = AddTank(1, 50.0f, 10000.0f, 10);
  t->m_life = 100.0f;
  t->m_inventory.Add(m_shell);
  const u32 state = Probe(m_battle).m_random.State();
  EXPECT_FALSE(m_battle.BuyWeaponOfKind(t, KindShield, 2.0f));
  m_battle.AutoBuy(t);
  EXPECT_EQ(t->m_inventory.m_count, 1);
  EXPECT_FLOAT_EQ(t->m_credits, 10000.0f);
  EXPECT_EQ(Probe(m_battle).m_random.State(), state);
}

// With 1000 credits, Cheap and Cheaper are affordable and Dear is not. The loop buys one of the
// two at random and stops once a single candidate remains.
TEST_F(Economy, ShoppingStopsWhenOneCandidateIsLeft) {
  Add("Cheap", 100.0f);
  Add("Cheaper", 90.0f);
  Add("Dear", 5000.0f);
  m_settings.m_difficulty = 3;
  Tank* t = AddTank(1, 50.0f, 1000.0f, 3);
  t->m_inventory.Add(m_shell);
  m_battle.AutoBuy(t);
  // Two affordable: one is bought, and the last one stays.
  ASSERT_EQ(t->m_inventory.m_count, 2);
  const std::string bought = t->m_inventory.m_data[1]->name.CStr();
  // Which of the two is bought is drawn at random, so either name passes. The credit check below
  // uses whichever was bought.
  EXPECT_TRUE(bought == "Cheap" || bought == "Cheaper") << bought;
  EXPECT_FLOAT_EQ(t->m_credits, 1000.0f - t->m_inventory.m_data[1]->cost);
  // One candidate alone is never bought.
  m_battle.AutoBuy(t);
  EXPECT_EQ(t->m_inventory.m_count, 2);
}

// Ratings run 10 to 50, so Gun 4 is the best. Its expected share is 0.5 for the preferred half
// plus 0.5 / 5 from the random half, which gives 0.6. A tolerance of 0.07 over 400 runs allows for
// chance.
TEST_F(Economy, ShoppingAboveLevelSixPrefersTheBestRatedHalfTheTime) {
  for (i32 i = 0; i < 5; ++i) {
    WeaponDef& w = Add(("Gun " + std::to_string(i)).c_str(), 100.0f);
    w.damageRating = static_cast<float>(10 * (i + 1));
  }
  i32 best = 0;
  const i32 runs = 400;
  for (i32 run = 0; run < runs; ++run) {
    m_battle.DeleteAllTanks();
    m_settings.m_difficulty = 7;
    // 150 credits cover exactly one purchase of 100. The remaining 50 buy nothing more, so each
    // run records a single choice.
    Tank* t = AddTank(1, 50.0f, 150.0f, 7);  // one purchase, then none is affordable
    m_battle.AutoBuy(t);
    ASSERT_EQ(t->m_inventory.m_count, 1);
    best += t->m_inventory.m_data[0]->name.Equals("Gun 4") ? 1 : 0;
  }
  // Half the turns take the best; the other half pick one of five at random.
  const double share = static_cast<double>(best) / runs;
  EXPECT_NEAR(share, 0.5 + 0.5 / 5.0, 0.07);
}

// The tank CreatePlayer returns here gets nothing even at level 10 with 1000 credits. The second
// half disables every weapon, the Shell included, and rebuilds the enabled list, so AutoBuy finds
// no candidate and spends nothing.
TEST_F(Economy, AutoBuyDoesNothingForASentryOrWithoutEnabledWeapons) {
  Add("Gun", 10.0f);
  Add("Other gun", 10.0f);
  Tank* sentry = m_battle.CreatePlayer(1, 10, String("S"), String("Sentry"), 0);
  ASSERT_NE(sentry, nullptr);
  sentry->m_credits = 1000.0f;
  m_settings.m_difficulty = 10;
  m_battle.AutoBuy(sentry);
  EXPECT_EQ(sentry->m_inventory.m_count, 0);

  Tank* t = AddTank(2, 50.0f, 1000.0f, 10);
  for (i32 i = 0; i < m_catalogue.m_weapons.m_count; ++i) m_catalogue.m_weapons.m_data[i]->enabled = 0;
  m_catalogue.BuildEnabledWeaponList();
  m_battle.AutoBuy(t);
  EXPECT_EQ(t->m_inventory.m_count, 0);
  EXPECT_FLOAT_EQ(t->m_credits, 1000.0f);
}

// On a client, AutoBuy for a tank other than m_localTank sends nothing. For its own tank it sends
// exactly one request and does not change the local inventory or credits.
TEST_F(Economy, AClientOnlyAsksItsHostToBuyForItsOwnTank) {
  Add("Gun", 10.0f);
  Add("Other gun", 10.0f);
  m_host.networkClient = true;
  Tank* mine = AddTank(1, 50.0f, 1000.0f);
  Tank* other = AddTank(2, 150.0f, 1000.0f);
  Probe(m_battle).m_localTank = mine;
  m_battle.AutoBuy(other);
  m_battle.AutoBuy(mine);
  ASSERT_EQ(m_host.Taken().requests.size(), 1u);
  EXPECT_EQ(m_host.Taken().requests[0].id, 107);
  EXPECT_EQ(m_host.Taken().requests[0].tank, mine);
  EXPECT_EQ(mine->m_inventory.m_count, 0);
  EXPECT_FLOAT_EQ(mine->m_credits, 1000.0f);
}

// Tanks a and b share team 1, and the enemy is on team 2. After every kind of change checked here,
// both mates hold equal inventories, credits, selection and buying permission.
TEST_F(Economy, TeamMatesShareEveryChange) {
  WeaponDef& gun = Add("Gun", 100.0f);
  Add("Other gun", 50.0f);
  Tank* a = AddTank(1, 50.0f, 1000.0f);
  Tank* b = AddTank(1, 100.0f, 1000.0f);
  Tank* enemy = AddTank(2, 150.0f, 777.0f);
  a->m_inventory.Add(m_shell);
  Probe(m_battle).m_currentTank = 0;
  // The enemy's fixed 777 credits and empty inventory show that none of the shared changes reach
  // another team.
  auto same = [&](const char* after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(Items(*a), Items(*b));
    EXPECT_FLOAT_EQ(a->m_credits, b->m_credits);
    EXPECT_EQ(a->m_selected, b->m_selected);
    EXPECT_EQ(a->m_mayBuy, b->m_mayBuy);
    EXPECT_FLOAT_EQ(enemy->m_credits, 777.0f);
    EXPECT_TRUE(enemy->m_inventory.m_count == 0);
  };
  ASSERT_TRUE(m_battle.BuyWeapon(a, &gun, false));
  same("a purchase");
  ASSERT_TRUE(m_battle.SellWeapon(a, &gun, false));
  same("a sale");
  m_battle.BuyWeapon(a, &gun, false);
  a->m_selected = 1;
  m_battle.ConsumeWeapon(a, &gun);
  same("a use");
  a->m_mayBuy = 1;
  m_battle.AutoBuy(a);
  same("automatic buying");
  m_battle.CreditDamage(a, enemy, 40);
  same("a credit");
}

// ConsumeWeapon removes the used weapon's entry, never the Shell, and then refreshes the list. A
// selection after the removed entry moves back one so it keeps its weapon. A selection past the
// new end is clamped to the last entry. An inventory left empty, or already empty, receives a
// Shell.
TEST_F(Economy, WhatWasUsedIsUsedUpButNeverTheShell) {
  WeaponDef& gun = Add("Gun", 100.0f);
  WeaponDef& ray = Add("Ray", 100.0f, KindRay, "Beam");
  struct Case {
    const char* what;
    std::vector<WeaponDef*> before;
    i32 selected;
    WeaponDef* used;
    std::vector<const WeaponDef*> want;
    i32 wantSelected;
  };
  // For "of two the selected one goes", the selected Gun at index 3 is taken, not the one at index
  // 1, and the selection is clamped from 3 to 2. For "sold since", the Gun is absent, so nothing
  // changes.
  const Case cases[] = {
      {"the Shell stays", {m_shell, &gun}, 0, m_shell, {m_shell, &gun}, 0},
      {"the last other weapon leaves the Shell", {m_shell, &gun}, 1, &gun, {m_shell}, 0},
      {"a middle entry", {m_shell, &gun, &ray}, 1, &gun, {m_shell, &ray}, 1},
      {"the last entry", {m_shell, &gun, &ray}, 2, &ray, {m_shell, &gun}, 1},
      {"no valid selection: nothing used, the refresh clamps it", {m_shell, &gun}, 5, nullptr, {m_shell, &gun}, 1},
      {"an empty inventory gets the Shell", {}, -1, nullptr, {m_shell}, 0},
      {"using the only weapon gives the Shell", {&gun}, 0, &gun, {m_shell}, 0},
      // What was used is taken, wherever the selection went since.
      {"another entry selected: the used one goes, the selection stays on its entry", {m_shell, &gun, &ray}, 2,
       &gun, {m_shell, &ray}, 1},
      {"the selection before the used entry stays", {m_shell, &gun, &ray}, 0, &ray, {m_shell, &gun}, 0},
      {"of two the selected one goes", {m_shell, &gun, &ray, &gun}, 3, &gun, {m_shell, &gun, &ray}, 2},
      {"sold since: nothing to take", {m_shell, &ray}, 1, &gun, {m_shell, &ray}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_battle.DeleteAllTanks();
    Tank* t = AddTank(1, 50.0f);
    for (WeaponDef* w : c.before) t->m_inventory.Add(w);
    t->m_selected = c.selected;
    Probe(m_battle).m_currentTank = 0;
    const i32 shown = m_host.listsShown;
    m_battle.ConsumeWeapon(t, c.used);
    EXPECT_EQ(Items(*t), c.want);
    EXPECT_EQ(t->m_selected, c.wantSelected);
    // The list is refreshed exactly once per call, even when nothing was taken.
    EXPECT_EQ(m_host.listsShown, shown + 1);
  }
}

// Under BuyAnytime at difficulty 3, each tank starts with one Shell at selection 0. A tank that
// already has a Shell gets no second one, and its dead time is reset to 0.
TEST_F(Economy, StartingWeaponsGiveTheShellOnceAndLetComputersShop) {
  Add("Gun", 100.0f);
  Add("Other gun", 100.0f);
  Add("Third gun", 100.0f);
  m_settings.m_buyTime = BuyAnytime;
  m_settings.m_difficulty = 3;
  Tank* person = AddTank(1, 50.0f, 1000.0f);
  Tank* computer = AddTank(2, 150.0f, 1000.0f, 3);
  Tank* veteran = AddTank(3, 100.0f, 0.0f);
  veteran->m_inventory.Add(m_shell);
  veteran->m_deadTime = 3.0f;
  m_battle.GiveStartingWeapons();
  EXPECT_EQ(Items(*person), std::vector<const WeaponDef*>{m_shell});
  EXPECT_EQ(person->m_selected, 0);
  EXPECT_EQ(person->m_mayBuy, 1);
  EXPECT_EQ(Items(*veteran), std::vector<const WeaponDef*>{m_shell});  // never a second one
  EXPECT_FLOAT_EQ(veteran->m_deadTime, 0.0f);
  // The computer shops until one candidate is left: two of the three guns.
  ASSERT_EQ(computer->m_inventory.m_count, 3);
  EXPECT_EQ(computer->m_inventory.m_data[0], m_shell);
  EXPECT_EQ(computer->m_selected, 0);
  // The computer buys two of the three 100-credit guns and stops with one candidate left: 1000 −
  // 200 = 800, and its selection stays on the Shell.
  EXPECT_FLOAT_EQ(computer->m_credits, 800.0f);
}

// Under BuyAutomatic, a person shops like a computer. From two guns it buys one and stops, then
// holds the Shell and that gun with the gun selected.
TEST_F(Economy, WithAutomaticBuyingAPersonStartsWithTheFirstWeaponInHand) {
  Add("Gun", 100.0f);
  Add("Other gun", 100.0f);
  m_settings.m_buyTime = BuyAutomatic;
  Tank* person = AddTank(1, 50.0f, 1000.0f);
  m_battle.GiveStartingWeapons();
  ASSERT_EQ(person->m_inventory.m_count, 2);
  EXPECT_EQ(person->m_selected, 1);

  // In a network game nobody shops at the start; a client hands out nothing.
  m_battle.DeleteAllTanks();
  // In a network game the host gives only the Shell and no shopping happens. A client, below,
  // gives nothing at all.
  m_host.networkGame = true;
  person = AddTank(1, 50.0f, 1000.0f);
  m_battle.GiveStartingWeapons();
  EXPECT_EQ(Items(*person), std::vector<const WeaponDef*>{m_shell});
  m_battle.DeleteAllTanks();
  m_host.networkClient = true;
  person = AddTank(1, 50.0f, 1000.0f);
  m_battle.GiveStartingWeapons();
  EXPECT_EQ(person->m_inventory.m_count, 0);
}

// Commands name weapons by id. An unknown id is rejected as invalid without touching the
// inventory. Buying for 100 and selling back for 50 leaves 1000 − 100 + 50 = 950. Offline trades
// send no requests.
TEST_F(Economy, BuyAndSellCommandsTradeTheWeaponTheyName) {
  WeaponDef& gun = Add("Gun", 100.0f);
  Tank* t = AddTank(1, 50.0f, 1000.0f);
  t->m_inventory.Add(m_shell);
  Probe(m_battle).m_currentTank = 0;
  auto trade = [&](CommandType type, u16 weaponId) {
    BattleCommand c = MakeCommand(type, t->m_id);
    c.weaponId = weaponId;
    return m_battle.Apply(c, CommandSource::Local());
  };
  EXPECT_EQ(trade(CommandBuy, gun.id), CommandApplied);
  EXPECT_EQ(Items(*t), (std::vector<const WeaponDef*>{m_shell, &gun}));
  EXPECT_EQ(trade(CommandBuy, 999), CommandInvalid) << "no such weapon";
  EXPECT_EQ(t->m_inventory.m_count, 2);
  EXPECT_EQ(trade(CommandSell, gun.id), CommandApplied);
  EXPECT_EQ(Items(*t), std::vector<const WeaponDef*>{m_shell});
  EXPECT_FLOAT_EQ(t->m_credits, 950.0f);
  EXPECT_TRUE(m_host.Taken().requests.empty());

  // A client applies its purchase and tells the host the weapon's id.
  m_host.networkClient = true;
  Probe(m_battle).m_localTank = t;
  EXPECT_EQ(trade(CommandBuy, gun.id), CommandForwarded);
  EXPECT_EQ(trade(CommandSell, gun.id), CommandForwarded);
  // A third command, a sale with no Gun to sell, is refused. Only the two forwarded commands
  // produce requests, and the first carries the Gun's id.
  EXPECT_EQ(trade(CommandSell, gun.id), CommandRefused) << "nothing sent";
  ASSERT_EQ(m_host.Taken().requests.size(), 2u);
  EXPECT_EQ(m_host.Taken().requests[0].id, 105);
  EXPECT_EQ(m_host.Taken().requests[0].weaponId, gun.id);
  EXPECT_EQ(m_host.Taken().requests[1].id, 106);
}

// CountOwned counts entries whose pointer equals the weapon. A null weapon counts 0.
TEST_F(Economy, CountOwnedCountsEqualEntries) {
  WeaponDef& gun = Add("Gun", 100.0f);
  Tank* t = AddTank(1, 50.0f);
  for (WeaponDef* w : {m_shell, &gun, &gun, m_shell, &gun}) t->m_inventory.Add(w);
  EXPECT_EQ(Battle::CountOwned(*t, &gun), 3);
  EXPECT_EQ(Battle::CountOwned(*t, m_shell), 2);
  EXPECT_EQ(Battle::CountOwned(*t, nullptr), 0);
}


// Uses EconomyFixture unchanged, for the weapon list shown for a tank.
class WeaponSelector : public EconomyFixture {};

// RefreshWeaponList makes one row per inventory entry in order. The icon path comes from the
// lowercased name, as "Big Gun" asking for "big gun.bmp" shows. A missing icon gives a null in its
// row instead of dropping the row.
TEST_F(WeaponSelector, EveryEntryHasARowEvenWithoutAnIcon) {
  WeaponDef& gun = Add("Big Gun", 100.0f);
  WeaponDef& ray = Add("Ray", 100.0f, KindRay, "Beam");
  Surface& shellIcon = m_host.AddImage("icons\\12x12\\shell.bmp", 12, 12, 0x1234);
  Surface& rayIcon = m_host.AddImage("icons\\12x12\\ray.bmp", 12, 12, 0x4321);
  // "big gun" has no icon.
  Tank* t = AddTank(1, 50.0f);
  for (WeaponDef* w : {m_shell, &gun, &ray}) t->m_inventory.Add(w);
  t->m_selected = 2;
  Probe(m_battle).m_currentTank = 0;
  m_battle.RefreshWeaponList();
  EXPECT_EQ(m_host.shownRows, (std::vector<const WeaponDef*>{m_shell, &gun, &ray}));
  EXPECT_EQ(m_host.shownIcons, (std::vector<const Surface*>{&shellIcon, nullptr, &rayIcon}));
  // The selected row is the selected entry: the ray, not the row after it.
  EXPECT_EQ(m_host.shownSelection, 2);
  // Row 2 points at inventory entry 2, so rows and entries stay one-to-one and the shown selection
  // equals the tank's selection.
  EXPECT_EQ(Probe(m_battle).m_weaponList.rows.m_data[2].inventoryIndex, 2);
  EXPECT_EQ(Probe(m_battle).m_weaponList.tank, t);
  // Icons are kept with their weapons: a second refresh asks only for the missing one.
  m_host.acquired.clear();
  m_battle.RefreshWeaponList();
  // Found icons are kept on the weapons, so the second refresh asks again only for the one that
  // was missing.
  EXPECT_EQ(m_host.acquired, std::vector<std::string>{"icons\\12x12\\big gun.bmp"});
}

// FillWeaponListBox replaces the old item, leaving three rows, not four. It copies each row's
// name, icon (null when missing) and inventory index as the value, and copies the list's
// selection.
TEST_F(WeaponSelector, AListBoxIsFilledRowForRow) {
  WeaponDef& gun = Add("Big Gun", 100.0f);
  Surface& shellIcon = m_host.AddImage("icons\\12x12\\shell.bmp", 12, 12, 0x1234);
  Tank* t = AddTank(1, 50.0f);
  for (WeaponDef* w : {m_shell, &gun, m_shell}) t->m_inventory.Add(w);
  t->m_selected = 1;
  Probe(m_battle).m_currentTank = 0;
  m_battle.RefreshWeaponList();
  ListBox box;
  box.AddItem("old", nullptr, 99);
  FillWeaponListBox(Probe(m_battle).m_weaponList, box);
  ASSERT_EQ(box.Count(), 3);
  EXPECT_STREQ(box.m_texts.m_data[1].CStr(), "Big Gun");
  EXPECT_EQ(box.m_icons.m_data[0], &shellIcon);
  EXPECT_EQ(box.m_icons.m_data[1], nullptr);
  EXPECT_EQ(box.m_values.m_data[2], 2);
  EXPECT_EQ(box.GetSelection(), 1);
}

TEST_F(WeaponSelector, TheSelectionIsClampedAndTooLongAnInventoryIsNotListed) {
  struct Case {
    const char* what;
    i32 entries;
    i32 selected;
    i32 wantRows;
    i32 wantSelected;  // of the tank and the list
  };
  // The selection is clamped into the inventory: -1 becomes 0 and 7 becomes 2 of three. An empty
  // inventory gives -1 and shows no selection. 200 entries are listed, but 201 are not listed at
  // all, and the selection of 500 is then left unclamped.
  const Case cases[] = {
      {"below 0", 3, -1, 3, 0},          {"past the end", 3, 7, 3, 2},  {"empty", 0, 0, 0, -1},
      {"200 entries", 200, 199, 200, 199}, {"201 entries", 201, 500, 0, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_battle.DeleteAllTanks();
    Tank* t = AddTank(1, 50.0f);
    for (i32 i = 0; i < c.entries; ++i) t->m_inventory.Add(m_shell);
    t->m_selected = c.selected;
    Probe(m_battle).m_currentTank = 0;
    m_battle.RefreshWeaponList();
    EXPECT_EQ(static_cast<i32>(m_host.shownRows.size()), c.wantRows);
    EXPECT_EQ(t->m_selected, c.wantSelected);
    EXPECT_EQ(m_host.shownSelection, c.wantRows > 0 ? c.wantSelected : -1);
  }
}

// Offline, ShownTank follows m_currentTank even when a local tank is set. In a network game it
// returns the local tank, unless there are no human players, in which case it returns the current
// tank. A current index out of range falls back to the local tank. Offline, with no current tank,
// it gives null and the list shows no rows.
TEST_F(WeaponSelector, TheShownTankIsTheCurrentOneOfflineAndTheLocalOneInANetworkGame) {
  Tank* person = AddTank(1, 50.0f);
  Tank* computer = AddTank(2, 150.0f, 0.0f, 5);
  Probe(m_battle).m_localTank = person;
  Probe(m_battle).m_currentTank = 1;
  EXPECT_EQ(m_battle.ShownTank(), computer);
  m_host.networkGame = true;
  EXPECT_EQ(m_battle.ShownTank(), person);
  // A host without a player of its own shows the computer whose turn it is.
  m_settings.m_numHumans = 0;
  EXPECT_EQ(m_battle.ShownTank(), computer);
  Probe(m_battle).m_currentTank = 5;  // no valid current tank
  EXPECT_EQ(m_battle.ShownTank(), person);
  Probe(m_battle).m_currentTank = -1;
  m_host.networkGame = false;
  EXPECT_EQ(m_battle.ShownTank(), nullptr);
  m_battle.RefreshWeaponList();
  EXPECT_TRUE(m_host.shownRows.empty());
}

// Uses EconomyFixture unchanged, for moving tanks.
class MoveOrder : public EconomyFixture {};

// MoveTank drives at 4 pixels per second, with the sign taken from the distance. The time is the
// distance over 4: 20 gives 5 s and −10 gives 2.5 s. A distance of 0 keeps vx at 4 with no time.
// Every move uses up the whole move range and marks the turn as moved.
TEST_F(MoveOrder, ATankDrivesAtFourPixelsPerSecondAndTheBandCloses) {
  struct Case {
    const char* what;
    float distance;
    float wantVx;
    float wantTime;
  };
  const Case cases[] = {
      {"right", 20.0f, 4.0f, 5.0f},
      {"left", -10.0f, -4.0f, 2.5f},
      {"nowhere", 0.0f, 4.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_battle.DeleteAllTanks();
    Tank* t = AddTank(1, 100.0f);
    // The range is reset for each case because every call, checked below, leaves it at 0.
    Match().m_moveRange = 50.0f;
    Match().m_movedThisTurn = 0;
    EXPECT_TRUE(m_battle.MoveTank(t, c.distance));
    EXPECT_FLOAT_EQ(t->m_moveVel.x, c.wantVx);
    EXPECT_FLOAT_EQ(t->m_moveVel.y, 0.0f);
    EXPECT_FLOAT_EQ(t->m_moveTime, c.wantTime);
    EXPECT_FLOAT_EQ(Match().m_moveRange, 0.0f);
    EXPECT_EQ(Match().m_movedThisTurn, 1);
  }
  // Offline, a move plays no sound and sends neither a player update nor a match state.
  EXPECT_TRUE(m_host.sounds.empty());
  EXPECT_TRUE(m_host.Taken().players.empty());
  EXPECT_EQ(m_host.Taken().matchStates, 0);
}

// A tank six rows under the surface does not move but plays click.wav, and its range is still used
// up. As network host it sends one match state and one player message for the tank with the id
// checked below.
TEST_F(MoveOrder, ABuriedTankStaysAndClicksAndAHostTellsItsClients) {
  Tank* t = AddTank(1, 100.0f);
  t->m_pos.y = static_cast<float>(kGround + 6);  // six rows under the surface
  Match().m_moveRange = 50.0f;
  m_host.networkGame = true;
  m_battle.MoveTank(t, 30.0f);
  EXPECT_FLOAT_EQ(t->m_moveTime, 0.0f);
  EXPECT_EQ(m_host.sounds, std::vector<std::string>{"click.wav"});
  EXPECT_FLOAT_EQ(Match().m_moveRange, 0.0f);
  EXPECT_EQ(m_host.Taken().matchStates, 1);
  ASSERT_EQ(m_host.Taken().players.size(), 1u);
  EXPECT_EQ(m_host.Taken().players[0].id, 9);
  EXPECT_EQ(m_host.Taken().players[0].tank, t);
}

}  // namespace
}  // namespace battle_test
