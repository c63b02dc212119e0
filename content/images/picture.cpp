/*
 * Implements the float canvas: m_pixels is a row-major vector of width x height colours, and the
 * shape calls compute a bounding box around their geometry, weigh each pixel's coverage, and
 * funnel it through Blend (clipped mix) or Add (clipped, unclamped sum). So callers may draw
 * partly off the picture. Channels stay unclamped floats through every call and are only clamped
 * to bytes in ToSurface, which dithers them to 5-6-5.
 */
#include "content/images/picture.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// Clamps after rounding, so overshooting glows saturate at 255 and negative values at 0; for
// example 0.5 gives lround(127.5) = 128.
int ToByte(float v) { return std::clamp(static_cast<int>(std::lround(v * 255.0f)), 0, 255); }

}  // namespace

// t is not clamped: values outside 0..1 extrapolate past a or b.
Color Mix(Color a, Color b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Color ScaleColor(Color c, float k) { return {c.r * k, c.g * k, c.b * k}; }

u16 To565(Color c) {
  const int r = ToByte(c.r), g = ToByte(c.g), b = ToByte(c.b);
  // Round to the nearest level of each field rather than truncating.
  const int r5 = (r * 31 + 127) / 255, g6 = (g * 63 + 127) / 255, b5 = (b * 31 + 127) / 255;
  // Red goes to bits 11-15, green to 5-10, blue to 0-4. Example: byte 128 gives (128 * 31 + 127) /
  // 255 = 16 for red, where truncating 128 * 31 / 255 would give 15.
  return static_cast<u16>((r5 << 11) | (g6 << 5) | b5);
}

Picture::Picture(int width, int height, Color fill)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height, fill) {}

// Alpha above 1 is capped, so the pixel becomes c exactly; zero or negative alpha, or a pixel
// outside the picture, changes nothing.
void Picture::Blend(int x, int y, Color c, float alpha) {
  if (!Inside(x, y) || alpha <= 0.0f) return;
  Color& p = At(x, y);
  p = Mix(p, c, std::min(alpha, 1.0f));
}

// No clamping, so repeated additions may push channels past 1.
void Picture::Add(int x, int y, Color c) {
  if (!Inside(x, y)) return;
  Color& p = At(x, y);
  p.r += c.r, p.g += c.g, p.b += c.b;
}

// Right and bottom are exclusive: FillRect(s - 1, 0, s, h) paints just column s - 1. The rectangle
// is clipped to the picture before blending.
void Picture::FillRect(int left, int top, int right, int bottom, Color c, float alpha) {
  for (int y = std::max(top, 0); y < std::min(bottom, m_height); ++y)
    for (int x = std::max(left, 0); x < std::min(right, m_width); ++x) Blend(x, y, c, alpha);
}

void Picture::VerticalGradient(int top, int bottom, Color from, Color to) {
  for (int y = std::max(top, 0); y < std::min(bottom, m_height); ++y) {
    // The divisor is span - 1, so the first row gets `from` and row bottom - 1 gets `to` exactly:
    // top 0, bottom 5 gives t = 0, .25, .5, .75, 1. Clipped rows keep the t of the unclipped span,
    // and whole rows are overwritten, not blended.
    const Color c = Mix(from, to, bottom - top > 1 ? static_cast<float>(y - top) / (bottom - top - 1) : 0.0f);
    for (int x = 0; x < m_width; ++x) At(x, y) = c;
  }
}

void Picture::FillCircle(float cx, float cy, float radius, Color c, float alpha, float soft) {
  // The box is padded one pixel past the radius so the soft rim's partial pixels are visited.
  const int x0 = static_cast<int>(std::floor(cx - radius - 1)), x1 = static_cast<int>(std::ceil(cx + radius + 1));
  const int y0 = static_cast<int>(std::floor(cy - radius - 1)), y1 = static_cast<int>(std::ceil(cy + radius + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Alpha ramps linearly over `soft` pixels inside the edge, measured from each pixel's
      // centre: radius 4, soft 1 and d = 3.5 give 0.5. Soft is floored at 0.01, which makes the
      // edge almost hard.
      const float a = std::clamp((radius - d) / std::max(soft, 0.01f), 0.0f, 1.0f);
      Blend(x, y, c, a * alpha);
    }
}

void Picture::Glow(float cx, float cy, float radius, Color c, float strength) {
  const int x0 = static_cast<int>(cx - radius), x1 = static_cast<int>(cx + radius) + 1;
  const int y0 = static_cast<int>(cy - radius), y1 = static_cast<int>(cy + radius) + 1;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // d is the distance as a fraction of the radius; pixels at or beyond it are skipped, and
      // halfway out the added colour is a quarter of strength.
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
      if (d >= 1.0f) continue;
      Add(x, y, ScaleColor(c, strength * (1.0f - d) * (1.0f - d)));
    }
}

