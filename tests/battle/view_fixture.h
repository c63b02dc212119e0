// A battle for the crate, view and effect tests: a host that records what
// the battle played, said, sent and asked for, and holds the keys and
// pictures the test gives it; a flat land 640 x 200 (ground at row 150) on
// a 320 x 240 screen; tanks of scale 1 (body 10 x 6) placed by hand; a
// small arsenal made in the test.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/net_event.h"
#include "battle/projectile.h"
#include "battle/tank.h"
#include "battle/weapon_catalogue.h"
#include "battle/weapon_def.h"
#include "engine/base/math_tables.h"
#include "tank_fixture.h"
#include "battle_probe.h"

namespace view_test {

struct Said {
  std::string text;
  i32 x, y;
};

struct Sent {
  i32 action;
  Crate crate;
};

class RecordingHost : public BattleHost {
 public:
  std::vector<std::string> sounds;
  std::vector<Said> speech;
  std::vector<Said> help;
  std::vector<Sent> items;
  std::vector<Tank*> weaponsSent;
  std::vector<Tank*> updatesSent;
  std::vector<BattleEvent> events;
  std::vector<std::string> acquired;
  std::map<std::string, std::unique_ptr<Surface>> images;
  std::set<i32> heldActions;
  i32 refreshes = 0;
  i32 awake = 0;
  i32 lineHeight = 9;
  bool keysOnly = false;
  bool networkGame = false;
  bool networkClient = false;

  Surface& AddImage(const std::string& name, i32 w, i32 h, u16 fill) {
    auto s = std::make_unique<Surface>();
    s->Create(w, h);
    s->Fill(fill);
    Surface& ref = *s;
    images[name] = std::move(s);
    return ref;
  }

  bool AcquireImage(const char* name, Surface** image) override {
    acquired.push_back(name);
    auto it = images.find(name);
    *image = it == images.end() ? nullptr : it->second.get();
    return *image != nullptr;
  }
  void PlaySound(const char* name, bool) override { sounds.push_back(name); }
  void AddSpeechPopup(const char* text, i32 x, i32 y) override { speech.push_back({text, x, y}); }
  void AddHelpPopup(const char* text, i32 x, i32 y) override { help.push_back({text, x, y}); }
  i32 GetFontLineHeight(i32) const override { return lineHeight; }
  void ShowWeaponList(const WeaponList& list) override {
    (void)list;
    ++refreshes;
  }
  bool IsKeysOnly() const override { return keysOnly; }
  bool IsActionHeld(i32 action) const override { return heldActions.count(action) > 0; }
  void KeepFrameRateUp() override { ++awake; }
  bool IsNetworkClient() const override { return networkClient; }
  bool IsNetworkGame() const override { return networkGame || networkClient; }
  bool IsNetworkHost() const override { return networkGame && !networkClient; }
  // The battle whose network events Taken() records.
  Battle* battle = nullptr;
  // What the battle posted for the network since the last look, recorded.
  RecordingHost& Taken() {
    if (!battle) return *this;
    for (const NetEvent& e : battle->TakeNetEvents()) {
      Tank* tank = battle->FindPlayerById(e.tankId);
      if (e.kind == NetEventKind::Item) items.push_back({e.action, e.crate});
      if (e.kind == NetEventKind::PlayerWeapons) weaponsSent.push_back(tank);
      if (e.kind == NetEventKind::Update) updatesSent.push_back(tank);
    }
    return *this;
  }
  void OnBattleEvent(const BattleEvent& event) override { events.push_back(event); }
};

class ViewFixture : public ::testing::Test {
 protected:
  static constexpr i32 kLandW = 640;
  static constexpr i32 kLandH = 200;
  static constexpr i32 kGround = 150;

  GameSettings m_settings;
  RecordingHost m_host;
  Battle m_battle{m_settings, &m_host};
  WeaponCatalogue m_catalogue;
  Surface m_body;
  Surface m_turret;
  Surface m_wreck;

  void SetUp() override {
    InitLookupTables();
    m_host.battle = &m_battle;
    m_battle.SetScreenLayout(320, 240, 40);
    tank_test::MakeLand(Probe(m_battle).m_landscape, kLandW, kLandH, kGround);
    tank_test::MakeBody(m_body);
    tank_test::MakeTurret(m_turret);
    tank_test::MakeWreck(m_wreck);
    Probe(m_battle).m_weaponCatalogue = &m_catalogue;
  }

  // A living tank in play standing upright on the ground at column x.
  Tank* AddTank(float x, i32 team = 1, i32 computerLevel = 0) {
    Tank* t = new Tank;
    t->Init(&m_body, &m_turret, &m_wreck, 0xF800, 1.0f);
    t->SetRelativeAim(false);
    t->m_team = team;
    t->m_computerLevel = computerLevel;
    t->m_id = Probe(m_battle).m_tanks.m_count + 1;
    t->m_playState = TankInPlay;
    t->m_landed = 1;
    t->m_pos = Vec2(x, static_cast<float>(kGround));
    t->m_hullAngle = 270.0f;
    t->UpdateTurretPivot();
    Probe(m_battle).m_tanks.Add(t);
    return t;
  }

  // A weapon of the arsenal (the catalogue owns it).
  WeaponDef* AddWeapon(const char* name, u16 id, float damage = 50.0f, float size = 10.0f) {
    WeaponDef* w = new WeaponDef;
    w->name = String(name);
    w->id = id;
    w->damage = damage;
    w->size = size;
    m_catalogue.m_weapons.Add(w);
    return w;
  }

  // A shot of the weapon at (x, y) with velocity (vx, vy); the battle owns it.
  Projectile* AddShot(WeaponDef* weapon, float x, float y, float vx, float vy) {
    Projectile* shot = new Projectile;
    shot->m_weapon = weapon;
    shot->m_pos = Vec2(x, y);
    shot->m_vel = Vec2(vx, vy);
    Probe(m_battle).m_shots.Add(shot);
    return shot;
  }

  Crate& AddCrate(u16 type, u16 value, float x, float y, bool landed) {
    Crate crate;
    crate.type = type;
    crate.value = value;
    crate.x = x;
    crate.y = y;
    crate.landed = landed ? 1 : 0;
    crate.id = ++Probe(m_battle).m_crateIdCounter;
    Probe(m_battle).m_crates.Add(crate);
    return Probe(m_battle).m_crates.m_data[Probe(m_battle).m_crates.m_count - 1];
  }
};

}  // namespace view_test
