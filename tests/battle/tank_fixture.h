// Small fixtures for the tank and shot tests: a land of a set size with
// tops chosen per column, tank sprites in the two team greys, and a tank made
// from them standing at a known point.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "battle/landscape.h"
#include "battle/tank.h"
#include "engine/base/math_tables.h"
#include "engine/graphics/pixel565.h"
#include "engine/graphics/surface.h"
#include "platform/random.h"

namespace tank_test {

constexpr u16 kLandColor = 0x8410;
constexpr u16 kSkyColor = 0x001F;
constexpr u16 kWheelColor = 0x4208;  // neither team grey nor the key: never recoloured
constexpr u16 kWreckColor = 0x2104;

// Land pixels below each column's top, sky above; the tops as given.
inline void SetTops(Landscape& land, const std::vector<i32>& tops) {
  ASSERT_EQ(static_cast<i32>(tops.size()), land.Width());
  for (i32 x = 0; x < land.Width(); ++x) {
    land.m_tops.m_data[x] = static_cast<i16>(tops[x]);
    for (i32 y = 0; y < land.Height(); ++y) land.PutLand(x, y, y < tops[x] ? kSkyColor : kLandColor);
  }
}

inline void MakeLand(Landscape& land, i32 w, i32 h, i32 top) {
  ASSERT_TRUE(land.Create(w, h, nullptr));
  SetTops(land, std::vector<i32>(w, top));
}

// The body: 10 x 6, the top two rows in the shade grey, the rest in the team
// grey, the bottom row's middle as wheels, the two top corners keyed out.
inline void MakeBody(Surface& body, i32 w = 10, i32 h = 6) {
  ASSERT_TRUE(body.Create(w, h));
  for (i32 y = 0; y < h; ++y)
    for (i32 x = 0; x < w; ++x) {
      u16 c = y < 2 ? kTeamShadePixel : kTeamColorPixel;
      if (y == h - 1 && x > 0 && x < w - 1) c = kWheelColor;
      if (y == 0 && (x == 0 || x == w - 1)) c = ColorKey;
      body.pixels[y * w + x] = c;
    }
}

// The barrel: 6 x 2 in the shade grey.
inline void MakeTurret(Surface& turret, i32 w = 6, i32 h = 2) {
  ASSERT_TRUE(turret.Create(w, h));
  turret.Fill(kTeamShadePixel);
}

inline void MakeWreck(Surface& wreck, i32 w = 10, i32 h = 6) {
  ASSERT_TRUE(wreck.Create(w, h));
  wreck.Fill(kWreckColor);
}

// A 64 x 40 land, flat at row 30, and one tank of scale 1 (body 10 x 6,
// barrel 6 x 2) in team colour 0xF800, not yet placed.
class TankFixture : public ::testing::Test {
 protected:
  static constexpr i32 kW = 64;
  static constexpr i32 kH = 40;
  static constexpr i32 kGround = 30;
  static constexpr u16 kTeam = 0xF800;

  plat::Random m_random{3};
  plat::Random m_fx{5};
  Landscape m_land{m_random, m_fx};
  Surface m_bodySprite;
  Surface m_turretSprite;
  Surface m_wreckSprite;
  Tank m_tank;

  void SetUp() override {
    InitLookupTables();
    MakeLand(m_land, kW, kH, kGround);
    MakeBody(m_bodySprite);
    MakeTurret(m_turretSprite);
    MakeWreck(m_wreckSprite);
    m_tank.Init(&m_bodySprite, &m_turretSprite, &m_wreckSprite, kTeam, 1.0f);
    m_tank.SetRelativeAim(false);
  }

  // Stands the tank with its base at (x, y), upright.
  void Stand(float x, float y) {
    m_tank.m_pos = Vec2(x, y);
    m_tank.m_hullAngle = 270.0f;
    m_tank.m_vel = Vec2();
    m_tank.UpdateTurretPivot();
  }
};

}  // namespace tank_test
