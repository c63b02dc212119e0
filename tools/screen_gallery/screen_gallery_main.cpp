// screen_gallery: a picture of every screen of the game, at each screen size
// asked for, from the real program running headless (SDL's dummy drivers)
// on the built data and driven by an input script (gallery_script.h).
//
//   screen_gallery --program BARROWGUN --data DATA_PAK --music DIR --gx DIR
//                  --out DIR [--master SCRIPT] [--size WxH]... [--timeout SECONDS]
//                  [--strip PNG [--strip-from N] [--strip-every N]]
//
// For each size it writes OUT/<W>x<H>/<screen>.png, one contact page of all
// of them, OUT/contact-<W>x<H>.png, and keeps the run's program folder in
// OUT/runs/<W>x<H>/ (log.txt, settings.dat, the shots as the program saved
// them with the record of each frame's texts, and resources.txt: every data
// name the run asked for, as `barrowgun --resource-list` writes it). The
// program runs with a fixed seed, a fixed frame time and a clock that moves
// by the frame, so a size's pictures come out alike byte for byte every
// time (tools/compare-screenshots.sh compares two galleries). Every picture's texts are checked (game/text_fit.h): whether each
// stays on the screen and in its box and no two overlap; the faults go to
// OUT/<W>x<H>/text-fit.txt and standard error. With --master (the master
// server's script) a master server and a host of one computer player run
// beside the tour, which then joins that host and shows its lobby.
// Default sizes: all seven the game is laid out for, 176x220 to 1024x768.
//
// With --strip it makes the battle strip instead: a battle of eight
// computers at the first size given (640x480 by default), run with a fixed
// seed and frame time so that it repeats frame for frame, and twelve of its
// frames, from frame N after the HUD first shows and every N frames (150
// and 12 by default), on one 4 x 3 sheet in PNG.
// Exit code 0 when every picture was made and every text fits, 1
// otherwise, 2 for a malformed command line. Run as `make screenshots`.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/graphics/image_codecs.h"
#include "engine/graphics/surface.h"
#include "game/text_fit.h"
#include "tools/battle_sim/frame_strip.h"
#include "tools/screen_gallery/gallery_script.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Options {
  std::string program, data, music, gx, out, master, strip;
  i32 stripFrom = 150, stripEvery = 12;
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
    else if (name == "--master") o.master = value;
    else if (name == "--strip") o.strip = value;
    else if (name == "--strip-from") o.stripFrom = std::atoi(value.c_str());
    else if (name == "--strip-every") o.stripEvery = std::atoi(value.c_str());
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
  if (o.sizes.empty() && !o.strip.empty()) o.sizes = {{640, 480}};
  if (o.sizes.empty()) o.sizes = {{176, 220}, {240, 320}, {320, 240}, {480, 640}, {640, 480}, {800, 600}, {1024, 768}};
  if (o.stripFrom < 0 || o.stripEvery < 1) return false;
  return !o.program.empty() && !o.data.empty() && !o.music.empty() && !o.gx.empty() && !o.out.empty() &&
         o.timeoutSeconds > 0;
}

// Starts a program in `folder` with the extra environment, its standard
// output and error into `output` when given; its process id, or -1.
pid_t StartProgram(const std::string& folder, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment, const std::string& output = "") {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), environment.begin(), environment.end());
  std::vector<char*> envp, argp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = arguments;
  for (std::string& a : args) argp.push_back(a.data());
  argp.push_back(nullptr);

  // The child must not write out what this process still holds buffered.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    if (!output.empty()) {
      std::FILE* out = std::freopen(output.c_str(), "wb", stdout);
      if (!out || ::dup2(::fileno(stdout), 2) < 0) ::_exit(127);
    }
    ::execvpe(argp[0], argp.data(), envp.data());
    ::_exit(127);
  }
  return pid;
}

