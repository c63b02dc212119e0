// The tank models as the battle uses them: recoloured through exactly two
// greys, turned about the pivots the tank code assumes, and told apart by
// their outlines.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/rgb565.h"
#include "painted_support.h"

namespace {

using testing_support::PaintedImage;
using testing_support::PixelAt;

constexpr u16 kTeamLight = 0xC618;
constexpr u16 kTeamShade = 0x630C;
const char* const kModels[] = {"MA1", "Green", "MSPO", "Barrowgun", "Sentry"};

std::string PathOf(const std::string& model, const char* part) { return "tanks\\" + model + " " + part + ".bmp"; }

int Count(const Surface& s, u16 v) {
  int n = 0;
  for (int i = 0; i < s.width * s.height; ++i) n += s.pixels[i] == v;
  return n;
}

TEST(TankArt, BodiesAndBarrelsCarryBothTeamGreysAndWrecksNone) {
  for (const char* model : kModels) {
    // The team colour must show: a third of the body, half of that at least
    // in the lighter grey; the barrel's mounting too.
    const Surface& body = PaintedImage(PathOf(model, "body"));
    ASSERT_NE(body.pixels, nullptr) << model;
    const int opaque = body.width * body.height - Count(body, ColorKey);
    EXPECT_GE((Count(body, kTeamLight) + Count(body, kTeamShade)) * 3, opaque) << model;
    EXPECT_GE(Count(body, kTeamLight) * 6, opaque) << model;
    EXPECT_GT(Count(body, kTeamShade), 0) << model;
    const Surface& barrel = PaintedImage(PathOf(model, "turret"));
    ASSERT_NE(barrel.pixels, nullptr) << model;
    EXPECT_GT(Count(barrel, kTeamLight) + Count(barrel, kTeamShade), 0) << model;
    const Surface& wreck = PaintedImage(PathOf(model, "wreck"));
    ASSERT_NE(wreck.pixels, nullptr) << model;
    EXPECT_EQ(Count(wreck, kTeamLight) + Count(wreck, kTeamShade), 0) << model << ": a wreck is not recoloured";
  }
}

TEST(TankArt, PivotsLieOnThePicture) {
  for (const char* model : kModels) {
    const Surface& body = PaintedImage(PathOf(model, "body"));
    const Surface& barrel = PaintedImage(PathOf(model, "turret"));
    ASSERT_NE(body.pixels, nullptr);
    ASSERT_NE(barrel.pixels, nullptr);
    // The body stands on its bottom centre; the barrel is mounted three
    // quarters of the body's height above it and turns about its left middle.
    EXPECT_NE(PixelAt(body, body.width / 2, body.height - 1), ColorKey) << model << ": bottom centre";
    EXPECT_NE(PixelAt(body, body.width / 2, body.height / 4), ColorKey) << model << ": turret mount";
    EXPECT_NE(PixelAt(barrel, 0, barrel.height / 2), ColorKey) << model << ": barrel pivot";
    int along = 0;
    for (int y = 0; y < barrel.height; ++y) along += PixelAt(barrel, barrel.width * 2 / 3, y) != ColorKey;
    EXPECT_GT(along, 0) << model << ": the barrel points right";
    // The wreck lies where the body stood: its outline is the body's, torn.
    const Surface& wreck = PaintedImage(PathOf(model, "wreck"));
    int both = 0, drawn = 0;
    for (int i = 0; i < wreck.width * wreck.height; ++i) {
      drawn += body.pixels[i] != ColorKey;
      both += body.pixels[i] != ColorKey && wreck.pixels[i] != ColorKey;
    }
    EXPECT_GE(both * 10, drawn * 8) << model;
  }
}

TEST(TankArt, ModelsAreToldApartByTheirOutlines) {
  for (size_t a = 0; a < std::size(kModels); ++a)
    for (size_t b = a + 1; b < std::size(kModels); ++b) {
      const Surface& one = PaintedImage(PathOf(kModels[a], "body"));
      const Surface& two = PaintedImage(PathOf(kModels[b], "body"));
      if (one.width != two.width || one.height != two.height) continue;  // the Sentry differs in size anyway
      int differ = 0;
      for (int i = 0; i < one.width * one.height; ++i) differ += (one.pixels[i] == ColorKey) != (two.pixels[i] == ColorKey);
      EXPECT_GE(differ, one.width * one.height / 8) << kModels[a] << " and " << kModels[b];
    }
}

}  // namespace
