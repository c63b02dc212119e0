/*
 * Checks the static resource manifest against the rules the rest of the program relies on. These
 * are each entry's name, format, place, image size and key colour, plus exact-name lookup through
 * FindResource, classification by MakerOf and splitting by LeafName. Most tests walk
 * ResourceManifest() entry by entry. The others look up named entries and compare fields, so an
 * entry added with a wrong extension, size, place or key fails here. No test keeps state, so they
 * can run in any order.
 */
#include "content/manifest/resource_manifest.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

using content::FindResource;
using content::ImageKey;
using content::ResourceFormat;
using content::ResourceManifest;
using content::ResourcePlace;
using content::ResourceEntry;

// Gives the extension that names of each format must end with. The empty string returned past the
// switch is one that any name ends with.
std::string_view ExtensionOf(ResourceFormat format) {
  switch (format) {
    case ResourceFormat::Bmp: return ".bmp";
    case ResourceFormat::Jpeg: return ".jpg";
    case ResourceFormat::Wave: return ".wav";
    case ResourceFormat::Text: return ".txt";
    case ResourceFormat::ItModule: return ".it";
    case ResourceFormat::Mp3Stream: return ".mp3";
  }
  return "";
}

// Each entry is checked once per rule, so one bad entry can produce several failures, all tagged
// with its name by SCOPED_TRACE.
TEST(ResourceManifest, NamesAreUniqueStorableAndSpelledLikeTheirFormat) {
  std::set<std::string_view> seen;
  for (const ResourceEntry& entry : ResourceManifest()) {
    SCOPED_TRACE(std::string(entry.name));
    // insert's second member is false when the name is already in the set, which is how a
    // duplicate shows up.
    EXPECT_TRUE(seen.insert(entry.name).second) << "listed twice";
    EXPECT_TRUE(entry.name.ends_with(ExtensionOf(entry.format)));
    // Pak names keep backslashes, never start with one, and must be storable
    // in the pak directory (no 0x00 or 0xFF byte, at most 259 bytes).
    EXPECT_EQ(entry.name.find('/'), std::string_view::npos);
    EXPECT_NE(entry.name.front(), '\\');
    EXPECT_LE(entry.name.size(), 259u);
    // Comparing as unsigned char makes the 0xFF check hold whether plain char is signed or not.
    for (char c : entry.name) {
      EXPECT_NE(static_cast<unsigned char>(c), 0x00);
      EXPECT_NE(static_cast<unsigned char>(c), 0xFF);
    }
    // Placement and prefix are tied both ways. IT modules and MP3 streams must sit in the music
    // folder and be named under "music\\". Every other format must be in the data pak and must not
    // use that prefix.
    const bool music = entry.format == ResourceFormat::ItModule || entry.format == ResourceFormat::Mp3Stream;
    EXPECT_EQ(entry.place, music ? ResourcePlace::MusicFolder : ResourcePlace::DataPak);
    EXPECT_EQ(entry.name.starts_with("music\\"), music);
  }
}

// Width, height and key belong to images only; any other format must leave them at zero and
// ImageKey::None.
TEST(ResourceManifest, ImagesCarryTheirSizeAndNothingElseDoes) {
  for (const ResourceEntry& entry : ResourceManifest()) {
    SCOPED_TRACE(std::string(entry.name));
    const bool image = entry.format == ResourceFormat::Bmp || entry.format == ResourceFormat::Jpeg;
    if (!image) {
      EXPECT_EQ(entry.width, 0);
      EXPECT_EQ(entry.height, 0);
      EXPECT_EQ(entry.key, ImageKey::None);
    } else if (!entry.name.starts_with("fonts\\")) {
      EXPECT_GT(entry.width, 0);
      EXPECT_GT(entry.height, 0);
    }
    // Lossy JPEG pixels cannot be relied on to match a key colour exactly, so every JPEG entry
    // must be unkeyed.
    if (entry.format == ResourceFormat::Jpeg) {
      EXPECT_EQ(entry.key, ImageKey::None) << "JPEG cannot hold an exact key colour";
    }
  }
}

