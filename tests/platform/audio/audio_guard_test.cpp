/*
 * Checks that GuardedAudioCall hands back a call's result and turns any thrown value, standard
 * exception or not, into the fallback the caller gives. For a call with no result, it returns true
 * when the call ran and false when it threw.
 */
#include "platform/audio/audio_guard.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

TEST(AudioGuard, PassesTheResultOfACallThatReturns) {
  EXPECT_EQ(plat::GuardedAudioCall([] { return 7; }, -1), 7);
  bool ran = false;
  EXPECT_TRUE(plat::GuardedAudioCall([&] { ran = true; }));
  EXPECT_TRUE(ran);
}

TEST(AudioGuard, AnyExceptionBecomesTheDidNothingResult) {
  EXPECT_EQ(plat::GuardedAudioCall([]() -> int { throw std::bad_alloc(); }, -1), -1);
  EXPECT_EQ(plat::GuardedAudioCall([]() -> int { throw std::runtime_error("x"); }, 3), 3);
  EXPECT_EQ(plat::GuardedAudioCall([]() -> int { throw 42; }, 5), 5);
  EXPECT_FALSE(plat::GuardedAudioCall([] { throw std::logic_error("x"); }));
}

TEST(AudioGuard, AFieldGivenAsTheFallbackKeepsItsValueWhenTheCallFaults) {
  int channel = 12;
  // Passing the field itself as the fallback and assigning the result back leaves the field
  // unchanged when the call throws.
  channel = plat::GuardedAudioCall([]() -> int { throw std::bad_alloc(); }, channel);
  EXPECT_EQ(channel, 12);
}

}  // namespace
