// Smoke: puffs, sources and the envelope they fade by.
#include "battle/smoke_system.h"

#include <vector>

#include <gtest/gtest.h>

#include "battle/envelope.h"
#include "engine/base/math_tables.h"
#include "tests/engine/graphics/surface_fixture.h"

namespace {

// Each test gets a fresh SmokeSystem and a Random built from the fixed value 7. SetUp fills the
// lookup tables before any puff exists and sets an area reaching 1000 from the origin each way,
// well beyond every position used here.
class SmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitLookupTables();
    smoke.m_area = Rect{-1000, -1000, 1000, 1000};
  }
  SmokeSystem smoke;
  plat::Random random{7};
};

// The value is 0 up to a, rises linearly to 1 at b, holds until c, then falls linearly to 0 at d.
// For example, t 3 gives (3 - 2) / (4 - 2) = 0.5, and t 12 gives 1 - (12 - 10) / (14 - 10) = 0.5.
TEST(Envelope, RisesHoldsAndFalls) {
  struct Case {
    float t, expected;
  };
  // a 2, b 4, c 10, d 14
  const Case cases[] = {{0.0f, 0.0f},  {1.99f, 0.0f}, {2.0f, 0.0f},  {3.0f, 0.5f}, {4.0f, 1.0f},
                        {9.99f, 1.0f}, {10.0f, 1.0f}, {12.0f, 0.5f}, {14.0f, 0.0f}, {20.0f, 0.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Envelope(c.t, 2.0f, 4.0f, 10.0f, 14.0f), c.expected) << c.t;
}

// A rise or fall of zero length must not divide by zero: with a = b = 1 the value is already 1 at
// t 1, and with c = d = 3 it is already 0 at t 3.
TEST(Envelope, StagesOfNoLengthAreSkipped) {
  EXPECT_FLOAT_EQ(Envelope(0.0f, 0.0f, 0.0f, 0.0f, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(Envelope(1.0f, 1.0f, 1.0f, 3.0f, 3.0f), 1.0f);
  EXPECT_FLOAT_EQ(Envelope(3.0f, 1.0f, 1.0f, 3.0f, 3.0f), 0.0f);
}

// The expected counts fit a rule where rate × dt is added to m_emitAccumulator and one puff leaves
// for each whole unit while it stays above 1, so the remainder carries over. The last step, at
// rate 0, adds nothing, and the 0.5 left emits nothing.
TEST_F(SmokeTest, EmitPuffsCarriesTheFractionToTheNextCall) {
  struct Step {
    float rate, dt;
    i32 added;
  };
  // 2.5 gives two puffs and keeps 0.5; 0.5 + 0.5 is not above 1; 1.0 + 0.5 is.
  const Step steps[] = {{2.5f, 1.0f, 2}, {2.5f, 0.2f, 0}, {2.5f, 0.2f, 1}, {0.0f, 1.0f, 0}};
  i32 count = 0;
  for (const Step& s : steps) {
    smoke.EmitPuffs(random, 0, 0, 10, 2, s.rate, s.dt);
    EXPECT_EQ(smoke.Count() - count, s.added);
    count = smoke.Count();
  }
}

// 300 × 1 yields 299, because emission stops once the accumulator is down to 1. Every puff starts
// exactly at the emitter with no sideways speed, and its life stays within 10 ± 2 from the third
// and fourth arguments.
TEST_F(SmokeTest, EmittedPuffsStayInTheirRanges) {
  smoke.SetLimits(400, 20);
  smoke.EmitPuffs(random, 5, 6, 10.0f, 2.0f, 300.0f, 1.0f);
  ASSERT_EQ(smoke.Count(), 299);
  for (i32 i = 0; i < smoke.Count(); ++i) {
    const Particle& p = smoke.At(i);
    const SmokePuff* puff = smoke.PuffOf(i);
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(p.x, 5.0f);
    EXPECT_EQ(p.y, 6.0f);
    EXPECT_EQ(p.vx, 0.0f);
    EXPECT_GE(p.vy, -3.0f);
    EXPECT_LE(p.vy, -2.0f);
    EXPECT_GE(p.life, 8.0f);
    EXPECT_LE(p.life, 12.0f);
    EXPECT_GE(puff->size, 8.0f);
    EXPECT_LE(puff->size, 11.0f);
    EXPECT_GE(puff->growth, 0.5f);
    EXPECT_LE(puff->growth, 0.7f);
    EXPECT_GE(puff->spin, -7.0f);
    EXPECT_LE(puff->spin, 7.0f);
  }
}

// Rates up to infinity must stop at the 400-puff limit; the accumulator is zeroed each round so no
// leftover counts.
TEST_F(SmokeTest, OneCallNeverEmitsMoreThanTheListKeeps) {
  smoke.SetLimits(400, 20);
  const float rates[] = {1e9f, 1e30f, std::numeric_limits<float>::infinity()};
  for (float rate : rates) {
    smoke.Clear();
    smoke.m_emitAccumulator = 0;
    smoke.EmitPuffs(random, 0, 0, 10, 2, rate, 1.0f);
    EXPECT_EQ(smoke.Count(), 400) << rate;
  }
  // A rate that is no number emits nothing and leaves the smoke working.
  smoke.Clear();
  smoke.m_emitAccumulator = 0;
  smoke.EmitPuffs(random, 0, 0, 10, 2, std::numeric_limits<float>::quiet_NaN(), 1.0f);
  EXPECT_EQ(smoke.Count(), 0);
  // 3.5 gives 3 puffs, the same as from a zeroed accumulator.
  smoke.EmitPuffs(random, 0, 0, 10, 2, 3.5f, 1.0f);
  EXPECT_EQ(smoke.Count(), 3);
}

// After the position come speed 2, life 15 and count 30. Each velocity component stays within ±2
// and every life is exactly 15. The second burst asks for 1000, but only 20 more fit under the
// limit of 50.
TEST_F(SmokeTest, BurstPuffsFlyWithinTheirSpeedAndAreCappedAtTheMaxCount) {
  smoke.SetLimits(50, 20);
  smoke.AddPuffBurst(random, 10, 20, 2.0f, 15.0f, 30);
  ASSERT_EQ(smoke.Count(), 30);
  for (i32 i = 0; i < smoke.Count(); ++i) {
    const Particle& p = smoke.At(i);
    EXPECT_GE(p.vx, -2.0f);
    EXPECT_LE(p.vx, 2.0f);
    EXPECT_GE(p.vy, -2.0f);
    EXPECT_LE(p.vy, 2.0f);
    EXPECT_EQ(p.life, 15.0f);
    EXPECT_GE(smoke.PuffOf(i)->size, 10.0f);
    EXPECT_LE(smoke.PuffOf(i)->size, 15.0f);
  }
  smoke.AddPuffBurst(random, 10, 20, 2.0f, 15.0f, 1000);
  EXPECT_EQ(smoke.Count(), 50);
}

// One step of 2 grows size by 2 × growth and turns angle by 2 × spin: both change linearly with
// dt.
TEST_F(SmokeTest, PuffsGrowAndTurnAsTheyAge) {
  smoke.AddPuffBurst(random, 0, 0, 0.0f, 15.0f, 1);
  const SmokePuff before = *smoke.PuffOf(0);
  smoke.Update(2.0f, 0.0f, 0.0f);
  ASSERT_EQ(smoke.Count(), 1);
  EXPECT_FLOAT_EQ(smoke.PuffOf(0)->size, before.size + 2.0f * before.growth);
  EXPECT_FLOAT_EQ(smoke.PuffOf(0)->angle, before.angle + 2.0f * before.spin);
  EXPECT_FLOAT_EQ(smoke.At(0).vy, -0.2f);  // gravity -0.1 pulls the smoke up
}

// The first puff (life 1) is gone after a step of 2. Each data pointer moves with its particle, so
// PuffOf stays matched, and the moved puff still reads life 10: Update does not count life down.
TEST_F(SmokeTest, APuffKeepsItsOwnDataWhenTheLastTakesAFreedSlot) {
  smoke.AddPuffBurst(random, 0, 0, 0.0f, 1.0f, 1);   // dies first
  smoke.AddPuffBurst(random, 0, 0, 0.0f, 10.0f, 1);
  smoke.AddPuffBurst(random, 0, 0, 0.0f, 10.0f, 1);
  const void* second = smoke.At(1).data;
  const void* third = smoke.At(2).data;
  smoke.Update(2.0f, 0.0f, 0.0f);
  ASSERT_EQ(smoke.Count(), 2);
  EXPECT_EQ(smoke.At(0).data, third);  // swap removal: the last moved into slot 0
  EXPECT_EQ(smoke.At(1).data, second);
  EXPECT_EQ(smoke.At(0).life, 10.0f);
}

// With room for two sources, the third drops the first (extra 0.1) and the rest shift down one
// place; SmokeSystem::Clear empties the sources too.
TEST_F(SmokeTest, SourcesKeepToTheLimitDroppingTheOldest) {
  smoke.SetLimits(400, 2);
  smoke.AddSource(1, 1, 0.1f, 50);
  smoke.AddSource(2, 2, 0.2f, 50);
  smoke.AddSource(3, 3, 0.3f, 50);
  ASSERT_EQ(smoke.m_sources.Count(), 2);
  EXPECT_FLOAT_EQ(smoke.m_sources.At(0).extra, 0.2f);
  EXPECT_FLOAT_EQ(smoke.m_sources.At(1).extra, 0.3f);
  smoke.Clear();
  EXPECT_EQ(smoke.m_sources.Count(), 0);
}

// New puffs' lives lie within ±2 of about 1.28 at ages 1 and 99, and of 32 at age 50.
TEST_F(SmokeTest, ASourcesPuffsLiveLongestAtMidLife) {
  smoke.SetLimits(2000, 20);
  smoke.AddSource(0, 0, 4.0f, 100.0f);
  struct Probe {
    float age;      // the source's age after the step
    float lo, hi;   // the lives its new puffs may have
  };
  const Probe probes[] = {{1.0f, -0.72f, 3.28f}, {50.0f, 30.0f, 34.0f}, {99.0f, -0.72f, 3.28f}};
  float age = 0.0f;
  for (const Probe& probe : probes) {
    // The loop stops one whole step short of the probe age, so the measured step ends on it
    // exactly; for 50 the loop stops at 49.
    while (age < probe.age - 1.5f) {
      smoke.Update(random, 1.0f);
      age += 1.0f;
    }
    const i32 before = smoke.Count();
    smoke.Update(random, 1.0f);
    age += 1.0f;
    ASSERT_GT(smoke.Count(), before) << probe.age;
    for (i32 i = before; i < smoke.Count(); ++i) {
      EXPECT_GE(smoke.At(i).life, probe.lo - 1e-4f) << probe.age;
      EXPECT_LE(smoke.At(i).life, probe.hi + 1e-4f) << probe.age;
    }
    // This drops the puffs but keeps the source emitting.
    smoke.ParticleList::Clear();
  }
}

// Without m_puffImage, Draw leaves the target untouched. With a 16 × 16 white bitmap, the puff at
// (20, 20) lights its centre but not the corners.
TEST_F(SmokeTest, DrawsPuffsOnlyWithItsBitmap) {
  Surface target;
  testing_raster::MakeFilled(target, 40, 40, 0x0000);
  smoke.AddPuffBurst(random, 20, 20, 0.0f, 10.0f, 1);
  smoke.Update(2.5f, 0.0f, 0.0f);  // full strength at a quarter of its life
  smoke.Draw(target, 0, 0);
  EXPECT_EQ(testing_raster::Pixels(target), std::vector<u16>(40 * 40, 0x0000));

  Surface puff;
  testing_raster::MakeFilled(puff, 16, 16, 0xFFFF);
  puff.pixels[0] = ColorKey;
  smoke.m_puffImage = &puff;
  smoke.Draw(target, 0, 0);
  EXPECT_NE(testing_raster::At(target, 20, 20), 0x0000);
  EXPECT_EQ(testing_raster::At(target, 0, 0), 0x0000);
  EXPECT_EQ(testing_raster::At(target, 39, 39), 0x0000);
}

}  // namespace
