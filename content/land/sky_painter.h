// The battle backgrounds: a sky (gradient, sun or moons, stars, clouds,
// aurora, nebula, lightning) over up to three ranges of distant land in
// silhouette, hazier the further away. The battle stretches the picture over
// the whole land, sky and ground: its land covers the lower part from about
// two fifths of the height down, and craters show what lies behind, so the
// ranges carry on to the bottom edge.
#pragma once

#include <cstdint>

#include "content/images/picture.h"

namespace content {

enum class RangeShape {
  None,
  Mountains,  // jagged peaks, optionally snow-capped
  Hills,      // rolling
  Mesas,      // flat tops, steep sides
  Dunes,      // long slopes, sharp crests
  Forest,     // a tree line on low hills
  Spires,     // needles of rock or crystal
  Craters,    // low rims of a cratered plain
  Volcano,    // one cone with a glowing mouth
};

struct RangeLayer {
  RangeShape shape = RangeShape::None;
  float base = 0.5f;       // crest line, as a fraction of the height
  float amplitude = 0.1f;  // of the height
  uint32_t top = 0;        // colour at the crest
  uint32_t bottom = 0;     // colour towards the foot
  float haze = 0.0f;       // how much of the sky's horizon colour veils it
  uint32_t rim = 0;        // light on the crests (0: none)
  bool snowCaps = false;
};

enum class Orb { None, Sun, Moon, TwoMoons, RingedPlanet, Earth };

struct SkyRecipe {
  uint32_t zenith = 0;
  uint32_t middle = 0;
  uint32_t horizon = 0;
  float horizonAt = 0.5f;  // where the gradient reaches the horizon colour
  Orb orb = Orb::None;
  float orbX = 0.7f;  // of the width and height
  float orbY = 0.2f;
  float orbRadius = 0.04f;  // of the height
  uint32_t orbColor = 0;
  uint32_t glowColor = 0;
  float glow = 0.0f;
  float stars = 0.0f;   // 0..1
  float clouds = 0.0f;  // cover 0..1
  uint32_t cloudLight = 0xFFFFFF;
  uint32_t cloudDark = 0xA0A8B8;
  float cloudTop = 0.05f;  // band of the height the clouds keep to
  float cloudBottom = 0.4f;
  bool aurora = false;
  bool nebula = false;
  bool lightning = false;
  RangeLayer ranges[3];
  uint32_t fog = 0;
  float fogAmount = 0.0f;  // a veil over the lower half
  uint32_t seed = 1;
};

void PaintSky(Picture& p, const SkyRecipe& recipe);

}  // namespace content
