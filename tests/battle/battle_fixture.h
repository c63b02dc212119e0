// A battle for the firing, frame and turn tests: a flat land 200 x 100 with
// its surface at row 80, a screen 200 x 116 over it, tanks of scale 1 made
// from small sprites (body 20 x 8: hit radius 8), weapons made in the test,
// and a host that records what the battle played, sent, said and reported.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/battle_overlays.h"
#include "battle/crate.h"
#include "battle/net_event.h"
#include "battle/projectile.h"
#include "battle/tank.h"
#include "battle/weapon_def.h"
#include "battle_probe.h"
#include "engine/base/math_tables.h"
#include "tank_fixture.h"

namespace battle_test {

// One frame of the battle at 30 frames a second.
inline constexpr float kDt = 1.0f / 30.0f;

struct SentPacket {
  i32 id = 0;
  const Tank* tank = nullptr;
  i32 weaponId = 0;
};

class RecordingHost : public BattleHost, public BattleOverlays {
 public:
  std::map<std::string, std::unique_ptr<Surface>> images;
  std::vector<std::string> sounds;  // "name" or "name (loop)"
  std::vector<std::string> stopped;
  std::vector<std::string> music;
  std::vector<std::string> broadcasts;
  std::vector<std::string> taunts;
  std::vector<std::string> errors;
  std::vector<SentPacket> requests;
  std::vector<SentPacket> players;
  std::vector<const Tank*> weaponLists;  // whose weapons list went out
  std::vector<std::pair<i32, Crate>> items;
  std::vector<BattleEvent> events;
  std::vector<std::string> centeredTexts;  // DrawCenteredText, in order
  i32 droppedBubbles = 0;
  i32 matchStates = 0;
  i32 depotClosed = 0;
  i32 battlesEnded = 0;  // the panel's pop-ups closed, as at the battle's end
  i32 highScores = 0;
  i32 left = 0;
  i32 networkBattles = 0;
  i32 readyReports = 0;
  bool quit = false;
  bool networkGame = false;
  bool networkClient = false;
  bool menuOpen = false;
  bool stylusHeld = false;
  bool attract = false;

  Surface& AddImage(const std::string& name, i32 w, i32 h, u16 color) {
    auto s = std::make_unique<Surface>();
    s->Create(w, h);
    s->Fill(color);
    Surface& ref = *s;
    images[name] = std::move(s);
    return ref;
  }

  bool AcquireImage(const char* name, Surface** image) override {
    auto it = images.find(name);
    *image = it == images.end() ? nullptr : it->second.get();
    return *image != nullptr;
  }
  void ReportError(const char* text) override { errors.push_back(text); }
  void RequestQuit() override { quit = true; }
  void PlaySound(const char* name, bool loop) override { sounds.push_back(std::string(name) + (loop ? " (loop)" : "")); }
  void StopSoundByName(const char* name) override { stopped.push_back(name); }
  void PlayMusic(const char* name, bool loop) override {
    (void)loop;
    music.push_back(name);
  }
  bool IsNetworkClient() const override { return networkClient; }
  bool IsNetworkGame() const override { return networkGame || networkClient; }
  bool IsNetworkHost() const override { return networkGame && !networkClient; }
  bool IsMenuOpen() const override { return menuOpen; }
  bool IsStylusHeld() const override { return stylusHeld; }
  bool IsAttractRunning() const override { return attract; }
  // The battle whose network events Taken() records.
  Battle* battle = nullptr;
  // What the battle posted for the network since the last look, recorded.
  RecordingHost& Taken() {
    if (!battle) return *this;
    for (const NetEvent& e : battle->TakeNetEvents()) {
      const Tank* tank = battle->FindPlayerById(e.tankId);
      switch (e.kind) {
        case NetEventKind::Request:
          requests.push_back({e.packetId, tank, e.weaponId});
          break;
        case NetEventKind::Match:
          ++matchStates;
          break;
        case NetEventKind::Ready:
          ++readyReports;
          break;
        case NetEventKind::Player:
          players.push_back({e.packetId, tank, 0});
          break;
        case NetEventKind::PlayerWeapons:
          weaponLists.push_back(tank);
          break;
        case NetEventKind::Item:
          items.emplace_back(e.action, e.crate);
          break;
        case NetEventKind::Broadcast:
          broadcasts.push_back(e.text.CStr());
          break;
        default:
          break;
      }
    }
    return *this;
  }
  // The overlays the battle's frames are handed: what closes is counted.
  void UpdatePanel(float dt, bool paused) override {
    (void)dt;
    (void)paused;
  }
  void DrawHud() override {}
  void DrawPopups() override {}
  void ClosePopups() override { ++battlesEnded; }
  void StartBattle() override {}
  void CloseDepot() override { ++depotClosed; }
  i32 DrawStatistics(i32 y) override { return y; }
  void DrawBattleRecord(i32 y) override { (void)y; }
  void DrawGameMenu() override {}
  void DrawChatKeyboard() override {}
  void RecordHighScores() override { ++highScores; }
  void StartNetworkBattle() override { ++networkBattles; }
  void LeaveBattle() override { ++left; }
  void DropFrontSpeechPopup() override { ++droppedBubbles; }
  void AddTauntPopup(const char* text, i32 x, i32 y, i32 areaWidth, i32 areaHeight) override {
    (void)x;
    (void)y;
    (void)areaWidth;
    (void)areaHeight;
    taunts.push_back(text);
  }
  void OnBattleEvent(const BattleEvent& event) override { events.push_back(event); }
  void DrawCenteredText(i32 slot, i32 x, i32 y, const char* text) override {
    (void)slot;
    (void)x;
    (void)y;
    centeredTexts.push_back(text);
  }

