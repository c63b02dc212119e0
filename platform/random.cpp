#include "platform/random.h"

namespace {
constinit u32 g_seed = 1;
}

namespace plat {

int rand() {
  g_seed = g_seed * 214013u + 2531011u;
  return static_cast<int>((g_seed >> 16) & 0x7FFF);
}

void srand(unsigned seed) { g_seed = seed; }

}  // namespace plat
