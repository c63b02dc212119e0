// The random profile per land style, the layer boundaries and their paint.
#include <algorithm>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "battle/battle_host.h"
#include "land_fixture.h"

namespace land_test {
namespace {

class Profile : public LandFixture {
 protected:
  std::vector<i32> Generate(i32 style, u32 seed, i32 minRow, i32 maxRow) {
    m_land.m_style = style;
    m_land.m_minRow = minRow;
    m_land.m_maxRow = maxRow;
    m_random.Seed(seed);
    GrowArray<i16> out;
    m_land.GenerateProfile(out);
    return std::vector<i32>(out.m_data, out.m_data + out.m_count);
  }
};

float U(plat::Random& r) { return static_cast<float>(r.Next()) * (1.0f / 32767.0f); }

// The step ranges per quarter, written out from the style table:
// start, then [lo, hi] for quarters 1..4 (Plateau and Slope worked out below).
struct Walk {
  float start;
  float lo[4];
  float hi[4];
};

// A walk over 40 columns, quarters 1..9, 10..19, 20..29, 30..39, clamped to
// the band, each column the float cut to an integer.
std::vector<i32> WalkOf(const Walk& walk, plat::Random& r, float minRow, float maxRow) {
  std::vector<i32> out(kW);
  float v = walk.start;
  out[0] = static_cast<i32>(v);
  for (i32 i = 1; i < kW; ++i) {
    const i32 q = i / 10;
    v = std::max(std::min(v + walk.lo[q] + U(r) * (walk.hi[q] - walk.lo[q]), maxRow), minRow);
    out[i] = static_cast<i32>(v);
  }
  return out;
}

TEST_F(Profile, EachStyleWalksItsQuartersFromItsStart) {
  const u32 seed = 1234;
  const float lo = 10, hi = 25;
  {
    SCOPED_TRACE("flat");
    plat::Random r(seed);
    const i32 base = static_cast<i32>(U(r) * (hi - lo) + lo);
    std::vector<i32> expected(kW);
    for (i32& v : expected) {
      const i32 raw = base + r.Next() % 30 - 15;
      v = raw < 10 ? 10 : std::min(raw, 24);
    }
    EXPECT_EQ(Generate(LandFlat, seed, 10, 25), expected);
  }
  {
    SCOPED_TRACE("hill");
    plat::Random r(seed);
    EXPECT_EQ(Generate(LandHill, seed, 10, 25), WalkOf({hi, {-7, -3, 0, -7}, {7, 1, 4, 7}}, r, lo, hi));
  }
  {
    SCOPED_TRACE("gulley");
    plat::Random r(seed);
    EXPECT_EQ(Generate(LandGulley, seed, 10, 25), WalkOf({lo, {-7, -1, -5, -7}, {7, 6, 2, 7}}, r, lo, hi));
  }
  for (u32 s : {seed, seed + 1}) {
    SCOPED_TRACE("plateau");
    plat::Random r(s);
    const bool fromTop = r.Next() & 1;
    const Walk walk = fromTop ? Walk{hi, {-7, -7, -10, -7}, {7, 7, 0, 7}} : Walk{lo, {-7, -7, 0, -7}, {7, 7, 10, 7}};
    EXPECT_EQ(Generate(LandPlateau, s, 10, 25), WalkOf(walk, r, lo, hi));
  }
  for (u32 s : {seed, seed + 1}) {
    SCOPED_TRACE("slope");
    plat::Random r(s);
    const bool down = r.Next() & 1;
    const float drift = down ? -15.0f / 40.0f : 15.0f / 40.0f;
    const float a = U(r) * 3 + 1;
    const Walk walk{down ? hi : lo, {drift - a, drift - a, drift - a, drift - a}, {drift + a, drift + a, drift + a, drift + a}};
    EXPECT_EQ(Generate(LandSlope, s, 10, 25), WalkOf(walk, r, lo, hi));
  }
  {
    SCOPED_TRACE("random");
    m_land.m_roughness = 15;
    plat::Random r(seed);
    const float start = U(r) * (hi - lo) + lo;
    EXPECT_EQ(Generate(LandRandom, seed, 10, 25), WalkOf({start, {-15, -15, -15, -15}, {15, 15, 15, 15}}, r, lo, hi));
  }
}

TEST_F(Profile, StaysInItsBandAndSlopeSlopesOverManySeeds) {
  for (i32 style = LandFlat; style <= LandRandom; ++style) {
    for (u32 seed = 1; seed <= 200; ++seed) {
      const std::vector<i32> p = Generate(style, seed, 8, 26);
      for (i32 v : p) {
        ASSERT_GE(v, 8) << "style " << style << " seed " << seed;
        ASSERT_LE(v, style == LandFlat ? 25 : 26) << "style " << style << " seed " << seed;
      }
    }
  }
}

// At a battle's size (3 screens of 640 x 440 land) the drift of a Slope
// outweighs its wobble: on average the last quarter lies more than half the
// band away from the first, on the side it slopes to, and only a few seeds
// wobble back. (A drift cut to an integer would be 0 here.)
TEST_F(Profile, SlopeSlopesAtBattleSize) {
  ASSERT_TRUE(m_land.Create(1920, 440, nullptr));
  const i32 minRow = 2 * 440 / 5, maxRow = 5 * 440 / 6;
  const float band = static_cast<float>(maxRow - minRow);
  i32 sloped = 0;
  float meanDrop = 0.0f;
  for (u32 seed = 1; seed <= 100; ++seed) {
    const std::vector<i32> p = Generate(LandSlope, seed, minRow, maxRow);
    const float firstQuarter = std::accumulate(p.begin(), p.begin() + 480, 0.0f) / 480.0f;
    const float lastQuarter = std::accumulate(p.end() - 480, p.end(), 0.0f) / 480.0f;
    const float drop = p[0] == maxRow ? firstQuarter - lastQuarter : lastQuarter - firstQuarter;
    meanDrop += drop / 100.0f;
    if (drop > 0.5f * band) ++sloped;
  }
  EXPECT_GT(meanDrop, 0.5f * band);
  EXPECT_GE(sloped, 80);
}

class Layers : public LandFixture {
 protected:
  Surface m_rock;
  Surface m_stripes;  // 2 x 2: rows differ, columns differ
  void SetUp() override {
    LandFixture::SetUp();
    ASSERT_TRUE(m_rock.Create(1, 1));
    m_rock.Fill(0x7BEF);
    ASSERT_TRUE(m_stripes.Create(2, 2));
    m_stripes.pixels[0] = 1;
    m_stripes.pixels[1] = 2;
    m_stripes.pixels[2] = 3;
    m_stripes.pixels[3] = 4;
  }
};

TEST_F(Layers, WithoutLayersNothingIsBuilt) {
  const std::vector<i32> before = Tops();
  m_land.BuildProfile(12, 25, 6, true);
  EXPECT_EQ(Tops(), before);
  EXPECT_EQ(Pixel(5, 29), kSky);
}

// Received tops (generate false): boundary 1 is the tops themselves; the
// rock starts at the tops smoothed with radius 10 plus the surface's depth.
TEST_F(Layers, BoundariesAreSmoothedLowerLayersNeverAboveTheOnesAbove) {
  std::vector<i32> tops(kW, 20);
  tops[0] = 10;  // one high column: its neighbours' means rise by 10/21 at most
  for (i32 x = 0; x < kW; ++x) m_land.m_tops.m_data[x] = static_cast<i16>(tops[x]);
  ASSERT_TRUE(m_land.AddLayer(&m_texture, 3));
  ASSERT_TRUE(m_land.AddLayer(&m_rock, 0));
  m_land.BuildProfile(12, 25, 6, false);
  EXPECT_EQ(m_land.m_topLimit, 6);
  EXPECT_EQ(Tops(), tops);
  for (i32 x = 0; x < kW; ++x) {
    // mean over x-10..x+10 (ends clamped) of the tops, integer division
    i32 sum = 0;
    for (i32 i = x - 10; i <= x + 10; ++i) sum += tops[std::clamp(i, 0, kW - 1)];
    const i32 rock = std::max(sum / 21 + 3, tops[x]);
    for (i32 y = 0; y < kH; ++y) {
      const u16 expected = y < tops[x] ? kSky : y < rock ? kLand : 0x7BEF;
      ASSERT_EQ(Pixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(Layers, TexturesTileAtLandCoordinatesAndGeneratingSetsTheTops) {
  ASSERT_TRUE(m_land.AddLayer(&m_stripes, 0));
  m_land.m_style = LandFlat;
  m_land.BuildProfile(12, 25, 6, true);
  for (i32 x = 0; x < kW; ++x) {
    EXPECT_GE(Top(x), 12);
    EXPECT_LE(Top(x), 24);
    for (i32 y = Top(x); y < kH; ++y) ASSERT_EQ(Pixel(x, y), 1 + (x % 2) + 2 * (y % 2)) << x << "," << y;
    EXPECT_EQ(Pixel(x, Top(x) - 1), kSky);
    EXPECT_EQ(m_land.m_sentHeights.m_data[x], 0);  // nothing sent yet
  }
  EXPECT_TRUE(m_land.m_unsettled);
}

TEST_F(Layers, LayersGoBackToTheImageCacheThroughTheHost) {
  struct CountingHost : BattleHost {
    std::vector<Surface*> released;
    void ReleaseImage(Surface* image) override { released.push_back(image); }
  } host;
  ASSERT_TRUE(m_land.AddLayer(&m_texture, 3));
  ASSERT_TRUE(m_land.AddLayer(&m_rock, 0));
  m_land.ReleaseLayers(host);
  EXPECT_EQ(host.released, (std::vector<Surface*>{&m_texture, &m_rock}));
  EXPECT_EQ(m_land.m_layers.m_count, 0);
  EXPECT_EQ(m_land.m_layerDepths.m_count, 0);
}

}  // namespace
}  // namespace land_test
