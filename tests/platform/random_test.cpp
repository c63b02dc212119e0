/*
 * Checks the program-wide `srand`/`rand` against a fixed sequence for seed 1 and checks that
 * results stay within 0..kRandMax. It also checks that a `plat::Random` instance draws the same
 * sequence from its own state.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, SeedOneGivesTheHandheldSequence) {
  plat::srand(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int value : expected) EXPECT_EQ(plat::rand(), value);
}

// The same seed replays the same 64 values. Across 200000 draws every value stays within
// 0..kRandMax and the maximum appears at least once.
TEST(Random, ReseedingReplaysAndResultsStayIn15Bits) {
  plat::srand(0xDEADBEEF);
  int first[64];
  for (int& v : first) v = plat::rand();
  plat::srand(0xDEADBEEF);
  for (int v : first) EXPECT_EQ(plat::rand(), v);
  bool sawMax = false;
  for (int i = 0; i < 200000; ++i) {
    const int v = plat::rand();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, plat::kRandMax);
    sawMax |= v == plat::kRandMax;
  }
  EXPECT_TRUE(sawMax);
}

}  // namespace

namespace {

TEST(Random, AnInstanceDrawsTheSameSequenceAndLeavesTheProgramWideOneAlone) {
  plat::srand(1);
  plat::Random own(1);
  const int expected[] = {41, 18467, 6334, 26500};
  for (int value : expected) EXPECT_EQ(own.Next(), value);
  // Seeded with 1 just before, the global generator still gives its first value, so drawing from
  // `own` did not advance it.
  EXPECT_EQ(plat::rand(), 41);  // the global generator did not move
  own.Seed(7);
  plat::Random twin(7);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(own.Next(), twin.Next());
  EXPECT_EQ(own.State(), twin.State());
}

}  // namespace
