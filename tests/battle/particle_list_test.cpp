// The particle list every effect derives from.
#include "battle/particle_list.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/base/math_tables.h"
#include "engine/graphics/pixel565.h"
#include "tests/engine/graphics/surface_fixture.h"

namespace {

// Records the hooks and can ask for removals.
class RecordingList : public ParticleList {
 public:
  std::vector<float> removed;  // extra of each particle given to OnRemove
  float removeExtra = -1.0f;   // UpdateParticle asks to remove this one
  std::vector<float> updated;
  void OnRemove(Particle& p) override { removed.push_back(p.extra); }
  bool UpdateParticle(Particle& p, float) override {
    updated.push_back(p.extra);
    return p.extra == removeExtra;
  }
  ~RecordingList() override { ParticleList::Clear(); }
};

std::vector<float> Extras(const ParticleList& list) {
  std::vector<float> out;
  for (i32 i = 0; i < list.Count(); ++i) out.push_back(list.At(i).extra);
  return out;
}

TEST(ParticleList, AreaEdgesRemoveOnTheRightAndBottomOnly) {
  ParticleList list;
  list.m_area = Rect{0, 0, 10, 10};
  // With no gravity and a zero time step nothing moves, and life 10 is never reached, so only the
  // area decides whether each particle stays.
  list.m_gravity = 0;
  struct Case {
    float x, y;
    bool stays;
  };
  const Case cases[] = {{0, 5, true}, {5, 0, true}, {10, 5, false}, {5, 10, false}, {9.9f, 9.9f, true},
                        {-0.5f, 5, true},  // int(-0.5) is 0
                        {-1, 5, false}, {5, -1, false}};
  for (const Case& c : cases) {
    // Clearing between cases makes the count reflect only the particle added for this case.
    list.Clear();
    // The arguments are x, y, vx, vy, colour, life and extra, the same order every test here uses.
    list.AddParticle(c.x, c.y, 0, 0, 0, 10, 0);
    list.Update(0.0f, 0, 0);
    EXPECT_EQ(list.Count(), c.stays ? 1 : 0) << c.x << "," << c.y;
  }
}

// Removal needs age strictly past life: two steps of 0.5 reach exactly 1 and the particle stays,
// and the next 0.01 drops it.
TEST(ParticleList, AParticleLivesThroughTheUpdateThatReachesItsLife) {
  ParticleList list;
  list.m_area = Rect{-100, -100, 100, 100};
  list.AddParticle(0, 0, 0, 0, 0, 1.0f, 0);
  list.Update(0.5f, 0, 0);
  list.Update(0.5f, 0, 0);
  EXPECT_EQ(list.Count(), 1);  // age 1 = life
  list.Update(0.01f, 0, 0);
  EXPECT_EQ(list.Count(), 0);
}

// Update takes a time step and the wind's x and y, and gravity adds to vy beside the y wind. Here
// vx becomes 1 + 4 × 0.5 = 3 and vy becomes -3 + 1 = -2, and the position then moves by the new
// velocity times 0.5.
TEST(ParticleList, WindAndGravityAccelerateAndGravityItselfNeverChanges) {
  ParticleList list;
  list.m_area = Rect{-1000, -1000, 1000, 1000};
  list.m_gravity = 2.0f;
  list.AddParticle(0, 0, 1, 0, 0, 100, 0);
  list.Update(0.5f, 4.0f, -6.0f);
  const Particle& p = list.At(0);
  EXPECT_FLOAT_EQ(p.vx, 1 + 4 * 0.5f);
  EXPECT_FLOAT_EQ(p.vy, -6 * 0.5f + 2 * 0.5f);
  EXPECT_FLOAT_EQ(p.x, p.vx * 0.5f);
  EXPECT_FLOAT_EQ(p.y, p.vy * 0.5f);
  EXPECT_FLOAT_EQ(p.age, 0.5f);
  // Fifty further steps with wind show that updating never writes m_gravity back.
  for (i32 i = 0; i < 50; ++i) list.Update(0.3f, 1, 1);
  EXPECT_EQ(list.m_gravity, 2.0f);
}

// Particles 2 (outside the area) and 4 (life 0, age 0.1 after the step) are removed before
// UpdateParticle runs. Particle 3 reaches the hook, which asks for its removal, so three removals
// go through OnRemove and only particle 1 is left.
TEST(ParticleList, KindsSeeOnlyLiveParticlesAndMayRemoveThem) {
  RecordingList list;
  list.m_area = Rect{0, 0, 10, 10};
  list.AddParticle(1, 1, 0, 0, 0, 10, 1);
  list.AddParticle(50, 1, 0, 0, 0, 10, 2);  // outside
  list.AddParticle(1, 1, 0, 0, 0, 10, 3);
  list.AddParticle(1, 1, 0, 0, 0, 0, 4);  // life 0: gone after any step
  list.removeExtra = 3;
  list.Update(0.1f, 0, 0);
  EXPECT_EQ(list.updated, (std::vector<float>{1, 3}));
  EXPECT_EQ(Extras(list), (std::vector<float>{1}));
  EXPECT_EQ(list.removed.size(), 3u);
}

// Unordered removal moves the last particle into the gap, so removing index 1 from 0..4 gives 0,
// 4, 2, 3. Ordered removal shifts the rest down. In both cases the index steps back by one, so a
// loop's ++i visits the particle now in that slot.
TEST(ParticleList, RemovalSwapsOrKeepsOrderAndStepsTheIndexBack) {
  for (bool ordered : {false, true}) {
    RecordingList list;
    list.m_orderedRemoval = ordered;
    for (i32 i = 0; i < 5; ++i) list.AddParticle(0, 0, 0, 0, 0, 1, static_cast<float>(i));
    i32 index = 1;
    list.Remove(index);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(list.removed, (std::vector<float>{1}));
    EXPECT_EQ(Extras(list), ordered ? (std::vector<float>{0, 2, 3, 4}) : (std::vector<float>{0, 4, 2, 3}));
    index = 9;
    // An index past the end changes neither the list nor the removed record.
    list.Remove(index);  // not a particle: nothing happens
    EXPECT_EQ(list.Count(), 4);
  }
}

// Trim removes from the front, the oldest first, until the count is down to its argument, and it
// reports each removal through OnRemove in that order.
TEST(ParticleList, TrimDropsTheOldestAndAllOfThemIsAClear) {
  RecordingList list;
  for (i32 i = 0; i < 6; ++i) list.AddParticle(0, 0, 0, 0, 0, 1, static_cast<float>(i));
  list.Trim(0);  // no max count: nothing
  EXPECT_EQ(list.Count(), 6);
  list.Trim(4);
  EXPECT_EQ(list.removed, (std::vector<float>{0, 1}));
  EXPECT_EQ(Extras(list), (std::vector<float>{2, 3, 4, 5}));
  list.m_maxCount = 3;
  list.removed.clear();
  // With the max count at 3, adding a sixth particle to 2..5 leaves 2, 3, 4, 5, 6, and the two
  // oldest are trimmed.
  list.AddParticle(0, 0, 0, 0, 0, 1, 6);  // OnAdd trims to the max count
  EXPECT_EQ(Extras(list), (std::vector<float>{4, 5, 6}));
  EXPECT_EQ(list.removed, (std::vector<float>{2, 3}));
  list.m_maxCount = 0;
  // With m_maxCount at 0 and only three particles, Trim(10) has nothing to remove.
  list.Trim(10);
  EXPECT_EQ(list.Count(), 3);
}

// Burst stops adding at kParticleHardCap even when asked for 100 more, and AddParticle then
// refuses with false.
TEST(ParticleList, NoListGrowsPastItsHardCap) {
  ParticleList list;
  plat::Random random(3);
  BurstParams burst;
  burst.count = kParticleHardCap + 100;
  burst.maxLife = 1;
  list.Burst(random, burst);
  EXPECT_EQ(list.Count(), kParticleHardCap);
  EXPECT_FALSE(list.AddParticle(0, 0, 0, 0, 0, 1, 0));
}

// Scales a draw by 1 / 32767, matching the unit draw Burst has to make for the exact comparisons
// below to hold.
float U(plat::Random& r) { return static_cast<float>(r.Next()) * (1.0f / 32767.0f); }

// Per particle: angle (only for a range), speed, cosine jitter, sine
// jitter, [red, green, blue], [x, y], life.
TEST(ParticleList, BurstDrawsInItsOrder) {
  // The sine table must be filled before SineTable::Cos returns the values Burst used.
  InitLookupTables();
  BurstParams b;
  b.x = 50;
  b.y = 60;
  b.count = 3;
  b.minSpeed = 2;
  b.maxSpeed = 6;
  b.minLife = 1;
  b.maxLife = 3;
  b.minAngle = 10;
  b.maxAngle = 40;
  b.r = 200;
  b.g = 100;
  b.b = 250;
  b.colorJitter = 20;
  b.posJitter = 3;
  ParticleList list;
  plat::Random random(77);
  list.Burst(random, b);
  ASSERT_EQ(list.Count(), 3);
  plat::Random r(77);
  for (i32 i = 0; i < 3; ++i) {
    // The angle is drawn only because min and max differ; 10 + Next() % 30 covers 10 to 39.
    const i32 a = 10 + r.Next() % 30;
    const float v = U(r) * 4 + 2;
    const float c = SineTable::Cos(a) + U(r) * 0.02f - 0.01f;
    const float s = SineTable::Sin(a) + U(r) * 0.02f - 0.01f;
    // Red and blue are capped at 255 because 250 + 19 would overflow 8 bits. Green, 100 ± 20,
    // never reaches the cap.
    const i32 red = std::min(200 + r.Next() % 40 - 20, 255);
    const i32 green = 100 + r.Next() % 40 - 20;
    const i32 blue = std::min(250 + r.Next() % 40 - 20, 255);
    const float px = 50.0f + static_cast<float>(r.Next() % 6 - 3);
    const float py = 60.0f + static_cast<float>(r.Next() % 6 - 3);
    const float life = U(r) * 2 + 1;
    const Particle& p = list.At(i);
    EXPECT_EQ(p.vx, v * c) << i;
    EXPECT_EQ(p.vy, v * s) << i;
    EXPECT_EQ(p.color, Pack565(red >> 3, green >> 2, blue >> 3)) << i;
    EXPECT_EQ(p.x, px);
    EXPECT_EQ(p.y, py);
    EXPECT_EQ(p.life, life);
    // The extra field holds the angle's place within the range, (a - 10) / 30.
    EXPECT_EQ(p.extra, static_cast<float>(a - 10) / 30.0f);
  }
  // Equal generator states show that Burst made exactly this many draws, no more.
  EXPECT_EQ(random.State(), r.State());
}

TEST(ParticleList, PixelsFadeWithAgeAndKeepOffTheTargetsBorder) {
  Surface target;
  testing_raster::MakeFilled(target, 6, 5, 0);
  ParticleList list;
  list.AddParticle(2, 2, 0, 0, 0xFFFF, 4, 0);
  list.At(0).age = 1;  // a quarter faded: weight (255 - 63) >> 2 = 48
  list.AddParticle(0, 3, 0, 0, 0xFFFF, 4, 0);  // on the border
  list.AddParticle(5, 3, 0, 0, 0xFFFF, 4, 0);
  list.AddParticle(3, 4, 0, 0, 0xFFFF, 4, 0);
  list.AddParticle(4, 1, 0, 0, 0xFFFF, 0, 0);  // no life: fully faded
  list.DrawAsPixels(target, 0, 0);
  // The (2, 2) particle is a quarter through its life of 4.
  EXPECT_EQ(testing_raster::At(target, 2, 2), Blend565(0, 0xFFFF, 48));
  i32 lit = 0;
  // Only one of the 30 pixels changes: the three particles on the edge columns and bottom row are
  // skipped, and the life-0 particle is fully faded.
  for (i32 i = 0; i < 30; ++i) lit += target.pixels[i] != 0;
  EXPECT_EQ(lit, 1);
}

}  // namespace
