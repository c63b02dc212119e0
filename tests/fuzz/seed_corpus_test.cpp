// Every seed of every fuzz target through its entry function, under the
// sanitizers of the test build: the corpora stay valid inputs that reach the
// decoders, and a fault the fuzzer once found stays fixed.
#include <gtest/gtest.h>

#include "fuzz/fuzz_targets.h"

// Test names and failure messages show the target by name.
inline void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }

namespace {

class SeedCorpus : public testing::TestWithParam<FuzzTarget> {};

TEST_P(SeedCorpus, EverySeedRunsCleanlyAndSoDoesEveryTruncation) {
  const FuzzTarget& target = GetParam();
  const std::vector<FuzzBytes> seeds = target.seeds();
  ASSERT_FALSE(seeds.empty());
  for (size_t i = 0; i < seeds.size(); ++i) {
    SCOPED_TRACE(testing::Message() << target.name << " seed " << i);
    const FuzzBytes& seed = seeds[i];
    EXPECT_EQ(target.entry(seed.data(), seed.size()), 0);
    // Each cut in its own exact-size copy, so a read past the end is caught.
    for (size_t n = 0; n < seed.size(); ++n) {
      const FuzzBytes cut(seed.begin(), seed.begin() + static_cast<long>(n));
      EXPECT_EQ(target.entry(cut.data(), cut.size()), 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FuzzTargets, SeedCorpus, testing::ValuesIn(FuzzTargets()),
                         [](const testing::TestParamInfo<FuzzTarget>& info) { return std::string(info.param.name); });

}  // namespace
