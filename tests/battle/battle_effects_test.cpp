// The battle's effects: shot trails, fireworks, bursts from a picture, and
// the effect lists across a battle's reset and stage build.
#include <cmath>
#include <string>
#include <vector>

#include "view_fixture.h"
#include "engine/base/fast_math.h"
#include "tests/engine/graphics/surface_fixture.h"
#include "battle_probe.h"

namespace view_test {
namespace {

// Each Trails test starts from one Rocket weapon and one shot at (100, 50), with the trail list's
// area given as Rect{-10, -120, kLandW + 10, kLandH + 10}; its left edge at -10 is what puts the x
// -11 case further down outside it.
class Trails : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    Probe(m_battle).m_trails.m_area = Rect{-10, -120, kLandW + 10, kLandH + 10};
    m_weapon = AddWeapon("Rocket", 1);
    m_shot = AddShot(m_weapon, 100, 50, 100, 0);  // flying right: trails go left
  }
  WeaponDef* m_weapon = nullptr;
  Projectile* m_shot = nullptr;
};

TEST_F(Trails, EachTypeEmitsByItsTable) {
  // The expected counts are built on ApproxDistance's speed estimate rather than an exact 100, so
  // a small error in that estimate cannot shift a truncated count by one.
  const float v = ApproxDistance(100, 0);
  struct Case {
    float trailType;
    float rate;
    float life;
    float speed;
    float halfAngle;
  };
  // Columns are the trail type, the rate per pixel of speed, the particle life, the particle speed
  // as a fraction of the shot's and the half-angle in degrees of the backward cone; type 6 sits
  // still (speed 0).
  const Case cases[] = {{2, 50, 32, 0.1f, 9}, {3, 32, 25, 0.1f, 7}, {4, 15, 25, 0.1f, 6},
                        {5, 20, 20, 0.1f, 5}, {6, 40, 100, 0.0f, 2}};
  for (const Case& c : cases) {
    Probe(m_battle).m_trails.Clear();
    // The accumulator holds the fraction left from earlier emits, so it is zeroed for each case or
    // a previous case could add a particle.
    m_shot->m_accumulator = 0;
    m_weapon->trailType = c.trailType;
    m_battle.EmitShotTrail(0.5f, *m_shot, *m_weapon);
    // For type 2: 100 x 0.04 x 0.5 x 50 = 100 particles; for type 4: 100 x 0.04 x 0.5 x 15 = 30,
    // truncated toward zero.
    const i32 expected = static_cast<i32>(v * 0.04f * 0.5f * c.rate);
    ASSERT_EQ(Probe(m_battle).m_trails.Count(), expected) << c.trailType;
    for (i32 i = 0; i < Probe(m_battle).m_trails.Count(); ++i) {
      const Particle& p = Probe(m_battle).m_trails.At(i);
      EXPECT_EQ(p.life, c.life);
      // The 2% band allows for the speed estimate, and the 1e-4 floor lets type 6, whose expected
      // speed is exactly 0, pass.
      EXPECT_NEAR(std::hypot(p.vx, p.vy), v * c.speed, v * c.speed * 0.02f + 1e-4f);
      if (c.speed > 0) {
        // Backwards, within the angle range.
        const float angle = std::atan2(p.vy, p.vx) * 57.29578f;
        EXPECT_GE(std::fabs(angle), 180.0f - c.halfAngle - 1.0f) << c.trailType;
      }
      EXPECT_GE(p.extra, 0.0f);
      EXPECT_LT(p.extra, 1.0f);
      // Particles start at the shot's x, give or take a pixel.
      EXPECT_NEAR(p.x, 100.0f, 1.0f);
    }
  }
}

TEST_F(Trails, NoTrailWhenSwitchedOffUndergroundOutsideOrOfNoType) {
  struct Case {
    float trailType;
    u8 trailsOn;
    u8 underground;
    float extType;
    float x;
    bool emits;
  };
  // Only types 2 to 6 emit: 0, 1 and 7 give nothing even with trails on; underground a shot emits
  // only when its kind is a tracer.
  const Case cases[] = {
      {2, 1, 0, KindPlain, 100, true},
      {2, 0, 0, KindPlain, 100, false},
      {2, 1, 1, KindPlain, 100, false},
      {2, 1, 1, KindTracer, 100, true},  // a tracer shows under the land too
      {1, 1, 0, KindPlain, 100, false},
      {0, 1, 0, KindPlain, 100, false},
      {7, 1, 0, KindPlain, 100, false},
      {2, 1, 0, KindPlain, -11, false},  // its tail outside the trail area
  };
  for (const Case& c : cases) {
    Probe(m_battle).m_trails.Clear();
    m_weapon->trailType = c.trailType;
    m_weapon->extType = c.extType;
    m_settings.m_trailsOn = c.trailsOn;
    m_shot->m_underground = c.underground;
    m_shot->m_pos.x = c.x;
    m_shot->m_accumulator = 0;
    // A whole second is used so an allowed case gives many particles and any count above zero
    // marks it as emitting.
    m_battle.EmitShotTrail(1.0f, *m_shot, *m_weapon);
    EXPECT_EQ(Probe(m_battle).m_trails.Count() > 0, c.emits) << c.trailType << " " << int(c.trailsOn) << " "
                                                      << int(c.underground) << " " << c.extType << " " << c.x;
  }
}

