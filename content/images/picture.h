// A float RGB painting surface for the generated art: gradients, soft
// shapes, glows and textures are painted here, then handed to an engine
// Surface with ordered dithering (ToSurface), where the crisp work (lines,
// bevels, text, the transparent key) is done with the raster library.
//
// Colours are sRGB values 0..1 per channel; nothing is clamped until the
// conversion, so additive glows may overshoot and saturate there.
#pragma once

#include <cstdint>
#include <vector>

#include "content/common/seeded_random.h"
#include "engine/graphics/surface.h"

namespace content {

struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f;
};

constexpr Color Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f};
}
Color Mix(Color a, Color b, float t);
Color ScaleColor(Color c, float k);
// The nearest 5-6-5 pixel of a colour, without dithering (for flat fills).
u16 To565(Color c);

class Picture {
 public:
  Picture(int width, int height, Color fill = {});

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  Color& At(int x, int y) { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
  const Color& At(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

  // Mixes c into the pixel by alpha (0..1); outside pixels are ignored.
  void Blend(int x, int y, Color c, float alpha);
  void Add(int x, int y, Color c);

  void FillRect(int left, int top, int right, int bottom, Color c, float alpha = 1.0f);
  // Rows from top to bottom go from `from` to `to`.
  void VerticalGradient(int top, int bottom, Color from, Color to);
  // A soft-edged disc: full alpha inside radius - soft, fading to 0 at radius.
  void FillCircle(float cx, float cy, float radius, Color c, float alpha = 1.0f, float soft = 1.0f);
  // An additive glow: c x strength at the centre, falling off as (1 - d/r)^2.
  void Glow(float cx, float cy, float radius, Color c, float strength);
  // An anti-aliased polygon (4 x 4 samples a pixel), even-odd rule.
  void FillPolygon(const std::vector<float>& xy, Color c, float alpha = 1.0f);
  // A line of the given width with soft ends (a capsule).
  void Stroke(float x0, float y0, float x1, float y1, float width, Color c, float alpha = 1.0f);
  // Multiplies every pixel by (1 + amount x noise): grain for metal and earth.
  void Grain(SeededRandom& random, float amount);

  // A box blur of the given radius, twice over (close to a Gaussian).
  void Blur(int radius);
  // Adds another picture of the same size, scaled.
  void AddPicture(const Picture& other, float scale);

  // Dithered conversion into a new Surface of the same size.
  void ToSurface(Surface& out) const;

 private:
  int m_width, m_height;
  std::vector<Color> m_pixels;
};

}  // namespace content
