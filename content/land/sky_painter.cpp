/*
 * Paints one battle background into a Picture by stacking passes over a vertical sky gradient.
 * Nebula, stars and aurora are added on top of the gradient, followed by the sun, moon or planet,
 * the cloud band, an optional lightning bolt, the recipe's three range layers and a fog veil. Each
 * pass reads the SkyRecipe and blends over the pixels already laid down, so the order in PaintSky
 * decides what covers what. Smooth fields come from Fbm over ValueNoise with seeds offset from the
 * recipe's seed. Scattered features (stars, bolt, trees, lava, ash) draw from SeededRandom
 * generators seeded from it.
 */
#include "content/land/sky_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/common/circle.h"
#include "content/common/seeded_random.h"
#include "content/land/land_noise.h"

namespace content {
namespace {

// Noise that never repeats across a picture.
constexpr int kWide = 4096;

// Hermite ease: clamps x's position between a and b to 0..1, then applies 3t² − 2t³ so the ramp
// starts and ends flat. For example a = 0.45, b = 0.85 and x = 0.65 give t = 0.5 and return 0.5;
// any x at or below a returns 0.
float Smoothstep(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Fractal noise: each octave doubles the frequency, halves the weight and shifts the seed by 101
// so octaves differ. Dividing by the summed weights (1.75 for three octaves) makes the result a
// weighted average of single ValueNoise samples, so it stays within their range.
float Fbm(uint32_t seed, float u, float v, int octaves) {
  float sum = 0.0f, weight = 1.0f, total = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    sum += weight * ValueNoise(seed + 101u * static_cast<uint32_t>(o), u, v, kWide);
    total += weight;
    weight *= 0.5f;
    u *= 2.0f;
    v *= 2.0f;
  }
  return sum / total;
}

// Three-stop gradient keyed to the horizon row horizonAt · h: zenith blends to middle over the
// first 55% of that distance, middle to horizon over the rest, and every row below is flat horizon
// colour. With horizonAt 0.5 and h 400, row 110 gives t = 0.55, exactly the middle colour.
Color SkyAt(const SkyRecipe& r, float y, int h) {
  const float t = y / (r.horizonAt * h);
  if (t < 0.55f) return Mix(Hex(r.zenith), Hex(r.middle), t / 0.55f);
  if (t < 1.0f) return Mix(Hex(r.middle), Hex(r.horizon), (t - 0.55f) / 0.45f);
  return Hex(r.horizon);
}

void PaintGradient(Picture& p, const SkyRecipe& r) {
  for (int y = 0; y < p.Height(); ++y) {
    // Sampled at the row's centre, one colour per row. This pass writes rather than blends, so it
    // has to run before every other pass.
    const Color c = SkyAt(r, y + 0.5f, p.Height());
    for (int x = 0; x < p.Width(); ++x) p.At(x, y) = c;
  }
}

void PaintStars(Picture& p, const SkyRecipe& r, SeededRandom& random) {
  const int w = p.Width(), h = p.Height();
  // Star count scales with area: stars = 0.8 on a 640 x 480 picture gives 983. Stars keep above
  // 95% of the horizon row and fade linearly to nothing as they approach that limit.
  const int count = static_cast<int>(r.stars * w * h / 250.0f);
  const float limit = r.horizonAt * h * 0.95f;
  for (int i = 0; i < count; ++i) {
    const float x = random.Uniform() * w, y = random.Uniform() * limit;
    const float fade = 1.0f - y / limit;
    const float bright = (0.15f + 0.75f * random.Uniform() * random.Uniform()) * fade;
    // Each star is white pulled part way towards either a cool blue or a warm cream, picked at
    // even odds.
    const Color tint = Mix(Hex(0xFFFFFF), random.Chance(0.5f) ? Hex(0xAFC8FF) : Hex(0xFFE0B0), random.Uniform() * 0.6f);
    p.Add(static_cast<int>(x), static_cast<int>(y), ScaleColor(tint, bright));
    if (bright > 0.55f) {  // the brightest get a little cross
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
        p.Add(static_cast<int>(x) + dx, static_cast<int>(y) + dy, ScaleColor(tint, bright * 0.35f));
    }
  }
}

void PaintNebula(Picture& p, const SkyRecipe& r) {
  const int w = p.Width(), h = p.Height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float u = x / 160.0f, v = y / 160.0f;
      // Two colour fields (magenta from a, blue from b) are averaged, then darkened by up to 60%
      // where the finer dust field is dense, giving dark lanes. The result is added, so it only
      // brightens the gradient; one noise unit spans 160 pixels.
      const float a = Smoothstep(0.45f, 0.85f, Fbm(r.seed + 31, u, v, 5));
      const float b = Smoothstep(0.5f, 0.9f, Fbm(r.seed + 57, u * 1.3f + 7.0f, v * 1.3f, 5));
      const float dust = Smoothstep(0.55f, 0.75f, Fbm(r.seed + 91, u * 2.0f, v * 2.0f, 4));
      Color add = Mix(ScaleColor(Hex(0xC03A9A), a * 0.55f), ScaleColor(Hex(0x2A8AC8), b * 0.5f), 0.5f);
      add = ScaleColor(add, 1.0f - 0.6f * dust);
      p.Add(x, y, add);
    }
}

void PaintAurora(Picture& p, const SkyRecipe& r) {
  const int w = p.Width(), h = p.Height();
  for (int x = 0; x < w; ++x) {
    const float u = static_cast<float>(x) / w;
    // Per column, the curtain's foot wavers around 26% of the height with a slow sine plus noise.
    // Its strength switches on and off along x and flickers with a fine 60x noise, and its height
    // is 12% of the picture plus a noise share of up to a further 10%.
    const float foot = h * (0.26f + 0.07f * std::sin(u * 2.0f * kPi * 1.3f + 0.7f) + 0.05f * (Fbm(r.seed + 3, u * 6.0f, 0.5f, 3) - 0.5f));
    const float strength = Smoothstep(0.3f, 0.7f, Fbm(r.seed + 5, u * 4.0f, 1.5f, 4)) * (0.55f + 0.45f * Fbm(r.seed + 7, u * 60.0f, 2.5f, 2));
    const float tall = h * (0.12f + 0.1f * Fbm(r.seed + 9, u * 3.0f, 3.5f, 3));
    // The loop also runs six rows below the foot so the curtain gets a short soft lower edge.
    for (int y = static_cast<int>(foot - tall); y < static_cast<int>(foot + 6.0f); ++y) {
      if (y < 0 || y >= h) continue;
      const float t = (foot - y) / tall;  // 0 at the foot, 1 at the top
      // Below the foot t is negative and a drops by 0.2 for every 0.05 of t. Above it a = (1 −
      // t)², e.g. 0.25 halfway up, reaching 0 at the top.
      const float a = t < 0.0f ? (1.0f + t / 0.05f * 0.2f) : (1.0f - t) * (1.0f - t);
      if (a <= 0.0f) continue;
      // Green at the foot turning purple, fully purple from t ≈ 0.77 upwards.
      const Color c = Mix(Hex(0x4AFF9A), Hex(0xB04AE8), std::clamp(t * 1.3f, 0.0f, 1.0f));
      p.Add(x, y, ScaleColor(c, 0.55f * strength * a));
    }
  }
}

// Shaded sphere lit from the direction (litFromX, litFromY) in disc units, scanned over its
// bounding box plus two pixels on each side.
void PaintDisc(Picture& p, float cx, float cy, float radius, Color color, Color dark, float litFromX, float litFromY,
               uint32_t seed, bool spots) {
  for (int y = static_cast<int>(cy - radius - 2); y <= static_cast<int>(cy + radius + 2); ++y)
    for (int x = static_cast<int>(cx - radius - 2); x <= static_cast<int>(cx + radius + 2); ++x) {
      const float dx = (x + 0.5f - cx) / radius, dy = (y + 0.5f - cy) / radius;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Pixels up to one pixel past the rim are kept so the edge term can antialias them; edge is
      // 0.5 on the rim and reaches 1 half a pixel inside.
      if (d > 1.0f + 1.0f / radius) continue;
      const float edge = std::clamp((1.0f - d) * radius + 0.5f, 0.0f, 1.0f);
      // Lit side towards the light, a soft terminator.
      const float z = std::sqrt(std::max(0.0f, 1.0f - d * d));
      // Dot product of the pixel position with the light direction, plus a little of the sphere
      // height z so the centre is slightly lit even when the light is side-on. Smoothstep over
      // 0..0.45 then turns it into a soft terminator between dark and color.
      const float light = std::clamp(dx * litFromX + dy * litFromY + z * 0.35f, 0.0f, 1.0f);
      Color c = Mix(dark, color, Smoothstep(0.0f, 0.45f, light));
      // Surface blotches: colour scaled by 0.82 plus a quarter of a coarse noise.
      if (spots) c = ScaleColor(c, 0.82f + 0.25f * Fbm(seed, dx * 3.0f + 10.0f, dy * 3.0f + 10.0f, 3));
      p.Blend(x, y, c, edge);
    }
}

void PaintOrb(Picture& p, const SkyRecipe& r) {
  const int w = p.Width(), h = p.Height();
  const float cx = r.orbX * w, cy = r.orbY * h, radius = r.orbRadius * h;
  const Color color = Hex(r.orbColor), glow = Hex(r.glowColor);
  // A wide haze scaled by glow (35% of the larger side at glow 1) goes under every orb type,
  // Orb::None included.
  if (r.glow > 0.0f) p.Glow(cx, cy, std::max(w, h) * 0.35f * r.glow, glow, 0.5f * r.glow);
  switch (r.orb) {
    case Orb::None:
      break;
    case Orb::Sun:
      p.Glow(cx, cy, radius * 3.0f, glow, 0.8f);
      p.FillCircle(cx, cy, radius, color, 1.0f, 1.5f);
      break;
    case Orb::Moon:
      p.Glow(cx, cy, radius * 2.5f, glow, 0.25f);
      // The unlit side is the sky colour at the disc's centre row nudged 12% towards the moon, so
      // the dark limb nearly vanishes into the sky. Light comes from the left and slightly above.
      PaintDisc(p, cx, cy, radius, color, Mix(SkyAt(r, cy, h), color, 0.12f), -0.8f, -0.3f, r.seed, true);
      break;
    case Orb::TwoMoons:
      p.Glow(cx, cy, radius * 2.5f, glow, 0.3f);
      PaintDisc(p, cx, cy, radius, color, Mix(SkyAt(r, cy, h), color, 0.1f), -0.7f, 0.5f, r.seed, true);
      // A second moon at 45% of the size sits 13% of the width left of the first and 9% of the
      // height below it, with its own peach colour and the next seed. Its dark side reuses the sky
      // colour at the first moon's row.
      PaintDisc(p, cx - w * 0.13f, cy + h * 0.09f, radius * 0.45f, Hex(0xF0B890), Mix(SkyAt(r, cy, h), color, 0.1f), -0.7f,
                0.5f, r.seed + 1, true);
      break;
    case Orb::RingedPlanet: {
      // Draws one half of a flattened ring ellipse, with height 0.28 of its width, at 720 angles.
      // Nine radii from 1.45 to about 2.09 planet radii are used, and the inner ones below 1.8 are
      // drawn denser than the outer.
      auto ring = [&](bool front) {
        for (int i = 0; i < 720; ++i) {
          const float a = i * kPi / 360.0f;
          // With y growing downwards, sin(a) > 0 is the lower half, the part drawn in front of the
          // planet.
          const bool isFront = std::sin(a) > 0.0f;
          if (isFront != front) continue;
          for (float k = 1.45f; k < 2.1f; k += 0.08f) {
            const float x = cx + std::cos(a) * radius * k, y = cy + std::sin(a) * radius * k * 0.28f;
            p.Blend(static_cast<int>(x), static_cast<int>(y), Mix(color, Hex(0xFFFFFF), 0.3f), 0.35f * (k < 1.8f ? 1.0f : 0.6f));
          }
        }
      };
      // Back half, then the body, then the front half: the body hides the back ring and the front
      // ring crosses the body.
      ring(false);
      for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y)
        for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
          const float dx = (x + 0.5f - cx) / radius, dy = (y + 0.5f - cy) / radius;
          const float d = std::sqrt(dx * dx + dy * dy);
          if (d > 1.0f) continue;
          // Horizontal bands from a sine in dy warped by noise. The body is lit from the upper
          // left and never darker than 35%.
          const float band = 0.5f + 0.5f * std::sin(dy * 14.0f + 2.0f * Fbm(r.seed, dx * 2.0f, dy * 8.0f, 3));
          Color c = Mix(color, Mix(color, Hex(0x6A3A20), 0.5f), band * 0.6f);
          c = ScaleColor(c, 0.35f + 0.65f * std::clamp(0.6f - dx * 0.7f - dy * 0.3f, 0.0f, 1.0f));
          p.Blend(x, y, c, std::clamp((1.0f - d) * radius, 0.0f, 1.0f));
        }
      ring(true);
      break;
    }
    case Orb::Earth:
      p.Glow(cx, cy, radius * 1.6f, Hex(0x4A8AFF), 0.35f);
      for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y)
        for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
          const float dx = (x + 0.5f - cx) / radius, dy = (y + 0.5f - cy) / radius;
          const float d = std::sqrt(dx * dx + dy * dy);
          if (d > 1.0f) continue;
          // Land shows where noise passes 0.5 with a sharp 0.06 shoreline, and clouds cover it.
          // The light from the upper left keeps an 8% floor so the night side stays faintly
          // visible.
          const float land = Smoothstep(0.5f, 0.56f, Fbm(r.seed + 11, dx * 2.5f + 5.0f, dy * 2.5f + 5.0f, 4));
          const float cloud = Smoothstep(0.55f, 0.75f, Fbm(r.seed + 13, dx * 4.0f + 9.0f, dy * 6.0f, 4));
          Color c = Mix(Hex(0x1E4EA8), Hex(0x4E8A3A), land);
          c = Mix(c, Hex(0xF4F6FF), cloud);
          const float light = std::clamp(0.7f - dx * 0.9f - dy * 0.4f, 0.0f, 1.0f);
          p.Blend(x, y, ScaleColor(c, 0.08f + 0.92f * light), std::clamp((1.0f - d) * radius, 0.0f, 1.0f));
        }
      break;
  }
}

