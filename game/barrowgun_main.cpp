// The program's entry point: makes the game object and its network session,
// runs them, and says in the exit code whether the game ended well.
//
//   barrowgun [--quit-after-frames N] [--quick-battle]
//             [--host PORT [--computers N] [--battles N] [--update-scale N] [--hitpoints N]]
//             [--join ADDRESS:PORT [--autoplay LEVEL]] [--live-log] [--resource-list FILE]
//             [--seed N] [--frame-time MS] [--text-record]
//
// --quit-after-frames ends the game after N frames through its normal quit
// path (settings saved, log written), for headless runs and benchmarks.
// --quick-battle goes from the splash straight into a battle of the saved
// players and settings, as the menus' quick play does (unattended runs that
// play a battle from a script of input, PLAT_INPUT_SCRIPT).
// --host hosts a network game on the UDP port once the main menu is up (with
// --computers N, N computer players from 0 to 4, and no player of its own);
// --join connects to a host by name or address and port and joins its game;
// with --autoplay the computer plays this device's tank at that level (1-10).
// --battles sets the battles of the host's war (1-50), --update-scale the
// speed its games are animated at (1-20, as the menu's "Update Scale"),
// --hitpoints the points its tanks start with (100-10000, "Hitpoints").
// Both go on as the menu's "Start Host" and a join from the server browser.
// --live-log writes every log line to log.txt at once instead of holding
// them until the game ends, so that an unattended game can be watched.
// --resource-list writes every data name the run asked for to FILE when the
// game ends, one a line after "found" or "missing" and a tab (the screen
// gallery checks them against the list of what the build makes).
// --seed starts the program's and the battles' random numbers from N
// (0-4294967295) instead of the clock; --frame-time makes every frame play
// MS milliseconds (1-500) whatever the clock says. With both, a run driven
// by a script of frames repeats frame for frame.
// --text-record writes, beside every picture an input script saves
// (PLAT_INPUT_SCRIPT, "shot PATH"), PATH with ".texts" for its extension:
// where each text of that frame landed and the boxes it was laid into
// (game/text_fit.h; the screen gallery checks them).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/log_file.h"
#include "engine/framework/app_config.h"
#include "engine/resources/resource_requests.h"
#include "game/game_application.h"
#include "game/network_services.h"
#include "game/text_fit.h"
#include "platform/input_script.h"
#include "platform/module.h"
#include "platform/stop_signal.h"

namespace {

struct Options {
  long quitAfterFrames = 0;
  long hostPort = 0;
  long computers = -1;
  long battles = 0;
  long updateScale = 0;
  long hitpoints = 0;
  long autoPlay = 0;
  bool liveLog = false;
  bool quickBattle = false;
  bool textRecord = false;
  bool seedFixed = false;
  unsigned long seed = 0;
  long frameTimeMs = 0;
  const char* join = nullptr;
  const char* resourceList = nullptr;
};

bool ReadNumber(const char* text, long lo, long hi, long& out) {
  char* end = nullptr;
  out = std::strtol(text, &end, 10);
  return end && end != text && !*end && out >= lo && out <= hi;
}

// False for a malformed command line.
bool ReadOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const char* name = argv[i];
    if (std::strcmp(name, "--live-log") == 0) {
      options.liveLog = true;
      continue;
    }
    if (std::strcmp(name, "--quick-battle") == 0) {
      options.quickBattle = true;
      continue;
    }
    if (std::strcmp(name, "--text-record") == 0) {
      options.textRecord = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (std::strcmp(name, "--quit-after-frames") == 0) {
      if (!ReadNumber(value, 1, 0x7FFFFFFF, options.quitAfterFrames)) return false;
    } else if (std::strcmp(name, "--host") == 0) {
      if (!ReadNumber(value, 1, 65535, options.hostPort)) return false;
    } else if (std::strcmp(name, "--computers") == 0) {
      if (!ReadNumber(value, 0, 4, options.computers)) return false;
    } else if (std::strcmp(name, "--battles") == 0) {
      if (!ReadNumber(value, 1, 50, options.battles)) return false;
    } else if (std::strcmp(name, "--update-scale") == 0) {
      if (!ReadNumber(value, 1, 20, options.updateScale)) return false;
    } else if (std::strcmp(name, "--hitpoints") == 0) {
      if (!ReadNumber(value, 100, 10000, options.hitpoints)) return false;
    } else if (std::strcmp(name, "--autoplay") == 0) {
      if (!ReadNumber(value, 1, 10, options.autoPlay)) return false;
    } else if (std::strcmp(name, "--join") == 0) {
      options.join = value;
    } else if (std::strcmp(name, "--resource-list") == 0) {
      options.resourceList = value;
    } else if (std::strcmp(name, "--frame-time") == 0) {
      if (!ReadNumber(value, 1, 500, options.frameTimeMs)) return false;
    } else if (std::strcmp(name, "--seed") == 0) {
      char* end = nullptr;
      options.seed = std::strtoul(value, &end, 10);
      if (!*value || *value == '-' || *end || options.seed > 0xFFFFFFFFul) return false;
      options.seedFixed = true;
    } else {
      return false;
    }
  }
  return !(options.hostPort && options.join) && !(options.quickBattle && (options.hostPort || options.join));
}

