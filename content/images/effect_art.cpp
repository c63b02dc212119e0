// The battle's light and fireworks: the flares added onto the screen (black
// adds nothing, so each is a glow on black), the eight firework shapes whose
// every lit pixel becomes a spark, and the heat-haze ring a nuclear blast
// bends the picture with.
//
// Flares by number: 00 the About screen's star, 01 a fireball, 02 a rocket's
// tail glow, 03 green fallout, 04 the muzzle flash, 05 plasma, 06 an atomic
// flash, 07 a puff of dust, 08 a small spark, 09 an exploding tank.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/common/circle.h"
#include "content/images/image_catalogue.h"
#include "engine/graphics/displacement.h"

namespace content {
namespace {

struct Stop {
  float at;
  Color color;
};

// The colour at t along the stops (t and the stops' `at` in 0..1, ascending).
Color Ramp(float t, std::initializer_list<Stop> stops) {
  const Stop* s = stops.begin();
  if (t <= s[0].at) return s[0].color;
  for (size_t i = 1; i < stops.size(); ++i)
    if (t <= s[i].at) return Mix(s[i - 1].color, s[i].color, (t - s[i - 1].at) / std::max(1e-6f, s[i].at - s[i - 1].at));
  return s[stops.size() - 1].color;
}

// A ragged edge: 1 plus a few waves round the circle, fixed by the seed.
struct Ragged {
  float phase[4], amount;
  Ragged(uint32_t seed, float amount) : amount(amount) {
    SeededRandom random(seed);
    for (float& p : phase) p = random.Uniform() * 2.0f * kPi;
  }
  float At(float angle) const {
    const float waves = std::sin(3.0f * angle + phase[0]) * 0.45f + std::sin(5.0f * angle + phase[1]) * 0.3f +
                        std::sin(9.0f * angle + phase[2]) * 0.15f + std::sin(13.0f * angle + phase[3]) * 0.1f;
    return 1.0f + amount * waves;
  }
};

// For every pixel: d = its distance from the centre over `radius` (the edge
// bent by `edge`), and the colour `light(d, angle)` added when d < 1.
template <typename Light>
void Radial(Picture& p, float radius, const Ragged& edge, Light light) {
  const float cx = p.Width() / 2.0f, cy = p.Height() / 2.0f;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float angle = std::atan2(dy, dx);
      const float d = std::hypot(dx, dy) / (radius * edge.At(angle));
      if (d < 1.0f) p.Add(x, y, light(d, angle));
    }
}

// Thin rays from the centre: `count` of them, brightest along their line.
void Rays(Picture& p, float radius, int count, float turn, Color c, float width) {
  const float cx = p.Width() / 2.0f, cy = p.Height() / 2.0f;
  for (int y = 0; y < p.Height(); ++y)
    for (int x = 0; x < p.Width(); ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy, d = std::hypot(dx, dy);
      if (d >= radius || d < 0.5f) continue;
      float best = 1e9f;
      for (int i = 0; i < count; ++i) {
        const float a = turn + i * 2.0f * kPi / count;
        const float along = dx * std::cos(a) + dy * std::sin(a);
        if (along <= 0.0f) continue;
        best = std::min(best, std::fabs(-dx * std::sin(a) + dy * std::cos(a)));
      }
      const float across = std::max(0.0f, 1.0f - best / width), fade = 1.0f - d / radius;
      p.Add(x, y, ScaleColor(c, across * fade * fade));
    }
}

Color Fire(float heat) {
  return Ramp(heat, {{0.0f, Hex(0x000000)},
                     {0.25f, Hex(0x5A0A00)},
                     {0.5f, Hex(0xD8420C)},
                     {0.72f, Hex(0xFFA428)},
                     {0.88f, Hex(0xFFE27A)},
                     {1.0f, Hex(0xFFFFF0)}});
}

void PaintFlareNumber(int number, Picture& p) {
  const float half = p.Width() / 2.0f;
  switch (number) {
    case 0:  // a cool white star
      Radial(p, half * 0.7f, Ragged(100, 0.0f), [](float d, float) {
        const float k = (1.0f - d) * (1.0f - d);
        return ScaleColor(Mix(Hex(0x6A8CFF), Hex(0xFFFFFF), k), k * 1.2f);
      });
      Rays(p, half * 0.95f, 4, 0.0f, Hex(0xC8D8FF), 1.2f);
      Rays(p, half * 0.5f, 4, kPi / 4.0f, Hex(0x6A80C0), 0.9f);
      break;
    case 1:  // a fireball with ragged tongues
      Radial(p, half * 0.82f, Ragged(101, 0.18f), [](float d, float) { return Fire(std::pow(1.0f - d, 0.8f)); });
      break;
    case 2:  // a small hot glow behind a rocket
      Radial(p, half * 0.8f, Ragged(102, 0.0f), [](float d, float) {
        const float k = (1.0f - d) * (1.0f - d);
        return ScaleColor(Mix(Hex(0xFF7A1A), Hex(0xFFF2B0), k), k * 1.3f);
      });
      break;
    case 3:  // sickly green
      Radial(p, half * 0.82f, Ragged(103, 0.22f), [](float d, float) {
        const float k = 1.0f - d;
        return Ramp(k, {{0.0f, Hex(0x000000)}, {0.35f, Hex(0x0E4A08)}, {0.7f, Hex(0x46D838)}, {1.0f, Hex(0xE8FFD0)}});
      });
      break;
    case 4:  // the muzzle flash: a six-pointed star of light
      Radial(p, half * 0.55f, Ragged(104, 0.0f), [](float d, float) {
        const float k = (1.0f - d) * (1.0f - d);
        return ScaleColor(Mix(Hex(0xFFB040), Hex(0xFFFFE0), k), k * 1.4f);
      });
      Rays(p, half * 0.95f, 6, 0.2f, Hex(0xFFE08A), 1.6f);
      break;
    case 5:  // plasma: a violet glow with a blue ring
      Radial(p, half * 0.8f, Ragged(105, 0.05f), [](float d, float) {
        const float ring = std::exp(-std::pow((d - 0.6f) / 0.12f, 2.0f));
        const float core = (1.0f - d) * (1.0f - d) * (1.0f - d);
        Color c = ScaleColor(Hex(0x6A2AD8), (1.0f - d) * 0.8f);
        c = Mix(c, Hex(0x6AD8FF), ring * 0.8f);
        return Mix(c, Hex(0xFFFFFF), core);
      });
      break;
    case 6:  // the atomic flash: white hot, a yellow edge and a shock ring
      Radial(p, half * 0.84f, Ragged(106, 0.04f), [](float d, float) {
        const float ring = std::exp(-std::pow((d - 0.86f) / 0.05f, 2.0f));
        const float heat = std::pow(1.0f - d, 0.6f);
        Color c = Ramp(heat, {{0.0f, Hex(0x000000)},
                              {0.3f, Hex(0xB8420C)},
                              {0.55f, Hex(0xFFC040)},
                              {0.75f, Hex(0xFFF4C0)},
                              {1.0f, Hex(0xFFFFFF)}});
        return Mix(c, Hex(0xFFF8E8), ring * 0.7f);
      });
      break;
    case 7:  // a dim puff of dust: only a little light to add
      Radial(p, half * 0.8f, Ragged(107, 0.25f), [](float d, float) {
        const float k = (1.0f - d) * (1.0f - d);
        return ScaleColor(Hex(0xA0784A), k * 0.7f);
      });
      break;
    case 8:  // a spark
      Radial(p, half * 0.6f, Ragged(108, 0.0f), [](float d, float) {
        const float k = (1.0f - d) * (1.0f - d);
        return ScaleColor(Mix(Hex(0xFFC040), Hex(0xFFFFFF), k), k * 1.5f);
      });
      Rays(p, half * 0.98f, 4, 0.4f, Hex(0xFFE8A0), 0.8f);
      break;
    case 9: {  // a tank going up: a red fireball and flying debris
      Radial(p, half * 0.78f, Ragged(109, 0.25f), [](float d, float) {
        return Fire(std::pow(1.0f - d, 1.1f) * 0.92f);
      });
      SeededRandom random(909);
      for (int i = 0; i < 9; ++i) {
        const float a = random.Uniform() * 2.0f * kPi, r0 = half * 0.3f, r1 = half * (0.6f + 0.25f * random.Uniform());
        p.Stroke(half + r0 * std::cos(a), half + r0 * std::sin(a), half + r1 * std::cos(a), half + r1 * std::sin(a),
                 1.2f, Hex(0xFF9A3A), 0.8f);
      }
      break;
    }
    default:
      break;
  }
}

// The firework shapes, on a 24 x 24 black square centred at (12, 12).
struct BurstShape {
  std::string_view name;
  int corners;      // 0: a circle
  float inner;      // for stars: the inner radius; 0 for plain polygons
  float second;     // a second, smaller outline of the same shape (0 none)
  u16 colors[3];    // edge colours, cycled
};

constexpr BurstShape kBursts[] = {
    {"circle", 0, 0.0f, 6.0f, {0xFEA0, 0xFD20, 0xFFE0}},
    {"delta", 3, 0.0f, 5.0f, {0xF8A6, 0xFB2C, 0xF3BF}},
    {"pentagon", 5, 0.0f, 0.0f, {0x47E8, 0x87F0, 0x2F25}},
    {"hexagon", 6, 0.0f, 5.0f, {0x07FF, 0x5E5F, 0x2D7F}},
    {"octagon", 8, 0.0f, 0.0f, {0xB01F, 0xD89F, 0x781F}},
    {"star1", 5, 4.0f, 0.0f, {0xFFE0, 0xFF28, 0xFFF0}},
    {"star2", 8, 5.0f, 0.0f, {0xFFFF, 0xFBFE, 0x7E7F}},
    {"ring", 0, 0.0f, 8.0f, {0x44FF, 0xFFFF, 0x867F}},
};

void Outline(Surface& s, const BurstShape& shape, float radius, float inner, float turn) {
  if (shape.corners == 0) {
    s.DrawCircle(12, 12, static_cast<i32>(radius), shape.colors[radius >= 9.0f ? 0 : 2], 255);
    return;
  }
  const int points = inner > 0.0f ? shape.corners * 2 : shape.corners;
  for (int i = 0; i < points; ++i) {
    const auto at = [&](int j, int& x, int& y) {
      const float r = inner > 0.0f && j % 2 ? inner : radius;
      const float a = turn - kPi / 2.0f + j * 2.0f * kPi / points;
      x = static_cast<int>(std::lround(12.0f + r * std::cos(a)));
      y = static_cast<int>(std::lround(12.0f + r * std::sin(a)));
    };
    int x0, y0, x1, y1;
    at(i, x0, y0);
    at((i + 1) % points, x1, y1);
    s.DrawLine(x0, y0, x1, y1, shape.colors[i % 3]);
  }
}

}  // namespace

