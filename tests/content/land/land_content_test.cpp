// The battle's land content: the stage table, land.txt, the layer textures.
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/land/land_table_check.h"
#include "content/land/land_texture.h"
#include "content/land/stage_catalogue.h"
#include "content/manifest/resource_manifest.h"

namespace {

using content::Stages;

TEST(LandContent, LandTxtReadsBackAsTheGameReadsIt) {
  const std::string text = content::LandTableText();
  // An empty string from CheckLandTable means it found no problem.
  EXPECT_EQ(content::CheckLandTable(text), "");
  // Nothing but sections: every line is a name, a brace or a row inside one.
  EXPECT_EQ(text.find("\n\r"), std::string::npos);
  EXPECT_TRUE(text.ends_with("}\r\n"));
  // The first '}' in the text must be followed by CRLF, so the first closing brace ends its line.
  EXPECT_EQ(text.find('}'), text.find("}\r\n"));
}

TEST(LandContent, TheCheckCatchesWhatWouldBreakAStage) {
  const std::string good = content::LandTableText();
  struct Case {
    const char* what;
    std::string from, to;
  };
  const Case cases[] = {
      {"a section gone", "bg\\12.jpg", "bg\\99.jpg"},
      {"a texture nobody made", "sand.bmp", "sandy.bmp"},
      {"an unknown weather", "weather\train", "weather\tdrizzle"},
      {"snow after hail", "weather\tsnow\t60\r\nweather\thail\t20", "weather\thail\t20\r\nweather\tsnow\t60"},
  };
  for (const Case& c : cases) {
    std::string text = good;
    const size_t at = text.find(c.from);
    // Asserting that the fragment exists keeps a case from handing unchanged text to the check
    // when the generated table no longer contains it.
    ASSERT_NE(at, std::string::npos) << c.what;
    text.replace(at, c.from.size(), c.to);
    EXPECT_NE(content::CheckLandTable(text), "") << c.what;
  }
}

TEST(LandContent, StagesAreLayeredAndWeatheredAsTheTableSuggests) {
  // There are 25 stages, each with three or four layers: a surface 3 to 6 deep and, between it and
  // the last layer, layers 25 to 60 deep. The last layer's depth is not bounded here.
  ASSERT_EQ(Stages().size(), 25u);
  int weathered = 0;
  for (const content::Stage& stage : Stages()) {
    SCOPED_TRACE(std::string(stage.title));
    EXPECT_GE(stage.LayerCount(), 3);
    EXPECT_LE(stage.LayerCount(), 4);
    EXPECT_GE(stage.layers[0].depth, 3);  // a thin surface
    EXPECT_LE(stage.layers[0].depth, 6);
    for (int l = 1; l + 1 < stage.LayerCount(); ++l) {
      EXPECT_GE(stage.layers[l].depth, 25);
      EXPECT_LE(stage.layers[l].depth, 60);
    }
    weathered += stage.WeatherCount() > 0;
    for (int w = 0; w < stage.WeatherCount(); ++w) {
      EXPECT_GE(stage.weather[w].chance, 20);
      EXPECT_LE(stage.weather[w].chance, 60);
    }
  }
  // Between 6 and 12 of the stages have any weather, and each weather has a chance of 20 to 60.
  EXPECT_GE(weathered, 6);
  EXPECT_LE(weathered, 12);
}

TEST(LandContent, TheManifestListsEveryBackgroundAndTextureAndEveryTextureIsUsed) {
  std::set<std::string> used;
  for (const content::Stage& stage : Stages())
    for (int l = 0; l < stage.LayerCount(); ++l) used.insert(std::string(stage.layers[l].texture));
  for (const content::TextureRecipe& recipe : content::LandTextures()) {
    const std::string name(recipe.name);
    EXPECT_TRUE(used.count(name)) << name << " is made but no stage uses it";
    const content::ResourceEntry* entry = content::FindResource("land\\" + name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->width, content::kLandTextureSize);
    EXPECT_EQ(content::MakerOf(*entry), content::ResourceMaker::Land);
  }
  for (int i = 0; i < content::kStageCount; ++i) {
    const content::ResourceEntry* entry = content::FindResource(content::BackgroundFileName(i));
    ASSERT_NE(entry, nullptr) << i;
    EXPECT_EQ(entry->width, content::kBackgroundWidth);
    EXPECT_EQ(entry->height, content::kBackgroundHeight);
  }
  int landEntries = 0;
  for (const content::ResourceEntry& entry : content::ResourceManifest())
    landEntries += content::MakerOf(entry) == content::ResourceMaker::Land;
  // Land entries are exactly one more than the backgrounds plus the textures, so no extra land
  // file is listed.
  EXPECT_EQ(landEntries, 1 + content::kStageCount + static_cast<int>(content::LandTextures().size()));
}

// Sum of absolute channel differences, the distance used by the seam and repeat-painting checks.
float Difference(const content::Color& a, const content::Color& b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Across the tile's edges the texture changes no more than between any two
// neighbouring columns or rows inside it: the battle's tiling shows no seam.
TEST(LandContent, TexturesTileWithoutASeam) {
  constexpr int n = content::kLandTextureSize;
  for (const content::TextureRecipe& recipe : content::LandTextures()) {
    SCOPED_TRACE(std::string(recipe.name));
    const content::Picture tile = content::PaintLandTexture(recipe);
    ASSERT_EQ(tile.Width(), n);
    float insideX = 0.0f, insideY = 0.0f, seamX = 0.0f, seamY = 0.0f;
    for (int i = 0; i < n; ++i) {
      for (int k = 0; k + 1 < n; ++k) {
        insideX += Difference(tile.At(k, i), tile.At(k + 1, i));
        insideY += Difference(tile.At(i, k), tile.At(i, k + 1));
      }
      seamX += Difference(tile.At(n - 1, i), tile.At(0, i));
      seamY += Difference(tile.At(i, n - 1), tile.At(i, 0));
    }
    // insideX sums n * (n - 1) neighbour pairs, and dividing by n - 1 gives the mean over one
    // column boundary, which holds n pairs just as seamX does. With n = 64, 64 * 63 pairs become
    // one 64-pair average, and the seam may be up to twice that plus 1.
    EXPECT_LT(seamX, 2.0f * insideX / (n - 1) + 1.0f) << recipe.name;
    EXPECT_LT(seamY, 2.0f * insideY / (n - 1) + 1.0f) << recipe.name;
  }
}

TEST(LandContent, TexturesAreDistinctAndPaintTheSameEveryTime) {
  std::set<std::string> seen;
  for (const content::TextureRecipe& recipe : content::LandTextures()) {
    const content::Picture a = content::PaintLandTexture(recipe);
    const content::Picture b = content::PaintLandTexture(recipe);
    content::Color mean;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x) {
        // Two paintings of one recipe must match exactly, so the texture depends only on its
        // recipe.
        ASSERT_EQ(Difference(a.At(x, y), b.At(x, y)), 0.0f) << recipe.name;
        // Dividing by 64 * 64 gives the mean over a 64 by 64 tile.
        mean.r += a.At(x, y).r / (64 * 64);
        mean.g += a.At(x, y).g / (64 * 64);
        mean.b += a.At(x, y).b / (64 * 64);
      }
    char key[32];
    std::snprintf(key, sizeof key, "%.2f %.2f %.2f", mean.r, mean.g, mean.b);
    // Means are compared at two decimals, so textures whose means round alike count as duplicates.
    EXPECT_TRUE(seen.insert(key).second) << recipe.name << " looks like another texture";
  }
}

}  // namespace
