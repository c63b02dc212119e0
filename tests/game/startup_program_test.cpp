// The real program, started headless on a program folder of its own beside
// the built data: it must reach the main menu, quit after the frames asked
// for through its own quit path, and leave its log and settings behind.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/pak_archive.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class ProgramStart : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* from : {BG_DATA_PAK, BG_MUSIC_DIR})
      fs::create_symlink(from, fs::path(dir.Host()) / fs::path(from).filename());
    fs::create_symlink(fs::path(GX_LIBRARY_DIR) / "libgx.so", fs::path(dir.Host()) / "libgx.so");
  }

  // Runs the program on a screen of `size` ("WxH"), by default on SDL's dummy
  // drivers; its exit code.
  int Run(const std::string& arguments, const std::string& size = "640x480",
          const std::string& drivers = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy") {
    const std::string command = "cd '" + dir.Host() + "' && PLAT_PROGRAM_DIR='" + dir.Host() +
                                "' PLAT_HEADLESS=1 " + drivers + " PLAT_SCREEN_SIZE=" + size +
                                " PLAT_INSTANCE_NS=startup-test-" +
                                std::to_string(::getpid()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name() + " '" BARROWGUN_PATH "' " +
                                arguments +
                                " >'" + dir.Host("stdout.txt") + "' 2>'" + dir.Host("stderr.txt") + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string File(const char* name) { return testing_support::ReadFileText(dir.Host(name)); }

  testing_support::TempDir dir;
};

// Every name the start-up acquires from data.pak (a missing one is an error
// the program ends with).
const char* const kStartupNames[] = {
    "panels\\splash.bmp",      "panels\\title.jpg",      "gui\\rocket plume.bmp",    "gui\\notch center.bmp",
    "gui\\notch left.bmp",     "gui\\notch right.bmp",   "gui\\notch center decent.bmp", "flares\\04.bmp",
    "gui\\weapons depot.jpg",  "gui\\arrow.bmp",         "gui\\target turret.bmp",   "gui\\crate parachute.bmp",
    "gui\\crate.bmp",          "gui\\jet.bmp",           "weapons\\mine.bmp",
};

TEST_F(ProgramStart, RunsHeadlessToTheMenuAndQuitsThroughItsExitSave) {
  PakDirectory pak;
  ASSERT_EQ(pak.Read(BG_DATA_PAK), kPakOpened);
  std::string missing;
  for (const char* name : kStartupNames) {
    u32 size = 0, offset = 0;
    i32 index = 0;
    if (!pak.Find(name, &size, &offset, &index)) missing += std::string(" ") + name;
  }
  if (!missing.empty()) GTEST_SKIP() << "the built data.pak does not hold yet:" << missing;

  ASSERT_EQ(Run("--quit-after-frames 8"), 0) << File("stderr.txt");
  const std::string log = File("log.txt");
  for (const char* line : {"Barrowgun v3.0\n", "Framebuffer 640x480\n", "Loaded splash screen ", "Loaded fonts ",
                           "Init total ", "Saved settings "})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n---\n" << log;
  EXPECT_NE(File("stdout.txt").find("ExitInstance\n"), std::string::npos);
  EXPECT_NE(File("stdout.txt").find("DrawFrame resolution "), std::string::npos);
  const std::string settings = File("settings.dat");
  ASSERT_GE(settings.size(), 298u + 146 + 32 + 4 + 4);
  EXPECT_EQ(settings.substr(0, 4), std::string("\x22\0\0\0", 4));
  EXPECT_EQ(static_cast<unsigned char>(settings[109]), 1u) << "one launch";

  // The next start reads what this one saved.
  ASSERT_EQ(Run("--quit-after-frames 3"), 0) << File("stderr.txt");
  EXPECT_NE(File("log.txt").find("Loaded settings "), std::string::npos);
  EXPECT_EQ(static_cast<unsigned char>(File("settings.dat")[109]), 2u);
}

// At every screen size the game supports, the start-up to the main menu
// finds everything it asks for (the fonts of each width among it) and logs
// no failure.
TEST_F(ProgramStart, StartsWithACleanLogAtEverySupportedScreenSize) {
  const char* const kSizes[] = {"240x320", "320x240", "480x640", "640x480", "800x600", "1024x768"};
  for (const char* size : kSizes) {
    SCOPED_TRACE(size);
    ASSERT_EQ(Run("--quit-after-frames 8 --resource-list resources.txt", size), 0) << File("stderr.txt");
    const std::string log = File("log.txt");
    EXPECT_NE(log.find(std::string("Framebuffer ") + size + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Init total "), std::string::npos) << log;
    std::string lower = log;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"fail", "error", "cannot", "not found", "missing"})
      EXPECT_EQ(lower.find(word), std::string::npos) << word << "\n---\n" << log;
    const std::string requests = File("resources.txt");
    EXPECT_NE(requests.find("found\tfonts\\"), std::string::npos) << requests;
    EXPECT_EQ(requests.find("missing\t"), std::string::npos) << requests;
    EXPECT_EQ(File("stderr.txt"), "");
    fs::remove(dir.Host("settings.dat"));
  }
}

// SIGTERM at any time ends the game through the same quit path.
TEST_F(ProgramStart, TerminationSignalQuitsThroughTheExitSave) {
  const std::string command = "cd '" + dir.Host() + "' && PLAT_PROGRAM_DIR='" + dir.Host() +
                              "' PLAT_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy PLAT_INSTANCE_NS=sigterm-" +
                              std::to_string(::getpid()) + " exec '" BARROWGUN_PATH "' >'" + dir.Host("stdout.txt") +
                              "' 2>&1";
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // The log reaches its file once the content is in: the game is running.
  for (int i = 0; i < 600 && File("log.txt").find("Init total") == std::string::npos; ++i) ::usleep(50000);
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
  EXPECT_NE(File("stdout.txt").find("ExitInstance\n"), std::string::npos) << File("stdout.txt");
  EXPECT_NE(File("log.txt").find("Saved settings "), std::string::npos);
  EXPECT_TRUE(fs::exists(dir.Host("settings.dat")));
}

// The program as a process of its own, started straight from here (no shell
// between) on a program folder, headless, its output in stdout.txt and
// stderr.txt there. With `termPending`, SIGTERM is blocked across the start
// (the program unblocks it once it can answer it), so that one sent at once
// is there at the program's first instruction.
pid_t Spawn(const std::string& folder, const std::string& instanceNamespace, std::vector<std::string> arguments,
            bool termPending = false) {
  arguments.insert(arguments.begin(), BARROWGUN_PATH);
  // Blocked before the fork, so the child never has a moment without it.
  sigset_t term, before;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  if (termPending) sigprocmask(SIG_BLOCK, &term, &before);
  const pid_t pid = ::fork();
  if (pid != 0) {
    if (termPending) sigprocmask(SIG_SETMASK, &before, nullptr);
    return pid;
  }
  const int out = ::open((folder + "/stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = ::open((folder + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::chdir(folder.c_str()) != 0) ::_exit(126);
  ::setenv("PLAT_PROGRAM_DIR", folder.c_str(), 1);
  ::setenv("PLAT_HEADLESS", "1", 1);
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::setenv("PLAT_SCREEN_SIZE", "320x240", 1);
  ::setenv("PLAT_INSTANCE_NS", instanceNamespace.c_str(), 1);
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(BARROWGUN_PATH, argv.data());
  ::_exit(127);
}

// Its wait status, or -1 (and the process killed) when it is still running
// after `seconds`.
int WaitFor(pid_t pid, int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    ::usleep(50000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  return -1;
}

// Whether some process holds a single-instance name of the namespace.
bool InstanceNameHeld(const std::string& instanceNamespace) {
  // A file of the kernel's: it has no size to read up to.
  std::ifstream sockets("/proc/net/unix");
  const std::string wanted = "@barrowgun-instance/" + instanceNamespace + "/";
  for (std::string line; std::getline(sockets, line);)
    if (line.find(wanted) != std::string::npos) return true;
  return false;
}

// SIGTERM at any moment of the start, from the program's first instruction
// on, ends it with 0: before it touched its profile without writing
// anything, after that through its quit path (log written, settings saved).
// Never by the signal itself. The signal is blocked across the start, so one
// sent before the program's entry point waits for it rather than meeting
// the sanitizer's set-up (no program code runs before the entry point).
TEST_F(ProgramStart, TerminationAtAnyMomentOfTheStartEndsCleanly) {
  const std::string ns = "early-term-" + std::to_string(::getpid());
  for (int delayMs : {0, 30, 100, 250, 500, 1000}) {
    SCOPED_TRACE(std::to_string(delayMs) + " ms");
    for (const char* file : {"log.txt", "settings.dat", "stdout.txt"}) fs::remove(dir.Host(file));
    const pid_t pid = Spawn(dir.Host(), ns, {"--quit-after-frames", "100000"}, true);
    ASSERT_GT(pid, 0);
    if (delayMs > 0) ::usleep(static_cast<useconds_t>(delayMs) * 1000);
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    const int status = WaitFor(pid, 120);
    ASSERT_NE(status, -1) << "still running two minutes after SIGTERM";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(status), 0) << File("stderr.txt");
    const bool quitPath = File("stdout.txt").find("ExitInstance\n") != std::string::npos;
    EXPECT_EQ(fs::exists(dir.Host("log.txt")), quitPath) << File("stdout.txt");
    if (quitPath) {
      EXPECT_NE(File("log.txt").find("Saved settings "), std::string::npos) << File("log.txt");
    } else {
      EXPECT_FALSE(fs::exists(dir.Host("settings.dat"))) << "nothing written before the profile was read";
    }
  }
}

// Two starts on one profile a moment apart: the first holds the profile from
// its check on, before it reads anything (here it waits for its data file,
// a pipe nobody writes), so the second says so and ends with 0 without
// touching the profile. Another profile runs beside it.
TEST_F(ProgramStart, OneGameRunsPerProfileFromItsFirstCheckOn) {
  const std::string ns = "one-per-profile-" + std::to_string(::getpid());
  fs::remove(dir.Host("data.pak"));
  ASSERT_EQ(::mkfifo(dir.Host("data.pak").c_str(), 0644), 0);
  const pid_t first = Spawn(dir.Host(), ns, {"--quit-after-frames", "3"});
  ASSERT_GT(first, 0);
  bool held = false;
  for (int i = 0; i < 600 && !held; ++i) {
    held = InstanceNameHeld(ns);
    if (!held) ::usleep(50000);
  }
  EXPECT_TRUE(held) << "the first start took no instance name before its data";

  if (held) {
    const pid_t second = Spawn(dir.Host(), ns, {"--quit-after-frames", "3"});
    const int status = WaitFor(second, 60);
    ASSERT_NE(status, -1) << "the second start ran on the same profile";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(File("stdout.txt"), "Barrowgun is already running; asked its window to come forward.\n");
    EXPECT_FALSE(fs::exists(dir.Host("log.txt")));
    EXPECT_FALSE(fs::exists(dir.Host("settings.dat")));

    // Another profile folder is another game.
    const fs::path other = fs::path(dir.Host()) / "other profile";
    fs::create_directory(other);
    for (const char* from : {BG_DATA_PAK, BG_MUSIC_DIR}) fs::create_symlink(from, other / fs::path(from).filename());
    fs::create_symlink(fs::path(GX_LIBRARY_DIR) / "libgx.so", other / "libgx.so");
    const pid_t beside = Spawn(other.string(), ns, {"--quit-after-frames", "3"});
    const int besideStatus = WaitFor(beside, 120);
    ASSERT_TRUE(besideStatus != -1 && WIFEXITED(besideStatus));
    EXPECT_EQ(WEXITSTATUS(besideStatus), 0) << testing_support::ReadFileText((other / "stderr.txt").string());
    EXPECT_NE(testing_support::ReadFileText((other / "log.txt").string()).find("Saved settings "), std::string::npos)
        << testing_support::ReadFileText((other / "stdout.txt").string());
  }
  ::kill(first, SIGKILL);
  ::waitpid(first, nullptr, 0);
}

TEST_F(ProgramStart, WithoutDataFileEndsWithItsMessageAndAFailingExitCode) {
  fs::remove(dir.Host("data.pak"));
  EXPECT_EQ(Run("--quit-after-frames 3"), 1);
  const std::string output = File("stdout.txt") + File("stderr.txt");
  EXPECT_NE(output.find("Data file not found, please re-install."), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(dir.Host("settings.dat"))) << "settings never read are never written";
}

// A machine with no display and no sound output (a server, CI): the game
// runs without a window and without sound instead of stopping, and says so
// once rather than filling the terminal with the sound library's errors.
TEST_F(ProgramStart, WithoutDisplayOrSoundRunsWithoutWindowAndQuitsCleanly) {
  fs::create_directory(dir.Host("runtime"));
  const std::string drivers = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u PULSE_SERVER "
                              "XDG_RUNTIME_DIR='" + dir.Host("runtime") + "'";
  ASSERT_EQ(Run("--quit-after-frames 5", "640x480", drivers), 0) << File("stderr.txt");
  const std::string errors = File("stderr.txt");
  EXPECT_NE(errors.find("no display found; running without a window"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("ALSA"), std::string::npos) << errors;
  EXPECT_NE(File("stdout.txt").find("ExitInstance\n"), std::string::npos);
  EXPECT_NE(File("log.txt").find("Saved settings "), std::string::npos);
}

TEST_F(ProgramStart, RefusesAMalformedCommandLine) { EXPECT_EQ(Run("--quit-after-frames zero"), 2); }

// --seed starts the run's random numbers from the number given instead of
// the clock, as the log says; a malformed seed or frame time is refused.
TEST_F(ProgramStart, AFixedSeedIsTheRunsSeedAndBadRunOptionsAreRefused) {
  ASSERT_EQ(Run("--seed 4321 --frame-time 33 --quit-after-frames 3"), 0) << File("stderr.txt");
  EXPECT_NE(File("log.txt").find("Using seed 4321.\n"), std::string::npos) << File("log.txt");
  for (const char* line : {"--seed", "--seed -1", "--seed 4294967296", "--seed 12x", "--frame-time 0",
                           "--frame-time 501", "--text-record 3"}) {
    EXPECT_EQ(Run(line), 2) << line;
  }
}

TEST_F(ProgramStart, RefusesMalformedNetworkOptions) {
  // Each is refused before the game starts: nothing is written beside it.
  const char* const kLines[] = {
      "--host 0",
      "--host 70000",
      "--host 24400 --computers 5",
      "--host 24400 --battles 0",
      "--host 24400 --update-scale 21",
      "--host 24400 --hitpoints 50",
      "--host 24400 --join 127.0.0.1:24400",  // both at once
      "--join 127.0.0.1",                     // no port
      "--join :24400",                        // no address
      "--join 127.0.0.1:24400 --autoplay 11",
      "--join",                               // no value
  };
  for (const char* line : kLines) {
    EXPECT_EQ(Run(line), 2) << line;
    EXPECT_FALSE(fs::exists(dir.Host("settings.dat"))) << line;
  }
}

}  // namespace