// Each name is looked up with "sound\\" prefixed. Because FindResource matches exact spelling and
// case, a manifest name differing only in case, such as "Missle.wav", would fail here.
TEST(ResourceManifest, HoldsEverySoundTheBattlePreloads) {
  const char* preload[] = {
      "Artillery1.wav", "Artillery2.wav", "Artillery3.wav", "Artillery4.wav", "battle lost.wav", "battle won.wav",
      "bomb deep.wav", "bomb.wav", "cannon.wav", "click.wav", "cow.wav", "crash.wav", "fire.wav", "fire2.wav",
      "hit earth.wav", "hit high.wav", "hit short.wav", "hit.wav", "jet.wav", "laserbu.wav", "lasersh.wav",
      "machinegun.wav", "Mechanismus1.wav", "Mechanismus2.wav", "Mechanismus4.wav", "missle.wav", "Pacdot2.wav",
      "Panel1.wav", "Panel3.wav", "pig.wav", "Pipe1.wav", "rail.wav", "Rifling3.wav", "RobotLimb2.wav",
      "RobotLimb5.wav", "RocketLong.wav", "RocketShort.wav", "Slapthunder1.wav", "Slapthunder2.wav", "Smartbomb.wav",
      "splat.wav", "tank explode.wav", "tank moving.wav", "typing.wav", "Whitelaser3.wav"};
  for (const char* name : preload) {
    const ResourceEntry* entry = FindResource(std::string("sound\\") + name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->format, ResourceFormat::Wave);
  }
}

// Each small cell is pinned at 80 x 16, so its big counterpart must be exactly 160 x 32.
TEST(ResourceManifest, DoubleSizePanelCellsAreTwiceTheirSmallOnes) {
  const char* pairs[][2] = {{"gui\\guiTextBg.bmp", "gui\\guiTextBgBig.bmp"},
                            {"gui\\guiSlate.bmp", "gui\\guiSlateBig.bmp"},
                            {"gui\\guiButton.bmp", "gui\\guiButtonBig.bmp"},
                            {"gui\\angle bg.bmp", "gui\\angle bgBig.bmp"}};
  for (const auto& pair : pairs) {
    const ResourceEntry* small = FindResource(pair[0]);
    const ResourceEntry* big = FindResource(pair[1]);
    ASSERT_NE(small, nullptr) << pair[0];
    ASSERT_NE(big, nullptr) << pair[1];
    EXPECT_EQ(small->width, 80) << pair[0];
    EXPECT_EQ(small->height, 16) << pair[0];
    EXPECT_EQ(big->width, 2 * small->width) << pair[1];
    EXPECT_EQ(big->height, 2 * small->height) << pair[1];
  }
}

// Both sheets are cut into a 3 x 3 grid, so each side must divide by 3. A width of at least 3
// keeps each tile at least one pixel wide. For example, a 48-pixel-wide sheet gives 16-pixel
// tiles.
TEST(ResourceManifest, PopupSkinSheetsSplitIntoThreeByThreeTiles) {
  for (const char* name : {"gui\\vesk\\dialog.bmp", "gui\\vesk\\button.bmp"}) {
    const ResourceEntry* entry = FindResource(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->width % 3, 0) << name;
    EXPECT_EQ(entry->height % 3, 0) << name;
    EXPECT_GE(entry->width, 3) << name;
    EXPECT_EQ(entry->key, ImageKey::Black) << name;
  }
  // No null check is needed here: the ASSERT in the loop above already ended the test if the
  // dialog sheet was missing.
  const ResourceEntry* dialog = FindResource("gui\\vesk\\dialog.bmp");
  for (const char* tail : {"gui\\vesk\\tt arrow up.bmp", "gui\\vesk\\tt arrow down.bmp"}) {
    const ResourceEntry* entry = FindResource(tail);
    ASSERT_NE(entry, nullptr) << tail;
    // With the 48-pixel example, each tail must be exactly 16 pixels wide.
    EXPECT_EQ(entry->width, dialog->width / 3) << "a tail replaces one centre tile: " << tail;
  }
}

