// The screen gallery, run at one small size on the real program and data:
// every screen of the tour is a picture of the screen's size with something
// on it, no two alike (a tour that lost its way shows one screen twice), a
// second run makes the same pictures byte for byte, and
// every data name the program asked for on the way was found and is one the
// build makes (the resource manifest). TextFit runs it at the handheld
// sizes with the lobby's master server and host: every text of every
// picture stays on the screen and in its box, and no two overlap.
#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/manifest/resource_manifest.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

// Decoded by libpng, independently of the writer that made it.
bool ReadPng(const fs::path& path, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  return true;
}

class ScreenGallery : public ::testing::Test {
 protected:
  // One run of the gallery for every test here: it plays the whole tour.
  static void SetUpTestSuite() {
    s_out = new testing_support::TempDir;
    const std::string command = std::string("'" SCREEN_GALLERY_PATH "' --program '" BARROWGUN_PATH "' --data '" BG_DATA_PAK
                                            "' --music '" BG_MUSIC_DIR "' --gx '" GX_LIBRARY_DIR "' --out '") +
                                s_out->Host() + "' --size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                                " >'" + s_out->Host("gallery.txt") + "' 2>&1";
    const int status = std::system(command.c_str());
    s_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static void TearDownTestSuite() {
    delete s_out;
    s_out = nullptr;
  }

  static fs::path Pictures() { return fs::path(s_out->Host()) / (std::to_string(kWidth) + "x" + std::to_string(kHeight)); }
  static fs::path Run() { return fs::path(s_out->Host()) / "runs" / (std::to_string(kWidth) + "x" + std::to_string(kHeight)); }
  // What the gallery said, and the texts it found out of place.
  static std::string Output() {
    std::ifstream in(s_out->Host("gallery.txt"));
    std::ifstream fit(Pictures() / "text-fit.txt");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()) +
           std::string((std::istreambuf_iterator<char>(fit)), std::istreambuf_iterator<char>());
  }

  static testing_support::TempDir* s_out;
  static int s_exitCode;
};

testing_support::TempDir* ScreenGallery::s_out = nullptr;
int ScreenGallery::s_exitCode = -1;

const char* const kScreens[] = {
      "splash",           "main-menu",        "menu-play",          "battle-heroes",   "about-1",
      "about-2",          "about-3",          "menu-settings",      "menu-economy",    "menu-tank",
      "menu-gameplay",    "menu-audio",       "menu-game-content",  "menu-graphics",   "menu-more-graphics",
      "customize-controls", "player-settings", "define-weapons",    "define-landscapes", "menu-network",
      "menu-host",        "server-browser",   "munitions-deployment", "loading",          "battle",          "power-slider",
      "angle-dial",       "panel-weapon-list", "weapons-depot",     "game-menu",       "quit-game",
      "results",
};

// Every screen of the list (and the `extra` ones) is a picture of the size
// with something on it, no two alike, and no other picture was made.
void ExpectEveryScreenOnce(const fs::path& folder, int width, int height, const std::vector<std::string>& extra) {
  std::vector<std::string> screens(std::begin(kScreens), std::end(kScreens));
  screens.insert(screens.end(), extra.begin(), extra.end());
  std::map<std::vector<unsigned char>, std::string> seen;
  for (const std::string& screen : screens) {
    SCOPED_TRACE(screen);
    Picture picture;
    ASSERT_TRUE(ReadPng(folder / (screen + ".png"), picture));
    EXPECT_EQ(picture.width, width);
    EXPECT_EQ(picture.height, height);
    std::set<unsigned> colours;
    for (size_t i = 0; i + 2 < picture.rgb.size() && colours.size() < 2; i += 3)
      colours.insert(picture.rgb[i] << 16 | picture.rgb[i + 1] << 8 | picture.rgb[i + 2]);
    EXPECT_GE(colours.size(), 2u) << "one flat colour";
    const auto [at, added] = seen.emplace(picture.rgb, screen);
    EXPECT_TRUE(added) << "the same picture as " << at->second;
  }
  size_t pictures = 0;
  for (const auto& entry : fs::directory_iterator(folder)) pictures += entry.path().extension() == ".png";
  EXPECT_EQ(pictures, screens.size()) << "a screen of the tour is missing from the list above";
}

TEST_F(ScreenGallery, EveryScreenIsAPictureOfTheScreenWithSomethingOnItAndNoTwoAlike) {
  ASSERT_EQ(s_exitCode, 0) << Output();
  ExpectEveryScreenOnce(Pictures(), kWidth, kHeight, {});
  Picture contact;
  ASSERT_TRUE(ReadPng(fs::path(s_out->Host()) / ("contact-" + std::to_string(kWidth) + "x" + std::to_string(kHeight) + ".png"),
                      contact));
  EXPECT_GT(contact.width, kWidth);
  EXPECT_GT(contact.height, kHeight);
}