void Picture::FillPolygon(const std::vector<float>& xy, Color c, float alpha) {
  // xy holds interleaved x, y pairs; an odd trailing value is ignored and fewer than three points
  // draw nothing.
  const size_t n = xy.size() / 2;
  if (n < 3) return;
  float minX = xy[0], maxX = xy[0], minY = xy[1], maxY = xy[1];
  for (size_t i = 0; i < n; ++i) {
    minX = std::min(minX, xy[2 * i]), maxX = std::max(maxX, xy[2 * i]);
    minY = std::min(minY, xy[2 * i + 1]), maxY = std::max(maxY, xy[2 * i + 1]);
  }
  const auto inside = [&](float px, float py) {
    bool in = false;
    // j trails i, so the last edge closes the polygon back to the first point; each edge crossing
    // to the right of the sample flips the in/out state.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const float xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
      // Horizontal edges fail the first test, so the division by yj - yi never sees zero.
      if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  };
  for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y)
    for (int x = static_cast<int>(std::floor(minX)); x <= static_cast<int>(std::ceil(maxX)); ++x) {
      if (!Inside(x, y)) continue;
      int hits = 0;
      // Sixteen samples at quarter-pixel centres: a pixel with 8 inside gets alpha * 0.5.
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f);
      if (hits) Blend(x, y, c, alpha * hits / 16.0f);
    }
}

void Picture::Stroke(float x0, float y0, float x1, float y1, float width, Color c, float alpha) {
  const float half = width * 0.5f;
  const int left = static_cast<int>(std::floor(std::min(x0, x1) - half - 1)), right = static_cast<int>(std::ceil(std::max(x0, x1) + half + 1));
  const int top = static_cast<int>(std::floor(std::min(y0, y1) - half - 1)), bottom = static_cast<int>(std::ceil(std::max(y0, y1) + half + 1));
  // The floor on length2 lets a zero-length stroke draw a round dot instead of dividing by zero.
  const float dx = x1 - x0, dy = y1 - y0, length2 = std::max(dx * dx + dy * dy, 1e-6f);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const float px = x + 0.5f - x0, py = y + 0.5f - y0;
      // Projecting the pixel centre onto the segment and clamping t to 0..1 measures distance to
      // the nearest end point beyond the ends, which rounds them.
      const float t = std::clamp((px * dx + py * dy) / length2, 0.0f, 1.0f);
      const float d = std::hypot(px - t * dx, py - t * dy);
      // Coverage is full up to half - 0.5 from the line and zero from half + 0.5: width 2 gives
      // full at d 0.5, half at d 1, none at 1.5.
      Blend(x, y, c, alpha * std::clamp(half + 0.5f - d, 0.0f, 1.0f));
    }
}

void Picture::Grain(SeededRandom& random, float amount) {
  for (Color& c : m_pixels) {
    // One random draw per pixel in storage order, so the same seed gives the same grain.
    const float k = 1.0f + amount * random.Bipolar();
    c = ScaleColor(c, k);
  }
}

void Picture::Blur(int radius) {
  if (radius < 1) return;
  std::vector<Color> line;
  // Each pass blurs rows then columns; two passes of a box approximate a Gaussian. Every row and
  // column is copied into `line` first, so sums read unblurred values while results are written in
  // place.
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < m_height; ++y) {  // rows
      line.assign(m_pixels.begin() + static_cast<size_t>(y) * m_width, m_pixels.begin() + static_cast<size_t>(y + 1) * m_width);
      for (int x = 0; x < m_width; ++x) {
        Color sum;
        for (int k = -radius; k <= radius; ++k) {
          // Indices are clamped, so the border pixel is repeated beyond the edge.
          const Color& c = line[std::clamp(x + k, 0, m_width - 1)];
          sum.r += c.r, sum.g += c.g, sum.b += c.b;
        }
        // Radius 2 averages a window of 5 samples.
        At(x, y) = ScaleColor(sum, 1.0f / (2 * radius + 1));
      }
    }
    for (int x = 0; x < m_width; ++x) {  // columns
      line.resize(m_height);
      for (int y = 0; y < m_height; ++y) line[y] = At(x, y);
      for (int y = 0; y < m_height; ++y) {
        Color sum;
        for (int k = -radius; k <= radius; ++k) {
          const Color& c = line[std::clamp(y + k, 0, m_height - 1)];
          sum.r += c.r, sum.g += c.g, sum.b += c.b;
        }
        At(x, y) = ScaleColor(sum, 1.0f / (2 * radius + 1));
      }
    }
  }
}

void Picture::AddPicture(const Picture& other, float scale) {
  // Pixels pair by index and stop at the shorter picture, so pictures of different shapes do not
  // line up by position.
  for (size_t i = 0; i < m_pixels.size() && i < other.m_pixels.size(); ++i) {
    m_pixels[i].r += other.m_pixels[i].r * scale;
    m_pixels[i].g += other.m_pixels[i].g * scale;
    m_pixels[i].b += other.m_pixels[i].b * scale;
  }
}

void Picture::ToSurface(Surface& out) const {
  // Passing x and y lets Dither565 pick the ordered-dither threshold for each position.
  out.Create(m_width, m_height);
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      const Color& c = At(x, y);
      out.pixels[static_cast<size_t>(y) * m_width + x] = Dither565(ToByte(c.r), ToByte(c.g), ToByte(c.b), x, y);
    }
}

}  // namespace content