void PaintClouds(Picture& p, const SkyRecipe& r) {
  if (r.clouds <= 0.0f) return;
  const int w = p.Width(), h = p.Height();
  const float top = r.cloudTop * h, bottom = r.cloudBottom * h;
  // More cover lowers the density a cloud needs: clouds 0.45 gives 0.576, clouds 0.9 gives 0.432.
  const float threshold = 0.72f - 0.32f * r.clouds;
  const Color light = Hex(r.cloudLight), dark = Hex(r.cloudDark);
  auto density = [&](int x, float y) {
    // band is 1 inside the cloud layer, ramping in over its top quarter and out over its bottom
    // 35%. Inside the band density gets full noise weight and a 0.25 lift; outside it gets only
    // 55% of the noise minus 0.12, so clouds thin away beyond the band.
    const float band = Smoothstep(top, top + (bottom - top) * 0.25f, y) * (1.0f - Smoothstep(bottom - (bottom - top) * 0.35f, bottom, y));
    return Fbm(r.seed + 17, x / 150.0f, y / 45.0f, 6) * (0.55f + 0.45f * band) + 0.25f * band - 0.12f;
  };
  // Four rows of margin above and below the band, clamped to the picture.
  for (int y = std::max(0, static_cast<int>(top) - 4); y < std::min(h, static_cast<int>(bottom) + 4); ++y)
    for (int x = 0; x < w; ++x) {
      const float d = density(x, static_cast<float>(y));
      const float a = Smoothstep(threshold, threshold + 0.12f, d);
      if (a <= 0.0f) continue;
      // Lit where the cloud thins out upwards, shaded underneath.
      const float above = density(x, y - 5.0f);
      // Where density five rows up is lower, the cloud thins upwards and is lit. For example d =
      // 0.7 under above = 0.6 gives 0.55 + 0.5, which clamps to fully light.
      const float lit = std::clamp(0.55f + (d - above) * 5.0f, 0.0f, 1.0f);
      p.Blend(x, y, Mix(dark, light, lit), a * 0.92f);
    }
}