  i32 CountSound(const std::string& name) const {
    i32 n = 0;
    for (const std::string& s : sounds) n += s == name ? 1 : 0;
    return n;
  }
  std::vector<BattleEvent> EventsOf(BattleEventType type) const {
    std::vector<BattleEvent> out;
    for (const BattleEvent& e : events)
      if (e.type == type) out.push_back(e);
    return out;
  }
};

// The battle and its makings; BattleFixture builds one per test, and a test
// may build more (two runs of one battle side by side).
class TestBattle {
 public:
  static constexpr i32 kScreenW = 200;
  static constexpr i32 kScreenH = 116;
  static constexpr i32 kPanelH = 16;
  static constexpr i32 kLandW = 200;
  static constexpr i32 kLandH = 100;
  static constexpr i32 kGround = 80;
  static constexpr i32 kBodyW = 20;
  static constexpr i32 kBodyH = 8;

  GameSettings m_settings;
  RecordingHost m_host;
  Battle m_battle{m_settings, &m_host};
  std::vector<std::unique_ptr<WeaponDef>> m_weapons;

  void Build() {
    InitLookupTables();
    m_host.battle = &m_battle;
    BattleFrameInputs frame;
    frame.overlays = &m_host;
    m_battle.SetFrameInputs(frame);
    m_battle.SetScreenLayout(kScreenW, kScreenH, kPanelH);
    tank_test::MakeLand(Probe(m_battle).m_landscape, kLandW, kLandH, kGround);
    Probe(m_battle).m_landscape.SettleStep();  // flat: at rest
    m_battle.SetUpBattleEffects();
    tank_test::MakeBody(m_host.AddImage("tanks\\Green body.bmp", 1, 1, 0), kBodyW, kBodyH);
    tank_test::MakeTurret(m_host.AddImage("tanks\\Green turret.bmp", 1, 1, 0));
    m_host.AddImage("tanks\\Green wreck.bmp", kBodyW, kBodyH, tank_test::kWreckColor);
    tank_test::MakeBody(m_host.AddImage("tanks\\Sentry body.bmp", 1, 1, 0), 10, 10);
    tank_test::MakeTurret(m_host.AddImage("tanks\\Sentry turret.bmp", 1, 1, 0));
    m_host.AddImage("tanks\\Sentry wreck.bmp", 10, 10, tank_test::kWreckColor);
    // The battle state offline, nothing pending.
    m_settings.m_matchState.m_currentRound = 1;
    m_settings.m_matchState.m_currentBattle = 1;
    m_settings.m_matchState.m_numTurns = 1;
    m_settings.m_chatter = 0;
  }

  // A weapon of the kind and class: radius 10, damage 100, size 2, id from 1 up.
  WeaponDef& AddWeapon(const char* name, WeaponKind kind = KindPlain, const char* type = "Missile") {
    m_weapons.push_back(std::make_unique<WeaponDef>());
    WeaponDef& w = *m_weapons.back();
    w.name = name;
    w.type = type;
    w.weaponClass = WeaponClassOf(type);
    w.extType = static_cast<float>(kind);
    w.radius = 10.0f;
    w.damage = 100.0f;
    w.size = 2.0f;
    w.sucNum = 0.0f;
    w.id = static_cast<u16>(m_weapons.size());
    return w;
  }

  // A tank of scale 1 standing upright on the land at column x; aim as given.
  Tank* AddTank(i32 team, float x, i32 level = 0, const char* name = "T") {
    Tank* t = m_battle.CreatePlayer(team, level, String(name), String("Green"), 0);
    EXPECT_NE(t, nullptr);
    if (!t) return nullptr;
    t->SetScale(1.0f);
    t->SetRelativeAim(false);
    t->m_playState = TankInPlay;  // in a network game too
    t->m_pos = Vec2(x, static_cast<float>(kGround));
    t->m_hullAngle = 270.0f;
    t->m_landed = 1;
    t->m_angle = 300.0f;
    t->m_power = 300.0f;
    t->m_lastAngle = t->m_angle;
    t->m_lastPower = t->m_power;
    t->UpdateTurretPivot();
    return t;
  }

  // A shot of the weapon at (x, y) with the velocity, owned by the tank, in
  // the battle's list.
  Projectile* AddShot(WeaponDef& weapon, Tank* owner, float x, float y, float vx, float vy) {
    Projectile* shot = new Projectile;
    shot->m_weapon = &weapon;
    shot->m_owner = owner;
    shot->m_pos = Vec2(x, y);
    shot->m_launchPoint = shot->m_pos;
    shot->m_vel = Vec2(vx, vy);
    Probe(m_battle).m_shots.Add(shot);
    return shot;
  }

  MatchState& Match() { return m_settings.m_matchState; }

  // Frames of dt real seconds until the predicate holds or maxFrames ran; the
  // number of frames run.
  template <typename Done>
  i32 RunFrames(float dt, i32 maxFrames, Done done) {
    for (i32 i = 0; i < maxFrames; ++i) {
      if (done()) return i;
      m_battle.UpdateBattleScreen(dt);
    }
    return maxFrames;
  }
};

class BattleFixture : public ::testing::Test, public TestBattle {
 protected:
  void SetUp() override { Build(); }
};

}  // namespace battle_test
