// What the build made, checked the way the game will read it: every name the
// program can ask for outside the battle is in data.pak or the music folder,
// decodes with the program's own decoders, and has the size its screen needs.
#include <libopenmpt/libopenmpt.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/land_table.h"
#include "battle/weapon_catalogue.h"
#include "content/arsenal/arsenal.h"
#include "content/images/pak_image_reader.h"
#include "content/manifest/resource_manifest.h"
#include "engine/graphics/bitmap_font.h"
#include "engine/graphics/image_codecs.h"
#include "platform/audio/pcm_sound.h"
#include "support/file_bytes.h"

namespace {

using content::ResourceFormat;
using content::ResourceEntry;

const content::PakImageReader& Pak() {
  static const auto* pak = [] {
    auto* p = new content::PakImageReader;
    EXPECT_TRUE(p->Open(BG_DATA_PAK)) << BG_DATA_PAK;
    return p;
  }();
  return *pak;
}

std::vector<uint8_t> ReadMusic(std::string_view name) {
  return testing_support::ReadFileBytes(std::string(BG_MUSIC_DIR) + "/" + std::string(content::LeafName(name)));
}

TEST(BuiltContent, EveryPakEntryIsThereAndDecodesAtItsSize) {
  for (const ResourceEntry& entry : content::ResourceManifest()) {
    if (entry.place != content::ResourcePlace::DataPak) continue;
    const std::string name(entry.name);
    SCOPED_TRACE(name);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(Pak().Member(name, bytes)) << "not in data.pak";
    switch (entry.format) {
      case ResourceFormat::Bmp:
      case ResourceFormat::Jpeg: {
        Surface image;
        ASSERT_EQ(Pak().Image(name, image), 0) << "the game's decoder refuses it";
        if (entry.width) {
          EXPECT_EQ(image.width, entry.width);
          EXPECT_EQ(image.height, entry.height);
        }
        if (name.starts_with("fonts\\")) {
          BitmapFont font;
          font.TakeOver(image);
          ASSERT_TRUE(font.LoadGlyphTable());
          font.SetCharSpacing(1);
          EXPECT_GT(font.GetTextWidth("Barrowgun"), 0);
        }
        break;
      }
      case ResourceFormat::Wave: {
        plat::PcmSound sound;
        ASSERT_TRUE(plat::DecodeWav(bytes.data(), bytes.size(), &sound)) << "the game's decoder refuses it";
        EXPECT_EQ(sound.channels, 1);
        EXPECT_EQ(sound.rate, 22050);
        EXPECT_GT(sound.Frames(), 100u);
        // The samples are loaded as unsigned 8-bit mono: the format chunk
        // must say plain PCM, one channel, 8 bits.
        ASSERT_GE(bytes.size(), 44u);
        EXPECT_EQ(bytes[20] | bytes[21] << 8, 1) << "PCM";
        EXPECT_EQ(bytes[22] | bytes[23] << 8, 1) << "channels";
        EXPECT_EQ(bytes[34] | bytes[35] << 8, 8) << "bits per sample";
        break;
      }
      case ResourceFormat::Text: {
        // The game splits its texts at CR LF: every line ends so, with no
        // bare CR or LF anywhere; in a chat list every line is one remark,
        // so none may be empty.
        const std::string text(bytes.begin(), bytes.end());
        EXPECT_TRUE(text.ends_with("\r\n"));
        for (size_t i = 0; i < text.size(); ++i) {
          if (text[i] == '\n') {
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "a bare LF at " << i;
          }
          if (text[i] == '\r') {
            EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "a bare CR at " << i;
          }
        }
        if (content::LeafName(name).starts_with("chat ")) {
          EXPECT_FALSE(text.starts_with("\r\n")) << "an empty remark";
          EXPECT_EQ(text.find("\r\n\r\n"), std::string::npos) << "an empty remark";
        }
        break;
      }
      default:
        ADD_FAILURE() << "music does not belong in data.pak";
    }
  }
}

TEST(BuiltContent, ImagesDrawnWithAKeyShowIt) {
  // Whoever made them: transparent parts are exactly the key the game skips
  // (0xF81F, or black for the popup skins and the added-on art), and keyed
  // edges do not bleed pink.
  for (const ResourceEntry& entry : content::ResourceManifest()) {
    if (entry.place != content::ResourcePlace::DataPak || entry.key == content::ImageKey::None ||
        content::MakerOf(entry) == content::ResourceMaker::FontStrips)
      continue;
    SCOPED_TRACE(std::string(entry.name));
    Surface image;
    ASSERT_EQ(Pak().Image(std::string(entry.name), image), 0);
    const u16 key = entry.key == content::ImageKey::Keyed ? ColorKey : 0;
    int clear = 0, fringe = 0;
    for (int i = 0; i < image.width * image.height; ++i) {
      const u16 v = image.pixels[i];
      clear += v == key;
      fringe += key == ColorKey && v != ColorKey && Red565(v) >= 24 && Blue565(v) >= 24 && Green565(v) <= 12;
    }
    EXPECT_GT(clear, 0);
    EXPECT_LT(clear, image.width * image.height);
    EXPECT_EQ(fringe, 0);
  }
}

TEST(BuiltContent, TheArsenalLoadsFromThePakWithEveryImageAndSoundItNames) {
  // As the game starts: weapons.txt from data.pak into the catalogue, then
  // every image slot acquired, then the icons and sounds the battle asks for.
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(Pak().Member("weapons.txt", bytes));
  std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text, content::WeaponsText());
  WeaponCatalogue catalogue;
  ASSERT_EQ(catalogue.LoadWeaponText(text.data(), {}), kWeaponsLoaded);
  ASSERT_GT(catalogue.Count(), 0);
  std::vector<std::unique_ptr<Surface>> images;
  const bool loaded = catalogue.LoadWeaponImages([&](const char* path, Surface** image) {
    images.push_back(std::make_unique<Surface>());
    const bool decoded = Pak().Image(path, *images.back()) == 0;
    EXPECT_TRUE(decoded) << path;
    *image = images.back().get();
    return decoded;
  });
  EXPECT_TRUE(loaded);
  for (i32 i = 0; i < catalogue.Count(); ++i) {
    const WeaponDef& w = *catalogue.m_weapons.m_data[i];
    SCOPED_TRACE(w.name.CStr());
    String icon;
    ASSERT_TRUE(MakeWeaponIconPath(w.name, 12, icon));
    Surface image;
    ASSERT_EQ(Pak().Image(icon.CStr(), image), 0) << icon.CStr();
    EXPECT_EQ(image.width, 12);
    EXPECT_EQ(image.height, 12);
    for (const String* sound : {&w.soundFire, &w.soundHit}) {
      std::vector<uint8_t> wave;
      if (sound->Length() > 0) {
        EXPECT_TRUE(Pak().Member(std::string("sound\\") + sound->CStr(), wave)) << sound->CStr();
      }
    }
  }
}