void PaintLightning(Picture& p, const SkyRecipe& r, SeededRandom& random) {
  const int w = p.Width(), h = p.Height();
  // The bolt starts at 68% of the width, at 80% of the cloud layer's bottom row. It random-walks
  // down at least 5 rows per step, swaying sideways, until it passes 95% of the horizon row. If it
  // starts at or below that row there is one point, no strokes and only the glow.
  float x = w * 0.68f, y = r.cloudBottom * h * 0.8f;
  const float end = r.horizonAt * h * 0.95f;
  std::vector<std::pair<float, float>> points{{x, y}};
  while (y < end) {
    x += random.Bipolar() * 9.0f;
    y += 5.0f + 6.0f * random.Uniform();
    points.push_back({x, y});
  }
  for (size_t i = 1; i < points.size(); ++i) {
    // Each segment is drawn twice: a wide faint blue halo, then a thin white core over it.
    p.Stroke(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second, 4.0f, Hex(0x8A9AFF), 0.25f);
    p.Stroke(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second, 1.4f, Hex(0xF4F6FF), 1.0f);
    // Branches leave at points 3, 9, 15, … and take five steps rightwards and downwards.
    if (i % 6 == 3) {  // a branch
      float bx = points[i].first, by = points[i].second;
      for (int k = 0; k < 5; ++k) {
        const float nx = bx + 4.0f + 5.0f * random.Uniform(), ny = by + 3.0f + 5.0f * random.Uniform();
        p.Stroke(bx, by, nx, ny, 1.0f, Hex(0xDCE2FF), 0.8f);
        bx = nx;
        by = ny;
      }
    }
  }
  // The glow sits on the bolt's starting point in the cloud.
  p.Glow(points.front().first, points.front().second, h * 0.35f, Hex(0x8090C8), 0.35f);
}

