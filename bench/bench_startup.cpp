// Start-up of the real program, headless at 640 x 480 on the built data:
// the time from exec until the process has drawn its first frame of the
// title state (the third frame: splash, content, title) and quit through its
// normal exit save, and the peak resident memory of that process. Each
// iteration starts the program afresh on a program folder of its own beside
// the build's data.pak, music/ and libgx.so.
//
// Targets: under 0.5 s and under 64 MB (release build).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct StartResult {
  bool ok = false;
  double seconds = 0.0;
  long peakKilobytes = 0;
};

StartResult StartOnce(const fs::path& folder) {
  std::vector<std::string> env = {"PLAT_PROGRAM_DIR=" + folder.string(), "PLAT_HEADLESS=1", "SDL_VIDEODRIVER=dummy",
                                  "SDL_AUDIODRIVER=dummy", "PLAT_SCREEN_SIZE=640x480",
                                  "PLAT_INSTANCE_NS=bench-startup-" + std::to_string(::getpid())};
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = BARROWGUN_PATH, option = "--quit-after-frames", frames = "3";
  char* argv[] = {program.data(), option.data(), frames.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  StartResult result;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) == 0) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid) {
      result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      result.peakKilobytes = usage.ru_maxrss;
      result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return result;
}

void BM_StartToTitle(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("barrowgun-bench-startup-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* from : {BG_DATA_PAK, BG_MUSIC_DIR}) fs::create_symlink(from, folder / fs::path(from).filename());
  fs::create_symlink(fs::path(GX_LIBRARY_DIR) / "libgx.so", folder / "libgx.so");
  StartOnce(folder);  // the first start writes settings.dat; measured starts read it

  long peak = 0;
  bool clean = true;
  for (auto _ : state) {
    const StartResult r = StartOnce(folder);
    clean = clean && r.ok;
    peak = std::max(peak, r.peakKilobytes);
    state.SetIterationTime(r.seconds);
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
  // 0 when a start ended with an error (an image missing from data.pak, say):
  // the times then include the loader's retries for the missing names.
  state.counters["clean_exit"] = clean ? 1.0 : 0.0;
  fs::remove_all(folder);
}
BENCHMARK(BM_StartToTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
