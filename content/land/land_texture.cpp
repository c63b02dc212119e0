/*
 * Paints the land textures as seamless square tiles from a table of recipes: name, material,
 * colours and seed. PaintLandTexture picks one painter per material. Most painters first set every
 * pixel from tiling noise sampled at pixel centres. Many then scatter blades, pebbles, leaves or
 * bubbles from a SeededRandom started from the recipe's seed, and draw them through Wrapped so
 * that shapes crossing an edge reappear opposite. Any change to the number or order of random
 * draws reshuffles everything drawn after it.
 */
#include "content/land/land_texture.h"

#include <algorithm>
#include <cmath>

#include "content/common/circle.h"
#include "content/common/seeded_random.h"
#include "content/land/land_noise.h"

namespace content {
namespace {

// Tiles are square: every painter and loop uses this one size for both sides.
constexpr int kT = kLandTextureSize;

// The land table names its layer textures by these file names through FindLandTexture, so renaming
// one breaks stages that use it. Seeds differ so textures of the same material do not look alike.
// Chalk's dark accent is what turns on the nodules in PaintStrata.
constexpr TextureRecipe kTextures[] = {
    // Surfaces.
    {"grass.bmp", Material::Grass, 0x6FB43C, 0x2E5E1C, 0xA8D860, 11},
    {"dry grass.bmp", Material::Grass, 0xB7A24E, 0x6B5A26, 0xD8C878, 12},
    {"jungle grass.bmp", Material::Grass, 0x3C9A3A, 0x123E18, 0x7ACB4A, 13},
    {"alpine grass.bmp", Material::Grass, 0x7FAE5A, 0x3D5E30, 0xC8D8A0, 14},
    {"leaf litter.bmp", Material::Litter, 0xC8642A, 0x4A2E1A, 0xE8B040, 15},
    {"straw.bmp", Material::Straw, 0xE2C266, 0x8A6A2A, 0xF6E4A0, 16},
    {"snow.bmp", Material::Snow, 0xF4F8FF, 0xB8C8DC, 0xFFFFFF, 17},
    {"sand.bmp", Material::Sand, 0xE8CF8E, 0xB8985A, 0xF8E6B0, 18},
    {"red sand.bmp", Material::Sand, 0xD0764A, 0x8E3E22, 0xE8A070, 19},
    {"ash.bmp", Material::Soil, 0x5C5A58, 0x2A2828, 0x8A8682, 20},
    {"regolith.bmp", Material::Soil, 0xA4A4A0, 0x5E5E5C, 0xC8C8C4, 21},
    {"alien moss.bmp", Material::Bubbles, 0x7A3EA8, 0x2A1448, 0x4AE8C8, 22},
    {"sludge.bmp", Material::Bubbles, 0x8AAA28, 0x2E3A10, 0xD8F050, 23},
    {"peat.bmp", Material::Soil, 0x4A3A2A, 0x1C140E, 0x6E5A40, 24},
    // Subsoils.
    {"dirt.bmp", Material::Soil, 0x8A5E38, 0x4A301C, 0xB08A60, 31},
    {"mud.bmp", Material::Soil, 0x5E4630, 0x2A1E14, 0x8C7458, 32},
    {"clay.bmp", Material::Strata, 0xB0683E, 0x6E3A22, 0xC88A5C, 33},
    {"sandstone.bmp", Material::Strata, 0xD8945A, 0x9A5A30, 0xF0C088, 34},
    {"chalk.bmp", Material::Strata, 0xE8E4D8, 0xB0AC9E, 0x3A3634, 35},
    {"frozen soil.bmp", Material::Soil, 0x7A7068, 0x3E3834, 0xE8F0F8, 36},
    {"ice.bmp", Material::Ice, 0x9CD4F0, 0x3A78A8, 0xE8F8FF, 37},
    {"laterite.bmp", Material::Soil, 0xB04E2A, 0x5E2414, 0xD88A4A, 38},
    {"rust dust.bmp", Material::Soil, 0xB8643A, 0x6A301C, 0xD89468, 39},
    {"shale.bmp", Material::Strata, 0x5E6470, 0x33363E, 0x8A909A, 40},
    // Rock and bedrock.
    {"rock.bmp", Material::Rock, 0x8E8A84, 0x4A4744, 0xB4B0A8, 51},
    {"granite.bmp", Material::Rock, 0xA89A90, 0x5A4E48, 0xE0D0C8, 52},
    {"basalt.bmp", Material::Rock, 0x3E3C40, 0x18171A, 0x5E5C62, 53},
    {"bedrock.bmp", Material::Rock, 0x4A5058, 0x20242A, 0x68707A, 54},
    {"red rock.bmp", Material::Rock, 0x9A4A32, 0x4E2016, 0xC0705A, 55},
    {"lava rock.bmp", Material::Veins, 0x2A2224, 0x0E0A0C, 0xFF7A1E, 56},
    {"crystal.bmp", Material::Crystal, 0x7AE0F0, 0x2A3C8A, 0xF070E8, 57},
    {"blue ice.bmp", Material::Ice, 0x5AA0D8, 0x183E78, 0xC8ECFF, 58},
    {"meteor iron.bmp", Material::Rock, 0x6A625C, 0x2A2624, 0xA8A09A, 59},
    {"toxic rock.bmp", Material::Veins, 0x2E3428, 0x101408, 0xB8F028, 60},
};

// Paints f at (x, y) and at its copies one tile away, so shapes crossing an
// edge come back on the other side.
template <class Paint>
void Wrapped(Paint paint) {
  // Nine draws, offset by -kT, 0 and kT on each axis. A circle at x = 2 with radius 3 reaches -1,
  // and its copy at 2 + kT fills the right edge. Shapes may reach at most one tile past an edge.
  for (int oy = -kT; oy <= kT; oy += kT)
    for (int ox = -kT; ox <= kT; ox += kT) paint(static_cast<float>(ox), static_cast<float>(oy));
}

// Samples pixel centres: pixel 0 maps to 0.5/kT and the last to (kT-0.5)/kT. The next sample, 1 +
// 0.5/kT, repeats pixel 0 because the noise period is one tile.
float U(int i) { return (i + 0.5f) / kT; }

void PaintGrass(Picture& p, const TextureRecipe& r) {
  const Color light = Hex(r.light), dark = Hex(r.dark), tip = Hex(r.accent);
  for (int y = 0; y < kT; ++y)
    for (int x = 0; x < kT; ++x) {
      // Stretched and clamped: n = 0.5 gives 0.4, n below about 0.19 is fully dark, and n above
      // about 0.96 is fully light.
      const float n = TileFbm(r.seed, U(x), U(y), 4, 4);
      p.At(x, y) = Mix(dark, light, std::clamp(n * 1.3f - 0.25f, 0.0f, 1.0f));
    }
  SeededRandom random(r.seed);
  for (int i = 0; i < 260; ++i) {
    const float x = random.Uniform() * kT, y = random.Uniform() * kT;
    // Each blade rises `length` pixels up from (x, y), its tip shifted sideways by `lean`.
    const float length = 3.0f + 5.0f * random.Uniform(), lean = random.Bipolar() * 2.0f;
    const float shade = random.Uniform();
    // For a uniform draw, about 30% of blades are dark, 55% blend from light to tip, and 15% are
    // pure tip.
    const Color c = shade < 0.3f ? dark : shade < 0.85f ? Mix(light, tip, random.Uniform()) : tip;
    Wrapped([&](float ox, float oy) { p.Stroke(x + ox, y + oy, x + ox + lean, y + oy - length, 1.0f, c, 0.75f); });
  }
}

void PaintSoil(Picture& p, const TextureRecipe& r) {
  const Color light = Hex(r.light), dark = Hex(r.dark), speck = Hex(r.accent);
  for (int y = 0; y < kT; ++y)
    for (int x = 0; x < kT; ++x) {
      const float n = TileFbm(r.seed, U(x), U(y), 4, 5, 0.55f);
      p.At(x, y) = Mix(dark, light, std::clamp(n * 1.4f - 0.2f, 0.0f, 1.0f));
    }
  // Offsets the seed so pebble positions do not repeat grass-like layouts of the same seed.
  SeededRandom random(r.seed + 7);
  for (int i = 0; i < 70; ++i) {
    const float x = random.Uniform() * kT, y = random.Uniform() * kT;
    // The product of two uniforms favours small pebbles; the largest radius is 2.2.
    const float radius = 0.6f + 1.6f * random.Uniform() * random.Uniform();
    const Color c = random.Chance(0.6f) ? speck : dark;
    Wrapped([&](float ox, float oy) {
      p.FillCircle(x + ox + 0.4f, y + oy + 0.5f, radius, dark, 0.45f, 0.8f);  // a shadow below each pebble
      p.FillCircle(x + ox, y + oy, radius, c, 0.85f, 0.8f);
    });
  }
  // Grain keeps drawing from the same generator, so it depends on how many pebble draws came
  // before.
  p.Grain(random, 0.06f);
}

void PaintStrata(Picture& p, const TextureRecipe& r) {
  const Color light = Hex(r.light), dark = Hex(r.dark), accent = Hex(r.accent);
  for (int y = 0; y < kT; ++y)
    for (int x = 0; x < kT; ++x) {
      const float warp = TileFbm(r.seed, U(x), U(y), 2, 3) - 0.5f;
      // Five whole sine periods down the tile, so the bands wrap. The tiling warp bends them by at
      // most ±0.06 tile.
      const float band = std::sin((U(y) + 0.12f * warp) * 2.0f * kPi * 5.0f);
      const float fine = TileFbm(r.seed + 3, U(x), U(y), 8, 3);
      Color c = Mix(dark, light, std::clamp(0.5f + 0.45f * band + 0.5f * (fine - 0.5f), 0.0f, 1.0f));
      // Only crests above 0.93 count, which gives a thin seam per band.
      if (band > 0.93f) c = Mix(c, accent, 0.35f);  // a thin seam in each band
      p.At(x, y) = c;
    }
  SeededRandom random(r.seed);
  // Compares the packed colour as a number; among this table's Strata recipes, only chalk's accent
  // is below it.
  if (r.material == Material::Strata && r.accent < 0x404040) {
    // Dark nodules (flint in chalk).
    for (int i = 0; i < 9; ++i) {
      const float x = random.Uniform() * kT, y = random.Uniform() * kT, radius = 1.2f + 1.8f * random.Uniform();
      Wrapped([&](float ox, float oy) { p.FillCircle(x + ox, y + oy, radius, accent, 0.9f, 1.0f); });
    }
  }
  p.Grain(random, 0.05f);
}

void PaintRock(Picture& p, const TextureRecipe& r) {
  const Color light = Hex(r.light), dark = Hex(r.dark), speck = Hex(r.accent);
  for (int y = 0; y < kT; ++y)
    for (int x = 0; x < kT; ++x) {
      const CellHit cell = TileCells(r.seed, U(x), U(y), 5);
      // The gap between the second-nearest and nearest distances is 0 on the border between two
      // cells. A gap of 0.1 gives edge 0.6, and a gap of 1/6 or more gives 1.
      const float edge = std::clamp((cell.second - cell.nearest) * 6.0f, 0.0f, 1.0f);  // 0 on a crack
      // The cell id gives each stone its own tone; fine noise only varies it within the stone.
      const float shade = 0.35f + 0.5f * cell.id + 0.3f * (TileFbm(r.seed + 5, U(x), U(y), 8, 3) - 0.5f);
      Color c = Mix(dark, light, std::clamp(shade, 0.0f, 1.0f));
      // On a crack, only 25% of the stone colour survives; the rest is darkened dark.
      c = Mix(ScaleColor(dark, 0.55f), c, 0.25f + 0.75f * edge);
      // Light from the upper left: brighter near the top of each cell.
      p.At(x, y) = ScaleColor(c, 0.92f + 0.16f * std::clamp(1.0f - cell.nearest, 0.0f, 1.0f));
    }
  SeededRandom random(r.seed);
  // 120 single pixels chosen at random, each blended 60% toward the speck colour.
  for (int i = 0; i < 120; ++i) p.Blend(random.Below(kT), random.Below(kT), speck, 0.6f);
  p.Grain(random, 0.05f);
}

void PaintSand(Picture& p, const TextureRecipe& r) {
  const Color light = Hex(r.light), dark = Hex(r.dark), shine = Hex(r.accent);
  // Created before the scan because the per-pixel Chance below draws from it in row order.
  SeededRandom random(r.seed);
  for (int y = 0; y < kT; ++y)
    for (int x = 0; x < kT; ++x) {
      const float warp = TileFbm(r.seed, U(x), U(y), 2, 2) - 0.5f;
      // Eight ripples down and one across per tile: whole counts, so the tilted ripples wrap.
      const float ripple = std::sin((U(y) * 8.0f + U(x) * 1.0f + warp * 1.5f) * 2.0f * kPi);
      const float n = TileFbm(r.seed + 9, U(x), U(y), 4, 3);
      Color c = Mix(dark, light, std::clamp(0.55f + 0.25f * ripple + 0.4f * (n - 0.5f), 0.0f, 1.0f));
      // About 5% of pixels glint toward the accent colour.
      if (random.Chance(0.05f)) c = Mix(c, shine, 0.6f);
      p.At(x, y) = c;
    }
  p.Grain(random, 0.05f);
}

void PaintSnow(Picture& p, const TextureRecipe& r) {
  const Color light = Hex(r.light), shade = Hex(r.dark), sparkle = Hex(r.accent);
  SeededRandom random(r.seed);
  for (int y = 0; y < kT; ++y)
    for (int x = 0; x < kT; ++x) {
      const float n = TileFbm(r.seed, U(x), U(y), 3, 4);
      p.At(x, y) = Mix(shade, light, std::clamp(n * 1.6f - 0.2f, 0.0f, 1.0f));
    }
  // 40 pixels gain a third of the sparkle colour; repeats on a pixel add up.
  for (int i = 0; i < 40; ++i) p.Add(random.Below(kT), random.Below(kT), ScaleColor(sparkle, 0.35f));
}

void PaintIce(Picture& p, const TextureRecipe& r) {
  const Color light = Hex(r.light), deep = Hex(r.dark), white = Hex(r.accent);
  for (int y = 0; y < kT; ++y)
    for (int x = 0; x < kT; ++x) {
      // Streaks running diagonally: whole waves across the tile, so they wrap.
      const float warp = TileFbm(r.seed, U(x), U(y), 3, 3) - 0.5f;
      // Three waves across and two down, so the streaks wrap. With the warp of ±0.5, streak spans
      // 0 to 1.
      const float streak = 0.5f + 0.35f * std::sin((3.0f * U(x) + 2.0f * U(y) + warp) * 2.0f * kPi) + 0.3f * warp;
      const CellHit cell = TileCells(r.seed + 1, U(x), U(y), 3);
      // Scaled by 10 rather than rock's 6, so ice cracks are thinner.
      const float crack = std::clamp((cell.second - cell.nearest) * 10.0f, 0.0f, 1.0f);
      Color c = Mix(deep, light, std::clamp(streak * 1.4f - 0.2f, 0.0f, 1.0f));
      // A crack line is 60% white.
      c = Mix(white, c, 0.4f + 0.6f * crack);
      p.At(x, y) = c;
    }
}

void PaintVeins(Picture& p, const TextureRecipe& r) {
  const Color stone = Hex(r.light), deep = Hex(r.dark), glow = Hex(r.accent);
  for (int y = 0; y < kT; ++y)
    for (int x = 0; x < kT; ++x) {
      const float n = TileFbm(r.seed, U(x), U(y), 4, 4);
      const float veinNoise = TileFbm(r.seed + 2, U(x), U(y), 3, 4);
      // Peaks where the vein noise is 0.5 and is gone once it is more than 1/14 (about 0.07) away,
      // leaving thin winding lines.
      const float vein = std::clamp(1.0f - std::abs(veinNoise - 0.5f) * 14.0f, 0.0f, 1.0f);
      Color c = Mix(deep, stone, std::clamp(n * 1.5f - 0.2f, 0.0f, 1.0f));
      // Squared so the glow falls off sharply at the sides of a vein.
      c = Mix(c, glow, vein * vein);
      p.At(x, y) = c;
    }
  SeededRandom random(r.seed);
  p.Grain(random, 0.07f);
}

void PaintCrystal(Picture& p, const TextureRecipe& r) {
  const Color a = Hex(r.light), deep = Hex(r.dark), b = Hex(r.accent);
  for (int y = 0; y < kT; ++y)
    for (int x = 0; x < kT; ++x) {
      const CellHit cell = TileCells(r.seed, U(x), U(y), 4);
      const float edge = std::clamp((cell.second - cell.nearest) * 8.0f, 0.0f, 1.0f);
      // Each facet a gradient of its own hue, bright rims along its edges.
      const Color face = Mix(a, b, cell.id);
      // A facet darkens away from its point; beyond about 0.83 cell units, only 35% of its hue
      // remains.
      Color c = Mix(deep, face, 0.35f + 0.65f * std::clamp(1.0f - cell.nearest * 1.2f, 0.0f, 1.0f));
      // Edges scaled by 8 set the width of the white rims; on an edge, the colour is 65% white.
      c = Mix(Hex(0xFFFFFF), c, 0.35f + 0.65f * edge);
      p.At(x, y) = c;
    }
}

void PaintLitter(Picture& p, const TextureRecipe& r) {
  const Color leaf = Hex(r.light), earth = Hex(r.dark), gold = Hex(r.accent);
  for (int y = 0; y < kT; ++y)
    for (int x = 0; x < kT; ++x) p.At(x, y) = Mix(earth, ScaleColor(earth, 1.5f), TileFbm(r.seed, U(x), U(y), 4, 3));
  SeededRandom random(r.seed);
  const Color leaves[] = {leaf, gold, Hex(0x9A2E1E), Mix(leaf, earth, 0.4f)};
  for (int i = 0; i < 90; ++i) {
    const float x = random.Uniform() * kT, y = random.Uniform() * kT;
    // An angle of 0..π covers every direction, since each leaf is drawn symmetric about its
    // centre.
    const float a = random.Uniform() * kPi, length = 2.0f + 2.5f * random.Uniform();
    const Color c = leaves[random.Below(4)];
    Wrapped([&](float ox, float oy) {
      // The vertical reach is halved so the leaves lie flatter than they are long.
      p.Stroke(x + ox - std::cos(a) * length, y + oy - std::sin(a) * length * 0.5f, x + ox + std::cos(a) * length,
               y + oy + std::sin(a) * length * 0.5f, 2.2f, c, 0.9f);
    });
  }
  p.Grain(random, 0.06f);
}

void PaintStraw(Picture& p, const TextureRecipe& r) {
  const Color light = Hex(r.light), dark = Hex(r.dark), shine = Hex(r.accent);
  for (int y = 0; y < kT; ++y)
    for (int x = 0; x < kT; ++x) p.At(x, y) = Mix(dark, light, TileFbm(r.seed, U(x), U(y), 4, 3) * 0.6f + 0.2f);
  SeededRandom random(r.seed);
  for (int i = 0; i < 160; ++i) {
    const float x = random.Uniform() * kT, y = random.Uniform() * kT, length = 6.0f + 8.0f * random.Uniform();
    // The second Chance is drawn only when the first fails: roughly 30% shine, 35% light and 35%
    // dark.
    const Color c = random.Chance(0.3f) ? shine : random.Chance(0.5f) ? light : dark;
    Wrapped([&](float ox, float oy) { p.Stroke(x + ox, y + oy, x + ox + 0.8f, y + oy - length, 1.0f, c, 0.8f); });
  }
}

void PaintBubbles(Picture& p, const TextureRecipe& r) {
  const Color moss = Hex(r.light), deep = Hex(r.dark), glow = Hex(r.accent);
  for (int y = 0; y < kT; ++y)
    for (int x = 0; x < kT; ++x) {
      const float n = TileFbm(r.seed, U(x), U(y), 4, 4);
      p.At(x, y) = Mix(deep, moss, std::clamp(n * 1.5f - 0.25f, 0.0f, 1.0f));
    }
  SeededRandom random(r.seed);
  for (int i = 0; i < 26; ++i) {
    const float x = random.Uniform() * kT, y = random.Uniform() * kT, radius = 1.5f + 3.0f * random.Uniform();
    Wrapped([&](float ox, float oy) {
      p.FillCircle(x + ox, y + oy, radius, glow, 0.55f, 1.0f);
      // A smaller dark disc inside the glow leaves a one-pixel glowing rim; the smallest bubble
      // keeps a 0.5 core.
      p.FillCircle(x + ox, y + oy, radius - 1.0f, deep, 0.6f, 1.0f);
      // The highlight sits toward the upper left of each bubble.
      p.FillCircle(x + ox - radius * 0.3f, y + oy - radius * 0.3f, 0.8f, Hex(0xFFFFFF), 0.5f, 0.8f);
    });
  }
}

}  // namespace

std::span<const TextureRecipe> LandTextures() { return kTextures; }

// Linear search for an exact match; returns null when absent, which CheckLandTable reports as a
// missing texture.
const TextureRecipe* FindLandTexture(std::string_view name) {
  for (const TextureRecipe& r : kTextures)
    if (r.name == name) return &r;
  return nullptr;
}

Picture PaintLandTexture(const TextureRecipe& recipe) {
  Picture p(kT, kT);
  // Every Material named in the table has a case; a material without one is returned unpainted.
  switch (recipe.material) {
    case Material::Grass: PaintGrass(p, recipe); break;
    case Material::Soil: PaintSoil(p, recipe); break;
    case Material::Strata: PaintStrata(p, recipe); break;
    case Material::Rock: PaintRock(p, recipe); break;
    case Material::Sand: PaintSand(p, recipe); break;
    case Material::Snow: PaintSnow(p, recipe); break;
    case Material::Ice: PaintIce(p, recipe); break;
    case Material::Veins: PaintVeins(p, recipe); break;
    case Material::Crystal: PaintCrystal(p, recipe); break;
    case Material::Litter: PaintLitter(p, recipe); break;
    case Material::Straw: PaintStraw(p, recipe); break;
    case Material::Bubbles: PaintBubbles(p, recipe); break;
  }
  return p;
}

}  // namespace content