// The crest row of each column, from the shape's recipe.
std::vector<float> Crest(const RangeLayer& layer, int w, int h, uint32_t seed) {
  std::vector<float> crest(static_cast<size_t>(w));
  SeededRandom random(seed);
  // Smaller rows stand higher. Most shapes map a profile y of about −1..1 to base − amp · y, so y
  // = 1 sits amplitude rows above the base line and y = −1 as far below it.
  const float base = layer.base * h, amp = layer.amplitude * h;
  switch (layer.shape) {
    case RangeShape::Mountains: {
      // Midpoint displacement over a power-of-two run, then read across.
      const int n = 1024;
      std::vector<float> v(n + 1, 0.0f);
      v[0] = random.Bipolar() * 0.3f;
      v[n] = random.Bipolar() * 0.3f;
      float spread = 1.0f;
      for (int step = n; step > 1; step /= 2, spread *= 0.56f)
        for (int i = step / 2; i < n; i += step) v[i] = (v[i - step / 2] + v[i + step / 2]) * 0.5f + random.Bipolar() * spread;
      const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
      for (int x = 0; x < w; ++x) {
        // The run is rescaled by its own minimum and maximum to 0..1, so the peaks span the full
        // amplitude. Columns sample it at x · 1024 / w, so pictures wider than 1024 repeat
        // samples.
        const float t = (v[static_cast<size_t>(x) * n / w] - *lo) / (*hi - *lo + 1e-6f);
        crest[x] = base - amp * (t * 2.0f - 1.0f);
      }
      break;
    }
    case RangeShape::Hills:
    case RangeShape::Forest:
    case RangeShape::Craters: {
      const float phase[3] = {random.Uniform() * 6.3f, random.Uniform() * 6.3f, random.Uniform() * 6.3f};
      for (int x = 0; x < w; ++x) {
        const float u = static_cast<float>(x) / w;
        // Three sines weighted 0.6, 0.3 and 0.1 sum to at most 1, keeping y within −1..1, and
        // random phases vary the roll with the seed. Craters replace 60% of this with noise
        // recentred on 0.5 and doubled.
        float y = 0.6f * std::sin(u * 2 * kPi * 1.6f + phase[0]) + 0.3f * std::sin(u * 2 * kPi * 3.7f + phase[1]) +
                  0.1f * std::sin(u * 2 * kPi * 9.1f + phase[2]);
        if (layer.shape == RangeShape::Craters) y = 0.4f * y + 0.6f * (Fbm(seed, u * 14.0f, 0.5f, 3) - 0.5f) * 2.0f;
        crest[x] = base - amp * y;
      }
      break;
    }
    case RangeShape::Mesas:
      for (int x = 0; x < w; ++x) {
        const float n = Fbm(seed, x / 140.0f, 0.5f, 3);
        // Two sharp steps give three flat levels, 0, 0.6 and 1, so the tops sit at base + amp,
        // base − 0.2 amp or base − amp, with a small jitter from finer noise.
        const float levels = Smoothstep(0.42f, 0.46f, n) * 0.6f + Smoothstep(0.58f, 0.61f, n) * 0.4f;
        crest[x] = base - amp * (levels * 2.0f - 1.0f) + 2.0f * (Fbm(seed + 1, x / 12.0f, 0.5f, 2) - 0.5f);
      }
      break;
    case RangeShape::Dunes:
      for (int x = 0; x < w; ++x) {
        const float u = x / 170.0f + 0.8f * Fbm(seed, x / 300.0f, 0.5f, 2);
        const float f = u - std::floor(u);
        // Sawtooth over a warped period of about 170 pixels: the slope rises over the first three
        // quarters, curved by the 1.6 power, and drops over the last quarter, giving long backs
        // and sharp crests. A slow noise scales each dune by 0.6 plus 0.4 of its value.
        const float shape = f < 0.75f ? std::pow(f / 0.75f, 1.6f) : (1.0f - f) / 0.25f;
        crest[x] = base - amp * (shape * 2.0f - 1.0f) * (0.6f + 0.4f * Fbm(seed + 2, x / 500.0f, 1.5f, 2));
      }
      break;
    case RangeShape::Spires:
      // A low undulating line of ±0.25 amp comes first, then w / 28 triangular needles rising
      // above the base. std::min keeps the higher crest wherever a needle overlaps the line or
      // another needle.
      for (int x = 0; x < w; ++x) crest[x] = base - amp * 0.25f * std::sin(x / 90.0f + seed);
      for (int i = 0; i < w / 28; ++i) {
        const float cx = random.Uniform() * w, half = 3.0f + 7.0f * random.Uniform();
        const float tall = amp * (0.6f + 1.6f * random.Uniform());
        for (int x = static_cast<int>(cx - half); x <= static_cast<int>(cx + half); ++x)
          if (x >= 0 && x < w) crest[x] = std::min(crest[x], base - tall * (1.0f - std::abs(x - cx) / half));
      }
      break;
    case RangeShape::Volcano:
      for (int x = 0; x < w; ++x) {
        // A straight-sided cone centred at 62% of the width with a half-base of 30% of it.
        // Clipping y at 0.93 flattens the top into the crater, which sits 1.188 amp above the base
        // before the noise.
        const float dx = std::abs(x - 0.62f * w) / (0.3f * w);
        float y = std::max(0.0f, 1.0f - dx);
        y = std::min(y, 0.93f) + 0.05f * (Fbm(seed, x / 20.0f, 0.5f, 3) - 0.5f);  // the cut-off top is the crater
        crest[x] = base + amp * 0.3f - amp * 1.6f * y;
      }
      break;
    case RangeShape::None:
      // Every crest at the picture height, so no column has land.
      std::fill(crest.begin(), crest.end(), static_cast<float>(h));
      break;
  }
  return crest;
}

