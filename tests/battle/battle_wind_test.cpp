// The wind: its bounds, new winds and the drift of "Anytime".
#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle_probe.h"

namespace {

// Scales one draw of r.Next() by 1/32767, so a draw of 32767 gives 1.0. Tests call it on a copy of
// the battle's generator to replay the draws the battle makes.
float U(plat::Random& r) { return static_cast<float>(r.Next()) * (1.0f / 32767.0f); }

// m_settings is declared before m_battle, so it is built first. Tests change it after the battle
// exists and expect the battle to act on the new values.
class Wind : public ::testing::Test {
 protected:
  GameSettings m_settings;
  Battle m_battle{m_settings, nullptr};
};

// With strength 0, every wind change mode from WindPerGame up to WindAnytime is tried in turn. The
// loop steps the mode by one, so the modes must be consecutive integers.
TEST_F(Wind, DisabledHoldsTheWindAtZeroWhateverChangeWindSays) {
  m_settings.m_windStrength = 0;
  for (i32 change = WindPerGame; change <= WindAnytime; ++change) {
    m_settings.m_windChange = change;
    // A non-zero wind is set first, so the test can see that NewWind or TickWind puts it back to
    // zero.
    Probe(m_battle).m_windVector = Vec2(0.3f, -0.1f);
    // Keeping the generator state proves that a disabled wind takes no random draws at all.
    const u32 before = Probe(m_battle).m_random.State();
    m_battle.NewWind();
    for (i32 frame = 0; frame < 100; ++frame) {
      m_battle.TickWind(0.25f);
      ASSERT_EQ(Probe(m_battle).m_windVector.x, 0.0f);
      ASSERT_EQ(Probe(m_battle).m_windVector.y, 0.0f);
    }
    EXPECT_EQ(Probe(m_battle).m_random.State(), before);  // nothing drawn
  }
}

// The first draw gives the vertical part, the second the horizontal one.
TEST_F(Wind, ANewWindIsUniformWithinTheBoundsOfItsStrength) {
  struct Case {
    i32 strength;
    float bound;
  };
  // The bound grows by 0.25 per step of strength and stops at 0.75, as the case with 7 shows. A
  // negative strength gives 0.
  for (const Case& c : {Case{1, 0.25f}, Case{2, 0.5f}, Case{3, 0.75f}, Case{7, 0.75f}, Case{-2, 0.0f}}) {
    m_settings.m_windStrength = c.strength;
    EXPECT_EQ(m_battle.WindBound(), c.bound);
    // A generator started from the battle's current state gives the same values that UpdateWind is
    // about to draw.
    plat::Random reference(Probe(m_battle).m_random.State());
    m_battle.UpdateWind(false, 0.0f);
    const float u1 = U(reference);
    const float u2 = U(reference);
    // For example, with a bound of 0.5 and u2 = 0.5, x is 0.5 * 1.0 - 0.5 = 0. The vertical part
    // uses a third of the range, so a bound of 0.75 keeps y within ±0.25.
    EXPECT_FLOAT_EQ(Probe(m_battle).m_windVector.x, u2 * 2 * c.bound - c.bound);
    EXPECT_FLOAT_EQ(Probe(m_battle).m_windVector.y, u1 * 2 * c.bound / 3 - c.bound / 3);
    // The extremes start inverted, so the first draw sets all four of them.
    float lowX = 1, highX = -1, lowY = 1, highY = -1;
    for (i32 i = 0; i < 2000; ++i) {
      m_battle.UpdateWind(false, 0.0f);
      lowX = std::min(lowX, Probe(m_battle).m_windVector.x);
      highX = std::max(highX, Probe(m_battle).m_windVector.x);
      lowY = std::min(lowY, Probe(m_battle).m_windVector.y);
      highY = std::max(highY, Probe(m_battle).m_windVector.y);
    }
    EXPECT_GE(lowX, -c.bound);
    EXPECT_LE(highX, c.bound);
    // The 1e-6 slack allows for rounding in the division by 3.
    EXPECT_GE(lowY, -c.bound / 3 - 1e-6f);
    EXPECT_LE(highY, c.bound / 3 + 1e-6f);
    // Over 2000 draws the extremes should come within 10% of the bounds. This is skipped when the
    // bound is 0, because every draw is then 0.
    if (c.bound > 0) {
      EXPECT_LT(lowX, -0.9f * c.bound);
      EXPECT_GT(highY, 0.9f * c.bound / 3);
    }
  }
}

// Strength 2 gives a bound of 0.5, and the fixed seed makes the 10000-tick run repeatable.
TEST_F(Wind, AnytimeDriftsWithinTheBoundsAndHoldsStillWhileAShotFlies) {
  m_settings.m_windStrength = 2;
  m_settings.m_windChange = WindAnytime;
  Probe(m_battle).m_random.Seed(4242);
  m_battle.NewWind();
  bool moved = false;
  Vec2 last = Probe(m_battle).m_windVector;
  for (i32 tick = 0; tick < 10000; ++tick) {
    m_battle.TickWind(1.0f / 4);
    ASSERT_GE(Probe(m_battle).m_windVector.x, -0.5f);
    ASSERT_LE(Probe(m_battle).m_windVector.x, 0.5f);
    ASSERT_GE(Probe(m_battle).m_windVector.y, -0.5f / 3);
    ASSERT_LE(Probe(m_battle).m_windVector.y, 0.5f / 3);
    moved |= Probe(m_battle).m_windVector.x != last.x;
    last = Probe(m_battle).m_windVector;
  }
  EXPECT_TRUE(moved);
  // These limits match the redraw ranges traced in TheDriftIsRedrawnInItsOrderWhenItsTimerRunsOut:
  // the timer is 50 to 150, the horizontal drift ±0.02 and the vertical drift ±0.01.
  EXPECT_GT(Probe(m_battle).m_windDriftTimer, 0.0f);
  EXPECT_LE(Probe(m_battle).m_windDriftTimer, 150.0f);
  EXPECT_LE(std::abs(Probe(m_battle).m_windDrift.x), 0.02f);
  EXPECT_LE(std::abs(Probe(m_battle).m_windDrift.y), 0.01f);

  // Any entry in m_shots counts as a flying shot. The timer of 100 would run out well within the
  // 1000 one-second ticks, yet the vector and the generator stay unchanged.
  Probe(m_battle).m_shots.Add(nullptr);  // a shot in flight
  Probe(m_battle).m_windVector = Vec2(0.1f, 0.0f);
  Probe(m_battle).m_windDrift = Vec2(0.01f, 0.0f);
  Probe(m_battle).m_windDriftTimer = 100.0f;
  const Vec2 held = Probe(m_battle).m_windVector;
  const u32 state = Probe(m_battle).m_random.State();
  for (i32 tick = 0; tick < 1000; ++tick) m_battle.TickWind(1.0f);
  EXPECT_EQ(Probe(m_battle).m_windVector.x, held.x);
  EXPECT_EQ(Probe(m_battle).m_windVector.y, held.y);
  EXPECT_EQ(Probe(m_battle).m_random.State(), state);
  // Emptying the list lets the very next tick drift the wind again.
  Probe(m_battle).m_shots.m_count = 0;
  m_battle.TickWind(1.0f);
  EXPECT_NE(Probe(m_battle).m_windVector.x, held.x);
}

// When the drift timer runs out: the timer, then the vertical and the
// horizontal drift, in that order.
TEST_F(Wind, TheDriftIsRedrawnInItsOrderWhenItsTimerRunsOut) {
  // Strength 3 gives a bound of 0.75. A timer of 0.5 runs out during this one-second update.
  m_settings.m_windStrength = 3;
  Probe(m_battle).m_windDriftTimer = 0.5f;
  Probe(m_battle).m_windDrift = Vec2(0.01f, 0.005f);
  Probe(m_battle).m_windVector = Vec2(0.74f, 0.0f);
  plat::Random reference(Probe(m_battle).m_random.State());
  m_battle.UpdateWind(true, 1.0f);
  // The old drift is applied before it is redrawn: x is 0.74 + 0.01 * 1 and y is 0 + 0.005 * 1.
  EXPECT_FLOAT_EQ(Probe(m_battle).m_windVector.x, 0.75f);  // clamped to the bound
  EXPECT_FLOAT_EQ(Probe(m_battle).m_windVector.y, 0.005f);
  // The new timer is U * 100 + 50, which lies between 50 and 150.
  const float timer = U(reference) * 100 + 50;
  const float u1 = U(reference);
  const float u2 = U(reference);
  EXPECT_EQ(Probe(m_battle).m_windDriftTimer, timer);
  // The horizontal drift spans ±0.02 and the vertical drift ±0.01.
  EXPECT_FLOAT_EQ(Probe(m_battle).m_windDrift.x, u2 * 0.04f - 0.02f);
  EXPECT_FLOAT_EQ(Probe(m_battle).m_windDrift.y, u1 * 0.02f - 0.01f);
}

// The drift is non-zero, yet ten ticks leave the vector as set in each of these modes.
TEST_F(Wind, OnlyAnytimeDrifts) {
  m_settings.m_windStrength = 1;
  for (i32 change : {WindPerGame, WindAfterRound, WindAfterShot}) {
    m_settings.m_windChange = change;
    Probe(m_battle).m_windVector = Vec2(0.1f, 0.02f);
    Probe(m_battle).m_windDrift = Vec2(0.02f, 0.01f);
    for (i32 i = 0; i < 10; ++i) m_battle.TickWind(1.0f);
    EXPECT_EQ(Probe(m_battle).m_windVector.x, 0.1f);
    EXPECT_EQ(Probe(m_battle).m_windVector.y, 0.02f);
  }
}

}  // namespace
