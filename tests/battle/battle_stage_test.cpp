// The stage build: LoadLandscape, BuildLandscapeProfile, SetUpBattleEffects.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/landscape_catalogue.h"
#include "stage_host.h"
#include "battle_probe.h"

namespace stage_test {
namespace {

// The land is the screen height less the panel, 40 - 8 = 32 rows, and with m_landSize 0 it is one
// screen, 64 columns, wide.
constexpr i32 kScreenW = 64;
constexpr i32 kScreenH = 40;
constexpr i32 kPanelH = 8;
constexpr i32 kLandH = kScreenH - kPanelH;

// Gives the background's file name as BackgroundName writes it, e.g. 7 gives bg\07.jpg; both the
// land text sections and the host's pictures are keyed by this name.
std::string Name(i32 index) {
  char name[kBackgroundNameSize];
  BackgroundName(index, name);
  return name;
}

// 25 sections of two layers; `extra` goes into section 7.
std::string LandText(const std::string& extra = "") {
  std::string text;
  for (i32 i = 0; i < kLandscapeCount; ++i) {
    // Each section names grass.bmp with a second field of 3 and rock.bmp with none; lines end in
    // CRLF here, while the section-without-layers test reads bare LF.
    text += Name(i) + "\r\n{\r\ngrass.bmp\t3\r\nrock.bmp\r\n";
    if (i == 7) text += extra;
    text += "}\r\n";
  }
  return text;
}

// Each test gets a fresh host, settings, catalogue and battle; the battle reads its land text,
// pictures and textures from the StageHost.
class Stage : public ::testing::Test {
 protected:
  GameSettings m_settings;
  StageHost m_host;
  LandscapeCatalogue m_catalogue;
  // Declared after m_settings and m_host so both exist when the battle is constructed from them,
  // since members are built in declaration order.
  Battle m_battle{m_settings, &m_host};

  void SetUp() override {
    m_catalogue.Init();
    Probe(m_battle).m_catalogue = &m_catalogue;
    m_battle.SetScreenLayout(kScreenW, kScreenH, kPanelH);
    m_settings.m_landSize = 0;  // one screen wide
    m_settings.m_landType = LandHill;
    // Each background is one colour, 0x0100 plus its index, so a sky pixel tells which background
    // was drawn: 0x0107 for background 7.
    for (i32 i = 0; i < kLandscapeCount; ++i) m_host.AddPicture(Name(i), 16, 8, static_cast<u16>(0x0100 + i));
    // The tests read these textures as tiles, grass at pixel (y % 4) * 5 + x % 5 and rock at (y %
    // 3) * 7 + x % 7, so a land pixel shows which texture painted it.
    m_host.AddPattern("land\\grass.bmp", 5, 4);
    m_host.AddPattern("land\\rock.bmp", 7, 3);
    m_host.landText = LandText();
  }

  // The same order StartBattle is expected to follow: the profile needs the loaded land, and the
  // effects are sized to it; a failed load stops before either runs.
  bool BuildStage(i32 index, bool keepSeed) {
    if (!m_battle.LoadLandscape(index, keepSeed)) return false;
    m_battle.BuildLandscapeProfile(true);
    m_battle.SetUpBattleEffects();
    return true;
  }