TEST(BuiltContent, EveryMusicFileLiesBesideTheProgramAndPlays) {
  for (const ResourceEntry& entry : content::ResourceManifest()) {
    if (entry.place != content::ResourcePlace::MusicFolder) continue;
    SCOPED_TRACE(std::string(entry.name));
    const std::vector<uint8_t> bytes = ReadMusic(entry.name);
    ASSERT_FALSE(bytes.empty()) << "not in " << BG_MUSIC_DIR;
    std::vector<uint8_t> inPak;
    EXPECT_FALSE(Pak().Member(std::string(entry.name), inPak)) << "music is opened from the folder, never data.pak";
    if (entry.format == ResourceFormat::Mp3Stream) {
      plat::PcmSound sound;
      ASSERT_TRUE(plat::DecodeMp3(bytes.data(), bytes.size(), &sound)) << "the game's decoder refuses it";
      EXPECT_GE(static_cast<double>(sound.Frames()) / sound.rate, 60.0);
    } else {
      openmpt_module* player = openmpt_module_create_from_memory2(bytes.data(), bytes.size(), nullptr, nullptr, nullptr,
                                                                  nullptr, nullptr, nullptr, nullptr);
      ASSERT_NE(player, nullptr);
      EXPECT_GE(openmpt_module_get_duration_seconds(player), 60.0);
      openmpt_module_destroy(player);
    }
  }
}

TEST(BuiltContent, TheMusicFolderAndThePakHoldNothingUnlisted) {
  // A stray file in the music folder would never be played; in data.pak only
  // the battle's own content may come on top of the manifest.
  for (const auto& entry : std::filesystem::directory_iterator(BG_MUSIC_DIR)) {
    const std::string name = "music\\" + entry.path().filename().string();
    EXPECT_NE(content::FindResource(name), nullptr) << name;
  }
  for (i32 i = 0; i < Pak().Directory().Count(); ++i) {
    const std::string name = Pak().Directory().Entry(i).name.CStr();
    const bool ours = content::FindResource(name) != nullptr;
    const bool battle = name == "weapons.txt" || name == "land.txt" || name.starts_with("bg\\") || name.starts_with("land\\") ||
                        name.starts_with("tanks\\") || name.starts_with("weapons\\") || name.starts_with("icons\\") ||
                        name.starts_with("bursts\\") || name.starts_with("flares\\") || name.starts_with("effects\\");
    EXPECT_TRUE(ours || battle) << name;
  }
}

// The stage build reads land.txt from data.pak, finds each background's
// section, and acquires "land\" + every layer's texture: all of it must be
// there, decode, and each background must look like no other.
TEST(BuiltContent, TheLandTableNamesOnlyWhatThePakHoldsAndEveryStageIsItsOwn) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(Pak().Member("land.txt", bytes));
  std::string text(bytes.begin(), bytes.end());
  std::vector<std::array<float, 3>> means;
  for (int i = 0; i < 25; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "bg\\%02d.jpg", i);
    SCOPED_TRACE(name);
    GrowArray<LandRow> rows;
    ASSERT_EQ(ReadLandSection(text.data(), name, rows), 1);
    int layers = 0;
    for (i32 r = 0; r < rows.m_count; ++r) {
      if (rows.m_data[r].kind != LandRowLayer) continue;
      ++layers;
      Surface texture;
      EXPECT_EQ(Pak().Image("land\\" + std::string(rows.m_data[r].texture.CStr()), texture), 0) << rows.m_data[r].texture.CStr();
      EXPECT_GT(texture.width, 0);
    }
    EXPECT_GE(layers, 1);
    Surface picture;
    ASSERT_EQ(Pak().Image(name, picture), 0);
    std::array<float, 3> mean{};
    const int n = picture.width * picture.height;
    for (int p = 0; p < n; ++p) {
      const u16 v = picture.pixels[p];
      mean[0] += static_cast<float>(Red565(v)) / 31.0f / static_cast<float>(n);
      mean[1] += static_cast<float>(Green565(v)) / 63.0f / static_cast<float>(n);
      mean[2] += static_cast<float>(Blue565(v)) / 31.0f / static_cast<float>(n);
    }
    for (size_t j = 0; j < means.size(); ++j) {
      const float d = std::abs(means[j][0] - mean[0]) + std::abs(means[j][1] - mean[1]) + std::abs(means[j][2] - mean[2]);
      EXPECT_GT(d, 0.02f) << "looks like background " << j;
    }
    means.push_back(mean);
  }
}

}  // namespace
