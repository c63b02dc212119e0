#include "content/images/battlefield_scene.h"

#include <algorithm>
#include <cmath>

#include "content/common/circle.h"
#include "content/images/art_kit.h"

namespace content {
namespace {

// A ridge line: a sum of sines with seeded phases, in units of the height.
struct Ridge {
  float base, amplitude;
  float phases[4];
  float Height(float x) const {  // x in 0..1
    const float waves[4] = {2.1f, 4.7f, 9.3f, 19.0f}, weights[4] = {1.0f, 0.5f, 0.22f, 0.09f};
    float y = 0.0f;
    for (int i = 0; i < 4; ++i) y += weights[i] * std::sin(2.0f * kPi * waves[i] * x + phases[i]);
    return base - amplitude * y / 1.81f;
  }
};

Ridge MakeRidge(SeededRandom& random, float base, float amplitude) {
  Ridge r{base, amplitude, {}};
  for (float& phase : r.phases) phase = random.Uniform() * 2.0f * kPi;
  return r;
}

void FillBelow(Picture& p, const Ridge& ridge, Color top, Color bottom, float haze, Color hazeColor) {
  const int w = p.Width(), h = p.Height();
  for (int x = 0; x < w; ++x) {
    const float crest = ridge.Height((x + 0.5f) / w) * h;
    for (int y = std::max(0, static_cast<int>(crest)); y < h; ++y) {
      const float t = std::clamp((y - crest) / (h * 0.25f), 0.0f, 1.0f);
      const Color c = Mix(Mix(top, bottom, t), hazeColor, haze * (1.0f - t));
      p.Blend(x, y, c, std::clamp(y + 1.0f - crest, 0.0f, 1.0f));
    }
  }
}

// A tank in silhouette on the ground at (x, y), facing right when dir > 0,
// its barrel raised by `elevation` degrees; lit from the sun on one side.
void Tank(Picture& p, float x, float y, float size, int dir, float elevation, Color rim) {
  const Color body = Hex(0x121015);
  const float d = static_cast<float>(dir);
  // Treads and hull.
  p.FillPolygon({x - 1.1f * size, y, x + 1.1f * size, y, x + 0.95f * size, y - 0.35f * size, x - 0.95f * size, y - 0.35f * size}, body);
  p.FillPolygon({x - 0.8f * size, y - 0.33f * size, x + 0.8f * size, y - 0.33f * size, x + 0.6f * size, y - 0.6f * size,
                 x - 0.6f * size, y - 0.6f * size},
                body);
  // Turret and barrel.
  p.FillCircle(x - 0.05f * d * size, y - 0.62f * size, 0.38f * size, body);
  const float a = elevation * kPi / 180.0f;
  const float bx = x + d * std::cos(a) * 1.25f * size, by = y - 0.7f * size - std::sin(a) * 1.25f * size;
  p.Stroke(x, y - 0.7f * size, bx, by, std::max(1.5f, 0.16f * size), body);
  // Rim light along the top edges.
  p.Stroke(x - 0.55f * size, y - 0.62f * size, x + 0.55f * size, y - 0.62f * size, std::max(1.0f, 0.06f * size), rim, 0.7f);
  p.Stroke(x - 0.95f * size, y - 0.36f * size, x + 0.95f * size, y - 0.36f * size, std::max(1.0f, 0.05f * size), rim, 0.5f);
}

}  // namespace

void PaintBattlefield(Picture& p, const SceneLayout& layout) {
  SeededRandom random(layout.seed);
  const int w = p.Width(), h = p.Height();
  const float horizon = layout.horizon * h;
  // Sky: night above, the afterglow at the horizon.
  const Color sky[] = {Hex(0x0B0F28), Hex(0x2A2450), Hex(0x6E3A68), Hex(0xC45E50), Hex(0xF2A05A)};
  for (int y = 0; y < h; ++y) {
    const float t = std::clamp(y / horizon, 0.0f, 1.0f) * 4.0f;
    const int k = std::min(3, static_cast<int>(t));
    const Color c = Mix(sky[k], sky[k + 1], t - k);
    for (int x = 0; x < w; ++x) p.At(x, y) = c;
  }
  const int stars = w * h / 900;
  for (int i = 0; i < stars; ++i) {
    const int x = random.Below(w), y = random.Below(std::max(1, static_cast<int>(horizon * 0.5f)));
    p.Add(x, y, ScaleColor(Hex(0xFFFFFF), 0.25f + 0.6f * random.Uniform() * (1.0f - y / horizon)));
  }
  // The setting sun.
  const float sunX = w * 0.34f, sunY = horizon - h * 0.03f;
  p.Glow(sunX, sunY, std::max(w, h) * 0.45f, Hex(0xFF9A50), 0.35f);
  p.FillCircle(sunX, sunY, std::min(w, h) * 0.05f, Hex(0xFFE3A8), 1.0f, 2.0f);
  // Mountains, hills, then the ground the tanks fight on.
  FillBelow(p, MakeRidge(random, layout.horizon, 0.06f), Hex(0x4C3A66), Hex(0x2C2244), 0.45f, Hex(0xC07060));
  FillBelow(p, MakeRidge(random, (layout.horizon + layout.ground) / 2.0f, 0.05f), Hex(0x2E2440), Hex(0x1C1628), 0.2f, Hex(0x8A4A50));
  const Ridge ground = MakeRidge(random, layout.ground, 0.035f);
  FillBelow(p, ground, Hex(0x3A2A1E), Hex(0x140E0A), 0.0f, Hex(0));
  // Craters along the ground: shallow bowls, dark inside, a lit lip on the far side.
  for (int i = 0; i < 7; ++i) {
    const float cx = (0.08f + 0.84f * random.Uniform()) * w;
    const float cy = ground.Height(cx / w) * h + (0.03f + 0.1f * random.Uniform()) * h;
    const float rx = (0.02f + 0.03f * random.Uniform()) * w, ry = rx * 0.28f;
    for (int y = static_cast<int>(cy - ry - 2); y <= static_cast<int>(cy + ry + 2); ++y)
      for (int x = static_cast<int>(cx - rx - 2); x <= static_cast<int>(cx + rx + 2); ++x) {
        const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d < 1.0f) p.Blend(x, y, Hex(0x0C0806), 0.55f * (1.0f - d * d) + 0.15f);
        else if (d < 1.25f && dy < 0.2f) p.Blend(x, y, Hex(0x7A5838), 0.45f * (1.25f - d) * 4.0f);
      }
  }
  // Two tanks; the left one has just fired at the right one.
  const float size = std::max(5.0f, std::min(w, h) * 0.038f);
  const float leftX = 0.2f * w, rightX = 0.82f * w;
  const float leftY = ground.Height(leftX / w) * h + 1.0f, rightY = ground.Height(rightX / w) * h + 1.0f;
  Tank(p, leftX, leftY, size, 1, 40.0f, Hex(0xE89058));
  Tank(p, rightX, rightY, size, -1, 30.0f, Hex(0xE89058));
  // The shell's arc: a parabola from the left barrel to beside the right tank.
  const float x0 = leftX + size, y0 = leftY - 1.6f * size, x1 = rightX - 2.2f * size, y1 = rightY - 0.3f * size;
  const float apex = std::min(y0, y1) - 0.28f * h;
  for (int i = 0; i <= 60; ++i) {
    const float t = i / 60.0f;
    const float x = x0 + (x1 - x0) * t;
    const float y = (1 - t) * (1 - t) * y0 + 2 * t * (1 - t) * (2.0f * apex - 0.5f * (y0 + y1)) + t * t * y1;
    if (i % 3 != 2) p.Glow(x, y, std::max(2.0f, size * 0.35f), Hex(0xFFB060), 0.5f * (0.3f + 0.7f * t));
  }
  // The impact: a fireball, sparks and a rising column of smoke.
  p.Glow(x1, y1, size * 7.0f, Hex(0xFF7A30), 0.9f);
  p.Glow(x1, y1, size * 3.0f, Hex(0xFFE8A0), 1.2f);
  for (int i = 0; i < 9; ++i) {
    const float r = size * (1.0f + 0.6f * i);
    p.FillCircle(x1 - 0.3f * size * i + size * random.Bipolar(), y1 - 1.4f * size * i, r, Mix(Hex(0x241C22), Hex(0x3A3034), random.Uniform()),
                 0.3f - 0.03f * i, r * 0.8f);
  }
  for (int i = 0; i < 24; ++i) {
    const float a = -kPi * random.Uniform(), s = size * (2.0f + 5.0f * random.Uniform());
    p.Stroke(x1, y1, x1 + std::cos(a) * s, y1 + std::sin(a) * s, 1.0f, Hex(0xFFD080), 0.5f);
  }
  // Muzzle flash at the left barrel.
  p.Glow(x0, y0, size * 2.0f, Hex(0xFFD27A), 0.9f);
  // Grain over everything but the sky, and a darker foot for text.
  SeededRandom grain(layout.seed + 1);
  for (int y = static_cast<int>(horizon); y < h; ++y)
    for (int x = 0; x < w; ++x) p.At(x, y) = ScaleColor(p.At(x, y), 1.0f + 0.06f * grain.Bipolar());
}

}  // namespace content
