// Writes every target's seed corpus as files: <folder>/<target>/seed-NN.
//   fuzz_write_seeds <folder>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_targets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_write_seeds <folder>\n");
    return 1;
  }
  for (const FuzzTarget& target : FuzzTargets()) {
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / target.name;
    std::filesystem::create_directories(folder);
    // Numbering restarts for each target, so every folder begins at seed-00; %02d only pads, so a
    // hundredth seed would be named seed-100.
    int n = 0;
    for (const FuzzBytes& seed : target.seeds()) {
      char name[32];
      std::snprintf(name, sizeof name, "seed-%02d", n++);
      // Truncating means a rerun overwrites earlier seeds of the same name.
      std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
      // The first failed write ends the run with exit code 1; files already written stay.
      if (!out) {
        std::fprintf(stderr, "fuzz_write_seeds: cannot write %s\n", (folder / name).c_str());
        return 1;
      }
    }
  }
  return 0;
}
