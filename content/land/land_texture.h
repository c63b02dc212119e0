// The land's layer textures: 64 x 64 tiles the battle repeats at land
// coordinates, so every one is painted from noise that wraps and every
// stroke or speck that crosses an edge comes back on the other side. The
// surface layer shows only a few rows of its tile, so surface materials
// look the same at any row.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "content/images/picture.h"

namespace content {

constexpr int kLandTextureSize = 64;

enum class Material {
  Grass,    // blades over a green ground
  Soil,     // earth with pebbles
  Strata,   // horizontal bands, gently warped
  Rock,     // cracked cells
  Sand,     // fine grain and wind ripples
  Snow,     // soft drifts and sparkles
  Ice,      // streaked blue with cracks
  Veins,    // dark stone with glowing veins
  Crystal,  // faceted cells lit from above
  Litter,   // fallen leaves on earth
  Straw,    // upright golden stalks
  Bubbles,  // alien moss with rings
};

struct TextureRecipe {
  std::string_view name;  // file name under "land\"
  Material material;
  uint32_t light;  // 0xRRGGBB: the three colours the material mixes
  uint32_t dark;
  uint32_t accent;
  uint32_t seed;
};

// Every texture land.txt may name, in a fixed order.
std::span<const TextureRecipe> LandTextures();
const TextureRecipe* FindLandTexture(std::string_view name);

// Paints the recipe's 64 x 64 tile.
Picture PaintLandTexture(const TextureRecipe& recipe);

}  // namespace content