TEST_F(Trails, FractionsCarryAndTheListKeepsItsCap) {
  m_weapon->trailType = 4;  // 15 a second per pixel x 0.04: 60 a second at 100
  const float v = ApproxDistance(100, 0);
  // Each 0.01 s step asks for 100 x 0.04 x 15 x 0.01 = 0.6 particles, none whole on its own; the
  // shot's accumulator carries the fractions so ten steps give 6, and the 1e-3 guards the float
  // sum against landing just under 6.
  for (i32 i = 0; i < 10; ++i) m_battle.EmitShotTrail(0.01f, *m_shot, *m_weapon);
  EXPECT_EQ(Probe(m_battle).m_trails.Count(), static_cast<i32>(v * 0.04f * 15.0f * 0.1f + 1e-3f));
  // A huge speed asks for far more particles than kMaxTrailParticles; the list stays within that
  // cap, also on a second call made while it is already full.
  m_shot->m_vel = Vec2(1e9f, 0);
  m_battle.EmitShotTrail(1.0f, *m_shot, *m_weapon);
  EXPECT_LE(Probe(m_battle).m_trails.Count(), kMaxTrailParticles);
  m_battle.EmitShotTrail(1.0f, *m_shot, *m_weapon);
  EXPECT_LE(Probe(m_battle).m_trails.Count(), kMaxTrailParticles);
}

// A 4 x 3 picture with five lit pixels.
void MakeShape(Surface& shape) {
  // Rows are listed top to bottom; the five nonzero values are the lit pixels, taken in this
  // row-by-row order by the lit[] table below.
  testing_raster::Make(shape, 4, 3, {0x0000, 0xF800, 0x0000, 0x07E0,  //
                                     0x001F, 0x0000, 0x0000, 0x0000,  //
                                     0x0000, 0xFFFF, 0x0000, 0x8410});
}

TEST_F(ViewFixture, BurstsFlyApartInThePicturesColours) {
  Surface shape;
  MakeShape(shape);
  ParticleList list;
  list.m_area = Rect{-1000, -1000, 1000, 1000};
  // Centred on (100, 50), speeds from 2 to 4 and a life of 14.
  m_battle.BurstFromBitmap(list, shape, 100, 50, 2.0f, 4.0f, 14.0f);
  ASSERT_EQ(list.Count(), 5);
  const struct {
    i32 c, r;
    u16 color;
  } lit[] = {{1, 0, 0xF800}, {3, 0, 0x07E0}, {0, 1, 0x001F}, {1, 2, 0xFFFF}, {3, 2, 0x8410}};
  for (i32 i = 0; i < 5; ++i) {
    const Particle& p = list.At(i);
    EXPECT_EQ(p.color, lit[i].color);
    EXPECT_EQ(p.life, 14.0f);
    // At its pixel's place (the picture centred on the point), moved by 0 or 1.
    const float x0 = 100.0f - 2.0f + static_cast<float>(lit[i].c);
    const float y0 = 50.0f - 1.0f + static_cast<float>(lit[i].r);
    EXPECT_TRUE(p.x == x0 || p.x == x0 + 1.0f) << i;
    EXPECT_TRUE(p.y == y0 || p.y == y0 + 1.0f) << i;
    const float speed = std::hypot(p.vx, p.vy);
    // A particle may be at rest, or else move at a speed within the 2 to 4 range asked for.
    EXPECT_TRUE(speed == 0.0f || (speed > 1.99f && speed < 4.01f)) << speed;
  }
  // However large the picture, one burst has a bound.
  Surface big;
  testing_raster::MakeFilled(big, 100, 100, 0xFFFF);
  ParticleList many;
  many.m_area = list.m_area;
  // A filled 100 x 100 picture has 10000 lit pixels, but one burst stops at 4096 particles.
  m_battle.BurstFromBitmap(many, big, 0, 0, 0, 4, 14);
  EXPECT_EQ(many.Count(), 4096);
}

