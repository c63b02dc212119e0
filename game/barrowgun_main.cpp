// The program's entry point: makes the game object, runs it, and says in the
// exit code whether the game ended well.
//
//   barrowgun [--quit-after-frames N] [--quick-battle]
//
// --quit-after-frames ends the game after N frames through its normal quit
// path (settings saved, log written), for headless runs and benchmarks.
// --quick-battle goes from the splash straight into a battle of the saved
// players and settings, as the menus' quick play does (unattended runs that
// play a battle from a script of input, PLAT_INPUT_SCRIPT).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/framework/app_config.h"
#include "game/game_application.h"
#include "platform/module.h"

namespace {

struct Options {
  long quitAfterFrames = 0;  // 0: run until closed
  bool quickBattle = false;
};

// False for a malformed command line.
bool ReadOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick-battle") == 0) {
      options.quickBattle = true;
      continue;
    }
    if (std::strcmp(argv[i], "--quit-after-frames") != 0 || i + 1 >= argc) return false;
    char* end = nullptr;
    options.quitAfterFrames = std::strtol(argv[++i], &end, 10);
    if (!end || *end || options.quitAfterFrames < 1) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    std::fputs("usage: barrowgun [--quit-after-frames N] [--quick-battle]\n", stderr);
    return 2;
  }
  // Built here and destroyed before the globals it uses (the log, the image
  // cache, the sound manager), which outlive main.
  GameApplication game;
  game.m_quitAfterFrames = static_cast<u32>(options.quitAfterFrames);
  game.m_quickBattle = options.quickBattle ? 1 : 0;
  g_game = &game;

  AppConfig config{};
  config.m_instance = GetModuleHandleW(nullptr);
  config.m_title = L"Barrowgun";
  config.m_orientation = kOrientationNormal;
  config.m_iconId = 104;
  config.m_allowRawFrameBuffer = 1;
  const HRESULT result = game.Run(config);
  const bool failed = FAILED(result) || game.HasFailed();

  g_game = nullptr;
  return failed ? 1 : 0;
}
