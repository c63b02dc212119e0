// A battle for the set-up tests: a host that hands out tank sprites made in
// the test (one size per model, so a tank shows which model it got) and
// records what the battle reported, asked for and removed; the four tank
// models; a flat land 960 wide.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/landscape_catalogue.h"
#include "battle/tank.h"
#include "tank_fixture.h"
#include "battle_probe.h"

namespace players_test {

class PlayersHost : public BattleHost {
 public:
  std::map<std::string, std::unique_ptr<Surface>> images;
  std::vector<std::string> failedImages;
  std::vector<std::string> errors;
  std::vector<Tank*> removed;
  bool quit = false;
  bool hasBackground = false;  // every background picture exists (a grey 16 x 8)
  std::string landText;        // land.txt; empty: missing
  bool networkGame = false;
  bool networkClient = false;
  i32 resets = 0;
  i32 starts = 0;

  Surface& AddImage(const std::string& name, i32 w, i32 h) {
    auto s = std::make_unique<Surface>();
    s->Create(w, h);
    s->Fill(tank_test::kWreckColor);
    Surface& ref = *s;
    images[name] = std::move(s);
    return ref;
  }

  Surface* SetBackgroundPanel(const char* name) override {
    (void)name;
    if (!hasBackground) return nullptr;
    m_panel.Create(16, 8);
    m_panel.Fill(0x8410);
    return &m_panel;
  }
  u8* LoadText(const char* name) override {
    if (landText.empty() || std::string(name) != "land.txt") return nullptr;
    u8* text = new u8[landText.size() + 1];
    std::copy(landText.begin(), landText.end(), text);
    text[landText.size()] = 0;
    return text;
  }
  bool AcquireImage(const char* name, Surface** image) override {
    auto it = images.find(name);
    *image = it == images.end() ? nullptr : it->second.get();
    if (!*image) failedImages.push_back(name);
    return *image != nullptr;
  }
  void ReportError(const char* text) override { errors.push_back(text); }
  void RequestQuit() override { quit = true; }
  bool IsNetworkClient() const override { return networkClient; }
  bool IsNetworkGame() const override { return networkGame || networkClient; }
  void OnBattleReset() override { ++resets; }
  void OnBattleStarted() override { ++starts; }
  void OnTankRemoved(Tank* tank) override { removed.push_back(tank); }

  // Every background's section of land.txt names one texture, "soil.bmp".
  void ProvideLand() {
    hasBackground = true;
    char name[kBackgroundNameSize];
    for (i32 i = 0; i < kLandscapeCount; ++i) {
      BackgroundName(i, name);
      landText += std::string(name) + "\r\n{\r\nsoil.bmp\t4\r\n}\r\n";
    }
    AddImage("land\\soil.bmp", 4, 4).Fill(0x8200);
  }

 private:
  Surface m_panel;
};

constexpr const char* kModels[] = {"MA1", "Green", "MSPO", "Barrowgun"};

class PlayersFixture : public ::testing::Test {
 protected:
  static constexpr i32 kLandW = 960;
  static constexpr i32 kLandH = 200;
  static constexpr i32 kGround = 150;

  GameSettings m_settings;
  PlayersHost m_host;
  Battle m_battle{m_settings, &m_host};
  GrowArray<String> m_models;

  void SetUp() override {
    for (const char* model : kModels) m_models.Add(String(model));
    Probe(m_battle).m_tankModels = &m_models;
    m_battle.SetScreenLayout(320, 240, 16);
    AddSprites("MA1", 12);
    AddSprites("Green", 10);
    AddSprites("MSPO", 14);
    AddSprites("Barrowgun", 16);
    AddSprites("Sentry", 8);
    tank_test::MakeLand(Probe(m_battle).m_landscape, kLandW, kLandH, kGround);
  }

  // Body bodyWidth x 6 in the team greys, barrel 6 x 2, wreck.
  void AddSprites(const std::string& model, i32 bodyWidth) {
    tank_test::MakeBody(m_host.AddImage("tanks\\" + model + " body.bmp", 1, 1), bodyWidth, 6);
    tank_test::MakeTurret(m_host.AddImage("tanks\\" + model + " turret.bmp", 1, 1));
    m_host.AddImage("tanks\\" + model + " wreck.bmp", bodyWidth, 6);
  }

  Tank* Make(i32 team, const char* name = "P", const char* model = "MA1", i32 id = 0, i32 level = 0) {
    return m_battle.CreatePlayer(team, level, String(name), String(model), id);
  }

  std::vector<Tank*> Tanks() const {
    return std::vector<Tank*>(Probe(m_battle).m_tanks.m_data, Probe(m_battle).m_tanks.m_data + Probe(m_battle).m_tanks.m_count);
  }
};

}  // namespace players_test
