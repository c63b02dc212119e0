// Shared set-up for the game object's tests: a program folder of its own
// (with a small data.pak built here when a test asks for one), the null
// window backend and a fake clock, and the program-wide state the game
// touches (log, image cache, pak archive, high-score tables) reset around
// every test.
#pragma once

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/landscape_catalogue.h"
#include "engine/base/log_file.h"
#include "engine/resources/resource_factories.h"
#include "engine/resources/resource_loader.h"
#include "game/game_application.h"
#include "game/high_score_table.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "platform/system_info.h"
#include "support/image_builders.h"
#include "support/pak_bytes.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"
#include "support/file_bytes.h"

namespace game_fixture {

using Bytes = std::vector<u8>;

// A 24-bit BMP (rows stored bottom-up, padded to 4 bytes) of rgb(x, y).
inline Bytes Bmp24(int width, int height, const std::function<u32(int, int)>& rgb) {
  testing_support::BmpSpec spec;
  spec.width = width;
  spec.height = height;
  const int stride = (width * 3 + 3) & ~3;
  spec.pixels.assign(static_cast<size_t>(stride * height), 0);
  for (int y = 0; y < height; ++y) {
    u8* row = spec.pixels.data() + static_cast<size_t>((height - 1 - y) * stride);
    for (int x = 0; x < width; ++x) {
      const u32 c = rgb(x, y);
      row[x * 3 + 0] = static_cast<u8>(c);
      row[x * 3 + 1] = static_cast<u8>(c >> 8);
      row[x * 3 + 2] = static_cast<u8>(c >> 16);
    }
  }
  return testing_support::MakeBmp(spec);
}

inline Bytes SolidBmp(int width, int height, u32 rgb) {
  return Bmp24(width, height, [rgb](int, int) { return rgb; });
}

// A font strip: 224 glyphs `glyphWidth` wide and `height - 1` rows high, each
// marked on row 0 by a run of (0, 255, 255), white glyphs on the key colour.
inline Bytes FontStrip(int glyphWidth, int height) {
  const int width = 224 * (glyphWidth + 1);
  return Bmp24(width, height, [glyphWidth](int x, int y) -> u32 {
    const bool inGlyph = x % (glyphWidth + 1) < glyphWidth;
    if (y == 0) return inGlyph ? 0x00FFFFu : 0xFF00FFu;
    return inGlyph ? 0xFFFFFFu : 0xFF00FFu;
  });
}

inline Bytes Jpeg(int width, int height) {
  testing_support::JpegSpec spec;
  spec.width = width;
  spec.height = height;
  return testing_support::MakeJpeg(spec);
}

inline std::string Str(const Bytes& b) { return std::string(b.begin(), b.end()); }

// Every file the start-up and the content initialisation read, for every
// screen width: names to contents. Fonts are all 2-pixel glyphs, 8 rows
// high, except "Arial Black 16 outlined" (10 rows), so a test sees which
// file a slot loaded.
inline std::map<std::string, std::string> FullPakMembers() {
  std::map<std::string, std::string> m;
  const char* fonts[] = {"UPF Silkscreen ReMix 8 outlined", "UPF Silkscreen ReMix 8 white",
                         "UPF Silkscreen ReMix 8 black",    "UPF Silkscreen ReMix 8",
                         "Trebuchet MS 9 bold",             "Trebuchet MS 18",
                         "Verdana 10 bold outlined",        "Arial Black 16 outlined",
                         "Arial 14",                        "Arial 14 outlined",
                         "Microsoft Sans Serif 14",         "Microsoft Sans Serif 18",
                         "BazoukSSK 28 bold outlined",      "BeijingSSK 20",
                         "BeijingSSK 20 outlined"};
  for (const char* f : fonts)
    m[std::string("fonts\\") + f + ".bmp"] = Str(FontStrip(2, std::string(f) == "Arial Black 16 outlined" ? 10 : 8));
  m["panels\\splash.bmp"] = Str(SolidBmp(24, 32, 0x204080));
  m["panels\\title.jpg"] = Str(Jpeg(32, 24));
  m["panels\\title port.jpg"] = Str(Jpeg(24, 32));
  m["panels\\steel.jpg"] = Str(Jpeg(16, 16));
  m["gui\\rocket plume.bmp"] = Str(Bmp24(32, 8, [](int x, int) { return 0x010101u * static_cast<u32>(x * 8); }));
  for (const char* name : {"gui\\notch center.bmp", "gui\\notch left.bmp", "gui\\notch right.bmp",
                           "gui\\notch center decent.bmp", "flares\\04.bmp", "gui\\arrow.bmp", "gui\\target turret.bmp",
                           "gui\\crate parachute.bmp", "gui\\crate.bmp", "gui\\jet.bmp", "weapons\\mine.bmp"})
    m[name] = Str(SolidBmp(6, 5, 0x808080));
  m["gui\\weapons depot.jpg"] = Str(Jpeg(16, 16));
  m["chat death.txt"] = "Ouch\r\nNot again";
  m["chat taunt.txt"] = "Come on\r\nMissed me\r\nToo slow";
  m["chat post fire.txt"] = "Take that";
  // Two weapons without images: the free shell and an organic row, which loads disabled.
  m["weapons.txt"] =
      "WeaponTable\r\n{\r\nname\ttype\tcost\tradius\tdamage\r\n"
      "Shell\tShell\t0\t18\t120\r\nTurnip\tOrganic\t100\t15\t60\r\n}\r\n";
  return m;
}

// FullPakMembers and everything a session and a battle read from it: the
// panel's images, the popup skin, the five tank models in the team grey,
// land.txt with one layer per background, the backgrounds, and the images
// the session preloads.
inline std::map<std::string, std::string> SessionPakMembers() {
  auto m = FullPakMembers();
  for (const char* name : {"gui\\guiFireBig.bmp", "gui\\guiAngleBig.bmp", "gui\\guiTextBg.bmp",
                           "gui\\guiAnglePointerBig.bmp", "gui\\guiSlate.bmp", "gui\\guiButton.bmp",
                           "gui\\move control.bmp", "gui\\angle bg.bmp"})
    m[name] = Str(SolidBmp(8, 6, 0x404040));
  for (const char* name : {"gui\\vesk\\dialog.bmp", "gui\\vesk\\button.bmp", "gui\\vesk\\tt arrow up.bmp",
                           "gui\\vesk\\tt arrow down.bmp"})
    m[name] = Str(SolidBmp(9, 9, 0x606060));
  for (const char* model : {"MA1", "Green", "MSPO", "Barrowgun", "Sentry"}) {
    const std::string base = std::string("tanks\\") + model;
    m[base + " body.bmp"] = Str(SolidBmp(10, 6, 0xC0C0C0));
    m[base + " turret.bmp"] = Str(SolidBmp(6, 2, 0x606060));
    m[base + " wreck.bmp"] = Str(SolidBmp(10, 6, 0x202020));
  }
  std::string land;
  for (i32 i = 0; i < kLandscapeCount; ++i) {
    char name[kBackgroundNameSize];
    BackgroundName(i, name);
    land += std::string(name) + "\r\n{\r\nsoil.bmp\t4\r\n}\r\n";
    m[name] = Str(Jpeg(32, 24));
  }
  m["land.txt"] = land;
  m["land\\soil.bmp"] = Str(SolidBmp(4, 4, 0x806040));
  for (const char* name : {"gui\\smoke.bmp", "gui\\square target.bmp", "bursts\\circle.bmp", "bursts\\delta.bmp",
                           "bursts\\hexagon.bmp", "bursts\\octagon.bmp", "bursts\\pentagon.bmp", "bursts\\ring.bmp",
                           "bursts\\star1.bmp", "bursts\\star2.bmp"})
    m[name] = Str(SolidBmp(4, 4, 0xFFFFFF));
  return m;
}

inline void WriteFile(const std::string& hostPath, const std::string& bytes) {
  std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& hostPath) { return testing_support::ReadFileText(hostPath); }

inline bool Exists(const std::string& hostPath) { return std::ifstream(hostPath).good(); }

// Sleeping under the fake clock: a real Sleep(0) yields and time goes on;
// here it moves the clock a tenth of a millisecond.
inline void FakeSleep(DWORD milliseconds) {
  plat::AdvanceFakeClock(milliseconds ? u64{milliseconds} * 1000000 : 100000);
}

// The frame's wait for input under the fake clock: the time passes and no
// input comes.
inline bool FakeInputWait(DWORD milliseconds) {
  FakeSleep(milliseconds);
  return false;
}

// Puts the program-wide state the game object touches back to a fresh start.
inline void ResetProgramState() {
  g_logFile.SetPath(nullptr);
  g_logFile.SetBuffering(false);
  g_imageCache.ReleaseAll();
  g_imageCache.ForgetFailures();
  g_pakArchive.Close();
  ResourceLoader::EnablePakSource(0);
  ResourceLoader::EnableLooseFileSource(0);
  g_heroScores.Clear();
  g_heroKills.Clear();
  g_screen.Detach();
}

// The game object with the framework's members a test looks at or sets.
class TestGame : public GameApplication {
 public:
  TestGame() { InstallScreens(Parts()); }
  using Application::m_active;
  using Application::m_config;
  using Application::m_errorText;
  using Application::m_gx;
  using Application::m_hwnd;
  using Application::m_oemInfo;
  using Application::m_smartphone;
};

class GameTest : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ResetProgramState();
    plat::OverrideSetting(plat::Setting::ProgramDir, dir.Host().c_str());
    // Plenty of memory unless a test says otherwise.
    MEMORYSTATUS memory{};
    memory.dwAvailPhys = 256u << 20;
    plat::OverrideMemoryStatus(&memory);
    const u64 disk = 1ull << 30, total = 1ull << 31;
    plat::OverrideDiskSpace(&disk, &total);
    HoldLog();
  }
  // The log, log.txt in the program folder, holds its text back as it does
  // from start-up on.
  void HoldLog() {
    const std::wstring logPath = dir.Program("log.txt");
    g_logFile.SetPath(std::string(logPath.begin(), logPath.end()).c_str());
    g_logFile.SetBuffering(true);
  }
  // What reached log.txt and what the log still holds back.
  std::string LogSoFar() const { return ReadFile(dir.Host("log.txt")) + g_logFile.BufferedText(); }
  void TearDown() override {
    ResetProgramState();
    plat::OverrideMemoryStatus(nullptr);
    plat::OverrideDiskSpace(nullptr, nullptr);
    WindowTest::TearDown();
  }

  // data.pak in the program folder from the members given.
  void WritePak(const std::map<std::string, std::string>& members) {
    std::vector<std::pair<std::string, std::string>> list(members.begin(), members.end());
    const Bytes pak = testing_support::SimplePak(list);
    WriteFile(dir.Host("data.pak"), Str(pak));
  }

  // The game laid out on a back buffer of its own, as the orientation hook
  // leaves it, with the data path and the pak source set as start-up sets them.
  void LayOut(TestGame& game, int width, int height) {
    backBuffer.assign(static_cast<size_t>(width * height), 0);
    game.m_config.m_backBuffer = backBuffer.data();
    game.m_config.m_logicalWidth = static_cast<u32>(width);
    game.m_config.m_logicalHeight = static_cast<u32>(height);
    GameApplication::GetProfilePath(game.m_dataPath, "data.pak");
    ResourceLoader::EnablePakSource(1);
    game.m_sleep = FakeSleep;
    game.m_waitForInput = FakeInputWait;
    game.OnOrientationChanged();
  }

  std::string Log() const { return g_logFile.BufferedText(); }

  testing_support::TempDir dir;
  std::vector<u16> backBuffer;
};

}  // namespace game_fixture