// Waits for a started program; its exit code, or -1 when it was killed or
// ran past the timeout (then it is stopped).
int WaitProgram(pid_t pid, int timeoutSeconds) {
  if (pid < 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      std::fprintf(stderr, "screen_gallery: a program ran past %d s; stopped\n", timeoutSeconds);
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Asks a program to end (SIGTERM, its quit path) and waits for it.
void StopProgram(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  if (WaitProgram(pid, 30) == -1) ::kill(pid, SIGKILL);
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Waits up to `seconds` for `part` to appear in the file.
bool WaitForText(const fs::path& path, const std::string& part, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (ReadText(path).find(part) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

// A program folder beside the data: the links the game looks for.
void LinkData(const Options& o, const fs::path& folder) {
  fs::create_directories(folder);
  fs::create_symlink(fs::absolute(o.data), folder / "data.pak");
  fs::create_directory_symlink(fs::absolute(o.music), folder / "music");
  fs::create_symlink(fs::absolute(fs::path(o.gx) / "libgx.so"), folder / "libgx.so");
}

// The master server and the host the tour joins, for one size's run.
struct NetworkPeers {
  pid_t master = -1;
  pid_t host = -1;
  std::string url;
  ~NetworkPeers() {
    StopProgram(host);
    StopProgram(master);
  }
};

// The seed every program of the gallery starts from.
constexpr const char* kSeed = "1";
// The milliseconds every frame of a tour plays (--frame-time), which its
// clock also moves by a frame (PLAT_FRAME_CLOCK): whatever the program
// animates, by the frame or by the clock, comes out alike in every run, and
// no run waits for real time between its frames.
constexpr const char* kFrameMs = "33";

bool StartPeers(const Options& o, const fs::path& run, const std::string& tag, NetworkPeers& peers) {
  const fs::path folder = run / "network";
  LinkData(o, folder / "host");
  peers.master = StartProgram(folder.string(), {"python3", fs::absolute(o.master).string(), "--port", "0", "--lifetime", "1800"},
                              {}, (folder / "master.txt").string());
  if (peers.master < 0 || !WaitForText(folder / "master.txt", "/master\n", 30)) {
    std::fprintf(stderr, "screen_gallery: %s: the master server did not start (see %s)\n", tag.c_str(),
                 (folder / "master.txt").c_str());
    return false;
  }
  const std::string line = ReadText(folder / "master.txt");
  const size_t at = line.find("http://");
  peers.url = line.substr(at, line.find('\n', at) - at);
  const std::string port = std::to_string(30000 + (::getpid() * 7 + std::hash<std::string>{}(tag)) % 20000);
  const fs::path host = folder / "host";
  peers.host = StartProgram(host.string(),
                            {fs::absolute(o.program).string(), "--live-log", "--seed", kSeed, "--host", port,
                             "--computers", "1", "--battles", "1"},
                            {"PLAT_PROGRAM_DIR=" + host.string() + "/", "PLAT_HEADLESS=1", "SDL_VIDEODRIVER=dummy",
                             "SDL_AUDIODRIVER=dummy", "PLAT_SCREEN_SIZE=320x240", "BARROWGUN_MASTER_URL=" + peers.url,
                             "PLAT_INSTANCE_NS=screen-gallery-host-" + std::to_string(::getpid()) + "-" + tag},
                            (host / "stdout.txt").string());
  if (peers.host < 0 || !WaitForText(host / "log.txt", "Created server at", 240)) {
    std::fprintf(stderr, "screen_gallery: %s: the host did not start (see %s)\n", tag.c_str(), (host / "log.txt").c_str());
    return false;
  }
  return true;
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

// The battle strip (--strip): one run, twelve frames on one sheet.
bool MakeStrip(const Options& o, i32 width, i32 height) {
  constexpr i32 kColumns = 4, kRows = 3;
  const std::string tag = std::to_string(width) + "x" + std::to_string(height);
  const fs::path run = fs::absolute(fs::path(o.out) / "runs" / ("strip-" + tag));
  const fs::path shots = run / "shots";
  std::error_code ignored;
  fs::remove_all(run, ignored);
  fs::create_directories(shots);
  LinkData(o, run);
  const gallery::Tour tour = gallery::MakeStripTour(shots.string(), o.stripFrom, o.stripEvery, kColumns * kRows);
  std::ofstream(run / "script.txt") << tour.script;
  const std::vector<std::string> environment = {
      "PLAT_PROGRAM_DIR=" + run.string() + "/", "PLAT_HEADLESS=1", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
      "PLAT_SCREEN_SIZE=" + tag, "PLAT_INPUT_SCRIPT=" + (run / "script.txt").string(),
      "PLAT_INSTANCE_NS=screen-gallery-strip-" + std::to_string(::getpid()), std::string("PLAT_FRAME_CLOCK=") + kFrameMs};
  const std::vector<std::string> arguments = {fs::absolute(o.program).string(), "--quit-after-frames", "1000000",
                                              "--seed", "7", "--frame-time", kFrameMs, "--text-record"};
  const int code = WaitProgram(StartProgram(run.string(), arguments, environment), o.timeoutSeconds);
  bool ok = code == 0;
  if (!ok) std::fprintf(stderr, "screen_gallery: strip: the program ended with %d (see %s)\n", code,
                        (run / "log.txt").c_str());
  sim::FrameStrip strip(kColumns, kRows, width, height);
  for (const gallery::Screen& screen : tour.screens) {
    Surface shot;
    std::string error;
    if (!ReadShot(shots / (screen.name + ".bmp"), width, height, shot, error)) {
      std::fprintf(stderr, "screen_gallery: strip: %s\n", error.c_str());
      ok = false;
      strip.Add(Surface());
      continue;
    }
    strip.Add(shot);
  }
  std::string error;
  fs::create_directories(fs::absolute(o.strip).parent_path(), ignored);
  if (!strip.Save(o.strip, error)) {
    std::fprintf(stderr, "screen_gallery: %s\n", error.c_str());
    return false;
  }
  std::printf("screen_gallery: strip of %d frames in %s\n", kColumns * kRows, o.strip.c_str());
  return ok;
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
  LinkData(o, run);

  NetworkPeers peers;
  const bool lobby = !o.master.empty();
  if (lobby && !StartPeers(o, run, tag, peers)) return false;
  const gallery::Tour tour = gallery::MakeTour(width, height, shots.string(), lobby);
  std::ofstream(run / "script.txt") << tour.script;
  std::vector<std::string> environment = {
      "PLAT_PROGRAM_DIR=" + run.string() + "/", "PLAT_HEADLESS=1", "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
      "PLAT_SCREEN_SIZE=" + tag, "PLAT_INPUT_SCRIPT=" + (run / "script.txt").string(),
      // Without the gallery's own master no master server answers there: hosting is refused and the
      // browser's list is empty, whatever runs on the machine's usual master port.
      "BARROWGUN_MASTER_URL=" + (lobby ? peers.url : std::string("http://127.0.0.1:1/master")),
      "PLAT_INSTANCE_NS=screen-gallery-" + std::to_string(::getpid()) + "-" + tag,
      std::string("PLAT_FRAME_CLOCK=") + kFrameMs};
  const std::vector<std::string> arguments = {fs::absolute(o.program).string(), "--quit-after-frames", "1000000",
                                              "--seed", kSeed, "--frame-time", kFrameMs, "--text-record",
                                              "--resource-list", (run / "resources.txt").string()};
  std::printf("screen_gallery: %s ...\n", tag.c_str());
  std::fflush(stdout);
  const int code = WaitProgram(StartProgram(run.string(), arguments, environment), o.timeoutSeconds);
  bool ok = code == 0;
  if (!ok) std::fprintf(stderr, "screen_gallery: %s: the program ended with %d (see %s)\n", tag.c_str(), code,
                        (run / "log.txt").c_str());

  // Where each picture's texts landed.
  std::string faults;
  i32 faultCount = 0;
  for (const gallery::Screen& screen : tour.screens) {
    TextFitRecord record;
    const std::string text = ReadText(shots / (screen.name + ".texts"));
    if (!ParseTextFitRecord(text, record)) {
      faults += screen.name + ": no record of its texts\n";
      ++faultCount;
      continue;
    }
    for (const std::string& fault : CheckTextFit(record)) {
      faults += screen.name + ": " + fault + "\n";
      ++faultCount;
    }
  }
  std::ofstream(pictures / "text-fit.txt") << faults;
  if (faultCount > 0) {
    std::fprintf(stderr, "screen_gallery: %s: %d texts out of place (%s)\n", tag.c_str(), faultCount,
                 (pictures / "text-fit.txt").c_str());
    ok = false;
  }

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
               "                      [--master SCRIPT] [--size WxH]... [--timeout SECONDS]\n"
               "                      [--strip PNG [--strip-from N] [--strip-every N]]\n", stderr);
    return 2;
  }
  if (!o.strip.empty()) return MakeStrip(o, o.sizes.front().first, o.sizes.front().second) ? 0 : 1;
  bool ok = true;
  for (const auto& size : o.sizes) ok = MakeGallery(o, size.first, size.second) && ok;
  return ok ? 0 : 1;
}
