// MP3 files made in the test with LAME: a sine of a given pitch and length.
#pragma once

#include <cstdint>
#include <vector>

namespace testing_support {

// Mono, 64 kbit/s. Empty on an encoder failure.
std::vector<uint8_t> MakeSineMp3(int rate, double seconds, double hz, double amplitude);

}  // namespace testing_support
