// The program's entry point: makes the game object, runs it, and says in the
// exit code whether the game ended well.
//
//   barrowgun [--quit-after-frames N]
//
// --quit-after-frames ends the game after N frames through its normal quit
// path (settings saved, log written), for headless runs and benchmarks.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/framework/app_config.h"
#include "game/game_application.h"
#include "platform/module.h"

namespace {

// N of --quit-after-frames, 0 when not given; -1 for a malformed line.
long QuitAfterFrames(int argc, char** argv) {
  long frames = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quit-after-frames") != 0 || i + 1 >= argc) return -1;
    char* end = nullptr;
    frames = std::strtol(argv[++i], &end, 10);
    if (!end || *end || frames < 1) return -1;
  }
  return frames;
}

}  // namespace

int main(int argc, char** argv) {
  const long quitAfter = QuitAfterFrames(argc, argv);
  if (quitAfter < 0) {
    std::fputs("usage: barrowgun [--quit-after-frames N]\n", stderr);
    return 2;
  }
  // Built here and destroyed before the globals it uses (the log, the image
  // cache, the sound manager), which outlive main.
  GameApplication game;
  game.m_quitAfterFrames = static_cast<u32>(quitAfter);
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