// The gallery's pictures repeat byte for byte: a second run of the tour
// makes the same files. What the program draws by the clock (cursors,
// waving flags, crates) or by the time a frame took comes from the frame
// clock and the fixed frame time the gallery gives it, so a picture that
// differs shows something drawn from a clock or a number nobody seeded.
TEST_F(ScreenGallery, ASecondRunMakesTheSamePicturesByteForByte) {
  ASSERT_EQ(s_exitCode, 0) << Output();
  testing_support::TempDir again;
  const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
  const std::string command = std::string("'" SCREEN_GALLERY_PATH "' --program '" BARROWGUN_PATH "' --data '" BG_DATA_PAK
                                          "' --music '" BG_MUSIC_DIR "' --gx '" GX_LIBRARY_DIR "' --out '") +
                              again.Host() + "' --size " + size + " >'" + again.Host("gallery.txt") + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << std::ifstream(again.Host("gallery.txt")).rdbuf();
  const auto read = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  size_t compared = 0;
  for (const auto& entry : fs::directory_iterator(Pictures())) {
    if (entry.path().extension() != ".png") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::string first = read(entry.path());
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(first == read(fs::path(again.Host()) / size / entry.path().filename())) << "the picture differs";
    ++compared;
  }
  EXPECT_EQ(compared, std::size(kScreens));
}

// Every name the running game asked for while the tour visited every screen
// (the program's own record, --resource-list) was found, and is in the list
// of what the build makes; the built data holding every listed name is the
// content tests' part.
TEST_F(ScreenGallery, EveryDataNameTheGameAskedForIsBuiltAndListed) {
  ASSERT_EQ(s_exitCode, 0) << Output();
  std::ifstream list(Run() / "resources.txt");
  ASSERT_TRUE(list) << "no resources.txt";
  std::set<std::string> asked;
  std::string line;
  while (std::getline(list, line)) {
    const size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const std::string outcome = line.substr(0, tab), name = line.substr(tab + 1);
    SCOPED_TRACE(name);
    EXPECT_EQ(outcome, "found");
    EXPECT_NE(content::FindResource(name), nullptr) << "not in the resource manifest";
    asked.insert(name);
  }
  // The record covers every kind of data the tour reads: a sample of each.
  for (const char* name : {"panels\\title.jpg", "panels\\steel.jpg", "fonts\\Arial 14.bmp", "weapons.txt", "land.txt",
                           "about.txt", "sound\\click.wav", "gui\\weapons depot.jpg", "gui\\marw.bmp", "bg\\00.jpg",
                           "icons\\12x12\\shell.bmp"})
    EXPECT_EQ(asked.count(name), 1u) << name << " was never asked for";
  bool music = false;
  for (const std::string& name : asked) music = music || name.starts_with("music\\");
  EXPECT_TRUE(music) << "no music was opened";
  // And the run's log has no failure to acquire anything.
  std::ifstream log(Run() / "log.txt");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("Failed to acquire resource"), std::string::npos) << text;
}

// The handheld sizes, each its own gallery run beside a master server and a
// host (the tour joins it and shows the lobby), each size a test of its own
// so that the two runs can go side by side.
class TextFit : public ::testing::TestWithParam<const char*> {
 protected:
  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  testing_support::TempDir out;
};

TEST_P(TextFit, EveryScreenKeepsItsTextsInPlace) {
  const std::string size = GetParam();
  const std::string command =
      std::string("'" SCREEN_GALLERY_PATH "' --program '" BARROWGUN_PATH "' --data '" BG_DATA_PAK "' --music '" BG_MUSIC_DIR
                  "' --gx '" GX_LIBRARY_DIR "' --master '" MASTER_SERVER_SCRIPT "' --out '") +
      out.Host() + "' --size " + size + " >'" + out.Host("gallery.txt") + "' 2>&1";
  const int status = std::system(command.c_str());
  const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const fs::path pictures = fs::path(out.Host()) / size;
  const fs::path shots = fs::path(out.Host()) / "runs" / size / "shots";
  // Every text stays on the screen, in its box, clear of the others.
  EXPECT_EQ(Read(pictures / "text-fit.txt"), "") << "texts out of place";
  EXPECT_EQ(exitCode, 0) << Read(out.Host("gallery.txt"));
  // The tour reached every screen, the lobby among them.
  int width = 0, height = 0;
  ASSERT_EQ(std::sscanf(size.c_str(), "%dx%d", &width, &height), 2);
  ExpectEveryScreenOnce(pictures, width, height, {"lobby"});
  // The lobby shows both players, the host's computer and this one, and
  // the results are on screen in their picture.
  const std::string lobby = Read(shots / "lobby.texts");
  EXPECT_NE(lobby.find("Players: "), std::string::npos) << lobby;
  EXPECT_NE(lobby.find(", "), std::string::npos) << lobby;
  const std::string results = Read(shots / "results.texts");
  EXPECT_NE(results.find("Click anywhere to continue."), std::string::npos) << results;
}

INSTANTIATE_TEST_SUITE_P(HandheldSizes, TextFit, ::testing::Values("176x220", "240x320"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
