// Effects only show: a battle plays the same whether its visual effects
// (trails, smoke, weather, particles, flares) are on or off and whether it is
// drawn, as long as the settings that steer the simulation itself (explosion
// switches A and B, and the flares and overlay switches when a "NUKE" holds
// the turn with its heat haze) stay the same.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/projectile.h"
#include "battle/weapon_catalogue.h"
#include "battle/weapon_def.h"
#include "players_fixture.h"
#include "battle_probe.h"

namespace players_test {
namespace {

// The defaulted == compares every field exactly, so the float positions of two runs must match bit
// for bit, not just nearly.
struct Frame {
  std::vector<float> tanks;  // x, y, life, credits of each tank
  std::vector<float> shots;  // x, y of each shot
  std::vector<float> crates;
  std::vector<i16> tops;
  // The generator state shows any random draw that an effect takes from the battle, even one that
  // has not yet changed anything visible.
  u32 random = 0;
  i32 phase = 0;
  i32 current = 0;
  bool operator==(const Frame&) const = default;
};

// Builds one battle from identical land, models, weapons and tanks. Only the effects switches and
// the drawing switch differ between runs.
class SimRun {
 public:
  SimRun(bool effects, bool drawing) {
    InitLookupTables();
    m_host.ProvideLand();
    // Every landscape name gets the same soil and a rain weather entry, so weather has work to do
    // when it is on.
    m_host.landText.clear();
    char name[kBackgroundNameSize];
    for (i32 i = 0; i < kLandscapeCount; ++i) {
      BackgroundName(i, name);
      m_host.landText += std::string(name) + "\r\n{\r\nsoil.bmp\t4\r\nweather\train\t100\r\n}\r\n";
    }
    for (const char* model : kModels) {
      tank_test::MakeBody(m_host.AddImage(std::string("tanks\\") + model + " body.bmp", 1, 1), 10, 6);
      tank_test::MakeTurret(m_host.AddImage(std::string("tanks\\") + model + " turret.bmp", 1, 1));
      m_host.AddImage(std::string("tanks\\") + model + " wreck.bmp", 10, 6);
      m_models.Add(String(model));
    }
    // The flare, smoke and colour-ramp images are filled with fixed colours, so the effects have
    // real images to use.
    Surface& flare = m_host.AddImage("flares\\01.bmp", 16, 16);
    flare.Fill(0x4208);
    m_smoke.Create(16, 16);
    m_smoke.Fill(0x8410);
    m_ramp.Create(32, 8);
    m_ramp.Fill(0xFC00);

    GameSettings& s = m_settings;
    s.m_trailsOn = s.m_flaresOn = s.m_particlesOn = s.m_weatherOn = s.m_drawSmoke = effects ? 1 : 0;
    s.m_overlayOn = effects ? 1 : 0;  // no NUKE here: the haze never holds a turn
    // Explosion switches A and B steer the simulation, so every run sets them the same.
    s.m_explosionOptionA = s.m_explosionOptionB = 1;
    s.m_showPoints = effects ? 1 : 0;
    s.m_showBlastCircles = effects ? 1 : 0;
    // Crates and random turn order both depend on the battle's draws. A stray draw by an effect
    // would therefore shift which tank moves next or where crates land.
    s.m_crateChance = 60;
    s.m_randomizeTurns = 1;
    s.m_matchState.m_currentRound = s.m_matchState.m_currentBattle = 1;

    Probe(m_battle).m_tankModels = &m_models;
    Probe(m_battle).m_weaponCatalogue = &m_catalogue;
    m_battle.SetScreenLayout(320, 240, 40);
    Probe(m_battle).m_trails.SetColorRamp(&m_ramp);
    Probe(m_battle).m_smoke.m_puffImage = &m_smoke;
    // A drawn run gets a 320 x 240 screen. A run without drawing has drawing switched off instead.
    if (drawing) {
      m_screen.Create(320, 240);
      m_screen.Fill(0);
      Probe(m_battle).m_screen = &m_screen;
    } else {
      Probe(m_battle).m_drawingOff = 1;
    }

    // The rocket uses a trail, a flare bitmap, muzzle flash and muzzle smoke, so several effects
    // run on each of its shots.
    WeaponDef* rocket = AddWeapon("Rocket", 1);
    rocket->radius = 18;
    rocket->damage = 300;
    rocket->fodder = 0.3f;
    rocket->crackle = 0.5f;
    rocket->trailType = 2;
    rocket->expType = 2;
    rocket->expBitmap = String("flares\\01.bmp");
    rocket->muzzleFlash = 1;
    rocket->muzzleSmoke = 2;
    // The smoker splits into three clusters with one level of recursion, which puts several shots
    // in flight at once.
    WeaponDef* smoker = AddWeapon("Smoker", 2);
    smoker->radius = 30;
    smoker->damage = 150;
    smoker->trailType = 6;
    smoker->expType = 3;
    smoker->expBitmap = String("flares\\01.bmp");
    smoker->cluNum = 3;
    smoker->cluRecurse = 1;
    smoker->cluEnd = 180;

    for (i32 i = 0; i < 3; ++i) {
      Tank* t = m_battle.CreatePlayer(i + 1, 0, String("P"), String("MA1"), 0);
      EXPECT_NE(t, nullptr);
    }
    m_battle.ResetBattle();
    EXPECT_TRUE(m_battle.StartBattle());
    // Both weapons are added after StartBattle, so every tank holds them for the whole run.
    for (i32 i = 0; i < Probe(m_battle).m_tanks.m_count; ++i) {
      Tank* t = Probe(m_battle).m_tanks.m_data[i];
      t->m_inventory.Add(rocket);
      t->m_inventory.Add(smoker);
    }
  }