void PaintFlare(ArtContext& context, Surface& out) {
  const std::string_view leaf = LeafName(context.entry.name);
  const int number = std::stoi(std::string(leaf.substr(0, 2)));
  Picture p(context.entry.width, context.entry.height);
  PaintFlareNumber(number, p);
  p.ToSurface(out);
}

void PaintBurst(ArtContext& context, Surface& out) {
  const std::string_view leaf = LeafName(context.entry.name);
  out.Create(context.entry.width, context.entry.height);
  out.Fill(0x0000);
  for (const BurstShape& shape : kBursts) {
    if (leaf != std::string(shape.name) + ".bmp") continue;
    Outline(out, shape, 10.0f, shape.inner, 0.0f);
    if (shape.second > 0.0f) Outline(out, shape, shape.second, 0.0f, shape.corners ? kPi / shape.corners : 0.0f);
  }
}

void PaintHeatHaze(ArtContext& context, Surface& out) {
  // A ring-shaped swell: its slope bends the picture outwards on the ring's
  // outer side and inwards on its inner side; flat (no bend) elsewhere.
  const int w = context.entry.width, h = context.entry.height;
  out.Create(w, h);
  const float cx = w / 2.0f, cy = h / 2.0f, ring = w * 0.28f, width = w * 0.07f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy, r = std::hypot(dx, dy);
      const float t = (r - ring) / width;
      const float height = std::exp(-t * t);
      // The slope of the swell along the radius, scaled into a tilt.
      const float slope = -2.0f * t * height * 1.6f;
      u16 v = FlatNormalColor;
      if (height > 0.03f && r > 0.5f) {
        const float nx = slope * dx / r, ny = slope * dy / r, nz = -1.0f;
        const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
        const auto byte = [](float unit) { return static_cast<int>(std::lround((unit + 1.0f) * 127.5f)); };
        v = static_cast<u16>(((byte(nx / len) >> 3) << 11) | ((byte(ny / len) >> 2) << 5) | (byte(-nz / len) >> 3));
      }
      out.pixels[y * w + x] = v;
    }
}

}  // namespace content
