// A battle with a small weapon catalogue of its own, for the economy and the
// computer player: the "Shell" and whatever a test adds (cost, damage, kind
// and class as given), enabled unless a test switches one off and rebuilds
// the enabled list. The battle fixture's flat land, tanks and recording host.
#pragma once

#include <string>
#include <vector>

#include "battle/weapon_catalogue.h"
#include "battle_fixture.h"
#include "battle_probe.h"

namespace battle_test {

// The host of the economy tests also records the weapon selector's rows.
class EconomyHost : public RecordingHost {
 public:
  i32 listsShown = 0;
  std::vector<const WeaponDef*> shownRows;
  std::vector<const Surface*> shownIcons;
  i32 shownSelection = -1;
  std::vector<std::string> acquired;

  void ShowWeaponList(const WeaponList& list) override {
    ++listsShown;
    shownRows.clear();
    shownIcons.clear();
    for (i32 i = 0; i < list.rows.m_count; ++i) {
      shownRows.push_back(list.rows.m_data[i].weapon);
      shownIcons.push_back(list.rows.m_data[i].icon);
    }
    shownSelection = list.selected;
  }
  bool AcquireImage(const char* name, Surface** image) override {
    acquired.push_back(name);
    return RecordingHost::AcquireImage(name, image);
  }
};

class EconomyFixture : public ::testing::Test {
 protected:
  static constexpr i32 kLandW = 200;
  static constexpr i32 kLandH = 100;
  static constexpr i32 kGround = 80;

  GameSettings m_settings;
  EconomyHost m_host;
  WeaponCatalogue m_catalogue;  // outlives the battle's tanks, which point into it
  Battle m_battle{m_settings, &m_host};
  WeaponDef* m_shell = nullptr;

  void SetUp() override {
    InitLookupTables();
    m_host.battle = &m_battle;
    m_battle.SetScreenLayout(200, 116, 16);
    tank_test::MakeLand(Probe(m_battle).m_landscape, kLandW, kLandH, kGround);
    m_battle.SetUpBattleEffects();
    tank_test::MakeBody(m_host.AddImage("tanks\\Green body.bmp", 1, 1, 0), 20, 8);
    tank_test::MakeTurret(m_host.AddImage("tanks\\Green turret.bmp", 1, 1, 0));
    m_host.AddImage("tanks\\Green wreck.bmp", 20, 8, tank_test::kWreckColor);
    tank_test::MakeBody(m_host.AddImage("tanks\\Sentry body.bmp", 1, 1, 0), 10, 10);
    tank_test::MakeTurret(m_host.AddImage("tanks\\Sentry turret.bmp", 1, 1, 0));
    m_host.AddImage("tanks\\Sentry wreck.bmp", 10, 10, tank_test::kWreckColor);
    m_settings.m_matchState.m_currentRound = 1;
    m_settings.m_matchState.m_currentBattle = 1;
    m_settings.m_chatter = 0;
    Probe(m_battle).m_weaponCatalogue = &m_catalogue;
    m_shell = &Add("Shell", 0.0f, KindPlain, "Shell");
  }

  // A catalogue weapon, enabled; the enabled list is rebuilt.
  WeaponDef& Add(const char* name, float cost, WeaponKind kind = KindPlain, const char* type = "Missile",
                 float damage = 100.0f) {
    WeaponDef* w = new WeaponDef;
    w->name = name;
    w->type = type;
    w->weaponClass = WeaponClassOf(type);
    w->extType = static_cast<float>(kind);
    w->cost = cost;
    w->damage = damage;
    w->radius = 10.0f;
    w->size = 2.0f;
    w->sucNum = 0.0f;
    w->id = static_cast<u16>(m_catalogue.m_weapons.m_count + 1);
    w->ComputeDerived();
    m_catalogue.m_weapons.Add(w);
    m_catalogue.BuildEnabledWeaponList();
    return *w;
  }

  // A tank of scale 1 standing upright at column x with these credits.
  Tank* AddTank(i32 team, float x, float credits = 0.0f, i32 level = 0) {
    Tank* t = m_battle.CreatePlayer(team, level, String("T"), String("Green"), 0);
    EXPECT_NE(t, nullptr);
    if (!t) return nullptr;
    t->SetScale(1.0f);
    t->SetRelativeAim(false);
    t->m_pos = Vec2(x, static_cast<float>(kGround));
    t->m_hullAngle = 270.0f;
    t->m_landed = 1;
    t->m_credits = credits;
    t->UpdateTurretPivot();
    return t;
  }

  MatchState& Match() { return m_settings.m_matchState; }

  // The credits the battle reported for the tank, by reason.
  float Reported(const Tank* tank, CreditReason reason) const {
    float sum = 0.0f;
    for (const BattleEvent& e : m_host.events)
      if (e.type == EventCredits && e.tank == tank && e.reason == reason) sum += e.value;
    return sum;
  }

  static std::vector<const WeaponDef*> Items(const Tank& t) {
    return std::vector<const WeaponDef*>(t.m_inventory.m_data, t.m_inventory.m_data + t.m_inventory.m_count);
  }
};

}  // namespace battle_test