// "ADDRESS:PORT" into the game's network start; false when malformed.
bool SetJoin(const char* text, GameApplication::NetworkStart& start) {
  const char* colon = std::strrchr(text, ':');
  long port = 0;
  if (!colon || colon == text || !ReadNumber(colon + 1, 1, 65535, port)) return false;
  start.mode = GameApplication::NetworkStart::Join;
  start.address = String(text, static_cast<u32>(colon - text));
  start.port = static_cast<i32>(port);
  return true;
}

// The names the run asked for, as --resource-list describes; false when the
// file cannot be written.
bool WriteResourceList(const char* path) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  bool ok = true;
  for (i32 i = 0; i < ResourceRequests::Count(); ++i) {
    const ResourceRequest request = ResourceRequests::At(i);
    ok = std::fprintf(file, "%s\t%s\n", request.found ? "found" : "missing", request.name.CStr()) > 0 && ok;
  }
  if (ResourceRequests::Dropped() > 0) ok = std::fprintf(file, "dropped\t%d\n", ResourceRequests::Dropped()) > 0 && ok;
  return std::fclose(file) == 0 && ok;
}

// The input script's observer with --text-record: beside each saved picture
// "NAME.bmp" the record of its frame in "NAME.texts"; "until" and "taptext" ask the texts.
class TextRecordObserver : public plat::ScriptObserver {
 public:
  explicit TextRecordObserver(const TextFitRecorder& recorder) : m_recorder(recorder) {}

  void ShotSaved(const char* picture) override {
    std::string path = picture;
    const size_t dot = path.rfind('.');
    const size_t slash = path.find_last_of("/\\");
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.resize(dot);
    path += ".texts";
    const std::string text = FormatTextFitRecord(m_recorder.LastFrame());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file && std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (file) ok = std::fclose(file) == 0 && ok;
    if (!ok) std::fprintf(stderr, "barrowgun: cannot write %s\n", path.c_str());
  }
  bool FindText(const std::string& text, i32& x, i32& y) override {
    POINT middle{0, 0};
    if (!m_recorder.Find(text, middle)) return false;
    x = middle.x;
    y = middle.y;
    return true;
  }

 private:
  const TextFitRecorder& m_recorder;
};

}  // namespace

int main(int argc, char** argv) {
  // Before anything else: from here on SIGTERM and SIGINT end the game
  // through its quit path (or, before the profile is touched, end it
  // without writing anything).
  plat::CatchStopSignals();
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    std::fputs("usage: barrowgun [--quit-after-frames N] [--quick-battle]\n"
               "                 [--host PORT [--computers N] [--battles N] [--update-scale N] [--hitpoints N]]\n"
               "                 [--join ADDRESS:PORT [--autoplay LEVEL]] [--live-log] [--resource-list FILE]\n"
               "                 [--seed N] [--frame-time MS] [--text-record]\n",
               stderr);
    return 2;
  }
  // Built here and destroyed before the globals it uses (the log, the image
  // cache, the sound manager), which outlive main.
  GameApplication game;
  InstallScreens(game.Parts());
  game.m_quitAfterFrames = static_cast<u32>(options.quitAfterFrames);
  game.m_quickBattle = options.quickBattle ? 1 : 0;
  game.m_seedFixed = options.seedFixed ? 1 : 0;
  game.m_fixedSeed = static_cast<u32>(options.seed);
  game.m_fixedFrameTime = static_cast<float>(options.frameTimeMs) / 1000.0f;
  game.m_autoPlayLevel = static_cast<i32>(options.autoPlay);
  // The session and the master-server client hosting announces to and the
  // browser lists from.
  const std::unique_ptr<NetworkServices> network = MakeNetworkServices(game.Parts());
  if (options.hostPort) {
    game.m_networkStart.mode = GameApplication::NetworkStart::Host;
    game.m_networkStart.port = static_cast<i32>(options.hostPort);
    game.m_networkStart.computers = static_cast<i32>(options.computers);
    game.m_networkStart.battles = static_cast<i32>(options.battles);
    game.m_networkStart.updateScale = static_cast<float>(options.updateScale);
    game.m_networkStart.hitpoints = static_cast<i32>(options.hitpoints);
  } else if (options.join && !SetJoin(options.join, game.m_networkStart)) {
    std::fputs("barrowgun: --join needs ADDRESS:PORT\n", stderr);
    return 2;
  }
  if (options.liveLog) g_logFile.SetWriteThrough(true);
  if (options.resourceList) ResourceRequests::Enable(true);
  TextFitRecorder textRecorder(&g_screen, &game.m_framesDrawn);
  TextRecordObserver textObserver(textRecorder);
  if (options.textRecord) {
    BitmapFont::SetTextSink(&textRecorder);
    plat::SetScriptObserver(&textObserver);
  }

  AppConfig config{};
  config.m_instance = GetModuleHandleW(nullptr);
  config.m_title = L"Barrowgun";
  config.m_orientation = kOrientationNormal;
  config.m_iconId = 104;
  config.m_allowRawFrameBuffer = 1;
  const HRESULT result = game.Run(config);
  bool failed = FAILED(result) || game.HasFailed();
  if (options.resourceList && !WriteResourceList(options.resourceList)) {
    std::fprintf(stderr, "barrowgun: cannot write %s\n", options.resourceList);
    failed = true;
  }

  if (options.textRecord) {
    plat::SetScriptObserver(nullptr);
    BitmapFont::SetTextSink(nullptr);
  }
  return failed ? 1 : 0;
}
