// The real program plays a battle from input alone: started headless into a
// quick battle, it is driven by an input script (taps on the control panel,
// held keys, FIRE) through SDL's own event queue, and the frames the script
// asks for are saved. Run at two screen sizes; the pictures stay in the
// build folder (smoke-shots/) for a person to look at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "engine/graphics/image_codecs.h"
#include "engine/graphics/pixel_memory.h"
#include "screens/battle_panel_layout.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
  i32 width = 0;
  i32 height = 0;
  std::vector<u16> pixels;
  u16 At(i32 x, i32 y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Picture ReadBmp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<u8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Picture p;
  u16* pixels = nullptr;
  if (bytes.empty() || FAILED(DecodeBmp(bytes.data(), static_cast<u32>(bytes.size()), &pixels, &p.width, &p.height)))
    return Picture{};
  p.pixels.assign(pixels, pixels + static_cast<size_t>(p.width) * p.height);
  FreePixels(pixels);
  return p;
}

std::string Centre(const Rect& r) {
  return std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
}

class ProgramSmoke : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void SetUp() override {
    for (const char* from : {BG_DATA_PAK, BG_MUSIC_DIR})
      fs::create_symlink(from, fs::path(dir.Host()) / fs::path(from).filename());
    fs::create_symlink(fs::path(GX_LIBRARY_DIR) / "libgx.so", fs::path(dir.Host()) / "libgx.so");
  }

  int Run(int width, int height, const std::string& script) {
    std::ofstream(dir.Host("script.txt")) << script;
    const std::string command = "cd '" + dir.Host() + "' && PLAT_PROGRAM_DIR='" + dir.Host() +
                                "' PLAT_HEADLESS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy PLAT_SCREEN_SIZE=" +
                                std::to_string(width) + "x" + std::to_string(height) + " PLAT_INPUT_SCRIPT='" +
                                dir.Host("script.txt") + "' PLAT_INSTANCE_NS=smoke-test-" + std::to_string(::getpid()) +
                                " '" BARROWGUN_PATH "' --quick-battle --seed 3 --quit-after-frames 20000 >'" +
                                dir.Host("stdout.txt") + "' 2>'" + dir.Host("stderr.txt") + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  testing_support::TempDir dir;
};

TEST_P(ProgramSmoke, PlaysABattleFromInputAlone) {
  const fs::path shots = BG_SMOKE_SHOT_DIR;
  fs::create_directories(shots);
  const int w = GetParam().first, h = GetParam().second;
  const std::string tag = std::to_string(w) + "x" + std::to_string(h);
  const i32 band = BattlePanelHeight(w);
  const BattlePanelLayout l = LayoutBattlePanel(w, h, band, w >= 480, false);
  const std::string barPoint =
      std::to_string(l.sliderBar.left + 10) + " " + std::to_string(l.sliderBar.top + 12);
  auto shot = [&](const std::string& name) { return "shot " + dir.Host(name) + ".bmp\n"; };
  // The countdown after FIRE runs at the battle's speed in real time and is
  // over within a few seconds, and a busy machine draws fewer frames of it
  // (each frame moves it one step at most), so it is sampled every tenth
  // of a second rather than at one moment.
  constexpr int kCountdownSamples = 20;
  std::string countdownSamples;
  for (int i = 0; i < kCountdownSamples; ++i)
    countdownSamples += "wait 100\n" + shot("countdown " + std::to_string(i));
  // The seed gives the person the first turn at both sizes, so the panel
  // answers after the battle's start, with no computer's turn (however
  // long its shot) before it; after the shot, ten seconds of play bring
  // the person's turn back (the computer's own turn takes a few). Counted
  // on the clock, as frames come no faster than the display shows them and
  // a person's turn left alone draws three a second; then a few frames, so
  // the program has drawn through those seconds however busy the machine.
  const std::string play = "wait 10000\nframes 10\n";
  const std::string script = "frames 5\n" + play + shot("battle") +
                             "tap " + Centre(l.powerCell) + "\n" + shot("slider") +
                             "press " + barPoint + "\nrelease " + barPoint + "\n" +  // power from the bar
                             "tap " + Centre(l.anglePart) + "\n" + shot("dial") +
                             "tap " + Centre(l.weaponCell) + "\n" + shot("weapons") +
                             "tap " + Centre(l.weaponCell) + "\n" +  // closed again
                             "repeat Up 20\nrepeat Left 10\n" +      // held keys
                             "tap " + Centre(l.fireOutline) + "\n" + countdownSamples +
                             play + shot("next turn") + "quit\n";
  ASSERT_EQ(Run(w, h, script), 0) << std::ifstream(dir.Host("stderr.txt")).rdbuf();

  std::vector<Picture> pictures;
  for (const char* name : {"battle", "slider", "dial", "weapons", "next turn"}) {
    pictures.push_back(ReadBmp(dir.Host(name) + ".bmp"));
    ASSERT_EQ(pictures.back().width, w) << name;
    ASSERT_EQ(pictures.back().height, h) << name;
    fs::copy_file(dir.Host(name) + ".bmp", shots / (tag + " " + name + ".bmp"), fs::copy_options::overwrite_existing);
  }
  // The tap on the power cell opened the slider over the land.
  const Picture& battle = pictures[0];
  const Picture& slider = pictures[1];
  i32 changed = 0;
  for (i32 y = l.slider.top; y < l.slider.bottom; ++y)
    for (i32 x = l.slider.left; x < l.slider.right; ++x) changed += battle.At(x, y) != slider.At(x, y);
  EXPECT_GT(changed, 80 * 80 / 2);
  // FIRE started the countdown: its line runs green under the lights.
  EXPECT_NE(battle.At(l.countdownX, l.countdownY), 0x07E0);
  int firstGreen = -1;
  for (int i = 0; i < kCountdownSamples && firstGreen < 0; ++i) {
    const std::string name = "countdown " + std::to_string(i);
    const Picture sample = ReadBmp(dir.Host(name) + ".bmp");
    ASSERT_EQ(sample.width, w) << name;
    if (sample.At(l.countdownX, l.countdownY) == 0x07E0) firstGreen = i;
  }
  ASSERT_GE(firstGreen, 0) << "no countdown in the two seconds after FIRE";
  fs::copy_file(dir.Host("countdown " + std::to_string(firstGreen)) + ".bmp", shots / (tag + " countdown.bmp"),
                fs::copy_options::overwrite_existing);
}

// Each size a test of its own, so the two runs can go side by side.
INSTANTIATE_TEST_SUITE_P(ScreenSizes, ProgramSmoke, ::testing::Values(std::pair{320, 240}, std::pair{640, 480}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