  WeaponDef* AddWeapon(const char* name, u16 id) {
    WeaponDef* w = new WeaponDef;
    w->name = String(name);
    w->id = id;
    m_catalogue.m_weapons.Add(w);
    return w;
  }

  // One frame: the current tank fires when the battle has settled.
  Frame Step(i32 n) {
    MatchState& match = m_settings.m_matchState;
    Tank* current = m_battle.CurrentTank();
    // A tank fires only while aiming, with no end-game event, once the battle has settled.
    if (current && match.m_turnPhase == TurnAiming && match.endGameEvent == 0 && m_battle.IsBattleSettled()) {
      // Angle and power vary with n but stay within 200 to 339 and 300 to 799. m_selected
      // alternates between 0 and 1.
      current->m_angle = static_cast<float>(200 + (n * 37) % 140);
      current->m_power = static_cast<float>(300 + (n * 53) % 500);
      current->m_selected = n % 2;
      m_battle.FireWeapon(current, nullptr, false);
    }
    // Every run advances by the same fixed 1/30 s step.
    m_battle.UpdateBattleScreen(1.0f / 30.0f);
    Frame f;
    for (i32 i = 0; i < Probe(m_battle).m_tanks.m_count; ++i) {
      const Tank& t = *Probe(m_battle).m_tanks.m_data[i];
      f.tanks.insert(f.tanks.end(), {t.m_pos.x, t.m_pos.y, t.m_life, t.m_credits});
    }
    for (i32 i = 0; i < Probe(m_battle).m_shots.m_count; ++i)
      f.shots.insert(f.shots.end(), {Probe(m_battle).m_shots.m_data[i]->m_pos.x, Probe(m_battle).m_shots.m_data[i]->m_pos.y});
    for (i32 i = 0; i < Probe(m_battle).m_crates.m_count; ++i)
      f.crates.insert(f.crates.end(), {Probe(m_battle).m_crates.m_data[i].x, Probe(m_battle).m_crates.m_data[i].y});
    const Landscape& land = Probe(m_battle).m_landscape;
    // The column tops capture every change made to the terrain.
    f.tops.assign(land.m_tops.m_data, land.m_tops.m_data + land.m_tops.m_count);
    f.random = Probe(m_battle).m_random.State();
    f.phase = match.m_turnPhase;
    f.current = Probe(m_battle).m_currentTank;
    return f;
  }

  GameSettings m_settings;
  PlayersHost m_host;
  Battle m_battle{m_settings, &m_host};
  WeaponCatalogue m_catalogue;
  GrowArray<String> m_models;
  Surface m_screen, m_smoke, m_ramp;
};

// Runs 900 frames, 30 s at 1/30 s each, comparing three runs: full effects with drawing, no
// effects without drawing, and no effects with drawing.
TEST(EffectsDeterminism, EffectsAndDrawingNeverChangeTheBattle) {
  SimRun full(true, true);
  SimRun bare(false, false);
  SimRun drawnBare(false, true);
  i32 shotsSeen = 0;
  for (i32 n = 0; n < 900; ++n) {
    const Frame a = full.Step(n);
    const Frame b = bare.Step(n);
    const Frame c = drawnBare.Step(n);
    ASSERT_TRUE(a == b) << "frame " << n;
    ASSERT_TRUE(a == c) << "frame " << n;
    // Counts frames with at least one shot in flight. More than 100 shows that the runs exercised
    // firing rather than standing idle.
    shotsSeen += a.shots.empty() ? 0 : 1;
  }
  EXPECT_GT(shotsSeen, 100);  // the battle did fight
  // And the effects did run in the full battle.
  EXPECT_GT(Probe(full.m_battle).m_trails.Count() + Probe(full.m_battle).m_smoke.Count() + Probe(full.m_battle).m_weather.Count(), 0);
  // This shows the bare run really had trails switched off.
  EXPECT_EQ(Probe(bare.m_battle).m_trails.Count(), 0);
}

}  // namespace
}  // namespace players_test