void PaintRange(Picture& p, const SkyRecipe& r, const RangeLayer& layer, uint32_t seed) {
  if (layer.shape == RangeShape::None) return;
  const int w = p.Width(), h = p.Height();
  const std::vector<float> crest = Crest(layer, w, h, seed);
  const Color top = Hex(layer.top), bottom = Hex(layer.bottom), haze = Hex(r.horizon);
  // Shading runs down from the range's highest line, the same in every
  // column, so needles and cliffs do not drag streaks down below them.
  const float highest = *std::min_element(crest.begin(), crest.end());
  // Shading spans from the highest crest to the lower of one row below it and the base + amplitude
  // row, stretched by a further 30% of the height. The bottom colour is therefore only fully
  // reached well below the range.
  const float lowest = std::max(highest + 1.0f, (layer.base + layer.amplitude) * h);
  for (int x = 0; x < w; ++x) {
    const float c = crest[x];
    for (int y = std::max(0, static_cast<int>(c)); y < h; ++y) {
      const float depth = (y - highest) / (lowest - highest + h * 0.3f);
      Color color = Mix(top, bottom, std::clamp(depth, 0.0f, 1.0f));
      // Haze is full at the highest crest and halves towards depth 1.
      color = Mix(color, haze, layer.haze * (1.0f - 0.5f * std::clamp(depth, 0.0f, 1.0f)));
      // Mottling scales the colour by 0.93 plus a tenth of a fine noise.
      color = ScaleColor(color, 0.93f + 0.1f * Fbm(seed + 5, x / 9.0f, y / 9.0f, 2));
      // Alpha y + 1 − c covers the crest row by the fraction of it below the crest, and is 1 for
      // every row under it.
      p.Blend(x, y, color, std::clamp(y + 1.0f - c, 0.0f, 1.0f));
    }
    // rim holds 0xRRGGBB with 0 meaning none, laid at 55% over the crest row.
    if (layer.rim) p.Blend(x, static_cast<int>(c), Hex(layer.rim), 0.55f);
    // Snow only on crests standing more than 0.35 amp above the base line, and the cap runs down
    // 80% of that excess, fading out. With base row 200 and amp 40 the snow line is 186, so a
    // crest at row 170 gets a 12.8-row cap.
    if (layer.snowCaps && c < layer.base * h - layer.amplitude * h * 0.35f) {
      const float cap = (layer.base * h - layer.amplitude * h * 0.35f - c) * 0.8f;
      for (int y = static_cast<int>(c); y < c + cap && y < h; ++y)
        p.Blend(x, y, Mix(Hex(0xF4F8FF), haze, layer.haze * 0.6f), 0.85f * (1.0f - (y - c) / std::max(cap, 1.0f)));
    }
  }
  if (layer.shape == RangeShape::Forest) {
    // Trees standing on the hills: conifers and round crowns.
    SeededRandom random(seed + 3);
    for (float x = 0.0f; x < w; x += 3.0f + 5.0f * random.Uniform()) {
      const int ix = std::clamp(static_cast<int>(x), 0, w - 1);
      // Each tree's foot is two rows under the crest so it sinks into the hill. All trees share
      // the crest colour hazed at 80% of the layer's haze; 55% odds give a conifer triangle,
      // otherwise a round crown on a short trunk.
      const float foot = crest[ix] + 2.0f, tall = h * (0.025f + 0.035f * random.Uniform());
      const Color c = Mix(top, haze, layer.haze * 0.8f);
      if (random.Chance(0.55f)) {
        p.FillPolygon({x - tall * 0.3f, foot, x + tall * 0.3f, foot, x, foot - tall}, c);
      } else {
        p.FillCircle(x, foot - tall * 0.55f, tall * 0.42f, c, 1.0f, 1.0f);
        p.Stroke(x, foot, x, foot - tall * 0.4f, 1.5f, c);
      }
    }
  }
  if (layer.shape == RangeShape::Volcano) {
    // The mouth is the crest row at the cone's centre column. It gets a wide orange glow and a
    // small hot core, then the lava runs and an ash plume are drawn.
    const float cx = 0.62f * w, mouth = crest[static_cast<int>(cx)];
    p.Glow(cx, mouth, h * 0.3f, Hex(0xFF5A1A), 0.9f);
    p.Glow(cx, mouth, h * 0.08f, Hex(0xFFD060), 1.0f);
    SeededRandom random(seed + 9);
    for (int i = 0; i < 7; ++i) {  // lava runs down the slopes, just under the surface
      const float dir = random.Chance(0.5f) ? 1.0f : -1.0f;
      const float reach = w * (0.06f + 0.14f * random.Uniform());
      const float below = 2.0f + 10.0f * random.Uniform();
      float x = cx + random.Bipolar() * w * 0.015f;
      float y = mouth + 2.0f;
      for (float run = 0.0f; run < reach; run += 2.0f) {
        const float nx = x + dir * 2.0f;
        const int column = std::clamp(static_cast<int>(nx), 0, w - 1);
        // Each run steps 2 pixels left or right and follows the crest of the column it reaches. It
        // sinks to its own depth below the surface over the first 20 pixels, and its width and
        // opacity fade to nothing at its reach.
        const float ny = crest[column] + below * std::min(1.0f, run / 20.0f) + random.Bipolar() * 1.2f;
        const float fade = 1.0f - run / reach;
        p.Stroke(x, y, nx, ny, 1.4f + fade, Hex(0xFF8A2A), 0.85f * fade);
        p.Glow(nx, ny, 4.0f, Hex(0xFF5A1A), 0.25f * fade);
        x = nx;
        y = ny;
      }
    }
    for (int i = 0; i < 14; ++i) {  // a plume of ash
      const float t = i / 14.0f;
      // Fourteen puffs drift left and up from the mouth, their radius growing from 8 to about 40
      // pixels while opacity falls from 0.45 to about 0.26 and the soft edge widens. They draw
      // from the same generator after the lava runs.
      p.FillCircle(cx - t * w * 0.12f + random.Bipolar() * 6.0f, mouth - 8.0f - t * h * 0.42f, 8.0f + t * 34.0f,
                   Mix(Hex(0x3A2A28), Hex(0x5A4A48), random.Uniform()), 0.45f - 0.2f * t, 12.0f + t * 20.0f);
    }
  }
}

