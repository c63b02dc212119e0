// screen_gallery: a picture of every screen of the game, at each screen size
// asked for, from the real program running headless (SDL's dummy drivers)
// on the built data and driven by an input script (gallery_script.h).
//
//   screen_gallery --program BARROWGUN --data DATA_PAK --music DIR --gx DIR
//                  --out DIR [--size WxH]... [--timeout SECONDS]
//
// For each size it writes OUT/<W>x<H>/<screen>.png, one contact page of all
// of them, OUT/contact-<W>x<H>.png, and keeps the run's program folder in
// OUT/runs/<W>x<H>/ (log.txt, settings.dat, the shots as the program saved
// them, and resources.txt: every data name the run asked for, as
// `barrowgun --resource-list` writes it). Default sizes: 320x240 and
// 640x480. Exit code 0 when every picture was made, 1 otherwise, 2 for a
// malformed command line. Run as `make screenshots`.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/graphics/image_codecs.h"
#include "engine/graphics/surface.h"
#include "tools/battle_sim/frame_strip.h"
#include "tools/screen_gallery/gallery_script.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Options {
  std::string program, data, music, gx, out;
  std::vector<std::pair<i32, i32>> sizes;
  int timeoutSeconds = 900;
};

bool ReadSize(const std::string& text, std::pair<i32, i32>& size) {
  int w = 0, h = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 4096 || h > 4096)
    return false;
  size = {w, h};
  return true;
}

bool ReadOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i], value = argv[i + 1];
    if (name == "--program") o.program = value;
    else if (name == "--data") o.data = value;
    else if (name == "--music") o.music = value;
    else if (name == "--gx") o.gx = value;
    else if (name == "--out") o.out = value;
    else if (name == "--timeout") o.timeoutSeconds = std::atoi(value.c_str());
    else if (name == "--size") {
      std::pair<i32, i32> size;
      if (!ReadSize(value, size)) return false;
      o.sizes.push_back(size);
    } else {
      return false;
    }
  }
  if (argc % 2 == 0) return false;
  if (o.sizes.empty()) o.sizes = {{320, 240}, {640, 480}};
  return !o.program.empty() && !o.data.empty() && !o.music.empty() && !o.gx.empty() && !o.out.empty() &&
         o.timeoutSeconds > 0;
}

// Runs the program in its folder with the extra environment; its exit code,
// or -1 when it could not start, was killed or ran past the timeout.
int RunProgram(const std::string& folder, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment, int timeoutSeconds) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), environment.begin(), environment.end());
  std::vector<char*> envp, argp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = arguments;
  for (std::string& a : args) argp.push_back(a.data());
  argp.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    ::execve(argp[0], argp.data(), envp.data());
    ::_exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      std::fprintf(stderr, "screen_gallery: the program ran past %d s; stopped\n", timeoutSeconds);
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program's shot as a surface of the screen's size; false with the
// reason when it is missing, unreadable or of another size.
bool ReadShot(const fs::path& path, i32 width, i32 height, Surface& shot, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<u8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  u16* pixels = nullptr;
  i32 w = 0, h = 0;
  if (bytes.empty() || FAILED(DecodeBmp(bytes.data(), static_cast<u32>(bytes.size()), &pixels, &w, &h))) {
    error = "no picture " + path.string();
    return false;
  }
  shot.AttachPixels(pixels, w, h);
  if (w != width || h != height) {
    error = path.string() + " is " + std::to_string(w) + "x" + std::to_string(h);
    return false;
  }
  return true;
}

// One size: the run, then its pictures. False when any picture is missing.
bool MakeGallery(const Options& o, i32 width, i32 height) {
  const std::string tag = std::to_string(width) + "x" + std::to_string(height);
  const fs::path run = fs::absolute(fs::path(o.out) / "runs" / tag);
  const fs::path shots = run / "shots";
  const fs::path pictures = fs::path(o.out) / tag;
  std::error_code ignored;
  fs::remove_all(run, ignored);
  fs::remove_all(pictures, ignored);
  fs::create_directories(shots);
  fs::create_directories(pictures);
  fs::create_symlink(fs::absolute(o.data), run / "data.pak");
  fs::create_directory_symlink(fs::absolute(o.music), run / "music");
  fs::create_symlink(fs::absolute(fs::path(o.gx) / "libgx.so"), run / "libgx.so");

  const gallery::Tour tour = gallery::MakeTour(width, height, shots.string());
  std::ofstream(run / "script.txt") << tour.script;
  const std::vector<std::string> environment = {
      "PLAT_PROGRAM_DIR=" + run.string() + "/", "PLAT_HEADLESS=1", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
      "PLAT_SCREEN_SIZE=" + tag, "PLAT_INPUT_SCRIPT=" + (run / "script.txt").string(),
      // No master server answers there: hosting is refused and the browser's list is empty, whatever runs on
      // the machine's usual master port.
      "BARROWGUN_MASTER_URL=http://127.0.0.1:1/master",
      "PLAT_INSTANCE_NS=screen-gallery-" + std::to_string(::getpid()) + "-" + tag};
  const std::vector<std::string> arguments = {fs::absolute(o.program).string(), "--quit-after-frames", "1000000",
                                              "--resource-list", (run / "resources.txt").string()};
  std::printf("screen_gallery: %s ...\n", tag.c_str());
  std::fflush(stdout);
  const int code = RunProgram(run.string(), arguments, environment, o.timeoutSeconds);
  bool ok = code == 0;
  if (!ok) std::fprintf(stderr, "screen_gallery: %s: the program ended with %d (see %s)\n", tag.c_str(), code,
                        (run / "log.txt").c_str());

  const i32 count = static_cast<i32>(tour.screens.size());
  const i32 columns = count < 6 ? count : 6;
  sim::FrameStrip contact(columns, (count + columns - 1) / columns, width, height);
  for (const gallery::Screen& screen : tour.screens) {
    Surface shot;
    std::string error;
    if (!ReadShot(shots / (screen.name + ".bmp"), width, height, shot, error)) {
      std::fprintf(stderr, "screen_gallery: %s: %s\n", tag.c_str(), error.c_str());
      ok = false;
      contact.Add(Surface());
      continue;
    }
    sim::FrameStrip one(1, 1, width, height);
    one.Add(shot);
    contact.Add(shot);
    if (!one.Save((pictures / (screen.name + ".png")).string(), error)) {
      std::fprintf(stderr, "screen_gallery: %s\n", error.c_str());
      ok = false;
    }
  }
  std::string error;
  if (!contact.Save((fs::path(o.out) / ("contact-" + tag + ".png")).string(), error)) {
    std::fprintf(stderr, "screen_gallery: %s\n", error.c_str());
    ok = false;
  }
  std::printf("screen_gallery: %s: %d screens in %s\n", tag.c_str(), count, pictures.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ReadOptions(argc, argv, o)) {
    std::fputs("usage: screen_gallery --program BARROWGUN --data DATA_PAK --music DIR --gx DIR --out DIR\n"
               "                      [--size WxH]... [--timeout SECONDS]\n", stderr);
    return 2;
  }
  bool ok = true;
  for (const auto& size : o.sizes) ok = MakeGallery(o, size.first, size.second) && ok;
  return ok ? 0 : 1;
}
