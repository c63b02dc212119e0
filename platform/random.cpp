/*
 * The program-wide generator starts at seed 1 until srand reseeds it.
 */
#include "platform/random.h"

namespace {
constinit plat::Random g_random{1};
}

namespace plat {

int rand() { return g_random.Next(); }

void srand(unsigned seed) { g_random.Seed(seed); }

}  // namespace plat
