#include "content/images/image_catalogue.h"

#include "engine/graphics/image_codecs.h"
#include "engine/graphics/pixel_memory.h"

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "painted_support.h"

namespace {

using content::ImageKey;
using content::ResourceFormat;
using content::ResourceEntry;

// The images the content generators paint (font strips and widget art have their own).
bool IsImage(const ResourceEntry& entry) {
  return (entry.format == ResourceFormat::Bmp || entry.format == ResourceFormat::Jpeg) &&
         content::MakerOf(entry) == content::ResourceMaker::Content;
}

const auto& Painted() { return testing_support::PaintedImages(); }
const Surface& Image(const char* name) { return testing_support::PaintedImage(name); }
using testing_support::PixelAt;
u16 At(const Surface& s, int x, int y) { return PixelAt(s, x, y); }

TEST(ImageCatalogue, PaintsEveryManifestImageAtItsSize) {
  std::set<std::string> manifest, catalogue;
  for (const ResourceEntry& entry : content::ResourceManifest())
    if (IsImage(entry)) manifest.insert(std::string(entry.name));
  for (const content::ImagePainter& p : content::ImageCatalogue()) catalogue.insert(std::string(p.name));
  EXPECT_EQ(manifest, catalogue);
  EXPECT_EQ(Painted().size(), manifest.size()) << "a painter made the wrong size (see stderr)";
}

TEST(ImageCatalogue, TransparentPartsAreExactlyTheKeyAndEdgesHaveNoFringe) {
  for (const ResourceEntry& entry : content::ResourceManifest()) {
    if (!IsImage(entry) || entry.key == ImageKey::None) continue;
    SCOPED_TRACE(std::string(entry.name));
    const Surface& s = Image(std::string(entry.name).c_str());
    ASSERT_NE(s.pixels, nullptr);
    int transparent = 0, opaque = 0, fringe = 0;
    for (int i = 0; i < s.width * s.height; ++i) {
      const u16 v = s.pixels[i];
      const bool clear = entry.key == ImageKey::Black || entry.key == ImageKey::Additive ? v == 0 : v == ColorKey;
      clear ? ++transparent : ++opaque;
      // Pink-ish pixels next to the key are colour bled into it.
      if (entry.key == ImageKey::Keyed && v != ColorKey && Red565(v) >= 24 && Blue565(v) >= 24 && Green565(v) <= 12) ++fringe;
    }
    EXPECT_GT(transparent, 0) << "nothing transparent";
    EXPECT_GT(opaque, 0) << "nothing drawn";
    EXPECT_EQ(fringe, 0);
  }
}

TEST(ImageCatalogue, ControlsSitWhereThePanelTestsForThem) {
  const Surface& fire = Image("gui\\guiButton.bmp");
  const Surface& fireBig = Image("gui\\guiButtonBig.bmp");
  // Countdown lights A (47..50, 5..8) and B (56..59, 5..8) are lit green; the
  // game covers the ones that are off.
  for (const auto& [s, u] : {std::pair<const Surface*, int>{&fire, 1}, {&fireBig, 2}})
    for (int x : {48, 57}) {
      const u16 v = At(*s, x * u, 6 * u);
      EXPECT_GT(Green565(v), 40u) << "light at " << x << " size " << u;
      EXPECT_GT(Green565(v) / 2, Red565(v)) << "light at " << x << " size " << u;
    }
  // The FIRE button is red, the buy button green.
  EXPECT_GT(Red565(At(fire, 25, 8)), 2 * Green565(At(fire, 25, 8)) / 2);
  const Surface& angle = Image("gui\\angle bg.bmp");
  EXPECT_GT(Green565(At(angle, 70, 8)), 2 * Red565(At(angle, 70, 8)));
  // The power bar runs from red at full power (top) to green (bottom).
  const Surface& slider = Image("gui\\guiFireBig.bmp");
  EXPECT_GT(Red565(At(slider, 60, 3)), Red565(At(slider, 60, 76)));
  EXPECT_GT(Green565(At(slider, 60, 76)), Green565(At(slider, 60, 3)));
  // The dial: its ring (21 < d < 38) and the reset key drawn, the corners clear.
  const Surface& dial = Image("gui\\guiAngleBig.bmp");
  for (int a = 0; a < 360; a += 45) {
    const float r = 30.0f;
    const int x = 40 + static_cast<int>(std::lround(r * std::cos(a * 3.14159265f / 180.0f)));
    const int y = 40 + static_cast<int>(std::lround(r * std::sin(a * 3.14159265f / 180.0f)));
    EXPECT_NE(At(dial, x, y), ColorKey) << a;
  }
  EXPECT_NE(At(dial, 74, 74), ColorKey);
  EXPECT_EQ(At(dial, 1, 1), ColorKey);
  EXPECT_EQ(At(dial, 78, 1), ColorKey);
  // The pointer hangs from the middle of its top edge to a tip at the bottom.
  const Surface& pointer = Image("gui\\guiAnglePointerBig.bmp");
  EXPECT_NE(At(pointer, pointer.width / 2, 0), ColorKey);
  EXPECT_NE(At(pointer, pointer.width / 2, pointer.height - 1), ColorKey);
  EXPECT_EQ(At(pointer, 0, pointer.height - 1), ColorKey);
}

TEST(ImageCatalogue, DepotButtonFrameRepeatsItsCentreWithoutSeams) {
  // The depot repeats the 16 x 16 centre rows downwards and the centre
  // columns sideways, cutting the last copy anywhere: within the centre band
  // every row must equal the next, and every column too.
  const Surface& s = Image("gui\\barrow\\button.bmp");
  ASSERT_NE(s.pixels, nullptr);
  const int corner = (s.width - 16) / 2;
  for (int x = 0; x < s.width; ++x)
    for (int y = corner + 1; y < corner + 16; ++y) ASSERT_EQ(At(s, x, y), At(s, x, corner)) << x << ", " << y;
  for (int y = 0; y < s.height; ++y)
    for (int x = corner + 1; x < corner + 16; ++x) ASSERT_EQ(At(s, x, y), At(s, corner, y)) << x << ", " << y;
  // Rounded corners, a solid face.
  EXPECT_EQ(At(s, 0, 0), ColorKey);
  EXPECT_EQ(At(s, s.width - 1, s.height - 1), ColorKey);
  EXPECT_NE(At(s, s.width / 2, s.height / 2), ColorKey);
}

TEST(ImageCatalogue, SmartphoneBandsLabelEachColumnWithItsKeys) {
  // The battle band's first row is worked by the key pairs 1/4, 2/5, 3/6 and
  // its second by 7, 8, 9; the depot's legend is the keypad's three rows.
  // Each badge holds its digits, so some of its pixels are the strip font's
  // white.
  const struct {
    const char* name;
    int top, bottom;  // the badge rows, bottom excluded
  } badges[] = {
      {"gui\\gui smartphone.bmp", 2, 19},   {"gui\\gui smartphone.bmp", 22, 31},
      {"gui\\gui smartphone 2.bmp", 2, 11}, {"gui\\gui smartphone 2.bmp", 12, 21},
      {"gui\\gui smartphone 2.bmp", 22, 31},
  };
  for (const auto& badge : badges)
    for (int left : {2, 72, 124}) {
      const Surface& s = Image(badge.name);
      ASSERT_NE(s.pixels, nullptr);
      int white = 0;
      for (int y = badge.top; y < badge.bottom; ++y)
        for (int x = left; x < left + 8; ++x) white += At(s, x, y) == 0xFFFF;
      // Two stacked digits ink at least twice what one does.
      const int digits = (badge.bottom - badge.top) / 8;
      EXPECT_GE(white, 5 * digits) << badge.name << " rows " << badge.top << " x " << left;
    }
}

TEST(ImageCatalogue, AddedArtLeavesItsBackgroundBlack) {
  for (const ResourceEntry& entry : content::ResourceManifest()) {
    if (!IsImage(entry) || entry.key != ImageKey::Additive) continue;
    const Surface& s = Image(std::string(entry.name).c_str());
    int black = 0;
    for (int i = 0; i < s.width * s.height; ++i) black += s.pixels[i] == 0;
    EXPECT_GE(black * 4, s.width * s.height) << entry.name << ": added onto the screen, black is what adds nothing";
  }
}

TEST(ImageCatalogue, JpegsEncodeAsColourAndBmpsKeepExactColours) {
  Surface s;
  s.Create(4, 2);
  const u16 colours[8] = {ColorKey, 0x07FF, 0x0000, 0xFFFF, 0x8410, 0xF800, 0x07E0, 0x001F};
  for (int i = 0; i < 8; ++i) s.pixels[i] = colours[i];
  const std::vector<uint8_t> bmp = content::EncodeImage(s, ResourceFormat::Bmp);
  u16* pixels = nullptr;
  i32 w = 0, h = 0;
  ASSERT_EQ(DecodeBmp(bmp.data(), static_cast<u32>(bmp.size()), &pixels, &w, &h), 0);
  EXPECT_EQ(std::vector<u16>(pixels, pixels + 8), std::vector<u16>(colours, colours + 8));
  FreePixels(pixels);
  const std::vector<uint8_t> jpeg = content::EncodeImage(s, ResourceFormat::Jpeg);
  ASSERT_GT(jpeg.size(), 4u);
  EXPECT_EQ(jpeg[0], 0xFF);
  EXPECT_EQ(jpeg[1], 0xD8);
  pixels = nullptr;
  ASSERT_EQ(DecodeJpeg(jpeg.data(), static_cast<u32>(jpeg.size()), &pixels, &w, &h), 0) << "three components";
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 2);
  FreePixels(pixels);
}

}  // namespace