TEST(ResourceManifest, DepotButtonFrameFitsTheSmallestDepotButton) {
  // The depot cuts its button frame around a 16 x 16 centre tile, so what is
  // left on each side is a corner. Buttons of the half-size depot are one
  // line of the smallest fonts high (12 pixels): two corners must fit.
  const ResourceEntry* entry = FindResource("gui\\barrow\\button.bmp");
  ASSERT_NE(entry, nullptr);
  for (int side : {entry->width, entry->height}) {
    // Integer division hides an odd excess. A side of 17 gives corner 0, and 16 + 0 ≠ 17, so the
    // check below fails. A side of 28 gives corner 6 and passes, because 2 × 6 = 12 still fits one
    // font line.
    const int corner = (side - 16) / 2;
    EXPECT_EQ(side, 16 + 2 * corner);
    EXPECT_GE(corner, 2) << "room for an outline and a rim";
    EXPECT_LE(2 * corner, 12);
  }
  EXPECT_EQ(entry->key, ImageKey::Keyed);
}

TEST(ResourceManifest, LogosFitTheNarrowestScreen) {
  // The screens draw these at their own size at fixed places; on the
  // narrowest screen (176 pixels) each must still lie whole inside its area.
  const struct {
    const char* name;
    int left, right;  // the area they are drawn in on that screen
  } cases[] = {
      {"gui\\corvale engine.bmp", 16, 176 - 12},  // about page: at x 16, content to width - 12
      {"gui\\marw.bmp", 0, 176},                  // about page: centred on the screen
      {"gui\\corvale.bmp", 0, 176},               // title: against the right edge
  };
  for (const auto& c : cases) {
    const ResourceEntry* entry = FindResource(c.name);
    ASSERT_NE(entry, nullptr) << c.name;
    // For the first case the area is 176 - 12 - 16 = 148 pixels, so that logo may be at most 148
    // wide.
    EXPECT_LE(entry->width, c.right - c.left) << c.name;
  }
}

// Lookups differing in case, spelling, separator or folder, or an empty name, must all miss. Only
// the exact manifest spelling is found.
TEST(ResourceManifest, FindResourceMatchesExactNamesOnly) {
  const struct {
    const char* name;
    bool found;
  } cases[] = {
      {"sound\\missle.wav", true},   {"sound\\missile.wav", false}, {"sound\\Missle.wav", false},
      {"sound/missle.wav", false},   {"music\\Rust.it", true},      {"Rust.it", false},
      {"gui\\lc keyboard.bmp", true}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FindResource(c.name) != nullptr, c.found) << c.name;
}

// Samples one or more entries for each maker, including a font, widget art, plain content, music
// and land files. A change in how MakerOf sorts entries therefore shows up against a known name.
TEST(ResourceManifest, EachEntryHasOneMaker) {
  const struct {
    const char* name;
    content::ResourceMaker maker;
  } cases[] = {
      {"fonts\\Arial 14.bmp", content::ResourceMaker::FontStrips},
      {"gui\\vesk\\tt arrow up.bmp", content::ResourceMaker::WidgetArt},
      {"gui\\uc keyboard.bmp", content::ResourceMaker::WidgetArt},
      {"gui\\guiButton.bmp", content::ResourceMaker::Content},
      {"sound\\cow.wav", content::ResourceMaker::Content},
      {"music\\Rust.it", content::ResourceMaker::Content},
      {"land.txt", content::ResourceMaker::Land},
      {"bg\\07.jpg", content::ResourceMaker::Land},
      {"land\\grass.bmp", content::ResourceMaker::Land},
  };
  for (const auto& c : cases) {
    const content::ResourceEntry* entry = FindResource(c.name);
    ASSERT_NE(entry, nullptr) << c.name;
    EXPECT_EQ(content::MakerOf(*entry), c.maker) << c.name;
  }
}

// Covers one folder, two folders, no folder, and a long leaf containing spaces, dashes and extra
// dots. Only the last backslash counts.
TEST(ResourceManifest, LeafNameIsThePartAfterTheLastBackslash) {
  const char* cases[][2] = {{"sound\\click.wav", "click.wav"},
                            {"gui\\vesk\\dialog.bmp", "dialog.bmp"},
                            {"about.txt", "about.txt"},
                            {"music\\halvorin - tidewane - 10 - anubis.claws.mp3", "halvorin - tidewane - 10 - anubis.claws.mp3"}};
  for (const auto& c : cases) EXPECT_EQ(content::LeafName(c[0]), c[1]);
}

}  // namespace