TEST_F(ViewFixture, FireworksBurstAfterTheirFirstDelayWithABang) {
  // At update scale 8 the first delay is 48 seconds: 47.9 falls just before it and the next 0.2
  // crosses it.
  m_settings.m_matchState.m_updateScale = 8.0f;
  Probe(m_battle).m_sparks.m_area = Rect{1, 1, kLandW - 2, kLandH - 2};
  const char* shapes[] = {"bursts\\circle.bmp", "bursts\\delta.bmp", "bursts\\pentagon.bmp", "bursts\\hexagon.bmp",
                          "bursts\\octagon.bmp", "bursts\\star1.bmp", "bursts\\star2.bmp", "bursts\\ring.bmp"};
  // Every burst shape gets the five-pixel test picture, so whichever one a firework picks it gives
  // at most five sparks.
  for (const char* name : shapes) MakeShape(m_host.AddImage(name, 1, 1, 0));
  Surface screen;
  testing_raster::MakeFilled(screen, 320, 240, 0x0000);
  m_battle.UpdateFireworks(47.9f, &screen);  // the first waits 6 x the update scale
  EXPECT_TRUE(m_host.sounds.empty());
  EXPECT_EQ(Probe(m_battle).m_sparks.Count(), 0);
  m_battle.UpdateFireworks(0.2f, &screen);
  ASSERT_EQ(m_host.sounds.size(), 1u);
  EXPECT_TRUE(m_host.sounds[0] == "Slapthunder1.wav" || m_host.sounds[0] == "Slapthunder2.wav");
  ASSERT_EQ(m_host.acquired.size(), 1u);
  // rfind from position 0 only matches at the start, so this checks that the acquired name begins
  // with the bursts folder.
  EXPECT_EQ(m_host.acquired[0].rfind("bursts\\", 0), 0u);
  EXPECT_GT(Probe(m_battle).m_sparks.Count(), 0);
  EXPECT_LE(Probe(m_battle).m_sparks.Count(), 5);
  // Over the land, within the view.
  for (i32 i = 0; i < Probe(m_battle).m_sparks.Count(); ++i) {
    EXPECT_LT(Probe(m_battle).m_sparks.At(i).x, 325.0f);
    EXPECT_LT(Probe(m_battle).m_sparks.At(i).y, static_cast<float>(kGround) + 2.0f);
  }
  // The next bursts follow within 3 x the update scale.
  for (i32 i = 0; i < 10; ++i) m_battle.UpdateFireworks(24.0f, &screen);
  EXPECT_EQ(m_host.sounds.size(), 11u);
  // A new battle waits for its first delay again.
  m_battle.ResetFireworks();
  // 40 seconds is still short of the 48-second first delay, so no bang follows the reset.
  m_battle.UpdateFireworks(40.0f, &screen);
  EXPECT_EQ(m_host.sounds.size(), 11u);
}

TEST_F(ViewFixture, AMissingShapeStillBangsAndSparksRestWithoutTheParticleSwitch) {
  Probe(m_battle).m_sparks.m_area = Rect{1, 1, kLandW - 2, kLandH - 2};
  // No burst pictures exist and there is no screen, yet 100 seconds passes the first delay: the
  // bang is heard and no spark is made.
  m_battle.UpdateFireworks(100.0f, nullptr);
  EXPECT_EQ(m_host.sounds.size(), 1u);
  EXPECT_EQ(Probe(m_battle).m_sparks.Count(), 0);

  // A spark moving 1 pixel a second to the right, used to see whether the update moves sparks.
  Probe(m_battle).m_sparks.AddParticle(50, 50, 1, 0, 0xFFFF, 14, 0);
  m_settings.m_particlesOn = 0;
  m_battle.UpdateFireworks(0.5f, nullptr);
  EXPECT_EQ(Probe(m_battle).m_sparks.At(0).x, 50.0f);
  m_settings.m_particlesOn = 1;
  // With particles on again, 0.5 s at 1 pixel a second moves it from 50 to 50.5.
  m_battle.UpdateFireworks(0.5f, nullptr);
  EXPECT_EQ(Probe(m_battle).m_sparks.At(0).x, 50.5f);
}

TEST_F(ViewFixture, ABattleResetClearsEveryEffectTheCratesAndTheView) {
  const Rect area{-1000, -1000, 1000, 1000};
  ParticleList* lists[] = {&Probe(m_battle).m_trails, &Probe(m_battle).m_smoke, &Probe(m_battle).m_weather, &Probe(m_battle).m_effects,
                           &Probe(m_battle).m_sparks, &Probe(m_battle).m_flares};
  for (ParticleList* list : lists) {
    list->m_area = area;
    // Each list gets one particle inside a wide area, so that an empty list after the reset shows
    // the reset emptied it.
    list->AddParticle(1, 1, 0, 0, 0, 10, 0);
  }
  Probe(m_battle).m_smoke.AddSource(1, 1, 1, 10);
  Probe(m_battle).m_floatingTexts.AddRing(1, 1, 5, 0);
  AddCrate(CrateCredits, 200, 50, 50, false);
  Probe(m_battle).m_cameraX = 123;
  Probe(m_battle).m_cameraManual = 1;
  Probe(m_battle).m_tutorialState = 3;
  m_battle.ResetBattle();
  for (ParticleList* list : lists) EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(Probe(m_battle).m_smoke.m_sources.Count(), 0);
  EXPECT_EQ(Probe(m_battle).m_floatingTexts.m_rings.m_count, 0);
  EXPECT_EQ(Probe(m_battle).m_crates.m_count, 0);
  EXPECT_EQ(Probe(m_battle).m_cameraX, 0.0f);
  EXPECT_EQ(Probe(m_battle).m_cameraManual, 0);
  EXPECT_EQ(Probe(m_battle).m_tutorialState, 0);
  EXPECT_EQ(Probe(m_battle).m_crateIdCounter, 1);  // ids are never reused
}

}  // namespace
}  // namespace view_test