void PaintFog(Picture& p, const SkyRecipe& r) {
  if (r.fogAmount <= 0.0f) return;
  const int w = p.Width(), h = p.Height();
  const Color fog = Hex(r.fog);
  // Fog starts a third of the way down and rises smoothly to full strength by 70% of the height.
  // Horizontally stretched noise (120 by 18 pixels per unit) breaks it into wisps.
  for (int y = h / 3; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float rise = Smoothstep(h / 3.0f, h * 0.7f, static_cast<float>(y));
      const float wisps = 0.6f + 0.4f * Fbm(r.seed + 23, x / 120.0f, y / 18.0f, 4);
      p.Blend(x, y, fog, r.fogAmount * rise * wisps);
    }
}

}  // namespace

void PaintSky(Picture& p, const SkyRecipe& recipe) {
  // One generator serves stars and then lightning, so whether stars are drawn changes the bolt's
  // path.
  SeededRandom random(recipe.seed);
  PaintGradient(p, recipe);
  if (recipe.nebula) PaintNebula(p, recipe);
  if (recipe.stars > 0.0f) PaintStars(p, recipe, random);
  if (recipe.aurora) PaintAurora(p, recipe);
  // The orb comes before clouds and ranges, so clouds pass over it and a low sun sinks behind the
  // land.
  PaintOrb(p, recipe);
  PaintClouds(p, recipe);
  if (recipe.lightning) PaintLightning(p, recipe, random);
  // Ranges go in array order, each painted over the last, so the first lies farthest back. Seeds
  // are seed · 7 + index, e.g. 700, 701 and 702 for seed 100, and an unset layer stays None and
  // paints nothing.
  for (int i = 0; i < 3; ++i) PaintRange(p, recipe, recipe.ranges[i], recipe.seed * 7u + static_cast<uint32_t>(i));
  PaintFog(p, recipe);
}

}  // namespace content