  // Copies the whole land image, width * height pixels, so two builds can be compared after the
  // land is rebuilt or cratered.
  std::vector<u16> LandPixels() const {
    const Landscape& land = Probe(m_battle).m_landscape;
    return std::vector<u16>(land.pixels, land.pixels + static_cast<size_t>(land.width) * land.height);
  }
  // Copies the per-column tops, one entry per land column.
  std::vector<i16> LandTops() const {
    const Landscape& land = Probe(m_battle).m_landscape;
    return std::vector<i16>(land.m_tops.m_data, land.m_tops.m_data + land.m_tops.m_count);
  }
};

TEST_F(Stage, BuildsTheChosenBackgroundWithItsLayers) {
  ASSERT_TRUE(BuildStage(7, false));
  const Landscape& land = Probe(m_battle).m_landscape;
  EXPECT_EQ(m_host.panelsAsked, (std::vector<std::string>{"bg\\07.jpg"}));
  EXPECT_EQ(land.m_backgroundIndex, 7);
  EXPECT_EQ(land.Width(), kScreenW);
  EXPECT_EQ(land.Height(), kLandH);
  EXPECT_EQ(land.m_roughness, 15);
  EXPECT_EQ(land.m_style, LandHill);
  // The backdrop is the picture stretched to the land; the profile sits in
  // its band with the grass on top.
  EXPECT_EQ(land.m_backdrop.width, kScreenW);
  EXPECT_EQ(land.m_backdrop.pixels[0], 0x0107);
  // With 32 land rows the profile band is 2 * 32 / 5 = 12 to 5 * 32 / 6 = 26 in integer division,
  // and the top limit is 32 / 5 = 6.
  EXPECT_EQ(land.m_minRow, 2 * kLandH / 5);
  EXPECT_EQ(land.m_maxRow, 5 * kLandH / 6);
  EXPECT_EQ(land.m_topLimit, kLandH / 5);
  const Surface& grass = *m_host.pictures["land\\grass.bmp"];
  const Surface& rock = *m_host.pictures["land\\rock.bmp"];
  // Counts columns whose top pixel is grass; every top must be grass or rock, the row above it
  // sky, and the bottom row rock.
  i32 grassOnTop = 0;
  for (i32 x = 0; x < land.Width(); ++x) {
    const i32 top = land.GetHeight(x);
    EXPECT_GE(top, land.m_minRow);
    EXPECT_LE(top, land.m_maxRow);
    const u16 surface = land.LandPixel(x, top);
    grassOnTop += surface == grass.pixels[(top % 4) * 5 + x % 5];
    EXPECT_TRUE(surface == grass.pixels[(top % 4) * 5 + x % 5] || surface == rock.pixels[(top % 3) * 7 + x % 7]) << x;
    EXPECT_EQ(land.LandPixel(x, top - 1), 0x0107) << x;
    EXPECT_EQ(land.LandPixel(x, kLandH - 1), rock.pixels[((kLandH - 1) % 3) * 7 + x % 7]) << x;
  }
  // Grass must be on top of more than 32 of the 64 columns, so rock showing through is allowed but
  // not common.
  EXPECT_GT(grassOnTop, land.Width() / 2);
  // Painted, the textures go back to the image cache.
  EXPECT_EQ(land.m_layers.m_count, 0);
  EXPECT_EQ(m_host.released.size(), 2u);
  EXPECT_TRUE(m_host.errors.empty());
}

TEST_F(Stage, TheSameSeedRebuildsTheSameStageByteForByte) {
  m_settings.m_landType = LandRandom;
  // Two weather rows so the weather flags are part of what the seed must reproduce.
  m_host.landText = LandText("weather\tsnow\t50\r\nweather\train\t50\r\n");
  ASSERT_TRUE(BuildStage(-1, false));
  const u32 seed = Probe(m_battle).m_landSeed;
  const i32 background = Probe(m_battle).m_landscape.m_backgroundIndex;
  const i32 style = Probe(m_battle).m_landscape.m_style;
  const std::vector<u16> pixels = LandPixels();
  const std::vector<i16> tops = LandTops();
  const u8 snow = Probe(m_battle).m_weatherSnow, rain = Probe(m_battle).m_weatherRain;

  // The crater changes pixels; equal pixels after the rebuild show the land is repainted from the
  // seed, not kept.
  Probe(m_battle).m_landscape.Crater(30, 20, 8, 1.0f);  // damage is not kept
  ASSERT_TRUE(BuildStage(-1, true));
  EXPECT_EQ(Probe(m_battle).m_landSeed, seed);
  EXPECT_EQ(Probe(m_battle).m_landscape.m_backgroundIndex, background);
  EXPECT_EQ(Probe(m_battle).m_landscape.m_style, style);
  EXPECT_EQ(Probe(m_battle).m_weatherSnow, snow);
  EXPECT_EQ(Probe(m_battle).m_weatherRain, rain);
  EXPECT_EQ(LandTops(), tops);
  EXPECT_EQ(LandPixels(), pixels);

  // Another battle object given the seed builds the very same land.
  GameSettings settings = m_settings;
  StageHost host;
  // Each picture is recreated at 1 x 1 and then overwritten by CopyFrom, so the second host serves
  // the same images without sharing them.
  for (auto& [name, picture] : m_host.pictures) host.AddPicture(name, 1, 1, 0).CopyFrom(*picture);
  host.landText = m_host.landText;
  Battle other(settings, &host);
  Probe(other).m_catalogue = &m_catalogue;
  other.SetScreenLayout(kScreenW, kScreenH, kPanelH);
  // The seed is set before LoadLandscape with keepSeed true, so this battle takes it instead of
  // drawing its own.
  Probe(other).m_landSeed = seed;
  ASSERT_TRUE(other.LoadLandscape(-1, true));
  other.BuildLandscapeProfile(true);
  other.SetUpBattleEffects();
  const Landscape& land = Probe(other).m_landscape;
  EXPECT_EQ(std::vector<u16>(land.pixels, land.pixels + land.width * land.height), pixels);

  // A new seed gives another land.
  ASSERT_TRUE(BuildStage(-1, false));
  // With keepSeed false the load picks a fresh seed, here checked to differ from the first.
  EXPECT_NE(Probe(m_battle).m_landSeed, seed);
}

TEST_F(Stage, WeatherRowsRollInOrderAndHailYieldsToSnow) {
  struct Case {
    const char* rows;
    u8 snow, rain, dust, hail;
  };
  // Rows are read in order: snow then hail leaves hail off, hail then snow leaves both on; fog
  // sets none of the four flags; a chance of -1 never passes.
  const Case cases[] = {
      {"weather\train\t100\r\n", 0, 1, 0, 0},
      {"weather\tsnow\t100\r\nweather\thail\t100\r\n", 1, 0, 0, 0},
      {"weather\thail\t100\r\nweather\tsnow\t100\r\n", 1, 0, 0, 1},
      {"weather\tdust\t100\r\nweather\tfog\t100\r\n", 0, 0, 1, 0},
      {"weather\train\r\nweather\tdust\t100\t5\r\n", 0, 0, 0, 0},  // two and four fields: not weather rows
      {"weather\train\t-1\r\n", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    m_host.landText = LandText(c.rows);
    // Released and failed textures are cleared so each case starts from an empty record on the
    // shared host.
    m_host.released.clear();
    m_host.failedImages.clear();
    ASSERT_TRUE(m_battle.LoadLandscape(7, false));
    EXPECT_EQ(Probe(m_battle).m_weatherSnow, c.snow);
    EXPECT_EQ(Probe(m_battle).m_weatherRain, c.rain);
    EXPECT_EQ(Probe(m_battle).m_weatherDust, c.dust);
    EXPECT_EQ(Probe(m_battle).m_weatherHail, c.hail);
    // The short and long weather rows were not taken for layers either.
    EXPECT_EQ(Probe(m_battle).m_landscape.m_layers.m_count, 2);
  }
}

// With the background given, the first draw after the seed is the weather
// row's: a chance of 0 passes exactly when that draw is a multiple of 100.
TEST_F(Stage, ChanceZeroStillRainsOnceInAHundred) {
  m_host.landText = LandText("weather\train\t0\r\n");
  m_settings.m_landType = LandFlat;
  i32 found = 0;
  // Tries seeds from 1 until four are found whose first draw % 100 is 0 or 1; a draw of 0 must
  // rain, a draw of 1 must not.
  for (u32 seed = 1; found < 4 && seed < 5000; ++seed) {
    plat::Random probe(seed);
    const i32 draw = probe.Next() % 100;
    if (draw > 1) continue;
    Probe(m_battle).m_landSeed = seed;
    ASSERT_TRUE(m_battle.LoadLandscape(7, true));
    EXPECT_EQ(Probe(m_battle).m_weatherRain, draw == 0 ? 1 : 0) << seed;
    ++found;
  }
  EXPECT_EQ(found, 4);
}

TEST_F(Stage, WithoutLandTxtTheGameEnds) {
  m_host.hasLandText = false;
  EXPECT_FALSE(m_battle.LoadLandscape(3, false));
  EXPECT_EQ(m_host.errors, (std::vector<std::string>{"Failed to load config file for land."}));
  EXPECT_TRUE(m_host.quit);
}

TEST_F(Stage, WithoutItsSectionTheGameEnds) {
  std::string text = LandText();
  // The name bg\12.jpg is 9 characters long, so only section 12's heading is changed and
  // background 12 has no section.
  text.replace(text.find("bg\\12.jpg"), 9, "bg\\99.jpg");
  m_host.landText = text;
  EXPECT_FALSE(m_battle.LoadLandscape(12, false));
  EXPECT_EQ(m_host.errors, (std::vector<std::string>{"Failed to find land configuration."}));
  EXPECT_TRUE(m_host.quit);
}

// The image cache has reported the failure; the caller stops the battle.
TEST_F(Stage, AMissingTextureStopsTheBuildButNotTheGame) {
  // Without the rock texture the load fails through the image cache, which records the name; no
  // error box is raised and the game does not quit.
  m_host.pictures.erase("land\\rock.bmp");
  EXPECT_FALSE(m_battle.LoadLandscape(4, false));
  EXPECT_EQ(m_host.failedImages, (std::vector<std::string>{"land\\rock.bmp"}));
  EXPECT_TRUE(m_host.errors.empty());
  EXPECT_FALSE(m_host.quit);
}

TEST_F(Stage, ABackgroundWithoutAPictureStopsTheBuild) {
  // The picture name is built from the number as it stands, bg\4321.jpg; the host has no such
  // picture, so the load fails without quitting.
  EXPECT_FALSE(m_battle.LoadLandscape(4321, false));  // a number from a peer, say
  EXPECT_EQ(m_host.panelsAsked, (std::vector<std::string>{"bg\\4321.jpg"}));
  EXPECT_FALSE(m_host.quit);
}

// The land keeps a copy of its sky: whatever the panel image does after a
// failed build, the land from before stays whole.
TEST_F(Stage, ALaterFailedBuildLeavesTheLandItsOwnSky) {
  ASSERT_TRUE(BuildStage(5, false));
  const std::vector<u16> pixels = LandPixels();
  EXPECT_FALSE(m_battle.LoadLandscape(4321, false));
  // The failed load left the panel without pixels, yet the land built before still draws its own
  // sky.
  EXPECT_EQ(m_host.m_panel.pixels, nullptr);  // the panel picture is gone
  Probe(m_battle).m_landscape.Crater(32, 20, 6, 0.0f);
  // Cratering exposes sky, and it is 0x0105, background 5's colour, read from the land's own
  // backdrop copy.
  EXPECT_EQ(Probe(m_battle).m_landscape.LandPixel(32, 20), 0x0105);
  EXPECT_EQ(LandPixels().size(), pixels.size());
}

TEST_F(Stage, ASectionWithoutLayersLeavesTheLandAsTheBackground) {
  std::string text;
  // Every section holds only a weather row, so the land gets no textures to paint.
  for (i32 i = 0; i < kLandscapeCount; ++i) text += Name(i) + "\n{\nweather\train\t100\n}\n";
  m_host.landText = text;
  ASSERT_TRUE(BuildStage(9, false));
  const Landscape& land = Probe(m_battle).m_landscape;
  EXPECT_EQ(land.m_tops.m_count, kScreenW);
  // A column top equal to the land height (32) means the column is empty; its bottom pixel is sky,
  // background 9's colour.
  EXPECT_EQ(land.GetHeight(10), kLandH);
  EXPECT_EQ(land.LandPixel(10, kLandH - 1), 0x0109);
  // Crater and Update on land with no solid pixels have no expectations: they only have to run.
  Probe(m_battle).m_landscape.Crater(10, kLandH - 1, 5, 1.0f);
  Probe(m_battle).m_landscape.Update(0.1f);
}

TEST_F(Stage, EveryBackgroundDisabledEndsAfterAThousandAndOneDraws) {
  for (i32 i = 0; i < kLandscapeCount; ++i) m_catalogue.Entry(i).enabled = 0;
  // With none enabled the loader still ends on a background: the 1001st draw of the seed, taken %
  // 25.
  ASSERT_TRUE(m_battle.LoadLandscape(-1, false));
  plat::Random reference(Probe(m_battle).m_landSeed);
  i32 last = 0;
  for (i32 i = 0; i < 1001; ++i) last = reference.Next() % kLandscapeCount;
  EXPECT_EQ(Probe(m_battle).m_landscape.m_backgroundIndex, last);
  // The generator must be exactly 1001 draws on from the seed, so the load takes no other draw
  // with this style.
  EXPECT_EQ(Probe(m_battle).m_random.State(), reference.State());  // Hill draws nothing at load

  // Only one enabled: always that one.
  m_catalogue.Entry(17).enabled = 1;
  // Twenty loads all land on the one enabled entry, index 17.
  for (i32 n = 0; n < 20; ++n) {
    ASSERT_TRUE(m_battle.LoadLandscape(-1, false));
    EXPECT_EQ(Probe(m_battle).m_landscape.m_backgroundIndex, 17);
  }
  // No catalogue: background 15.
  Probe(m_battle).m_catalogue = nullptr;
  ASSERT_TRUE(m_battle.LoadLandscape(-1, false));
  EXPECT_EQ(Probe(m_battle).m_landscape.m_backgroundIndex, kFallbackBackground);
}

TEST_F(Stage, RandomLandTypeIsTheWalkHalfTheTimeAndEachStyleATenth) {
  m_settings.m_landType = LandRandom;
  // Indexed by style value, so style values must stay below 6.
  i32 counts[6] = {};
  const i32 runs = 2000;
  for (i32 n = 0; n < runs; ++n) {
    Probe(m_battle).m_landSeed = static_cast<u32>(n);
    ASSERT_TRUE(m_battle.LoadLandscape(2, true));
    ++counts[Probe(m_battle).m_landscape.m_style];
  }
  // Out of 2000 seeds the walk must come 900 to 1100 times, and each of the five styles 0 to 4
  // between about 134 and 266 times.
  EXPECT_NEAR(counts[LandRandom], runs / 2, runs / 20);
  for (i32 s = 0; s < 5; ++s) EXPECT_NEAR(counts[s], runs / 10, runs / 30) << s;
}

TEST_F(Stage, LandSizeAndAClientKeepingTheHostsProportions) {
  struct Case {
    i32 landSize;
    i32 width;
  };
  // Land width here is 64 times (m_landSize + 1): 0 gives 64, 1 gives 128 and 4 gives 320.
  for (const Case& c : {Case{0, 64}, Case{1, 128}, Case{4, 320}}) {
    m_settings.m_landSize = c.landSize;
    ASSERT_TRUE(m_battle.LoadLandscape(1, false));
    EXPECT_EQ(Probe(m_battle).m_landWidth, c.width);
    EXPECT_EQ(Probe(m_battle).m_landscape.Width(), c.width);
  }
  m_settings.m_landSize = 9;  // out of range: the factor stays
  ASSERT_TRUE(m_battle.LoadLandscape(1, false));
  EXPECT_EQ(Probe(m_battle).m_landWidth, 320);

  m_host.networkClient = true;
  Probe(m_battle).m_hostLandWidth = 300;
  Probe(m_battle).m_hostLandHeight = 100;
  ASSERT_TRUE(m_battle.LoadLandscape(1, false));
  // A client keeps the host's proportions at its own 32 rows: 32 / 100 * 300 = 96.
  EXPECT_EQ(Probe(m_battle).m_landWidth, 96);  // 32 / 100 x 300, in floats
  Probe(m_battle).m_hostLandWidth = 4000;
  Probe(m_battle).m_hostLandHeight = 16;
  ASSERT_TRUE(m_battle.LoadLandscape(1, false));
  // 32 / 16 * 4000 = 8000 columns, capped at eight screens, 8 * 64 = 512.
  EXPECT_EQ(Probe(m_battle).m_landWidth, 8 * kScreenW);
  // A host width of 0, or a host height of 0 or 15, makes the client's load fail.
  for (auto [w, h] : {std::pair{300, 0}, std::pair{300, 15}, std::pair{0, 100}}) {
    Probe(m_battle).m_hostLandWidth = static_cast<u16>(w);
    Probe(m_battle).m_hostLandHeight = static_cast<u16>(h);
    EXPECT_FALSE(m_battle.LoadLandscape(1, false)) << w << " x " << h;
  }
}

TEST_F(Stage, HighContrastDarkensThePicture) {
  m_settings.m_highContrast = 1;
  ASSERT_TRUE(m_battle.LoadLandscape(6, false));
  // Both the panel image and the land's backdrop are darkened by the same Blend565 toward black.
  EXPECT_EQ(m_host.m_panel.pixels[0], Blend565(0x0106, 0, 32));
  EXPECT_EQ(Probe(m_battle).m_landscape.m_backdrop.pixels[0], Blend565(0x0106, 0, 32));
}

TEST_F(Stage, EffectsAreSizedToTheLandAndTheWeatherWarmedUp) {
  m_host.landText = LandText("weather\tsnow\t100\r\nweather\tdust\t100\r\n");
  ASSERT_TRUE(BuildStage(7, false));
  const i32 w = Probe(m_battle).m_landWidth;
  // Weather keeps 2 pixels in from the sides and bottom, the other effects 1 from the left and 2
  // from the bottom.
  EXPECT_EQ(Probe(m_battle).m_weather.m_area.left, 2);
  EXPECT_EQ(Probe(m_battle).m_weather.m_area.right, w - 2);
  EXPECT_EQ(Probe(m_battle).m_weather.m_area.bottom, kLandH - 2);
  EXPECT_EQ(Probe(m_battle).m_effects.m_area.left, 1);
  EXPECT_EQ(Probe(m_battle).m_effects.m_area.bottom, kLandH - 2);
  // Dust comes after snow and replaces it: 3 x 100 x the screen size factor.
  const float n = m_battle.GetScreenSizeFactor() * 100.0f;
  EXPECT_EQ(Probe(m_battle).m_weather.m_type, WeatherDust);
  EXPECT_EQ(Probe(m_battle).m_weather.m_count, static_cast<i32>(n * 3.0f));
  EXPECT_GT(Probe(m_battle).m_weather.Count(), 0);  // warmed up

  // Without weather the list stays empty and the effect stream untouched.
  m_host.landText = LandText();
  ASSERT_TRUE(m_battle.LoadLandscape(7, false));
  m_battle.BuildLandscapeProfile(true);
  // The effect generator's state is taken before SetUpBattleEffects, so an unchanged state shows
  // no weather warm-up drew from it.
  const u32 fx = Probe(m_battle).m_fxRandom.State();
  m_battle.SetUpBattleEffects();
  EXPECT_EQ(Probe(m_battle).m_weather.m_type, WeatherNone);
  EXPECT_EQ(Probe(m_battle).m_weather.Count(), 0);
  EXPECT_EQ(Probe(m_battle).m_fxRandom.State(), fx);
}

TEST_F(Stage, TrailsFlaresSparksAndSmokeAreSizedAndEmptied) {
  Surface& puff = m_host.AddPicture("gui\\smoke.bmp", 16, 16, 0x8410);
  // Areas this wide let AddParticle keep a particle in each list, so an empty list after the build
  // shows the build emptied it.
  const Rect anywhere{-5000, -5000, 5000, 5000};
  ParticleList* lists[] = {&Probe(m_battle).m_trails, &Probe(m_battle).m_flares, &Probe(m_battle).m_sparks, &Probe(m_battle).m_smoke};
  for (ParticleList* list : lists) {
    list->m_area = anywhere;
    list->AddParticle(3, 3, 0, 0, 0, 10, 0);
  }
  ASSERT_TRUE(BuildStage(7, false));
  const i32 w = Probe(m_battle).m_landWidth;
  for (ParticleList* list : lists) EXPECT_EQ(list->Count(), 0);
  const Rect& trails = Probe(m_battle).m_trails.m_area;
  EXPECT_EQ(trails.left, -10);
  // Trails reach 10 beyond the sides and bottom and half a screen, 40 / 2 = 20, above the land;
  // flares 200 beyond every edge.
  EXPECT_EQ(trails.top, -(kScreenH / 2));
  EXPECT_EQ(trails.right, w + 10);
  EXPECT_EQ(trails.bottom, kLandH + 10);
  const Rect& flares = Probe(m_battle).m_flares.m_area;
  EXPECT_EQ(flares.left, -200);
  EXPECT_EQ(flares.top, -200);
  EXPECT_EQ(flares.right, w + 200);
  EXPECT_EQ(flares.bottom, kLandH + 200);
  for (const Rect* area : {&Probe(m_battle).m_sparks.m_area, &Probe(m_battle).m_smoke.m_area}) {
    EXPECT_EQ(area->left, 1);
    EXPECT_EQ(area->top, 1);
    EXPECT_EQ(area->right, w - 2);
    EXPECT_EQ(area->bottom, kLandH - 2);
  }
  // Smoke takes gui\smoke.bmp from the host and is set to at most 400 puffs, 20 per source.
  EXPECT_EQ(Probe(m_battle).m_smoke.m_puffImage, &puff);
  EXPECT_EQ(Probe(m_battle).m_smoke.m_maxCount, 400);
  EXPECT_EQ(Probe(m_battle).m_smoke.m_sourceLimit, 20);
}

TEST(ShapedLand, IsSolidInOneColourFromEachColumnsTopDown) {
  GameSettings settings;
  Battle battle(settings, nullptr);
  // Column 2's top is 5, the land's height, so it has no solid pixel; column 1's top is 0, so it
  // is solid from the top.
  const i16 tops[] = {2, 0, 5, 4};  // 5: an empty column
  ASSERT_TRUE(battle.ShapeLand(4, 5, tops, 0x8410));
  const Landscape& land = battle.Land();
  ASSERT_EQ(land.Width(), 4);
  ASSERT_EQ(land.Height(), 5);
  for (i32 x = 0; x < 4; ++x) {
    EXPECT_EQ(land.m_tops.m_data[x], tops[x]) << x;
    for (i32 y = 0; y < 5; ++y) EXPECT_EQ(land.LandPixel(x, y), y >= tops[x] ? 0x8410 : 0) << x << "," << y;
  }
}

TEST(ScreenSizeFactor, FollowsTheScreensArea) {
  GameSettings settings;
  Battle battle(settings, nullptr);
  struct Case {
    i32 w, h;
    float factor;
  };
  // Each layout has a 32-row panel; doubling both sides from 240 x 320 doubles the factor, 0.4619
  // to 0.9238.
  for (const Case& c : {Case{240, 320, 0.4619f}, Case{480, 640, 0.9238f}, Case{1024, 768, 0.9853f}}) {
    battle.SetScreenLayout(c.w, c.h, 32);
    EXPECT_NEAR(battle.GetScreenSizeFactor(), c.factor, 0.0001f) << c.w;
  }
}

TEST(LandscapeCatalogue, HoldsTwentyFiveEnabledBackgroundsInOrder) {
  LandscapeCatalogue catalogue;
  // The catalogue is empty until Init fills it.
  EXPECT_EQ(catalogue.Count(), 0);
  ASSERT_TRUE(catalogue.Init());
  ASSERT_EQ(catalogue.Count(), 25);
  for (i32 i = 0; i < 25; ++i) {
    EXPECT_EQ(catalogue.Entry(i).backgroundIndex, i);
    EXPECT_EQ(catalogue.Entry(i).enabled, 1);
    // Init leaves every thumbnail unloaded.
    EXPECT_EQ(catalogue.Entry(i).thumbnail.pixels, nullptr);
  }
  // Names are zero-padded to two digits, and the lowest i32 still prints in full.
  EXPECT_EQ(Name(0), "bg\\00.jpg");
  EXPECT_EQ(Name(24), "bg\\24.jpg");
  EXPECT_EQ(Name(-2147483647 - 1), "bg\\-2147483648.jpg");
}

}  // namespace
}  // namespace stage_test
